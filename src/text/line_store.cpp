/*
 * Collects a text's lines as views, which stay valid only while the text's buffer does.
 */
#include "text/line_store.h"

namespace kirrow {

std::vector<std::string_view> SplitLines(std::string_view text) {
    // Without a NUL, find gives npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line, std::size_t) { lines.push_back(line); });
    return lines;
}

}  // namespace kirrow
