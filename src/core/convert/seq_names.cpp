#include "convert/seq_names.h"

#include "convert/url.h"
#include "convert/whole_number.h"
#include "text/errors.h"
#include "text/line_list.h"
#include "text/strings.h"

namespace kirrow {

namespace {

SeqOutcome Refuse(MessageId message) {
    SeqOutcome outcome;
    outcome.message = message;
    return outcome;
}

// A line list holds at most this many lines.
void CheckLineCount(int64_t count) {
    if (count > TLightStrings::kMaxCapacity) throw IndexError();
}

// The file numbers are zero-filled to the width of the last one as typed.
std::size_t NumberWidth(const SeqFields& fields) { return fields.pad ? Trim(fields.last).size() : 0; }

}  // namespace

std::string SeqNumberText(const SeqFields& fields) {
    std::optional<int32_t> n = ParseWholeNumber(fields.first);
    return n ? ZeroFill(*n, NumberWidth(fields)) : fields.first;
}

SeqOutcome WriteSequentialUrls(const SeqFields& fields, CodePage cp, const LineSink& sink) {
    // Asterisk step: the base URLs, made one at a time.
    std::size_t star = Find(fields.url, "*", cp);
    int64_t from = 0, to = 0;
    std::size_t width = 0;
    if (star != npos) {
        if (Find(fields.url, "*", cp, star + 1) != npos) return Refuse(MessageId::ManyAsterisks);
        auto a = ParseWholeNumber(fields.from);
        auto b = ParseWholeNumber(fields.to);
        if (!a || !b) return Refuse(MessageId::BadAsteriskValue);
        if (*b < *a) return Refuse(MessageId::AsteriskOrder);
        from = *a;
        to = *b;
        CheckLineCount(to - from + 1);
        width = Trim(fields.from).size();
    }
    auto base_of = [&](int64_t v) {
        if (star == npos) return fields.url;
        std::string_view url = fields.url;
        return std::string(url.substr(0, star)) + ZeroFill(v, width) + std::string(url.substr(star + 1));
    };

    // Number step.
    if (fields.url.empty() || fields.first.empty() || fields.last.empty() || fields.ext.empty()) {
        return Refuse(MessageId::MissingField);
    }
    int32_t first = StrToInt(fields.first);
    int32_t last = StrToInt(fields.last);
    if (first > last) return Refuse(MessageId::NumberOrder);
    int64_t per_base = int64_t{last} - first + 1;
    CheckLineCount(per_base * (to - from + 1));
    // Only a "%" makes an escape that is not valid; every base is checked
    // before the first URL is written.
    if (fields.url.find('%') != std::string::npos) {
        for (int64_t v = from; v <= to; ++v) SplitBaseUrl(base_of(v), cp);
    }

    std::string ext = Trim(fields.ext).starts_with(".") ? fields.ext : "." + fields.ext;
    std::size_t pad = NumberWidth(fields);
    std::string url;  // reused for every URL
    for (int64_t v = from; v <= to; ++v) {
        // The folder keeps its bytes as typed: a typed "%2E" is no dot.
        std::string head(Trim(SplitBaseUrl(base_of(v), cp, true).folder_url));
        if (head.empty() || head.back() != '/') head += '/';
        head += fields.prefix;
        for (int64_t n = first; n <= last; ++n) {
            url = head;
            url += ZeroFill(n, pad);
            url += fields.suffix;
            url += ext;
            sink(url);
        }
    }
    SeqOutcome outcome;
    outcome.done = true;
    return outcome;
}

SeqOutcome MakeSequentialUrls(const SeqFields& fields, CodePage cp) {
    std::vector<std::string> urls;
    SeqOutcome outcome =
        WriteSequentialUrls(fields, cp, [&](std::string_view url) { urls.emplace_back(url); });
    outcome.urls = std::move(urls);
    return outcome;
}

SplitFields SplitFileUrl(std::string_view url, CodePage cp) {
    SplitFields out;
    if (Trim(url).empty()) return out;
    std::string name = UrlFileName(url, cp);
    if (Trim(name).empty()) return out;
    std::string_view ext = FileExt(name, cp);
    if (ext.size() <= 1) return out;
    out.ext = std::string(ext.substr(1));
    std::string stem = StripExt(name, cp);
    if (!Trim(stem).empty()) out.prefix = StripTrailingDigits(stem);
    return out;
}

}  // namespace kirrow
