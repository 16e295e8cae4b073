#include "convert/listing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "convert/ascii_case.h"
#include "convert/byte_sort.h"
#include "convert/url.h"
#include "convert/url_pattern.h"
#include "text/cores.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";
// Lists this long are shared out among the cores.
constexpr std::size_t kParallelLines = 200000;

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// FoldAscii on the eight bytes of a word at once.
uint64_t FoldAsciiWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    uint64_t low7 = w & ~kHigh;
    uint64_t from_a = low7 + (0x80 - 'A') * kOnes;      // high bit: byte >= 'A'
    uint64_t past_z = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit: byte > 'Z'
    uint64_t upper = from_a & ~past_z & ~w & kHigh;     // and the byte is ASCII
    return w | (upper >> 2);
}

// Whether a CP932 URL has a second byte that byte-wise folding would change.
bool HasCapitalTrailByte(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        // Eight bytes at a time past ASCII, where most URLs stay.
        while (i + 8 <= url.size()) {
            uint64_t word;
            std::memcpy(&word, url.data() + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= url.size()) break;
        if (!IsLeadByte(static_cast<unsigned char>(url[i]))) continue;
        if (++i < url.size() && url[i] >= 'A' && url[i] <= 'Z') return true;
    }
    return false;
}

// Multikey quicksort over the URLs with ASCII letters folded, sixteen bytes
// at a time: each item carries the next folded bytes of its URL, so
// partitioning reads the items in order instead of chasing every URL. URLs
// hold no NUL, so zero padding sorts a shorter one first. URLs equal to the
// end once folded (case variants, duplicates) are ordered by their original
// bytes, and that is the only place exact duplicates can meet, so they are
// marked there. A CP932 URL whose second byte of a character is a capital
// letter (which must not fold) gets a folded copy as its key; kMixed says
// whether there are such keys at all.
template <bool kMixed>
class KeySorter {
public:
    struct Item {
        uint64_t c0;  // folded bytes [depth, depth + 8)
        uint64_t c1;  // folded bytes [depth + 8, depth + 16), while valid
        const char* url;
        uint32_t size;
        uint32_t index;  // high bit: an exact duplicate of the item before; next: `url` is a folded copy
    };
    static constexpr uint32_t kDuplicate = 1u << 31;
    static constexpr uint32_t kFolded = 1u << 30;
    static constexpr uint32_t kIndex = kFolded - 1;
    // Ranges larger than this are worth a thread of their own.
    static constexpr std::ptrdiff_t kParallelItems = 50000;

    KeySorter(const LineStore& urls, CodePage cp) : urls_(urls), cp_(cp) {}

    // The items in sorted order.
    std::vector<Item> Sort() {
        std::vector<Item> items(urls_.size());
        std::size_t folded_lines = 0, folded_bytes = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string_view url = urls_[i];
            uint32_t index = static_cast<uint32_t>(i);
            if (kMixed && cp_ == CodePage::Cp932 && HasCapitalTrailByte(url)) {
                index |= kFolded;
                ++folded_lines;
                folded_bytes += url.size();
            }
            items[i] = {0, 0, url.data(), static_cast<uint32_t>(url.size()), index};
        }
        if (folded_lines > 0) {
            folded_.Reserve(folded_lines, folded_bytes);
            for (Item& it : items) {
                if (!(it.index & kFolded)) continue;
                // Folded in place: ASCII letters that start a character.
                folded_.Add(urls_[it.index & kIndex]);
                char* key = folded_.LastData();
                for (std::size_t i = 0; i < it.size; ++i) {
                    if (IsLeadByte(static_cast<unsigned char>(key[i])))
                        ++i;
                    else
                        key[i] = static_cast<char>(FoldAscii(static_cast<unsigned char>(key[i])));
                }
                it.url = key;
            }
        }
        std::size_t common = CommonPrefix(items);
        Load(items.data(), items.data() + items.size(), common);
        Sort(items.data(), items.data() + items.size(), common, true, WorkerCount() - 1);
        return items;
    }

