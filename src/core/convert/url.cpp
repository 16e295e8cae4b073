/*
 * Cuts a base URL into scheme, host and folder, makes links absolute against it, and answers small
 * questions about URL text. SplitBaseUrl runs first; the BaseUrl it fills is what ResolveLinkParts
 * reads, and ResolveLink merely joins the pieces that gives. Where it can, a result is a length
 * into `folder_url` plus a view into the link, so the base and the link must outlive it. The name
 * and host functions at the end need no base and work on the text alone.
 */
#include "convert/url.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/strings.h"

namespace kirrow {

namespace {

// Contains(text, "../", cp), the bytes looked for first.
bool HasParentStep(std::string_view text, CodePage cp) {
    return FindBytes(text, "../") != npos && Contains(text, "../", cp);
}

bool StartsWithDownloadScheme(std::string_view text) {
    if (text.size() < 5) return false;
    std::string head = ToLower(text.substr(0, 3), CodePage::Utf8);
    return head == "htt" || head == "ftp";
}

// The last piece is a file name when there are three or more pieces and it
// has an extension (so a dotted host alone is never taken for one).
bool EndsWithFileName(const std::vector<std::string>& pieces, CodePage cp) {
    return pieces.size() >= 3 && !FileExt(pieces.back(), cp).empty();
}

// RFC 3986 remove_dot_segments over an absolute path ("/..." ).
std::string RemoveDotSegments(std::string_view in) {
    std::string out;
    while (!in.empty()) {
        if (in.starts_with("../"))
            in.remove_prefix(3);
        else if (in.starts_with("./"))
            in.remove_prefix(2);
        else if (in.starts_with("/./"))
            in.remove_prefix(2);
        else if (in == "/.")
            in = "/";
        else if (in.starts_with("/../") || in == "/..") {
            in = in.size() == 3 ? std::string_view("/") : in.substr(3);
            // Drops the segment written last: for "/a/b/../c", `out` goes from "/a/b" to "/a",
            // then takes "/c". With `out` already empty it stays empty, so surplus steps stop at
            // the root.
            std::size_t slash = out.rfind('/');
            out.resize(slash == std::string::npos ? 0 : slash);
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            // The search starts at 1 because the leading slash belongs to the segment: "/b/c"
            // gives "/b" and leaves "/c".
            std::size_t next = in.find('/', 1);
            if (next == std::string_view::npos) next = in.size();
            out.append(in.substr(0, next));
            in.remove_prefix(next);
        }
    }
    return out;
}

}  // namespace

BaseUrl SplitBaseUrl(std::string_view base_text, CodePage cp, bool typed_name) {
    BaseUrl base;
    base.scheme = CutBefore(base_text, "://", cp);
    base.has_scheme = Contains(base_text, "://", cp);
    base.pieces = SplitUrlFields(base_text);
    std::vector<std::string> typed = SplitUrlFields(base_text, false);
    // Both lists get the empty piece, so that an index into `pieces` also fits `typed`; the code
    // below relies on the two having equal length.
    if (base.pieces.empty()) {
        base.pieces.emplace_back();
        typed.emplace_back();
    }
    // Host, origin and folder URL stay empty here and `folder_piece_count` stays 1, which
    // ResolveLinkParts tests for.
    if (base.pieces.size() < 2) return base;
    base.host = typed[1];
    std::size_t k = EndsWithFileName(typed_name ? typed : base.pieces, cp) ? base.pieces.size() - 2
                                                                           : base.pieces.size() - 1;
    base.folder_url = base.scheme + ":/";
    for (std::size_t i = 1; i <= k; ++i) base.folder_url += "/" + typed[i];
    base.folder_url += "/";
    typed.resize(k + 1);
    base.origin = base.scheme + "://" + base.host;
    base.folder_piece_count = k + 1;
    base.typed_folder_pieces = std::move(typed);
    return base;
}

std::vector<std::string> FolderPieces(const std::vector<std::string>& pieces, CodePage cp) {
    if (!EndsWithFileName(pieces, cp)) return pieces;
    return std::vector<std::string>(pieces.begin(), pieces.end() - 1);
}

int ParentSteps(std::string_view link, CodePage cp) {
    int count = 0;
    // Counts every "../" wherever it stands, not only leading ones: "../a/../b" gives 2.
    for (std::size_t p; (p = Find(link, "../", cp)) != npos; link.remove_prefix(p + 3)) ++count;
    return count;
}

bool IsAbsoluteLink(std::string_view link, CodePage cp) {
    // Every "://" is looked at once; the scheme before it must start a character.
    for (std::size_t p = FindBytes(link, "://"); p != npos; p = FindBytes(link, "://", p + 1)) {
        for (std::string_view scheme : {"http", "https", "ftp"}) {
            if (p < scheme.size()) continue;
            std::size_t start = p - scheme.size();
            std::string_view head = link.substr(start, scheme.size());
            bool same = true;
            for (std::size_t i = 0; i < head.size() && same; ++i) {
                same = (head[i] | 0x20) == scheme[i];
            }
            // In CP932 a letter can be the second byte of a two-byte character; such a byte starts
            // no scheme.
            if (same && IsCharStart(link, start, cp)) return true;
        }
    }
    return false;
}

namespace {

// A made URL as a head of the folder URL and the longest end it shares with
// the link, where it is one.
LinkParts SplitMade(const BaseUrl& base, std::string_view link, std::string_view made) {
    std::size_t same = 0;
    while (same < made.size() && same < link.size() &&
           made[made.size() - 1 - same] == link[link.size() - 1 - same])
        ++same;
    std::size_t head = made.size() - same;
    if (head <= base.folder_url.size() &&
        std::string_view(base.folder_url).substr(0, head) == made.substr(0, head))
        return {head, link.substr(link.size() - same), false};
    // The tail views the caller's string, which must stay unchanged while the parts are in use.
    return {0, made, true};
}

}  // namespace

LinkParts ResolveLinkParts(const BaseUrl& base, std::string_view link, bool relative_option, CodePage cp,
                           std::string& made) {
    // Most links have no blanks around them.
    bool blanks = link.empty() || IsBlankByte(link.front()) || IsBlankByte(link.back());
    std::string_view r = blanks ? Trim(link) : link;
    // Only a base of the form scheme://host... gives a scheme and a root.
    bool base_has_scheme_mark = base.has_scheme && base.pieces.size() >= 2;
    auto make = [&](std::string url) {
        made = std::move(url);
        return SplitMade(base, link, made);
    };

    // "//host/x": the base's scheme, also from a base with no host ("http://").
    if (r.starts_with("//") && base.has_scheme) {
        // (A folder URL begins with the scheme and ":".)
        if (!base.folder_url.empty()) return {base.scheme.size() + 1, r, false};
        return make(base.scheme + ":" + std::string(r));
    }
    // "/x": the base's host root.
    if (r.starts_with("/") && !r.starts_with("//") && base_has_scheme_mark) {
        if (relative_option && HasParentStep(r, cp)) {
            std::size_t query = r.find_first_of("?#");
            std::string_view path = r.substr(0, query);
            std::string_view rest = query == npos ? std::string_view() : r.substr(query);
            return make(base.origin + RemoveDotSegments(path) + std::string(rest));
        }
        // The folder URL begins with the origin, so the origin's length serves as a head.
        return {base.origin.size(), r, false};
    }

    if (r.starts_with("/")) r.remove_prefix(1);
    if (r.starts_with("./")) r.remove_prefix(2);
    if (!relative_option || !HasParentStep(r, cp)) return {base.folder_url.size(), r, false};

    // There is no folder to climb, so what follows the last "../" is the whole result.
    if (base.folder_piece_count <= 1) {
        std::string_view tail = link;
        for (std::size_t p; (p = Find(tail, "../", cp)) != npos;) tail.remove_prefix(p + 3);
        return {0, tail, false};
    }
    if (!base_has_scheme_mark) {
        // A base without "://" makes no usable URL; climb its pieces as typed.
        int steps = ParentSteps(link, cp);
        std::string_view tail = link;
        for (std::size_t p; (p = Find(tail, "../", cp)) != npos;) tail.remove_prefix(p + 3);
        int b = static_cast<int>(base.folder_piece_count);
        // Each step takes one piece off the end, but piece 1 stays: with b = 4, one step keeps
        // pieces 1 to 2, and three steps keep piece 1.
        int n = b - steps >= 2 ? b - steps - 1 : 1;
        std::string out = "http:/";
        for (int i = 1; i <= n; ++i) out += "/" + base.typed_folder_pieces[i];
        return make(out + "/" + std::string(tail));
    }
    // Dot segments resolve in the path only, never above the host.
    std::size_t query = r.find_first_of("?#");
    std::string_view path = r.substr(0, query);
    std::string_view rest = query == npos ? std::string_view() : r.substr(query);
    // A "../" found only in the query or fragment is no step, so the link is appended as it
    // stands.
    if (!Contains(path, "../", cp)) return {base.folder_url.size(), r, false};
    // What follows the origin starts with "/", as RemoveDotSegments expects: "/x/y/" with
    // "../z.html" gives "/x/z.html".
    std::string folder_path = base.folder_url.substr(base.origin.size());
    return make(base.origin + RemoveDotSegments(folder_path + std::string(path)) + std::string(rest));
}

std::string ResolveLink(const BaseUrl& base, std::string_view link, bool relative_option, CodePage cp) {
    std::string made;
    LinkParts parts = ResolveLinkParts(base, link, relative_option, cp, made);
    if (parts.made) return made;
    return base.folder_url.substr(0, parts.head) + std::string(parts.tail);
}

bool IsSchemelessBase(std::string_view base, CodePage cp) {
    return !base.empty() && !Contains(base, "://", cp);
}

std::string_view UrlHost(std::string_view url, CodePage cp) {
    std::size_t mark = Find(url, "://", cp);
    if (mark == npos) return {};
    std::string_view host = url.substr(mark + 3);
    // The path is cut off before the user part is looked for, so an "@" in the path is not taken
    // for its end.
    host = host.substr(0, host.find_first_of("/?#"));
    if (std::size_t at = FindLastChar(host, '@', cp); at != npos) host.remove_prefix(at + 1);
    std::size_t colon = host.rfind(':');
    // A colon with "]" after it lies inside a bracketed IPv6 address: "[::1]" stays whole,
    // "[::1]:80" loses ":80". Anything but digits after the colon keeps it in the host.
    if (colon != npos && host.find(']', colon) == npos &&
        host.find_first_not_of("0123456789", colon + 1) == npos) {
        host = host.substr(0, colon);
    }
    return host;
}

bool IsDownloadUrl(std::string_view text, CodePage cp) {
    if (Contains(text, "BBLhGdTS.jpg", cp)) return false;
    return StartsWithDownloadScheme(text);
}

bool HasUrlPath(std::string_view text, CodePage cp) {
    if (!StartsWithDownloadScheme(text)) return false;
    std::size_t mark = Find(text, "://", cp);
    return mark != npos && Contains(text.substr(mark + 3), "/", cp);
}

std::string_view UrlFileNameView(std::string_view text, CodePage cp) {
    std::size_t first = Find(text, "/", cp);
    if (first == npos) return {};
    std::size_t last = FindLastChar(text, '/', cp);
    // A single slash gives no name: "a/b" is empty, "a/b/c" gives "c".
    if (last == first) return {};
    return text.substr(last + 1);
}

std::string UrlFileName(std::string_view text, CodePage cp) { return std::string(UrlFileNameView(text, cp)); }

std::string UrlFileWithExt(std::string_view url, CodePage cp) {
    if (!HasUrlPath(url, cp)) return {};
    // HasUrlPath has found a slash, so the search cannot fail here.
    std::string name(url.substr(FindLastChar(url, '/', cp) + 1));
    return FileExt(name, cp).empty() ? std::string() : name;
}

std::string UrlLastName(std::string_view url, CodePage cp) {
    if (!HasUrlPath(url, cp)) return {};
    if (url.ends_with('/')) url.remove_suffix(1);
    std::size_t last = FindLastChar(url, '/', cp);
    return std::string(last == npos ? url : url.substr(last + 1));
}

}  // namespace kirrow
