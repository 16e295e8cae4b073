// The sort of kept URLs, ignoring the case of ASCII letters: a multikey
// quicksort on folded keys, the case variants ordered by where their
// capitals are. Only kept_urls.cpp sorts with it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/byte_sort.h"
#include "convert/sort_items.h"
#include "text/cores.h"
#include "text/simd.h"

namespace kirrow {

// Only kept_urls.cpp sorts with it: one file's own.
namespace {

// FoldAscii on the eight bytes of a word at once.
inline uint64_t FoldAsciiWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    uint64_t low7 = w & ~kHigh;
    uint64_t from_a = low7 + (0x80 - 'A') * kOnes;      // high bit: byte >= 'A'
    uint64_t past_z = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit: byte > 'Z'
    uint64_t upper = from_a & ~past_z & ~w & kHigh;     // and the byte is ASCII
    return w | (upper >> 2);
}

// The bits of a word in reverse order.
inline uint64_t ReverseBits(uint64_t w) {
    w = __builtin_bswap64(w);
    w = (w >> 4 & 0x0F0F0F0F0F0F0F0Full) | (w & 0x0F0F0F0F0F0F0F0Full) << 4;
    w = (w >> 2 & 0x3333333333333333ull) | (w & 0x3333333333333333ull) << 2;
    return (w >> 1 & 0x5555555555555555ull) | (w & 0x5555555555555555ull) << 1;
}

// Multikey quicksort over the URLs with ASCII letters folded, eight bytes at
// a time: each item carries the next folded bytes of its URL, so
// partitioning reads the items in order instead of chasing every URL. URLs
// hold no NUL, so zero padding sorts a shorter one first. URLs equal to the
// end once folded (case variants, duplicates) are ordered by their original
// bytes, and that is the only place exact duplicates can meet, so they are
// marked there. A CP932 URL whose second byte of a character is a capital
// letter (which must not fold) has a folded copy as its key; kMixed says
// whether there are such keys at all.
template <bool kMixed>
class KeySorter {
public:
    using Item = SortItem;

    explicit KeySorter(const KeptUrls::Impl& kept) : kept_(kept) {}

    // Sorts all of `items`, which may move.
    void Sort(MappedArray<Item>& items) {
        Item* lo = items.data();
        Item* hi = lo + items.size();
        if (lo == hi) return;
        std::size_t common = CommonPrefix(lo, hi);
        if (one_key_) {
            // Case variants and duplicates of one URL only.
            if (keyed_from_ <= shared_)
                SortVariants(lo, hi, keyed_from_, common, &items, true);
            else
                SortVariants(lo, hi, shared_, common, &items);
            return;
        }
        const KeyBits bits = LoadBits(lo, hi, common, WideParts(hi - lo));
        SortWide(lo, hi, common, &items, &bits);
        SortOthers();
    }

private:
    uint64_t Chunk(const UrlOfItem& u, std::size_t from) const {
        if (kMixed && u.folded) return ByteChunk(std::string_view(u.folded, u.url.size()), from);
        return FoldAsciiWord(ByteChunk(u.url, from));
    }
    uint64_t Chunk(const Item& it, std::size_t from) const { return Chunk(kept_.Of(it), from); }
    TwoPiece Bytes(const Item& it) const { return kept_.Of(it).url; }
    std::size_t Size(const Item& it) const { return kept_.Of(it).url.size(); }

    // The first key, as the others are compared with it: the first URL's
    // tail as it is and folded, padded for reads of 16 bytes.
    struct FirstKey {
        UrlOfItem url;
        std::size_t head;
        std::string key, tail, folded_tail;
    };
    // What the keys of a stretch share with the first one.
    struct Shared {
        std::size_t common, shared;
        bool one_size, whole;  // all of the first's size; looked at to the end
    };

