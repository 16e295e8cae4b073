#include "text/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <stdexcept>

#include "text/cores.h"

namespace kirrow {

bool LeadRunBeforeIsEven(std::string_view text, std::size_t pos) {
    // The byte after a byte outside the lead range always starts a character,
    // so a run of lead-range bytes just before pos decides by its parity.
    std::size_t run = 0;
    while (run < pos && IsLeadByte(static_cast<unsigned char>(text[pos - run - 1]))) ++run;
    return run % 2 == 0;
}

namespace {

// What one pass over a text found: whether it is valid UTF-8 (as far as it
// was read: the pass stops at the first byte that rules UTF-8 out) and
// whether it holds a byte >= 0x80 before that point.
struct Utf8Scan {
    bool valid = true;
    bool high = false;
};

Utf8Scan ScanUtf8Bytes(const unsigned char* p, const unsigned char* end) {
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIRROW_UTF8_AVX2 1

// The state of the 32-byte check between blocks.
struct Avx2Blocks {
    __m256i first_high, first_low, second_high, last_max;
    __m256i error, prev, prev_cut;  // all zero at the start
    bool high;

    __attribute__((target("avx2"))) void Block(const unsigned char* at) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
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
// one instruction per byte"): every error sets a bit in `error`.
__attribute__((target("avx2"))) Utf8Scan ScanUtf8Avx2(const unsigned char* p, const unsigned char* end) {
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
    Avx2Blocks blocks{first_high, first_low, second_high, last_max, zero, zero, zero, false};
    while (end - p >= 128) {
        for (int k = 0; k < 4; ++k) blocks.Block(p + 32 * k);
        p += 128;
        // Stop at the first 128 bytes that rule UTF-8 out.
        if (!_mm256_testz_si256(blocks.error, blocks.error)) return {false, blocks.high};
    }
    for (; end - p >= 32; p += 32) blocks.Block(p);
    if (p < end) {
        // The rest, padded with ASCII: a sequence cut by the end shows as too short.
        alignas(32) unsigned char last[32] = {};
        std::memcpy(last, p, static_cast<std::size_t>(end - p));
        blocks.Block(last);
    }
    blocks.error = _mm256_or_si256(blocks.error, blocks.prev_cut);
    return {static_cast<bool>(_mm256_testz_si256(blocks.error, blocks.error)), blocks.high};
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

Utf8Scan ScanUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
#if defined(KIRROW_UTF8_AVX2)
    if (HasAvx2()) return ScanUtf8Avx2(p, p + text.size());
#endif
    return ScanUtf8Bytes(p, p + text.size());
}

// Big texts are checked in parts on several threads. A part starts at a byte
// that is no continuation byte, so a sequence is never cut in two; more than
// three continuation bytes in a row are invalid anyway.
constexpr std::size_t kParallelBytes = 4u << 20;

Utf8Scan ScanUtf8InParts(std::string_view text) {
    unsigned cores = WorkerCount();
    if (text.size() < kParallelBytes || cores == 1) return ScanUtf8(text);
    std::vector<std::size_t> cuts{0};
    for (unsigned k = 1; k < cores; ++k) {
        std::size_t at = text.size() / cores * k;
        for (int step = 0; at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
             ++step, ++at) {
            if (step == 3) return {false, true};
        }
        cuts.push_back(at);
    }
    cuts.push_back(text.size());
    std::vector<Utf8Scan> parts(cores);
    RunParts(cores, [&](std::size_t k) { parts[k] = ScanUtf8(text.substr(cuts[k], cuts[k + 1] - cuts[k])); });
    Utf8Scan all;
    for (const Utf8Scan& part : parts) {
        all.valid = all.valid && part.valid;
        all.high = all.high || part.high;
    }
    return all;
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return ScanUtf8InParts(text).valid; }

bool IsValidUtf8ByteByByte(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return ScanUtf8Bytes(p, p + text.size()).valid;
}

bool HasUtf8Bom(std::string_view text) { return text.starts_with(kUtf8Bom); }

CodePage DetectCodePage(std::string_view text) {
    if (HasUtf8Bom(text)) return CodePage::Utf8;
    // One pass: it stops at the first byte that rules UTF-8 out.
    Utf8Scan scan = ScanUtf8InParts(text);
    return scan.high && scan.valid ? CodePage::Utf8 : CodePage::Cp932;
}

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

std::unique_ptr<UConverter, ConverterCloser> OpenWindows31J() {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open("windows-31j", &status);
    if (U_FAILURE(status)) throw std::runtime_error("windows-31j converter missing");
    return std::unique_ptr<UConverter, ConverterCloser>(c);
}

// ICU writes U+001A for bytes that make no character; that would come back
// as Ctrl-Z, which ends a text file. U+FFFD is what the header promises.
void ReplaceInvalid(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                    UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    static constexpr UChar kReplacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

}  // namespace

std::string ToUtf8(std::string_view bytes, CodePage cp) {
    if (cp == CodePage::Utf8 || bytes.empty()) return std::string(bytes);
    auto conv = OpenWindows31J();
    std::u16string wide(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv.get(), ReplaceInvalid, nullptr, nullptr, nullptr, &status);
    int32_t n = ucnv_toUChars(conv.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("CP932 decoding failed");
    std::string out;
    out.reserve(static_cast<std::size_t>(n) * 3);
    for (int32_t i = 0; i < n; ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool FromUtf8(std::string_view utf8, CodePage cp, std::string& out) {
    if (cp == CodePage::Utf8 || utf8.empty()) {
        out.assign(utf8);
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* u8 = ucnv_open("UTF-8", &status);
    std::unique_ptr<UConverter, ConverterCloser> from(u8);
    auto to = OpenWindows31J();
    // Stop instead of writing substitution bytes for unmappable characters.
    ucnv_setFromUCallBack(to.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    out.assign(utf8.size() * 2 + 16, '\0');
    char* target = out.data();
    const char* source = utf8.data();
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, utf8.data() + utf8.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status)) return false;
    out.resize(static_cast<std::size_t>(target - out.data()));
    return true;
}

std::string FromUtf8(std::string_view utf8, CodePage cp) {
    std::string out;
    if (!FromUtf8(utf8, cp, out)) throw std::runtime_error("text has no CP932 form");
    return out;
}

std::string_view CodePageName(CodePage cp) { return cp == CodePage::Cp932 ? "cp932" : "utf-8"; }

}  // namespace kirrow
