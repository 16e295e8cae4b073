/*
 * Measures path components in bytes or UTF-16 units and cuts those that are too long between
 * characters. CharAt gives a character's size in both units, and the measuring and cutting loops
 * both step by it, so they agree on where characters start. FitName shortens one component, and
 * FitLevels splits a path and passes it each level.
 */
#include "convert/name_limit.h"

#include "text/strings.h"

namespace kirrow {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes of the character at `at` and the UTF-16 units it takes.
struct Char {
    std::size_t bytes, units;
};

Char CharAt(std::string_view text, std::size_t at, CodePage cp) {
    // The characters of CP932 all lie below U+10000, so each takes one UTF-16 unit.
    if (cp == CodePage::Cp932) return {CharLength(text, at, cp), 1};
    unsigned char b = static_cast<unsigned char>(text[at]);
    std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
    // Bytes from 0xF5 up came out as 3 above, through the 0xE0 test.
    if (b >= 0xF5) n = 1;
    if (at + n > text.size()) return {1, 1};
    for (std::size_t k = 1; k < n; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + k]))) return {1, 1};
    }
    // A four-byte sequence is a character past U+FFFF, a surrogate pair in UTF-16.
    return {n, n == 4 ? 2u : 1u};
}

std::size_t Units(Char c, NameLimit limit) { return limit == NameLimit::Bytes ? c.bytes : c.units; }

// The bytes of the longest start of `text` that takes at most `room` units.
std::size_t FittingStart(std::string_view text, std::size_t room, NameLimit limit, CodePage cp) {
    std::size_t at = 0, used = 0;
    while (at < text.size()) {
        Char c = CharAt(text, at, cp);
        if (used + Units(c, limit) > room) break;
        used += Units(c, limit);
        at += c.bytes;
    }
    return at;
}

}  // namespace

NameLimit NameLimitOf(DLKind kind) {
    return KindInfo(kind).windows_program ? NameLimit::Utf16Units : NameLimit::Bytes;
}

std::size_t NameUnits(std::string_view part, NameLimit limit, CodePage cp) {
    if (limit == NameLimit::Bytes) return part.size();
    std::size_t units = 0;
    for (std::size_t at = 0; at < part.size();) {
        Char c = CharAt(part, at, cp);
        units += c.units;
        at += c.bytes;
    }
    return units;
}

bool FitName(std::string& part, NameLimit limit, CodePage cp, bool keep_ext, std::size_t longest) {
    // Most names are short: a byte count no larger than the limit settles it.
    if (part.size() <= longest || NameUnits(part, limit, cp) <= longest) return false;
    std::string_view ext = keep_ext ? FileExt(part, cp) : std::string_view();
    std::size_t ext_units = NameUnits(ext, limit, cp);
    // Dropping such an extension also keeps longest - ext_units below from wrapping around.
    if (ext.size() == part.size() || ext_units >= longest) {
        ext = {};
        ext_units = 0;
    }
    // Copied first, because ext points into part, which the resize cuts.
    std::string kept(ext);
    std::string_view stem = std::string_view(part).substr(0, part.size() - ext.size());
    part.resize(FittingStart(stem, longest - ext_units, limit, cp));
    part += kept;
    return true;
}

bool FitLevels(std::string& path, std::size_t from, char separator, NameLimit limit, CodePage cp) {
    // Most paths are short: no level can be too long.
    if (path.size() <= from + kLongestName) return false;
    bool cut = false;
    std::string out = path.substr(0, from), level;
    for (std::size_t i = from; i <= path.size();) {
        if (i == path.size() || path[i] == separator) {
            // FitName stands before the || so that it still runs once cut is true.
            cut = FitName(level, limit, cp, false) || cut;
            out += level;
            level.clear();
            if (i == path.size()) break;
            out += separator;
            ++i;
            continue;
        }
        // Stepping by whole characters keeps a CP932 second byte of 0x5C from being taken for a
        // backslash separator.
        std::size_t n = CharLength(path, i, cp);
        level.append(path, i, n);
        i += n;
    }
    if (cut) path.swap(out);
    return cut;
}

}  // namespace kirrow
