// The vector kernels of the byte rules, all in one place. Each kernel has a
// portable fallback (simd::portable) that gives the same result; the rules
// call simd::NAME, which is the vector kernel where the machine has one
// (SSE2: every x86-64) and the fallback elsewhere (arm64 among them).
// Beside each: why it is a kernel, and what it gains over its fallback
// (build/simd_bench on x86-64, one core: the fallback's time over the
// kernel's, on the inputs its callers meet).
// The kernels sit in their callers' loops, so they are inline; only the
// UTF-8 check, chosen at run time, is in simd.cpp.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#define KIRROW_SIMD_SSE2 1
#endif

// Inlined wherever it is called: a kernel's caller runs it in its loop.
#define KIRROW_INLINE [[gnu::always_inline]] inline

namespace kirrow::simd {

inline constexpr std::size_t kNotFound = std::string_view::npos;

// Bit k: byte k of a 64-byte stretch (or of what is left of it).
struct Places {
    uint64_t a = 0, b = 0, c = 0;
};

// Where a tail first differs from the first URL's (FirstDifference).
struct TailDifference {
    std::size_t raw, folded;
};

// What one pass over a text found: whether it is valid UTF-8 (as far as it
// was read: the pass stops at the first byte that rules UTF-8 out) and
// whether it holds a byte >= 0x80 before that point.
struct Utf8Scan {
    bool valid = true;
    bool high = false;
};

// ScanUtf8 and, over the whole text however far that read, whether it
// holds a NUL byte.
struct Utf8NulScan {
    Utf8Scan utf8;
    bool nul = false;
};

// What the tag cutter looks for in a stretch of 64 bytes (bit k: byte k).
struct TagMarks {
    uint64_t marks = 0;  // "<", ">", CR and LF
    uint64_t names = 0;  // "h" (with kSrc also "s" and "d") in either case
    uint64_t leads = 0;  // with kLeads: bytes of the CP932 lead range
};

KIRROW_INLINE bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
KIRROW_INLINE char FoldCapital(char c) { return IsCapital(c) ? static_cast<char>(c + 32) : c; }

namespace portable {

KIRROW_INLINE std::size_t FindLineEnd(const char* p, std::size_t from, std::size_t n) {
    std::size_t i = from;
    while (i < n && p[i] != '\r' && p[i] != '\n') ++i;
    return i;
}

KIRROW_INLINE std::size_t FindAnyShort(const char* p, std::size_t from, std::size_t n, char a, char b,
                                       char c) {
    for (std::size_t i = from; i < n; ++i) {
        if (p[i] == a || p[i] == b || p[i] == c) return i;
    }
    return kNotFound;
}

KIRROW_INLINE std::size_t FindBytesFrom(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t n = needle.size(), last = text.size() - n;
    for (std::size_t i = from; i <= last; ++i) {
        if (text[i] == needle[0] && std::memcmp(text.data() + i + 1, needle.data() + 1, n - 1) == 0) return i;
    }
    return kNotFound;
}

KIRROW_INLINE std::size_t FindOred(const char* p, std::size_t from, std::size_t n, char bit, char want) {
    std::size_t i = from;
    while (i < n && (p[i] | bit) != want) ++i;
    return i;
}

KIRROW_INLINE std::size_t FindLetters(const char* p, std::size_t from, std::size_t n, char a, char b,
                                      char c) {
    for (std::size_t i = from; i < n; ++i) {
        char x = static_cast<char>(p[i] | 0x20);
        if (x == a || x == b || x == c) return i;
    }
    return n;
}

template <typename Accept>
KIRROW_INLINE std::size_t FindWord4(const char* p, std::size_t n, const char* word, Accept&& accept) {
    uint32_t want;
    std::memcpy(&want, word, 4);
    for (std::size_t i = 0; i + 4 <= n; ++i) {
        uint32_t x;
        std::memcpy(&x, p + i, 4);
        if ((x | 0x20202020u) == want && accept(i)) return i;
    }
    return kNotFound;
}

KIRROW_INLINE Places PlacesOf(std::string_view s, char a, char b, char c) {
    Places m;
    for (std::size_t i = 0; i < s.size(); ++i) {
        m.a |= uint64_t{s[i] == a} << i;
        m.b |= uint64_t{s[i] == b} << i;
        m.c |= uint64_t{s[i] == c} << i;
    }
    return m;
}

KIRROW_INLINE uint64_t Capitals64(std::string_view s, std::size_t from) {
    uint64_t bits = 0;
    for (std::size_t k = 0; k < 64 && from + k < s.size(); ++k) bits |= uint64_t{IsCapital(s[from + k])} << k;
    return bits;
}

KIRROW_INLINE TailDifference FirstDifference(std::string_view tail, const char* raw, const char* folded,
                                             std::size_t raw_end, std::size_t end, uint64_t* capitals) {
    TailDifference d{raw_end, end};
    for (std::size_t j = 0; j < end; ++j) {
        if (j < d.raw && tail[j] != raw[j]) d.raw = j;
        if (capitals && j < 64) *capitals |= uint64_t{IsCapital(tail[j])} << j;
        if (FoldCapital(tail[j]) != folded[j]) {
            d.folded = j;
            break;
        }
    }
    return d;
}

template <bool kSrc, bool kLeads>
KIRROW_INLINE TagMarks TagMarks64(const char* p) {
    TagMarks m;
    for (unsigned k = 0; k < 64; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        const char folded = static_cast<char>(b | 0x20);
        m.marks |= uint64_t{b == '<' || b == '>' || b == '\r' || b == '\n'} << k;
        m.names |= uint64_t{folded == 'h' || (kSrc && (folded == 's' || folded == 'd'))} << k;
        if constexpr (kLeads) m.leads |= uint64_t{(b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)} << k;
    }
    return m;
}

// Whether one of eight bytes is a byte a URL may not hold as it is: the
// top bit of each byte of `ok` says the byte stays. With no byte of 0x80
// and above no sum carries into the next byte; a byte of 0x80 and above
// fails by its own top bit whatever its carry did to the bytes above it.
KIRROW_INLINE bool HasUrlEscapeIn8(uint64_t x) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = kOnes * 0x80;
    auto nonzero = [](uint64_t v) { return v + kOnes * 0x7F; };               // top bit: the byte is not 0
    uint64_t ok = ~x & (x + kOnes * (0x80 - 0x21));                           // below 0x80, above the blank
    ok &= ~(x + kOnes * (0x80 - 0x7B)) | ~nonzero(x ^ kOnes * '~');           // below "{", or "~"
    ok &= nonzero(x ^ kOnes * '"') & nonzero((x | kOnes * 2) ^ kOnes * '>');  // '"', "<", ">"
    ok &= nonzero(x ^ kOnes * '^') & nonzero(x ^ kOnes * '`');
    return (ok & kTops) != kTops;
}

KIRROW_INLINE bool HasUrlEscape(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n < 8) {
        for (char c : s) {
            const auto b = static_cast<unsigned char>(c);
            if (b <= 0x20 || b >= 0x7F || std::string_view("\"<>^`{|}").find(c) != kNotFound) return true;
        }
        return false;
    }
    uint64_t x;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, p + i, 8);
        if (HasUrlEscapeIn8(x)) return true;
    }
    std::memcpy(&x, p + n - 8, 8);  // the last eight, overlapping
    return HasUrlEscapeIn8(x);
}

