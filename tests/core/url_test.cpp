/*
 * Checks how a base address is split and how links are resolved against it. SplitBaseUrl turns the
 * base into decoded pieces and a folder URL, and that BaseUrl then goes into ResolveLink, or into
 * ResolveLinkParts, whose result is compared with the same expected URL. The random test ties
 * IsPlainRelativeLink to both IsAbsoluteLink and ResolveLinkParts, so a change to one of them can
 * fail there. The remaining tests take URLs apart on their own, without a base.
 */
#include "convert/url.h"

#include <gtest/gtest.h>

#include <random>

#include "text/errors.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
using Pieces = std::vector<std::string>;

TEST(SplitBaseUrl, FolderUrlAndPieces) {
    struct Case {
        std::string base;
        Pieces pieces;
        // A last piece with a dot counts as a file and is left out of the folder, even before a
        // closing slash, as "old.pics/" shows. One without a dot is a folder and gains the slash:
        // ".../a/b" gives ".../a/b/". The host keeps its place despite its dots. With no host at
        // all the folder is empty.
        std::string folder;
    } cases[] = {
        {"http://srv.example/a/b/page.html",
         {"http:", "srv.example", "a", "b", "page.html"},
         "http://srv.example/a/b/"},
        {"http://srv.example/a/b/", {"http:", "srv.example", "a", "b"}, "http://srv.example/a/b/"},
        {"http://srv.example/a/b", {"http:", "srv.example", "a", "b"}, "http://srv.example/a/b/"},
        {"http://srv.example", {"http:", "srv.example"}, "http://srv.example/"},
        {"http://srv.example/old.pics/", {"http:", "srv.example", "old.pics"}, "http://srv.example/"},
        {"ftp://srv.example/pub/file.zip",
         {"ftp:", "srv.example", "pub", "file.zip"},
         "ftp://srv.example/pub/"},
        // Pieces are decoded, the folder URL keeps the escapes as typed.
        {"http://srv.example/my%20dir/a+b/",
         {"http:", "srv.example", "my dir", "a b"},
         "http://srv.example/my%20dir/a+b/"},
        {" http://srv.example/", {" http:", "srv.example"}, " http://srv.example/"},
        {"", {""}, ""},
        {"http:", {"http:"}, ""},
    };
    for (const auto& c : cases) {
        BaseUrl base = SplitBaseUrl(c.base, kSjis);
        EXPECT_EQ(base.pieces, c.pieces) << c.base;
        EXPECT_EQ(base.folder_url, c.folder) << c.base;
    }
    // A malformed escape in the base throws; it is not kept as literal text.
    EXPECT_THROW(SplitBaseUrl("http://srv.example/%zz/", kSjis), ConvertError);
    EXPECT_EQ(FolderPieces(SplitBaseUrl("http://srv.example/a/b/page.html", kSjis).pieces, kSjis),
              (Pieces{"http:", "srv.example", "a", "b"}));
}

struct LinkCase {
    std::string base, link;
    bool option;
    std::string url;
};

TEST(ResolveLink, AgainstTheBase) {
    const std::string page = "http://srv.example/a/b/page.html";
    LinkCase cases[] = {
        {page, "x.jpg", true, "http://srv.example/a/b/x.jpg"},
        {page, "img/x.jpg", true, "http://srv.example/a/b/img/x.jpg"},
        {page, "./x.jpg", true, "http://srv.example/a/b/x.jpg"},
        {page, "../x.jpg", true, "http://srv.example/a/x.jpg"},
        {page, "../../x.jpg", true, "http://srv.example/x.jpg"},
        {page, "../../../x.jpg", true, "http://srv.example/x.jpg"},
        {page, "  x.jpg ", true, "http://srv.example/a/b/x.jpg"},
        {page, "../x.jpg ", true, "http://srv.example/a/x.jpg"},
        {page, "../x.jpg", false, "http://srv.example/a/b/../x.jpg"},
        // Dot segments resolve in place, only in the path.
        {page, "img/../x.jpg", true, "http://srv.example/a/b/x.jpg"},
        {page, "a/b/../c.jpg", true, "http://srv.example/a/b/a/c.jpg"},
        {page, "v.cgi?u=../x.jpg", true, "http://srv.example/a/b/v.cgi?u=../x.jpg"},
        {page, "../v.cgi?u=../x", true, "http://srv.example/a/v.cgi?u=../x"},
        // Root- and scheme-relative links.
        {page, "/img/x.jpg", true, "http://srv.example/img/x.jpg"},
        {page, "/img/../x.jpg", true, "http://srv.example/x.jpg"},
        {page, "//cdn.example/x.jpg", true, "http://cdn.example/x.jpg"},
        {"https://srv.example/p/", "//cdn.example/x.jpg", true, "https://cdn.example/x.jpg"},
        // The base's own scheme and typed escapes are kept.
        {"ftp://srv.example/pub/", "../x.zip", true, "ftp://srv.example/x.zip"},
        {"https://srv.example/my%20dir/sub/", "../x.jpg", true, "https://srv.example/my%20dir/x.jpg"},
        {"http://srv.example", "../x.jpg", true, "http://srv.example/x.jpg"},
        // No usable base: relative links stay relative.
        {"", "x.jpg", true, "x.jpg"},
        {"", "../x.jpg", true, "x.jpg"},
        {"", "/x.jpg", true, "x.jpg"},
        {"", "//cdn.example/x.jpg", true, "/cdn.example/x.jpg"},
        // A base of a scheme alone still gives scheme-relative links their scheme.
        {"http://", "//cdn.example/x.jpg", true, "http://cdn.example/x.jpg"},
        {"https://", "//cdn.example/x.jpg", false, "https://cdn.example/x.jpg"},
    };
    for (const auto& c : cases) {
        BaseUrl base = SplitBaseUrl(c.base, kSjis);
        EXPECT_EQ(ResolveLink(base, c.link, c.option, kSjis), c.url) << c.base << " + " << c.link;
        // In pieces: the folder URL's start and a view into the link, where it is no URL built whole.
        std::string made;
        LinkParts parts = ResolveLinkParts(base, c.link, c.option, kSjis, made);
        // A URL built whole has no head and tail to compare; ResolveLink above has already checked
        // its text.
        if (parts.made) continue;
        // This views the very string given to the call, so the tail's pointers can be compared
        // with its bounds.
        std::string_view link = c.link;
        EXPECT_TRUE(parts.tail.empty() ||
                    (parts.tail.data() >= link.data() &&
                     parts.tail.data() + parts.tail.size() <= link.data() + link.size()))
            << c.base << " + " << c.link;
        // The head is a count of characters from the front of folder_url, so head and tail joined
        // must equal what ResolveLink returned.
        EXPECT_EQ(base.folder_url.substr(0, parts.head) + std::string(parts.tail), c.url)
            << c.base << " + " << c.link;
    }
}

