// Bad bytes, files and addresses through the core: each gives a result or the
// program's own error, never a crash, and what was there is not lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "convert/extract.h"
#include "convert/job_reader.h"
#include "convert/listing.h"
#include "convert/seq_names.h"
#include "text/errors.h"
#include "text/line_list.h"
#include "text/line_store.h"
#include "text/strings.h"

#include "temp_folder.h"

namespace kirrow {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
constexpr CodePage kSjis = CodePage::Cp932;
constexpr CodePage kUtf8 = CodePage::Utf8;

Strings Extract(std::string_view text, CodePage cp) { return ExtractLinks(text, false, cp).ToVector(); }

Strings List(const std::vector<std::string_view>& links, std::string_view base,
             const ListFilters& filters = {}) {
    return ListUrls(links, base, filters, kSjis).ToVector();
}

// Makes repeatable noise: a linear congruential generator with a fixed seed, so a failure comes
// back on the next run. The unsigned arithmetic wraps at 32 bits by definition.
std::string Binary(std::size_t size) {
    std::string out(size, '\0');
    uint32_t x = 12345;
    for (char& c : out) {
        x = x * 1103515245 + 12345;
        // The top byte is taken because the low bits of such a generator cycle quickly; its lowest
        // bit just flips between 0 and 1.
        c = static_cast<char>(x >> 24);
    }
    return out;
}

// Every byte-level surface over one bad text: the results keep their shape.
struct BadBytes {
    // Becomes the suffix of the test's name through the lambda below, so it must be unique and
    // hold letters, digits and underscores alone.
    const char* name;
    std::string bytes;
};

// Runs the body below once for each entry of the BadInput list. A new kind of bad text needs just
// a new entry there, since the checks compare shapes and not exact results.
class EverySurface : public ::testing::TestWithParam<BadBytes> {};

TEST_P(EverySurface, TakesTheBytes) {
    const std::string& bytes = GetParam().bytes;
    for (CodePage cp : {kSjis, kUtf8}) {
        LineStore values = ExtractLinks(bytes, true, cp);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_FALSE(values[i].empty());
            // The explicit length 3 keeps the NUL in the set; built from the bare literal, the
            // view would end before it and NULs would go unnoticed.
            EXPECT_EQ(values[i].find_first_of(std::string_view("\r\n\0", 3)), npos);
        }
        ListFilters all;
        all.all = true;
        // Two inputs go through the listing: the links the extractor found, and the raw lines of
        // the bad text taken as links, which reach it with nothing filtered out first.
        for (const LineStore& urls : {ListUrls(values.Views(), "http://h/a/", all, cp),
                                      ListUrls(SplitLines(bytes), "http://h/a/", all, cp)}) {
            // Compares neighbours from the second URL on, so a repeated URL may not stand next to
            // itself. Lists of no or one URL pass without a comparison.
            for (std::size_t i = 1; i < urls.size(); ++i) EXPECT_NE(urls[i - 1], urls[i]);
        }
        std::string unicode = ToUtf8(bytes, cp);
        // Text read as CP932 must come out as valid UTF-8. Text already declared UTF-8 may keep
        // its invalid bytes, so the check is waived for that page.
        EXPECT_TRUE(IsValidUtf8(unicode) || cp == kUtf8);
    }
    TLightStrings list;
    list.SetText(bytes);
    std::string text = list.GetText();
    EXPECT_EQ(text.find('\0'), npos);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // For a CR in last place, text[i + 1] is the terminating NUL that std::string
            // guarantees, so a lone CR at the end fails the check without reading past the string.
            EXPECT_EQ(text[i + 1], '\n');
        } else if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r');
        }
    }
    // No result is compared here. The call stands outside the try block, so it has to return
    // without throwing at all.
    list.SetCommaText(bytes);
    try {
        // Either outcome is accepted, fields or a ConvertError about a bad escape. An exception of
        // another type leaves the test and fails it.
        SplitUrlFields(bytes);
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message().id, MessageId::BadEscape);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, EverySurface,
    ::testing::Values(BadBytes{"nul", std::string("<a href=a.jpg>\0<a href=b.jpg>\0", 30)},
                      BadBytes{"lead_byte_last", "<a href=a.jpg>\x81"},
                      BadBytes{"lead_byte_before_gt", "<a href=a.jpg\x81>"},
                      BadBytes{"invalid_cp932_pairs", "<a href=\"\x81\x7f\xfd\xa0\x80\xff.jpg\">\x81\n>"},
                      BadBytes{"invalid_utf8", "\xef\xbb<a href=\"\xc3\x28\xe2\x82.jpg\">\xf5\x80"},
                      BadBytes{"empty", ""}, BadBytes{"binary", Binary(1 << 16)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadBytes, NulEndsTheTextButNotAFileLine) {
    // Counts 14 bytes of tag, the NUL and 14 more bytes. Without the length the literal would stop
    // at the NUL and the second tag would not be in the test at all.
    std::string text("<a href=a.jpg>\0<a href=b.jpg>", 29);
    EXPECT_EQ(Extract(text, kSjis), Strings{"a.jpg"});
    EXPECT_EQ(SplitUrlFields(std::string("http://h/a\0/b", 13)), (Strings{"http:", "h", "a"}));
    TLightStrings list;
    list.SetText(text);
    EXPECT_EQ(list.Strings(), Strings{"<a href=a.jpg>"});
}

TEST(BadBytes, LeadByteSwallowsTheByteAfterIt) {
    struct Case {
        std::string text;
        Strings sjis, utf8;
    } cases[] = {
        // A lead byte as the last byte stays a character of its own.
        {"<a href=a.jpg>\x81", {"a.jpg"}, {"a.jpg"}},
        {"<a href=\"a\x81", {}, {}},
        // In CP932 the ">" after a lead byte is its second byte: the tag never closes.
        {"<a href=a.jpg\x81>", {}, {"a.jpg\x81"}},
        // ... and a quote after one does not close the value.
        {"<a href=\"\x81\"><a href=b.jpg>", {"\x81\">", "b.jpg"}, {"\x81", "b.jpg"}},
        // A lead byte at a line's end pairs with the next line's first byte
        // when the tag runs on.
        {"<a href=\"x\x81\n\">", {"x\x81\">"}, {"x\x81"}},
        // Bytes that make no CP932 character are kept as they are.
        {"<a href=\"\x81\x7f\xfd\xa0\xff.jpg\">", {"\x81\x7f\xfd\xa0\xff.jpg"}, {"\x81\x7f\xfd\xa0\xff.jpg"}},
        // Invalid UTF-8 read as CP932: single bytes and pairs, all kept.
        {"<a href=\"\xc3\x28\xe2\x82.jpg\">", {"\xc3\x28\xe2\x82.jpg"}, {"\xc3\x28\xe2\x82.jpg"}},
    };
    // Each text is read under both code pages, so a row whose two results differ shows what
    // pairing alone changes. With "a.jpg\x81>" CP932 sees one character in the last two bytes and
    // finds no end of tag, while UTF-8 finds the ">".
    for (const auto& c : cases) {
        EXPECT_EQ(Extract(c.text, kSjis), c.sjis) << c.text;
        EXPECT_EQ(Extract(c.text, kUtf8), c.utf8) << c.text;
    }
}

TEST(BadBytes, InvalidUtf8IsReadAsCp932AndShownWithReplacements) {
    // In UTF-8, C3 must be followed by a continuation byte and 28 is none, so the text is taken as
    // CP932. There C3 is a one-byte katakana, 28 is "(", A0 makes no character, 85 40 is a pair
    // without one, and 81 lacks its second byte: three replacements in all.
    std::string bytes = "\xc3\x28\xa0\x85\x40\x81";
    EXPECT_EQ(DetectCodePage(bytes), kSjis);
    std::string shown = ToUtf8(bytes, kSjis);
    EXPECT_TRUE(IsValidUtf8(shown));
    // U+FFFD for what makes no character, never U+001A: saved back, that
    // would be a Ctrl-Z, which ends a text file.
    EXPECT_EQ(shown, "\xef\xbe\x83(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    std::string back;
    // U+FFFD has no CP932 form, so the way back reports failure and the lost bytes do not pass as
    // a clean conversion.
    EXPECT_FALSE(FromUtf8(shown, kSjis, back));
    EXPECT_EQ(DetectCodePage("\xef\xbb\xbf\xc3\x28"), kUtf8);  // a byte-order mark decides
}

TEST(BadBytes, EmptyAndViewWithoutData) {
    // A default string_view has a null data pointer, unlike "", so these calls must go by the size
    // before they touch the bytes.
    EXPECT_TRUE(ExtractLinks(std::string_view(), true, kSjis).empty());
    EXPECT_TRUE(SplitLines(std::string_view()).empty());
    EXPECT_TRUE(SplitUrlFields(std::string_view()).empty());
    EXPECT_EQ(List({}, ""), Strings{});
    EXPECT_EQ(List({""}, ""), Strings{});
    EXPECT_EQ(Find(std::string_view(), "a", kSjis), npos);
}

// A 100 MB line, made here: the tags along it are all found, in order.
TEST(BadBytes, HundredMegabyteLine) {
    // 100 << 20 is 104,857,600 bytes, which gives each of the 100 tags 1,048,576 bytes of filler
    // before it.
    constexpr std::size_t kSize = 100 << 20, kTags = 100;
    std::string filler = Binary(kSize / kTags);
    // Blanks what could open or close a tag, end the line or end the text. The planted tags are
    // then the only ones, and the whole text stays a single line.
    for (char& c : filler) {
        if (c == '<' || c == '>' || c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    filler.back() = ' ';  // no lead byte may swallow the next "<"
    std::string line;
    line.reserve(kSize + kTags * 32);
    Strings want;
    for (std::size_t i = 0; i < kTags; ++i) {
        want.push_back("p" + std::to_string(i) + ".jpg");
        line += filler + "<a href=\"" + want.back() + "\">";
    }
    EXPECT_EQ(Extract(line, kSjis), want);
    EXPECT_EQ(Extract(line, kUtf8), want);
    TLightStrings list;
    list.SetText(line);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0).size(), line.size());
    // The two extra bytes are the CR LF that GetText puts after the line.
    EXPECT_EQ(list.GetText().size(), line.size() + 2);

    // A line of double-byte characters only: the search runs through it once.
    std::string kanji;
    kanji.reserve(kSize + 32);
    while (kanji.size() < kSize) kanji += "\x88\x9f";  // both bytes in the lead range
    // The bytes 9F 88 stand at every odd offset here, but there they are the second half of one
    // character and the first half of the next, so no match may be reported.
    EXPECT_EQ(Find(kanji, "\x9f\x88", kSjis), npos);
    EXPECT_EQ(Find(kanji, "\x88\x9f", kSjis, 2), 2u);
    EXPECT_EQ(Find(kanji + "\x9f\x88", "\x9f\x88", kSjis), kSize);
    // The leading "a" moves all pairs to odd offsets. The match is still found, so character
    // starts are counted from the beginning of the text and not taken from even positions.
    EXPECT_EQ(Find("a" + kanji + "\x9f\x88", "\x9f\x88", kSjis), kSize + 1);
    EXPECT_EQ(Extract(kanji + "<a href=k.jpg>", kSjis), Strings{"k.jpg"});
    // The added 81 takes the "<" as its second byte, so no tag opens and the link disappears. The
    // line before, with whole pairs up to the "<", still finds it.
    EXPECT_EQ(Extract(kanji + "\x81<a href=k.jpg>", kSjis), Strings{});
}

// A tag left open over a million lines is joined once, not copied per line.
TEST(BadBytes, TagOpenOverManyLines) {
    std::string text = "<a";
    for (int i = 0; i < 1000000; ++i) text += "\n\x88\x9fxyz";
    EXPECT_EQ(Extract(text + "\nhref=far.jpg>", kUtf8), Strings{"far.jpg"});
    EXPECT_EQ(Extract(text + "\nhref=far.jpg>", kSjis), Strings{"far.jpg"});
    EXPECT_EQ(Extract(text, kSjis), Strings{});
}

using BadFiles = TempFolder;

TEST_F(BadFiles, MissingFileFailsWithItsName) {
    std::string path = (dir_ / "nowhere.html").string();
    TLightStrings list;
    list.Add("old");
    try {
        list.LoadFromFile(path);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::FileOpen, {path}));
    }
    // A failed load leaves the list empty: the "old" line is gone. A failed save is different and
    // keeps the lines, as the tests below check.
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(BadFiles, UnreadableFileFails) {
    std::string path = Write("locked.html", "<a href=x>");
    fs::permissions(path, fs::perms::none);
    // Gives its verdict as a bool because it may run in a forked child, where a failed EXPECT
    // would be recorded in the child's memory and never reach the parent.
    auto fails_to_load = [&] {
        TLightStrings list;
        list.Add("old");
        try {
            list.LoadFromFile(path);
        } catch (const IoError& e) {
            return e.message() == Message(MessageId::FileOpen, {path}) && list.Count() == 0;
        }
        return false;
    };
    // Finds out whether the permissions bind this user at all. If the open fails, the check can
    // run right here; if it succeeds, the process has to give up its rights first.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        EXPECT_TRUE(fails_to_load());
        return;
    }
    // Root reads every file: try again as nobody in a child process.
    std::fclose(f);
    // Lets the child pass through the folder. Without this the open would fail on the folder, and
    // the test would say nothing about the file's own permissions.
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. _exit skips the exit handlers and the stdio buffers copied from the parent; 77 tells
        // "could not switch user" from a failed check, which is 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
        _exit(fails_to_load() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this user reads every file and cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(BadFiles, FolderGivenAsFileFails) {
    TLightStrings list;
    try {
        list.LoadFromFile(dir_.string());
        FAIL() << "no error";
    } catch (const IoError& e) {
        // On Linux a folder can be opened for reading and the read is what fails, hence FileRead
        // here. Opening it for writing fails at once, hence FileCreate below.
        EXPECT_EQ(e.message(), Message(MessageId::FileRead, {dir_.string()}));
    }
    list.Add("x");
    try {
        list.SaveToFile(dir_.string());
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::FileCreate, {dir_.string()}));
    }
    EXPECT_EQ(list.Strings(), Strings{"x"});
}

