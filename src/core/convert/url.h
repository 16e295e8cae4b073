// Making links absolute against the base URL, and the small URL tests and
// name functions the job writer, the link page and the generators share.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "text/simd.h"
#include "text/strings.h"

namespace kirrow {

struct BaseUrl {
    std::string scheme;               // the base's text before its first "://" (all of it without one)
    bool has_scheme = false;          // the base holds "://"
    std::vector<std::string> pieces;  // SplitUrlFields of the base, decoded; never empty
    std::string folder_url;           // the folder, as typed (escapes kept), ending in "/"; or empty
    std::string host;                 // the host piece as typed; empty with fewer than two pieces
    std::vector<std::string> typed_folder_pieces;  // the folder's pieces as typed, scheme first
    std::string origin;                            // scheme + "://" + host, as typed
    std::size_t folder_piece_count = 1;            // FolderPieces(pieces).size()
};

// Throws ConvertError on an invalid percent escape in the base.
// `typed_name`: the last piece is taken for a file name by its bytes as
// typed, so that an escaped dot ("v1%2E2") leaves it a folder.
BaseUrl SplitBaseUrl(std::string_view base, CodePage cp, bool typed_name = false);
std::vector<std::string> FolderPieces(const std::vector<std::string>& pieces, CodePage cp);
int ParentSteps(std::string_view link, CodePage cp);
std::string ResolveLink(const BaseUrl& base, std::string_view link, bool relative_option, CodePage cp);
// ResolveLink as pieces, without building the URL where it need not be
// built: the first `head` bytes of the base's folder URL, then `tail`, a view
// into the link. A URL that is no such pair is built in `made` (`made` set,
// `tail` views `made`).
struct LinkParts {
    std::size_t head = 0;
    std::string_view tail;
    bool made = false;
};
LinkParts ResolveLinkParts(const BaseUrl& base, std::string_view link, bool relative_option, CodePage cp,
                           std::string& made);

// Whether a link is taken whole: it holds "http://", "https://" or "ftp://".
bool IsAbsoluteLink(std::string_view link, CodePage cp);
// A quick yes for most links: one that is no absolute link and that
// ResolveLinkParts appends to the whole folder URL as it stands, whatever
// the base and options. False tells nothing. (Asked of every link: inline.)
// The places of ':', '.' and '/' a link of at most kPlacedLink bytes is
// read for, once for all the tests that want them.
inline constexpr std::size_t kPlacedLink = 64;
KIRROW_INLINE simd::Places LinkPlaces(std::string_view link) { return simd::PlacesOf(link, ':', '.', '/'); }
// IsPlainRelativeLink of a link of 1 to kPlacedLink bytes and its places.
KIRROW_INLINE bool IsPlainRelativeLink(std::string_view link, const simd::Places& places) {
    char first = link.front();
    if (IsBlankByte(first) || first == '/' || first == '.' || IsBlankByte(link.back())) return false;
    uint64_t colon = places.a, dot = places.b, slash = places.c;
    uint64_t scheme_mark = colon & slash >> 1 & slash >> 2, parent = dot & dot >> 1 & slash >> 2;
    return (scheme_mark | parent) == 0;
}
KIRROW_INLINE bool IsPlainRelativeLink(std::string_view link) {
    if (link.empty() || link.size() > kPlacedLink) return false;
    return IsPlainRelativeLink(link, LinkPlaces(link));
}
// A quick yes for IsAbsoluteLink of a link of 1 to kPlacedLink bytes and
// its places: its first "://" follows "http", "https" or "ftp" at its start
// (letter case ignored). False tells nothing.
KIRROW_INLINE bool StartsAbsolute(std::string_view link, const simd::Places& places) {
    const uint64_t marks = places.a & places.c >> 1 & places.c >> 2;
    if (marks == 0) return false;
    auto is = [&](std::string_view scheme) {
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if ((link[i] | 0x20) != scheme[i]) return false;
        }
        return true;
    };
    switch (std::countr_zero(marks)) {
        case 3:
            return is("ftp");
        case 4:
            return is("http");
        case 5:
            return is("https");
        default:
            return false;
    }
}

// A base that is not empty and holds no "://": the URLs made from it are no
// addresses.
bool IsSchemelessBase(std::string_view base, CodePage cp);
// The host of a URL: after its "://", without user, port, path, query or
// fragment; empty without "://".
std::string_view UrlHost(std::string_view url, CodePage cp);

bool IsDownloadUrl(std::string_view text, CodePage cp);
bool HasUrlPath(std::string_view text, CodePage cp);
std::string UrlFileName(std::string_view text, CodePage cp);
std::string_view UrlFileNameView(std::string_view text, CodePage cp);
std::string UrlFileWithExt(std::string_view url, CodePage cp);
std::string UrlLastName(std::string_view url, CodePage cp);

}  // namespace kirrow
