/*
 * Turns the lines of a document into an HTML page of links, handed to a sink one line at a time.
 * WriteLinkPage cuts the URL out of each line with LinkUrlOf, picks the visible text, and passes
 * both through AppendEscaped. MakeLinkPage takes the same path with a sink that gathers the page
 * in a string, its links not percent-encoded because client_hrefs defaults to false.
 */
#include "convert/link_page.h"

#include "convert/ascii_case.h"
#include "convert/url.h"
#include "convert/url_encode.h"
#include "text/strings.h"

namespace kirrow {

std::string LinkUrlOf(std::string_view line, CodePage cp) {
    std::string_view t = Trim(line);
    std::size_t p = FindLower(t, "http", cp);
    if (p == npos) p = FindLower(t, "ftp", cp);
    if (p == npos) return {};
    return std::string(t.substr(p));
}

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    // Start of the text not yet copied. For "a&b" the '&' at 1 flushes "a", adds the entity and
    // sets run to 2; the append after the loop brings "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            default:
                // Goes on with the for loop, so plain characters stay in the pending run.
                continue;
        }
        out.append(text.substr(run, i - run));
        out += entity;
        run = i + 1;
    }
    out.append(text.substr(run));
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

void WriteLinkPage(const DocLines& lines, int LinkTextMode, CodePage cp, const LineSink& sink,
                   bool client_hrefs) {
    // The link texts are in the document's code page: the page says which.
    sink(cp == CodePage::Utf8 ? "<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>"
                              : "<HTML><HEAD><META charset=\"Shift_JIS\"></HEAD><BODY>");
    std::string link;  // reused for every line
    lines.ForEach([&](std::string_view line) {
        std::string url = LinkUrlOf(line, cp);
        // Leaves only the lambda: a line without a URL gives no output and the next one follows.
        if (url.empty()) return;
        std::string text;
        if (LinkTextMode == kLinkFullUrl) {
            text = url;
        } else {
            text = UrlFileWithExt(url, cp);
            if (text.empty()) text = UrlLastName(line, cp);
        }
        link = "<A HREF=\"";
        // Escaping comes last, so it also covers what ClientUrl returns.
        AppendEscaped(link, client_hrefs ? ClientUrl(url, cp) : url);
        link += "\">";
        AppendEscaped(link, text);
        link += "</A><br>";
        // The sink must use or copy the bytes before it returns, as the next URL overwrites them.
        sink(link);
    });
    sink("</BODY></HTML>");
}

std::string MakeLinkPage(const std::vector<std::string_view>& lines, int LinkTextMode, CodePage cp) {
    std::string page;
    WriteLinkPage(DocLines::OfList(lines), LinkTextMode, cp, CrLfSink(page));
    return page;
}

}  // namespace kirrow
