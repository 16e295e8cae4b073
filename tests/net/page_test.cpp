// The page rules: a page's status and type, and its code page from the
// header, its own <meta> or neither.
#include "net/page.h"

#include <gtest/gtest.h>

#include "test_server.h"

namespace kirrow::net {
namespace {

// Table-driven tests run the label and code page functions on literal strings, then ReadPage on
// whole pages built in memory, and last FetchPage against a local web server. The label found by
// the header or meta parser decides whether bytes stay in a code page the program reads itself or
// are converted to UTF-8. The PageFetch tests share one server process, started before the first
// of them and ended after the last.
const std::string kNihonUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本

// The parameter name matches in either case, blanks around the equals sign and after the value are
// dropped, and quotes are removed. The label itself keeps its spelling, so Shift_JIS comes back
// with its capitals. A missing or empty charset gives an empty string, not an error.
TEST(PageCharset, FromTheContentType) {
    const struct {
        const char* type;
        const char* label;
    } cases[] = {
        {"text/html; charset=Shift_JIS", "Shift_JIS"},
        {"text/html;charset=\"utf-8\"", "utf-8"},
        {"text/html; foo=bar; CHARSET = euc-jp ", "euc-jp"},
        {"text/html", ""},
        {"text/html; charset=", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CharsetOfType(c.type), c.label) << c.type;
}

// An unquoted value runs on to the closing bracket, so charset=utf-8/> yields "utf-8/" with the
// slash. A content attribute counts only beside http-equiv, which is why the description tag is
// passed over and gbk is found. A tag that merely begins with "meta" does not count, and neither
// does one that starts after kMetaReach bytes.
TEST(PageCharset, FromThePagesOwnMeta) {
    const struct {
        std::string page;
        const char* label;
    } cases[] = {
        {"<html><head><meta charset=\"shift_jis\">", "shift_jis"},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">", "EUC-JP"},
        {"<meta content='text/html;charset=iso-2022-jp' http-equiv=content-type>", "iso-2022-jp"},
        {"<meta charset=utf-8/>", "utf-8/"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset='windows-1252'\">", "windows-1252"},
        {"<meta name=\"description\" content=\"charset=x\"><meta charset=gbk>", "gbk"},
        {"<metadata charset=x>", ""},
        {"<p>no meta</p>", ""},
        {std::string(kMetaReach, ' ') + "<meta charset=euc-jp>", ""},
    };
    // The last page begins with kMetaReach blanks, so only its first 80 characters go into a
    // failure message.
    for (const auto& c : cases) EXPECT_EQ(MetaCharset(c.page), c.label) << c.page.substr(0, 80);
}

TEST(PageCharset, OwnCodePagesAndConversions) {
    EXPECT_EQ(OwnCodePage("Shift_JIS"), CodePage::Cp932);
    EXPECT_EQ(OwnCodePage("windows-31j"), CodePage::Cp932);
    EXPECT_EQ(OwnCodePage("CP932"), CodePage::Cp932);
    EXPECT_EQ(OwnCodePage("UTF-8"), CodePage::Utf8);
    EXPECT_EQ(OwnCodePage("euc-jp"), std::nullopt);

    const struct {
        const char* label;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"EUC-JP", "\xC6\xFC\xCB\xDC", kNihonUtf8},
        {"ISO-2022-JP", "\x1B$BF|K\\\x1B(B", kNihonUtf8},
        {"windows-1252", "\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},
        {"iso-8859-1", "caf\xE9", "caf\xC3\xA9"},
        {"us-ascii", "plain", "plain"},
        {"GBK", "\xC8\xD5\xB1\xBE", kNihonUtf8},
        {"Big5", "\xA4\xE9\xA5\xBB", kNihonUtf8},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertToUtf8(c.bytes, c.label), c.utf8) << c.label;
    // An unknown or empty label gives nullopt here and does not throw; the exception for an
    // unknown label comes from ReadPage.
    EXPECT_EQ(ConvertToUtf8("x", "x-no-such-code"), std::nullopt);
    EXPECT_EQ(ConvertToUtf8("x", ""), std::nullopt);
}

TEST(PageCharset, ReadPageTakesHeaderThenMetaThenNothing) {
    // 93 FA 96 7B is the Shift-JIS form of the two characters in kNihonUtf8.
    const std::string sjis_meta = "<meta charset=\"Shift_JIS\">\x93\xFA\x96\x7B";
    // Header and meta disagree on purpose, and the bytes after the tag are EUC-JP, so only the
    // header's label gives the right text. After conversion cp is Utf8 although the label was
    // another, and the tag stays in the text unchanged.
    PageText by_header =
        ReadPage({"http://h/", "text/html; charset=EUC-JP", "<meta charset=\"Shift_JIS\">\xC6\xFC\xCB\xDC"});
    EXPECT_EQ(by_header.from, LabelFrom::Header);
    EXPECT_TRUE(by_header.converted);
    EXPECT_EQ(by_header.cp, CodePage::Utf8);
    EXPECT_EQ(by_header.text, "<meta charset=\"Shift_JIS\">" + kNihonUtf8);

    // Shift_JIS is an own code page, so the text must come back byte for byte with converted left
    // false.
    PageText by_meta = ReadPage({"http://h/", "text/html", sjis_meta});
    EXPECT_EQ(by_meta.from, LabelFrom::Meta);
    EXPECT_EQ(by_meta.label, "Shift_JIS");
    EXPECT_EQ(by_meta.cp, CodePage::Cp932);
    EXPECT_FALSE(by_meta.converted);
    EXPECT_EQ(by_meta.text, sjis_meta);

    // With no label anywhere cp stays empty; ReadPage does not guess from the bytes.
    PageText none = ReadPage({"http://h/", "text/html", "\x93\xFA"});
    EXPECT_EQ(none.from, LabelFrom::None);
    EXPECT_EQ(none.cp, std::nullopt);

    // A UTF-8 byte order mark outranks even the header's label.
    PageText bom = ReadPage({"http://h/", "text/html; charset=shift_jis", "\xEF\xBB\xBFx"});
    EXPECT_EQ(bom.cp, CodePage::Utf8);

    try {
        ReadPage({"http://h/p", "text/html; charset=x-kirrow", "x"});
        FAIL() << "an unknown label was read";
    } catch (const FetchError& e) {
        EXPECT_EQ(e.fault(), Fault::Charset);
        EXPECT_EQ(e.detail(), "x-kirrow");
        EXPECT_EQ(e.url(), "http://h/p");
    }
}

// The query and fragment are cut off before the last slash is sought, so the slash in ?x=1/2 or
// #top/5 does not count. An address without a path gets a slash after its host or port.
TEST(PageFolder, IsThePathUpToItsLastSlash) {
    const struct {
        const char* address;
        const char* folder;
    } cases[] = {
        {"http://h/a/page.html", "http://h/a/"},
        {"http://h/a/cookie", "http://h/a/"},
        {"http://h/a/", "http://h/a/"},
        {"http://h", "http://h/"},
        {"https://h:8443?x=1", "https://h:8443/"},
        {"http://h/a/page?x=1/2#top/5", "http://h/a/"},
        {"http://h/a/#/b", "http://h/a/"},
    };
    for (const auto& c : cases) EXPECT_EQ(PageFolder(c.address), c.folder) << c.address;
}

class PageFetch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::DropProxies();
        server_ = new test::TestServer();
    }
    static void TearDownTestSuite() { delete server_; }
    static Request Get(const std::string& path) {
        Request r;
        r.url = server_->Url(path);
        return r;
    }
    // Returns the error of a fetch that must fail. ADD_FAILURE is used because FAIL returns
    // without a value and cannot stand in a function that returns one; the blank error after it
    // lets the caller go on to its own checks.
    static FetchError ErrorOf(const Request& r, bool any_type = false) {
        try {
            FetchPage(r, any_type);
        } catch (const FetchError& e) {
            return e;
        }
        ADD_FAILURE() << r.url << " was taken";
        return FetchError(Fault::Transfer, "", "");
    }
    static test::TestServer* server_;
};
test::TestServer* PageFetch::server_ = nullptr;

