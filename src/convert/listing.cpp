#include "convert/listing.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "convert/url.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Case-insensitive order; exact byte order among case variants, so equal
// URLs always end up next to each other.
bool UrlLess(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

FilterMode FilterModeOf(const ListFilters& f) {
    if (f.all) return FilterMode::All;
    if (f.only) return FilterMode::Only;
    return FilterMode::Added;
}

std::string NormalizeExt(std::string_view text, CodePage cp) {
    std::string_view t = Trim(text);
    std::string ext = Contains(text, ".", cp) ? std::string(t) : "." + std::string(t);
    return ToLower(ext, cp);
}

std::vector<std::string> ExtFilterList(const ListFilters& f, CodePage cp) {
    std::vector<std::string> entries;
    if (f.htm) entries.emplace_back(".htm");
    if (f.gif) entries.emplace_back(".gif");
    if (f.only) entries.push_back(NormalizeExt(f.only_ext, cp));
    if (f.also) entries.push_back(NormalizeExt(f.also_ext, cp));
    return entries;
}

bool PassesExtFilter(std::string_view url, const std::vector<std::string>& entries, CodePage cp) {
    if (FileExt(url, cp).empty()) return false;
    std::string lower = ToLower(url, cp);
    if (Contains(lower, ".jpg", cp) || Contains(lower, ".jpeg", cp)) return true;
    for (const auto& entry : entries) {
        if (!entry.empty() && Contains(lower, entry, cp)) return true;
    }
    return false;
}

LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base_text,
                   const ListFilters& filters, CodePage cp) {
    BaseUrl base = SplitBaseUrl(base_text, cp);
    FilterMode mode = FilterModeOf(filters);
    std::vector<std::string> entries = ExtFilterList(filters, cp);
    std::string first_entry = entries.empty() ? std::string() : entries.front();

    auto url_of = [&](std::string_view line) {
        return IsAbsoluteLink(line, cp) ? std::string(line)
                                        : ResolveLink(base, line, filters.relative, cp);
    };
    LineStore kept;
    for (std::string_view line : lines) {
        if (Contains(line, kExcludedFile, cp)) continue;
        if (mode == FilterMode::Added) {
            std::string url = url_of(line);
            if (PassesExtFilter(url, entries, cp)) kept.Add(url);
            continue;
        }
        std::string_view ext = FileExt(line, cp);
        bool taken = mode == FilterMode::Only ? ToLower(ext, cp) == first_entry : !ext.empty();
        if (taken) kept.Add(url_of(line));
    }

    std::vector<uint32_t> order(kept.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return UrlLess(kept[a], kept[b]); });
    LineStore sorted;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && kept[order[i]] == kept[order[i - 1]]) continue;
        sorted.Add(kept[order[i]]);
    }
    return sorted;
}

}  // namespace kirrow
