// Names the file system takes: one path component (a folder level or a file
// name) holds at most 255 bytes on Linux, where aria2 saves, and 255 UTF-16
// units on Windows, where the other download managers save.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/dl_kind.h"
#include "text/code_page.h"

namespace kirrow {

inline constexpr std::size_t kLongestName = 255;

enum class NameLimit { Bytes, Utf16Units };

NameLimit NameLimitOf(DLKind kind);

// The size of `part` in the limit's units (a byte that starts no character
// of the code page counts as one).
std::size_t NameUnits(std::string_view part, NameLimit limit, CodePage cp);

// Cuts `part` down to `longest` units, never inside a character (UTF-8
// sequence, CP932 double-byte character, UTF-16 pair). With `keep_ext` the
// stem is cut and the extension kept, unless the extension alone leaves no
// room for a stem. True when it was cut.
bool FitName(std::string& part, NameLimit limit, CodePage cp, bool keep_ext,
             std::size_t longest = kLongestName);

// FitName (no extension kept) for every level of path[from..], the levels
// ending at `separator` where a character starts. True when one was cut.
bool FitLevels(std::string& path, std::size_t from, char separator, NameLimit limit, CodePage cp);

}  // namespace kirrow
