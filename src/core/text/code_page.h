// The two code pages a document can be in, and the byte rules that depend on it.
//
// CP932 (Windows-31J): a lead byte (0x81-0x9F, 0xE0-0xFC) and the byte after it
// form one character. In a UTF-8 document every byte counts as a character of
// its own, which is exact for UTF-8: no character starts inside another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kirrow {

enum class CodePage { Cp932, Utf8 };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

constexpr bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether the run of lead-range bytes just before `pos` is of even length.
bool LeadRunBeforeIsEven(std::string_view text, std::size_t pos);

// Whether a character of `text` starts at byte `pos` (pos <= size). The byte
// after one outside the lead range always does, which decides most calls.
inline bool IsCharStart(std::string_view text, std::size_t pos, CodePage cp) {
    return cp == CodePage::Utf8 || pos == 0 || !IsLeadByte(static_cast<unsigned char>(text[pos - 1])) ||
           LeadRunBeforeIsEven(text, pos);
}

// Of 64 bytes (bit k: byte k) whose lead-range bytes are `leads`, those that
// are the second byte of a character: they follow a lead byte that starts
// one. `carry` tells whether the first byte is one, and gets whether the
// byte after the 64 is. (A run of lead-range bytes always begins a
// character; its bytes pair off, so which are second bytes follows from
// where the run begins, found by an add that carries along each run.)
inline uint64_t SecondBytes(uint64_t leads, uint64_t& carry) {
    constexpr uint64_t kEven = 0x5555555555555555ULL;
    leads &= ~carry;
    const uint64_t follows = leads << 1 | carry;
    const uint64_t odd_starts = leads & ~kEven & ~follows;
    uint64_t even_runs;
    carry = __builtin_add_overflow(odd_starts, leads, &even_runs) ? 1 : 0;
    return (kEven ^ (even_runs << 1)) & follows;
}

// Length in bytes of the character starting at `pos` (1 or 2).
inline std::size_t CharLength(std::string_view text, std::size_t pos, CodePage cp) {
    return cp == CodePage::Cp932 && IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()
               ? 2
               : 1;
}

bool IsValidUtf8(std::string_view text);
// The same rule a byte at a time (what the fast check is tested against).
bool IsValidUtf8ByteByByte(std::string_view text);
bool HasUtf8Bom(std::string_view text);

// UTF-8 when the text starts with a byte-order mark, or is valid UTF-8 and
// holds a byte >= 0x80; CP932 otherwise.
CodePage DetectCodePage(std::string_view text);

// DetectCodePage, and whether the text holds a NUL byte, in one pass.
struct CodePageAndNul {
    CodePage cp;
    bool nul;
};
CodePageAndNul DetectCodePageAndNul(std::string_view text);

// Unicode conversion for display and for the program's own literal texts.
// Bytes CP932 cannot map become U+FFFD on the way in.
std::string ToUtf8(std::string_view bytes, CodePage cp);
// Returns false (and leaves `out` unspecified) when a character has no
// CP932 form; UTF-8 always succeeds.
bool FromUtf8(std::string_view utf8, CodePage cp, std::string& out);
// For the program's own texts, which always have a CP932 form.
std::string FromUtf8(std::string_view utf8, CodePage cp);

std::string_view CodePageName(CodePage cp);

}  // namespace kirrow