TEST_F(BadFiles, FullDiskFailsTheSave) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TLightStrings list;
    list.Add("x");
    try {
        // /dev/full opens normally and refuses the data with "no space left". One short line may
        // sit in a buffer until the flush or close, so an error there has to be noticed too.
        list.SaveToFile("/dev/full");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::FileWrite, {"/dev/full"}));
    }
    EXPECT_EQ(list.Strings(), Strings{"x"});
}

TEST_F(BadFiles, EmptyBinaryAndNulFiles) {
    struct Case {
        std::string bytes;
        Strings lines;
    } cases[] = {
        {"", {}},
        {std::string("a\0b\r\n\0", 6), {std::string("a\0b", 3), std::string("\0", 1)}},
        {"a\x81\r\n\x81", {"a\x81", "\x81"}},
    };
    // In a file a NUL is an ordinary byte of its line, and a lead byte before CR LF does not
    // swallow the CR: lines are split by bytes, without regard to the code page.
    for (const auto& c : cases) {
        TLightStrings list;
        list.LoadFromFile(Write("f", c.bytes));
        EXPECT_EQ(list.Strings(), c.lines);
    }
    std::string binary = Binary(1 << 20);
    TLightStrings list;
    list.LoadFromFile(Write("binary", binary));
    std::string joined;
    for (const auto& s : list.Strings()) joined += s + "\r";
    // A line end takes at least one byte in the file and the last line may have none, hence the +
    // 1: "ab" is 2 bytes and joins to 3. CR LF pairs make the sum smaller, so this is a bound and
    // not an equality.
    EXPECT_LE(joined.size(), binary.size() + 1);
    for (const auto& s : list.Strings()) EXPECT_EQ(s.find_first_of("\r\x1a"), npos);
}