    // Links of one page mostly share their folder: what all keys share once
    // folded is skipped; `shared_` gets what all share as they are, and
    // `one_key_` whether all keys are the same. Where they are, each c0 is
    // its URL's CaseKey from `keyed_from_` on (the first URL's head), read
    // on the way. Many items are looked at in stretches side by side.
    std::size_t CommonPrefix(Item* lo, Item* hi) {
        FirstKey f{kept_.Of(*lo), 0, {}, {}, {}};
        const TwoPiece& first = f.url.url;
        f.head = first.head.size();
        f.tail.assign(first.tail);
        if (kMixed && f.url.folded) {
            f.key.assign(f.url.folded, first.size());
        } else {
            JoinPieces(first, f.key);
            for (char& c : f.key) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
        }
        f.folded_tail.assign(f.key, f.head);
        f.tail.append(16, '\0');
        f.folded_tail.append(16, '\0');
        keyed_from_ = f.head;
        lo->c0 = CaseKey(first, f.head);
        const unsigned parts = WideParts(hi - lo - 1);
        std::vector<Shared> of(parts);
        InStretches(lo + 1, hi, parts,
                    [&](std::size_t k, Item* a, Item* b) { of[k] = SharedWithFirst(f, a, b); });
        std::size_t common = first.size();
        shared_ = common;
        bool one_size = true, whole = true;
        for (const Shared& s : of) {
            common = std::min(common, s.common);
            shared_ = std::min(shared_, s.shared);
            one_size = one_size && s.one_size;
            whole = whole && s.whole;
        }
        one_key_ = whole && one_size && common == first.size();
        shared_ = std::min(shared_, common);
        return common;
    }

    // What the keys of [it, hi) share with the first, as far as any may.
    Shared SharedWithFirst(const FirstKey& f, Item* it, Item* hi) const {
        const TwoPiece& first = f.url.url;
        const std::size_t head = f.head;
        const std::string_view first_key(f.key);
        std::size_t common = first.size(), shared = common;
        bool one_size = true;
        for (; it < hi && common > 0; ++it) {
            UrlOfItem u = kept_.Of(*it);
            std::size_t size = u.url.size(), n = std::min(common, size);
            one_size = one_size && size == first.size();
            // Whether the keys may still be all the same.
            bool one = one_size && common == first.size();
            if (u.url.head.data() == first.head.data() && u.url.head.size() == head &&
                u.url.tail.size() >= 16 && !(kMixed && u.folded)) {
                // The same head: the tails compared, 16 bytes at a time.
                std::size_t m = std::min(shared, size);
                uint64_t capitals = 0;
                if (n > head) {
                    simd::TailDifference d =
                        simd::FirstDifference(u.url.tail, f.tail.data(), f.folded_tail.data(),
                                              m > head ? m - head : 0, n - head, one ? &capitals : nullptr);
                    m = std::min(m, head + d.raw);
                    n = head + d.folded;
                }
                if (one) it->c0 = ~ReverseBits(capitals);
                shared = m;
                common = n;
                continue;
            }
            if (one) it->c0 = CaseKey(u.url, head);
            std::size_t same = SharedBytes(first, u.url, shared);
            shared = std::min(shared, same);
            // Equal bytes fold alike: the folded keys are compared past them.
            std::size_t k = std::min(same, n) / 8 * 8;
            for (; k < n; k += 8) {
                uint64_t diff = Chunk(u, k) ^ ByteChunk(first_key, k);
                if (diff != 0) {
                    k += static_cast<std::size_t>(__builtin_clzll(diff) / 8);
                    break;
                }
            }
            common = std::min(n, k);
        }
        return {common, shared, one_size, it == hi};
    }

    // Ranges this large are sorted a step at a time with all workers, each
    // step shared out among them.
    static std::size_t WideParts(std::ptrdiff_t items) {
        return items >= static_cast<std::ptrdiff_t>(wide_sort_items) ? std::max(1u, WorkerCount()) : 1;
    }
    // fn(k, a, b) for `parts` stretches [a, b) of [lo, hi) of about one
    // size, side by side.
    template <typename Fn>
    static void InStretches(Item* lo, Item* hi, std::size_t parts, const Fn& fn) {
        const std::size_t n = static_cast<std::size_t>(hi - lo);
        if (parts <= 1) return fn(0, lo, hi);
        RunParts(parts, [&](std::size_t k) { fn(k, lo + n * k / parts, lo + n * (k + 1) / parts); });
    }

    // Each c0 the folded bytes from `depth` on; many items in stretches side by side.
    void Load(Item* lo, Item* hi, std::size_t depth, std::size_t parts = 1) const {
        InStretches(lo, hi, parts, [&](std::size_t, Item* a, Item* b) {
            LoadChunks(
                a, b, [&](const Item& it) { return Bytes(it); }, depth,
                [&](const Item& it) { return Chunk(it, depth); });
        });
    }