TEST_F(PageFetch, TakesAPageAfterRedirects) {
    // The page carries the address reached after the redirects, not the one asked for.
    Page p = FetchPage(Get("/redirect/2"));
    EXPECT_EQ(p.url, server_->Url("/page.html"));
    EXPECT_EQ(p.content_type, "text/html");
    EXPECT_NE(p.body.find("a.jpg"), std::string::npos);
}

TEST_F(PageFetch, RefusesAStatusOtherThan2xx) {
    for (const auto& [path, words] :
         {std::pair{"/status/404", "404 Not Found"}, std::pair{"/status/500", "500 Internal Server Error"}}) {
        FetchError e = ErrorOf(Get(path));
        EXPECT_EQ(e.fault(), Fault::Status) << path;
        EXPECT_EQ(e.detail(), words) << path;
        EXPECT_EQ(e.url(), server_->Url(path));
    }
}

TEST_F(PageFetch, RefusesWhatIsNotAPageUnlessAnyType) {
    FetchError e = ErrorOf(Get("/echo"));
    EXPECT_EQ(e.fault(), Fault::NotAPage);
    EXPECT_EQ(e.detail(), "application/json");

    Page any = FetchPage(Get("/echo"), true);
    EXPECT_NE(any.body.find(R"("accept": "text/html,application/xhtml+xml)"), std::string::npos) << any.body;

    // A caller's own Accept header replaces the default one. The closing quote in the searched
    // text makes sure that nothing was appended to it.
    Request own = Get("/echo");
    own.headers = {"Accept: */*"};
    EXPECT_NE(FetchPage(own, true).body.find(R"("accept": "*/*")"), std::string::npos);
}

}  // namespace
}  // namespace kirrow::net
