// The listing's filters beyond the extension boxes, links that cannot be
// downloaded, and the order of CP932 URLs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/listing.h"
#include "convert/sort_items.h"
#include "convert/url.h"
#include "convert/url_pattern.h"
#include "text/cores.h"
#include "text/strings.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
using Urls = std::vector<std::string>;
using Links = std::vector<std::string_view>;

Urls List(const Links& links, const std::string& base, const ListFilters& filters = {}, CodePage cp = kSjis) {
    return ListUrls(links, base, filters, cp).ToVector();
}

// A scheme is matched without regard to case and after leading blanks, but only as a whole word
// before a colon: mailto.jpg and datax:y.jpg are ordinary links. A # counts only at the start, so
// a fragment behind an address does not matter, and an empty link passes too.
TEST(IsDownloadableLink, SchemesAndFragments) {
    for (std::string_view link :
         {"mailto:x@y.jpg", " JavaScript:void(0).jpg", "data:image/png;base64,AA.png", "TEL:123.jpg",
          "about:blank.jpg", "blob:http://h/x.jpg", "#top.jpg", "\t#a"}) {
        EXPECT_FALSE(IsDownloadableLink(link)) << link;
    }
    for (std::string_view link : {"a.jpg", "http://h/#x.jpg", "mailto.jpg", "datax:y.jpg", "", "tel/x.jpg"}) {
        EXPECT_TRUE(IsDownloadableLink(link)) << link;
    }
}

// This holds whatever the filters say: neither all nor an only_ext of jpg, which several of the
// endings here would satisfy, brings such a link back.
TEST(Listing, UndownloadableLinksAreNeverListed) {
    Links links = {"mailto:x@y.jpg", "javascript:open('http://srv.example/a.jpg')", "data:a.jpg", "#top.jpg",
                   "b.jpg"};
    ListFilters all, only;
    all.all = true;
    only.only = true;
    only.only_ext = "jpg";
    for (const ListFilters& f : {ListFilters{}, all, only}) {
        EXPECT_EQ(List(links, "http://srv.example/doc/", f), Urls{"http://srv.example/doc/b.jpg"});
    }
}

TEST(FieldWords, CommasAndBlanks) {
    EXPECT_EQ(FieldWords(" jpg, png  webp,,gif "),
              (std::vector<std::string_view>{"jpg", "png", "webp", "gif"}));
    EXPECT_TRUE(FieldWords(" , ").empty());
}

// only replaces the usual extensions, also adds to them; .jpg is listed by default, which is why
// a.jpg appears under also. Extensions match in either case and with or without a leading dot, and
// only at the end of the URL, so e.png?x=1 stays out.
TEST(Listing, SeveralExtensionsInOneField) {
    Links links = {"a.jpg", "b.PNG", "c.webp", "d.gif", "e.png?x=1"};
    ListFilters only;
    only.only = true;
    for (const char* field : {"jpg,png webp", " .jpg , .png,webp"}) {
        only.only_ext = field;
        EXPECT_EQ(List(links, "http://h/", only),
                  (Urls{"http://h/a.jpg", "http://h/b.PNG", "http://h/c.webp"}))
            << field;
    }
    ListFilters also;
    also.also = true;
    also.also_ext = "gif webp";
    EXPECT_EQ(List(links, "http://h/", also), (Urls{"http://h/a.jpg", "http://h/c.webp", "http://h/d.gif"}));
    // One word reads as before: the whole field, trimmed.
    EXPECT_EQ(ExtFilterList(also, kSjis), (std::vector<std::string>{".gif", ".webp"}));
    also.also_ext = "   ";
    // A field with no word in it still yields one entry, a bare dot, instead of an empty list.
    EXPECT_EQ(ExtFilterList(also, kSjis), (std::vector<std::string>{"."}));
    // A stray comma beside one word parts it all the same.
    for (const char* field : {"png,", ",png", " png , ", ",.png,"}) {
        also.also_ext = field;
        EXPECT_EQ(ExtFilterList(also, kSjis), (std::vector<std::string>{".png"})) << field;
        only.only_ext = field;
        EXPECT_EQ(List(links, "http://h/", only), (Urls{"http://h/b.PNG"})) << field;
    }
    also.also_ext = " , ";
    EXPECT_EQ(ExtFilterList(also, kSjis), (std::vector<std::string>{"."}));
}

