/*
 * Replaces text line by line through ReplaceBetween, and reads a shortcut's address from its
 * second line.
 */
#include "convert/replace.h"

#include <vector>

#include "convert/doc_lines.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow {

std::string ReplaceInLines(std::string_view text, std::string_view search, std::string_view replacement,
                           CodePage cp) {
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) {
        if (line.empty()) continue;
        lines.push_back(ReplaceBetween(line, search, "", replacement, 1, false, cp));
    }
    return JoinLines(lines);
}

std::string ShortcutAddress(const TLightStrings& lines) {
    // Lines count from 0, so 1 is the second.
    std::string line(Trim(lines.Get(1)));
    // The four characters are dropped without being compared with "URL=".
    return line.size() > 4 ? line.substr(4) : std::string();
}

}  // namespace kirrow
