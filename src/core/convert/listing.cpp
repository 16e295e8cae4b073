#include "convert/listing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include <emmintrin.h>
#include <sys/mman.h>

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

// Which of 16 bytes are ASCII capitals: 0xFF there, else 0.
__m128i Capitals16(__m128i x) {
    // Moved by 128 - 'A', the capitals are the 26 smallest signed bytes.
    __m128i moved = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(128 - 'A')));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + 26)));
}
__m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The bits of a word in reverse order.
uint64_t ReverseBits(uint64_t w) {
    w = __builtin_bswap64(w);
    w = (w >> 4 & 0x0F0F0F0F0F0F0F0Full) | (w & 0x0F0F0F0F0F0F0F0Full) << 4;
    w = (w >> 2 & 0x3333333333333333ull) | (w & 0x3333333333333333ull) << 2;
    return (w >> 1 & 0x5555555555555555ull) | (w & 0x5555555555555555ull) << 1;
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
    // Room for `n` items in all.
    void Reserve(std::size_t n) {
        std::size_t bytes = (n * sizeof(T) + kPage - 1) / kPage * kPage;
        if (bytes <= capacity_ * sizeof(T)) return;
        void* p = data_ ? mremap(data_, capacity_ * sizeof(T), bytes, MREMAP_MAYMOVE)
                        : mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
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
constexpr int kAddressBits = 47, kSizeBits = 9;
constexpr uint64_t kAddressMask = (uint64_t{1} << kAddressBits) - 1;
constexpr uint64_t kFarSize = (uint64_t{1} << kSizeBits) - 1;  // the size field of a far URL
constexpr std::size_t kMostPackedHead = 255;

struct FarUrl {
    TwoPiece url;
    const char* folded = nullptr;  // the URL folded as CP932 requires, where bytewise folding would not do
};

struct UrlOfItem {
    TwoPiece url;
    const char* folded;
};

}  // namespace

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
    template <typename Fn>
    void ForEachSortedUnique(Fn&& fn);
};

namespace {

uint64_t PackedRef(TwoPiece url) {
    return reinterpret_cast<uintptr_t>(url.tail.data()) | uint64_t{url.tail.size()} << kAddressBits |
           uint64_t{url.head.size()} << (kAddressBits + kSizeBits);
}
bool Packable(const TwoPiece& url) {
    return url.head.size() <= kMostPackedHead && url.tail.size() < kFarSize &&
           (reinterpret_cast<uintptr_t>(url.tail.data()) & ~kAddressMask) == 0;
}
uint64_t FarRef(std::size_t index) { return index | kFarSize << kAddressBits; }

// The URL's bytes one after the other, into `out`.
void Join(const TwoPiece& url, std::string& out) {
    out.assign(url.head);
    out.append(url.tail);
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
    // Ranges larger than this are worth a thread of their own.
    static constexpr std::ptrdiff_t kParallelItems = 50000;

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
        Load(lo, hi, common);
        Sort(lo, hi, common, WorkerCount() - 1);
    }

private:
    uint64_t Chunk(const UrlOfItem& u, std::size_t from) const {
        if (kMixed && u.folded) return ByteChunk(std::string_view(u.folded, u.url.size()), from);
        return FoldAsciiWord(ByteChunk(u.url, from));
    }
    uint64_t Chunk(const Item& it, std::size_t from) const { return Chunk(kept_.Of(it), from); }
    TwoPiece Bytes(const Item& it) const { return kept_.Of(it).url; }
    std::size_t Size(const Item& it) const { return kept_.Of(it).url.size(); }

