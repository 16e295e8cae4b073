#include "convert/listing.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <span>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "convert/ascii_case.h"
#include "convert/sort_items.h"
#include "convert/url.h"
#include "convert/url_pattern.h"
#include "text/cores.h"
#include "text/simd.h"
#include "text/strings.h"

namespace kirrow {

namespace {

// Lists this long are shared out among the cores.
constexpr std::size_t kParallelLines = 200000;

// Lines read by index: a vector of views or a store.
template <typename Lines>
struct IndexedLines {
    const Lines& lines;
    struct Range {
        std::size_t from, to;
    };
    std::size_t Weight() const { return lines.size(); }
    bool Large() const { return Weight() >= kParallelLines; }
    Range Part(std::size_t k, std::size_t parts) const {
        return {lines.size() * k / parts, lines.size() * (k + 1) / parts};
    }
    static std::size_t Room(const Range& r) { return r.to - r.from; }
    template <typename Fn>
    void ForEach(const Range& r, Fn&& fn) const {
        for (std::size_t i = r.from; i < r.to; ++i) fn(std::string_view(lines[i]));
    }
};

// The lines of a text, split as SplitLines splits it, read in place.
struct TextLines {
    std::string_view text;  // up to its first NUL
    struct Range {
        std::string_view text;
    };
    std::size_t Weight() const { return text.size() / 32; }  // about a line in as many bytes
    bool Large() const { return Weight() >= kParallelLines; }
    // Where the line holding `at` ends, past its line end.
    std::size_t LineStart(std::size_t at) const {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == npos) return text.size();
        return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    Range Part(std::size_t k, std::size_t parts) const {
        std::size_t from = k == 0 ? 0 : LineStart(text.size() * k / parts);
        std::size_t to = k + 1 == parts ? text.size() : LineStart(text.size() * (k + 1) / parts);
        return {text.substr(std::min(from, to), to - std::min(from, to))};
    }
    // A kept URL takes a line of its own with a byte other than a line end:
    // the lines that start with one, so that the room reserved follows the
    // lines rather than the bytes.
    // Counted 64 bytes at a time: a start is a byte other than a line end
    // after a line end (or at the text's start).
    static std::size_t Room(const Range& r) {
        const std::string_view t = r.text;
        std::size_t n = 0;
        uint64_t end_before = 1;
        for (std::size_t i = 0; i < t.size(); i += 64) {
            const std::size_t k = std::min<std::size_t>(64, t.size() - i);
            const simd::Places p = simd::PlacesOf(t.substr(i, k), '\n', '\r', '\n');
            const uint64_t ends = p.a | p.b;
            const uint64_t here = k == 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1;
            n += static_cast<std::size_t>(std::popcount(~ends & here & (ends << 1 | end_before)));
            end_before = ends >> 63;
        }
        return n;
    }
    template <typename Fn>
    void ForEach(const Range& r, Fn&& fn) const {
        ForEachLine(r.text, [&](std::string_view line, std::size_t) { fn(line); });
    }
};

// Whether a byte is past ASCII: eight at a time.
bool HasHighByte(std::string_view s) {
    uint64_t any = 0, word;
    if (s.size() < 8) {
        for (char c : s) any |= static_cast<unsigned char>(c);
        return any & 0x80;
    }
    for (std::size_t i = 0; i + 8 <= s.size(); i += 8) {
        std::memcpy(&word, s.data() + i, 8);
        any |= word;
    }
    std::memcpy(&word, s.data() + s.size() - 8, 8);  // the last bytes, overlapping
    return (any | word) & 0x8080808080808080ull;
}

// A quick yes for PassesExtFilter(link, entries, cp) of a link of at most
// kPlacedLink bytes, its ':' and '.' the bits of `colons` and `dots`: it
// has a file extension and ".jpg" or ".jpeg" (any letter case) in it. A
// link of ASCII only starts a character at every byte. False tells nothing.
KIRROW_INLINE bool HasJpegAndExt(std::string_view link, uint64_t colons, uint64_t dots, CodePage cp) {
    if (dots == 0 || (cp != CodePage::Utf8 && HasHighByte(link))) return false;
    // The extension from the last dot, with no ':' or '\\' after it.
    const int last = 63 - std::countl_zero(dots);
    if (colons >> last) return false;
    for (std::size_t i = static_cast<std::size_t>(last) + 1; i < link.size(); ++i) {
        if (link[i] == '\\') return false;
    }
    auto at = [&](std::size_t i, char c) { return i < link.size() && (link[i] | 0x20) == c; };
    for (uint64_t d = dots; d; d &= d - 1) {
        const std::size_t dot = static_cast<std::size_t>(std::countr_zero(d));
        if (at(dot + 1, 'j') && at(dot + 2, 'p') &&
            (at(dot + 3, 'g') || (at(dot + 3, 'e') && at(dot + 4, 'g'))))
            return true;
    }
    return false;
}

// a == b, a word at a time with no call: lines next to each other mostly
// differ early, or in size.
KIRROW_INLINE bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t n = a.size(), i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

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
    bool reads_whole = false;             // a filter after the extension's reads the whole URL
    std::optional<HeadFacts> head_facts;  // the folder URL holds no CP932 lead byte

