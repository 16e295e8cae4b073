/*
 * Tells CP932 from UTF-8 and converts between them. DetectCodePage looks for a BOM and otherwise
 * relies on IsValidUtf8, which hands a big text in parts to threads that run IsValidUtf8Run. The
 * conversions open their ICU converters anew in each call that needs them, so calls share no
 * converter state. Decoding replaces what it cannot read, while encoding fails on it.
 */
#include "text/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#include <stdexcept>

#include "text/cores.h"

namespace kirrow {

bool IsCharStart(std::string_view text, std::size_t pos, CodePage cp) {
    if (cp == CodePage::Utf8 || pos == 0) return true;
    // The byte after a byte outside the lead range always starts a character,
    // so a run of lead-range bytes just before pos decides by its parity.
    std::size_t run = 0;
    while (run < pos && IsLeadByte(static_cast<unsigned char>(text[pos - run - 1]))) ++run;
    // One lead-range byte before pos takes the byte at pos as its second half; two such bytes pair
    // up with each other, and pos starts a character.
    return run % 2 == 0;
}

namespace {

bool IsValidUtf8Run(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Runs of ASCII go eight bytes at a time.
        while (end - p >= 8) {
            uint64_t word;
            // memcpy because p need not be aligned for a 64-bit read.
            std::memcpy(&word, p, 8);
            // The mask holds the top bit of each byte, so a nonzero result means that at least one
            // of the eight is not ASCII.
            if (word & 0x8080808080808080ULL) break;
            p += 8;
        }
        if (p >= end) break;
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // The common three-byte form (kana and kanji) without decoding.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 &&
            (p[2] & 0xC0) == 0x80) {
            // E0 and ED are kept out of this shortcut because two continuation bytes do not prove
            // them valid; they go through the range check below.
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
        } else
            return false;
        // n counts the bytes after the first, so the sequence needs n + 1 bytes; a text cut off
        // inside a character fails here, before p[i] is read.
        if (static_cast<std::size_t>(end - p) <= n) return false;
        for (std::size_t i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives D800)
        // and values past the last code point (F4 90 80 80 gives 110000).
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += n + 1;
    }
    return true;
}

// Big texts are checked in parts on several threads. A part starts at a byte
// that is no continuation byte, so a sequence is never cut in two; more than
// three continuation bytes in a row are invalid anyway.
constexpr std::size_t kParallelBytes = 4u << 20;

}  // namespace

bool IsValidUtf8(std::string_view text) {
    unsigned cores = WorkerCount();
    if (text.size() < kParallelBytes || cores == 1) return IsValidUtf8Run(text);
    std::vector<std::size_t> cuts{0};
    for (unsigned k = 1; k < cores; ++k) {
        // At least 4 MiB over at most eight workers makes parts of 512 KiB or more, so moving a
        // cut by up to three bytes keeps the cuts in ascending order.
        std::size_t at = text.size() / cores * k;
        for (int step = 0; at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
             ++step, ++at) {
            // Reached at the fourth continuation byte in a row, which no valid sequence has.
            if (step == 3) return false;
        }
        cuts.push_back(at);
    }
    cuts.push_back(text.size());
    // char and not bool: vector<bool> packs its flags into shared words, and threads setting
    // neighbouring flags would race.
    std::vector<char> ok(cores, 0);
    std::vector<std::thread> threads;
    for (unsigned k = 1; k < cores; ++k) {
        threads.emplace_back([&, k] { ok[k] = IsValidUtf8Run(text.substr(cuts[k], cuts[k + 1] - cuts[k])); });
    }
    // The calling thread checks the first part itself. The flags may be read only after the joins
    // below.
    ok[0] = IsValidUtf8Run(text.substr(0, cuts[1]));
    for (auto& t : threads) t.join();
    return std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; });
}

bool HasUtf8Bom(std::string_view text) { return text.starts_with(kUtf8Bom); }

CodePage DetectCodePage(std::string_view text) {
    if (HasUtf8Bom(text)) return CodePage::Utf8;
    bool high = false;
    for (unsigned char c : text) {
        if (c >= 0x80) {
            high = true;
            break;
        }
    }
    // Pure ASCII reports CP932. The bytes E3 81 82 report UTF-8, while 82 A0 starts with a
    // continuation byte and so reports CP932.
    return high && IsValidUtf8(text) ? CodePage::Utf8 : CodePage::Cp932;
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
    // ICU also calls this on reset, close and clone, when there is no bad input to replace.
    if (reason > UCNV_IRREGULAR) return;
    static constexpr UChar kReplacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    // ICU writes nothing while status still holds the error that led here, so it has to be cleared
    // first.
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
    // Three bytes for each UTF-16 unit is the most needed, as a surrogate pair takes four bytes
    // for two units.
    out.reserve(static_cast<std::size_t>(n) * 3);
    for (int32_t i = 0; i < n; ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
            // Joins a surrogate pair: D842 DFB7 gives 10000 + 10800 + 3B7 = 20BB7. The ++i steps
            // over the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+3042 becomes E3 81 82.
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

// False means that the text is malformed UTF-8 or has a character without a CP932 form. The
// content of out must not be used then, as it may still be the NUL-filled buffer.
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
    // Without a pivot buffer of our own, ICU requires the flush flag; it also makes a sequence cut
    // off at the end count as an error.
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, utf8.data() + utf8.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status)) return false;
    // target now stands just past the last byte written, so this drops the unused room.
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
