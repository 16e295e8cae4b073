#include "convert/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>

#include "convert/url.h"
#include "text/cores.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {
namespace {

// In CP932 the second byte of a character can have the value of an ASCII letter or a backslash, so
// searching and folding have to go by characters, not bytes.
constexpr CodePage kSjis = CodePage::Cp932;
using Urls = std::vector<std::string>;

Urls List(const std::vector<std::string_view>& links, const std::string& base,
          const ListFilters& filters = {}) {
    return ListUrls(links, base, filters, kSjis).ToVector();
}

ListFilters Only(const std::string& ext) {
    ListFilters f;
    f.only = true;
    f.only_ext = ext;
    return f;
}

// With no filter set, .jpg and .jpeg pass, and b.JPEG keeps its capitals in the result. The base's
// own file name, index.html, gives way to the link.
TEST(Listing, DefaultsToJpegAndKeepsLetterCase) {
    EXPECT_EQ(List({"a.jpg", "b.JPEG", "c.gif", "d.html", "e"}, "http://srv.example/p/index.html"),
              (Urls{"http://srv.example/p/a.jpg", "http://srv.example/p/b.JPEG"}));
}

TEST(Listing, AddedExtensionsTestTheWholeUrl) {
    ListFilters gif;
    gif.gif = true;
    // Neither link names a GIF. They pass because the folder pics.gif puts .gif into the resolved
    // URL.
    EXPECT_EQ(List({"x", "y.png"}, "http://srv.example/pics.gif/sub/", gif),
              (Urls{"http://srv.example/pics.gif/sub/x", "http://srv.example/pics.gif/sub/y.png"}));
    // The match need not end the URL: .jpg in front of .txt is enough.
    EXPECT_EQ(List({"http://srv.example/x.jpg.txt"}, ""), (Urls{"http://srv.example/x.jpg.txt"}));
    ListFilters htm;
    htm.htm = true;
    // b.html passes because .htm is the start of .html, and c.jpg because the flag adds to the
    // defaults and does not replace them.
    EXPECT_EQ(List({"a.htm", "b.html", "c.jpg", "d.png"}, "http://h/", htm),
              (Urls{"http://h/a.htm", "http://h/b.html", "http://h/c.jpg"}));
}

// Here the extension has to end the link: a.png?x=1 and a.png#top go on after .png and are
// dropped, though a test for .png anywhere in the URL would pass them.
TEST(Listing, OnlyModeComparesTheLinksOwnExtension) {
    std::vector<std::string_view> links = {"a.png", "B.PNG", "c.jpg", "a.png?x=1", "a.png#top"};
    Urls pngs = {"http://h/a.png", "http://h/B.PNG"};
    EXPECT_EQ(List(links, "http://h/", Only("png")), pngs);
    // Typed in capitals, the extension still finds .png links.
    EXPECT_EQ(List(links, "http://h/", Only("PNG")), pngs);
    // Blank links have no extension to compare, and they must not bring the base itself into the
    // list.
    EXPECT_EQ(List({" ", ""}, "http://h/", Only("png")), Urls{});
}

TEST(Listing, AllModeNeedsAnExtension) {
    ListFilters all;
    all.all = true;
    // A dot in the link's own text is what counts. "../x" has one, while "y" is dropped although
    // its URL has a dot in the host. BBLhGdTS.jpg stays out even in this mode.
    EXPECT_EQ(List({"../x", "http://srv.example/", "http://host/dir/", "BBLhGdTS.jpg", "y"},
                   "http://srv.example/a/", all),
              (Urls{"http://srv.example/", "http://srv.example/x"}));
}

// A scheme anywhere in the link makes it absolute, in either letter case, so the script call is
// kept with the text around its URL and nothing is put in front of it.
TEST(Listing, AbsoluteLinksAreTakenWhole) {
    EXPECT_EQ(
        List({"open('http://srv.example/a.jpg')", "https://cdn.example/b.jpg", "FTP://srv.example/c.jpg"},
             "http://h/p/"),
        (Urls{"FTP://srv.example/c.jpg", "https://cdn.example/b.jpg", "open('http://srv.example/a.jpg')"}));
}

TEST(Listing, SortsCaseInsensitivelyAndDropsExactDuplicates) {
    // Eight links give six URLs: ./x.jpg resolves to the same URL as x.jpg, and A.jpg stands
    // twice. A.jpg and a.jpg are equal once folded, so their bytes decide, and the capital comes
    // first.
    EXPECT_EQ(List({"d.jpg", "C.jpg", "b.jpg", "x.jpg", "./x.jpg", "A.jpg", "a.jpg", "A.jpg"}, "http://h/"),
              (Urls{"http://h/A.jpg", "http://h/a.jpg", "http://h/b.jpg", "http://h/C.jpg", "http://h/d.jpg",
                    "http://h/x.jpg"}));
}

TEST(Listing, ExcludedFileNeverListed) {
    EXPECT_EQ(List({"BBLhGdTS.jpg", "bblhgdts.jpg"}, "http://h/"), (Urls{"http://h/bblhgdts.jpg"}));
    // Wherever the name stands in short and long links (up to 64 bytes and
    // past); after a lead byte it starts on a second byte and is not the name.
    for (std::size_t before = 0; before < 60; ++before) {
        std::string pad(before, 'B'), at_end = pad + "BBLhGdTS.jpg", inside = at_end + "/x.jpg";
        std::string second = pad + "\x82" + "BBLhGdTS.jpg";
        EXPECT_EQ(List({at_end, inside, second}, "http://h/"), (Urls{"http://h/" + second})) << before;
    }
}

// The link is fine. The base's %zz, which has no hex digits, makes the whole call throw instead of
// giving a shorter list.
TEST(Listing, InvalidEscapeInTheBaseFails) { EXPECT_THROW(List({"a.jpg"}, "http://h/%zz/"), ConvertError); }

TEST(Listing, LongListsSharedOutAmongCoresComeOutWhole) {
    // Enough lines to be worked on side by side: every link twice, in
    // reverse, and a filtered-out one between.
    std::vector<std::string> links;
    // %06d pads the numbers to one width, so text order is number order and entry i of the sorted
    // list must be number i.
    for (int i = 299999; i >= 0; --i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%06d.%s", i, i % 3 ? "jpg" : "JPG");
        links.push_back(name);
        links.push_back("skip.png");
        links.push_back(name);
    }
    // The views are taken once links has stopped growing; a later push_back could move the strings
    // and leave them dangling.
    std::vector<std::string_view> views(links.begin(), links.end());
    Urls urls = List(views, "http://h/");
    ASSERT_EQ(urls.size(), 300000u);
    // Spot checks at 38 places; the size above and the order test below cover the entries between
    // them.
    for (int i = 0; i < 300000; i += 7919) {
        char name[48];
        std::snprintf(name, sizeof name, "http://h/p%06d.%s", i, i % 3 ? "jpg" : "JPG");
        EXPECT_EQ(urls[i], name);
    }
    // Plain byte order holds here, though the list is sorted by folded text, because two URLs
    // differ in their digits before the capitals of the extension are reached.
    EXPECT_TRUE(std::is_sorted(urls.begin(), urls.end()));
}

// Spaces around the text go, letters become small, and a dot is put in front when the text has
// none. That is why "a.b" stays as it is, blanks alone give a single dot, and a comma does not
// split the text into two extensions.
TEST(Listing, NormalizeExt) {
    EXPECT_EQ(NormalizeExt("jpg", kSjis), ".jpg");
    EXPECT_EQ(NormalizeExt(" jpg ", kSjis), ".jpg");
    EXPECT_EQ(NormalizeExt(".JPG", kSjis), ".jpg");
    EXPECT_EQ(NormalizeExt("a.b", kSjis), "a.b");
    EXPECT_EQ(NormalizeExt("   ", kSjis), ".");
    EXPECT_EQ(NormalizeExt("jpg,png", kSjis), ".jpg,png");
}

// The counts add up, with one or many threads.
TEST(Listing, CountsWhatWasLeftOut) {
    for (std::size_t copies : {std::size_t{1}, std::size_t{100000}}) {
        std::vector<std::string_view> links;
        for (std::size_t i = 0; i < copies; ++i) {
            // Of these six lines one fails by extension and one is the excluded file. Four pass,
            // but they make only three different URLs.
            for (std::string_view l : {"a.jpg", "A.jpg", "a.jpg", "x.gif", "BBLhGdTS.jpg", "b.jpg"})
                links.push_back(l);
        }
        ListingStats counts;
        LineStore urls = ListUrls(links, "http://h/", ListFilters{}, kSjis, &counts);
        EXPECT_EQ(counts.links, 6 * copies);
        EXPECT_EQ(counts.excluded_file, copies);
        EXPECT_EQ(counts.by_extension, copies);
        // Each copy passes four lines and the whole list keeps three: one copy leaves 4 - 3 = 1
        // duplicate, 100000 copies leave 399997.
        EXPECT_EQ(counts.duplicates, 4 * copies - 3);
        EXPECT_EQ(counts.urls, 3u);
        EXPECT_EQ(urls.size(), 3u);
    }
}

// Runs of one line, as on pages dense with one link, count as often as they
// stand; the list written as it goes is the list. Checked against the lines
// listed one at a time.
TEST(Listing, RepeatedLinesCountAsOftenAsTheyStand) {
    // The pool mixes lines that pass, relative and absolute, with lines to be left out for
    // different reasons, so a run can fall on different counters.
    const std::string_view pool[] = {"a.jpg",      "A.jpg",       "x.gif",          "BBLhGdTS.jpg",
                                     "mailto:a@b", "../up/b.jpg", "http://o/c.jpg", "skip/d.jpg"};
    ListFilters filters;
    filters.exclude = "skip";
    UrlListing listing("http://h/p/index.html", filters, kSjis);
    std::mt19937 rng(13);
    for (std::size_t size : {std::size_t{60}, std::size_t{250000}}) {
        std::vector<std::string_view> lines;
        while (lines.size() < size) {
            std::string_view line = pool[rng() % std::size(pool)];
            // A run is one to four equal lines, so the last one may carry the list up to three
            // lines past size.
            for (std::size_t run = 1 + rng() % 4; run > 0; --run) lines.push_back(line);
        }
        ListingStats want;
        LineStore one_by_one;
        for (std::string_view line : lines) {
            ListingStats one;
            // A single line gives one URL or none and can never be a duplicate, so its counts come
            // from the filters alone.
            LineStore url = listing.List(std::vector<std::string_view>{line}, &one);
            // duplicates and urls are not summed: they belong to the list as a whole and are
            // worked out after the loop.
            for (auto field :
                 {&ListingStats::links, &ListingStats::not_downloadable, &ListingStats::excluded_file,
                  &ListingStats::by_extension, &ListingStats::by_words}) {
                want.*field += one.*field;
            }
            if (url.size() == 1) one_by_one.Add(url[0]);
        }
        Urls want_urls = SortUniqueUrls(one_by_one, kSjis).ToVector();
        want.urls = want_urls.size();
        // one_by_one still holds repeated URLs, so what sorting removed is the number of
        // duplicates. want.urls has to be set first.
        want.duplicates = one_by_one.size() - want.urls;

        ListingStats listed, written;
        EXPECT_EQ(listing.List(lines, &listed).ToVector(), want_urls);
        Urls streamed;
        // The same listing object serves List and then Write, so neither call may leave anything
        // behind that changes the next.
        std::size_t n = listing.Write(std::vector<std::string_view>(lines), &written,
                                      [&](std::string_view url) { streamed.emplace_back(url); });
        EXPECT_EQ(streamed, want_urls);
        EXPECT_EQ(n, want_urls.size());
        for (const ListingStats& got : {listed, written}) {
            EXPECT_EQ(got.links, want.links);
            EXPECT_EQ(got.not_downloadable, want.not_downloadable);
            EXPECT_EQ(got.excluded_file, want.excluded_file);
            EXPECT_EQ(got.by_extension, want.by_extension);
            EXPECT_EQ(got.by_words, want.by_words);
            EXPECT_EQ(got.duplicates, want.duplicates);
            EXPECT_EQ(got.urls, want.urls);
        }
    }
}

// The reference order: ASCII letters folded (CP932 characters kept whole),
// then the bytes; exact duplicates once.
Urls SortedOnce(const Urls& urls) {
    // Pairs compare by folded key first and by the URL itself second, which gives case variants a
    // fixed order.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const std::string& url : urls) keyed.emplace_back(ToLower(url, kSjis), url);
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
    Urls sorted;
    for (auto& k : keyed) sorted.push_back(std::move(k.second));
    return sorted;
}

// Case variants and duplicates, long and short, plain and CP932, many and
// few, against the reference order. Each link is a stem with letters made
// capitals at random, after one of the prefixes ("": relative); the first
// link is a stem as it is, after the first prefix.
struct VariantsCase {
    const char* what;
    std::vector<std::string> stems, prefixes;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of VariantsCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const VariantsCase& c, std::ostream* os) { *os << c.what; }
class CaseVariants : public testing::TestWithParam<VariantsCase> {};

TEST_P(CaseVariants, InTheReferenceOrder) {
    const VariantsCase& c = GetParam();
    std::mt19937 rng(5);
    for (std::size_t count : {std::size_t{40}, std::size_t{5000}, std::size_t{300000}}) {
        std::vector<std::string> links;
        Urls want;
        while (links.size() < count) {
            std::string link = c.stems[rng() % c.stems.size()];
            for (char& ch : link) {
                // This goes by bytes, so it also changes second bytes. In the OneCp932 stem the
                // "a" after 0x83 belongs to a character, and "A" there makes another character,
                // which must not fold to the same key.
                if (ch >= 'a' && ch <= 'z' && !links.empty() && rng() % 2) ch = static_cast<char>(ch - 32);
            }
            link += rng() % 3 ? ".jpg" : ".JPG";
            // The first link takes prefix 0, so the order of the prefixes in a case decides which
            // head comes first.
            const std::string& prefix =
                c.prefixes[links.empty() || c.prefixes.size() == 1 ? 0 : rng() % c.prefixes.size()];
            // About one link in four is added twice in a row, to want as well; SortedOnce removes
            // the second there.
            for (int copies = rng() % 4 == 0 ? 2 : 1; copies > 0; --copies) {
                links.push_back(prefix + link);
                want.push_back((prefix.empty() ? "http://h/p/" : prefix) + link);
            }
        }
        std::vector<std::string_view> views(links.begin(), links.end());
        EXPECT_EQ(List(views, "http://h/p/index.html"), SortedOnce(want)) << count;
    }
}

// In TwoPartingLate three keys share these 26 bytes and part right after them: "." comes before
// "/", and "/" before "u", so the bare stem sorts first and the one with "u" last.
const std::string kLetters = "photo/abcdefghijklmnopqrst";
// The lambda makes what the last part of the test's name, so each case needs its own, made of
// letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    Listing, CaseVariants,
    testing::Values(VariantsCase{"MixedStems",
                                 {"a", kLetters, std::string(70, 'q') + "/Z",
                                  std::string("\x82\x60\x83") + "Ab", std::string(130, 'k')},
                                 {""}},
                    // One URL in many cases: its tail long, short, past 64 bytes, CP932.
                    VariantsCase{"OneLongTail", {kLetters}, {""}}, VariantsCase{"OneShortTail", {"a"}, {""}},
                    VariantsCase{"OnePast64Bytes", {std::string(130, 'k') + "/x"}, {""}},
                    VariantsCase{"OneCp932", {std::string("b\x82\x60\x83") + "abcdefghijklmnop"}, {""}},
                    // Heads of other sizes, the same as they are or only once folded.
                    VariantsCase{"OneUnderOtherHeads", {kLetters}, {"", "http://h/p/"}},
                    VariantsCase{"OneUnderCapitalHeads", {kLetters}, {"", "HTTP://H/P/"}},
                    VariantsCase{"OneFirstUnderCapitalHead", {kLetters}, {"HTTP://H/P/", ""}},
                    // Keys that part late or differ in size only.
                    VariantsCase{"TwoPartingLate", {kLetters, kLetters + "u", kLetters + "/x"}, {""}}),
    [](const testing::TestParamInfo<VariantsCase>& info) { return info.param.what; });