    // The bits any key of a range has and those all of them have.
    struct KeyBits {
        uint64_t ored = 0, anded = ~uint64_t{0};
        void Add(const KeyBits& b) {
            ored |= b.ored;
            anded &= b.anded;
        }
    };
    // The KeyBits of [lo, hi) in stretches side by side: of the keys as
    // they are, or (kLoad) as Load reads them from `depth` on.
    template <bool kLoad>
    KeyBits BitsOf(Item* lo, Item* hi, std::size_t depth, std::size_t parts) const {
        std::vector<KeyBits> of(parts);
        InStretches(lo, hi, parts, [&](std::size_t k, Item* a, Item* b) {
            uint64_t x = 0, y = ~uint64_t{0};
            for (Item* it = a; it < b; ++it) {
                if constexpr (kLoad) {
                    if (b - it > kReadAhead) __builtin_prefetch(ByteAt(Bytes(it[kReadAhead]), depth));
                    it->c0 = Chunk(*it, depth);
                }
                x |= it->c0;
                y &= it->c0;
            }
            of[k] = {x, y};
        });
        KeyBits all;
        for (const KeyBits& b : of) all.Add(b);
        return all;
    }
    // Load, with the KeyBits of the keys loaded.
    KeyBits LoadBits(Item* lo, Item* hi, std::size_t depth, std::size_t parts) const {
        return BitsOf<true>(lo, hi, depth, parts);
    }

    // Folded order from `from` on: <0, 0 or >0.
    int FoldedCompare(const Item& a, const Item& b, std::size_t from) const {
        std::size_t end = std::max(Size(a), Size(b));
        for (std::size_t i = from; i < end; i += 8) {
            uint64_t x = Chunk(a, i), y = Chunk(b, i);
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }

    // A small range sorted on keys read once: each item's next 24 folded
    // bytes beside it, so comparing seldom goes back to the URLs.
    static constexpr std::ptrdiff_t kLeafItems = 32;
    struct Leaf {
        uint64_t key[3];
        Item item;
    };
    void SortLeaf(Item* lo, Item* hi, std::size_t depth) const {
        Leaf leaf[kLeafItems];
        std::ptrdiff_t n = hi - lo;
        for (std::ptrdiff_t i = 0; i < n; ++i) __builtin_prefetch(ByteAt(Bytes(lo[i]), depth + 8));
        for (std::ptrdiff_t i = 0; i < n; ++i)
            leaf[i] = {{lo[i].c0, Chunk(lo[i], depth + 8), Chunk(lo[i], depth + 16)}, lo[i]};
        // <0, 0 or >0 once folded.
        auto folded = [&](const Leaf& a, const Leaf& b) {
            for (int k = 0; k < 3; ++k) {
                if (a.key[k] != b.key[k]) return a.key[k] < b.key[k] ? -1 : 1;
            }
            return FoldedCompare(a.item, b.item, depth + 24);
        };
        std::sort(leaf, leaf + n, [&](const Leaf& a, const Leaf& b) {
            int c = folded(a, b);
            return c != 0 ? c < 0 : CompareFrom(Bytes(a.item), Bytes(b.item), 0) < 0;
        });
        // Exact duplicates are equal once folded first.
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            lo[i] = leaf[i].item;
            lo[i].c0 = i > 0 && folded(leaf[i - 1], leaf[i]) == 0 &&
                       CompareFrom(Bytes(leaf[i - 1].item), Bytes(leaf[i].item), 0) == 0;
        }
    }

    // The digit of c0 a split goes by: `width` bits from `shift` up.
    struct Digit {
        int shift, width;
        uint32_t operator()(const Item& it) const {
            return static_cast<uint32_t>(it.c0 >> shift) & ((uint32_t{1} << width) - 1);
        }
    };

    // [lo, hi) on one thread.
    void Sort(Item* lo, Item* hi, std::size_t depth) const {
        while (hi - lo > 1) {
            if (hi - lo <= kLeafItems) {
                SortLeaf(lo, hi, depth);
                return;
            }
            if (hi - lo >= kRadixItems) {
                SortRuns(lo, hi, depth);
                return;
            }
            auto [lt, gt, pivot] = PartitionOnC0(lo, hi);
            Sort(lo, lt, depth);
            Sort(gt, hi, depth);
            if ((pivot & 0xFF) == 0) {
                // The keys of this group end inside the chunk: they are equal,
                // case variants and duplicates in byte order.
                SortTies(lt, gt);
                return;
            }
            lo = lt;
            hi = gt;
            depth += 8;
            Load(lo, hi, depth);
        }
        if (hi - lo == 1) lo->c0 = 0;
    }