// "../" and "://" are found wherever they stand in links short and long
// (searched sixteen places at a time, the last places apart), and only at a
// character start.
TEST(ResolveLink, MarksFoundAtEveryPlace) {
    const BaseUrl base = SplitBaseUrl("http://srv.example/a/b/", kSjis);
    // Starts at 1 because with no padding "/../c" would be a root-relative link. Going up to 39
    // moves the mark across more than two blocks of sixteen.
    for (std::size_t before = 1; before < 40; ++before) {
        // With 0 the "://" ends the link, which exercises the last places; 17 leaves more than a
        // whole block behind the mark.
        for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{17}}) {
            std::string pad(before, 'x'), end(after, 'y');
            EXPECT_EQ(ResolveLink(base, pad + "/../c" + end, true, kSjis), "http://srv.example/a/b/c" + end)
                << before << " " << after;
            EXPECT_TRUE(IsAbsoluteLink(pad + "http://" + end, kSjis)) << before << " " << after;
            EXPECT_FALSE(IsAbsoluteLink(pad + "http:/" + end, kSjis)) << before << " " << after;
            // The quick yes: never with a mark, always without one up to its length.
            EXPECT_FALSE(IsPlainRelativeLink(pad + "/../c" + end)) << before << " " << after;
            EXPECT_FALSE(IsPlainRelativeLink(pad + "http://" + end)) << before << " " << after;
            // The 6 is the length of "http:/", so the bound applies to the whole link: 64
            // characters at most.
            EXPECT_EQ(IsPlainRelativeLink(pad + "http:/" + end), before + 6 + after <= 64)
                << before << " " << after;
            // These are the characters of both marks in an order that forms neither, so single
            // dots, colons and slashes must not cause a no.
            EXPECT_EQ(IsPlainRelativeLink(pad + "./.:/" + end), before + 5 + after <= 64)
                << before << " " << after;
            // After a lead byte, "h" is a second byte and the scheme no scheme.
            EXPECT_FALSE(IsAbsoluteLink(pad + "\x82http://" + end, kSjis)) << before << " " << after;
            // In UTF-8 the byte 0x82 does not start a character, so it cannot swallow the "h" and
            // the scheme stands.
            EXPECT_TRUE(IsAbsoluteLink(pad + "\x82http://" + end, CodePage::Utf8)) << before << " " << after;
        }
    }
}

