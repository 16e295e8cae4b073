/*
 * Builds a small HTML page of links from text lines: each line is cut down to its URL, given a
 * label, and both are escaped on output.
 */
#include "convert/link_page.h"

#include "convert/url.h"
#include "text/strings.h"

namespace kirrow {

std::string LinkUrlOf(std::string_view line, CodePage cp) {
    std::string_view t = Trim(line);
    std::string lower = ToLower(t, cp);
    std::size_t p = Find(lower, "http", cp);
    if (p == npos) p = Find(lower, "ftp", cp);
    if (p == npos) return {};
    return std::string(t.substr(p));
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte splits no CP932 character: second bytes start at 0x40, above all four
    // escaped characters.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string MakeLinkPage(const std::vector<std::string_view>& lines, int LinkTextMode, CodePage cp) {
    std::string page = "<HTML><BODY>\r\n";
    for (std::string_view line : lines) {
        std::string url = LinkUrlOf(line, cp);
        if (url.empty()) continue;
        std::string text;
        if (LinkTextMode == kLinkFullUrl) {
            text = url;
        } else {
            text = UrlFileWithExt(url, cp);
            // An empty label would leave nothing to click.
            if (text.empty()) text = UrlLastName(line, cp);
        }
        page += "<A HREF=\"";
        page += HtmlEscape(url);
        page += "\">";
        page += HtmlEscape(text);
        page += "</A><br>\r\n";
    }
    page += "</BODY></HTML>\r\n";
    return page;
}

}  // namespace kirrow