    // Per thread: the match state of the patterns.
    struct Matchers {
        std::optional<UrlPattern::Matcher> match, skip;
        explicit Matchers(const Impl& impl) {
            if (impl.match) match.emplace(*impl.match);
            if (impl.skip) skip.emplace(*impl.skip);
        }
    };

    // A line made absolute: its pieces, and the whole URL where it was needed.
    struct Resolved {
        TwoPiece url;
        bool made = false;    // `url` is `whole` (built, not a view into the line)
        bool joined = false;  // `whole` holds the URL
        std::string_view whole;
        std::string buffer, built;
    };

    // `plain`: IsPlainRelativeLink(line), asked before; `absolute`: a quick
    // yes of IsAbsoluteLink(line).
    KIRROW_INLINE void Resolve(std::string_view line, bool plain, bool absolute, Resolved& out) const {
        out.made = false;
        if (plain) {
            out.url = {base.folder_url, line};
            out.joined = base.folder_url.empty();
            out.whole = line;
            return;
        }
        ResolveOther(line, absolute, out);
    }
    void ResolveOther(std::string_view line, bool absolute, Resolved& out) const {
        out.joined = true;
        if (absolute || IsAbsoluteLink(line, cp)) {
            out.url = {{}, line};
            out.whole = line;
            return;
        }
        LinkParts parts = ResolveLinkParts(base, line, relative, cp, out.built);
        if (parts.made) {
            out.made = true;
            out.url = {{}, out.built};
            out.whole = out.built;
            return;
        }
        out.url = {std::string_view(base.folder_url).substr(0, parts.head), parts.tail};
        if (parts.head == 0)
            out.whole = parts.tail;
        else
            out.joined = false;
    }

    // The whole URL, joined on first asking.
    static std::string_view Whole(Resolved& r) {
        if (!r.joined) {
            JoinPieces(r.url, r.buffer);
            r.whole = r.buffer;
            r.joined = true;
        }
        return r.whole;
    }

    KIRROW_INLINE bool PassesExt(Resolved& r) const {
        if (r.joined || !head_facts) return PassesExtFilter(Whole(r), entries, cp);
        return head_facts->Passes(r.url.head, r.url.tail, entries, cp, r.buffer);
    }

