// Case-blind matching of ASCII words inside byte texts, without lower-cased
// copies. The words are ASCII, so a match never starts inside a double-byte
// character once the start is a character start.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/code_page.h"

namespace kirrow {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether text[at..] begins with `lower` (a lower-case ASCII word), letters in either case.
inline bool MatchesLower(std::string_view text, std::size_t at, std::string_view lower) {
    if (text.size() - at < lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (AsciiLower(text[at + i]) != lower[i]) return false;
    }
    return true;
}

// First character start where `lower` matches; npos when none.
inline std::size_t FindLower(std::string_view text, std::string_view lower, CodePage cp) {
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i, cp)) {
        if (AsciiLower(text[i]) == lower[0] && MatchesLower(text, i, lower)) return i;
    }
    return std::string_view::npos;
}

}  // namespace kirrow
