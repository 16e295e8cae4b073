#include "convert/listing.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "convert/url.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Multikey quicksort over the folded keys: each byte of a common prefix is
// looked at a few times instead of once per comparison. Keys that are equal
// to the end (case variants) are ordered by their original bytes.
class KeySorter {
public:
    KeySorter(const std::vector<std::string_view>& keys, const LineStore& urls)
        : keys_(keys), urls_(urls) {}

    void Sort(uint32_t* lo, uint32_t* hi, std::size_t depth) {
        while (hi - lo > 1) {
            if (hi - lo < 16) {
                std::sort(lo, hi, [&](uint32_t a, uint32_t b) { return Less(a, b, depth); });
                return;
            }
            int pivot = At(lo[(hi - lo) / 2], depth);
            // Three-way partition: [lo, lt) < pivot, [lt, gt) == pivot, [gt, hi) > pivot.
            uint32_t* lt = lo;
            uint32_t* gt = hi;
            for (uint32_t* i = lo; i < gt;) {
                int c = At(*i, depth);
                if (c < pivot) std::swap(*lt++, *i++);
                else if (c > pivot) std::swap(*i, *--gt);
                else ++i;
            }
            Sort(lo, lt, depth);
            Sort(gt, hi, depth);
            if (pivot < 0) {
                std::sort(lt, gt, [&](uint32_t a, uint32_t b) { return urls_[a] < urls_[b]; });
                return;
            }
            lo = lt;
            hi = gt;
            ++depth;
        }
    }

private:
    int At(uint32_t i, std::size_t depth) const {
        return depth < keys_[i].size() ? static_cast<unsigned char>(keys_[i][depth]) : -1;
    }
    bool Less(uint32_t a, uint32_t b, std::size_t depth) const {
        int c = keys_[a].substr(depth).compare(keys_[b].substr(depth));
        return c != 0 ? c < 0 : urls_[a] < urls_[b];
    }

    const std::vector<std::string_view>& keys_;
    const LineStore& urls_;
};

void SortByKeys(std::vector<uint32_t>& order, const std::vector<std::string_view>& keys,
                const LineStore& urls) {
    KeySorter sorter(keys, urls);
    sorter.Sort(order.data(), order.data() + order.size(), 0);
}

// Sorted ignoring ASCII letter case, case variants in byte order (so equal
// URLs are neighbours), with exact duplicates removed. Duplicates go first (a
// hash set), so the sort sees distinct URLs only and compares folded copies.
LineStore SortUnique(const LineStore& urls) {
    // Open addressing over indexes; the table is at least twice the count.
    std::size_t slots = 16;
    while (slots < urls.size() * 2) slots *= 2;
    std::vector<uint32_t> table(slots, UINT32_MAX);
    std::hash<std::string_view> hash;
    LineStore folded;
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < urls.size(); ++i) {
        std::size_t slot = hash(urls[i]) & (slots - 1);
        bool duplicate = false;
        for (; table[slot] != UINT32_MAX; slot = (slot + 1) & (slots - 1)) {
            if (urls[table[slot]] == urls[i]) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) continue;
        table[slot] = i;
        order.push_back(i);
    }
    std::vector<std::string_view> keys(urls.size());
    std::string fold_buffer;
    for (uint32_t i : order) {
        fold_buffer.assign(urls[i]);
        for (char& c : fold_buffer) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
        folded.Add(fold_buffer);
    }
    for (std::size_t k = 0; k < order.size(); ++k) keys[order[k]] = folded[k];
    SortByKeys(order, keys, urls);
    LineStore sorted;
    for (uint32_t i : order) sorted.Add(urls[i]);
    return sorted;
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
    // Entries are lower-case, so a case-blind search is the search of the
    // lower-cased URL.
    if (FileExt(url, cp).empty()) return false;
    if (ContainsNoCase(url, ".jpg", cp) || ContainsNoCase(url, ".jpeg", cp)) return true;
    for (const auto& entry : entries) {
        if (!entry.empty() && Contains(ToLower(url, cp), entry, cp)) return true;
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

    return SortUnique(kept);
}

}  // namespace kirrow