Utf8Scan ScanUtf8(const unsigned char* p, const unsigned char* end);
Utf8NulScan ScanUtf8AndNul(const unsigned char* p, const unsigned char* end);

}  // namespace portable

#if defined(KIRROW_SIMD_SSE2)
namespace sse2 {

KIRROW_INLINE __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
KIRROW_INLINE __m128i Splat(char c) { return _mm_set1_epi8(c); }
KIRROW_INLINE unsigned Mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
KIRROW_INLINE std::size_t Low(unsigned mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }
// 0xFF where a byte is an ASCII capital: moved by 128 - 'A', the capitals
// are the 26 smallest signed bytes.
KIRROW_INLINE __m128i Capitals(__m128i x) {
    __m128i moved = _mm_add_epi8(x, Splat(static_cast<char>(128 - 'A')));
    return _mm_cmplt_epi8(moved, Splat(static_cast<char>(-128 + 26)));
}

// The first place at or after `i` where a block of sixteen bytes has a
// hit: mask_at(at, skip) gives the hits of the block at `at`, its first
// `skip` bytes left out. The last block ends at `n` (at least 16 bytes in
// all); n when there is no hit; `i` when the text is shorter than a block,
// left to the caller.
template <typename MaskAt>
KIRROW_INLINE std::size_t FirstHit(std::size_t i, std::size_t n, MaskAt&& mask_at) {
    if (n < 16) return i;
    for (; i + 16 <= n; i += 16) {
        if (unsigned mask = mask_at(i, 0u)) return i + Low(mask);
    }
    if (i < n) {
        if (unsigned mask = mask_at(n - 16, static_cast<unsigned>(i - (n - 16)))) return i + Low(mask);
    }
    return n;
}

KIRROW_INLINE std::size_t FindLineEnd(const char* p, std::size_t from, std::size_t n) {
    std::size_t i = from;
    // Sixteen bytes at a time, four blocks a round: a page's lines are
    // short, and one that stops early reads no further than its stop.
    const __m128i cr = Splat('\r'), lf = Splat('\n');
    auto ends = [&](std::size_t at) {
        __m128i v = Load(p + at);
        return _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
    };
    for (; i + 64 <= n; i += 64) {
        __m128i a = ends(i), b = ends(i + 16), c = ends(i + 32), d = ends(i + 48);
        if (Mask(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) break;
    }
    for (; i + 16 <= n; i += 16) {
        if (unsigned mask = Mask(ends(i))) return i + Low(mask);
    }
    return portable::FindLineEnd(p, i, n);
}

KIRROW_INLINE std::size_t FindAnyShort(const char* p, std::size_t from, std::size_t n, char a, char b,
                                       char c) {
    if (n < 16) return portable::FindAnyShort(p, from, n, a, b, c);
    const __m128i va = Splat(a), vb = Splat(b), vc = Splat(c);
    auto hits = [&](std::size_t at) {
        const __m128i v = Load(p + at);
        return Mask(
            _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_or_si128(_mm_cmpeq_epi8(v, vb), _mm_cmpeq_epi8(v, vc))));
    };
    // 32 bytes a step, so that most values end in the first.
    std::size_t i = from;
    for (; i + 32 <= n; i += 32) {
        if (unsigned mask = hits(i) | hits(i + 16) << 16) return i + Low(mask);
    }
    // The rest, under 32 bytes: a block, and the last block ending at `n`.
    if (i + 16 <= n) {
        if (unsigned mask = hits(i)) return i + Low(mask);
        i += 16;
    }
    if (i < n) {
        if (unsigned mask = hits(n - 16) >> (i - (n - 16))) return i + Low(mask);
    }
    return kNotFound;
}

KIRROW_INLINE std::size_t FindBytesFrom(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t n = needle.size(), last = text.size() - n;
    const char* at = text.data();
    const __m128i first = Splat(needle[0]), end = Splat(needle[n - 1]);
    // Sixteen places at a time on the needle's first and last bytes.
    auto block = [&](std::size_t k) -> std::size_t {
        unsigned mask = Mask(
            _mm_and_si128(_mm_cmpeq_epi8(Load(at + k), first), _mm_cmpeq_epi8(Load(at + k + n - 1), end)));
        for (; mask; mask &= mask - 1) {
            std::size_t p = k + Low(mask);
            if (std::memcmp(at + p + 1, needle.data() + 1, n - 1) == 0) return p;
        }
        return kNotFound;
    };
    std::size_t i = from;
    for (; i + 15 <= last; i += 16) {
        if (std::size_t p = block(i); p != kNotFound) return p;
    }
    // The last places, overlapping ones already looked at (which held none).
    if (i <= last && last - from >= 15) return block(last - 15);
    return portable::FindBytesFrom(text, needle, i);
}

KIRROW_INLINE std::size_t FindOred(const char* p, std::size_t from, std::size_t n, char bit, char want) {
    const __m128i b = Splat(bit), w = Splat(want);
    std::size_t i = FirstHit(from, n, [&](std::size_t at, unsigned skip) {
        return Mask(_mm_cmpeq_epi8(_mm_or_si128(Load(p + at), b), w)) >> skip;
    });
    return n < 16 ? portable::FindOred(p, i, n, bit, want) : i;
}

KIRROW_INLINE std::size_t FindLetters(const char* p, std::size_t from, std::size_t n, char a, char b,
                                      char c) {
    const __m128i bit = Splat(0x20), va = Splat(a), vb = Splat(b), vc = Splat(c);
    std::size_t i = from;
    for (; i + 16 <= n; i += 16) {
        __m128i v = _mm_or_si128(Load(p + i), bit);
        __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_or_si128(_mm_cmpeq_epi8(v, vb), _mm_cmpeq_epi8(v, vc)));
        if (unsigned mask = Mask(hit)) return i + Low(mask);
    }
    return portable::FindLetters(p, i, n, a, b, c);
}

