// The URL listing over arbitrary links and filters. Input: a flag byte (bits
// 0-5: htm, gif, only, also, all, no-relative; bit 7: UTF-8), then the base,
// the only extension and the also extension on a line each, then the links.
#include <algorithm>
#include <set>

#include "convert/listing.h"
#include "convert/url.h"
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::fuzz {
namespace {

std::vector<std::string> List(const std::vector<std::string_view>& links, std::string_view base,
                              const ListFilters& filters, CodePage cp) {
    return ListUrls(links, base, filters, cp).ToVector();
}

bool IsSubset(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    std::set<std::string> all(whole.begin(), whole.end());
    return std::all_of(part.begin(), part.end(), [&](const std::string& s) { return all.count(s); });
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    std::string_view base = OneLine(in.TakeField());
    ListFilters filters;
    filters.htm = in.Bit(0);
    filters.gif = in.Bit(1);
    filters.only = in.Bit(2);
    filters.only_ext = std::string(in.TakeField());
    filters.also = in.Bit(3);
    filters.also_ext = std::string(in.TakeField());
    filters.all = in.Bit(4);
    filters.relative = !in.Bit(5);
    std::vector<std::string_view> links = SplitLines(in.text);

    std::vector<std::string> urls;
    try {
        urls = List(links, base, filters, cp);
    } catch (const ConvertError&) {
        // Only an invalid escape in the base stops the listing.
        bool bad_base = false;
        try {
            SplitUrlFields(base);
        } catch (const ConvertError&) {
            bad_base = true;
        }
        FUZZ_CHECK(bad_base);
        return 0;
    }

    // Sorted ignoring the case of ASCII letters that are characters of their
    // own, case variants in byte order, no duplicates.
    for (std::size_t i = 1; i < urls.size(); ++i) {
        std::string a = ToLower(urls[i - 1], cp), b = ToLower(urls[i], cp);
        FUZZ_CHECK(a < b || (a == b && urls[i - 1] < urls[i]));
    }
    for (const auto& url : urls) FUZZ_CHECK(!HasLineBreakOrNul(url));
    FUZZ_CHECK(urls.size() <= links.size());

    // Each URL is one of the links, whole or resolved against the base.
    BaseUrl split = SplitBaseUrl(base, cp);
    std::vector<std::string> candidates;
    for (auto link : links) {
        candidates.emplace_back(link);
        candidates.push_back(ResolveLink(split, link, filters.relative, cp));
    }
    FUZZ_CHECK(IsSubset(urls, candidates));

    // Order and repetition of the links do not matter.
    std::vector<std::string_view> shuffled(links.rbegin(), links.rend());
    shuffled.insert(shuffled.end(), links.begin(), links.end());
    FUZZ_CHECK(List(shuffled, base, filters, cp) == urls);

    // "Only" and the added extensions can only narrow or widen "all" and the default.
    ListFilters all;
    all.all = true;
    all.relative = filters.relative;
    std::vector<std::string> every = List(links, base, all, cp);
    FilterMode mode = FilterModeOf(filters);
    if (mode != FilterMode::Added) FUZZ_CHECK(IsSubset(urls, every));
    if (mode == FilterMode::Added) {
        ListFilters plain;
        plain.relative = filters.relative;
        FUZZ_CHECK(IsSubset(List(links, base, plain, cp), urls));
    }
    return 0;
}