    // [lo, hi) with all workers, a step at a time, each step shared out
    // among them: keys that all agree are loaded again further on; else the
    // range is split by a digit of c0 (each worker counting, then moving,
    // its own stretch) and the buckets are sorted side by side, the largest
    // again a step at a time. Where [lo, hi) is all of `whole`, it is split
    // into fresh memory, given back as it goes, and `whole` may move; a
    // smaller range through memory kept for such splits (partitioned around
    // a pivot instead where there is no memory for it).
    void SortWide(Item* lo, Item* hi, std::size_t depth, MappedArray<Item>* whole,
                  const KeyBits* loaded = nullptr) const {
        // The keys' bits as the last load found them, where it was of [lo, hi).
        std::optional<KeyBits> known;
        if (loaded) known = *loaded;
        for (;;) {
            const std::size_t parts = WideParts(hi - lo);
            if (parts == 1) return Sort(lo, hi, depth);
            const KeyBits bits = known ? *known : BitsOf<false>(lo, hi, depth, parts);
            known.reset();
            const uint64_t ored = bits.ored, anded = bits.anded;
            if (ored == anded) {
                // One key: equal to the end, or on to the next eight bytes.
                if ((ored & 0xFF) == 0) return SortTies(lo, hi);
                depth += 8;
                known = LoadBits(lo, hi, depth, parts);
                continue;
            }
            Split split;
#if defined(__x86_64__)
            if (HasBmi2()) {
                const BitsDigit digit =
                    MakeDigit(static_cast<BitsDigit*>(nullptr), ored & ~anded, kWideDigitBits);
                split = SplitWide(lo, hi, digit, parts, whole, depth);
            } else
#endif
                split =
                    SplitWide(lo, hi, MakeDigit(static_cast<Digit*>(nullptr), ored & ~anded, kWideDigitBits),
                              parts, whole, depth);
            if (split == Split::kDone) return;
            whole = nullptr;
            if (split == Split::kMajority) continue;  // [lo, hi) now the items of one digit
            auto [lt, gt, pivot] = PartitionOnC0(lo, hi);
            SortWide(lo, lt, depth, nullptr);
            SortWide(gt, hi, depth, nullptr);
            if ((pivot & 0xFF) == 0) return SortTies(lt, gt);
            lo = lt;
            hi = gt;
            depth += 8;
            known = LoadBits(lo, hi, depth, WideParts(hi - lo));
        }
    }

    static constexpr int kWideDigitBits = 11;

    enum class Split {
        kDone,      // split, its buckets sorted
        kMajority,  // the others set aside, [lo, hi) now the items of the digit most have
        kNoMemory,  // nothing moved
    };

    // SortWide's split of [lo, hi) by `digit`, and the sort of its buckets.
    // Where half the items or more have one digit, only the others move.
    template <typename D>
    Split SplitWide(Item*& lo, Item*& hi, D digit, std::size_t parts, MappedArray<Item>* whole,
                    std::size_t depth) const {
        const std::size_t n = static_cast<std::size_t>(hi - lo);
        const bool apart = whole && whole->data() == lo && whole->size() == n;
        const uint32_t buckets = uint32_t{1} << DigitWidth(digit);
        // count[k * buckets + b]: the items of stretch k in bucket b, then
        // where the next of them goes.
        std::vector<std::size_t> count(parts * buckets, 0), start(buckets + 1, 0);
        InStretches(lo, hi, parts, [&](std::size_t k, Item* a, Item* b) {
            std::size_t* c = count.data() + k * buckets;
            for (const Item* it = a; it < b; ++it) ++c[digit(*it)];
        });
        if (Most most = MostCommon(count, buckets);
            most.items * 2 >= n && MoveOutOthers(lo, hi, digit, most, count)) {
            if (most.below > 0) others_.push_back({lo, lo + most.below, depth});
            if (lo + most.below + most.items < hi)
                others_.push_back({lo + most.below + most.items, hi, depth});
            hi = lo + most.below + most.items;
            lo += most.below;
            return Split::kMajority;
        }
        std::size_t at = 0;
        for (uint32_t b = 0; b < buckets; ++b) {
            start[b] = at;
            for (std::size_t k = 0; k < parts; ++k) {
                std::size_t c = count[k * buckets + b];
                count[k * buckets + b] = at;
                at += c;
            }
        }
        start[buckets] = n;
        MappedArray<Item> fresh;
        // A smaller range goes through memory kept for all such splits.
        MappedArray<Item>& into = apart ? fresh : scratch_;
        try {
            into.Reserve(n, !apart || FewBuckets(start.data(), buckets, n));
        } catch (const std::bad_alloc&) {
            return Split::kNoMemory;
        }
        into.resize(n);
        Item* out = into.data();
        InStretches(lo, hi, parts, [&](std::size_t k, Item* a, Item* b) {
            std::size_t* next = count.data() + k * buckets;
            // A MiB at a time, each given back once moved where the range is all items.
            constexpr std::ptrdiff_t kStep = std::ptrdiff_t{1} << 16;
            for (Item* step = a; step < b; step += std::min(kStep, b - step)) {
                Item* end = step + std::min(kStep, b - step);
                for (const Item* it = step; it < end; ++it) out[next[digit(*it)]++] = *it;
                if (apart)
                    whole->GiveBack(static_cast<std::size_t>(step - lo), static_cast<std::size_t>(end - lo));
            }
        });
        if (apart) {
            whole->Swap(into);
            lo = whole->data();
            hi = lo + n;
        } else {
            InStretches(lo, hi, parts, [&](std::size_t, Item* a, Item* b) {
                std::memcpy(a, out + (a - lo), static_cast<std::size_t>(b - a) * sizeof(Item));
            });
        }
        std::vector<Range> filled;
        for (uint32_t b = 0; b < buckets; ++b) {
            if (start[b + 1] > start[b]) filled.push_back({lo + start[b], lo + start[b + 1], depth});
        }
        SortRanges(filled);
        return Split::kDone;
    }