// A ReGet job with a line gone: the line seven below "SaveAs=" is then the
// URL, which renaming must not overwrite.
TEST(BadJobs, RenameKeepsLinesOutsideTheLayout) {
    std::vector<std::string_view> whole = {";",
                                           "Info=",
                                           "StoreIn=D:\\dl\\",
                                           "SaveAs=",
                                           "Advanced=0",
                                           "Login=0",
                                           "Password=",
                                           "UserName=",
                                           "_RemoteFileSize=-1",
                                           "_State=0",
                                           "_RealFileName=D:\\dl\\p1.jpg",
                                           "URL=http://h/p1.jpg"};
    RenameFields fields;
    fields.base_name = "new";
    fields.start = "1";
    // Base name "new" and start "1" give "new1" with the old extension. The empty SaveAs line is
    // filled in, and _RealFileName keeps its folder.
    RenameOutcome renamed = RenameJob(whole, DLKind::ReGet, fields, kSjis);
    ASSERT_TRUE(renamed.done);
    EXPECT_NE(renamed.text.find("SaveAs=new1.jpg\r\n"), npos);
    EXPECT_NE(renamed.text.find("_RealFileName=D:\\dl\\new1.jpg\r\n"), npos);

    std::vector<std::string_view> broken = whole;
    // SaveAs stays at index 3 while _RealFileName moves from 10 to 9, so index 3 + 7 now holds the
    // URL line.
    broken.erase(broken.begin() + 5);  // "Login=0"
    renamed = RenameJob(broken, DLKind::ReGet, fields, kSjis);
    ASSERT_TRUE(renamed.done);
    std::string unchanged;
    for (auto line : broken) unchanged += std::string(line) + "\r\n";
    // The SaveAs line is still in its place, yet it stays as it was too: a job that does not fit
    // the layout is left whole, not half renamed, and the outcome still counts as done.
    EXPECT_EQ(renamed.text, unchanged);
}

