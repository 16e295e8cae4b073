// A document's text as lines and back: lines end at CR LF, CR or LF, the text
// ends at its first NUL, an empty text has no lines; joined, every line ends
// in CR LF, the last one too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kirrow {

std::vector<std::string_view> SplitLines(std::string_view text);

template <typename Lines>
std::string JoinLines(const Lines& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += std::string_view(line).size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace kirrow
