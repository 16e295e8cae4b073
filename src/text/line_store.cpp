#include "text/line_store.h"

#include <cstring>

namespace kirrow {

std::vector<std::string_view> SplitLines(std::string_view text) {
    if (const void* nul = std::memchr(text.data(), 0, text.size())) {
        text = text.substr(0, static_cast<const char*>(nul) - text.data());
    }
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line, std::size_t) { lines.push_back(line); });
    return lines;
}

}  // namespace kirrow
