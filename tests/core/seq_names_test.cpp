/*
 * Checks the building of numbered file URLs from a set of fields, and the way back from one URL to
 * some of those fields. MakeSequentialUrls runs through the asterisk values in the folder and,
 * inside each, through the file numbers. Missing fields, wrong order and bad asterisk values come
 * back as an outcome with done false and a message, while bad file numbers, bad escapes and
 * oversized ranges are thrown. SeqNumberText must agree with the first number of the list.
 */
#include "convert/seq_names.h"

#include <gtest/gtest.h>

#include "text/errors.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
using Lines = std::vector<std::string>;

// Two folders times three files make six URLs; other tests start from these valid fields and
// change what they need.
SeqFields Worked() {
    SeqFields f;
    f.url = "http://host/gal*/";
    f.from = "01";
    f.to = "02";
    f.prefix = "pic";
    f.first = "1";
    f.last = "3";
    f.ext = "jpg";
    return f;
}

Lines Urls(const SeqFields& f) {
    SeqOutcome outcome = MakeSequentialUrls(f, kSjis);
    EXPECT_TRUE(outcome.done) << outcome.message;
    return outcome.urls;
}

TEST(MakeSequentialUrls, WorkedExample) {
    EXPECT_EQ(Urls(Worked()), (Lines{"http://host/gal01/pic1.jpg", "http://host/gal01/pic2.jpg",
                                     "http://host/gal01/pic3.jpg", "http://host/gal02/pic1.jpg",
                                     "http://host/gal02/pic2.jpg", "http://host/gal02/pic3.jpg"}));
    SeqFields ten = Worked();
    ten.last = "10";
    Lines urls = Urls(ten);
    ASSERT_EQ(urls.size(), 20u);
    EXPECT_EQ(urls[0], "http://host/gal01/pic01.jpg");
    EXPECT_EQ(urls[19], "http://host/gal02/pic10.jpg");
    // The pad flag acts on the file number alone: gal01 keeps its zero, as that width comes from
    // the from field.
    ten.pad = false;
    EXPECT_EQ(Urls(ten)[0], "http://host/gal01/pic1.jpg");
}

TEST(MakeSequentialUrls, FolderAndNameParts) {
    // A last part with a dot, pic012.jpg, is taken as a file name and dropped; one without, img,
    // is a folder and gets a slash. ver1.2/ ends in a slash, so its dot does not matter. A dot is
    // put before the extension unless it brings its own, even after a blank: " .jpg" gives "7
    // .jpg".
    struct Case {
        std::string url, prefix, suffix, ext, first_line;
    } cases[] = {
        {"http://host/img/", "p", "", "jpg", "http://host/img/p7.jpg"},
        {"http://host/img", "p", "", ".jpg", "http://host/img/p7.jpg"},
        {"http://host/img/pic012.jpg", "p", "_s", "jpg", "http://host/img/p7_s.jpg"},
        {"http://host/ver1.2/", "", "", "gif", "http://host/7.gif"},
        {"http://host/my%20dir/", "", "", "png", "http://host/my%20dir/7.png"},
        {"http://host/a/", "", "", " jpg", "http://host/a/7. jpg"},
        {"http://host/a/", "", "", " .jpg", "http://host/a/7 .jpg"},
        {"nohost", "x", "", "jpg", "/x7.jpg"},
    };
    for (const auto& c : cases) {
        SeqFields f;
        f.url = c.url;
        f.prefix = c.prefix;
        f.suffix = c.suffix;
        f.ext = c.ext;
        f.first = "7";
        f.last = "7";
        EXPECT_EQ(Urls(f), (Lines{c.first_line})) << c.url;
    }
}

TEST(MakeSequentialUrls, AsteriskWidthFromTheFirstValue) {
    SeqFields f = Worked();
    f.url = "http://host/v*/";
    f.from = "001";
    f.to = "3";
    f.first = f.last = "1";
    EXPECT_EQ(Urls(f),
              (Lines{"http://host/v001/pic1.jpg", "http://host/v002/pic1.jpg", "http://host/v003/pic1.jpg"}));
    // The blank and the plus sign are accepted and add no width: " 1" counts as one digit wide.
    f.from = " 1";
    f.to = "+2";
    EXPECT_EQ(Urls(f), (Lines{"http://host/v1/pic1.jpg", "http://host/v2/pic1.jpg"}));
}