// Numbered links (a gallery) in the orders that fooled a pivot taken from
// fixed places, with case variants and duplicates among them, under a short
// and a long shared head: in the reference order, and partitioning looks at
// no more than 2 n log2 n items.
TEST(Listing, NoOrderOfTheLinksMakesTheSortQuadratic) {
    const std::size_t n = 100000;
    for (const std::string& head : {std::string("img/"), "img/" + std::string(120, 'x') + "/"}) {
        std::vector<std::string> sorted;
        char number[16];
        for (std::size_t i = 0; i < n; ++i) {
            std::snprintf(number, sizeof number, "%07zu", i);
            sorted.push_back(head + (i % 97 == 0 ? "P" : "p") + number + ".jpg");
            if (i % 89 == 0) sorted.push_back(sorted.back());
        }
        for (const char* order : {"sorted", "reversed", "last first", "shuffled"}) {
            std::vector<std::string> links = sorted;
            std::string_view o = order;
            if (o == "reversed") std::reverse(links.begin(), links.end());
            if (o == "last first") std::rotate(links.begin(), links.end() - 1, links.end());
            if (o == "shuffled") std::shuffle(links.begin(), links.end(), std::mt19937(11));
            Urls want;
            for (const std::string& link : links) want.push_back("http://h/p/" + link);
            std::vector<std::string_view> views(links.begin(), links.end());
            uint64_t before = partitioned_items.load();
            Urls got = List(views, "http://h/p/index.html");
            uint64_t looked_at = partitioned_items.load() - before;
            EXPECT_EQ(got, SortedOnce(want)) << order << ", head of " << head.size();
            EXPECT_LE(looked_at, 2 * links.size() * 17) << order << ", head of " << head.size();
        }
    }
}

