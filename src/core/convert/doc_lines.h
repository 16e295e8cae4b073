// A list of lines as a document's text: every line ends in CR LF (or `end`),
// the last one too.
#pragma once

#include <string>
#include <string_view>

namespace kirrow {

template <typename Lines>
std::string JoinLines(const Lines& lines, std::string_view end = "\r\n") {
    std::size_t size = 0;
    for (const auto& line : lines) size += std::string_view(line).size() + end.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

}  // namespace kirrow
