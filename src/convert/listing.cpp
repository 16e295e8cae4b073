#include "convert/listing.h"

#include <algorithm>
#include <cstdint>

#include "convert/url.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Multikey quicksort over the folded keys, eight bytes at a time: each item
// carries the current eight bytes of its key, so partitioning reads the items
// in order instead of chasing every key. Keys hold no NUL, so zero padding
// sorts a shorter key first. Keys equal to the end (case variants) are
// ordered by their original bytes.
class KeySorter {
public:
    struct Item {
        uint64_t chunk;
        const char* key;  // the folded key, kept at hand for reloading chunks
        uint32_t size;
        uint32_t index;
    };

    KeySorter(const LineStore& keys, const LineStore& urls) : keys_(keys), urls_(urls) {}

    // The indexes of `urls` in sorted order.
    std::vector<Item> Sort() {
        std::vector<Item> items(urls_.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string_view key = keys_[i];
            items[i] = {0, key.data(), static_cast<uint32_t>(key.size()), static_cast<uint32_t>(i)};
        }
        // Links of one page mostly share their folder: skip what all keys share,
        // which saves a pass over scattered keys per eight bytes of it.
        std::size_t common = CommonPrefix();
        Load(items.data(), items.data() + items.size(), common);
        Sort(items.data(), items.data() + items.size(), common);
        return items;
    }

private:
    std::size_t CommonPrefix() const {
        if (keys_.empty()) return 0;
        std::string_view first = keys_[0];
        std::size_t common = first.size();
        for (std::size_t i = 1; i < keys_.size() && common > 0; ++i) {
            std::string_view key = keys_[i];
            std::size_t n = std::min(common, key.size());
            std::size_t k = 0;
            while (k < n && key[k] == first[k]) ++k;
            common = k;
        }
        // Keep the last byte of the shortest key in play, so equal-length
        // keys are still told apart by their chunks.
        return common == 0 ? 0 : common - 1;
    }

    void Load(Item* lo, Item* hi, std::size_t depth) const {
        for (Item* it = lo; it < hi; ++it) {
            std::string_view key(it->key, it->size);
            uint64_t chunk = 0;
            for (std::size_t k = 0; k < 8; ++k) {
                unsigned char c = depth + k < key.size() ? static_cast<unsigned char>(key[depth + k]) : 0;
                chunk = (chunk << 8) | c;
            }
            it->chunk = chunk;
        }
    }

    bool Less(const Item& a, const Item& b, std::size_t depth) const {
        if (a.chunk != b.chunk) return a.chunk < b.chunk;
        std::string_view ka(a.key, a.size), kb(b.key, b.size);
        std::size_t from = std::min({depth, ka.size(), kb.size()});
        int c = ka.substr(from).compare(kb.substr(from));
        return c != 0 ? c < 0 : urls_[a.index] < urls_[b.index];
    }

    void Sort(Item* lo, Item* hi, std::size_t depth) {
        while (hi - lo > 1) {
            if (hi - lo < 32) {
                std::sort(lo, hi, [&](const Item& a, const Item& b) { return Less(a, b, depth); });
                return;
            }
            uint64_t x = lo->chunk, y = lo[(hi - lo) / 2].chunk, z = hi[-1].chunk;
            uint64_t pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
            Item* lt = lo;
            Item* gt = hi;
            for (Item* i = lo; i < gt;) {
                if (i->chunk < pivot) std::swap(*lt++, *i++);
                else if (i->chunk > pivot) std::swap(*i, *--gt);
                else ++i;
            }
            Sort(lo, lt, depth);
            Sort(gt, hi, depth);
            if ((pivot & 0xFF) == 0) {
                // The keys of this group end inside the chunk: they are equal.
                std::sort(lt, gt, [&](const Item& a, const Item& b) {
                    return urls_[a.index] < urls_[b.index];
                });
                return;
            }
            lo = lt;
            hi = gt;
            depth += 8;
            Load(lo, hi, depth);
        }
    }

    const LineStore& keys_;
    const LineStore& urls_;
};

// Sorted ignoring ASCII letter case, case variants in byte order (so equal
// URLs are neighbours), with exact duplicates removed.
LineStore SortUnique(const LineStore& urls) {
    LineStore folded;
    folded.Reserve(urls.size(), urls.ByteSize());
    std::string buffer;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        buffer.assign(urls[i]);
        for (char& c : buffer) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
        folded.Add(buffer);
    }
    std::vector<KeySorter::Item> order = KeySorter(folded, urls).Sort();
    LineStore sorted;
    sorted.Reserve(urls.size(), urls.ByteSize());
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::string_view url = urls[order[k].index];
        if (k > 0 && url == urls[order[k - 1].index]) continue;
        sorted.Add(url);
    }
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

namespace {

template <typename Lines>
LineStore ListUrlsOf(const Lines& lines, std::string_view base_text, const ListFilters& filters,
                     CodePage cp) {
    BaseUrl base = SplitBaseUrl(base_text, cp);
    FilterMode mode = FilterModeOf(filters);
    std::vector<std::string> entries = ExtFilterList(filters, cp);
    std::string first_entry = entries.empty() ? std::string() : entries.front();

    auto url_of = [&](std::string_view line) {
        return IsAbsoluteLink(line, cp) ? std::string(line)
                                        : ResolveLink(base, line, filters.relative, cp);
    };
    // Room for every line behind the folder URL, so the store grows in place.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i].size();
    LineStore kept;
    kept.Reserve(lines.size(), bytes + lines.size() * (base.folder_url.size() + 8));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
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

}  // namespace

LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp) {
    return ListUrlsOf(lines, base, filters, cp);
}

LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters,
                   CodePage cp) {
    return ListUrlsOf(lines, base, filters, cp);
}

}  // namespace kirrow
