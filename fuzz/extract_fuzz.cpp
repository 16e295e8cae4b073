// Tag extraction over arbitrary bytes. Bit 0: take src= values; bits 1 and 2:
// also in parts (bit 5: three parts, else two); bits 3-4: the line end tried;
// bit 6: the carried tag's bound tried; bit 7: UTF-8.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "convert/doc_lines.h"
#include "convert/extract.h"
#include "fuzz_support.h"
#include "text/line_store.h"

namespace kirrow::fuzz {
namespace {

constexpr std::pair<std::string_view, char> kNamedReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// The bytes at `at` that decode as one unit of a link value and what they
// decode to: a character reference, a TAB (nothing), or one character copied
// as it is.
std::size_t DecodeUnit(std::string_view text, std::size_t at, CodePage cp, std::string& out) {
    if (text[at] == '\t') {  // dropped from values
        out.clear();
        return 1;
    }
    std::size_t len = CharLength(text, at, cp);
    // A TAB is dropped also where a stray lead byte would pair with it.
    if (len == 2 && text[at + 1] == '\t') len = 1;
    std::string_view rest = text.substr(at);
    if (text[at] == '&' && len == 1) {
        for (auto [name, c] : kNamedReferences) {
            if (rest.starts_with(name)) {
                out.assign(1, c);
                return name.size();
            }
        }
        if (rest.starts_with("&#")) {
            bool hex = rest.size() > 2 && (rest[2] == 'x' || rest[2] == 'X');
            std::size_t j = hex ? 3 : 2;
            unsigned code = 0;
            std::size_t digits = 0;
            for (; j < rest.size() && digits < 8; ++j, ++digits) {
                unsigned char d = rest[j];
                int v = std::isdigit(d) ? d - '0' : hex && std::isxdigit(d) ? (d | 0x20) - 'a' + 10 : -1;
                if (v < 0) break;
                code = code * (hex ? 16 : 10) + v;
            }
            if (digits > 0 && j < rest.size() && rest[j] == ';' && code >= 32 && code <= 126) {
                out.assign(1, static_cast<char>(code));
                return j + 1;
            }
        }
    }
    out.assign(rest.substr(0, len));
    return len;
}

// Whether decoding the bytes of `text` from `start` on gives `value`, the raw
// value ending anywhere (a value cut inside a reference keeps its bytes).
bool DecodesTo(std::string_view text, std::size_t start, std::string_view value, CodePage cp) {
    std::size_t k = 0;
    std::string unit;
    for (std::size_t j = start; k < value.size();) {
        if (j >= text.size()) return false;
        std::size_t used = DecodeUnit(text, j, cp, unit);
        std::string_view left = value.substr(k);
        if (left.size() < used && text.substr(j).starts_with(left)) return true;
        if (!left.starts_with(unit)) return false;
        k += unit.size();
        j += used;
    }
    return true;
}

// The first position at or after `from` where `flat` holds `value`, as it is
// or through character references; npos when there is none.
std::size_t FindDerived(std::string_view flat, std::size_t from, std::string_view value, CodePage cp) {
    for (std::size_t i = from; i < flat.size(); ++i) {
        if (flat[i] != value[0] && flat[i] != '&') continue;
        if (flat.substr(i).starts_with(value) || DecodesTo(flat, i, value, cp)) return i;
    }
    return std::string_view::npos;
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    bool take_src = in.Bit(0);
    CodePage cp = in.Cp();

    std::size_t last_done = 0, calls = 0;
    LineStore values = ExtractLinks(in.text, take_src, cp, [&](std::size_t done, std::size_t all) {
        FUZZ_CHECK(done >= last_done && done <= all);
        last_done = done;
        ++calls;
    });
    std::string_view text = in.text.substr(0, in.text.find('\0'));
    FUZZ_CHECK(calls >= 1 && last_done == text.size());

    // A tag may run over line ends (they are dropped when lines are joined),
    // and a tag left open before the line's end gets a ">" added.
    std::string flat;
    for (char c : text) {
        if (c != '\r' && c != '\n') flat += c;
    }
    // A tag gives one value, or with src= up to five values and a srcset
    // candidate more per comma (two image attributes may share one).
    std::size_t tags = static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'));
    std::size_t commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    FUZZ_CHECK(values.size() <= (take_src ? 5 * tags + 2 * commas : tags));
    // Values come in the order of their tags: each is looked for from the
    // tag of the one before, so the check stays linear in the text; a value
    // from a tag inside the one before (a "<" in a quoted value) is looked
    // for from the start.
    auto find = [&](std::string_view v, std::size_t from) {
        std::size_t at = FindDerived(flat, from, v, cp);
        if (at == std::string_view::npos && v.ends_with('>'))
            at = FindDerived(flat, from, v.substr(0, v.size() - 1), cp);
        return at;
    };
    std::size_t from = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string_view v = values[i];
        FUZZ_CHECK(!v.empty());
        FUZZ_CHECK(!HasLineBreakOrNul(v));
        if (v == ">") continue;
        std::size_t at = find(v, from);
        if (at == std::string_view::npos && from > 0) at = find(v, 0);
        FUZZ_CHECK(at != std::string_view::npos);
        from = std::min(at, flat.rfind('<', at));
    }

    // The kind of line end does not matter (bits 3-4 pick the one tried).
    std::vector<std::string_view> lines = SplitLines(text);
    std::string want = values.JoinCrLf();
    static constexpr std::string_view kEnds[] = {"\n", "\r", "\r\n", "\n"};
    FUZZ_CHECK(ExtractLinks(JoinLines(lines, kEnds[(in.flags >> 3) & 3]), take_src, cp).JoinCrLf() == want);
    // A tag carried over lines, cut down to a few bytes as it grows, gives
    // the same values (bit 6 picks the bound).
    FUZZ_CHECK(ExtractLinksCarrying(text, take_src, cp, in.Bit(6) ? 16 : 23).JoinCrLf() == want);
    // Cut in parts and worked on side by side, the text gives the same values.
    // Two or three parts reach every cut rule; each part is a new thread, so
    // a quarter of the inputs (bits 1 and 2) take this check.
    if (in.Bit(1) && in.Bit(2)) {
        std::size_t parts = in.Bit(5) ? 3 : 2;
        FUZZ_CHECK(ExtractLinksInParts(text, take_src, cp, parts).JoinCrLf() == want);
    }
    // Plain ASCII reads the same in both code pages.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        CodePage other = cp == CodePage::Utf8 ? CodePage::Cp932 : CodePage::Utf8;
        FUZZ_CHECK(ExtractLinks(text, take_src, other).JoinCrLf() == want);
    }
    return 0;
}