template <typename Accept>
KIRROW_INLINE std::size_t FindWord4(const char* p, std::size_t n, const char* word, Accept&& accept) {
    // Sixteen places at a time: each of the four letters compared at its offset.
    const __m128i bit = Splat(0x20);
    auto letter = [&](std::size_t at, char c) {
        return _mm_cmpeq_epi8(_mm_or_si128(Load(p + at), bit), Splat(c));
    };
    std::size_t i = 0;
    for (; i + 19 <= n; i += 16) {
        __m128i all = _mm_and_si128(_mm_and_si128(letter(i, word[0]), letter(i + 1, word[1])),
                                    _mm_and_si128(letter(i + 2, word[2]), letter(i + 3, word[3])));
        for (unsigned mask = Mask(all); mask; mask &= mask - 1) {
            if (std::size_t at = i + Low(mask); accept(at)) return at;
        }
    }
    std::size_t rest =
        portable::FindWord4(p + i, n - i, word, [&](std::size_t at) { return accept(i + at); });
    return rest == kNotFound ? kNotFound : i + rest;
}

KIRROW_INLINE Places PlacesOf(std::string_view s, char a, char b, char c) {
    Places m;
    const std::size_t n = s.size();
    const __m128i va = Splat(a), vb = Splat(b), vc = Splat(c);
    auto add = [&](__m128i v, std::size_t drop, std::size_t k) {
        auto bits = [&](__m128i x) { return uint64_t{Mask(_mm_cmpeq_epi8(v, x))} >> drop << k; };
        m.a |= bits(va);
        m.b |= bits(vb);
        m.c |= bits(vc);
    };
    if (n < 16) {
        // Copied out, so as to read no byte past the text.
        char padded[16] = {};
        std::memcpy(padded, s.data(), n);
        add(Load(padded), 0, 0);
        return m;
    }
    for (std::size_t k = 0; k < n; k += 16) {
        // The last block ends at the text's end, its bits moved to their places.
        std::size_t at = std::min(k, n - 16);
        add(Load(s.data() + at), k - at, k);
    }
    return m;
}

