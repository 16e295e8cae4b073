// A web page fetched as a browser or wget takes it: a 2xx answer of a page's
// type, then its code page from the Content-Type charset, else from the
// page's own <meta>, else left to the guess of a saved page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/http.h"
#include "text/code_page.h"

namespace kirrow::net {

struct Page {
    std::string url;           // the address after redirects
    std::string content_type;  // as the server sent it, may be empty
    std::string body;
};

// Fetches a page with GET (an Accept header of a browser's unless the request
// has one). A status other than 2xx fails with Fault::Status (detail
// "404 Not Found"); a type other than text/html, application/xhtml+xml or
// text/plain with Fault::NotAPage (detail the type) unless `any_type`.
Page FetchPage(const Request& request, bool any_type = false);

// The folder of a page's address, which its relative links resolve against:
// up to the last "/" of the path (one added after a bare host), without query
// or fragment. "http://h/a/page?x=1/2" -> "http://h/a/".
std::string PageFolder(std::string_view address);

// Where the code page of a page came from.
enum class LabelFrom { None, Header, Meta };

struct PageText {
    std::string text;            // the body, or its UTF-8 form when `converted`
    std::optional<CodePage> cp;  // from the label; none: guess as for a saved page
    std::string label;           // the charset label that decided, empty for none
    LabelFrom from = LabelFrom::None;
    bool converted = false;  // read from another code page into UTF-8
};

// Reads the body by its label: Shift_JIS, Windows-31J, CP932 and their
// aliases as CP932, UTF-8 as UTF-8, any other label ICU knows converted to
// UTF-8. An unknown label fails with Fault::Charset (detail the label).
PageText ReadPage(Page page);

// The charset parameter of a Content-Type value, empty for none.
std::string CharsetOfType(std::string_view content_type);
// The charset a page names in its <meta charset> or <meta http-equiv
// content>, looked for in its first kMetaReach bytes; empty for none.
inline constexpr std::size_t kMetaReach = 64u << 10;
std::string MetaCharset(std::string_view page);

// The code page a label stands for when it is one of the two a document can
// be in; none for any other label.
std::optional<CodePage> OwnCodePage(std::string_view label);
// The text of `bytes` read in the code page `label` names, as UTF-8; none
// when ICU knows no such label.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, std::string_view label);

}  // namespace kirrow::net
