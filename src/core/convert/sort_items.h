// The items the sort of kept URLs works on (the sort engine's inside, for
// kept_urls.cpp, key_sorter.h and the listing that fills them): 16 bytes a
// URL in memory mapped for them.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/byte_sort.h"
#include "convert/kept_urls.h"
#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

// The items of a sort, in memory mapped for them: reserving costs address
// space only, growing moves no bytes, and pages can be given back.
template <typename T>
class MappedArray {
public:
    MappedArray() = default;
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;
    ~MappedArray() {
        if (data_) munmap(data_, capacity_ * sizeof(T));
    }
    T* data() { return data_; }
    std::size_t size() const { return size_; }
    void resize(std::size_t n) { size_ = n; }  // within the room reserved
    void Swap(MappedArray& other) {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    // Room for `n` items in all; a large room on huge pages where the
    // system offers them (a fault and a page to give back per 2 MB, not per
    // 4 KB), unless `huge` is false: memory written here and there while
    // other memory is given back (a split into buckets), which huge pages
    // would take whole at once.
    void Reserve(std::size_t n, bool huge = true) {
        std::size_t bytes = (n * sizeof(T) + kPage - 1) / kPage * kPage;
        if (bytes <= capacity_ * sizeof(T)) return;
        void* p = data_ ? mremap(data_, capacity_ * sizeof(T), bytes, MREMAP_MAYMOVE)
                        : mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        if (huge) PreferHugePages(p, bytes);
        data_ = static_cast<T*>(p);
        capacity_ = bytes / sizeof(T);
    }
    // Gives back the whole pages of items [from, to), which are not read again
    // before they are written.
    void GiveBack(std::size_t from, std::size_t to) {
        uintptr_t begin = reinterpret_cast<uintptr_t>(data_ + from),
                  end = reinterpret_cast<uintptr_t>(data_ + to);
        begin = (begin + kPage - 1) / kPage * kPage;
        end = end / kPage * kPage;
        if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }

private:
    static constexpr std::size_t kPage = 4096;
    T* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

// A kept URL: a head (the first bytes of a listing's folder URL) and a tail
// (a view into the line it came from), 16 bytes in all with the sort key.
// The URLs of the first listing are packed into `ref`: the tail's address,
// its size and the head's size. Longer ones, those of other listings and
// those built whole go through the table of far URLs.
// c0: folded bytes [depth, depth + 8) while sorted, and once sorted 1 for an
// exact duplicate of the item before; ref: bits 0-46 the tail's address (of
// a far URL: its index), 47-55 the tail's size, 56-63 the head's.
struct SortItem {
    uint64_t c0, ref;
};
inline constexpr int kAddressBits = 47, kSizeBits = 9;
inline constexpr uint64_t kAddressMask = (uint64_t{1} << kAddressBits) - 1;
inline constexpr uint64_t kFarSize = (uint64_t{1} << kSizeBits) - 1;  // the size field of a far URL
inline constexpr std::size_t kMostPackedHead = 255;

struct FarUrl {
    TwoPiece url;
    const char* folded = nullptr;  // the URL folded as CP932 requires, where bytewise folding would not do
};

struct UrlOfItem {
    TwoPiece url;
    const char* folded;
};

struct KeptUrls::Impl {
    CodePage cp;
    MappedArray<SortItem> items;
    std::vector<FarUrl> far;
    std::deque<std::string> texts;  // folder URLs of the listings, URLs built whole, folded keys
    std::deque<LineStore> held;
    std::string_view packed_head;  // the folder URL packed heads are the start of (the first listing's)
    bool has_packed_head = false;
    bool mixed = false;       // a CP932 URL has a capital second byte
    std::size_t repeats = 0;  // kept lines that were the line before again, not stored twice

    UrlOfItem Of(const SortItem& it) const {
        uint64_t size = (it.ref >> kAddressBits) & kFarSize;
        if (size == kFarSize) {
            const FarUrl& f = far[it.ref & kAddressMask];
            return {f.url, f.folded};
        }
        return {{packed_head.substr(0, it.ref >> (kAddressBits + kSizeBits)),
                 {reinterpret_cast<const char*>(it.ref & kAddressMask), static_cast<std::size_t>(size)}},
                nullptr};
    }

    // The folded keys of the URLs with a capital second byte of a CP932 character.
    void FoldMixed();
    // The items sorted ignoring the case of ASCII letters that are
    // characters of their own, case variants in byte order, each exact
    // duplicate marked.
    void SortAll();
    template <typename Fn>
    void ForEachUnique(const SortItem* lo, const SortItem* hi, Fn&& fn) const;
    // `n` URLs written, and the duplicates, into `stats`; returns n.
    std::size_t Written(std::size_t n, ListingStats* stats) const;
};

// The helpers of one file each, as they were: each inlines them as it sees fit.
namespace {

inline unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Whether a CP932 URL has a second byte that byte-wise folding would change.
inline bool HasCapitalTrailByte(std::string_view url) {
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

inline uint64_t PackedRef(TwoPiece url) {
    return reinterpret_cast<uintptr_t>(url.tail.data()) | uint64_t{url.tail.size()} << kAddressBits |
           uint64_t{url.head.size()} << (kAddressBits + kSizeBits);
}
inline bool Packable(const TwoPiece& url) {
    return url.head.size() <= kMostPackedHead && url.tail.size() < kFarSize &&
           (reinterpret_cast<uintptr_t>(url.tail.data()) & ~kAddressMask) == 0;
}
inline uint64_t FarRef(std::size_t index) { return index | kFarSize << kAddressBits; }

// The URL's bytes one after the other, into `out`.
inline void JoinPieces(const TwoPiece& url, std::string& out) {
    out.assign(url.head);
    out.append(url.tail);
}

}  // namespace

}  // namespace kirrow
