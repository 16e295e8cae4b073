// Byte-string primitives and the cutting, file-name and URL-splitting helpers
// every conversion shares. Texts are bytes in the document's code page; a
// search never matches starting on the second byte of a double-byte character.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/code_page.h"
#include "text/simd.h"

namespace kirrow {

inline constexpr std::size_t npos = std::string_view::npos;

// First occurrence of `needle` at or after `from` (which must start a
// character), 0-based; npos when not found. An empty needle or text is never
// found.
std::size_t Find(std::string_view text, std::string_view needle, CodePage cp, std::size_t from = 0);
inline bool Contains(std::string_view text, std::string_view needle, CodePage cp) {
    return Find(text, needle, cp) != npos;
}
// As Find, with ASCII letters matching in either case (the search of an
// upper- or lower-cased copy, without making the copy).
std::size_t FindNoCase(std::string_view text, std::string_view needle, CodePage cp, std::size_t from = 0);
inline bool ContainsNoCase(std::string_view text, std::string_view needle, CodePage cp) {
    return FindNoCase(text, needle, cp) != npos;
}
// Last occurrence of a single byte that starts a character; npos when none.
std::size_t FindLastChar(std::string_view text, char c, CodePage cp);

// The trim rule: blanks and control characters (code 32 or less) go from
// both ends, nothing else.
inline constexpr bool IsBlankCode(char32_t code) { return code <= 32; }
inline bool IsBlankByte(char c) { return IsBlankCode(static_cast<unsigned char>(c)); }
// [start, end) of `size` units without the blank units at both ends;
// `blank(i)` tells whether unit i is one. For texts of any unit type.
template <typename BlankAt>
constexpr std::pair<std::size_t, std::size_t> TrimRange(std::size_t size, BlankAt blank) {
    std::size_t start = 0, end = size;
    while (start < end && blank(start)) ++start;
    while (end > start && blank(end - 1)) --end;
    return {start, end};
}
// Removes every byte <= 32 from both ends.
std::string_view TrimBlanks(std::string_view text);
// TrimBlanks, with no call for a text that has nothing to trim.
inline std::string_view Trim(std::string_view text) {
    if (!text.empty() && !IsBlankByte(text.front()) && !IsBlankByte(text.back())) return text;
    return TrimBlanks(text);
}

// The first byte `c` at or after `from`, or npos.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from = 0) {
    return text.find(c, from);
}

// The first place at or after `from` where the bytes of `needle` (two or
// more) stand, or npos: text.find without a call per candidate.
inline std::size_t FindBytes(std::string_view text, std::string_view needle, std::size_t from = 0) {
    if (text.size() < needle.size() || from > text.size() - needle.size()) return npos;
    return simd::FindBytesFrom(text, needle, from);
}

// ASCII letters fold; the second byte of a double-byte character is left alone.
std::string ToLower(std::string_view text, CodePage cp);
std::string ToUpper(std::string_view text, CodePage cp);

// File-name rules, applied to paths and URLs alike. Only single-byte "\" and ":"
// are delimiters.
std::string_view FileExt(std::string_view text, CodePage cp);
std::string_view FileNameOf(std::string_view text, CodePage cp);
std::string FileDirOf(std::string_view text, CodePage cp);
std::string ChangeExt(std::string_view text, std::string_view ext, CodePage cp);

// Mode 1 drops the marker; any other mode keeps it as passed.
std::string CutBefore(std::string_view text, std::string_view marker, int mode, bool ignore_case,
                      CodePage cp);
std::string CutAfter(std::string_view text, std::string_view marker, int mode, bool ignore_case, CodePage cp);
inline std::string CutBefore(std::string_view text, std::string_view marker, CodePage cp) {
    return CutBefore(text, marker, 1, false, cp);
}
inline std::string CutAfter(std::string_view text, std::string_view marker, CodePage cp) {
    return CutAfter(text, marker, 1, false, cp);
}

std::string ReplaceBetween(std::string_view text, std::string_view start, std::string_view end,
                           std::string_view replacement, int mode, bool ignore_case, CodePage cp);

std::string StripExt(std::string_view name, CodePage cp);
std::string AddBackslash(std::string_view path, CodePage cp);
std::string StripTrailingDigits(std::string_view text);
std::string LastChar(std::string_view text);

// The "/" pieces of a URL, each percent-decoded (unless decode is false);
// empty pieces are dropped. Throws ConvertError on an invalid escape.
std::vector<std::string> SplitUrlFields(std::string_view url, bool decode = true);
// The same pieces, not decoded, as views into `url` (reusing `pieces`).
void SplitUrlPieces(std::string_view url, std::vector<std::string_view>& pieces);
// What a "+" of a URL stands for when decoded: a blank by the form rule of a
// query (the Windows download managers' names), or itself, as in a path
// (aria2's names).
enum class PlusRule { Blank, Plus };
std::string UrlDecode(std::string_view piece, PlusRule plus = PlusRule::Blank);

// A folder level text[from..] ending in a CP932 lead byte would take the
// separator after it as its second byte: that byte becomes "_".
inline void EndWholeCharacter(std::string& text, std::size_t from, CodePage cp) {
    if (cp != CodePage::Cp932 || text.size() <= from) return;
    std::size_t last = text.size() - 1;
    if (IsLeadByte(static_cast<unsigned char>(text[last])) &&
        IsCharStart(std::string_view(text).substr(from), last - from, cp))
        text[last] = '_';
}

}  // namespace kirrow