struct FilterCase {
    const char* name;
    ListFilters filters;
    Urls urls;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Starts from default filters, so a case sets just what it tests. The parameter is a plain
// function pointer, which a lambda converts to only without captures.
ListFilters With(void (*set)(ListFilters&)) {
    ListFilters f;
    set(f);
    return f;
}

class FilterCases : public ::testing::TestWithParam<FilterCase> {};

// Links on the page http://srv.example/p/ of all kinds the filters tell apart.
TEST_P(FilterCases, KeepTheUrlsTheyShould) {
    const FilterCase& c = GetParam();
    Links links = {"a.jpg",
                   "thumb/b.jpg",
                   "http://SRV.example:8080/c.jpg",
                   "http://cdn.example/d.jpg",
                   "//cdn.example/e.jpg",
                   "http://user@srv.example/BANNER-f.jpg",
                   "g.jpeg"};
    EXPECT_EQ(List(links, "http://srv.example/p/", c.filters), c.urls);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterCases,
    ::testing::Values(FilterCase{"exclude_words_ascii_case_blind",
                                 With([](ListFilters& f) { f.exclude = "Thumb, banner cdn"; }),
                                 {"http://srv.example/p/a.jpg", "http://srv.example/p/g.jpeg",
                                  "http://SRV.example:8080/c.jpg"}},
                      FilterCase{"same_host_ignores_case_port_and_user",
                                 With([](ListFilters& f) { f.same_host = true; }),
                                 {"http://srv.example/p/a.jpg", "http://srv.example/p/g.jpeg",
                                  "http://srv.example/p/thumb/b.jpg", "http://SRV.example:8080/c.jpg",
                                  "http://user@srv.example/BANNER-f.jpg"}},
                      FilterCase{"match_keeps",
                                 With([](ListFilters& f) { f.match = "/[a-c]\\.jpg$"; }),
                                 {"http://srv.example/p/a.jpg", "http://srv.example/p/thumb/b.jpg",
                                  "http://SRV.example:8080/c.jpg"}},
                      FilterCase{"skip_leaves_out_case_sensitive",
                                 With([](ListFilters& f) { f.skip = "banner|\\.jpeg"; }),
                                 {"http://cdn.example/d.jpg", "http://cdn.example/e.jpg",
                                  "http://srv.example/p/a.jpg", "http://srv.example/p/thumb/b.jpg",
                                  "http://SRV.example:8080/c.jpg", "http://user@srv.example/BANNER-f.jpg"}},
                      FilterCase{"skip_case_blind_when_asked",
                                 With([](ListFilters& f) {
                                     // The (?i) at the front holds for both alternatives, so
                                     // BANNER-f.jpg and the two cdn URLs go; match drops g.jpeg,
                                     // which does not end in jpg.
                                     f.skip = "(?i)banner|cdn";
                                     f.match = "jpg$";
                                 }),
                                 {"http://srv.example/p/a.jpg", "http://srv.example/p/thumb/b.jpg",
                                  "http://SRV.example:8080/c.jpg"}}),
    [](const auto& info) { return info.param.name; });

TEST(Listing, PatternsReadCp932AsBytesAndUtf8AsCharacters) {
    // 0x95 0x5C is a CP932 character whose second byte is "\".
    ListFilters f;
    // The + has to repeat the whole two-byte character, and its 0x5C must not be read as escaping
    // the +.
    f.match = "/\x95\x5C+\\.jpg$";
    EXPECT_EQ(List({"\x95\x5C\x95\x5C.jpg", "\x95.jpg", "a.jpg"}, "http://h/", f),
              Urls{"http://h/\x95\x5C\x95\x5C.jpg"});
    // A capital second byte does not fold under (?i): 0x83 0x41 is not 0x83 0x61.
    f.match = "(?i)/\x83\x41\\.JPG";
    EXPECT_EQ(List({"\x83\x41.jpg", "\x83\x61.jpg"}, "http://h/", f), Urls{"http://h/\x83\x41.jpg"});
    // Inside a class the two bytes are members of their own.
    f.match = "/[\x83\x41]+\\.jpg";
    EXPECT_EQ(List({"\x83\x41.jpg", "b.jpg"}, "http://h/", f), Urls{"http://h/\x83\x41.jpg"});
    // In a UTF-8 document "." is one character.
    f.match = "/.\\.jpg$";
    EXPECT_EQ(List({"\xE5\x86\x99.jpg", "ab.jpg"}, "http://h/", f, CodePage::Utf8),
              Urls{"http://h/\xE5\x86\x99.jpg"});
    // In CP932 the three bytes between / and .jpg are too many for the one byte that . takes, so
    // nothing matches.
    EXPECT_EQ(List({"\xE5\x86\x99.jpg", "ab.jpg"}, "http://h/", f, kSjis), Urls{});
}

// Outside a class a character becomes a group, so that a following + repeats both bytes, and
// (?-i:) keeps (?i) from folding the second one. Inside a class a group is impossible and the
// bytes stand as plain escapes. Where a class ends therefore matters: a ] right after [ is a
// member, the ] of [:alpha:] does not close the outer class, and an escaped [ opens none. A
// backslash before a two-byte character is dropped.
TEST(BytePattern, DoubleByteCharactersBecomeEscapes) {
    EXPECT_EQ(BytePattern("a\x95\x5C+"), "a(?-i:\\x95\\x5C)+");
    EXPECT_EQ(BytePattern("[\x95\x5C]"), "[\\x95\\x5C]");
    EXPECT_EQ(BytePattern("\\\x95\x5C"), "(?-i:\\x95\\x5C)");
    EXPECT_EQ(BytePattern("[]\x83\x41]\x83\x41"), "[]\\x83\\x41](?-i:\\x83\\x41)");
    EXPECT_EQ(BytePattern("[[:alpha:]\x83\x41]"), "[[:alpha:]\\x83\\x41]");
    EXPECT_EQ(BytePattern("\\[\x83\x41"), "\\[(?-i:\\x83\\x41)");
}

TEST(Listing, BadPatternsAndSameHostWithoutBaseStopBeforeAnyWork) {
    struct Bad {
        ListFilters filters;
        std::string base;
        MessageId kind;
    };
    ListFilters match, skip, host, utf;
    match.match = "(";
    skip.skip = "a{2,1}";
    host.same_host = true;
    for (const Bad& bad :
         {Bad{match, "http://h/", MessageId::BadMatch}, Bad{skip, "http://h/", MessageId::BadSkip},
          Bad{host, "", MessageId::SameHostWithoutBase},
          Bad{host, "http://", MessageId::SameHostWithoutBase}}) {
        try {
            // Building the listing is enough to raise the error; no link has been handed over yet.
            UrlListing listing(bad.base, bad.filters, kSjis);
            // Does not return, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "no error for base " << bad.base;
        } catch (const ListingError& e) {
            EXPECT_EQ(e.message().id, bad.kind);
            EXPECT_EQ(e.message().Value(1).empty(), bad.kind == MessageId::SameHostWithoutBase);
        }
    }
    // An empty answer means the pattern can be used. The byte 0xFF is refused in UTF-8, where it
    // can never occur, but not in CP932.
    EXPECT_NE(PatternProblem("(", kSjis), "");
    EXPECT_NE(PatternProblem("\xFF", CodePage::Utf8), "");  // not UTF-8
    EXPECT_EQ(PatternProblem("\xFF", kSjis), "");
    EXPECT_EQ(PatternProblem("(?i)a+", CodePage::Utf8), "");
}

TEST(Listing, CountAndStatsTellWhatTheListWouldHold) {
    Links links = {"a.jpg", "a.jpg",     "./a.jpg", "mailto:x", "BBLhGdTS.jpg",
                   "c.gif", "thumb.jpg", "x.jpg",   "y.jpg"};
    ListFilters f;
    f.exclude = "thumb";
    f.skip = "x";
    UrlListing listing("http://h/", f, kSjis);
    ListingStats stats;
    Urls urls = listing.List(links, &stats).ToVector();
    EXPECT_EQ(urls, (Urls{"http://h/a.jpg", "http://h/y.jpg"}));
    EXPECT_EQ(listing.Count(links), urls.size());
    // Each link is counted under one outcome: five dropped for different reasons, 2 duplicates and
    // 2 URLs make 9. ./a.jpg is a duplicate because it resolves to the same URL as a.jpg.
    EXPECT_EQ(stats.links, 9u);
    EXPECT_EQ(stats.not_downloadable, 1u);
    EXPECT_EQ(stats.excluded_file, 1u);
    EXPECT_EQ(stats.by_extension, 1u);
    EXPECT_EQ(stats.by_words, 1u);
    EXPECT_EQ(stats.by_skip, 1u);
    EXPECT_EQ(stats.duplicates, 2u);
    EXPECT_EQ(stats.urls, 2u);
}

TEST(Listing, Cp932SortFoldsOnlyLettersOfTheirOwn) {
    // 0x83 0x41 (a katakana) sorts before 0x83 0x5C (another): its second
    // byte "A" is no letter of its own.
    EXPECT_EQ(List({"\x83\x5C/a.zip", "\x83\x41.zip", "B.zip", "a.zip"}, "http://h/",
                   With([](ListFilters& f) { f.all = true; })),
              (Urls{"http://h/a.zip", "http://h/B.zip", "http://h/\x83\x41.zip", "http://h/\x83\x5C/a.zip"}));
}

// A URL in two pieces is read as one: a character may start in the head
// and end in the tail.
TEST(Listing, Cp932CapitalSecondByteAcrossHeadAndTail) {
    struct Case {
        std::string_view head, tail;
        bool capital;
    };
    const Case cases[] = {
        {"", "x\x83\x41.jpg", true},
        {"", "x\x83\x61.jpg", false},
        {"http://h/\x83", "A.jpg", true},
        {"http://h/\x83", "a.jpg", false},
        {"http://h/\x83\x41", "b.jpg", true},
        {"http://h/\x83\x83", "A.jpg", false},
        {"http://h/\x83", "", false},
        {"http://h/\x83", "\x83\x42", false},
        {"http://h/A\x83", "\x83Z.jpg", false},
        {"http://h/abcdefgh", "ijklmnop\x83Q", true},
    };
    for (const Case& c : cases) {
        // Whether a letter is a second byte depends on where characters begin, not just on the
        // byte before it: in 0x83 0x83 A the first two bytes are one character and A stands alone,
        // so the answer is false. The split must not matter, hence the same question for the
        // joined string.
        EXPECT_EQ(HasCapitalTrailByte(TwoPiece{c.head, c.tail}), c.capital) << c.head << "|" << c.tail;
        EXPECT_EQ(HasCapitalTrailByte(std::string(c.head) + std::string(c.tail)), c.capital)
            << c.head << c.tail;
    }
}

TEST(Listing, Cp932SortAgreesWithFoldedComparison) {
    // Many URLs mixing capital second bytes and case variants, enough to go
    // through the partitioning and the threads (the folded keys looked for
    // on one and on several workers).
    struct Forced {
        // Sets the count back to 0 however the test ends, so the forced value does not leak into
        // later tests.
        ~Forced() { ForceWorkerCount(0); }
    } forced;
    const std::string pieces[] = {"\x83\x41", "\x83\x61", "\x83\x5C", "A", "a", "B", "b", "\x82\xA0", "/"};
    std::vector<std::string> links;
    std::uint32_t seed = 4242;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 120000; ++i) {
        std::string link;
        // One to six pieces. The low bits of such a generator have short cycles, so the pick is
        // made from higher ones.
        for (int k = 0, n = 1 + next() % 6; k < n; ++k) link += pieces[(next() >> 8) % std::size(pieces)];
        // The x keeps a link from starting with /, which would be resolved from the host's root
        // and no longer equal the plain joining below.
        links.push_back("x" + link + ".jpg");
    }
    Links views(links.begin(), links.end());
    Urls want;
    for (const auto& link : links) want.push_back("http://h/" + link);
    std::sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
        std::string fa = ToLower(a, kSjis), fb = ToLower(b, kSjis);
        // Byte order breaks ties between URLs that fold alike, so the expected order is unique and
        // equal URLs end up adjacent, as std::unique needs.
        return fa != fb ? fa < fb : a < b;
    });
    want.erase(std::unique(want.begin(), want.end()), want.end());
    for (unsigned workers : {1u, 5u}) {
        ForceWorkerCount(workers);
        EXPECT_EQ(List(views, "http://h/"), want) << workers << " workers";
    }
}

}  // namespace
}  // namespace kirrow
