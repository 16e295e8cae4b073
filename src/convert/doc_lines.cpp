/*
 * Cuts a text, up to its first NUL, into lines that are views into the caller's buffer, which must
 * outlive them.
 */
#include "convert/doc_lines.h"

namespace kirrow {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    std::vector<std::string_view> lines;
    std::size_t i = 0;
    // A line end closing the text adds no empty line: "a\r\n" gives one line, "a\n\nb" three.
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(i, end - i));
        i = end;
        if (i < text.size() && text[i] == '\r') {
            ++i;
            // Taken with its CR, or CR LF would give an extra empty line.
            if (i < text.size() && text[i] == '\n') ++i;
        } else if (i < text.size()) {
            ++i;  // a lone LF
        }
    }
    return lines;
}

}  // namespace kirrow
