// Sorting by plain byte order, eight bytes at a time: a multikey quicksort
// whose items carry the next eight bytes of their string (in `c0`, most
// significant first, zero past the end), so partitioning reads the items in
// order instead of chasing every string. The strings hold no NUL byte, so a
// zero byte is the end and sorts a shorter string first.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kirrow {

// The eight bytes of `s` from `from` on as one number, zero-padded.
inline uint64_t ByteChunk(std::string_view s, std::size_t from) {
    uint64_t word;
    if (from + 8 <= s.size()) {
        std::memcpy(&word, s.data() + from, 8);
        return __builtin_bswap64(word);
    }
    if (from >= s.size()) return 0;
    std::size_t left = s.size() - from;  // 1 to 7
    if (s.size() >= 8) {
        // The last eight bytes, moved up past those before `from`.
        std::memcpy(&word, s.data() + s.size() - 8, 8);
        return __builtin_bswap64(word) << (8 * (8 - left));
    }
    uint64_t chunk = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        unsigned char c = k < left ? static_cast<unsigned char>(s[from + k]) : 0;
        chunk = (chunk << 8) | c;
    }
    return chunk;
}

// A string in two pieces read as one: a head shared by many strings and a
// tail of its own.
struct TwoPiece {
    std::string_view head, tail;
    std::size_t size() const { return head.size() + tail.size(); }
};
inline TwoPiece AsTwoPiece(std::string_view s) { return {{}, s}; }
inline TwoPiece AsTwoPiece(const TwoPiece& s) { return s; }

// ByteChunk of the joined pieces.
inline uint64_t ByteChunk(const TwoPiece& s, std::size_t from) {
    if (from >= s.head.size()) return ByteChunk(s.tail, from - s.head.size());
    std::size_t in_head = s.head.size() - from;
    if (in_head >= 8) return ByteChunk(s.head, from);
    return ByteChunk(s.head, from) | ByteChunk(s.tail, 0) >> (8 * in_head);
}

