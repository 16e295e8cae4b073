/*
 * Checks how a name template turns URLs into save paths. The job tests pass a Naming through
 * CreateJob and compare the lines of the finished job, so token parsing, folder choice, cleaning
 * of unsafe parts and numbering of repeats are tried together; NameSet, ParseNameTemplate,
 * TemplateDate and PreviewTemplate are also called directly. CP932 matters throughout, as its
 * second bytes can equal a backslash or a letter. The fixture sets SOURCE_DATE_EPOCH, which keeps
 * *date* the same on any day.
 */
#include "convert/name_template.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>
#include <set>

#include "convert/job_create.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
constexpr CodePage kUtf8 = CodePage::Utf8;
using Lines = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// A fixed day for *date*: 2023-11-14 UTC.
class NameTemplateTest : public ::testing::Test {
protected:
    // The final 1 replaces a value already set in the environment; TearDown removes the variable
    // and does not restore that value.
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "1700000000", 1); }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
};

// The dialog's fields with the template choice, and the template.
struct Naming {
    JobFields fields;
    std::string tpl;
};

// An empty start makes *num* count from 1, as the second row of Tokens shows.
Naming TemplateFields(std::string folder, std::string tpl, std::string start = "") {
    JobFields fields;
    fields.folder = std::move(folder);
    fields.naming = kTemplateNames;
    fields.start = std::move(start);
    return {fields, std::move(tpl)};
}

Lines JobLines(const Views& urls, DLKind kind, const Naming& naming, CodePage cp = kSjis) {
    JobOutcome outcome = CreateJob(urls, kind, naming.fields, cp, naming.tpl);
    // EXPECT, not ASSERT: gtest's fatal checks return without a value, which a function returning
    // lines cannot do.
    EXPECT_EQ(outcome.status, JobOutcome::Done) << outcome.message;
    Lines lines;
    for (std::string_view line : SplitLines(outcome.text)) lines.emplace_back(line);
    return lines;
}

// The "File: " lines of a GetRight job, without the prefix.
Lines GetRightFiles(const Views& urls, const Naming& naming, CodePage cp = kSjis) {
    Lines files;
    for (const std::string& line : JobLines(urls, DLKind::GetRight, naming, cp)) {
        if (line.starts_with("File: ")) files.push_back(line.substr(6));
    }
    return files;
}

// The middle entry gives no file and uses up no number: with *num* the third entry gets 2, not 3.
const Views kTwo = {"http://host/a/b/p1.jpg", "not a url", "http://host/a/b/p2.jpg"};

// Keys kept as a shared head and their rest: repeats found whatever the
// heads ("/" and "\\" folders, none, the same bytes cut elsewhere), as the
// set grows from empty and from a reserved size, against std::set.
TEST(NameSet, RepeatsFoundAsItGrows) {
    // "/dl/" + "a/x.jpg" and "/dl/a/" + "x.jpg" are the same key cut at different places and must
    // count as a repeat. x.jpg and X.jpg stay two keys: like std::set, NameSet is held to exact
    // bytes.
    const std::vector<std::string> heads = {"", "/dl/", "D:\\dl\\", "/dl/a/", "/dl/a", "a/b\\"};
    const std::vector<std::string> rests = {"x.jpg", "X.jpg", "a/x.jpg", "", "\\", "b"};
    for (std::size_t reserved : {std::size_t{0}, std::size_t{5000}}) {
        NameSet set;
        set.Reserve(reserved);
        std::set<std::string> want;
        std::mt19937 rng(17);
        for (int i = 0; i < 20000; ++i) {
            std::string key = heads[rng() % heads.size()] + rests[rng() % rests.size()];
            // Half the keys get a number, which gives thousands of distinct ones and outgrows the
            // reserved 5000 too; the rest have at most 36 values and keep repeating.
            if (rng() % 2) key += std::to_string(rng() % 3000);
            EXPECT_EQ(set.Insert(key), want.insert(key).second) << key << ", reserved " << reserved;
        }
    }
}