// Where the quick yes is given, the link is resolved as it says.
TEST(ResolveLink, PlainRelativeLinksAppendToTheFolder) {
    // Marks also arise where fragments meet, such as ".." before "/" or ":" before "//". The byte
    // 0x82 can take the fragment after it as its second byte.
    const char* pieces[] = {"a", "/", ".", ":", " ", "\t", "\x82", "..", "//", "?", "#", "http"};
    // The fixed seed gives the same links on every run, so a failure can be repeated.
    std::mt19937 rng(3);
    int yes = 0;
    for (const char* b : {"http://srv.example/a/b/c.html", "", "h/x", "https://"}) {
        const BaseUrl base = SplitBaseUrl(b, kSjis);
        for (int i = 0; i < 20000; ++i) {
            std::string link;
            // Takes 0 to 23 fragments, so the link may be empty or run past 64 characters.
            for (std::size_t n = rng() % 24; n > 0; --n) link += pieces[rng() % std::size(pieces)];
            // Only a yes makes a promise. A no may be given to a link that would resolve just as
            // simply, so it is not checked.
            if (!IsPlainRelativeLink(link)) continue;
            ++yes;
            std::string made;
            LinkParts parts = ResolveLinkParts(base, link, true, kSjis, made);
            EXPECT_FALSE(IsAbsoluteLink(link, kSjis)) << link;
            EXPECT_FALSE(parts.made) << link;
            EXPECT_EQ(parts.head, base.folder_url.size()) << link;
            // The tail must be the link itself, untrimmed. ResolveLink drops outer spaces, so a
            // link that has them must not get a yes.
            EXPECT_EQ(parts.tail.data(), link.data()) << link;
            EXPECT_EQ(parts.tail.size(), link.size()) << link;
        }
    }
    // Without this the test would pass with nothing checked if the quick test always said no.
    EXPECT_GT(yes, 1000);
}

TEST(UrlNames, SchemelessBaseAndHost) {
    EXPECT_TRUE(IsSchemelessBase("srv.example/dir/", kSjis));
    // One slash after the colon does not make a scheme, while a leading space, as below, does not
    // hide one.
    EXPECT_TRUE(IsSchemelessBase("http:/srv.example/", kSjis));
    EXPECT_FALSE(IsSchemelessBase("", kSjis));
    EXPECT_FALSE(IsSchemelessBase("http://srv.example/", kSjis));
    EXPECT_FALSE(IsSchemelessBase(" ftp://srv.example/", kSjis));
    struct Case {
        // The host ends at a slash, "?" or "#". User data before "@" is dropped and letter case is
        // kept. A port goes only if numeric: ":8080" is cut, ":x" stays. Brackets remain around an
        // IPv6 address.
        std::string_view url, host;
    } cases[] = {
        {"http://srv.example/a/b.jpg", "srv.example"},
        {"http://SRV.example:8080?x", "SRV.example"},
        {"https://user:pw@srv.example#top", "srv.example"},
        {"http://[::1]:80/x", "[::1]"},
        {"http://[::1]/x", "[::1]"},
        {"http://srv.example:x/", "srv.example:x"},
        {"srv.example/a", ""},
        {"http://", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlHost(c.url, kSjis), c.host) << c.url;
}

TEST(UrlNames, TestsAndNames) {
    EXPECT_TRUE(IsDownloadUrl("ftp://srv.example/a.zip", kSjis));
    EXPECT_TRUE(IsDownloadUrl("https://srv.example/a.zip", kSjis));
    EXPECT_FALSE(IsDownloadUrl("http://srv.example/BBLhGdTS.jpg", kSjis));
    // Letter case is ignored and the colon is enough, but "http" without it is not.
    EXPECT_TRUE(IsDownloadUrl("HTTP:", kSjis));
    EXPECT_FALSE(IsDownloadUrl("mailto:x", kSjis));
    EXPECT_FALSE(IsDownloadUrl("http", kSjis));
    EXPECT_TRUE(HasUrlPath("http://srv.example/", kSjis));
    EXPECT_FALSE(HasUrlPath("http://srv.example", kSjis));
    // A slash counts as a path only after "://" and a host.
    EXPECT_FALSE(HasUrlPath("mailto:a/b", kSjis));
    EXPECT_EQ(UrlFileName("http://srv.example/a/x.jpg", kSjis), "x.jpg");
    EXPECT_EQ(UrlFileName("http://srv.example", kSjis), "srv.example");
    EXPECT_EQ(UrlFileName("http://srv.example/a/", kSjis), "");
    // Without a scheme there is no file name, even after a slash.
    EXPECT_EQ(UrlFileName("a/b", kSjis), "");
    EXPECT_EQ(UrlFileName("abc", kSjis), "");
    EXPECT_EQ(UrlFileWithExt("http://srv.example/a/x.jpg", kSjis), "x.jpg");
    EXPECT_EQ(UrlFileWithExt("http://srv.example/a/b/", kSjis), "");
    // Here the last piece needs a dot to count as a file.
    EXPECT_EQ(UrlFileWithExt("http://srv.example/a/b", kSjis), "");
    // A closing slash is skipped, so the folder's own name comes back, and the host's when no
    // folder is left.
    EXPECT_EQ(UrlLastName("http://srv.example/a/b/", kSjis), "b");
    EXPECT_EQ(UrlLastName("http://srv.example/", kSjis), "srv.example");
    EXPECT_EQ(UrlLastName("http://srv.example/a/x.jpg", kSjis), "x.jpg");
    EXPECT_EQ(ParentSteps("../../x.jpg", kSjis), 2);
    // Steps are counted anywhere in the link, not just at its start.
    EXPECT_EQ(ParentSteps("img/../x.jpg", kSjis), 1);
}

}  // namespace
}  // namespace kirrow
