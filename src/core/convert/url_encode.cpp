#include "convert/url_encode.h"

#include <array>
#include <cstdint>
#include <cstring>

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

namespace {

// Whether one of eight bytes is escaped, all eight tested at once: the top
// bit of each byte of `ok` says the byte stays. With no byte of 0x80 and
// above no sum carries into the next byte; a byte of 0x80 and above fails
// by its own top bit whatever its carry did to the bytes above it.
[[gnu::always_inline]] inline bool HasEscapedByte(uint64_t x) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = kOnes * 0x80;
    auto nonzero = [](uint64_t v) { return v + kOnes * 0x7F; };               // top bit: the byte is not 0
    uint64_t ok = ~x & (x + kOnes * (0x80 - 0x21));                           // below 0x80, above the blank
    ok &= ~(x + kOnes * (0x80 - 0x7B)) | ~nonzero(x ^ kOnes * '~');           // below "{", or "~"
    ok &= nonzero(x ^ kOnes * '"') & nonzero((x | kOnes * 2) ^ kOnes * '>');  // '"', "<", ">"
    ok &= nonzero(x ^ kOnes * '^') & nonzero(x ^ kOnes * '`');
    return (ok & kTops) != kTops;
}

}  // namespace

bool NeedsClientEncoding(std::string_view url) {
    const char* p = url.data();
    const std::size_t n = url.size();
    if (n < 8) {
        for (char c : url) {
            if (kEscaped[static_cast<unsigned char>(c)]) return true;
        }
        return false;
    }
    uint64_t x;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, p + i, 8);
        if (HasEscapedByte(x)) return true;
    }
    std::memcpy(&x, p + n - 8, 8);  // the last eight, overlapping
    return HasEscapedByte(x);
}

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
