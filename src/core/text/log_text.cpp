/*
 * Walks the text one UTF-8 sequence at a time and builds a copy with control characters and
 * invalid bytes percent-escaped. SequenceLength judges what starts at the current position, and
 * LogSafeText copies or escapes by its answer. Each step consumes at least one byte, so the walk
 * ends on malformed input too.
 */
#include "text/log_text.h"

namespace kirrow {
namespace {

// Length of the valid UTF-8 sequence at `at`, or 0 (overlong forms,
// surrogates and values past U+10FFFF are invalid).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b = byte(at);
    std::size_t len = b < 0x80                 ? 1
                      : b >= 0xC2 && b <= 0xDF ? 2
                      : b >= 0xE0 && b <= 0xEF ? 3
                      : b >= 0xF0 && b <= 0xF4 ? 4
                                               : 0;
    // Checked before the loop below, which reads up to len - 1 bytes past `at`.
    if (len == 0 || at + len > text.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    unsigned char second = len > 1 ? byte(at + 1) : 0;
    // The second byte settles these: E0 80 is overlong, ED A0 begins a surrogate, F4 90 would be
    // U+110000.
    if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
        (b == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return len;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
}

}  // namespace

std::string LogSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = SequenceLength(text, i);
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Length 2 guarantees that text[i + 1] exists.
        bool control = (len == 1 && (b < 32 || b == 127)) ||
                       (len == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (len == 0) {
            AppendEscaped(out, text.substr(i, 1));
            // Only one byte is skipped, so what follows is judged afresh: E3 41 gives "%E3A".
            ++i;
        } else {
            if (control) {
                AppendEscaped(out, text.substr(i, len));
            } else {
                out.append(text, i, len);
            }
            i += len;
        }
    }
    return out;
}

}  // namespace kirrow