// The sort shared out among many workers, its steps forced onto a few
// items: stretches, buckets and the ranges split apart end at every kind of
// place (inside a run of one key, between case variants, duplicates and
// shared prefixes of every length), and still no URL is lost, doubled or
// out of the reference order.
TEST(Listing, SortSharedOutAmongManyWorkersKeepsEveryUrlInOrder) {
    struct Forced {
        Forced() { ForceWorkerCount(7); }
        ~Forced() {
            ForceWorkerCount(0);
            wide_sort_items = kWideSortItems;
        }
        const std::size_t kWideSortItems = wide_sort_items;
    } forced;
    std::mt19937 rng(23);
    const std::string heads[] = {"img/", "img/" + std::string(40, 'x') + "/", "", "http://o/", "HTTP://H/P/"};
    for (std::size_t wide : {2, 16, 300}) {
        wide_sort_items = wide;
        for (std::size_t n : {1, 2, 40, 3000}) {
            std::vector<std::string> sorted;
            char number[16];
            for (std::size_t i = 0; i < n; ++i) {
                std::snprintf(number, sizeof number, "%07zu", i * (1 + rng() % 3));
                const std::string& head = heads[i % 7 == 0 ? rng() % std::size(heads) : 0];
                sorted.push_back(head + (rng() % 5 ? "p" : "P") + number + (i % 11 ? ".jpg" : "/a.jpg"));
                if (rng() % 6 == 0) sorted.push_back(sorted.back());
            }
            std::sort(sorted.begin(), sorted.end());
            for (const char* order : {"sorted", "reversed", "shuffled"}) {
                std::vector<std::string> links = sorted;
                std::string_view o = order;
                if (o == "reversed") std::reverse(links.begin(), links.end());
                if (o == "shuffled") std::shuffle(links.begin(), links.end(), rng);
                Urls want;
                for (const std::string& link : links) {
                    bool absolute = link.find("://") != std::string::npos;
                    want.push_back(absolute ? link : "http://h/p/" + link);
                }
                std::vector<std::string_view> views(links.begin(), links.end());
                EXPECT_EQ(List(views, "http://h/p/index.html"), SortedOnce(want))
                    << order << ", " << n << " links, wide from " << wide;
            }
        }
        // One URL only, in many cases and copies.
        std::vector<std::string> variants;
        for (std::size_t i = 0; i < 500; ++i) variants.push_back(i % 3 ? "a/Photo.jpg" : "A/photo.JPG");
        std::vector<std::string_view> views(variants.begin(), variants.end());
        EXPECT_EQ(List(views, "http://h/p/").size(), 2u) << "wide from " << wide;
    }
}