// Keys of every size, past the end of a block of the set's store and larger
// than a block, each found again after the others were added.
TEST(NameSet, KeysOfEverySizeAcrossItsBlocks) {
    NameSet set;
    std::vector<std::string> keys;
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
        std::size_t size = i % 1000 == 999 ? (std::size_t{3} << 20) + rng() % 7 : rng() % 5000;
        // The number i followed by "-" makes each key unique, so Insert has to return true in this
        // pass and false in the next.
        std::string key = "/dl/" + std::to_string(i % 7) + "/" + std::to_string(i) + "-";
        key.resize(key.size() + size, static_cast<char>('a' + i % 26));
        keys.push_back(key);
        EXPECT_TRUE(set.Insert(key)) << i;
    }
    for (const std::string& key : keys) EXPECT_FALSE(set.Insert(key)) << key.substr(0, 40);
}

TEST_F(NameTemplateTest, Tokens) {
    // The start text sets the width as well as the value: " 08 " is trimmed and counts 08, 09,
    // while "9" grows to 10. *NAME* shows that tokens ignore letter case. A template without
    // tokens gives both URLs the same name, so the second becomes fixed-2.txt.
    struct Case {
        const char* tpl;
        std::string start;
        Lines files;
    } cases[] = {
        {"*name*.*ext*", "", {"D:\\dl\\p1.jpg", "D:\\dl\\p2.jpg"}},
        {"*num*_*name*.*ext*", "", {"D:\\dl\\1_p1.jpg", "D:\\dl\\2_p2.jpg"}},
        {"*name*-*num*.*ext*", " 08 ", {"D:\\dl\\p1-08.jpg", "D:\\dl\\p2-09.jpg"}},
        {"*num*-*num*.*ext*", "9", {"D:\\dl\\9-9.jpg", "D:\\dl\\10-10.jpg"}},  // one number per entry
        {"*host*/*dir*/*name*.*ext*", "", {"D:\\dl\\host\\a\\b\\p1.jpg", "D:\\dl\\host\\a\\b\\p2.jpg"}},
        {"*date*_*name*.*ext*", "", {"D:\\dl\\20231114_p1.jpg", "D:\\dl\\20231114_p2.jpg"}},
        {"*ext*/*NAME*", "", {"D:\\dl\\jpg\\p1", "D:\\dl\\jpg\\p2"}},
        {"x\\*name*.*ext*", "", {"D:\\dl\\x\\p1.jpg", "D:\\dl\\x\\p2.jpg"}},  // "\" is a level too
        {"fixed.txt", "", {"D:\\dl\\fixed.txt", "D:\\dl\\fixed-2.txt"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetRightFiles(kTwo, TemplateFields("D:\\dl", c.tpl, c.start)), c.files) << c.tpl;
    }
}

TEST_F(NameTemplateTest, UrlShapesAndUnsafeParts) {
    // A slash that comes from an escape becomes "_", so a%2Fb stays one folder a_b, while a plain
    // slash makes a level. "." and ".." levels vanish, from the URL as from the template, which
    // keeps these paths below the chosen folder. The folder part ends at the last slash even
    // inside a query: cgi/get.cgi?f=a/b.jpg gives the folders cgi and get.cgi?f=a and the name
    // b.jpg.
    struct Case {
        const char* url;
        const char* tpl;
        std::string file;
    } cases[] = {
        {"http://ho%3Ast/a%2Fb/c%5Cd.jpg", "*host*/*dir*/*name*.*ext*", "D:\\dl\\ho_st\\a_b\\c_d.jpg"},
        {"http://host/%2E%2E/./x.jpg", "*dir*/*name*.*ext*", "D:\\dl\\x.jpg"},
        {"http://host/a/x.jpg", "../*name*.*ext*", "D:\\dl\\x.jpg"},
        {"http://host/a/x.jpg", "..", "D:\\dl\\x.jpg"},  // empty name: the URL's own
        {"http://host/a/x.jpg", "sub/", "D:\\dl\\sub\\x.jpg"},
        {"http://host/a/x%20y.jpg", "sub/", "D:\\dl\\sub\\x%20y.jpg"},  // the own name as written
        {"http://host/a/x%20y+z.jpg", "*name*.*ext*", "D:\\dl\\x y z.jpg"},
        {"http://host/a/x%zz.jpg", "*name*.*ext*", "D:\\dl\\x%zz.jpg"},  // a bad escape stays
        {"http://host/a/readme", "*name*.*ext*", "D:\\dl\\readme"},      // no extension, no dot
        {"http://host/a/", "*name*", "D:\\dl\\"},
        {"http://host/a/", "*dir*/x", "D:\\dl\\a\\x"},
        {"http://host", "*dir*/*host*", "D:\\dl\\host"},
        {"http://host/a/x.jpg", "a:b\x01*name*", "D:\\dl\\a_b_x"},
        {"http://host/cgi/get.cgi?f=a/b.jpg", "*dir*/*name*.*ext*", "D:\\dl\\cgi\\get.cgi?f=a\\b.jpg"},
        // 0x95 0x5C is one CP932 character, no level.
        {"http://host/a/x.jpg", "\x95\x5C*name*", "D:\\dl\\\x95\x5Cx"},
        // A lone lead byte would take the separator as its second byte.
        {"http://host/a%95/x.jpg", "*dir*/*name*", "D:\\dl\\a_\\x"},
        {"http://host/a/..", "*name*", "D:\\dl\\"},
        // Joined, the parts pair their bytes anew: 0x95 0x95, then a "\".
        {"http://h%95/%95%5C.jpg", "*host**name*", "D:\\dl\\h\x95\x95_"},
    };
    for (const auto& c : cases) {
        // The folder ends in a backslash here and does not in Tokens; both must yield a single
        // separator.
        EXPECT_EQ(GetRightFiles({c.url}, TemplateFields("D:\\dl\\", c.tpl)), Lines{c.file}) << c.url;
    }
    // The expected bytes equal those of the CP932 row, 0x95 0x5C x, but in UTF-8 the 0x5C is a
    // real backslash and parts a folder from the name x.
    EXPECT_EQ(GetRightFiles({"http://host/a/x.jpg"}, TemplateFields("D:\\dl\\", "\x95\x5C*name*"), kUtf8),
              Lines{"D:\\dl\\\x95\\x"});
}

TEST_F(NameTemplateTest, CollisionsInOneFolder) {
    // Names are compared with their folder and without regard to ASCII letter case; the number
    // goes before the extension and counts up from 2 until a name is free. In the first row X.JPG
    // becomes X-2.JPG, so the third URL finds x-2.jpg taken as well and ends at x-3.jpg. Numbered
    // names count as taken for later URLs, hence x-2-2.jpg.
    struct Case {
        const char* what;
        Views urls;
        const char* tpl;
        Lines files;
    } cases[] = {
        {"letter case",
         {"http://h/1/x.jpg", "http://h/2/X.JPG", "http://h/3/x.jpg"},
         "*name*.*ext*",
         {"/dl/x.jpg", "/dl/X-2.JPG", "/dl/x-3.jpg"}},
        {"a name already numbered",
         {"http://h/x.jpg", "http://h/x-2.jpg", "http://h/y/x.jpg"},
         "*name*.*ext*",
         {"/dl/x.jpg", "/dl/x-2.jpg", "/dl/x-3.jpg"}},
        {"renumbered name taken later",
         {"http://h/x.jpg", "http://h/y/x.jpg", "http://h/x-2.jpg"},
         "*name*.*ext*",
         {"/dl/x.jpg", "/dl/x-2.jpg", "/dl/x-2-2.jpg"}},
        {"other folders",
         {"http://h/a/x.jpg", "http://h/b/x.jpg", "http://h/A/x.jpg"},
         "*dir*/*name*.*ext*",
         {"/dl/a/x.jpg", "/dl/b/x.jpg", "/dl/A/x-2.jpg"}},
        {"no extension", {"http://h/a/x", "http://h/b/x"}, "*name*", {"/dl/x", "/dl/x-2"}},
        {"all extension", {"http://h/a/.jpg", "http://h/b/.jpg"}, "*name*.*ext*", {"/dl/.jpg", "/dl/-2.jpg"}},
        // The trail bytes 0x41 and 0x61 are no letters: two names.
        {"CP932 trail bytes",
         {"http://h/a/\x83\x41.jpg", "http://h/b/\x83\x61.jpg"},
         "*name*.*ext*",
         {"/dl/\x83\x41.jpg", "/dl/\x83\x61.jpg"}},
        {"empty names are not numbered", {"http://h/a/", "http://h/b/"}, "*name*", {"/dl/", "/dl/"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetRightFiles(c.urls, TemplateFields("/dl/", c.tpl)), c.files) << c.what;
    }
}

TEST_F(NameTemplateTest, AfterTheDialogsFolders) {
    Naming levels = TemplateFields("D:\\dl", "*host*/*name*.*ext*");
    levels.fields.sort = kLevelFolders;
    // One level keeps just the innermost folder, b of a/b, and the template's path starts below
    // it.
    levels.fields.levels = "1";
    EXPECT_EQ(GetRightFiles(kTwo, levels), (Lines{"D:\\dl\\b\\host\\p1.jpg", "D:\\dl\\b\\host\\p2.jpg"}));
    Naming sub = TemplateFields("/home/u/dl", "*name*");
    sub.fields.sort = kFreeSubFolder;
    // The backslash comes out as "/" because the main folder is written with slashes.
    sub.fields.subfolder = "x\\y";
    EXPECT_EQ(GetRightFiles(kTwo, sub), (Lines{"/home/u/dl/x/y/p1", "/home/u/dl/x/y/p2"}));
}

TEST_F(NameTemplateTest, EachKindsLayout) {
    // One template path is cut in different ways: GetRight writes it whole, ReGet both whole and
    // in two parts, and the others write the folder, with its trailing separator, apart from the
    // name.
    struct Case {
        DLKind kind;
        std::string folder;
        Lines lines;
    } cases[] = {
        {DLKind::GetRight, "D:\\dl", {"URL: http://host/a/p.jpg", "File: D:\\dl\\host\\p-1.jpg", ""}},
        {DLKind::ReGet,
         "D:\\dl",
         {std::string(kReGetHeader), ";", "Info=", "StoreIn=D:\\dl\\host\\", "SaveAs=p-1.jpg", "Advanced=0",
          "Login=0", "Password=", "UserName=", "_RemoteFileSize=-1", "_State=0",
          "_RealFileName=D:\\dl\\host\\p-1.jpg", "URL=http://host/a/p.jpg"}},
        {DLKind::Iria,
         "D:\\dl",
         {"URL=http://host/a/p.jpg", "Folder=D:\\dl\\host\\", "SaveAs=p-1.jpg", "Date=", "ID=0", ""}},
        {DLKind::Iria6,
         "D:\\dl",
         {"URL=http://host/a/p.jpg", "Folder=D:\\dl\\host\\", "SaveAs=p-1.jpg", "CRC=", "Priority=0",
          "TimerStartUse=0", "TimerEndUse=0", "TimerStartTime=0:00:00", "TimerEndTime=0:00:00", "IsOK=0",
          "CookieStr=", "ID=0", ""}},
        {DLKind::Aria2, "/home/u/dl", {"http://host/a/p.jpg", "  dir=/home/u/dl/host/", "  out=p-1.jpg"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            JobLines({"http://host/a/p.jpg"}, c.kind, TemplateFields(c.folder, "*host*/*name*-*num*.*ext*")),
            c.lines)
            << KindInfo(c.kind).word;
    }
}

TEST_F(NameTemplateTest, TemplatesThatCannotBeUsed) {
    // An asterisk with no partner is reported with the text from it on, "a*name" as "*name", and
    // "**" counts as a token with an empty name. In the last row 0x5C is the second byte of a
    // CP932 character.
    struct Case {
        const char* tpl;
        Message message;
    } cases[] = {
        {"", MessageId::EmptyTemplate},
        {"  ", MessageId::EmptyTemplate},
        {"*nam*.jpg", {MessageId::TemplateToken, {"*nam*"}}},
        {"a*name", {MessageId::TemplateToken, {"*name"}}},
        {"**", {MessageId::TemplateToken, {"**"}}},
        {"*\x95\x5C*", MessageId::TemplateWord},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNameTemplate(c.tpl, kSjis).error, c.message) << c.tpl;
        // The dialog's check refuses it before anything is made, a bad start number too.
        Naming naming = TemplateFields("D:\\dl", c.tpl, "x");
        JobOutcome outcome = CreateJob(kTwo, DLKind::ReGet, naming.fields, kSjis, naming.tpl);
        EXPECT_EQ(outcome.status, JobOutcome::FieldError) << c.tpl;
        EXPECT_EQ(outcome.message, c.message) << c.tpl;
        EXPECT_TRUE(outcome.text.empty());
        // Called directly, the writer refuses it too.
        TDLFileSet files;
        files.DLFolder = "D:\\";
        // Here the refusal is an exception, where CreateJob reports a FieldError status.
        EXPECT_THROW(MakeDownLoadList(kTwo, DLKind::GetRight, files, 0, kTemplateNames, false, kSjis, c.tpl),
                     Error);
    }
}

TEST_F(NameTemplateTest, StartNumberOnlyMattersForNum) {
    // With *num* in use the bad start leaves CreateJob as an exception, not as a FieldError
    // status; without *num* the same text does no harm.
    Naming num = TemplateFields("D:\\", "*num*", "1a");
    EXPECT_THROW(CreateJob(kTwo, DLKind::GetRight, num.fields, kSjis, num.tpl), ConvertError);
    EXPECT_EQ(GetRightFiles(kTwo, TemplateFields("D:\\", "*name*", "1a")), (Lines{"D:\\p1", "D:\\p2"}));
}

TEST_F(NameTemplateTest, DateFromTheEnvironmentOrTheClock) {
    EXPECT_EQ(TemplateDate(), "20231114");
    // Zero is a valid time and must not be taken for an unset variable.
    setenv("SOURCE_DATE_EPOCH", "0", 1);
    EXPECT_EQ(TemplateDate(), "19700101");
    // Bad text falls back to the clock, whose date is not known here, so only the length is
    // checked and that it is not 1970: reading "12x" as 12 seconds would give 19700101.
    for (const char* bad : {"", "12x", "-"}) {
        setenv("SOURCE_DATE_EPOCH", bad, 1);
        std::string today = TemplateDate();
        EXPECT_EQ(today.size(), 8u) << bad;
        EXPECT_NE(today, "19700101") << bad;
    }
}

TEST_F(NameTemplateTest, Preview) {
    // No folder is prefixed, so the separator has to be passed in. An empty URL gives empty text
    // and no error; a bad start comes back in the error field, where a job would throw.
    struct Case {
        const char* tpl;
        const char* url;
        const char* start;
        char separator;
        TemplatePreview preview;
    } cases[] = {
        {"*host*/*dir*/*num*.*ext*", "  http://host/a/p.jpg ", "007", '\\', {true, "host\\a\\007.jpg", {}}},
        {"*host*/*name*", "http://host/a/p.jpg", "", '/', {true, "host/p", {}}},
        {"*name*", "", "", '/', {true, "", {}}},
        {"*num*", "http://host/p.jpg", "z", '/', {false, "", {MessageId::NotWholeNumber, {"z"}}}},
        {"*x*", "http://host/p.jpg", "", '/', {false, "", {MessageId::TemplateToken, {"*x*"}}}},
    };
    for (const auto& c : cases) {
        TemplatePreview got = PreviewTemplate(c.tpl, c.url, c.start, c.separator, kSjis);
        EXPECT_EQ(got.ok, c.preview.ok) << c.tpl;
        EXPECT_EQ(got.text, c.preview.text) << c.tpl;
        EXPECT_EQ(got.error, c.preview.error) << c.tpl;
    }
}

// Names to be written in UTF-8 (aria2 from a CP932 list) read an escape of
// UTF-8 as such, as the job itself does: the preview shows what it will write.
TEST_F(NameTemplateTest, PreviewOfUtf8Names) {
    const std::string url = "http://host/%E5%86%99%E7%9C%9F/p.jpg";  // 写真
    TemplatePreview got =
        PreviewTemplate("*dir*/*name*.*ext*", url, "", '/', kSjis, PlusRule::Blank, /*utf8_names=*/true);
    ASSERT_TRUE(got.ok);
    // The escapes are read as UTF-8, but the preview's text is in the code page passed in, so the
    // expected value is converted to CP932.
    EXPECT_EQ(got.text, FromUtf8("写真/p.jpg", kSjis));
}

}  // namespace
}  // namespace kirrow
