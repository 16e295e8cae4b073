#include "convert/url_encode.h"

#include <array>

#include "text/simd.h"

namespace kirrow {

namespace {

constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = c <= 0x20 || c >= 0x7F;
    for (unsigned char c : std::string_view("\"<>^`{|}")) table[c] = true;
    return table;
}();

void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (!kEscaped[c]) {
            out += ch;
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

bool HasHighByte(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

// A part that browsers send as UTF-8.
void AppendUtf8Part(std::string& out, std::string_view part, CodePage cp) {
    if (cp == CodePage::Cp932 && HasHighByte(part))
        AppendEscaped(out, ToUtf8(part, cp));
    else
        AppendEscaped(out, part);
}

}  // namespace

bool IsUrlEscapedByte(unsigned char c) { return kEscaped[c]; }

bool NeedsClientEncoding(std::string_view url) { return simd::HasUrlEscape(url); }

void AppendClientUrl(std::string& out, std::string_view url, CodePage cp) {
    // "?" and "#" are never the second byte of a CP932 character.
    std::size_t hash = url.find('#');
    std::size_t query = url.substr(0, hash).find('?');
    std::size_t query_end = hash == std::string_view::npos ? url.size() : hash;
    if (query == std::string_view::npos) query = query_end;
    AppendUtf8Part(out, url.substr(0, query), cp);
    AppendEscaped(out, url.substr(query, query_end - query));
    if (hash != std::string_view::npos) AppendUtf8Part(out, url.substr(hash), cp);
}

std::string ClientUrl(std::string_view url, CodePage cp) {
    if (!NeedsClientEncoding(url)) return std::string(url);
    std::string out;
    out.reserve(url.size() + 16);
    AppendClientUrl(out, url, cp);
    return out;
}

}  // namespace kirrow