// `count` numbered URLs out of order, case variants and duplicates among them.
Urls NumberedWithVariants(std::size_t count) {
    Urls urls;
    for (std::size_t i = 0; i < count; ++i) {
        urls.push_back((i % 3 ? "http://h/P" : "http://h/p") + std::to_string(i * 7919 % count) + ".jpg");
        if (i % 5 == 0) urls.push_back(urls.back());
    }
    return urls;
}

// URLs are written in small batches: counts on either side of their edges,
// with duplicates among them, come out whole and in order.
TEST(Listing, KeptUrlsWrittenWholeWhateverTheCount) {
    for (std::size_t count : {1, 15, 16, 17, 143, 144, 145, 160, 289}) {
        Urls urls = NumberedWithVariants(count);
        LineStore store;
        for (const std::string& url : urls) store.Add(url);
        KeptUrls kept(kSjis);
        kept.AddWhole(store);
        ListingStats counts;
        Urls got;
        kept.Write([&](std::string_view url) { got.emplace_back(url); }, &counts);
        EXPECT_EQ(got, SortedOnce(urls)) << count;
        EXPECT_EQ(counts.duplicates, urls.size() - got.size()) << count;
    }
}

// Runs of the sorted list made side by side come out done in order, whole,
// duplicates at the edges of runs dropped once; a run whose done throws
// ends the writing, and no run after it is done.
TEST(Listing, KeptUrlsWrittenInRunsInOrder) {
    struct Forced {
        Forced() { ForceWorkerCount(5); }
        ~Forced() { ForceWorkerCount(0); }
    } forced;
    for (std::size_t count : {1, 1023, 1024, 1025, 4097, 30000}) {
        Urls urls = NumberedWithVariants(count);
        LineStore store;
        for (const std::string& url : urls) store.Add(url);
        for (bool throws : {false, true}) {
            KeptUrls kept(kSjis);
            kept.AddWhole(store);
            std::vector<Urls> slots(KeptUrls::RunSlots());
            Urls got;
            std::size_t runs = 0;
            auto sink = [&](std::size_t slot, std::span<const TwoPiece> batch) {
                for (const TwoPiece& url : batch)
                    slots[slot].push_back(std::string(url.head) + std::string(url.tail));
            };
            auto done = [&](std::size_t slot) {
                if (throws && ++runs == 2) throw std::runtime_error("full");
                got.insert(got.end(), slots[slot].begin(), slots[slot].end());
                slots[slot].clear();
            };
            ListingStats counts;
            Urls want = SortedOnce(urls);
            if (!throws) {
                EXPECT_EQ(kept.WriteInRuns(sink, done, &counts), want.size()) << count;
                EXPECT_EQ(got, want) << count;
                EXPECT_EQ(counts.duplicates, urls.size() - got.size()) << count;
            } else if (want.size() > 1024) {
                EXPECT_THROW(kept.WriteInRuns(sink, done, &counts), std::runtime_error) << count;
                EXPECT_EQ(got, Urls(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(got.size())))
                    << count;
                EXPECT_EQ(runs, 2u) << count;
            }
        }
    }
}