KIRROW_INLINE uint64_t Capitals64(std::string_view s, std::size_t from) {
    // 16 bytes at a time (the last 16 at its end).
    uint64_t bits = 0;  // bit k: byte from + k
    for (std::size_t at = from, k = 0; k < 64 && at < s.size(); at += 16, k += 16) {
        std::size_t w = std::min(at, s.size() - 16);
        bits |= uint64_t{Mask(Capitals(Load(s.data() + w)))} >> (at - w) << k;
    }
    return bits;
}

KIRROW_INLINE TailDifference FirstDifference(std::string_view tail, const char* raw, const char* folded,
                                             std::size_t raw_end, std::size_t end, uint64_t* capitals) {
    TailDifference d{raw_end, end};
    bool raw_open = raw_end > 0;
    for (std::size_t j = 0; j < end;) {
        // The last 16 bytes, past those before `j`, at the tail's end.
        std::size_t w = std::min(j, tail.size() - 16);
        unsigned valid = (0xFFFFu << (j - w)) & (end - w >= 16 ? 0xFFFFu : (1u << (end - w)) - 1);
        __m128i x = Load(tail.data() + w);
        if (raw_open) {
            unsigned diff = ~Mask(_mm_cmpeq_epi8(x, Load(raw + w))) & valid;
            if (diff != 0) {
                d.raw = std::min(raw_end, w + Low(diff));
                raw_open = false;
            } else if (w + 16 >= raw_end) {
                raw_open = false;
            }
        }
        __m128i upper = Capitals(x);
        if (capitals && j < 64) *capitals |= uint64_t{Mask(upper) & valid} >> (j - w) << j;
        __m128i lower = _mm_or_si128(x, _mm_and_si128(upper, Splat(0x20)));
        unsigned diff = ~Mask(_mm_cmpeq_epi8(lower, Load(folded + w))) & valid;
        if (diff != 0) {
            d.folded = w + Low(diff);
            break;
        }
        j = w + 16;
    }
    return d;
}

