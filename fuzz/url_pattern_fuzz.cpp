// The URL patterns over arbitrary bytes. Input: a flag byte (bit 7: UTF-8),
// the pattern on the first line, then URLs, one a line.
#include <cctype>
#include <string>

#include "convert/url_pattern.h"
#include "fuzz_support.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace {

// The text as a pattern that matches it literally.
std::string Literal(std::string_view text, kirrow::CodePage cp) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += kirrow::CharLength(text, i, cp)) {
        std::size_t len = kirrow::CharLength(text, i, cp);
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (len == 1 && c < 0x80 && !std::isalnum(c)) out += '\\';
        out.append(text.substr(i, len));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    std::string_view pattern = in.TakeField();
    std::vector<std::string_view> urls = SplitLines(in.text);

    // Compiling fails exactly when PatternProblem names a problem.
    std::string problem = PatternProblem(pattern, cp);
    try {
        UrlPattern compiled(pattern, cp);
        FUZZ_CHECK(problem.empty());
        UrlPattern::Matcher m(compiled);
        for (std::string_view url : urls) m.Matches(url);
    } catch (const PatternError& e) {
        FUZZ_CHECK(!problem.empty() && problem == e.what());
    }
    // In CP932 the byte form of a pattern keeps its ASCII bytes.
    if (cp == CodePage::Cp932) {
        std::string bytes = BytePattern(pattern);
        FUZZ_CHECK(bytes.size() >= pattern.size());
    }
    // A URL's own characters, quoted, always compile and match it.
    for (std::string_view url : urls) {
        if (cp == CodePage::Utf8 && !IsValidUtf8(url)) continue;
        if (url.find('\0') != std::string_view::npos) continue;
        std::size_t half = url.size() / 2;
        while (cp == CodePage::Utf8 && half > 0 && (static_cast<unsigned char>(url[half]) & 0xC0) == 0x80)
            --half;
        std::string literal = Literal(url.substr(0, half), cp);
        UrlPattern compiled(literal, cp);
        UrlPattern::Matcher m(compiled);
        FUZZ_CHECK(m.Matches(url));
    }
    return 0;
}