TEST(MakeSequentialUrls, Messages) {
    struct Case {
        const char* what;
        void (*change)(SeqFields&);
        MessageId message;
    } cases[] = {
        {"two asterisks", [](SeqFields& f) { f.url = "http://h/*/*/"; }, MessageId::ManyAsterisks},
        {"empty from", [](SeqFields& f) { f.from = ""; }, MessageId::BadAsteriskValue},
        {"bad to", [](SeqFields& f) { f.to = "2x"; }, MessageId::BadAsteriskValue},
        {"to below from", [](SeqFields& f) { f.to = "0"; }, MessageId::AsteriskOrder},
        {"no url", [](SeqFields& f) { f.url = ""; }, MessageId::MissingField},
        {"no first", [](SeqFields& f) { f.first = ""; }, MessageId::MissingField},
        {"no ext", [](SeqFields& f) { f.ext = ""; }, MessageId::MissingField},
        {"first above last", [](SeqFields& f) { f.first = "4"; }, MessageId::NumberOrder},
        // The asterisk step comes first.
        {"both",
         [](SeqFields& f) {
             f.to = "x";
             f.last = "";
         },
         MessageId::BadAsteriskValue},
    };
    for (const auto& c : cases) {
        SeqFields f = Worked();
        c.change(f);
        SeqOutcome outcome = MakeSequentialUrls(f, kSjis);
        EXPECT_FALSE(outcome.done) << c.what;
        EXPECT_EQ(outcome.message, Message(c.message)) << c.what;
    }
    SeqFields blanks = Worked();
    // The URL has no asterisk now, so the from and to values left over from Worked do not matter.
    blanks.url = "http://host/a/";
    blanks.ext = " ";  // blanks count as text
    EXPECT_TRUE(MakeSequentialUrls(blanks, kSjis).done);
}

TEST(MakeSequentialUrls, Errors) {
    SeqFields f = Worked();
    f.first = "1x";
    try {
        MakeSequentialUrls(f, kSjis);
        // Without this line a call that throws nothing would pass.
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::NotWholeNumber, {"1x"}));
    }
    f = Worked();
    f.url = "http://host/%zz*/";
    EXPECT_THROW(MakeSequentialUrls(f, kSjis), ConvertError);
    f = Worked();
    // The full 32-bit range holds 4294967296 numbers, one more than the largest unsigned 32-bit
    // value; it must end in IndexError instead of a list being built.
    f.first = "-2147483648";
    f.last = "2147483647";
    EXPECT_THROW(MakeSequentialUrls(f, kSjis), IndexError);
}

// The number of the example name is the one the list begins with.
TEST(SeqNumberText, AsTheListWritesIt) {
    // The width is that of the trimmed last number, with the sign counted: 7 to 100 gives 007, and
    // -1 to 10 stays -1. Text that is no number comes back as typed, so x1 raises no error here.
    struct Case {
        const char *first, *last;
        bool pad;
        const char* text;
        bool listed;  // a list can be made: its first name carries the number
    } cases[] = {
        {"1", "10", true, "01", true},   {"1", "10", false, "1", true},
        {"7", "100", true, "007", true}, {"1234", "999", true, "1234", false},
        {" 3", " 12", true, "03", true}, {"", "10", true, "", false},
        {"x1", "10", true, "x1", false}, {"-1", "10", true, "-1", true},
    };
    for (const Case& c : cases) {
        SeqFields f;
        f.first = c.first;
        f.last = c.last;
        f.pad = c.pad;
        EXPECT_EQ(SeqNumberText(f), c.text) << c.first << " " << c.last << " " << c.pad;
        // The same number the list begins with.
        if (c.listed) {
            f.url = "http://h/";
            f.ext = "jpg";
            SeqOutcome outcome = MakeSequentialUrls(f, kSjis);
            ASSERT_TRUE(outcome.done) << c.first;
            // Calling front() on an empty vector is undefined, so the test stops here first.
            ASSERT_FALSE(outcome.urls.empty());
            EXPECT_EQ(outcome.urls.front(), std::string("http://h/") + c.text + ".jpg");
        }
    }
}

TEST(SplitFileUrl, ExtensionAndPrefix) {
    struct Case {
        std::string url;
        // No value means nothing was found, which differs from an empty prefix: 0123.png has a
        // prefix that is empty once the digits are taken off. .htaccess has an extension but
        // nothing before its dot, and "a." yields neither.
        std::optional<std::string> ext, prefix;
    } cases[] = {
        {"http://host/img/pic012.jpg", "jpg", "pic"},
        {"http://host/img/0123.png", "png", ""},
        {"http://host/img/.htaccess", "htaccess", std::nullopt},
        {"http://host/img/readme", std::nullopt, std::nullopt},
        {"http://host/img/a.", std::nullopt, std::nullopt},
        {"http://host/img/", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SplitFields s = SplitFileUrl(c.url, kSjis);
        EXPECT_EQ(s.ext, c.ext) << c.url;
        EXPECT_EQ(s.prefix, c.prefix) << c.url;
    }
}

}  // namespace
}  // namespace kirrow