    // The URL of a line when it passes every filter; `out` gets it.
    // Returns the counter of ListingStats that took the line, or null.
    std::size_t ListingStats::*Filter(std::string_view line, Matchers& m, Resolved& out) const {
        if (!IsDownloadableLink(line)) return &ListingStats::not_downloadable;
        // Most links are short: their places are read once, for the excluded
        // file name and the plain relative test.
        bool plain = false, absolute = false;
        simd::Places places;
        if (!line.empty() && line.size() <= kPlacedLink) {
            places = LinkPlaces(line);
            if (HasExcludedFile(line, places.b, cp)) return &ListingStats::excluded_file;
            plain = IsPlainRelativeLink(line, places);
            absolute = !plain && StartsAbsolute(line, places);
        } else if (HasExcludedFile(line, cp)) {
            return &ListingStats::excluded_file;
        }
        if (mode == FilterMode::Added) {
            Resolve(line, plain, absolute, out);
            // (An absolute link is its URL.)
            if (!(absolute && HasJpegAndExt(line, places.a, places.b, cp)) && !PassesExt(out))
                return &ListingStats::by_extension;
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
            Resolve(line, plain, absolute, out);
        }
        if (!reads_whole) return nullptr;
        std::string_view url = Whole(out);
        for (const std::string& word : words) {
            if (ContainsNoCase(url, word, cp)) return &ListingStats::by_words;
        }
        if (same_host && !SameHost(url)) return &ListingStats::by_host;
        if (m.match && !m.match->Matches(url)) return &ListingStats::by_match;
        if (m.skip && m.skip->Matches(url)) return &ListingStats::by_skip;
        return nullptr;
    }

    // What HasCapitalTrailByte reads of a kept URL: a head with no lead byte
    // adds nothing to it.
    static std::string_view TrailBytesOf(Resolved& r, bool plain_head) {
        return plain_head ? r.url.tail : Whole(r);
    }

    bool SameHost(std::string_view url) const {
        std::string_view h = UrlHost(url, cp);
        if (h.size() != host.size()) return false;
        for (std::size_t i = 0; i < h.size(); ++i) {
            if (AsciiLower(h[i]) != AsciiLower(host[i])) return false;
        }
        return true;
    }

    // What one part of the lines kept, in its own stretch of the items.
    struct Part {
        std::size_t start = 0;  // where its stretch starts
        std::size_t count = 0;  // items kept
        std::size_t lines = 0;
        std::size_t repeats = 0;
        std::vector<std::size_t> folding;  // the items of URLs that need a folded key
        ListingStats counts;
        std::vector<FarUrl> far;
        std::vector<std::pair<std::size_t, std::size_t>> built;  // far URL, where in `texts` it starts
        std::string* texts = nullptr;                            // the URLs built whole
    };

    // The kept URLs of all lines, unsorted, into `kept`; many lines are shared
    // out among the cores, each part kept in its own stretch of the items and
    // moved up to the ones before when done.
    template <typename Lines>
    void Keep(const Lines& lines, KeptUrls::Impl& kept, ListingStats* stats) const {
        const Impl* listing = this;
        const Lines* one = &lines;
        KeepAll<Lines>({&listing, 1}, {&one, 1}, kept, {&stats, 1});
    }