// TagMarks64 for the 16 bytes at p + k.
template <bool kSrc, bool kLeads>
KIRROW_INLINE void TagMarks16(const char* p, unsigned k, TagMarks& m) {
    const __m128i v = Load(p + k), bit = Splat(0x20);
    // "<" and ">" are 0x3C and 0x3E: OR-ing in 0x02 maps both to ">".
    const __m128i marks = _mm_cmpeq_epi8(_mm_or_si128(v, Splat(0x02)), Splat('>'));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, Splat('\r')), _mm_cmpeq_epi8(v, Splat('\n')));
    m.marks |= uint64_t{Mask(_mm_or_si128(marks, ends))} << k;
    const __m128i folded = _mm_or_si128(v, bit);
    __m128i names = _mm_cmpeq_epi8(folded, Splat('h'));
    if constexpr (kSrc)
        names = _mm_or_si128(
            names, _mm_or_si128(_mm_cmpeq_epi8(folded, Splat('s')), _mm_cmpeq_epi8(folded, Splat('d'))));
    m.names |= uint64_t{Mask(names)} << k;
    if constexpr (kLeads) {
        // XOR-ing in 0x20 maps the lead ranges 0x81-0x9F and 0xE0-0xFC
        // onto 0xA1-0xDC: moved by 0xDF, that is below 0xBC signed.
        const __m128i moved = _mm_add_epi8(_mm_xor_si128(v, bit), Splat(static_cast<char>(0xDF)));
        m.leads |= uint64_t{Mask(_mm_cmplt_epi8(moved, Splat(static_cast<char>(0xBC))))} << k;
    }
}

template <bool kSrc, bool kLeads>
KIRROW_INLINE TagMarks TagMarks64(const char* p) {
    TagMarks m;
    TagMarks16<kSrc, kLeads>(p, 0, m);
    TagMarks16<kSrc, kLeads>(p, 16, m);
    TagMarks16<kSrc, kLeads>(p, 32, m);
    TagMarks16<kSrc, kLeads>(p, 48, m);
    return m;
}

