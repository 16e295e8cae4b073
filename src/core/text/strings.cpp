#include "text/strings.h"

#include <cstring>

#include "text/errors.h"

namespace kirrow {

namespace {

// IsCharStart, looking back no further than `known`, a character start <= pos.
bool IsCharStartAfter(std::string_view text, std::size_t known, std::size_t pos, CodePage cp) {
    if (cp == CodePage::Utf8) return true;
    std::size_t run = 0;
    while (pos - run > known && IsLeadByte(static_cast<unsigned char>(text[pos - run - 1]))) ++run;
    return run % 2 == 0;
}

}  // namespace

std::size_t Find(std::string_view text, std::string_view needle, CodePage cp, std::size_t from) {
    if (needle.empty() || from >= text.size()) return npos;
    std::size_t pos = text.find(needle, from);
    // A match on a second byte makes the byte after it a character start, so
    // no stretch of lead-range bytes is looked at twice: text made only of
    // such bytes is still searched in linear time.
    std::size_t known = IsCharStart(text, from, cp) ? from : from - 1;
    while (pos != npos && !IsCharStartAfter(text, known, pos, cp)) {
        known = pos + 1;
        pos = text.find(needle, pos + 1);
    }
    return pos;
}

namespace {

char FoldByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool IsAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, CodePage cp, std::size_t from) {
    if (needle.empty() || text.empty()) return npos;
    if (!IsAscii(needle)) {
        // Double-byte characters in the needle: search folded copies.
        return Find(ToLower(text, cp), ToLower(needle, cp), cp, from);
    }
    // An ASCII needle matched at a character start covers single-byte
    // characters only, so folding byte by byte is exact. Candidates are found
    // by bytes, then checked for starting a character.
    const char first = FoldByte(needle[0]);
    const bool letter = first >= 'a' && first <= 'z';
    const std::size_t last = text.size() >= needle.size() ? text.size() - needle.size() : npos;
    for (std::size_t i = from; last != npos && i <= last; ++i) {
        if (letter) {
            // OR-ing in 0x20 folds the letter.
            i = simd::FindOred(text.data(), i, last + 1, 0x20, first);
        } else {
            const void* hit = std::memchr(text.data() + i, first, last - i + 1);
            i = hit ? static_cast<const char*>(hit) - text.data() : last + 1;
        }
        if (i > last) break;
        std::size_t k = 1;
        while (k < needle.size() && FoldByte(text[i + k]) == FoldByte(needle[k])) ++k;
        if (k == needle.size() && IsCharStart(text, i, cp)) return i;
    }
    return npos;
}

std::size_t FindLastChar(std::string_view text, char c, CodePage cp) {
    std::size_t pos = text.rfind(c);
    while (pos != npos && !IsCharStart(text, pos, cp)) pos = pos == 0 ? npos : text.rfind(c, pos - 1);
    return pos;
}

std::string_view TrimBlanks(std::string_view text) {
    auto [start, end] = TrimRange(text.size(), [&](std::size_t i) { return IsBlankByte(text[i]); });
    return text.substr(start, end - start);
}

namespace {

std::string MapCase(std::string_view text, CodePage cp, char from_a, char from_z, int shift) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        char c = out[i];
        if (c >= from_a && c <= from_z) out[i] = static_cast<char>(c + shift);
        i += CharLength(out, i, cp);
    }
    return out;
}

// Last single-byte "\" or ":", npos when none.
std::size_t LastDelimiter(std::string_view text, CodePage cp) {
    std::size_t last = npos;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i, cp)) {
        if (text[i] == '\\' || text[i] == ':') last = i;
    }
    return last;
}

}  // namespace

std::string ToLower(std::string_view text, CodePage cp) { return MapCase(text, cp, 'A', 'Z', 32); }
std::string ToUpper(std::string_view text, CodePage cp) { return MapCase(text, cp, 'a', 'z', -32); }

std::string_view FileExt(std::string_view text, CodePage cp) {
    // The last "." that starts a character, with no single-byte "\\" or ":"
    // after it. Neither "." nor ":" can be a second byte of a valid pair.
    std::size_t dot = FindLastChar(text, '.', cp);
    if (dot == npos) return {};
    std::string_view ext = text.substr(dot);
    if (ext.find(':') != npos) {
        for (std::size_t i = 1; i < ext.size(); ++i) {
            if (ext[i] == ':' && IsCharStart(text, dot + i, cp)) return {};
        }
    }
    for (std::size_t i = ext.find('\\'); i != npos; i = ext.find('\\', i + 1)) {
        if (IsCharStart(text, dot + i, cp)) return {};
    }
    return ext;
}

std::string_view FileNameOf(std::string_view text, CodePage cp) {
    std::size_t d = LastDelimiter(text, cp);
    return d == npos ? text : text.substr(d + 1);
}

std::string FileDirOf(std::string_view text, CodePage cp) {
    std::size_t d = LastDelimiter(text, cp);
    if (d == npos) return {};
    std::string dir(text.substr(0, d + 1));
    if (dir.back() == '\\' && dir.size() > 1) {
        std::size_t before = dir.size() - 2;
        bool keep = IsCharStart(dir, before, cp) && (dir[before] == ':' || dir[before] == '\\');
        if (!keep) dir.pop_back();
    }
    return dir;
}