// Listings against several bases kept together give the list of all their
// URLs, counted as one list; a text read in place gives what its lines give.
TEST(Listing, KeptTogetherAsOneList) {
    struct Run {
        std::string base;
        std::vector<std::string_view> links;
    };
    const Run runs[] = {
        {"http://h/a/index.html", {"x.jpg", "X.jpg", "../b/y.jpg", "http://o/z.jpg", "x.jpg", "mailto:q"}},
        {"http://h/b/", {"y.jpg", "Y.JPG", "/a/x.jpg", "../a/x.jpg", "w.gif"}},
        {"http://h/a/other.html", {"x.jpg", "v.jpg"}},
        {"https://k/", {"//h/b/y.jpg", "http://o/z.jpg"}},
    };
    KeptUrls kept(kSjis);
    std::vector<std::unique_ptr<UrlListing>> listings;
    LineStore all;
    std::size_t links = 0, left_out = 0;
    for (const Run& run : runs) {
        listings.push_back(std::make_unique<UrlListing>(run.base, ListFilters{}, kSjis));
        ListingStats counts;
        listings.back()->Keep(run.links, kept, &counts);
        links += counts.links;
        left_out += counts.not_downloadable + counts.by_extension;
        for (const std::string& url : List(run.links, run.base)) all.Add(url);
    }
    EXPECT_EQ(kept.size(), links - left_out);
    ListingStats counts;
    Urls got;
    std::size_t n = kept.Write([&](std::string_view url) { got.emplace_back(url); }, &counts);
    EXPECT_EQ(n, got.size());
    EXPECT_EQ(got, SortUniqueUrls(all, kSjis).ToVector());
    EXPECT_EQ(counts.urls, got.size());
    EXPECT_EQ(counts.duplicates, links - left_out - got.size());

    // The same runs kept side by side, each run's links a store of their
    // own and one run long enough to be shared out among the cores: the
    // same list, each run counted as alone.
    std::vector<LineStore> stores(std::size(runs) + 1);
    std::vector<const UrlListing*> of;
    std::vector<const LineStore*> held;
    std::vector<ListingStats> each(stores.size());
    std::vector<ListingStats*> each_counts;
    for (std::size_t i = 0; i < stores.size(); ++i) {
        const Run& run = runs[i % std::size(runs)];
        if (i < std::size(runs)) {
            for (std::string_view link : run.links) stores[i].Add(link);
        } else {
            for (int k = 0; k < 250000; ++k) stores[i].Add("p" + std::to_string(k % 90000) + ".jpg");
        }
        of.push_back(listings[i % std::size(runs)].get());
        held.push_back(&stores[i]);
        each_counts.push_back(&each[i]);
    }
    KeptUrls side_by_side(kSjis);
    UrlListing::KeepAll(of, held, side_by_side, each_counts);
    LineStore all_runs;
    for (std::size_t i = 0; i < stores.size(); ++i) {
        ListingStats alone;
        Urls urls = of[i]->List(*held[i], &alone).ToVector();
        EXPECT_EQ(each[i].links, alone.links) << i;
        EXPECT_EQ(each[i].by_extension, alone.by_extension) << i;
        EXPECT_EQ(each[i].not_downloadable, alone.not_downloadable) << i;
        for (const std::string& url : urls) all_runs.Add(url);
    }
    Urls together;
    side_by_side.Write([&](std::string_view url) { together.emplace_back(url); });
    EXPECT_EQ(together, SortUniqueUrls(all_runs, kSjis).ToVector());

    // Line ends of every kind, a NUL ending the text, and a text long enough
    // to be shared out among the cores.
    std::string text = "a.jpg\r\nb.jpg\rc.jpg\n\nA.jpg\r\n\r\nd.jpg";
    for (int i = 0; i < 300000; ++i) text += (i % 3 ? "\r\np" : "\np") + std::to_string(i % 70000) + ".jpg";
    text += std::string("\0e.jpg", 6);
    UrlListing listing("http://h/", ListFilters{}, kSjis);
    for (std::string_view part : {std::string_view(text).substr(0, 40), std::string_view(text)}) {
        KeptUrls in_place(kSjis);
        ListingStats read, split;
        listing.KeepLinesOf(part, in_place, &read);
        Urls from_text;
        in_place.Write([&](std::string_view url) { from_text.emplace_back(url); }, &read);
        EXPECT_EQ(from_text, listing.List(SplitLines(part), &split).ToVector());
        EXPECT_EQ(read.links, split.links);
        EXPECT_EQ(read.by_extension, split.by_extension);
        EXPECT_EQ(read.duplicates, split.duplicates);
    }
}

