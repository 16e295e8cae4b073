/*
 * Pins how lines of text become an HTML page of links: a line that holds a URL adds one anchor, a
 * line without one adds nothing. LinkUrlOf is checked by itself first, then MakeLinkPage through a
 * helper that cuts the fixed head and tail away, so its tables show just the markup that one line
 * adds. The last two tests compare whole pages, where the character set named in the META tag
 * counts too.
 */
#include "convert/link_page.h"

#include <gtest/gtest.h>

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
using Views = std::vector<std::string_view>;

TEST(LinkUrlOf, FromTheScheme) {
    struct Case {
        std::string line, url;
    } cases[] = {
        {"http://srv.example/p/a.jpg", "http://srv.example/p/a.jpg"},
        {"  see HTTP://srv.example/a.jpg now ", "HTTP://srv.example/a.jpg now"},
        {"ftp://srv.example/http.zip", "http.zip"},
        {"x ftp://srv.example/a.zip", "ftp://srv.example/a.zip"},
        {"img/a.jpg", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkUrlOf(c.line, kSjis), c.url) << c.line;
}

std::string LinkLine(std::string_view line, int mode = kLinkFileName) {
    std::string page = MakeLinkPage(Views{line}, mode, kSjis);
    const std::string head = "<HTML><HEAD><META charset=\"Shift_JIS\"></HEAD><BODY>\r\n",
                      tail = "</BODY></HTML>\r\n";
    EXPECT_TRUE(page.starts_with(head) && page.ends_with(tail)) << page;
    return page.substr(head.size(), page.size() - head.size() - tail.size());
}

// The text is normally what follows the last slash, a closing slash left out first: /p/sub/ gives
// sub. Two rows pin an empty text: a host with no slash after it, and an indented URL that ends in
// a slash.
TEST(MakeLinkPage, LinkTexts) {
    struct Case {
        std::string line, link;
    } cases[] = {
        {"http://srv.example/p/a.jpg", "<A HREF=\"http://srv.example/p/a.jpg\">a.jpg</A><br>\r\n"},
        {"http://srv.example/p/sub/", "<A HREF=\"http://srv.example/p/sub/\">sub</A><br>\r\n"},
        {"http://srv.example/p/sub", "<A HREF=\"http://srv.example/p/sub\">sub</A><br>\r\n"},
        {"http://srv.example/", "<A HREF=\"http://srv.example/\">srv.example</A><br>\r\n"},
        {"http://srv.example", "<A HREF=\"http://srv.example\"></A><br>\r\n"},
        {"  http://srv.example/p/sub/", "<A HREF=\"http://srv.example/p/sub/\"></A><br>\r\n"},
        {"URL: http://srv.example/a.jpg", "<A HREF=\"http://srv.example/a.jpg\">a.jpg</A><br>\r\n"},
        {"ftp://srv.example/http.zip", "<A HREF=\"http.zip\">http.zip</A><br>\r\n"},
        {"img/a.jpg", ""},
        // Markup in a URL stays text in the page.
        {"http://h/a.cgi?x=1&y=\"<b>\"",
         "<A "
         "HREF=\"http://h/a.cgi?x=1&amp;y=&quot;&lt;b&gt;&quot;\">a.cgi?x=1&amp;y=&quot;&lt;b&gt;&quot;</A>"
         "<br>\r\n"},
        {"http://h/\"><script>x.jpg",
         "<A HREF=\"http://h/&quot;&gt;&lt;script&gt;x.jpg\">&quot;&gt;&lt;script&gt;x.jpg</A><br>\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkLine(c.line), c.link) << c.line;
    EXPECT_EQ(LinkLine("http://srv.example", kLinkFullUrl),
              "<A HREF=\"http://srv.example\">http://srv.example</A><br>\r\n");
    // Words before the scheme are dropped in this mode too, and the & is escaped in the text as
    // well as in the address.
    EXPECT_EQ(LinkLine("a http://h/a&b.jpg", kLinkFullUrl),
              "<A HREF=\"http://h/a&amp;b.jpg\">http://h/a&amp;b.jpg</A><br>\r\n");
}

TEST(MakeLinkPage, PageWithoutLinks) {
    // A line without a link adds not even a line break, so head and tail meet.
    EXPECT_EQ(MakeLinkPage(Views{"リスト化対象の拡張子がありませんでした"}, kLinkFileName, CodePage::Utf8),
              "<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>\r\n</BODY></HTML>\r\n");
}

// The page says which code page its link texts are in, so a browser shows them right.
TEST(MakeLinkPage, DeclaresItsCodePage) {
    struct Case {
        CodePage cp;
        std::string_view line, page;
    } cases[] = {
        {kSjis, "http://h/\x89\xe6.jpg",
         "<HTML><HEAD><META charset=\"Shift_JIS\"></HEAD><BODY>\r\n"
         "<A HREF=\"http://h/\x89\xe6.jpg\">\x89\xe6.jpg</A><br>\r\n</BODY></HTML>\r\n"},
        {CodePage::Utf8, "http://h/画.jpg",
         "<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>\r\n"
         "<A HREF=\"http://h/画.jpg\">画.jpg</A><br>\r\n</BODY></HTML>\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeLinkPage(Views{c.line}, kLinkFileName, c.cp), c.page) << c.line;
}

}  // namespace
}  // namespace kirrow