// Addresses with bad escapes, "%2F", ".." and great length, through the listing.
TEST(BadAddresses, InvalidEscapeInTheBaseStopsWithTheMessage) {
    struct Case {
        std::string base, escape;
    } cases[] = {
        {"http://h/%zz/", "zz"},
        {"http://h/100%", ""},
        {"http://h/a%4", "4"},
        {"http://h/%\x81\x40/", "\x81\x40"},
    };
    // The message carries what follows the percent sign, two bytes where there are that many: "zz"
    // for "%zz/", "4" for "%4" at the end, and nothing for a final "%".
    for (const auto& c : cases) {
        try {
            List({"a.jpg"}, c.base);
            ADD_FAILURE() << c.base << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), Message(MessageId::BadEscape, {c.escape}));
        }
    }
}

TEST(BadAddresses, LinksAreNeverDecoded) {
    // The results come in byte order, not in the order given, so "100%.jpg" moves to the front.
    // The bad escapes raise no error here because they are in links, not in the base.
    EXPECT_EQ(List({"a%zz.jpg", "b%2F..%2Fc.jpg", "100%.jpg"}, "http://h/d/"),
              (Strings{"http://h/d/100%.jpg", "http://h/d/a%zz.jpg", "http://h/d/b%2F..%2Fc.jpg"}));
    // An escaped "/" in the base is one folder name, kept as typed.
    EXPECT_EQ(List({"x.jpg", "../y.jpg"}, "http://h/a%2Fb/c/"),
              (Strings{"http://h/a%2Fb/c/x.jpg", "http://h/a%2Fb/y.jpg"}));
}

