// Sorting by plain byte order, eight bytes at a time: a multikey quicksort
// whose items carry the next eight bytes of their string (in `c0`, most
// significant first, zero past the end), so partitioning reads the items in
// order instead of chasing every string. The strings hold no NUL byte, so a
// zero byte is the end and sorts a shorter string first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kirrow {

// The eight bytes of `s` from `from` on as one number, zero-padded.
inline uint64_t ByteChunk(std::string_view s, std::size_t from) {
    if (from + 8 <= s.size()) {
        uint64_t word;
        std::memcpy(&word, s.data() + from, 8);
        return __builtin_bswap64(word);
    }
    uint64_t chunk = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        unsigned char c = from + k < s.size() ? static_cast<unsigned char>(s[from + k]) : 0;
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
    if (from + 8 <= s.head.size()) return ByteChunk(s.head, from);
    uint64_t chunk = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        std::size_t t = i - s.head.size();
        unsigned char c = i < s.head.size()   ? static_cast<unsigned char>(s.head[i])
                          : t < s.tail.size() ? static_cast<unsigned char>(s.tail[t])
                                              : 0;
        chunk = (chunk << 8) | c;
    }
    return chunk;
}

// Byte order of the joined pieces from `from` on: <0, 0 or >0.
inline int CompareFrom(const TwoPiece& a, const TwoPiece& b, std::size_t from) {
    std::size_t end = std::max(a.size(), b.size());
    for (std::size_t i = from; i < end; i += 8) {
        uint64_t x = ByteChunk(a, i), y = ByteChunk(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    // Equal up to the padding: a NUL (never in a URL) against the end.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// How many bytes from the start two strings share.
inline std::size_t SharedBytes(const TwoPiece& a, const TwoPiece& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; i += 8) {
        uint64_t diff = ByteChunk(a, i) ^ ByteChunk(b, i);
        if (diff != 0) return std::min(n, i + static_cast<std::size_t>(__builtin_clzll(diff) / 8));
    }
    return n;
}

// One step of a multikey quicksort: [lo, hi) split around the median of three
// keys into [lo, lt) below it, [lt, gt) equal to it and [gt, hi) above.
template <typename Item>
struct Split {
    Item* lt;
    Item* gt;
    uint64_t pivot;
};
template <typename Item>
Split<Item> PartitionOnC0(Item* lo, Item* hi) {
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
    return {lt, gt, pivot};
}

// Sorts [lo, hi) by the bytes `bytes_of(item)` gives (a string_view or a
// TwoPiece), all of which agree before `depth`; an item's `c0` is overwritten.
template <typename Item, typename BytesOf>
void SortByBytes(Item* lo, Item* hi, const BytesOf& bytes_of, std::size_t depth) {
    auto chunk = [&](const Item& it) { return ByteChunk(AsTwoPiece(bytes_of(it)), depth); };
    for (Item* it = lo; it < hi; ++it) it->c0 = chunk(*it);
    while (hi - lo > 1) {
        if (hi - lo < 16) {
            std::sort(lo, hi, [&](const Item& a, const Item& b) {
                return CompareFrom(AsTwoPiece(bytes_of(a)), AsTwoPiece(bytes_of(b)), depth) < 0;
            });
            return;
        }
        auto [lt, gt, pivot] = PartitionOnC0(lo, hi);
        SortByBytes(lo, lt, bytes_of, depth);
        SortByBytes(gt, hi, bytes_of, depth);
        // Equal to their end: nothing is left to order.
        if ((pivot & 0xFF) == 0) return;
        lo = lt;
        hi = gt;
        depth += 8;
        for (Item* it = lo; it < hi; ++it) it->c0 = chunk(*it);
    }
}

// As above, from the bytes all of them share.
template <typename Item, typename BytesOf>
void SortByBytes(Item* lo, Item* hi, const BytesOf& bytes_of) {
    if (hi - lo < 2) return;
    TwoPiece first = AsTwoPiece(bytes_of(*lo));
    std::size_t common = first.size();
    for (Item* it = lo + 1; it < hi && common > 0; ++it) {
        common = std::min(common, SharedBytes(first, AsTwoPiece(bytes_of(*it))));
    }
    SortByBytes(lo, hi, bytes_of, common);
}

}  // namespace kirrow