    struct Range {
        Item *lo, *hi;
        std::size_t depth;  // where their keys are loaded from
        std::size_t size() const { return static_cast<std::size_t>(hi - lo); }
    };
    // The largest ranges, each more than the workers' share of those left,
    // a step at a time with all workers, one after another; the others side
    // by side, the largest first.
    void SortRanges(std::vector<Range>& ranges) const {
        std::sort(ranges.begin(), ranges.end(),
                  [](const Range& x, const Range& y) { return x.size() > y.size(); });
        std::size_t left = 0, wide = 0;
        for (const Range& r : ranges) left += r.size();
        for (; wide < ranges.size(); ++wide) {
            const std::size_t items = ranges[wide].size(),
                              parts = WideParts(static_cast<std::ptrdiff_t>(items));
            if (parts == 1 || items * parts <= left) break;
            SortWide(ranges[wide].lo, ranges[wide].hi, ranges[wide].depth, nullptr);
            left -= items;
        }
        RunEach(ranges.size() - wide, [&](std::size_t i) {
            const Range& r = ranges[wide + i];
            Sort(r.lo, r.hi, r.depth);
        });
    }

    struct Most {
        uint32_t digit;
        std::size_t items, below;  // of that digit, and of lower ones
    };
    // The digit most items have, from SplitWide's counts.
    static Most MostCommon(const std::vector<std::size_t>& count, uint32_t buckets) {
        const std::size_t parts = count.size() / buckets;
        Most most{0, 0, 0};
        std::size_t below = 0;
        for (uint32_t b = 0; b < buckets; ++b) {
            std::size_t items = 0;
            for (std::size_t k = 0; k < parts; ++k) items += count[k * buckets + b];
            if (items > most.items) most = {b, items, below};
            below += items;
        }
        return most;
    }

