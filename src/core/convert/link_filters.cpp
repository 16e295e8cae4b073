#include "convert/link_filters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ascii_case.h"

namespace kirrow {

HeadFacts::HeadFacts(std::string_view folder) : facts_(folder.size() + 1, 0) {
    auto lower_at = [&](std::size_t i) { return i < folder.size() ? folder[i] | 0x20 : 0; };
    std::size_t jpeg_end = npos, last_dot = npos;
    bool cut_since_dot = false;
    for (std::size_t h = 0; h <= folder.size(); ++h) {
        unsigned char f = 0;
        if (h >= jpeg_end) f |= kJpeg;
        if (last_dot != npos && !cut_since_dot) f |= kExt;
        for (std::size_t d = h; d-- > 0 && h - d <= 4;) {
            if (folder[d] == '.' &&
                std::string_view("jpe").starts_with(ToLower(folder.substr(d + 1, h - d - 1), CodePage::Utf8)))
                f |= kOpenJpeg;
        }
        facts_[h] = f;
        if (h == folder.size()) break;
        char c = folder[h];
        if (c == '.') {
            last_dot = h;
            cut_since_dot = false;
            if (lower_at(h + 1) == 'j' && lower_at(h + 2) == 'p') {
                std::size_t end = lower_at(h + 3) == 'g'                             ? h + 4
                                  : lower_at(h + 3) == 'e' && lower_at(h + 4) == 'g' ? h + 5
                                                                                     : npos;
                jpeg_end = std::min(jpeg_end, end);
            }
        } else if (c == ':' || c == '\\') {
            cut_since_dot = true;
        }
    }
}

FilterMode FilterModeOf(const ListFilters& f) {
    if (f.all) return FilterMode::All;
    if (f.only) return FilterMode::Only;
    return FilterMode::Added;
}

std::string NormalizeExt(std::string_view text, CodePage cp) {
    std::string_view t = Trim(text);
    std::string ext = Contains(text, ".", cp) ? std::string(t) : "." + std::string(t);
    return ToLower(ext, cp);
}

std::vector<std::string_view> FieldWords(std::string_view field) {
    // Commas and blanks are never second bytes of a CP932 character.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && (IsBlankByte(field[i]) || field[i] == ',')) ++i;
        std::size_t start = i;
        while (i < field.size() && !IsBlankByte(field[i]) && field[i] != ',') ++i;
        if (i > start) words.push_back(field.substr(start, i - start));
    }
    return words;
}

namespace {

// The entries of one extension field: each word normalised (a stray comma,
// as in "png,", only parts words); a field of blanks only gives the one
// entry of NormalizeExt (".").
void AddFieldEntries(std::string_view field, CodePage cp, std::vector<std::string>& entries) {
    std::vector<std::string_view> words = FieldWords(field);
    const bool listed = FindByte(field, ',') != npos;
    if (words.size() <= 1 && !(listed && words.size() == 1)) {
        entries.push_back(NormalizeExt(listed ? std::string_view() : field, cp));
        return;
    }
    for (std::string_view word : words) entries.push_back(NormalizeExt(word, cp));
}

}  // namespace

std::vector<std::string> ExtFilterList(const ListFilters& f, CodePage cp) {
    std::vector<std::string> entries;
    if (f.htm) entries.emplace_back(".htm");
    if (f.gif) entries.emplace_back(".gif");
    if (f.only) AddFieldEntries(f.only_ext, cp, entries);
    if (f.also) AddFieldEntries(f.also_ext, cp, entries);
    return entries;
}

std::vector<std::string> OnlyEntries(const ListFilters& f, CodePage cp) {
    std::vector<std::string> entries;
    if (f.htm) return {".htm"};
    if (f.gif) return {".gif"};
    if (f.only) AddFieldEntries(f.only_ext, cp, entries);
    if (entries.empty() && f.also) AddFieldEntries(f.also_ext, cp, entries);
    return entries;
}

bool PassesExtFilter(std::string_view url, const std::vector<std::string>& entries, CodePage cp) {
    // Entries are lower-case, so a case-blind search is the search of the
    // lower-cased URL.
    if (FileExt(url, cp).empty()) return false;
    if (ContainsJpeg(url, cp)) return true;
    if (entries.empty()) return false;
    std::string lower = ToLower(url, cp);
    for (const auto& entry : entries) {
        if (!entry.empty() && Contains(lower, entry, cp)) return true;
    }
    return false;
}

bool IsDownloadableLinkByRule(std::string_view link) {
    // Only the start is read, so blanks at the end need not go.
    std::string_view t = link;
    while (!t.empty() && IsBlankByte(t[0])) t.remove_prefix(1);
    if (t.empty()) return true;
    if (t[0] == '#') return false;
    // One scheme can start with the first letter.
    switch (AsciiLower(t[0])) {
        case 'm':
            return !MatchesLower(t, 0, "mailto:");
        case 'j':
            return !MatchesLower(t, 0, "javascript:");
        case 'd':
            return !MatchesLower(t, 0, "data:");
        case 't':
            return !MatchesLower(t, 0, "tel:");
        case 'a':
            return !MatchesLower(t, 0, "about:");
        case 'b':
            return !MatchesLower(t, 0, "blob:");
        default:
            return true;
    }
}

}  // namespace kirrow