private:
    static unsigned char Fold(const Item& it, std::size_t i) {
        unsigned char c = static_cast<unsigned char>(it.url[i]);
        return kMixed && (it.index & kFolded) ? c : FoldAscii(c);
    }

    // Links of one page mostly share their folder: what all keys share is skipped.
    static std::size_t CommonPrefix(const std::vector<Item>& items) {
        if (items.empty()) return 0;
        const Item& first = items[0];
        std::size_t common = first.size;
        for (std::size_t i = 1; i < items.size() && common > 0; ++i) {
            std::size_t n = std::min<std::size_t>(common, items[i].size);
            std::size_t k = 0;
            while (k + 8 <= n && Chunk(items[i], k) == Chunk(first, k)) k += 8;
            while (k < n && Fold(items[i], k) == Fold(first, k)) ++k;
            common = k;
        }
        return common;
    }

    static uint64_t Chunk(const Item& it, std::size_t from) {
        if (from + 8 <= it.size) {
            uint64_t word = ByteChunk(std::string_view(it.url, it.size), from);
            return kMixed && (it.index & kFolded) ? word : FoldAsciiWord(word);
        }
        uint64_t chunk = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            unsigned char c = from + k < it.size ? Fold(it, from + k) : 0;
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
            unsigned char x = Fold(a, i), y = Fold(b, i);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size == b.size ? 0 : a.size < b.size ? -1 : 1;
    }

    std::string_view Bytes(const Item& it) const {
        if (kMixed && (it.index & kFolded)) return urls_[it.index & kIndex];
        return {it.url, it.size};
    }

    bool Less(const Item& a, const Item& b, std::size_t depth, bool c1_valid) const {
        if (a.c0 != b.c0) return a.c0 < b.c0;
        if (c1_valid && a.c1 != b.c1) return a.c1 < b.c1;
        int c = FoldedCompare(a, b, depth);
        return c != 0 ? c < 0 : Bytes(a) < Bytes(b);
    }

    // Within a run sorted by folded key, then original bytes.
    void MarkDuplicates(Item* lo, Item* hi) const {
        for (Item* it = lo + 1; it < hi; ++it) {
            if (Bytes(*it) == Bytes(it[-1])) it->index |= kDuplicate;
        }
    }

    // `spare` more threads may be started for large ranges: the ranges below
    // and above a pivot are independent.
    void Sort(Item* lo, Item* hi, std::size_t depth, bool c1_valid, unsigned spare = 0) const {
        while (hi - lo > 1) {
            if (hi - lo < 32) {
                std::sort(lo, hi, [&](const Item& a, const Item& b) { return Less(a, b, depth, c1_valid); });
                MarkDuplicates(lo, hi);
                return;
            }
            auto [lt, gt, pivot] = PartitionOnC0(lo, hi);
            if (spare > 0 && lt - lo > kParallelItems) {
                // Half the spare threads go with the range below; all are free
                // again for the equal range once both sides are done.
                unsigned given = (spare + 1) / 2 - 1;
                std::thread below([=, this, lt = lt] { Sort(lo, lt, depth, c1_valid, given); });
                Sort(gt, hi, depth, c1_valid, spare - given - 1);
                below.join();
            } else {
                Sort(lo, lt, depth, c1_valid, 0);
                Sort(gt, hi, depth, c1_valid, spare);
            }
            if ((pivot & 0xFF) == 0) {
                // The keys of this group end inside the chunk: they are equal,
                // case variants and duplicates in byte order.
                SortByBytes(lt, gt, [&](const Item& it) { return Bytes(it); });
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
    CodePage cp_;
    LineStore folded_;
};

// Calls fn(index) for the URLs sorted ignoring the case of ASCII letters that
// are characters of their own, case variants in byte order (so equal URLs
// are neighbours), exact duplicates left out.
template <bool kMixed, typename Fn>
void ForEachInOrder(const LineStore& urls, CodePage cp, Fn&& fn) {
    using Sorter = KeySorter<kMixed>;
    for (const auto& item : Sorter(urls, cp).Sort()) {
        if (!(item.index & Sorter::kDuplicate)) fn(item.index & Sorter::kIndex);
    }
}

// `mixed`: a CP932 URL has a capital second byte (HasCapitalTrailByte).
template <typename Fn>
void ForEachSortedUnique(const LineStore& urls, CodePage cp, bool mixed, Fn&& fn) {
    if (mixed)
        ForEachInOrder<true>(urls, cp, fn);
    else
        ForEachInOrder<false>(urls, cp, fn);
}

// The URLs to sort, and whether any needs the exact CP932 fold.
struct Kept {
    LineStore urls;
    bool mixed = false;
    std::size_t repeats = 0;  // kept lines that were the line before again, not stored twice
};

LineStore SortUnique(const Kept& kept, CodePage cp) {
    LineStore sorted;
    sorted.Reserve(kept.urls.size(), kept.urls.ByteSize());
    ForEachSortedUnique(kept.urls, cp, kept.mixed, [&](std::size_t i) { sorted.Add(kept.urls[i]); });
    return sorted;
}

std::size_t CountUnique(const Kept& kept, CodePage cp) {
    std::size_t n = 0;
    ForEachSortedUnique(kept.urls, cp, kept.mixed, [&](std::size_t) { ++n; });
    return n;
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

std::vector<std::string_view> FieldWords(std::string_view field) {
    // Commas and blanks are never second bytes of a CP932 character.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && (IsBlankByte(field[i]) || field[i] == ',')) ++i;
        std::size_t start = i;
        while (i < field.size() && !IsBlankByte(field[i]) && field[i] != ',') ++i;
        if (i > start) words.push_back(field.substr(start, i - start));
    }
    return words;
}

namespace {

// The entries of one extension field: each word normalised; a field of
// blanks only gives the one entry of NormalizeExt (".").
void AddFieldEntries(std::string_view field, CodePage cp, std::vector<std::string>& entries) {
    std::vector<std::string_view> words = FieldWords(field);
    if (words.size() <= 1) {
        entries.push_back(NormalizeExt(field, cp));
        return;
    }
    for (std::string_view word : words) entries.push_back(NormalizeExt(word, cp));
}

}  // namespace

std::vector<std::string> ExtFilterList(const ListFilters& f, CodePage cp) {
    std::vector<std::string> entries;
    if (f.htm) entries.emplace_back(".htm");
    if (f.gif) entries.emplace_back(".gif");
    if (f.only) AddFieldEntries(f.only_ext, cp, entries);
    if (f.also) AddFieldEntries(f.also_ext, cp, entries);
    return entries;
}

std::vector<std::string> OnlyEntries(const ListFilters& f, CodePage cp) {
    std::vector<std::string> entries;
    if (f.htm) return {".htm"};
    if (f.gif) return {".gif"};
    if (f.only) AddFieldEntries(f.only_ext, cp, entries);
    if (entries.empty() && f.also) AddFieldEntries(f.also_ext, cp, entries);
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

bool IsDownloadableLink(std::string_view link) {
    std::string_view t = Trim(link);
    if (t.empty()) return true;
    if (t[0] == '#') return false;
    // One scheme can start with the first letter.
    switch (AsciiLower(t[0])) {
        case 'm':
            return !MatchesLower(t, 0, "mailto:");
        case 'j':
            return !MatchesLower(t, 0, "javascript:");
        case 'd':
            return !MatchesLower(t, 0, "data:");
        case 't':
            return !MatchesLower(t, 0, "tel:");
        case 'a':
            return !MatchesLower(t, 0, "about:");
        case 'b':
            return !MatchesLower(t, 0, "blob:");
        default:
            return true;
    }
}

struct UrlListing::Impl {
    CodePage cp;
    BaseUrl base;
    FilterMode mode;
    bool relative;
    std::vector<std::string> entries;       // mode 0
    std::vector<std::string> only_entries;  // mode 1
    std::vector<std::string> words;         // exclusion words
    std::string host;                       // same host: the base's, else empty
    bool same_host = false;
    std::unique_ptr<UrlPattern> match, skip;

    // Per thread: the match state of the patterns.
    struct Matchers {
        std::optional<UrlPattern::Matcher> match, skip;
        explicit Matchers(const Impl& impl) {
            if (impl.match) match.emplace(*impl.match);
            if (impl.skip) skip.emplace(*impl.skip);
        }
    };

    std::string UrlOf(std::string_view line) const {
        return IsAbsoluteLink(line, cp) ? std::string(line) : ResolveLink(base, line, relative, cp);
    }

    // The URL of a line when it passes every filter; `out` gets it.
    // Returns the counter of ListingStats that took the line, or null.
    std::size_t ListingStats::*Filter(std::string_view line, Matchers& m, std::string& out) const {
        if (!IsDownloadableLink(line)) return &ListingStats::not_downloadable;
        if (Contains(line, kExcludedFile, cp)) return &ListingStats::excluded_file;
        if (mode == FilterMode::Added) {
            out = UrlOf(line);
            if (!PassesExtFilter(out, entries, cp)) return &ListingStats::by_extension;
        } else {
            std::string_view ext = FileExt(line, cp);
            bool taken = false;
            if (mode == FilterMode::All) {
                taken = !ext.empty();
            } else {
                std::string lower = ToLower(ext, cp);
                taken = std::find(only_entries.begin(), only_entries.end(), lower) != only_entries.end();
            }
            if (!taken) return &ListingStats::by_extension;
            out = UrlOf(line);
        }
        for (const std::string& word : words) {
            if (ContainsNoCase(out, word, cp)) return &ListingStats::by_words;
        }
        if (same_host && !SameHost(out)) return &ListingStats::by_host;
        if (m.match && !m.match->Matches(out)) return &ListingStats::by_match;
        if (m.skip && m.skip->Matches(out)) return &ListingStats::by_skip;
        return nullptr;
    }

    bool SameHost(std::string_view url) const {
        std::string_view h = UrlHost(url, cp);
        if (h.size() != host.size()) return false;
        for (std::size_t i = 0; i < h.size(); ++i) {
            if (AsciiLower(h[i]) != AsciiLower(host[i])) return false;
        }
        return true;
    }

    // The kept URLs of all lines, unsorted; many lines are shared out among
    // the cores (the order does not matter, they are sorted next).
    template <typename Lines>
    Kept Collect(Lines& lines, ListingStats* stats) const {
        auto collect = [&](std::size_t from, std::size_t to, Kept& part, ListingStats& counts) {
            LineStore& kept = part.urls;
            // Room for every line behind the folder URL, so the store grows in place.
            std::size_t bytes = 0;
            for (std::size_t i = from; i < to; ++i) bytes += lines[i].size();
            kept.Reserve(to - from, bytes + (to - from) * (base.folder_url.size() + 8));
            Matchers m(*this);
            std::string url;
            // A line that is the line before again fares as it did (pages
            // dense with one link repeat it): counted, not filtered again.
            std::size_t ListingStats::*last = nullptr;
            for (std::size_t i = from; i < to; ++i) {
                std::string_view line = lines[i];
                if (i > from && line == std::string_view(lines[i - 1])) {
                    if (last)
                        ++(counts.*last);
                    else
                        ++part.repeats;
                    continue;
                }
                last = Filter(line, m, url);
                if (last) {
                    ++(counts.*last);
                } else {
                    // Looked at while the URL is fresh, and on every core.
                    if (cp == CodePage::Cp932 && !part.mixed) part.mixed = HasCapitalTrailByte(url);
                    kept.Add(url);
                }
            }
        };
        unsigned cores = WorkerCount();
        const std::size_t count = lines.size();
        std::size_t parts = count >= kParallelLines ? cores : 1;
        std::vector<Kept> kept_parts(parts);
        std::vector<ListingStats> counts(parts);
        std::vector<std::thread> threads;
        for (std::size_t k = 1; k < parts; ++k) {
            threads.emplace_back(
                [&, k] { collect(count * k / parts, count * (k + 1) / parts, kept_parts[k], counts[k]); });
        }
        collect(0, count / parts, kept_parts[0], counts[0]);
        for (auto& t : threads) t.join();
        // The kept URLs are copies: lines handed over go before the parts are joined.
        if constexpr (!std::is_const_v<Lines>) Lines gone(std::move(lines));
        if (stats) {
            *stats = ListingStats();
            stats->links = count;
            for (const ListingStats& c : counts) {
                for (auto field : {&ListingStats::not_downloadable, &ListingStats::excluded_file,
                                   &ListingStats::by_extension, &ListingStats::by_words,
                                   &ListingStats::by_host, &ListingStats::by_match, &ListingStats::by_skip}) {
                    (*stats).*field += c.*field;
                }
            }
        }
        if (parts == 1) return std::move(kept_parts[0]);
        std::size_t total = 0, bytes = 0;
        for (const Kept& part : kept_parts) {
            total += part.urls.size();
            bytes += part.urls.ByteSize();
        }
        // Each part is let go as soon as it is copied.
        Kept kept;
        kept.urls.Reserve(total, bytes);
        for (Kept& part : kept_parts) {
            for (std::size_t i = 0; i < part.urls.size(); ++i) kept.urls.Add(part.urls[i]);
            kept.mixed = kept.mixed || part.mixed;
            kept.repeats += part.repeats;
            part.urls.Release();
        }
        return kept;
    }

    template <typename Lines>
    LineStore List(const Lines& lines, ListingStats* stats) const {
        Kept kept = Collect(lines, stats);
        LineStore sorted = SortUnique(kept, cp);
        if (stats) {
            stats->duplicates = kept.urls.size() + kept.repeats - sorted.size();
            stats->urls = sorted.size();
        }
        return sorted;
    }

    // List written as it goes, the lines let go once their URLs are kept.
    template <typename Lines>
    std::size_t Write(Lines&& lines, ListingStats* stats, const LineSink& sink) const {
        Kept kept = Collect(lines, stats);
        std::size_t n = 0;
        ForEachSortedUnique(kept.urls, cp, kept.mixed, [&](std::size_t i) {
            sink(kept.urls[i]);
            ++n;
        });
        if (stats) {
            stats->duplicates = kept.urls.size() + kept.repeats - n;
            stats->urls = n;
        }
        return n;
    }

    template <typename Lines>
    std::size_t Count(const Lines& lines) const {
        return CountUnique(Collect(lines, nullptr), cp);
    }
};

namespace {

std::unique_ptr<UrlPattern> CompilePattern(std::string_view pattern, CodePage cp, ListingError::Kind kind) {
    if (pattern.empty()) return nullptr;
    try {
        return std::make_unique<UrlPattern>(pattern, cp);
    } catch (const PatternError& e) {
        throw ListingError(kind, "'" + std::string(pattern) + "' does not compile: " + e.what());
    }
}

}  // namespace

UrlListing::UrlListing(std::string_view base, const ListFilters& f, CodePage cp)
    : impl_(std::make_unique<Impl>()) {
    Impl& l = *impl_;
    l.cp = cp;
    // Patterns first: a bad one is named before any other work.
    l.match = CompilePattern(f.match, cp, ListingError::Kind::BadMatch);
    l.skip = CompilePattern(f.skip, cp, ListingError::Kind::BadSkip);
    l.base = SplitBaseUrl(base, cp);
    l.mode = FilterModeOf(f);
    l.relative = f.relative;
    l.entries = ExtFilterList(f, cp);
    if (l.mode == FilterMode::Only) l.only_entries = OnlyEntries(f, cp);
    for (std::string_view word : FieldWords(f.exclude)) l.words.emplace_back(word);
    if (f.same_host) {
        l.same_host = true;
        l.host = std::string(UrlHost(base, cp));
        if (l.host.empty()) {
            throw ListingError(ListingError::Kind::SameHostWithoutBase,
                               "no base address with a host to compare with");
        }
    }
}

UrlListing::~UrlListing() = default;

LineStore UrlListing::List(const std::vector<std::string_view>& lines, ListingStats* stats) const {
    return impl_->List(lines, stats);
}
LineStore UrlListing::List(const LineStore& lines, ListingStats* stats) const {
    return impl_->List(lines, stats);
}
std::size_t UrlListing::Write(std::vector<std::string_view>&& lines, ListingStats* stats,
                              const LineSink& sink) const {
    return impl_->Write(lines, stats, sink);
}
std::size_t UrlListing::Write(LineStore&& lines, ListingStats* stats, const LineSink& sink) const {
    return impl_->Write(lines, stats, sink);
}
std::size_t UrlListing::Count(const std::vector<std::string_view>& lines) const {
    return impl_->Count(lines);
}
std::size_t UrlListing::Count(const LineStore& lines) const { return impl_->Count(lines); }

LineStore SortUniqueUrls(const LineStore& urls, CodePage cp) {
    bool mixed = false;
    for (std::size_t i = 0; cp == CodePage::Cp932 && !mixed && i < urls.size(); ++i) {
        mixed = HasCapitalTrailByte(urls[i]);
    }
    LineStore sorted;
    sorted.Reserve(urls.size(), urls.ByteSize());
    ForEachSortedUnique(urls, cp, mixed, [&](std::size_t i) { sorted.Add(urls[i]); });
    return sorted;
}

LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp, ListingStats* stats) {
    return UrlListing(base, filters, cp).List(lines, stats);
}

LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters, CodePage cp,
                   ListingStats* stats) {
    return UrlListing(base, filters, cp).List(lines, stats);
}

}  // namespace kirrow
