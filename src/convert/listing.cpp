#include "convert/listing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert/url.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

void FoldAsciiInPlace(char* s, std::size_t size) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Signed compares: bytes >= 0x80 are negative and never in 'A'..'Z'.
    const __m128i before_a = _mm_set1_epi8('A' - 1), after_z = _mm_set1_epi8('Z' + 1);
    const __m128i bit = _mm_set1_epi8(0x20);
    for (; i + 16 <= size; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, before_a), _mm_cmplt_epi8(v, after_z));
        v = _mm_or_si128(v, _mm_and_si128(upper, bit));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i), v);
    }
#endif
    for (; i < size; ++i) s[i] = static_cast<char>(FoldAscii(static_cast<unsigned char>(s[i])));
}

// Multikey quicksort over the folded keys, sixteen bytes at a time: each item
// carries the next bytes of its key, so partitioning reads the items in order
// instead of chasing every key. Keys hold no NUL, so zero padding sorts a
// shorter key first. Keys equal to the end (case variants, duplicates) are
// ordered by their original bytes, and that is the only place exact
// duplicates can meet, so they are marked there.
class KeySorter {
public:
    struct Item {
        uint64_t c0;  // key bytes [depth, depth + 8)
        uint64_t c1;  // key bytes [depth + 8, depth + 16), while valid
        const char* key;
        uint32_t size;
        uint32_t index;  // high bit: an exact duplicate of the item before
    };
    static constexpr uint32_t kDuplicate = 1u << 31;

    KeySorter(const LineStore& keys, const LineStore& urls) : keys_(keys), urls_(urls) {}

    // The items in sorted order.
    std::vector<Item> Sort() {
        std::vector<Item> items(urls_.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string_view key = keys_[i];
            items[i] = {0, 0, key.data(), static_cast<uint32_t>(key.size()), static_cast<uint32_t>(i)};
        }
        std::size_t common = CommonPrefix();
        Load(items.data(), items.data() + items.size(), common);
        Sort(items.data(), items.data() + items.size(), common, true);
        return items;
    }

private:
    // Links of one page mostly share their folder: what all keys share is skipped.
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
        return common;
    }

    static uint64_t Chunk(const Item& it, std::size_t from) {
        uint64_t chunk = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            unsigned char c = from + k < it.size ? static_cast<unsigned char>(it.key[from + k]) : 0;
            chunk = (chunk << 8) | c;
        }
        return chunk;
    }

    static void Load(Item* lo, Item* hi, std::size_t depth) {
        for (Item* it = lo; it < hi; ++it) {
            it->c0 = Chunk(*it, depth);
            it->c1 = Chunk(*it, depth + 8);
        }
    }

    static bool KeyLess(const Item& a, const Item& b, std::size_t depth, bool c1_valid) {
        if (a.c0 != b.c0) return a.c0 < b.c0;
        if (c1_valid && a.c1 != b.c1) return a.c1 < b.c1;
        std::size_t from = std::min<std::size_t>({depth, a.size, b.size});
        return std::string_view(a.key + from, a.size - from) <
               std::string_view(b.key + from, b.size - from);
    }

    std::string_view Url(const Item& it) const { return urls_[it.index & ~kDuplicate]; }

    // Within a run of items sorted by key then original bytes.
    void MarkDuplicates(Item* lo, Item* hi) const {
        for (Item* it = lo + 1; it < hi; ++it) {
            bool same_key = it->size == it[-1].size &&
                            std::memcmp(it->key, it[-1].key, it->size) == 0;
            if (same_key && Url(*it) == Url(it[-1])) it->index |= kDuplicate;
        }
    }

    void Sort(Item* lo, Item* hi, std::size_t depth, bool c1_valid) {
        while (hi - lo > 1) {
            if (hi - lo < 32) {
                std::sort(lo, hi, [&](const Item& a, const Item& b) {
                    if (KeyLess(a, b, depth, c1_valid)) return true;
                    if (KeyLess(b, a, depth, c1_valid)) return false;
                    return Url(a) < Url(b);
                });
                MarkDuplicates(lo, hi);
                return;
            }
            uint64_t x = lo->c0, y = lo[(hi - lo) / 2].c0, z = hi[-1].c0;
            uint64_t pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
            Item* lt = lo;
            Item* gt = hi;
            for (Item* i = lo; i < gt;) {
                if (i->c0 < pivot) std::swap(*lt++, *i++);
                else if (i->c0 > pivot) std::swap(*i, *--gt);
                else ++i;
            }
            Sort(lo, lt, depth, c1_valid);
            Sort(gt, hi, depth, c1_valid);
            if ((pivot & 0xFF) == 0) {
                // The keys of this group end inside the chunk: they are equal.
                std::sort(lt, gt, [&](const Item& a, const Item& b) { return Url(a) < Url(b); });
                MarkDuplicates(lt, gt);
                return;
            }
            lo = lt;
            hi = gt;
            depth += 8;
            if (c1_valid) {
                for (Item* it = lo; it < hi; ++it) it->c0 = it->c1;
            } else {
                Load(lo, hi, depth);
            }
            c1_valid = !c1_valid;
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
    for (std::size_t i = 0; i < urls.size(); ++i) {
        folded.Add(urls[i]);
        FoldAsciiInPlace(folded.LastData(), urls[i].size());
    }
    std::vector<KeySorter::Item> order = KeySorter(folded, urls).Sort();
    LineStore sorted;
    sorted.Reserve(urls.size(), urls.ByteSize());
    for (const auto& item : order) {
        if (!(item.index & KeySorter::kDuplicate)) sorted.Add(urls[item.index]);
    }
    return sorted;
}

// Whether ".jpg" or ".jpeg" occurs in any letter case: one pass over the dots.
bool ContainsJpeg(std::string_view url, CodePage cp) {
    auto at = [&](std::size_t i, char c) { return i < url.size() && (url[i] | 0x20) == c; };
    for (std::size_t dot = url.find('.'); dot != npos; dot = url.find('.', dot + 1)) {
        if (!at(dot + 1, 'j') || !at(dot + 2, 'p')) continue;
        bool jpeg = at(dot + 3, 'g') || (at(dot + 3, 'e') && at(dot + 4, 'g'));
        if (jpeg && IsCharStart(url, dot, cp)) return true;
    }
    return false;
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
    if (ContainsJpeg(url, cp)) return true;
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