// Many listings kept side by side, more folder URLs and heads of more sizes
// than there are slots for packed heads (the heads left over go the far
// way), CP932 keys to fold among them: each URL keeps its own head and key
// as the parts are moved together, and the list is that of the listings one
// by one. Several workers ask for slots at once.
TEST(Listing, HeadsOfManyListingsPackedOrFar) {
    struct Forced {
        Forced() { ForceWorkerCount(4); }
        ~Forced() { ForceWorkerCount(0); }
    } forced;
    const std::vector<std::string_view> links = {
        "a.jpg",          "B.jpg", "/top/c.jpg", "//o/d.jpg",    "../e.jpg",     "x/../../f.jpg",
        "http://o/g.jpg", "a.jpg", "%41.jpg",    "\x83\x41.jpg", "\x83\x61.jpg", "../\x83Z.jpg"};
    for (std::size_t bases : {2, 40, 120}) {
        std::vector<std::unique_ptr<UrlListing>> listings;
        std::vector<LineStore> stores(bases);
        std::vector<const UrlListing*> of;
        std::vector<const LineStore*> held;
        std::vector<ListingStats*> counts(bases, nullptr);
        LineStore one_by_one;
        for (std::size_t i = 0; i < bases; ++i) {
            // Every other base the same folder again; sizes of every kind.
            const std::string base = "http://h" + std::to_string(i / 2 % 50) + ".example/" +
                                     std::string(i % 7, 'q') + "/s" + std::to_string(i) + "/p.html";
            listings.push_back(std::make_unique<UrlListing>(base, ListFilters{}, kSjis));
            for (std::string_view link : links) stores[i].Add(link);
            of.push_back(listings.back().get());
            held.push_back(&stores[i]);
            for (const std::string& url : List(links, base)) one_by_one.Add(url);
        }
        KeptUrls kept(kSjis);
        UrlListing::KeepAll(of, held, kept, counts);
        Urls got;
        kept.Write([&](std::string_view url) { got.emplace_back(url); });
        EXPECT_EQ(got, SortUniqueUrls(one_by_one, kSjis).ToVector()) << bases << " bases";
    }
}

}  // namespace
}  // namespace kirrow

