// Shared by the fuzz targets: property checks that abort (so libFuzzer keeps
// the input and a corpus replay fails) and the split of an input into a
// flag byte and fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

#define FUZZ_CHECK(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

namespace kirrow::fuzz {

// The first byte holds option bits; the rest is the text. An empty input
// gives flags 0 and an empty text.
struct Input {
    uint8_t flags = 0;
    std::string_view text;

    Input(const uint8_t* data, std::size_t size) {
        if (size > 0) {
            flags = data[0];
            text = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
        }
    }
    bool Bit(int n) const { return (flags >> n) & 1; }
    CodePage Cp() const { return Bit(7) ? CodePage::Utf8 : CodePage::Cp932; }

    // The text up to the first LF, and the text after it (which is consumed).
    std::string_view TakeField() {
        std::size_t lf = text.find('\n');
        std::string_view field = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        return field;
    }
};

// A one-line field of the window holds no CR or NUL.
inline std::string_view OneLine(std::string_view field) {
    return field.substr(0, field.find_first_of(std::string_view("\r\0", 2)));
}

inline char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline std::string FoldAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = FoldAscii(c);
    return out;
}

inline bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace kirrow::fuzz