    // Where most items of [lo, hi) have the digit `most`, the others (a copy
    // of them in memory kept for splits) go to the front, those of lower
    // digits, and to the back, those of higher ones; the common items that
    // stood there move into the places the others left. `count` as
    // SplitWide counted the stretches. False, with nothing moved, where
    // there is no memory for it.
    template <typename D>
    bool MoveOutOthers(Item* lo, Item* hi, const D& digit, const Most& most,
                       const std::vector<std::size_t>& count) const {
        const std::size_t n = static_cast<std::size_t>(hi - lo),
                          buckets = std::size_t{1} << DigitWidth(digit);
        const std::size_t parts = count.size() / buckets, others = n - most.items;
        if (n > UINT32_MAX) return false;
        try {
            scratch_.Reserve(others);
        } catch (const std::bad_alloc&) {
            return false;
        }
        scratch_.resize(others);
        // Where each stretch's lower and higher items go in the copy.
        std::vector<std::size_t> lower(parts), higher(parts);
        for (std::size_t k = 0, at_lower = 0, at_higher = most.below; k < parts; ++k) {
            lower[k] = at_lower;
            higher[k] = at_higher;
            for (uint32_t b = 0; b < buckets; ++b) {
                const std::size_t c = count[k * buckets + b];
                if (b < most.digit) at_lower += c;
                if (b > most.digit) at_higher += c;
            }
        }
        // Each stretch's others copied, the places they leave between the
        // ends noted, and the common items standing at the ends.
        const uint32_t front = static_cast<uint32_t>(most.below),
                       back = static_cast<uint32_t>(most.below + most.items);
        std::vector<std::vector<uint32_t>> left(parts), standing(parts);
        Item* copy = scratch_.data();
        InStretches(lo, hi, parts, [&](std::size_t k, Item* a, Item* b) {
            std::size_t to_lower = lower[k], to_higher = higher[k];
            const std::size_t own_others = (k + 1 < parts ? lower[k + 1] : most.below) - lower[k] +
                                           (k + 1 < parts ? higher[k + 1] : others) - higher[k];
            left[k].reserve(own_others);
            // (Common items stand only at the ends.)
            const std::size_t from = static_cast<std::size_t>(a - lo), to = static_cast<std::size_t>(b - lo);
            standing[k].reserve((std::min<std::size_t>(to, front) - std::min<std::size_t>(from, front)) +
                                (std::max<std::size_t>(to, back) - std::max<std::size_t>(from, back)));
            for (Item* it = a; it < b; ++it) {
                const uint32_t d = digit(*it), at = static_cast<uint32_t>(it - lo);
                const bool between = at >= front && at < back;
                if (d == most.digit) {
                    if (!between) standing[k].push_back(at);
                    continue;
                }
                copy[d < most.digit ? to_lower++ : to_higher++] = *it;
                if (between) left[k].push_back(at);
            }
        });
        // The i-th place left takes the i-th common item standing at an end:
        // each stretch's places from where its first one's mover is.
        std::vector<std::size_t> mover_at(parts + 1, 0), place_at(parts + 1, 0);
        for (std::size_t k = 0; k < parts; ++k) {
            mover_at[k + 1] = mover_at[k] + standing[k].size();
            place_at[k + 1] = place_at[k] + left[k].size();
        }
        const std::size_t moves = place_at[parts];
        RunParts(moves >= wide_sort_items ? parts : 1, [&](std::size_t w) {
            for (std::size_t k = w; k < parts; k += moves >= wide_sort_items ? parts : 1) {
                std::size_t s = static_cast<std::size_t>(
                    std::upper_bound(mover_at.begin(), mover_at.end(), place_at[k]) - mover_at.begin() - 1);
                std::size_t at = place_at[k] - mover_at[s];
                for (uint32_t place : left[k]) {
                    while (at == standing[s].size()) {
                        ++s;
                        at = 0;
                    }
                    lo[place] = lo[standing[s][at++]];
                }
            }
        });
        // The others into their ends.
        auto put = [&](Item* from, std::size_t items, Item* to) {
            InStretches(from, from + items, items >= wide_sort_items ? parts : 1,
                        [&](std::size_t, Item* a, Item* b) {
                            std::memcpy(to + (a - from), a, static_cast<std::size_t>(b - a) * sizeof(Item));
                        });
        };
        put(copy, most.below, lo);
        put(copy + most.below, others - most.below, lo + most.below + most.items);
        return true;
    }

    // The ranges SplitWide set aside, once the items of the common digit
    // are sorted, as the buckets of a split are, until none is left.
    void SortOthers() const {
        while (!others_.empty()) {
            std::vector<Range> ranges;
            ranges.swap(others_);
            SortRanges(ranges);
        }
    }

    // Ranges this large are sorted on c0 by its digits, then each run of one
    // c0 on the next eight bytes.
    static constexpr std::ptrdiff_t kRadixItems = 1024;
    void SortRuns(Item* lo, Item* hi, std::size_t depth) const {
        SortOnC0(lo, hi);
        for (Item* run = lo; run < hi;) {
            Item* end = run + 1;
            uint64_t key = run->c0;
            while (end < hi && end->c0 == key) ++end;
            if (end - run == 1) {
                run->c0 = 0;
            } else if ((key & 0xFF) == 0) {
                SortTies(run, end);
            } else {
                Load(run, end, depth + 8);
                Sort(run, end, depth + 8);
            }
            run = end;
        }
    }

