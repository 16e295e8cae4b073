// The filters of a listing: which links can be downloaded at all, the
// extension boxes and fields, the file always left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "text/simd.h"
#include "text/strings.h"

namespace kirrow {

// The extension boxes and fields of the main window, and the filters beyond
// them (all off or empty by default; none of them is stored).
struct ListFilters {
    bool htm = false;      // CB1
    bool gif = false;      // CB2
    bool only = false;     // CB3
    std::string only_ext;  // Edit4: one or more extensions, commas or blanks between
    bool also = false;     // CB4
    std::string also_ext;  // Edit5: the same
    bool all = false;      // CB5
    bool relative = true;  // N14
    std::string exclude;  // words, commas or blanks between: URLs holding one (ASCII case-blind) are left out
    std::string match;    // a pattern: only URLs it matches are kept
    std::string skip;     // a pattern: URLs it matches are left out
    bool same_host = false;  // only URLs on the base's host
};

enum class FilterMode { Added = 0, Only = 1, All = 2 };

FilterMode FilterModeOf(const ListFilters& filters);
// The extension entries of the boxes, in box order, every word of a field an entry.
std::vector<std::string> ExtFilterList(const ListFilters& filters, CodePage cp);
// The entries "only this extension" compares with: those of the first box.
std::vector<std::string> OnlyEntries(const ListFilters& filters, CodePage cp);
std::string NormalizeExt(std::string_view text, CodePage cp);
// The words of a field: split at commas and blanks, empty ones dropped.
std::vector<std::string_view> FieldWords(std::string_view field);
bool PassesExtFilter(std::string_view url, const std::vector<std::string>& entries, CodePage cp);

// Whether a link can be downloaded at all: not a mailto:, javascript:, data:,
// tel:, about: or blob: link (letter case ignored, once trimmed), nor only a
// fragment ("#top"). The others are never listed.
// Most links are told by their first byte alone: a byte that is no blank,
// no "#" and no first letter of those schemes.
bool IsDownloadableLinkByRule(std::string_view link);
KIRROW_INLINE bool IsDownloadableLink(std::string_view link) {
    if (!link.empty()) {
        const auto c = static_cast<unsigned char>(link[0]);
        switch (c | 0x20) {
            case 'm':
            case 'j':
            case 'd':
            case 't':
            case 'a':
            case 'b':
                break;
            default:
                if (c > 32 && c != '#') return true;
        }
    }
    return IsDownloadableLinkByRule(link);
}

// The file name a listing always leaves out.
inline constexpr std::string_view kExcludedFile = "BBLhGdTS.jpg";

// Whether ".jpg" or ".jpeg" occurs in any letter case: one pass over the dots.
KIRROW_INLINE bool ContainsJpeg(std::string_view url, CodePage cp) {
    auto at = [&](std::size_t i, char c) { return i < url.size() && (url[i] | 0x20) == c; };
    for (std::size_t dot = url.find('.'); dot != npos; dot = url.find('.', dot + 1)) {
        if (!at(dot + 1, 'j') || !at(dot + 2, 'p')) continue;
        bool jpeg = at(dot + 3, 'g') || (at(dot + 3, 'e') && at(dot + 4, 'g'));
        if (jpeg && IsCharStart(url, dot, cp)) return true;
    }
    return false;
}

// Contains(line, kExcludedFile, cp), the bytes looked for first.
KIRROW_INLINE bool HasExcludedFile(std::string_view line, CodePage cp) {
    return FindBytes(line, kExcludedFile) != npos && Contains(line, kExcludedFile, cp);
}

// (The filters run on every line: their pieces are inlined into the
// listing's loop.)

// What the extension filter needs to know of the first h bytes of a folder
// URL with no CP932 lead byte, for each h: such a head ends on a character
// start and never makes a byte of what follows a second byte, so the filter
// of head + tail is read off these and the tail alone.
class HeadFacts {
public:
    explicit HeadFacts(std::string_view folder);

    // PassesExtFilter(head + tail) where `head` is a head of the folder URL.
    KIRROW_INLINE bool Passes(std::string_view head, std::string_view tail,
                              const std::vector<std::string>& entries, CodePage cp,
                              std::string& buffer) const {
        unsigned char f = facts_[head.size()];
        auto whole = [&] {
            buffer.assign(head);
            buffer.append(tail);
            return PassesExtFilter(buffer, entries, cp);
        };
        // A ".jpg" begun in the head may end in the tail.
        if (f & kOpenJpeg) return whole();
        std::size_t dot = npos;
        if (!HasExt(tail, f & kExt, cp, dot)) return false;
        if (f & kJpeg || (dot != npos && IsJpegAt(tail, dot)) || ContainsJpeg(tail, cp)) return true;
        return !entries.empty() && whole();
    }

private:
    static constexpr unsigned char kJpeg = 1;      // ".jpg" or ".jpeg" within the head
    static constexpr unsigned char kExt = 2;       // a last dot with no ":" or "\\" after it
    static constexpr unsigned char kOpenJpeg = 4;  // the head ends in ".", ".j", ".jp" or ".jpe"

    // Whether FileExt(head + tail) is not empty: the tail's extension where
    // the tail has a dot, else the head's, cut off by a ":" or "\\" in the
    // tail. `dot` gets where the tail's extension starts, when found.
    KIRROW_INLINE static bool HasExt(std::string_view tail, bool head_ext, CodePage cp, std::size_t& dot) {
        // Read from the end: most tails end in their extension.
        for (std::size_t i = tail.size(); i-- > 0;) {
            char c = tail[i];
            if (c == '.') {
                if (!IsCharStart(tail, i, cp)) break;
                dot = i;
                return true;
            }
            if (c == ':' || c == '\\') break;
        }
        if (FindLastChar(tail, '.', cp) != npos) return !FileExt(tail, cp).empty();
        if (!head_ext) return false;
        for (std::size_t i = 0; i < tail.size(); ++i) {
            if ((tail[i] == ':' || tail[i] == '\\') && IsCharStart(tail, i, cp)) return false;
        }
        return true;
    }

    // Whether ".jpg" or ".jpeg" in any letter case starts at `dot`.
    KIRROW_INLINE static bool IsJpegAt(std::string_view s, std::size_t dot) {
        auto at = [&](std::size_t i, char c) { return i < s.size() && (s[i] | 0x20) == c; };
        return at(dot + 1, 'j') && at(dot + 2, 'p') &&
               (at(dot + 3, 'g') || (at(dot + 3, 'e') && at(dot + 4, 'g')));
    }

    std::vector<unsigned char> facts_;
};

}  // namespace kirrow