KIRROW_INLINE bool HasUrlEscape(std::string_view s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    // 0xFF where a byte is escaped; signed, the bytes of 0x80 and above are
    // below the blank too.
    auto escaped = [](__m128i v) {
        __m128i m = _mm_cmplt_epi8(v, Splat(0x21));
        m = _mm_or_si128(m, _mm_andnot_si128(_mm_cmpeq_epi8(v, Splat('~')), _mm_cmpgt_epi8(v, Splat('z'))));
        m = _mm_or_si128(m, _mm_cmpeq_epi8(v, Splat('"')));
        m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_or_si128(v, Splat(2)), Splat('>')));
        m = _mm_or_si128(m, _mm_cmpeq_epi8(v, Splat('^')));
        return _mm_or_si128(m, _mm_cmpeq_epi8(v, Splat('`')));
    };
    if (n >= 16) {
        // Sixteen at a time, the last sixteen overlapping.
        for (std::size_t i = 0; i + 16 < n; i += 16) {
            if (Mask(escaped(Load(p + i)))) return true;
        }
        return Mask(escaped(Load(p + n - 16))) != 0;
    }
    if (n < 8) return portable::HasUrlEscape(s);
    // The first eight and the last eight, overlapping, in one vector.
    const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8)));
    return Mask(escaped(v)) != 0;
}

}  // namespace sse2
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIRROW_SIMD_AVX2 1
namespace avx2 {
// Whether this processor runs the AVX2 kernels.
bool Usable();
Utf8Scan ScanUtf8(const unsigned char* p, const unsigned char* end);
Utf8NulScan ScanUtf8AndNul(const unsigned char* p, const unsigned char* end);
}  // namespace avx2
#endif

#if defined(KIRROW_SIMD_SSE2)
namespace kernels = sse2;
#else
namespace kernels = portable;
#endif

// The first CR or LF in [from, n), or n.
// Why: every line of a page and of a link list is split by it.
// Gain: 3.4x splitting the 4 MB sample page into lines (64 bytes a round,
// against a byte loop).
KIRROW_INLINE std::size_t FindLineEnd(const char* p, std::size_t from, std::size_t n) {
    return kernels::FindLineEnd(p, from, n);
}

// The first of the bytes a, b and c in [from, n) of a short text, or
// kNotFound; one pass where a search for each would take three.
// Why: the end of a quoted link value, and whether it holds a "&" or a TAB
// to decode, in the tag it stands in.
// Gain: 3.1x on the quoted values of the sample page's tags.
KIRROW_INLINE std::size_t FindAnyShort(const char* p, std::size_t from, std::size_t n, char a, char b,
                                       char c) {
    return kernels::FindAnyShort(p, from, n, a, b, c);
}

// The first place at or after `from` where `needle` (one byte or more)
// stands in `text`, or kNotFound; `from` <= text.size() - needle.size().
// Why: FindBytes, for the excluded file name, "://" and "../" in every link.
// Gain: 5.5x on the listed URLs (the first and last byte, 16 places a
// round, against a byte loop).
KIRROW_INLINE std::size_t FindBytesFrom(std::string_view text, std::string_view needle, std::size_t from) {
    return kernels::FindBytesFrom(text, needle, from);
}

// The first byte in [from, n) with (byte | bit) == want, or n.
// Why: the first letter of a case-blind search (bit 0x20 folds it).
// Gain: 1.6x on the "<" and ">" of the sample page (bit 0x02 maps both to
// ">"; a mark every 12 bytes or so, longer stretches gain more).
KIRROW_INLINE std::size_t FindOred(const char* p, std::size_t from, std::size_t n, char bit, char want) {
    return kernels::FindOred(p, from, n, bit, want);
}

// The first byte in [from, n) that is one of three lower-case letters in
// either case, or n.
// Why: the first byte a value's attribute name (href, src, data-) may begin with.
// Gain: 1.8x on the tags of the sample page.
KIRROW_INLINE std::size_t FindLetters(const char* p, std::size_t from, std::size_t n, char a, char b,
                                      char c) {
    return kernels::FindLetters(p, from, n, a, b, c);
}

