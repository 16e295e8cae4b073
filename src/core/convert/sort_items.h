// The items the sort of kept URLs works on (the sort engine's inside, for
// kept_urls.cpp, key_sorter.h and the listing that fills them): 16 bytes a
// URL in memory mapped for them.
#pragma once

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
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
// Most URLs are packed into `ref`: the tail's address, its size and the
// slot of its head in a table of heads shared by all listings. Longer ones,
// those whose head finds no slot and those built whole go through the table
// of far URLs.
// c0: folded bytes [depth, depth + 8) while sorted, and once sorted 1 for an
// exact duplicate of the item before; ref: bits 0-46 the tail's address (of
// a far URL: its index), 47-55 the tail's size, 56-63 the head's slot.
struct SortItem {
    uint64_t c0, ref;
};
inline constexpr int kAddressBits = 47, kSizeBits = 9;
inline constexpr uint64_t kAddressMask = (uint64_t{1} << kAddressBits) - 1;
inline constexpr uint64_t kFarSize = (uint64_t{1} << kSizeBits) - 1;  // the size field of a far URL
inline constexpr std::size_t kMostPackedHead = 255;
inline constexpr std::size_t kHeadSlots = 256;  // slot 0: the empty head

// The head slots of one folder URL: slot[n] that of its first n bytes, 0
// for none yet.
struct HeadSlots {
    explicit HeadSlots(std::string_view f) : folder(f) {}
    std::string folder;
    std::atomic<uint8_t> slot[kMostPackedHead + 1] = {};
};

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
    std::string_view heads[kHeadSlots] = {};  // the heads of packed URLs, by slot
    std::atomic<std::size_t> next_head{1};    // the next slot free
    std::deque<HeadSlots> head_slots;         // of each folder URL kept
    std::unordered_map<std::string_view, HeadSlots*> slots_of;
    // The items of CP932 URLs with a capital second byte, which need a folded key.
    std::vector<std::size_t> folding;
    std::size_t repeats = 0;  // kept lines that were the line before again, not stored twice

    UrlOfItem Of(const SortItem& it) const {
        uint64_t size = (it.ref >> kAddressBits) & kFarSize;
        if (size == kFarSize) {
            const FarUrl& f = far[it.ref & kAddressMask];
            return {f.url, f.folded};
        }
        return {{heads[it.ref >> (kAddressBits + kSizeBits)],
                 {reinterpret_cast<const char*>(it.ref & kAddressMask), static_cast<std::size_t>(size)}},
                nullptr};
    }

    // The head slots of `folder`, kept for as long as this.
    HeadSlots& SlotsOf(std::string_view folder) {
        auto at = slots_of.find(folder);
        if (at != slots_of.end()) return *at->second;
        HeadSlots& h = head_slots.emplace_back(folder);
        slots_of.emplace(h.folder, &h);
        return h;
    }
    // The slot of a head of `h` of 1 to kMostPackedHead bytes, 0 once all are
    // taken; from any thread while URLs are kept (heads are read once all
    // are kept).
    uint8_t HeadSlot(HeadSlots& h, std::size_t size) {
        uint8_t s = h.slot[size].load(std::memory_order_acquire);
        return s != 0 ? s : NewHeadSlot(h, size);
    }
    uint8_t NewHeadSlot(HeadSlots& h, std::size_t size) {
        if (next_head.load(std::memory_order_relaxed) >= kHeadSlots) return 0;
        const std::size_t n = next_head.fetch_add(1);
        if (n >= kHeadSlots) return 0;
        heads[n] = std::string_view(h.folder).substr(0, size);
        // Another thread may have given this head a slot first: n is then left unused.
        uint8_t none = 0;
        if (h.slot[size].compare_exchange_strong(none, static_cast<uint8_t>(n), std::memory_order_acq_rel))
            return static_cast<uint8_t>(n);
        return none;
    }

    // The folded keys of the items `folding` names.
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

inline bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Whether the CP932 text `url` read from `from` (a character's start) has a
// second byte that byte-wise folding would change; `end` gets where the
// character after the last starts: url.size(), or one past it where the
// last byte is a lead byte.
inline bool CapitalTrailFrom(std::string_view url, std::size_t from, std::size_t& end) {
    std::size_t i = from;
    for (; i < url.size(); ++i) {
        // Eight bytes at a time past ASCII, where most URLs stay.
        while (i + 8 <= url.size()) {
            uint64_t word;
            std::memcpy(&word, url.data() + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= url.size()) break;
        if (!IsLeadByte(static_cast<unsigned char>(url[i]))) continue;
        if (++i < url.size() && IsCapital(url[i])) return true;
    }
    end = i;
    return false;
}

// Whether a CP932 URL has a second byte that byte-wise folding would change.
inline bool HasCapitalTrailByte(std::string_view url) {
    std::size_t end;
    return CapitalTrailFrom(url, 0, end);
}
// The same of the joined pieces, a character maybe across them.
inline bool HasCapitalTrailByte(const TwoPiece& url) {
    std::size_t end = 0;
    if (CapitalTrailFrom(url.head, 0, end)) return true;
    if (end > url.head.size()) {
        // The head's last byte leads the tail's first.
        if (url.tail.empty()) return false;
        if (IsCapital(url.tail[0])) return true;
    }
    return CapitalTrailFrom(url.tail, end - url.head.size(), end);
}

// The ref of a URL whose head has slot `head`.
inline uint64_t PackedRef(TwoPiece url, uint8_t head) {
    return reinterpret_cast<uintptr_t>(url.tail.data()) | uint64_t{url.tail.size()} << kAddressBits |
           uint64_t{head} << (kAddressBits + kSizeBits);
}
// Whether a URL's tail can be packed, its head given a slot.
inline bool PackableTail(const TwoPiece& url) {
    return url.tail.size() < kFarSize && (reinterpret_cast<uintptr_t>(url.tail.data()) & ~kAddressMask) == 0;
}
inline uint64_t FarRef(std::size_t index) { return index | kFarSize << kAddressBits; }

// The URL's bytes one after the other, into `out`.
inline void JoinPieces(const TwoPiece& url, std::string& out) {
    out.assign(url.head);
    out.append(url.tail);
}

}  // namespace

}  // namespace kirrow