    // Links of one page mostly share their folder: what all keys share once
    // folded is skipped; `shared_` gets what all share as they are, and
    // `one_key_` whether all keys are the same. Where they are, each c0 is
    // its URL's CaseKey from `keyed_from_` on (the first URL's head), read
    // on the way.
    std::size_t CommonPrefix(Item* lo, Item* hi) {
        UrlOfItem first = kept_.Of(*lo);
        std::size_t common = first.url.size(), head = first.url.head.size();
        shared_ = common;
        // The first key, and the first URL's tail as it is and folded, padded
        // for reads of 16 bytes.
        std::string key, tail(first.url.tail), folded_tail;
        if (kMixed && first.folded) {
            key.assign(first.folded, common);
        } else {
            Join(first.url, key);
            for (char& c : key) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
        }
        folded_tail.assign(key, head);
        tail.append(16, '\0');
        folded_tail.append(16, '\0');
        const std::string_view first_key(key);
        keyed_from_ = head;
        lo->c0 = CaseKey(first.url, head);
        bool one_size = true;
        Item* it = lo + 1;
        for (; it < hi && common > 0; ++it) {
            UrlOfItem u = kept_.Of(*it);
            std::size_t size = u.url.size(), n = std::min(common, size);
            one_size = one_size && size == first.url.size();
            // Whether the keys may still be all the same.
            bool one = one_size && common == first.url.size();
            if (u.url.head.data() == first.url.head.data() && u.url.head.size() == head &&
                u.url.tail.size() >= 16 && !(kMixed && u.folded)) {
                // The same head: the tails compared, 16 bytes at a time.
                std::size_t m = std::min(shared_, size);
                uint64_t capitals = 0;
                if (n > head) {
                    TailDifference d =
                        FirstDifference(u.url.tail, tail.data(), folded_tail.data(), m > head ? m - head : 0,
                                        n - head, one ? &capitals : nullptr);
                    m = std::min(m, head + d.raw);
                    n = head + d.folded;
                }
                if (one) it->c0 = ~ReverseBits(capitals);
                shared_ = m;
                common = n;
                continue;
            }
            if (one) it->c0 = CaseKey(u.url, head);
            std::size_t same = SharedBytes(first.url, u.url, shared_);
            shared_ = std::min(shared_, same);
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
        one_key_ = it == hi && one_size && common == first.url.size();
        shared_ = std::min(shared_, common);
        return common;
    }

    // Where a tail of 16 bytes or more first differs from the first URL's,
    // as it is (`raw`, looked for up to `raw_end`) and folded (`folded`),
    // both padded, in [0, end); `end` where it does not. `capitals` (where
    // given) gets which of the first 64 bytes read are capitals, bit k byte k.
    struct TailDifference {
        std::size_t raw, folded;
    };
    static TailDifference FirstDifference(std::string_view tail, const char* raw, const char* folded,
                                          std::size_t raw_end, std::size_t end, uint64_t* capitals) {
        TailDifference d{raw_end, end};
        bool raw_open = raw_end > 0;
        for (std::size_t j = 0; j < end;) {
            // The last 16 bytes, past those before `j`, at the tail's end.
            std::size_t w = std::min(j, tail.size() - 16);
            unsigned valid = (0xFFFFu << (j - w)) & (end - w >= 16 ? 0xFFFFu : (1u << (end - w)) - 1);
            __m128i x = Load16(tail.data() + w);
            if (raw_open) {
                unsigned diff = ~_mm_movemask_epi8(_mm_cmpeq_epi8(x, Load16(raw + w))) & valid;
                if (diff != 0) {
                    d.raw = std::min(raw_end, w + __builtin_ctz(diff));
                    raw_open = false;
                } else if (w + 16 >= raw_end) {
                    raw_open = false;
                }
            }
            __m128i upper = Capitals16(x);
            if (capitals && j < 64) {
                uint64_t bits = static_cast<unsigned>(_mm_movemask_epi8(upper)) & valid;
                *capitals |= bits >> (j - w) << j;
            }
            __m128i lower = _mm_or_si128(x, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
            unsigned diff = ~_mm_movemask_epi8(_mm_cmpeq_epi8(lower, Load16(folded + w))) & valid;
            if (diff != 0) {
                d.folded = w + __builtin_ctz(diff);
                break;
            }
            j = w + 16;
        }
        return d;
    }

    void Load(Item* lo, Item* hi, std::size_t depth) const {
        LoadChunks(
            lo, hi, [&](const Item& it) { return Bytes(it); }, depth,
            [&](const Item& it) { return Chunk(it, depth); });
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

    // `spare` more threads may be started for large ranges: the ranges below
    // and above a pivot are independent.
    void Sort(Item* lo, Item* hi, std::size_t depth, unsigned spare) const {
        while (hi - lo > 1) {
            if (hi - lo <= kLeafItems) {
                SortLeaf(lo, hi, depth);
                return;
            }
            if (spare == 0 && hi - lo >= kRadixItems) {
                SortRuns(lo, hi, depth);
                return;
            }
            auto [lt, gt, pivot] = PartitionOnC0(lo, hi);
            if (spare > 0 && lt - lo > kParallelItems) {
                // Half the spare threads go with the range below; all are free
                // again for the equal range once both sides are done.
                unsigned given = (spare + 1) / 2 - 1;
                RunParts(2, [&, lt = lt, gt = gt](std::size_t k) {
                    if (k == 0)
                        Sort(gt, hi, depth, spare - given - 1);
                    else
                        Sort(lo, lt, depth, given);
                });
            } else {
                Sort(lo, lt, depth, 0);
                Sort(gt, hi, depth, spare);
            }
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
                Sort(run, end, depth + 8, 0);
            }
            run = end;
        }
    }

    // Which of 64 bytes from `from` on are not capital letters, the first
    // byte the highest bit.
    static uint64_t CaseKey(const TwoPiece& url, std::size_t from) {
        std::string_view tail = url.tail;
        if (from >= url.head.size() && tail.size() >= 16) {
            // From the tail, 16 bytes at a time (the last 16 at its end).
            uint64_t capitals = 0;  // bit k: byte from + k
            for (std::size_t at = from - url.head.size(), k = 0; k < 64 && at < tail.size();
                 at += 16, k += 16) {
                std::size_t w = std::min(at, tail.size() - 16);
                uint64_t bits = static_cast<unsigned>(_mm_movemask_epi8(Capitals16(Load16(tail.data() + w))));
                capitals |= bits >> (at - w) << k;
            }
            return ~ReverseBits(capitals);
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

    // The digit of c0 a split goes by: `width` bits from `shift` up.
    struct Digit {
        int shift, width;
        uint32_t operator()(const Item& it) const {
            return static_cast<uint32_t>(it.c0 >> shift) & ((uint32_t{1} << width) - 1);
        }
    };

    // Items [0, n) of `from` moved to their buckets in fresh memory, `next`
    // where each bucket starts; `from` becomes the new memory. The items are
    // read in turn (swapping in place waits on one miss after another) and
    // the pages read are given back as it goes. False, with nothing moved,
    // where there is no memory for it.
    static bool SplitApart(MappedArray<Item>& from, Digit digit, uint32_t* next) {
        std::size_t n = from.size();
        MappedArray<Item> apart;
        try {
            apart.Reserve(n);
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
        int top = 63 - __builtin_clzll(any & ~all);
        bool apart = whole && n >= kApartItems;
        int width = std::min({top + 1, apart ? 8 : 12, 63 - __builtin_clzll(static_cast<uint64_t>(n))});
        Digit digit{top + 1 - width, width};
        uint32_t buckets = uint32_t{1} << width;
        uint32_t start[4097], next[4096];
        std::fill(start, start + buckets + 1, 0);
        for (const Item* it = lo; it < hi; ++it) ++start[digit(*it) + 1];
        for (uint32_t b = 0; b < buckets; ++b) {
            start[b + 1] += start[b];
            next[b] = start[b];
        }
        if (apart && SplitApart(*whole, digit, next)) {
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
            if (start[b + 1] - start[b] > 1) SortOnC0(lo + start[b], lo + start[b + 1]);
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
    bool one_key_ = false;
};

}  // namespace

void KeptUrls::Impl::FoldMixed() {
    std::string url;
    std::vector<std::size_t> folding;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Join(Of(items.data()[i]).url, url);
        if (!HasCapitalTrailByte(url)) continue;
        folding.push_back(i);
        bytes += url.size();
    }
    std::string& keys = texts.emplace_back();
    keys.reserve(bytes);
    for (std::size_t i : folding) {
        SortItem& it = items.data()[i];
        Join(Of(it).url, url);
        // Folded: ASCII letters that start a character.
        for (std::size_t k = 0; k < url.size(); ++k) {
            if (IsLeadByte(static_cast<unsigned char>(url[k])))
                ++k;
            else
                url[k] = static_cast<char>(FoldAscii(static_cast<unsigned char>(url[k])));
        }
        const char* key = keys.data() + keys.size();
        keys.append(url);
        if (((it.ref >> kAddressBits) & kFarSize) == kFarSize) {
            far[it.ref & kAddressMask].folded = key;
        } else {
            far.push_back({Of(it).url, key});
            it.ref = FarRef(far.size() - 1);
        }
    }
}

// Calls fn(urls) with batches of the URLs sorted ignoring the case of ASCII letters that
// are characters of their own, case variants in byte order, exact duplicates
// left out.
template <typename Fn>
void KeptUrls::Impl::ForEachSortedUnique(Fn&& fn) {
    if (mixed) {
        FoldMixed();
        KeySorter<true>(*this).Sort(items);
    } else {
        KeySorter<false>(*this).Sort(items);
    }
    SortItem* lo = items.data();
    SortItem* hi = lo + items.size();
    // Sorted, the tails are read out of their order in memory: each is
    // asked for into the second level cache as it is decoded (asking for the
    // first level stalls on this many misses), its last byte too (a tail may
    // cross a cache line), and handed on kSlots - 1 small batches later.
    constexpr std::size_t kBatch = 16, kSlots = 9;
    TwoPiece ring[kSlots][kBatch];
    std::size_t filled[kSlots] = {};
    std::size_t slot = 0;
    for (SortItem* it = lo; it < hi;) {
        TwoPiece* batch = ring[slot];
        std::size_t n = 0;
        for (; it < hi && n < kBatch; ++it) {
            if (it->c0 != 0) continue;
            batch[n] = Of(*it).url;
            __builtin_prefetch(batch[n].tail.data(), 0, 2);
            __builtin_prefetch(batch[n].tail.data() + batch[n].tail.size(), 0, 2);
            ++n;
        }
        filled[slot] = n;
        slot = (slot + 1) % kSlots;
        if (filled[slot]) fn(std::span<const TwoPiece>(ring[slot], filled[slot]));
        filled[slot] = 0;
    }
    for (std::size_t k = 1; k < kSlots; ++k) {
        std::size_t s = (slot + k) % kSlots;
        if (filled[s]) fn(std::span<const TwoPiece>(ring[s], filled[s]));
    }
}

namespace {
// Lines read by index: a vector of views or a store.
template <typename Lines>
struct IndexedLines {
    const Lines& lines;
    struct Range {
        std::size_t from, to;
    };
    bool Large() const { return lines.size() >= kParallelLines; }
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
    bool Large() const { return text.size() >= kParallelLines * 32; }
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
    static std::size_t Room(const Range& r) {
        const std::string_view t = r.text;
        if (t.empty()) return 0;
        auto is_end = [](char c) { return c == '\n' || c == '\r'; };
        std::size_t n = is_end(t[0]) ? 0 : 1;
        for (std::size_t i = 1; i < t.size(); ++i) n += is_end(t[i - 1]) & !is_end(t[i]);
        return n;
    }
    template <typename Fn>
    void ForEach(const Range& r, Fn&& fn) const {
        ForEachLine(r.text, [&](std::string_view line, std::size_t) { fn(line); });
    }
};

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

// Contains(line, kExcludedFile, cp), the bytes looked for first.
bool HasExcludedFile(std::string_view line, CodePage cp) {
    return FindBytes(line, kExcludedFile) != npos && Contains(line, kExcludedFile, cp);
}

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

// a == b, a word at a time with no call: lines next to each other mostly
// differ early, or in size.
bool SameBytes(std::string_view a, std::string_view b) {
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

// What the extension filter needs to know of the first h bytes of a folder
// URL with no CP932 lead byte, for each h: such a head ends on a character
// start and never makes a byte of what follows a second byte, so the filter
// of head + tail is read off these and the tail alone.
class HeadFacts {
public:
    explicit HeadFacts(std::string_view folder) : facts_(folder.size() + 1, 0) {
        auto lower_at = [&](std::size_t i) { return i < folder.size() ? folder[i] | 0x20 : 0; };
        std::size_t jpeg_end = npos, last_dot = npos;
        bool cut_since_dot = false;
        for (std::size_t h = 0; h <= folder.size(); ++h) {
            unsigned char f = 0;
            if (h >= jpeg_end) f |= kJpeg;
            if (last_dot != npos && !cut_since_dot) f |= kExt;
            for (std::size_t d = h; d-- > 0 && h - d <= 4;) {
                if (folder[d] == '.' && std::string_view("jpe").starts_with(
                                            ToLower(folder.substr(d + 1, h - d - 1), CodePage::Utf8)))
                    f |= kOpenJpeg;
            }
            facts_[h] = f;
            if (h == folder.size()) break;
            char c = folder[h];
            if (c == '.') {
                last_dot = h;
                cut_since_dot = false;
                if (lower_at(h + 1) == 'j' && lower_at(h + 2) == 'p') {
                    std::size_t end = lower_at(h + 3) == 'g'                             ? h + 4
                                      : lower_at(h + 3) == 'e' && lower_at(h + 4) == 'g' ? h + 5
                                                                                         : npos;
                    jpeg_end = std::min(jpeg_end, end);
                }
            } else if (c == ':' || c == '\\') {
                cut_since_dot = true;
            }
        }
    }

    // PassesExtFilter(head + tail) where `head` is a head of the folder URL.
    bool Passes(std::string_view head, std::string_view tail, const std::vector<std::string>& entries,
                CodePage cp, std::string& buffer) const {
        unsigned char f = facts_[head.size()];
        auto whole = [&] {
            Join({head, tail}, buffer);
            return PassesExtFilter(buffer, entries, cp);
        };
        // A ".jpg" begun in the head may end in the tail.
        if (f & kOpenJpeg) return whole();
        std::size_t dot = npos;
        if (!HasExt(tail, f & kExt, cp, dot)) return false;
        if (f & kJpeg || (dot != npos && IsJpegAt(tail, dot)) || ContainsJpeg(tail, cp)) return true;
        return !entries.empty() && whole();
    }

private:
    static constexpr unsigned char kJpeg = 1;      // ".jpg" or ".jpeg" within the head
    static constexpr unsigned char kExt = 2;       // a last dot with no ":" or "\\" after it
    static constexpr unsigned char kOpenJpeg = 4;  // the head ends in ".", ".j", ".jp" or ".jpe"

    // Whether FileExt(head + tail) is not empty: the tail's extension where
    // the tail has a dot, else the head's, cut off by a ":" or "\\" in the
    // tail. `dot` gets where the tail's extension starts, when found.
    static bool HasExt(std::string_view tail, bool head_ext, CodePage cp, std::size_t& dot) {
        // Read from the end: most tails end in their extension.
        for (std::size_t i = tail.size(); i-- > 0;) {
            char c = tail[i];
            if (c == '.') {
                if (!IsCharStart(tail, i, cp)) break;
                dot = i;
                return true;
            }
            if (c == ':' || c == '\\') break;
        }
        if (FindLastChar(tail, '.', cp) != npos) return !FileExt(tail, cp).empty();
        if (!head_ext) return false;
        for (std::size_t i = 0; i < tail.size(); ++i) {
            if ((tail[i] == ':' || tail[i] == '\\') && IsCharStart(tail, i, cp)) return false;
        }
        return true;
    }

    // Whether ".jpg" or ".jpeg" in any letter case starts at `dot`.
    static bool IsJpegAt(std::string_view s, std::size_t dot) {
        auto at = [&](std::size_t i, char c) { return i < s.size() && (s[i] | 0x20) == c; };
        return at(dot + 1, 'j') && at(dot + 2, 'p') &&
               (at(dot + 3, 'g') || (at(dot + 3, 'e') && at(dot + 4, 'g')));
    }

    std::vector<unsigned char> facts_;
};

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

// The entries of one extension field: each word normalised (a stray comma,
// as in "png,", only parts words); a field of blanks only gives the one
// entry of NormalizeExt (".").
void AddFieldEntries(std::string_view field, CodePage cp, std::vector<std::string>& entries) {
    std::vector<std::string_view> words = FieldWords(field);
    const bool listed = FindByte(field, ',') != npos;
    if (words.size() <= 1 && !(listed && words.size() == 1)) {
        entries.push_back(NormalizeExt(listed ? std::string_view() : field, cp));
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
    if (entries.empty()) return false;
    std::string lower = ToLower(url, cp);
    for (const auto& entry : entries) {
        if (!entry.empty() && Contains(lower, entry, cp)) return true;
    }
    return false;
}

bool IsDownloadableLink(std::string_view link) {
    // Only the start is read, so blanks at the end need not go.
    std::string_view t = link;
    while (!t.empty() && IsBlankByte(t[0])) t.remove_prefix(1);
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

    void Resolve(std::string_view line, Resolved& out) const {
        out.made = false;
        out.joined = true;
        if (IsPlainRelativeLink(line)) {
            out.url = {base.folder_url, line};
            out.joined = base.folder_url.empty();
            out.whole = line;
            return;
        }
        if (IsAbsoluteLink(line, cp)) {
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
            Join(r.url, r.buffer);
            r.whole = r.buffer;
            r.joined = true;
        }
        return r.whole;
    }

    bool PassesExt(Resolved& r) const {
        if (r.joined || !head_facts) return PassesExtFilter(Whole(r), entries, cp);
        return head_facts->Passes(r.url.head, r.url.tail, entries, cp, r.buffer);
    }

    // The URL of a line when it passes every filter; `out` gets it.
    // Returns the counter of ListingStats that took the line, or null.
    std::size_t ListingStats::*Filter(std::string_view line, Matchers& m, Resolved& out) const {
        if (!IsDownloadableLink(line)) return &ListingStats::not_downloadable;
        if (HasExcludedFile(line, cp)) return &ListingStats::excluded_file;
        if (mode == FilterMode::Added) {
            Resolve(line, out);
            if (!PassesExt(out)) return &ListingStats::by_extension;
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
            Resolve(line, out);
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

    // What one part of the lines kept.
    struct Part {
        std::size_t count = 0;  // items kept
        std::size_t lines = 0;
        std::size_t repeats = 0;
        bool mixed = false;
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
        std::string_view head = kept.texts.emplace_back(base.folder_url);
        if (!kept.has_packed_head) {
            kept.packed_head = head;
            kept.has_packed_head = true;
        }
        const bool packed = kept.packed_head == head;
        const std::size_t parts = lines.Large() ? std::max(1u, WorkerCount()) : 1;
        std::vector<typename Lines::Range> ranges;
        for (std::size_t k = 0; k < parts; ++k) ranges.push_back(lines.Part(k, parts));
        std::vector<std::size_t> rooms(parts), starts;
        RunParts(parts, [&](std::size_t k) { rooms[k] = Lines::Room(ranges[k]); });
        std::size_t room = kept.items.size();
        for (std::size_t k = 0; k < parts; ++k) {
            starts.push_back(room);
            room += rooms[k];
        }
        kept.items.Reserve(room);
        std::vector<Part> results(parts);
        for (Part& p : results) p.texts = &kept.texts.emplace_back();

        auto keep = [&](std::size_t k) {
            Part& part = results[k];
            SortItem* out = kept.items.data() + starts[k];
            Matchers m(*this);
            Resolved url;
            std::string_view before;
            // A line that is the line before again fares as it did (pages
            // dense with one link repeat it): counted, not filtered again.
            std::size_t ListingStats::*last = nullptr;
            lines.ForEach(ranges[k], [&](std::string_view line) {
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
                if (cp == CodePage::Cp932 && !part.mixed)
                    if (std::string_view t = TrailBytesOf(url, head_facts.has_value()); HasHighByte(t))
                        part.mixed = HasCapitalTrailByte(t);
                if (url.made) {
                    part.built.emplace_back(part.far.size(), part.texts->size());
                    part.texts->append(url.whole);
                    part.far.push_back({{{}, url.whole}});
                    out[part.count++] = {0, FarRef(part.far.size() - 1)};
                } else if (packed && Packable(url.url)) {
                    out[part.count++] = {0, PackedRef(url.url)};
                } else {
                    part.far.push_back({url.url});
                    out[part.count++] = {0, FarRef(part.far.size() - 1)};
                }
            });
        };
        RunParts(parts, keep);

        if (stats) *stats = ListingStats();
        std::size_t end = kept.items.size();
        for (std::size_t k = 0; k < parts; ++k) {
            Part& part = results[k];
            SortItem* items = kept.items.data() + starts[k];
            // Far URLs numbered after those of the parts before; built URLs
            // stay where they are from now on.
            for (auto [index, at] : part.built) {
                part.far[index].url.tail =
                    std::string_view(*part.texts).substr(at, part.far[index].url.tail.size());
            }
            if (!part.far.empty()) {
                for (std::size_t i = 0; i < part.count; ++i) {
                    if (((items[i].ref >> kAddressBits) & kFarSize) == kFarSize)
                        items[i].ref += kept.far.size();
                }
                kept.far.insert(kept.far.end(), part.far.begin(), part.far.end());
                std::vector<FarUrl>().swap(part.far);
            }
            if (starts[k] != end) {
                // A page's worth at a time, each given back once moved: the
                // items are never in memory twice.
                constexpr std::size_t kStep = 4096;
                for (std::size_t i = 0; i < part.count; i += kStep) {
                    std::size_t n = std::min(kStep, part.count - i);
                    std::memmove(kept.items.data() + end + i, items + i, n * sizeof(SortItem));
                    kept.items.GiveBack(std::max(end + i + n, starts[k] + i), starts[k] + i + n);
                }
            }
            end += part.count;
            kept.mixed = kept.mixed || part.mixed;
            kept.repeats += part.repeats;
            if (stats) {
                stats->links += part.lines;
                for (auto field : {&ListingStats::not_downloadable, &ListingStats::excluded_file,
                                   &ListingStats::by_extension, &ListingStats::by_words,
                                   &ListingStats::by_host, &ListingStats::by_match, &ListingStats::by_skip}) {
                    (*stats).*field += part.counts.*field;
                }
            }
        }
        kept.items.resize(end);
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
    if (cp == CodePage::Utf8 || std::none_of(l.base.folder_url.begin(), l.base.folder_url.end(), [](char c) {
            return IsLeadByte(static_cast<unsigned char>(c));
        }))
        l.head_facts.emplace(l.base.folder_url);
    if (f.same_host) {
        l.same_host = true;
        l.host = std::string(UrlHost(base, cp));
        if (l.host.empty()) {
            throw ListingError(ListingError::Kind::SameHostWithoutBase,
                               "no base address with a host to compare with");
        }
    }
    l.reads_whole = !l.words.empty() || l.same_host || l.match || l.skip;
}

UrlListing::~UrlListing() = default;

KeptUrls::KeptUrls(CodePage cp) : impl_(std::make_unique<Impl>()) { impl_->cp = cp; }
KeptUrls::~KeptUrls() = default;

const LineStore& KeptUrls::Hold(LineStore&& lines) { return impl_->held.emplace_back(std::move(lines)); }

void KeptUrls::AddWhole(const LineStore& urls) {
    Impl& k = *impl_;
    std::size_t n = k.items.size();
    k.items.Reserve(n + urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        TwoPiece url{{}, urls[i]};
        if (k.cp == CodePage::Cp932 && !k.mixed) k.mixed = HasCapitalTrailByte(url.tail);
        if (Packable(url)) {
            k.items.data()[n++] = {0, PackedRef(url)};
        } else {
            k.far.push_back({url});
            k.items.data()[n++] = {0, FarRef(k.far.size() - 1)};
        }
    }
    k.items.resize(n);
}

std::size_t KeptUrls::size() const { return impl_->items.size(); }

std::size_t KeptUrls::WriteBatches(const BatchSink& sink, ListingStats* stats) {
    std::size_t n = 0;
    impl_->ForEachSortedUnique([&](std::span<const TwoPiece> urls) {
        sink(urls);
        n += urls.size();
    });
    if (stats) {
        stats->duplicates = impl_->items.size() + impl_->repeats - n;
        stats->urls = n;
    }
    return n;
}

std::size_t KeptUrls::Write(const LineSink& sink, ListingStats* stats) {
    std::string url;
    return WriteBatches(
        [&](std::span<const TwoPiece> urls) {
            for (const TwoPiece& u : urls) {
                if (u.head.empty()) {
                    sink(u.tail);
                } else {
                    Join({u.head, u.tail}, url);
                    sink(url);
                }
            }
        },
        stats);
}

void UrlListing::Keep(const std::vector<std::string_view>& lines, KeptUrls& kept, ListingStats* stats) const {
    impl_->Keep(IndexedLines<std::vector<std::string_view>>{lines}, *kept.impl_, stats);
}
void UrlListing::Keep(const LineStore& lines, KeptUrls& kept, ListingStats* stats) const {
    impl_->Keep(IndexedLines<LineStore>{lines}, *kept.impl_, stats);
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

LineStore SortUniqueUrls(const LineStore& urls, CodePage cp) {
    KeptUrls kept(cp);
    kept.AddWhole(urls);
    LineStore sorted;
    sorted.Reserve(urls.size(), urls.ByteSize());
    kept.Write([&](std::string_view url) { sorted.Add(url); });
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