    // Which of 64 bytes from `from` on are not capital letters, the first
    // byte the highest bit.
    static uint64_t CaseKey(const TwoPiece& url, std::size_t from) {
        std::string_view tail = url.tail;
        if (from >= url.head.size() && tail.size() >= 16) {
            // From the tail, a vector at a time.
            return ~ReverseBits(simd::Capitals64(tail, from - url.head.size()));
        }
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        uint64_t key = 0;
        for (std::size_t k = 0; k < 64; k += 8) {
            uint64_t w = from + k < url.size() ? ByteChunk(url, from + k) : 0;
            uint64_t low7 = w & ~kHigh;
            uint64_t upper = (low7 + (0x80 - 'A') * kOnes) & ~(low7 + (0x80 - 'Z' - 1) * kOnes) & ~w & kHigh;
            key = (key << 8) | (((upper >> 7) * 0x0102040810204080ull) >> 56);
        }
        return ~key;
    }

    // Ranges this large are split into fresh memory, not in place.
    static constexpr std::ptrdiff_t kApartItems = std::ptrdiff_t{1} << 16;

    // Whether fresh memory for a split of `n` items into buckets starting at
    // start[0 .. buckets] may be on huge pages: each bucket fills its part
    // in order while the items are given back, so a few buckets take little
    // more than they fill.
    template <typename Start>
    static bool FewBuckets(const Start* start, uint32_t buckets, std::size_t n) {
        constexpr std::size_t kHugeItems = (std::size_t{2} << 20) / sizeof(Item);
        std::size_t filled = 0;
        for (uint32_t b = 0; b < buckets; ++b) filled += start[b + 1] > start[b];
        return filled * kHugeItems <= n / 16;
    }

    // Items [0, n) of `from` moved to their buckets in fresh memory (on huge
    // pages where `huge`), `next` where each bucket starts; `from` becomes
    // the new memory. The items are read in turn (swapping in place waits
    // on one miss after another) and the pages read are given back as it
    // goes. False, with nothing moved, where there is no memory for it.
    template <typename D>
    static bool SplitApart(MappedArray<Item>& from, D digit, uint32_t* next, bool huge) {
        std::size_t n = from.size();
        MappedArray<Item> apart;
        try {
            apart.Reserve(n, huge);
        } catch (const std::bad_alloc&) {
            return false;
        }
        apart.resize(n);
        const Item* in = from.data();
        Item* out = apart.data();
        constexpr std::size_t kStep = std::size_t{1} << 16;  // a MiB given back at a time
        for (std::size_t i = 0; i < n; i += kStep) {
            std::size_t end = std::min(n, i + kStep);
            for (std::size_t k = i; k < end; ++k) out[next[digit(in[k])]++] = in[k];
            from.GiveBack(i, end);
        }
        from.Swap(apart);
        return true;
    }

