// The replace and delete commands over a document's text, and the address
// of an Internet shortcut (.URL) file.
#pragma once

#include <string>
#include <string_view>

#include "text/code_page.h"
#include "text/line_list.h"

namespace kirrow {

// Every occurrence of `search` in every line replaced by `replacement` (an
// empty one deletes): case-sensitive, left to right, never inside text put
// in, never from a character's second byte. Lines of length zero are
// dropped; every line of the result ends in CR LF.
std::string ReplaceInLines(std::string_view text, std::string_view search, std::string_view replacement,
                           CodePage cp);

// The address of a shortcut file: its second line, trimmed, without the four
// characters of "URL="; empty when that line is no longer. Throws as
// TLightStrings::Get does when the file has no second line.
std::string ShortcutAddress(const TLightStrings& lines);

}  // namespace kirrow