// Byte order of the joined pieces from `from` on: <0, 0 or >0.
inline int CompareFrom(const TwoPiece& a, const TwoPiece& b, std::size_t from) {
    std::size_t end = std::max(a.size(), b.size());
    // The same head is skipped.
    if (a.head.data() == b.head.data() && a.head.size() == b.head.size())
        from = std::max(from, a.head.size());
    for (std::size_t i = from; i < end; i += 8) {
        uint64_t x = ByteChunk(a, i), y = ByteChunk(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    // Equal up to the padding: a NUL (never in a URL) against the end.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// How many bytes from the start two strings share, up to `most`.
inline std::size_t SharedBytes(const TwoPiece& a, const TwoPiece& b, std::size_t most = SIZE_MAX) {
    std::size_t n = std::min({a.size(), b.size(), most});
    // The same head is skipped.
    std::size_t from = a.head.data() == b.head.data() && a.head.size() == b.head.size() ? a.head.size() : 0;
    for (std::size_t i = std::min(from, n); i < n; i += 8) {
        uint64_t diff = ByteChunk(a, i) ^ ByteChunk(b, i);
        if (diff != 0) return std::min(n, i + static_cast<std::size_t>(__builtin_clzll(diff) / 8));
    }
    return n;
}

// Items that partitioning has looked at, over all sorts (tests read it to see
// that no order of the keys makes the sort quadratic).
inline std::atomic<uint64_t> partitioned_items{0};

// Ranges of this many items are sorted with all workers, a step at a time
// (tests make it small, to see many stretches and buckets on few items).
inline std::size_t wide_sort_items = std::size_t{1} << 13;

// The median of three keys.
inline uint64_t MedianOf3(uint64_t x, uint64_t y, uint64_t z) {
    return std::max(std::min(x, y), std::min(std::max(x, y), z));
}

// The pivot of [lo, hi): the median of three keys for a small range, else the
// median of the medians of three groups of three taken at positions that
// look random, so that no order of the keys (sorted, reversed, sorted after
// a partition moved the top of it) keeps choosing a key near an end.
template <typename Item>
uint64_t PivotOf(const Item* lo, const Item* hi) {
    std::size_t n = static_cast<std::size_t>(hi - lo);
    if (n < 128) return MedianOf3(lo->c0, lo[n / 2].c0, hi[-1].c0);
    // Each sample from its own ninth of the range, where in it from a mix of n.
    uint64_t seed = n * 0x9E3779B97F4A7C15ull;
    std::size_t ninth = n / 9;
    uint64_t key[9];
    for (std::size_t k = 0; k < 9; ++k) {
        seed ^= seed >> 29;
        seed *= 0xBF58476D1CE4E5B9ull;
        seed ^= seed >> 32;
        key[k] = lo[k * ninth + static_cast<std::size_t>(seed % ninth)].c0;
    }
    return MedianOf3(MedianOf3(key[0], key[1], key[2]), MedianOf3(key[3], key[4], key[5]),
                     MedianOf3(key[6], key[7], key[8]));
}

// One step of a multikey quicksort: [lo, hi) split around a pivot key into
// [lo, lt) below it, [lt, gt) equal to it and [gt, hi) above.
template <typename Item>
struct Split {
    Item* lt;
    Item* gt;
    uint64_t pivot;
};
template <typename Item>
Split<Item> PartitionOnC0(Item* lo, Item* hi) {
    partitioned_items.fetch_add(static_cast<uint64_t>(hi - lo), std::memory_order_relaxed);
    uint64_t pivot = PivotOf(lo, hi);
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
    return {lt, gt, pivot};
}

// Where byte `from` of the joined pieces is, to be asked for ahead of
// reading (__builtin_prefetch(ByteAt(...)) in the caller: a function that
// only prefetches counts as doing nothing, and its calls are dropped).
inline const char* ByteAt(const TwoPiece& s, std::size_t from) {
    return from < s.head.size() ? s.head.data() + from
                                : s.tail.data() + std::min(from - s.head.size(), s.tail.size());
}
inline const char* ByteAt(std::string_view s, std::size_t from) {
    return s.data() + std::min(from, s.size());
}

// How far ahead the bytes of the items are asked for as they are read in turn.
inline constexpr std::ptrdiff_t kReadAhead = 32;

// it->c0 = chunk(*it) over [lo, hi), the items' bytes asked for ahead of time.
template <typename Item, typename BytesOf, typename ChunkOf>
void LoadChunks(Item* lo, Item* hi, const BytesOf& bytes_of, std::size_t from, const ChunkOf& chunk) {
    for (Item* it = lo; it < hi; ++it) {
        if (hi - it > kReadAhead) __builtin_prefetch(ByteAt(bytes_of(it[kReadAhead]), from));
        it->c0 = chunk(*it);
    }
}

// Sorts [lo, hi) by the bytes `bytes_of(item)` gives (a string_view or a
// TwoPiece), all of which agree before `depth`. Each item's `c0` ends as 1
// where it equals the item before, else 0.
template <typename Item, typename BytesOf>
void SortByBytes(Item* lo, Item* hi, const BytesOf& bytes_of, std::size_t depth) {
    auto chunk = [&](const Item& it) { return ByteChunk(AsTwoPiece(bytes_of(it)), depth); };
    LoadChunks(lo, hi, bytes_of, depth, chunk);
    while (hi - lo > 1) {
        if (hi - lo < 16) {
            auto compare = [&](const Item& a, const Item& b) {
                return CompareFrom(AsTwoPiece(bytes_of(a)), AsTwoPiece(bytes_of(b)), depth);
            };
            std::sort(lo, hi, [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
            for (Item* it = hi - 1; it > lo; --it) it->c0 = compare(it[-1], *it) == 0;
            lo->c0 = 0;
            return;
        }
        auto [lt, gt, pivot] = PartitionOnC0(lo, hi);
        SortByBytes(lo, lt, bytes_of, depth);
        SortByBytes(gt, hi, bytes_of, depth);
        if ((pivot & 0xFF) == 0) {
            // Equal to their end: the same bytes.
            for (Item* it = lt; it < gt; ++it) it->c0 = it != lt;
            return;
        }
        lo = lt;
        hi = gt;
        depth += 8;
        LoadChunks(lo, hi, bytes_of, depth, chunk);
    }
    if (hi - lo == 1) lo->c0 = 0;
}

// As above, from the bytes all of them share.
template <typename Item, typename BytesOf>
void SortByBytes(Item* lo, Item* hi, const BytesOf& bytes_of) {
    if (hi - lo < 2) {
        if (hi - lo == 1) lo->c0 = 0;
        return;
    }
    TwoPiece first = AsTwoPiece(bytes_of(*lo));
    std::size_t common = first.size();
    for (Item* it = lo + 1; it < hi && common > 0; ++it) {
        common = std::min(common, SharedBytes(first, AsTwoPiece(bytes_of(*it))));
    }
    SortByBytes(lo, hi, bytes_of, common);
}

}  // namespace kirrow