    // Sorts by c0 in place, a digit at a time from the highest bit that
    // differs (many case variants share most of their keys' bits), the
    // digit as wide as the range is large, up to 12 bits. Where [lo, hi) is
    // all of `whole`, a large range is split apart instead, by 8 bits, and
    // `whole` may move.
    static void SortOnC0(Item* lo, Item* hi, MappedArray<Item>* whole = nullptr) {
#if defined(__x86_64__)
        if (HasBmi2()) return SortOnC0With<BitsDigit>(lo, hi, whole);
#endif
        SortOnC0With<Digit>(lo, hi, whole);
    }
#if defined(__x86_64__)
    static bool HasBmi2() {
        static const bool has = __builtin_cpu_supports("bmi2");
        return has;
    }
#endif
#if defined(__x86_64__)
    // A digit of the chosen bits of c0, in their order: the highest bits
    // that differ in a range, without those between that all its keys share
    // (keys of decimal numbers differ in four bits of each byte).
    struct BitsDigit {
        uint64_t mask;
        uint32_t operator()(const Item& it) const {
            uint64_t bits;
            asm("pextq %2, %1, %0" : "=r"(bits) : "r"(it.c0), "r"(mask));
            return static_cast<uint32_t>(bits);
        }
    };
#endif
    // The digit of `width` bits from the highest bit of `differ` down.
    static Digit MakeDigit(Digit*, uint64_t differ, int width) {
        int top = 63 - __builtin_clzll(differ);
        return Digit{top + 1 - std::min(top + 1, width), std::min(top + 1, width)};
    }
#if defined(__x86_64__)
    static BitsDigit MakeDigit(BitsDigit*, uint64_t differ, int width) {
        while (__builtin_popcountll(differ) > width) differ &= differ - 1;
        return BitsDigit{differ};
    }
    static int DigitWidth(const BitsDigit& d) { return __builtin_popcountll(d.mask); }
#endif
    static int DigitWidth(const Digit& d) { return d.width; }
    template <typename D>
    static void SortOnC0With(Item* lo, Item* hi, MappedArray<Item>* whole) {
        std::ptrdiff_t n = hi - lo;
        if (n <= 64 || n > std::ptrdiff_t{UINT32_MAX}) {
            std::sort(lo, hi, [](const Item& a, const Item& b) { return a.c0 < b.c0; });
            return;
        }
        uint64_t any = 0, all = ~uint64_t{0};
        for (const Item* it = lo; it < hi; ++it) {
            any |= it->c0;
            all &= it->c0;
        }
        if (any == all) return;  // one key
        bool apart = whole && n >= kApartItems;
        const D digit = MakeDigit(static_cast<D*>(nullptr), any & ~all,
                                  std::min(apart ? 8 : 12, 63 - __builtin_clzll(static_cast<uint64_t>(n))));
        uint32_t buckets = uint32_t{1} << DigitWidth(digit);
        uint32_t start[4097], next[4096];
        std::fill(start, start + buckets + 1, 0);
        for (const Item* it = lo; it < hi; ++it) ++start[digit(*it) + 1];
        for (uint32_t b = 0; b < buckets; ++b) {
            start[b + 1] += start[b];
            next[b] = start[b];
        }
        if (apart && SplitApart(*whole, digit, next, FewBuckets(start, buckets, n))) {
            lo = whole->data();
        } else {
            // Each item swapped into its bucket, bucket by bucket.
            for (uint32_t b = 0; b < buckets; ++b) {
                while (next[b] < start[b + 1]) {
                    Item x = lo[next[b]];
                    for (uint32_t d = digit(x); d != b; d = digit(x)) std::swap(x, lo[next[d]++]);
                    lo[next[b]++] = x;
                }
            }
        }
        for (uint32_t b = 0; b < buckets; ++b) {
            if (start[b + 1] - start[b] > 1) SortOnC0With<D>(lo + start[b], lo + start[b + 1], nullptr);
        }
    }

    // URLs equal once folded, of one size, differ in the case of letters
    // only: a capital sorts first where they first differ. 64 bytes a round.
    // Where [lo, hi) is all of `whole`, that may move; `keyed`: each c0
    // holds its CaseKey from `depth` on already.
    void SortVariants(Item* lo, Item* hi, std::size_t depth, std::size_t size,
                      MappedArray<Item>* whole = nullptr, bool keyed = false) const {
        if (!keyed) {
            LoadChunks(
                lo, hi, [&](const Item& it) { return Bytes(it); }, depth,
                [&](const Item& it) { return CaseKey(Bytes(it), depth); });
        }
        SortOnC0(lo, hi, whole);
        if (whole) {
            lo = whole->data();
            hi = lo + whole->size();
        }
        for (Item* run = lo; run < hi;) {
            Item* end = run + 1;
            while (end < hi && end->c0 == run->c0) ++end;
            if (end - run > 1 && depth + 64 < size) {
                SortVariants(run, end, depth + 64, size);
            } else {
                // The same bytes, or one URL.
                for (Item* it = run; it < end; ++it) it->c0 = it != run;
            }
            run = end;
        }
    }

    // URLs equal once folded: case variants and duplicates in byte order.
    void SortTies(Item* lo, Item* hi) const {
        std::size_t size = Size(*lo);
        bool one_size = std::all_of(lo, hi, [&](const Item& it) { return Size(it) == size; });
        // (They share the bytes all keys share.)
        if (one_size)
            SortVariants(lo, hi, shared_, size);
        else
            SortByBytes(
                lo, hi, [&](const Item& it) { return Bytes(it); }, shared_);
    }

    const KeptUrls::Impl& kept_;
    std::size_t shared_ = 0, keyed_from_ = 0;
    mutable MappedArray<Item> scratch_;  // where ranges smaller than all items are split
    mutable std::vector<Range> others_;  // set aside by SplitWide, sorted by SortOthers
    bool one_key_ = false;
};

}  // namespace

}  // namespace kirrow
