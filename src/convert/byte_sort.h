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

// Sorts [lo, hi) by the bytes `bytes_of(item)` gives, all of which agree
// before `depth`; an item's `c0` is overwritten.
template <typename Item, typename BytesOf>
void SortByBytes(Item* lo, Item* hi, const BytesOf& bytes_of, std::size_t depth) {
    for (Item* it = lo; it < hi; ++it) it->c0 = ByteChunk(bytes_of(*it), depth);
    while (hi - lo > 1) {
        if (hi - lo < 16) {
            std::sort(lo, hi, [&](const Item& a, const Item& b) {
                std::string_view x = bytes_of(a), y = bytes_of(b);
                return x.substr(std::min(depth, x.size())) < y.substr(std::min(depth, y.size()));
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
        for (Item* it = lo; it < hi; ++it) it->c0 = ByteChunk(bytes_of(*it), depth);
    }
}

// As above, from the bytes all of them share.
template <typename Item, typename BytesOf>
void SortByBytes(Item* lo, Item* hi, const BytesOf& bytes_of) {
    if (hi - lo < 2) return;
    std::string_view first = bytes_of(*lo);
    std::size_t common = first.size();
    for (Item* it = lo + 1; it < hi && common > 0; ++it) {
        std::string_view s = bytes_of(*it);
        std::size_t n = std::min(common, s.size());
        common = static_cast<std::size_t>(std::mismatch(first.begin(), first.begin() + n, s.begin()).first -
                                          first.begin());
    }
    SortByBytes(lo, hi, bytes_of, common);
}

}  // namespace kirrow