TEST(BadAddresses, DotSegmentsStopAtTheHost) {
    // Four "../" meet two folders; the two left over are dropped and x.jpg lands at the root of
    // the host. "./../z.jpg" climbs one folder, from b to a.
    EXPECT_EQ(List({"../../../../x.jpg", "/../../y.jpg", "./../z.jpg"}, "http://h/a/b/"),
              (Strings{"http://h/a/z.jpg", "http://h/x.jpg", "http://h/y.jpg"}));
    ListFilters unresolved;
    unresolved.relative = false;
    EXPECT_EQ(List({"../../../x.jpg"}, "http://h/a/", unresolved), Strings{"http://h/a/../../../x.jpg"});
}

TEST(BadAddresses, VeryLongAddresses) {
    std::string deep = "http://h/";
    for (int i = 0; i < 100000; ++i) deep += "d/";
    std::string up;
    // Twice as many steps up as the base has folders, so the climb runs through the whole path and
    // then on against the host.
    for (int i = 0; i < 200000; ++i) up += "../";
    EXPECT_EQ(List({up + "x.jpg"}, deep), Strings{"http://h/x.jpg"});
    EXPECT_EQ(List({"x.jpg"}, deep), Strings{deep + "x.jpg"});

    std::string longname = "http://h/" + std::string(1 << 20, 'a') + ".jpg";
    EXPECT_EQ(List({longname}, ""), Strings{longname});
    std::string kanji;
    while (kanji.size() < (1u << 20)) kanji += "\x88\x9f";
    EXPECT_EQ(List({kanji + ".jpg"}, "http://h/"), Strings{"http://h/" + kanji + ".jpg"});
    ListFilters also;
    also.also = true;
    also.also_ext = "\x9f\x88";
    // The wanted extension 9F 88 occurs in the name only across two characters. A filter that
    // compared plain bytes would let this .png through.
    EXPECT_EQ(List({kanji + ".png"}, "http://h/", also), Strings{});
}