namespace kirrow {
namespace {

// Random links against random bases, both code pages and several filters,
// against the rules one link at a time on the URL made whole: bases and
// links full of dots, extension pieces, ":" and "\\", lead bytes and
// parent steps, so extensions and ".jpg" fall across where the folder's
// head meets the link's tail.
TEST(Listing, FiltersAgreeWithTheWholeUrl) {
    const std::vector<std::string> pieces = {"a",
                                             "B",
                                             ".",
                                             ".j",
                                             "jp",
                                             "pg",
                                             "eg",
                                             "JPE",
                                             "G",
                                             "/",
                                             "/",
                                             "../",
                                             "./",
                                             ":",
                                             "\\",
                                             "\x82",
                                             "\x82"
                                             "A",
                                             "\xe0",
                                             "@",
                                             "?",
                                             "#",
                                             " ",
                                             "x.jpg",
                                             ".jpeg",
                                             ".gif",
                                             ".htm",
                                             "q.png",
                                             "BBLhGdTS.jpg",
                                             "//",
                                             "http://",
                                             "mailto:",
                                             "\xc3\xa9"};
    const std::vector<std::string> starts = {
        "http://h", "https://w.example.j", "ftp://h:21", "http://", "h/x", ""};
    const std::vector<std::string> schemes = {"http://", "HTTPS://",  "Ftp://",
                                              "hTtP:/",  "https:x//", "xhttp://"};
    std::mt19937 rng(29);
    auto random_text = [&](std::size_t most) {
        std::string t;
        for (std::size_t n = rng() % (most + 1); n > 0; --n) t += pieces[rng() % pieces.size()];
        return t;
    };
    std::vector<ListFilters> filter_sets(5);
    filter_sets[1].gif = true;
    filter_sets[2].also = true;
    filter_sets[2].also_ext = "png JPE";
    filter_sets[3].relative = false;
    filter_sets[4].exclude = "B a";
    for (int round = 0; round < 300; ++round) {
        std::string base = starts[rng() % starts.size()] + random_text(6);
        const CodePage cp = round % 2 ? CodePage::Utf8 : kSjis;
        std::vector<std::string> links;
        // A quarter of the links open with a scheme, in any letter case.
        for (int i = 0; i < 60; ++i)
            links.push_back((rng() % 4 ? "" : schemes[rng() % schemes.size()]) + random_text(8));
        std::vector<std::string_view> views(links.begin(), links.end());
        for (const ListFilters& f : filter_sets) {
            BaseUrl split = SplitBaseUrl(base, cp);
            std::vector<std::string> entries = ExtFilterList(f, cp);
            ListingStats want;
            LineStore kept;
            for (const std::string& link : links) {
                ++want.links;
                if (!IsDownloadableLink(link)) {
                    ++want.not_downloadable;
                    continue;
                }
                if (Contains(link, "BBLhGdTS.jpg", cp)) {
                    ++want.excluded_file;
                    continue;
                }
                std::string url = IsAbsoluteLink(link, cp) ? link : ResolveLink(split, link, f.relative, cp);
                if (!PassesExtFilter(url, entries, cp)) {
                    ++want.by_extension;
                    continue;
                }
                std::vector<std::string_view> words = FieldWords(f.exclude);
                if (std::any_of(words.begin(), words.end(),
                                [&](std::string_view w) { return ContainsNoCase(url, w, cp); })) {
                    ++want.by_words;
                    continue;
                }
                kept.Add(url);
            }
            ListingStats got;
            EXPECT_EQ(ListUrls(views, base, f, cp, &got).ToVector(), SortUniqueUrls(kept, cp).ToVector())
                << base;
            for (auto field :
                 {&ListingStats::links, &ListingStats::not_downloadable, &ListingStats::excluded_file,
                  &ListingStats::by_extension, &ListingStats::by_words}) {
                EXPECT_EQ(got.*field, want.*field) << base;
            }
        }
    }
}

// Parts whose lines are mostly left out, many of them and a large store
// cut in parts, moved together side by side (each waiting for the parts
// whose items lie where its own go): the list is that of the listings one
// by one, far and built URLs included, the counts too.
TEST(Listing, PartsWithGapsMovedSideBySide) {
    struct Forced {
        Forced() { ForceWorkerCount(7); }
        ~Forced() { ForceWorkerCount(0); }
    } forced;
    const std::vector<std::string_view> links = {"a.jpg",          "left.txt", "B.jpg",     "noext",
                                                 "../e.jpg",       "x.html",   "//o/d.png", "none",
                                                 "http://o/g.jpg", "y.css",    "%41.jpg",   "z.js"};
    for (std::size_t lines : {std::size_t{40}, std::size_t{250000}}) {
        const std::size_t bases = lines > 1000 ? 3 : 30;
        std::vector<std::unique_ptr<UrlListing>> listings;
        std::vector<LineStore> stores(bases);
        std::vector<const UrlListing*> of;
        std::vector<const LineStore*> held;
        std::vector<ListingStats> parts(bases);
        std::vector<ListingStats*> counts;
        LineStore one_by_one;
        std::size_t kept_lines = 0;
        for (std::size_t i = 0; i < bases; ++i) {
            const std::string base =
                "http://h" + std::to_string(i % 4) + ".example/s" + std::to_string(i) + "/p.html";
            listings.push_back(std::make_unique<UrlListing>(base, ListFilters{}, kSjis));
            std::vector<std::string> own;
            for (std::size_t k = 0; k < lines; ++k) {
                std::string_view link = links[(k * 7 + i) % links.size()];
                // A number now and then, so that the lines are not all alike.
                own.push_back(k % 3 == 0 ? std::string(link)
                                         : std::to_string(k % 1000) + "/" + std::string(link));
                stores[i].Add(own.back());
            }
            of.push_back(listings.back().get());
            held.push_back(&stores[i]);
            counts.push_back(&parts[i]);
            ListingStats alone;
            std::vector<std::string_view> views(own.begin(), own.end());
            LineStore listed = ListUrls(views, base, ListFilters{}, kSjis, &alone);
            for (std::size_t k = 0; k < listed.size(); ++k) one_by_one.Add(listed[k]);
            kept_lines += alone.links - alone.LeftOut();
        }
        KeptUrls kept(kSjis);
        UrlListing::KeepAll(of, held, kept, counts);
        EXPECT_EQ(kept.size(), kept_lines) << lines;
        Urls got;
        kept.Write([&](std::string_view url) { got.emplace_back(url); });
        EXPECT_EQ(got, SortUniqueUrls(one_by_one, kSjis).ToVector()) << lines << " lines";
    }
}

}  // namespace
}  // namespace kirrow