    // Keep for the lines of each listing, all of them side by side: each
    // listing's lines a part (many lines several), the parts shared out
    // among the cores; stats[k] (where not null) gets listing k's counts.
    template <typename Lines>
    static void KeepAll(std::span<const Impl* const> listings, std::span<const Lines* const> lines,
                        KeptUrls::Impl& kept, std::span<ListingStats* const> stats) {
        struct Job {
            std::size_t listing;
            typename Lines::Range range;
            HeadSlots* heads;
        };
        std::vector<Job> jobs;
        std::vector<Part> results;
        // Many lines in all are shared out: the lines of one listing in a
        // part for each worker; of several, each in parts of about one size,
        // four for each worker in all, so that the workers come out even
        // however long each listing's lines are.
        const std::size_t workers = std::max(1u, WorkerCount());
        std::size_t total = 0;
        for (const Lines* l : lines) total += l->Weight();
        auto parts_of = [&](const Lines& l) -> std::size_t {
            if (lines.size() == 1) return l.Large() ? workers : 1;
            if (total < kParallelLines) return 1;
            return std::max<std::size_t>(1, (l.Weight() * 4 * workers + total / 2) / total);
        };
        for (std::size_t i = 0; i < listings.size(); ++i) {
            HeadSlots* heads = &kept.SlotsOf(listings[i]->base.folder_url);
            const std::size_t parts = parts_of(*lines[i]);
            for (std::size_t k = 0; k < parts; ++k) {
                jobs.push_back({i, lines[i]->Part(k, parts), heads});
                results.emplace_back().texts = &kept.texts.emplace_back();
            }
        }
        // The room of each part, counted side by side.
        std::vector<std::size_t> rooms(jobs.size());
        RunEach(jobs.size(), [&](std::size_t j) { rooms[j] = Lines::Room(jobs[j].range); });
        std::size_t room = kept.items.size();
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            results[j].start = room;
            room += rooms[j];
        }
        // Not on huge pages: each part fills only the start of its room
        // where many lines are left out, and a huge page would take all of it.
        kept.items.Reserve(room, false);
        RunEach(jobs.size(), [&](std::size_t j) {
            const Job& job = jobs[j];
            listings[job.listing]->KeepPart(*lines[job.listing], job.range, kept, *job.heads, results[j]);
        });

        for (ListingStats* s : stats) {
            if (s) *s = ListingStats();
        }
        std::size_t end = kept.items.size();
        std::vector<std::size_t> to(jobs.size()), far_from(jobs.size());
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            to[j] = end;
            far_from[j] = kept.far.size();
            end = TakePart(results[j], end, kept);
            if (ListingStats* s = stats[jobs[j].listing]) {
                s->links += results[j].lines;
                *s += results[j].counts;
            }
        }
        MoveParts(results, to, far_from, kept.items.data());
        kept.items.GiveBack(end, room);
        kept.items.resize(end);
    }

    // The lines of one range filtered, the URLs kept from items[part.start]
    // on, their heads given slots of `heads` (this listing's folder URL's).
    template <typename Lines>
    void KeepPart(const Lines& lines, const typename Lines::Range& range, KeptUrls::Impl& kept,
                  HeadSlots& heads, Part& part) const {
        SortItem* out = kept.items.data() + part.start;
        Matchers m(*this);
        Resolved url;
        std::string_view before;
        // A line that is the line before again fares as it did (pages
        // dense with one link repeat it): counted, not filtered again.
        std::size_t ListingStats::*last = nullptr;
        lines.ForEach(range, [&](std::string_view line) {
            if (part.lines++ > 0 && SameBytes(line, before)) {
                if (last)
                    ++(part.counts.*last);
                else
                    ++part.repeats;
                return;
            }
            before = line;
            last = Filter(line, m, url);
            if (last) {
                ++(part.counts.*last);
                return;
            }
            // Looked at while the URL is fresh, and on every core.
            if (cp == CodePage::Cp932)
                if (std::string_view t = TrailBytesOf(url, head_facts.has_value());
                    HasHighByte(t) && HasCapitalTrailByte(t))
                    part.folding.push_back(part.count);
            out[part.count++] = ItemOf(url, kept, heads, part);
        });
    }

    // The item of a kept URL: packed where it can be, else one of the part's far URLs.
    KIRROW_INLINE static SortItem ItemOf(const Resolved& url, KeptUrls::Impl& kept, HeadSlots& heads,
                                         Part& part) {
        if (url.made) {
            part.built.emplace_back(part.far.size(), part.texts->size());
            part.texts->append(url.whole);
            part.far.push_back({{{}, url.whole}});
        } else if (PackableTail(url.url) && url.url.head.size() <= kMostPackedHead) {
            // (A head is the start of the folder URL.)
            const std::size_t size = url.url.head.size();
            const uint8_t slot = size == 0 ? 0 : kept.HeadSlot(heads, size);
            if (size == 0 || slot != 0) return {0, PackedRef(url.url, slot)};
            part.far.push_back({url.url});
        } else {
            part.far.push_back({url.url});
        }
        return {0, FarRef(part.far.size() - 1)};
    }

    // A part's far URLs, the items that need a folded key and its counts
    // taken into `kept`, its items to go to `end` on, after those of the
    // parts before, and its far URLs to be numbered after theirs (MoveParts
    // moves the items); returns the end of its items.
    static std::size_t TakePart(Part& part, std::size_t end, KeptUrls::Impl& kept) {
        // Built URLs stay where they are from now on.
        for (auto [index, at] : part.built) {
            part.far[index].url.tail =
                std::string_view(*part.texts).substr(at, part.far[index].url.tail.size());
        }
        kept.far.insert(kept.far.end(), part.far.begin(), part.far.end());
        for (std::size_t i : part.folding) kept.folding.push_back(end + i);
        kept.repeats += part.repeats;
        return end + part.count;
    }

    // The items of each part moved down to items[to[j]] on, their far URLs
    // numbered from far_from[j] on, the parts side by side: a part waits
    // for those before whose items lie where its own go. Moved in one go:
    // pages given back here would only be faulted in again by the parts
    // after; those past the last part's end are given back once all are
    // moved.
    static void MoveParts(std::vector<Part>& parts, const std::vector<std::size_t>& to,
                          const std::vector<std::size_t>& far_from, SortItem* items) {
        const std::size_t n = parts.size();
        std::unique_ptr<std::atomic<bool>[]> moved(new std::atomic<bool>[n]);
        for (std::size_t j = 0; j < n; ++j) moved[j].store(false, std::memory_order_relaxed);
        RunEach(n, [&](std::size_t j) {
            Part& part = parts[j];
            SortItem* from = items + part.start;
            if (!part.far.empty()) {
                for (std::size_t i = 0; i < part.count; ++i) {
                    if (((from[i].ref >> kAddressBits) & kFarSize) == kFarSize) from[i].ref += far_from[j];
                }
                std::vector<FarUrl>().swap(part.far);
            }
            if (part.start == to[j]) {
                moved[j].store(true, std::memory_order_release);
                return;
            }
            // (The parts are taken in order: those waited for are under way.)
            for (std::size_t i = 0; i < j; ++i) {
                const bool under =
                    parts[i].start < to[j] + part.count && parts[i].start + parts[i].count > to[j];
                while (under && !moved[i].load(std::memory_order_acquire)) std::this_thread::yield();
            }
            std::memmove(items + to[j], from, part.count * sizeof(SortItem));
            moved[j].store(true, std::memory_order_release);
        });
    }
};

