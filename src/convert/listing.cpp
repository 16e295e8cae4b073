#include "convert/listing.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

#include "convert/byte_sort.h"
#include "convert/url.h"
#include "text/cores.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";
// Lists this long are shared out among the cores.
constexpr std::size_t kParallelLines = 200000;

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Multikey quicksort over the URLs with ASCII letters folded, sixteen bytes
// at a time: each item carries the next folded bytes of its URL, so
// partitioning reads the items in order instead of chasing every URL. URLs
// hold no NUL, so zero padding sorts a shorter one first. URLs equal to the
// end once folded (case variants, duplicates) are ordered by their original
// bytes, and that is the only place exact duplicates can meet, so they are
// marked there.
class KeySorter {
public:
    struct Item {
        uint64_t c0;  // folded bytes [depth, depth + 8)
        uint64_t c1;  // folded bytes [depth + 8, depth + 16), while valid
        const char* url;
        uint32_t size;
        uint32_t index;  // high bit: an exact duplicate of the item before
    };
    static constexpr uint32_t kDuplicate = 1u << 31;
    // Ranges larger than this are worth a thread of their own.
    static constexpr std::ptrdiff_t kParallelItems = 50000;

    explicit KeySorter(const LineStore& urls) : urls_(urls) {}

    // The items in sorted order.
    std::vector<Item> Sort() const {
        std::vector<Item> items(urls_.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string_view url = urls_[i];
            items[i] = {0, 0, url.data(), static_cast<uint32_t>(url.size()), static_cast<uint32_t>(i)};
        }
        std::size_t common = CommonPrefix();
        Load(items.data(), items.data() + items.size(), common);
        Sort(items.data(), items.data() + items.size(), common, true, WorkerCount() - 1);
        return items;
    }

private:
    static unsigned char Fold(char c) { return FoldAscii(static_cast<unsigned char>(c)); }

    // Links of one page mostly share their folder: what all keys share is skipped.
    std::size_t CommonPrefix() const {
        if (urls_.empty()) return 0;
        std::string_view first = urls_[0];
        std::size_t common = first.size();
        for (std::size_t i = 1; i < urls_.size() && common > 0; ++i) {
            std::string_view url = urls_[i];
            std::size_t n = std::min(common, url.size());
            std::size_t k = 0;
            while (k < n && Fold(url[k]) == Fold(first[k])) ++k;
            common = k;
        }
        return common;
    }

