// The byte search, case folding and cutting helpers against simple
// definitions. Input: a flag byte (bit 7: UTF-8), a needle line, the text.
#include "fuzz_support.h"
#include "text/strings.h"

namespace kirrow::fuzz {
namespace {

// ASCII letters folded where they start a character; second bytes stay.
std::string FoldChars(std::string_view s, CodePage cp) {
    std::string out(s);
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i, cp)) out[i] = FoldAscii(s[i]);
    return out;
}

// First match at a character start at or after `from`, walking characters.
std::size_t NaiveFind(std::string_view text, std::string_view needle, CodePage cp, std::size_t from,
                      bool fold) {
    if (needle.empty() || text.empty()) return npos;
    std::string t = fold ? FoldChars(text, cp) : std::string(text);
    std::string n = fold ? FoldChars(needle, cp) : std::string(needle);
    for (std::size_t i = 0; i < t.size(); i += CharLength(text, i, cp)) {
        if (i >= from && t.compare(i, n.size(), n) == 0) return i;
    }
    return npos;
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    std::string_view needle = in.TakeField();
    std::string_view text = in.text;

    for (std::size_t from : {std::size_t{0}, std::size_t{1}, text.size() / 2}) {
        FUZZ_CHECK(Find(text, needle, cp, from) == NaiveFind(text, needle, cp, from, false));
        FUZZ_CHECK(FindNoCase(text, needle, cp, from) == NaiveFind(text, needle, cp, from, true));
    }

    // Case mapping keeps the length and touches only single-byte letters.
    std::string lower = ToLower(text, cp), upper = ToUpper(text, cp);
    FUZZ_CHECK(lower.size() == text.size() && upper.size() == text.size());
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i, cp)) {
        FUZZ_CHECK(lower[i] == FoldAscii(text[i]));
        if (CharLength(text, i, cp) == 2)
            FUZZ_CHECK(lower[i + 1] == text[i + 1] && upper[i + 1] == text[i + 1]);
    }

    // Cutting at a marker and putting the pieces back gives the text.
    if (Contains(text, needle, cp)) {
        FUZZ_CHECK(CutBefore(text, needle, cp) + std::string(needle) + CutAfter(text, needle, cp) == text);
        FUZZ_CHECK(CutBefore(text, needle, 0, false, cp) + CutAfter(text, needle, cp) == text);
    } else {
        FUZZ_CHECK(CutBefore(text, needle, cp) == text && CutAfter(text, needle, cp).empty());
    }
    FUZZ_CHECK(ReplaceBetween(text, needle, "", needle, 1, false, cp) == text);
    std::string removed = ReplaceBetween(text, needle, "", "", 1, false, cp);
    FUZZ_CHECK(removed.size() <= text.size());

    // File-name pieces.
    std::string_view ext = FileExt(text, cp);
    FUZZ_CHECK(text.ends_with(ext) && (ext.empty() || ext[0] == '.'));
    FUZZ_CHECK(StripExt(text, cp) + std::string(ext) == text);
    FUZZ_CHECK(text.ends_with(FileNameOf(text, cp)));
    std::string_view trimmed = Trim(text);
    FUZZ_CHECK(trimmed.empty() || (!IsBlankByte(trimmed.front()) && !IsBlankByte(trimmed.back())));
    std::size_t last = FindLastChar(text, '/', cp);
    FUZZ_CHECK(last == npos || (text[last] == '/' && IsCharStart(text, last, cp)));
    return 0;
}