namespace {

std::unique_ptr<UrlPattern> CompilePattern(std::string_view pattern, CodePage cp, MessageId kind) {
    if (pattern.empty()) return nullptr;
    try {
        return std::make_unique<UrlPattern>(pattern, cp);
    } catch (const PatternError& e) {
        throw ListingError(kind, {std::string(pattern), e.what()});
    }
}

}  // namespace

UrlListing::UrlListing(std::string_view base, const ListFilters& f, CodePage cp)
    : impl_(std::make_unique<Impl>()) {
    Impl& l = *impl_;
    l.cp = cp;
    // Patterns first: a bad one is named before any other work.
    l.match = CompilePattern(f.match, cp, MessageId::BadMatch);
    l.skip = CompilePattern(f.skip, cp, MessageId::BadSkip);
    l.base = SplitBaseUrl(base, cp);
    l.mode = FilterModeOf(f);
    l.relative = f.relative;
    l.entries = ExtFilterList(f, cp);
    if (l.mode == FilterMode::Only) l.only_entries = OnlyEntries(f, cp);
    for (std::string_view word : FieldWords(f.exclude)) l.words.emplace_back(word);
    if (cp == CodePage::Utf8 || std::none_of(l.base.folder_url.begin(), l.base.folder_url.end(), [](char c) {
            return IsLeadByte(static_cast<unsigned char>(c));
        }))
        l.head_facts.emplace(l.base.folder_url);
    if (f.same_host) {
        l.same_host = true;
        l.host = std::string(UrlHost(base, cp));
        if (l.host.empty()) {
            throw ListingError(MessageId::SameHostWithoutBase);
        }
    }
    l.reads_whole = !l.words.empty() || l.same_host || l.match || l.skip;
}