std::string ChangeExt(std::string_view text, std::string_view ext, CodePage cp) {
    std::string_view old = FileExt(text, cp);
    std::string out(text.substr(0, text.size() - old.size()));
    out += ext;
    return out;
}

namespace {

// Position of marker in text, searched on upper-cased copies when asked.
std::size_t FindMarker(std::string_view text, std::string_view marker, bool ignore_case, CodePage cp) {
    if (!ignore_case) return Find(text, marker, cp);
    return Find(ToUpper(text, cp), ToUpper(marker, cp), cp);
}

}  // namespace

std::string CutBefore(std::string_view text, std::string_view marker, int mode, bool ignore_case,
                      CodePage cp) {
    std::size_t p = FindMarker(text, marker, ignore_case, cp);
    if (p == npos) return std::string(text);
    std::string out(text.substr(0, p));
    if (mode != 1) out += marker;
    return out;
}

std::string CutAfter(std::string_view text, std::string_view marker, int mode, bool ignore_case,
                     CodePage cp) {
    std::size_t p = FindMarker(text, marker, ignore_case, cp);
    if (p == npos) return {};
    std::string out = mode != 1 ? std::string(marker) : std::string();
    out += text.substr(p + marker.size());
    return out;
}

std::string ReplaceBetween(std::string_view text, std::string_view start, std::string_view end,
                           std::string_view replacement, int mode, bool ignore_case, CodePage cp) {
    std::string insert(replacement);
    if (mode != 1) insert = std::string(start) + std::string(replacement) + std::string(end);
    // Left to right over ever shorter rests; each rest is searched from its own
    // start, as a fresh text, so the search copies are made per rest.
    std::string out;
    std::string rest_holder(text);
    std::string_view rest = rest_holder;
    std::string upper_start = ignore_case ? ToUpper(start, cp) : std::string(start);
    std::string upper_end = ignore_case ? ToUpper(end, cp) : std::string(end);
    std::string upper_rest = ignore_case ? ToUpper(rest, cp) : std::string();
    std::size_t offset = 0;  // where `rest` begins inside rest_holder / upper_rest
    for (;;) {
        std::string_view hay = ignore_case ? std::string_view(upper_rest).substr(offset) : rest;
        std::size_t p = Find(hay, upper_start, cp);
        if (p == npos) break;
        std::size_t cut;
        if (!end.empty()) {
            std::size_t q = Find(hay, upper_end, cp);
            if (q == npos || q <= p) break;
            cut = q + end.size();
        } else {
            cut = p + start.size();
        }
        out.append(rest.substr(0, p));
        out += insert;
        rest = rest.substr(cut);
        offset += cut;
    }
    out.append(rest);
    return out;
}

std::string StripExt(std::string_view name, CodePage cp) {
    std::string_view e = FileExt(name, cp);
    return std::string(name.substr(0, name.size() - e.size()));
}

std::string AddBackslash(std::string_view path, CodePage cp) {
    if (path.empty()) return {};
    std::string t(Trim(path));
    if (!t.empty() && t.back() == '\\' && IsCharStart(t, t.size() - 1, cp)) return t;
    return t + "\\";
}

std::string StripTrailingDigits(std::string_view text) {
    while (!text.empty() && text.back() >= '0' && text.back() <= '9') text.remove_suffix(1);
    return std::string(text);
}

std::string LastChar(std::string_view text) {
    if (Trim(text).empty()) return {};
    return std::string(1, text.back());
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlDecode(std::string_view piece, PlusRule plus) {
    std::string out;
    out.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        char c = piece[i];
        if (c == '+' && plus == PlusRule::Blank) {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else if (i + 1 < piece.size() && piece[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            int hi = i + 1 < piece.size() ? HexValue(piece[i + 1]) : -1;
            int lo = i + 2 < piece.size() ? HexValue(piece[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                throw ConvertError(MessageId::BadEscape, std::string(piece.substr(i + 1, 2)));
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
    }
    return out;
}

void SplitUrlPieces(std::string_view url, std::vector<std::string_view>& pieces) {
    pieces.clear();
    std::size_t nul = url.find('\0');
    if (nul != npos) url = url.substr(0, nul);
    std::size_t i = 0;
    while (i < url.size()) {
        while (i < url.size() && (url[i] == '\\' || url[i] == '\r' || url[i] == '\n')) ++i;
        std::size_t start = i;
        while (i < url.size() && url[i] != '/' && url[i] != '\r' && url[i] != '\n') ++i;
        if (i > start) pieces.push_back(url.substr(start, i - start));
        if (i < url.size()) ++i;  // the separator
    }
}

std::vector<std::string> SplitUrlFields(std::string_view url, bool decode) {
    std::vector<std::string_view> views;
    SplitUrlPieces(url, views);
    std::vector<std::string> pieces;
    pieces.reserve(views.size());
    for (std::string_view piece : views) pieces.push_back(decode ? UrlDecode(piece) : std::string(piece));
    return pieces;
}

}  // namespace kirrow
