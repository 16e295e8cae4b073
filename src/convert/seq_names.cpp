/*
 * Builds runs of numbered file URLs from typed fields and, the other way round, takes a file URL
 * apart into prefix and extension. MakeSequentialUrls first expands an asterisk into a list of
 * base URLs, then appends the number range to each base. Bad input comes back as a message in the
 * outcome, while a range too large for a line list throws IndexError.
 */
#include "convert/seq_names.h"

#include "convert/url.h"
#include "convert/whole_number.h"
#include "text/errors.h"
#include "text/line_list.h"
#include "text/strings.h"

namespace kirrow {

namespace {

SeqOutcome Refuse(std::string_view message) {
    SeqOutcome outcome;
    outcome.message = std::string(message);
    return outcome;
}

// A line list holds at most this many lines.
void CheckLineCount(int64_t count) {
    if (count > TLightStrings::kMaxCapacity) throw IndexError();
}

// The file numbers are zero-filled to the width of the last one as typed.
std::size_t NumberWidth(const SeqFields& fields) { return fields.pad ? Trim(fields.last).size() : 0; }

}  // namespace

// Text that is no whole number comes back as typed. With padding on, first "1" and last "100" give
// "001".
std::string SeqNumberText(const SeqFields& fields) {
    std::optional<int32_t> n = ParseWholeNumber(fields.first);
    return n ? ZeroFill(*n, NumberWidth(fields)) : fields.first;
}

SeqOutcome MakeSequentialUrls(const SeqFields& fields, CodePage cp) {
    // Asterisk step: the base URLs.
    std::vector<std::string> bases;
    std::size_t star = Find(fields.url, "*", cp);
    if (star == npos) {
        bases.push_back(fields.url);
    } else {
        if (Find(fields.url, "*", cp, star + 1) != npos) return Refuse(kManyAsterisksMessage);
        auto from = ParseWholeNumber(fields.from);
        auto to = ParseWholeNumber(fields.to);
        if (!from || !to) return Refuse(kBadAsteriskValueMessage);
        if (*to < *from) return Refuse(kAsteriskOrderMessage);
        // Widened to 64 bits before subtracting, as the span of two 32-bit values can overflow 32.
        // Checked before the reserve, so a huge range throws before memory is asked for.
        CheckLineCount(int64_t{*to} - *from + 1);
        // The width comes from the start value here, not the last as in NumberWidth: "01" to "12"
        // gives 01, 02 ... 12.
        std::size_t width = Trim(fields.from).size();
        std::string_view head = std::string_view(fields.url).substr(0, star);
        std::string_view tail = std::string_view(fields.url).substr(star + 1);
        bases.reserve(static_cast<std::size_t>(int64_t{*to} - *from + 1));
        for (int64_t v = *from; v <= *to; ++v) {
            bases.push_back(std::string(head) + ZeroFill(v, width) + std::string(tail));
        }
    }

    // Number step.
    if (fields.url.empty() || fields.first.empty() || fields.last.empty() || fields.ext.empty()) {
        // Tested after the asterisk step, so an asterisk message takes precedence over this one.
        return Refuse(kMissingFieldMessage);
    }
    int32_t first = StrToInt(fields.first);
    int32_t last = StrToInt(fields.last);
    if (first > last) return Refuse(kNumberOrderMessage);
    int64_t per_base = int64_t{last} - first + 1;
    // The limit covers all bases together: 3 bases with numbers 1 to 100 make 300 lines.
    CheckLineCount(per_base * static_cast<int64_t>(bases.size()));

    std::string ext = Trim(fields.ext).starts_with(".") ? fields.ext : "." + fields.ext;
    std::size_t width = NumberWidth(fields);
    SeqOutcome outcome;
    outcome.urls.reserve(static_cast<std::size_t>(per_base * static_cast<int64_t>(bases.size())));
    for (const std::string& base : bases) {
        std::string dir(Trim(SplitBaseUrl(base, cp).folder_url));
        std::string head = dir;
        if (head.empty() || head.back() != '/') head += '/';
        head += fields.prefix;
        // A 64-bit counter can step past the largest int32_t, so the loop ends even when last is
        // that value.
        for (int64_t n = first; n <= last; ++n) {
            std::string url = head;
            url += ZeroFill(n, width);
            url += fields.suffix;
            url += ext;
            outcome.urls.push_back(std::move(url));
        }
    }
    outcome.done = true;
    return outcome;
}

// "img012.jpg" gives ext "jpg" and prefix "img". Without a file name or an extension, both fields
// stay at their defaults.
SplitFields SplitFileUrl(std::string_view url, CodePage cp) {
    SplitFields out;
    if (Trim(url).empty()) return out;
    std::string name = UrlFileName(url, cp);
    if (Trim(name).empty()) return out;
    std::string_view ext = FileExt(name, cp);
    // The extension includes its dot, so a size of 1 is a bare dot.
    if (ext.size() <= 1) return out;
    out.ext = std::string(ext.substr(1));
    std::string stem = StripExt(name, cp);
    if (!Trim(stem).empty()) out.prefix = StripTrailingDigits(stem);
    return out;
}

}  // namespace kirrow