// The first place where the four lower-case letters `word` stand in either
// case and accept(place) holds, or kNotFound.
// Why: "href" in every tag.
// Gain: 2.3x on the tags of the sample page (against a 4-byte compare a place).
template <typename Accept>
KIRROW_INLINE std::size_t FindWord4(const char* p, std::size_t n, const char* word, Accept&& accept) {
    return kernels::FindWord4(p, n, word, accept);
}

// Where the bytes a, b and c stand in a text of at most 64 bytes.
// Why: whether a link is a plain relative one, ":" "." and "/" at once.
// Gain: 5.3x on the sample page's link values.
KIRROW_INLINE Places PlacesOf(std::string_view s, char a, char b, char c) {
    return kernels::PlacesOf(s, a, b, c);
}

// Which of the 64 bytes of `s` from `from` on are ASCII capitals (bit k:
// byte from + k); `s` holds 16 bytes at least.
// Why: the case key of a URL, sorting its case variants.
// Gain: 8.3x on the listed URLs.
KIRROW_INLINE uint64_t Capitals64(std::string_view s, std::size_t from) {
    return kernels::Capitals64(s, from);
}

// Where a tail of 16 bytes or more first differs from `raw` (looked for up
// to `raw_end`) and, with its capitals folded, from `folded`, both padded
// to 16 bytes past `end`, in [0, end); `end` where it does not. Where
// there is no folded difference, `capitals` (where given) gets which of
// the first 64 bytes are capitals, bit k byte k.
// Why: the common prefix of the URLs of a sort, read once for all of them.
// Gain: 4.6x on the listed URLs, each against the one before.
KIRROW_INLINE TailDifference FirstDifference(std::string_view tail, const char* raw, const char* folded,
                                             std::size_t raw_end, std::size_t end, uint64_t* capitals) {
    return kernels::FirstDifference(tail, raw, folded, raw_end, end, capitals);
}

// Where "<", ">" and line ends, the first letters of href, src and data-, and
// (kLeads) CP932 lead bytes stand in the 64 bytes at `p` (all readable).
// Why: the tag cutter walks a text by these bits, in order, instead of a
// search per line and per mark.
// Gain: 28x on the sample page (against a byte loop over the 64).
template <bool kSrc, bool kLeads>
KIRROW_INLINE TagMarks TagMarks64(const char* p) {
    return kernels::TagMarks64<kSrc, kLeads>(p);
}

// Whether a text holds a byte a URL may not hold as it is: a control byte,
// the blank, `"`, `<`, `>`, `^`, "`", `{`, `|`, `}`, DEL or a byte of 0x80
// and above.
// Why: every URL listed is written percent-encoded where it holds one.
// Gain: 2.9x on the listed URLs (against the fallback, eight bytes a step).
KIRROW_INLINE bool HasUrlEscape(std::string_view s) { return kernels::HasUrlEscape(s); }

// Scans a text as UTF-8 (Utf8Scan).
// Why: the code page of every page read is told by it.
// Gain: 12x on the UTF-8 sample page, 1.7x on an ASCII URL list (AVX2,
// where the processor has it, chosen at run time; against a byte loop
// that takes ASCII eight bytes a step).
Utf8Scan ScanUtf8(const unsigned char* p, const unsigned char* end);

// ScanUtf8, and whether the text holds a NUL byte (Utf8NulScan).
// Why: a page read is looked through for a NUL, and its code page told,
// in one pass where a text that is UTF-8 would take two.
// Gain: (see simd_bench ScanUtf8AndNul) against the UTF-8 pass and a
// memchr after it.
Utf8NulScan ScanUtf8AndNul(const unsigned char* p, const unsigned char* end);

}  // namespace kirrow::simd