UrlListing::~UrlListing() = default;

void UrlListing::Keep(const std::vector<std::string_view>& lines, KeptUrls& kept, ListingStats* stats) const {
    impl_->Keep(IndexedLines<std::vector<std::string_view>>{lines}, *kept.impl_, stats);
}
void UrlListing::Keep(const LineStore& lines, KeptUrls& kept, ListingStats* stats) const {
    impl_->Keep(IndexedLines<LineStore>{lines}, *kept.impl_, stats);
}
void UrlListing::KeepAll(std::span<const UrlListing* const> listings, std::span<const LineStore* const> lines,
                         KeptUrls& kept, std::span<ListingStats* const> stats) {
    std::vector<const Impl*> impls;
    std::vector<IndexedLines<LineStore>> indexed;
    std::vector<const IndexedLines<LineStore>*> views;
    for (const UrlListing* listing : listings) impls.push_back(listing->impl_.get());
    for (const LineStore* store : lines) indexed.push_back({*store});
    for (const auto& one : indexed) views.push_back(&one);
    Impl::KeepAll<IndexedLines<LineStore>>(impls, views, *kept.impl_, stats);
}
void UrlListing::KeepLinesOf(std::string_view text, KeptUrls& kept, ListingStats* stats) const {
    impl_->Keep(TextLines{text.substr(0, text.find('\0'))}, *kept.impl_, stats);
}

namespace {

template <typename Lines>
LineStore ListInStore(const UrlListing& listing, const Lines& lines, CodePage cp, ListingStats* stats) {
    KeptUrls kept(cp);
    listing.Keep(lines, kept, stats);
    LineStore sorted;
    kept.Write([&](std::string_view url) { sorted.Add(url); }, stats);
    return sorted;
}

template <typename Lines>
std::size_t CountOf(const UrlListing& listing, const Lines& lines, CodePage cp) {
    KeptUrls kept(cp);
    listing.Keep(lines, kept, nullptr);
    return kept.Write([](std::string_view) {});
}

}  // namespace

LineStore UrlListing::List(const std::vector<std::string_view>& lines, ListingStats* stats) const {
    return ListInStore(*this, lines, impl_->cp, stats);
}
LineStore UrlListing::List(const LineStore& lines, ListingStats* stats) const {
    return ListInStore(*this, lines, impl_->cp, stats);
}
std::size_t UrlListing::Write(std::vector<std::string_view>&& lines, ListingStats* stats,
                              const LineSink& sink) const {
    KeptUrls kept(impl_->cp);
    Keep(lines, kept, stats);
    std::vector<std::string_view>().swap(lines);  // the views are no longer needed
    return kept.Write(sink, stats);
}
std::size_t UrlListing::Write(LineStore&& lines, ListingStats* stats, const LineSink& sink) const {
    KeptUrls kept(impl_->cp);
    Keep(kept.Hold(std::move(lines)), kept, stats);
    return kept.Write(sink, stats);
}
std::size_t UrlListing::Count(const std::vector<std::string_view>& lines) const {
    return CountOf(*this, lines, impl_->cp);
}
std::size_t UrlListing::Count(const LineStore& lines) const { return CountOf(*this, lines, impl_->cp); }

LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp, ListingStats* stats) {
    return UrlListing(base, filters, cp).List(lines, stats);
}

LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters, CodePage cp,
                   ListingStats* stats) {
    return UrlListing(base, filters, cp).List(lines, stats);
}

}  // namespace kirrow
