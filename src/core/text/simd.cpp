#include "text/simd.h"

#include <cstring>

#if defined(KIRROW_SIMD_AVX2)
#include <immintrin.h>
#endif

namespace kirrow::simd {

namespace portable {

Utf8Scan ScanUtf8(const unsigned char* p, const unsigned char* end) {
    Utf8Scan scan;
    while (p < end) {
        // Runs of ASCII go eight bytes at a time.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) break;
            p += 8;
        }
        if (p >= end) break;
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        scan.high = true;
        // The common three-byte form (kana and kanji) without decoding.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 &&
            (p[2] & 0xC0) == 0x80) {
            p += 3;
            continue;
        }
        std::size_t n;
        unsigned min;
        unsigned cp;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            scan.valid = false;
            return scan;
        }
        bool fits = static_cast<std::size_t>(end - p) > n;
        for (std::size_t i = 1; fits && i <= n; ++i) {
            fits = (p[i] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!fits || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            scan.valid = false;
            return scan;
        }
        p += n + 1;
    }
    return scan;
}

Utf8NulScan ScanUtf8AndNul(const unsigned char* p, const unsigned char* end) {
    return {ScanUtf8(p, end), p < end && std::memchr(p, 0, static_cast<std::size_t>(end - p)) != nullptr};
}

}  // namespace portable

#if defined(KIRROW_SIMD_AVX2)
namespace avx2 {

namespace {

// The state of the 32-byte check between blocks; with kNul it also gathers
// the NUL bytes met.
template <bool kNul>
struct Avx2Blocks {
    __m256i first_high, first_low, second_high, last_max;
    __m256i error, prev, prev_cut;  // all zero at the start
    bool high;
    __m256i nuls;  // zero at the start

    __attribute__((target("avx2"))) bool Nul() const { return kNul && !_mm256_testz_si256(nuls, nuls); }

    __attribute__((target("avx2"))) void Block(const unsigned char* at) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        if constexpr (kNul) nuls = _mm256_or_si256(nuls, _mm256_cmpeq_epi8(in, _mm256_setzero_si256()));
        if (_mm256_movemask_epi8(in) == 0) {
            error = _mm256_or_si256(error, prev_cut);
            prev_cut = _mm256_setzero_si256();
            prev = in;
            return;
        }
        high = true;
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        __m256i joined = _mm256_permute2x128_si256(prev, in, 0x21);
        __m256i prev1 = _mm256_alignr_epi8(in, joined, 15);
        __m256i prev2 = _mm256_alignr_epi8(in, joined, 14);
        __m256i prev3 = _mm256_alignr_epi8(in, joined, 13);
        __m256i cls = _mm256_and_si256(
            _mm256_and_si256(
                _mm256_shuffle_epi8(first_high, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble)),
                _mm256_shuffle_epi8(first_low, _mm256_and_si256(prev1, nibble))),
            _mm256_shuffle_epi8(second_high, _mm256_and_si256(_mm256_srli_epi16(in, 4), nibble)));
        // The second continuation of a three- or four-byte form, the third of a four-byte one.
        __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(char(0xE0 - 0x80)));
        __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(char(0xF0 - 0x80)));
        __m256i must = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
        error = _mm256_or_si256(error, _mm256_xor_si256(must, cls));
        prev_cut = _mm256_subs_epu8(in, last_max);
        prev = in;
    }
};

// 32 bytes at a time by table lookups on the nibbles of each byte and the one
// before it (the method of Keiser and Lemire, "Validating UTF-8 in less than
// one instruction per byte"): every error sets a bit in `error`. With kNul
// the NUL bytes are gathered on the way, and looked for past the point
// where the check stops.
template <bool kNul>
__attribute__((target("avx2"))) Utf8NulScan Scan(const unsigned char* p, const unsigned char* end) {
    // Error classes of a byte pair (first byte's high and low nibble, second
    // byte's high nibble); a pair is bad when all three lookups share a bit.
    constexpr char kTooShort = 1 << 0;  // lead byte, then no continuation
    constexpr char kTooLong = 1 << 1;   // ASCII, then a continuation
    constexpr char kOverlong3 = 1 << 2;
    constexpr char kTooLarge = 1 << 3;
    constexpr char kSurrogate = 1 << 4;
    constexpr char kOverlong2 = 1 << 5;
    constexpr char kTooLarge1000 = 1 << 6;
    constexpr char kOverlong4 = 1 << 6;
    constexpr char kTwoConts = static_cast<char>(1 << 7);  // two continuations where a lead must be
    constexpr char kCarry = kTooShort | kTooLong | kTwoConts;
#define KIRROW_TWICE(...) _mm256_setr_epi8(__VA_ARGS__, __VA_ARGS__)
    const __m256i first_high =
        KIRROW_TWICE(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                     kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                     kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
    const __m256i first_low =
        KIRROW_TWICE(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                     kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000,
                     kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                     kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                     kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                     kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
                     kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000);
    const __m256i second_high =
        KIRROW_TWICE(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                     kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
                     kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
                     kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
                     kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort, kTooShort,
                     kTooShort, kTooShort);
#undef KIRROW_TWICE
    // Bytes above these at the end of a block start a sequence the block cuts.
    const __m256i last_max =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
    const __m256i zero = _mm256_setzero_si256();
    Avx2Blocks<kNul> blocks{first_high, first_low, second_high, last_max, zero, zero, zero, false, zero};
    while (end - p >= 128) {
        for (int k = 0; k < 4; ++k) blocks.Block(p + 32 * k);
        p += 128;
        // Stop at the first 128 bytes that rule UTF-8 out.
        if (!_mm256_testz_si256(blocks.error, blocks.error)) {
            const bool rest = kNul && !blocks.Nul() && std::memchr(p, 0, static_cast<std::size_t>(end - p));
            return {{false, blocks.high}, blocks.Nul() || rest};
        }
    }
    for (; end - p >= 32; p += 32) blocks.Block(p);
    if (p < end) {
        // The rest, padded with blanks: a sequence cut by the end shows as too short.
        alignas(32) unsigned char last[32];
        std::memset(last, ' ', sizeof last);
        std::memcpy(last, p, static_cast<std::size_t>(end - p));
        blocks.Block(last);
    }
    blocks.error = _mm256_or_si256(blocks.error, blocks.prev_cut);
    return {{static_cast<bool>(_mm256_testz_si256(blocks.error, blocks.error)), blocks.high}, blocks.Nul()};
}

}  // namespace

Utf8Scan ScanUtf8(const unsigned char* p, const unsigned char* end) { return Scan<false>(p, end).utf8; }

Utf8NulScan ScanUtf8AndNul(const unsigned char* p, const unsigned char* end) { return Scan<true>(p, end); }

bool Usable() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace avx2
#endif

Utf8Scan ScanUtf8(const unsigned char* p, const unsigned char* end) {
#if defined(KIRROW_SIMD_AVX2)
    if (avx2::Usable()) return avx2::ScanUtf8(p, end);
#endif
    return portable::ScanUtf8(p, end);
}

Utf8NulScan ScanUtf8AndNul(const unsigned char* p, const unsigned char* end) {
#if defined(KIRROW_SIMD_AVX2)
    if (avx2::Usable()) return avx2::ScanUtf8AndNul(p, end);
#endif
    return portable::ScanUtf8AndNul(p, end);
}

}  // namespace kirrow::simd
