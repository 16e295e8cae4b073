// Making links absolute against the base URL, and the small URL tests and
// name functions the job writer, the link page and the generators share.
#pragma once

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
KIRROW_INLINE bool IsPlainRelativeLink(std::string_view link) {
    if (link.empty() || link.size() > 64) return false;
    char first = link.front();
    if (IsBlankByte(first) || first == '/' || first == '.' || IsBlankByte(link.back())) return false;
    // Bits of the places of ':', '.' and '/'.
    simd::Places b = simd::PlacesOf(link, ':', '.', '/');
    uint64_t colon = b.a, dot = b.b, slash = b.c;
    uint64_t scheme_mark = colon & slash >> 1 & slash >> 2, parent = dot & dot >> 1 & slash >> 2;
    return (scheme_mark | parent) == 0;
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