// The same shapes of address as the URL of the numbered names.
Strings Numbered(const std::string& url, CodePage cp = kSjis) {
    // These fields make the file name p1.jpg, and a "*" in the URL takes the numbers 1 to 2. A URL
    // without "*" therefore gives one address and a URL with it gives two.
    SeqFields f;
    f.url = url;
    f.from = "1";
    f.to = "2";
    f.prefix = "p";
    f.first = f.last = "1";
    f.ext = "jpg";
    SeqOutcome outcome = MakeSequentialUrls(f, cp);
    EXPECT_TRUE(outcome.done) << url << ": " << outcome.message;
    return outcome.urls;
}

TEST(BadAddresses, NumberedNamesStopAtAnInvalidEscape) {
    struct Case {
        std::string url, escape;
    } cases[] = {
        {"http://h/%zz/", "zz"}, {"http://h/a/100%", ""},   {"http://h/a%4", "4"},
        {"http://h/%g0/", "g0"}, {"http://h/*/%-1/", "-1"}, {"http://h/%\x81\x40/", "\x81\x40"},
        {"nohost%zz", "zz"},
    };
    // "%-1" is among the cases because a lenient number parser would read "-1" as a value.
    // "nohost%zz" shows that the escape is reported even when the URL has no host.
    for (const auto& c : cases) {
        try {
            Numbered(c.url);
            ADD_FAILURE() << c.url << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.message(), Message(MessageId::BadEscape, {c.escape})) << c.url;
        }
    }
}

TEST(BadAddresses, NumberedNamesKeepTheFolderAsTyped) {
    struct Case {
        std::string url;
        Strings urls;
    } cases[] = {
        // An escaped "/" stays one folder name; in the last piece it makes a file name.
        {"http://h/a%2Fb/", {"http://h/a%2Fb/p1.jpg"}},
        {"http://h/g*%2F/", {"http://h/g1%2F/p1.jpg", "http://h/g2%2F/p1.jpg"}},
        {"http://h/a/x%2Fy.jpg", {"http://h/a/p1.jpg"}},
        // ".." is text in a URL; as the last piece it reads as a name with an extension.
        {"http://h/../b/", {"http://h/../b/p1.jpg"}},
        {"http://h/a/../", {"http://h/a/p1.jpg"}},
        // A typed "%2E" is no dot: the last folder stays, as typed.
        {"http://h/a/%2E%2E/", {"http://h/a/%2E%2E/p1.jpg"}},
        {"http://host/d/v1%2E2", {"http://host/d/v1%2E2/p1.jpg"}},
        {"http://host/d/v1.2", {"http://host/d/p1.jpg"}},
        {"http://h/a%00b/", {"http://h/a%00b/p1.jpg"}},
        {"http://h/a%%41/", {"http://h/a%%41/p1.jpg"}},
    };
    // "a%%41" passes although "%zz" stops the run in the test above: a percent sign straight after
    // another is not a bad escape.
    for (const auto& c : cases) EXPECT_EQ(Numbered(c.url), c.urls) << c.url;
}

TEST(BadAddresses, NumberedNamesOfVeryLongAddresses) {
    std::string folder = "http://h/" + std::string(1 << 20, 'f') + "/";
    EXPECT_EQ(Numbered(folder), Strings{folder + "p1.jpg"});
    std::string deep = "http://h/";
    for (int i = 0; i < 100000; ++i) deep += "d/";
    EXPECT_EQ(Numbered(deep + "*/"), (Strings{deep + "1/p1.jpg", deep + "2/p1.jpg"}));
    std::string kanji = "http://h/";
    while (kanji.size() < (1u << 20)) kanji += "\x88\x9f";
    EXPECT_EQ(Numbered(kanji + "/x.jpg"), Strings{kanji + "/p1.jpg"});
    std::string escapes = "http://h/";
    // Each round adds nine bytes that spell one UTF-8 character, 900,000 bytes in all. The folder
    // must come back in its escaped spelling.
    for (int i = 0; i < 100000; ++i) escapes += "%E6%97%A5";
    EXPECT_EQ(Numbered(escapes + "/", kUtf8), Strings{escapes + "/p1.jpg"});
}

}  // namespace
}  // namespace kirrow
