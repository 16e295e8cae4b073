#include "text/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <stdexcept>

#include "text/cores.h"
#include "text/simd.h"

namespace kirrow {

bool LeadRunBeforeIsEven(std::string_view text, std::size_t pos) {
    // The byte after a byte outside the lead range always starts a character,
    // so a run of lead-range bytes just before pos decides by its parity.
    std::size_t run = 0;
    while (run < pos && IsLeadByte(static_cast<unsigned char>(text[pos - run - 1]))) ++run;
    return run % 2 == 0;
}

namespace {

using simd::Utf8Scan;

Utf8Scan ScanUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return simd::ScanUtf8(p, p + text.size());
}

// Big texts are checked in parts on several threads. A part starts at a byte
// that is no continuation byte, so a sequence is never cut in two; more than
// three continuation bytes in a row are invalid anyway.
constexpr std::size_t kParallelBytes = 4u << 20;

// The scans of two parts, one after the other.
Utf8Scan Join(Utf8Scan a, Utf8Scan b) { return {a.valid && b.valid, a.high || b.high}; }
simd::Utf8NulScan Join(simd::Utf8NulScan a, simd::Utf8NulScan b) {
    return {Join(a.utf8, b.utf8), a.nul || b.nul};
}

// scan(part) over the parts of the text, their results joined; `invalid` when
// a cut finds four continuation bytes in a row.
template <typename Result, typename Scan, typename Invalid>
Result ScanInParts(std::string_view text, Scan&& scan, Invalid&& invalid) {
    unsigned cores = WorkerCount();
    if (text.size() < kParallelBytes || cores == 1) return scan(text);
    std::vector<std::size_t> cuts{0};
    for (unsigned k = 1; k < cores; ++k) {
        std::size_t at = text.size() / cores * k;
        for (int step = 0; at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
             ++step, ++at) {
            if (step == 3) return invalid();
        }
        cuts.push_back(at);
    }
    cuts.push_back(text.size());
    std::vector<Result> parts(cores);
    RunParts(cores, [&](std::size_t k) { parts[k] = scan(text.substr(cuts[k], cuts[k + 1] - cuts[k])); });
    Result all = parts[0];
    for (std::size_t k = 1; k < parts.size(); ++k) all = Join(all, parts[k]);
    return all;
}

Utf8Scan ScanUtf8InParts(std::string_view text) {
    return ScanInParts<Utf8Scan>(text, ScanUtf8, [] { return Utf8Scan{false, true}; });
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return ScanUtf8InParts(text).valid; }

bool IsValidUtf8ByteByByte(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    return simd::portable::ScanUtf8(p, p + text.size()).valid;
}

bool HasUtf8Bom(std::string_view text) { return text.starts_with(kUtf8Bom); }

CodePage DetectCodePage(std::string_view text) {
    if (HasUtf8Bom(text)) return CodePage::Utf8;
    // One pass: it stops at the first byte that rules UTF-8 out.
    Utf8Scan scan = ScanUtf8InParts(text);
    return scan.high && scan.valid ? CodePage::Utf8 : CodePage::Cp932;
}

CodePageAndNul DetectCodePageAndNul(std::string_view text) {
    if (HasUtf8Bom(text)) return {CodePage::Utf8, FindInParts(text, '\0') != std::string_view::npos};
    auto scan_part = [](std::string_view part) {
        const auto* p = reinterpret_cast<const unsigned char*>(part.data());
        return simd::ScanUtf8AndNul(p, p + part.size());
    };
    // Ruled out at a cut: the NUL is still looked for.
    auto invalid = [&] {
        return simd::Utf8NulScan{{false, true}, FindInParts(text, '\0') != std::string_view::npos};
    };
    simd::Utf8NulScan scan = ScanInParts<simd::Utf8NulScan>(text, scan_part, invalid);
    return {scan.utf8.high && scan.utf8.valid ? CodePage::Utf8 : CodePage::Cp932, scan.nul};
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

// The CP932 decoder of this thread, opened on first use and kept: opening
// one takes a lock all threads share, and URLs are decoded one by one on
// every core.
UConverter* Cp932Decoder() {
    thread_local std::unique_ptr<UConverter, ConverterCloser> conv = [] {
        auto c = OpenWindows31J();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(c.get(), ReplaceInvalid, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status)) throw std::runtime_error("CP932 decoding failed");
        return c;
    }();
    ucnv_resetToUnicode(conv.get());
    return conv.get();
}

}  // namespace

std::string ToUtf8(std::string_view bytes, CodePage cp) {
    if (cp == CodePage::Utf8 || bytes.empty()) return std::string(bytes);
    UConverter* conv = Cp932Decoder();
    std::u16string wide(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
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