    static uint64_t Chunk(const Item& it, std::size_t from) {
        uint64_t chunk = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            unsigned char c = from + k < it.size ? Fold(it.url[from + k]) : 0;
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

    // Folded order from `from` on: <0, 0 or >0.
    static int FoldedCompare(const Item& a, const Item& b, std::size_t from) {
        std::size_t n = std::min(a.size, b.size);
        for (std::size_t i = std::min(from, n); i < n; ++i) {
            unsigned char x = Fold(a.url[i]), y = Fold(b.url[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size == b.size ? 0 : a.size < b.size ? -1 : 1;
    }

    static std::string_view Bytes(const Item& it) { return {it.url, it.size}; }

    static bool Less(const Item& a, const Item& b, std::size_t depth, bool c1_valid) {
        if (a.c0 != b.c0) return a.c0 < b.c0;
        if (c1_valid && a.c1 != b.c1) return a.c1 < b.c1;
        int c = FoldedCompare(a, b, depth);
        return c != 0 ? c < 0 : Bytes(a) < Bytes(b);
    }

    // Within a run sorted by folded key, then original bytes.
    static void MarkDuplicates(Item* lo, Item* hi) {
        for (Item* it = lo + 1; it < hi; ++it) {
            if (Bytes(*it) == Bytes(it[-1])) it->index |= kDuplicate;
        }
    }

    // `spare` more threads may be started for large ranges: the ranges below
    // and above a pivot are independent.
    static void Sort(Item* lo, Item* hi, std::size_t depth, bool c1_valid, unsigned spare = 0) {
        while (hi - lo > 1) {
            if (hi - lo < 32) {
                std::sort(lo, hi, [&](const Item& a, const Item& b) { return Less(a, b, depth, c1_valid); });
                MarkDuplicates(lo, hi);
                return;
            }
            uint64_t x = lo->c0, y = lo[(hi - lo) / 2].c0, z = hi[-1].c0;
            uint64_t pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
            Item* lt = lo;
            Item* gt = hi;
            for (Item* i = lo; i < gt;) {
                if (i->c0 < pivot)
                    std::swap(*lt++, *i++);
                else if (i->c0 > pivot)
                    std::swap(*i, *--gt);
                else
                    ++i;
            }
            if (spare > 0 && lt - lo > kParallelItems) {
                // Half the spare threads go with the range below; all are free
                // again for the equal range once both sides are done.
                unsigned given = (spare + 1) / 2 - 1;
                std::thread below([=] { Sort(lo, lt, depth, c1_valid, given); });
                Sort(gt, hi, depth, c1_valid, spare - given - 1);
                below.join();
            } else {
                Sort(lo, lt, depth, c1_valid, 0);
                Sort(gt, hi, depth, c1_valid, spare);
            }
            if ((pivot & 0xFF) == 0) {
                // The keys of this group end inside the chunk: they are equal,
                // case variants and duplicates in byte order.
                SortByBytes(lt, gt, Bytes);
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

    const LineStore& urls_;
};

// Sorted ignoring ASCII letter case, case variants in byte order (so equal
// URLs are neighbours), with exact duplicates removed.
LineStore SortUnique(const LineStore& urls) {
    std::vector<KeySorter::Item> order = KeySorter(urls).Sort();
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
LineStore CollectUrlsOf(const Lines& lines, const BaseUrl& base, FilterMode mode,
                        const std::vector<std::string>& entries, bool relative, CodePage cp,
                        ListCounts* counts) {
    std::string first_entry = entries.empty() ? std::string() : entries.front();

    auto url_of = [&](std::string_view line) {
        return IsAbsoluteLink(line, cp) ? std::string(line) : ResolveLink(base, line, relative, cp);
    };
    // Keeps the URLs of lines [from, to) in `kept`; counts the excluded name.
    auto collect = [&](std::size_t from, std::size_t to, LineStore& kept, std::size_t& excluded) {
        // Room for every line behind the folder URL, so the store grows in place.
        std::size_t bytes = 0;
        for (std::size_t i = from; i < to; ++i) bytes += lines[i].size();
        kept.Reserve(to - from, bytes + (to - from) * (base.folder_url.size() + 8));
        for (std::size_t i = from; i < to; ++i) {
            std::string_view line = lines[i];
            if (Contains(line, kExcludedFile, cp)) {
                ++excluded;
                continue;
            }
            if (mode == FilterMode::Added) {
                std::string url = url_of(line);
                if (PassesExtFilter(url, entries, cp)) kept.Add(url);
                continue;
            }
            std::string_view ext = FileExt(line, cp);
            bool taken = mode == FilterMode::Only ? ToLower(ext, cp) == first_entry : !ext.empty();
            if (taken) kept.Add(url_of(line));
        }
    };
    // Many lines are shared out among the cores; the order of the kept URLs
    // does not matter, they are sorted next.
    unsigned cores = WorkerCount();
    std::size_t parts = lines.size() >= kParallelLines ? cores : 1;
    std::vector<LineStore> kept_parts(parts);
    std::vector<std::size_t> excluded(parts);
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < parts; ++k) {
        threads.emplace_back([&, k] {
            collect(lines.size() * k / parts, lines.size() * (k + 1) / parts, kept_parts[k], excluded[k]);
        });
    }
    collect(0, lines.size() / parts, kept_parts[0], excluded[0]);
    for (auto& t : threads) t.join();
    std::size_t count = 0, bytes = 0;
    for (const LineStore& part : kept_parts) {
        count += part.size();
        bytes += part.ByteSize();
    }
    auto counted = [&](LineStore urls) {
        if (counts) {
            counts->links = lines.size();
            for (std::size_t e : excluded) counts->excluded += e;
            counts->ext_filter = lines.size() - counts->excluded - count;
            counts->duplicates = count - urls.size();
            counts->urls = urls.size();
        }
        return urls;
    };
    if (parts == 1) return counted(SortUnique(kept_parts[0]));
    LineStore kept;
    kept.Reserve(count, bytes);
    for (LineStore& part : kept_parts) {
        for (std::size_t i = 0; i < part.size(); ++i) kept.Add(part[i]);
        part = LineStore();
    }
    return counted(SortUnique(kept));
}

}  // namespace

LineStore CollectUrls(const std::vector<std::string_view>& lines, const BaseUrl& base, FilterMode mode,
                      const std::vector<std::string>& entries, bool relative, CodePage cp,
                      ListCounts* counts) {
    return CollectUrlsOf(lines, base, mode, entries, relative, cp, counts);
}

LineStore CollectUrls(const LineStore& lines, const BaseUrl& base, FilterMode mode,
                      const std::vector<std::string>& entries, bool relative, CodePage cp,
                      ListCounts* counts) {
    return CollectUrlsOf(lines, base, mode, entries, relative, cp, counts);
}

LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp, ListCounts* counts) {
    return CollectUrls(lines, SplitBaseUrl(base, cp), FilterModeOf(filters), ExtFilterList(filters, cp),
                       filters.relative, cp, counts);
}

LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters, CodePage cp,
                   ListCounts* counts) {
    return CollectUrls(lines, SplitBaseUrl(base, cp), FilterModeOf(filters), ExtFilterList(filters, cp),
                       filters.relative, cp, counts);
}

}  // namespace kirrow
