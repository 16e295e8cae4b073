/*
 * Checks how lists of URLs become jobs for the different download programs. The folder, separator
 * and name helpers are tested on their own first; whole jobs follow, in which a line's folder
 * comes from its URL levels and its name from a base and a running counter. Job splits the
 * finished text and checks its line count and closing line end. Tests that need the Entries and
 * Shortened counts, or must see when a line goes out, drive DownLoadListWriter directly with a
 * callback.
 */
#include "convert/job_writer.h"

#include <gtest/gtest.h>

#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
constexpr CodePage kUtf8 = CodePage::Utf8;
using Lines = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// The job's lines, checked against its line count.
template <typename... Args>
Lines Job(Args&&... args) {
    JobText job = MakeDownLoadList(std::forward<Args>(args)...);
    Lines lines;
    for (std::string_view line : SplitLines(job.text)) lines.emplace_back(line);
    EXPECT_EQ(lines.size(), job.lines);
    EXPECT_TRUE(job.text.empty() || job.text.ends_with("\r\n"));
    return lines;
}

std::string FolderFor(std::string_view url, int levels, bool dan_only, std::string_view dl = "D:\\dl\\",
                      char sep = '\\', CodePage cp = kSjis) {
    return MakeFolderList(Views{url}, dl, levels, dan_only, sep, cp).at(0);
}

TEST(MakeFolderList, LevelsFromTheBottom) {
    struct Case {
        int levels;
        std::string off, on;
    } cases[] = {
        {0, "D:\\dl\\", "D:\\dl\\"},
        {1, "D:\\dl\\c\\", "D:\\dl\\c\\"},
        {2, "D:\\dl\\b\\c\\", "D:\\dl\\b\\"},
        {3, "D:\\dl\\a\\b\\c\\", "D:\\dl\\a\\"},
        {5, "D:\\dl\\a\\b\\c\\", "D:\\dl\\a\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderFor("http://host/a/b/c/photo.jpg", c.levels, false), c.off) << c.levels;
        EXPECT_EQ(FolderFor("http://host/a/b/c/photo.jpg", c.levels, true), c.on) << c.levels;
    }
}

TEST(MakeFolderList, LeadByteEndsNoLevel) {
    // Decoded, "a%82" ends in a lead byte that would take the "\\" after it.
    EXPECT_EQ(FolderFor("http://h/a%82/y.jpg", 1, false), "D:\\dl\\a_\\");
    EXPECT_EQ(FolderFor("http://h/a%82%9F/y.jpg", 1, false), "D:\\dl\\a\x82\x9f\\");
    EXPECT_EQ(FolderFor("http://h/a%82/b/y.jpg", 2, true), "D:\\dl\\a_\\");
    // In UTF-8 the byte is a byte.
    EXPECT_EQ(FolderFor("http://h/a%82/y.jpg", 1, false, "/dl/", '/', CodePage::Utf8), "/dl/a\x82/");
}

// Whatever stands between slashes after the host is a level, even inside a query. Levels are
// decoded one by one, so a %2F or %5C belongs to a name and turns into _, as do a colon and
// control bytes, while + becomes a blank. A level that decodes to . or .. is dropped, but ... is a
// plain name.
TEST(MakeFolderList, UrlShapes) {
    struct Case {
        std::string url;
        int levels;
        std::string folder;
    } cases[] = {
        {"http://host/photo.jpg", 3, "D:\\dl\\"},
        {"http://host/", 1, "D:\\dl\\"},
        {"http://host", 1, ""},  // no path
        {"http://host", 0, "D:\\dl\\"},
        {"plain text", 1, ""},
        {"  http://host/a/b.jpg", 1, ""},  // the folder step sees the untrimmed line
        {"http://host/cgi/get.cgi?f=a/b.jpg", 2, "D:\\dl\\cgi\\get.cgi?f=a\\"},
        {"http://host/a%20b/c+d/x.jpg", 2, "D:\\dl\\a b\\c d\\"},
        // Decoded levels never leave the download folder.
        {"http://host/a/%2E%2E/%2e%2e/x.jpg", 5, "D:\\dl\\a\\"},
        {"http://host/./x/x.jpg", 5, "D:\\dl\\x\\"},
        {"http://host/%2E%2E/x.jpg", 1, "D:\\dl\\"},
        {"http://host/a%5Cb/c%2Fd/x.jpg", 2, "D:\\dl\\a_b\\c_d\\"},
        {"http://host/e%3A/n%00l%0D/x.jpg", 2, "D:\\dl\\e_\\n_l_\\"},
        {"http://host/.../x.jpg", 1, "D:\\dl\\...\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderFor(c.url, c.levels, false), c.folder) << c.url;
}

TEST(MakeFolderList, SeparatorAndCodePage) {
    EXPECT_EQ(FolderFor("http://host/a/b/c/p.jpg", 2, false, "/home/u/dl/", '/'), "/home/u/dl/b/c/");
    // 0x95 0x5C is one CP932 character; in UTF-8 the 0x5C is a backslash.
    EXPECT_EQ(FolderFor("http://host/%95%5C/p.jpg", 1, false, "D:\\dl\\", '\\', kSjis), "D:\\dl\\\x95\\\\");
    EXPECT_EQ(FolderFor("http://host/%95%5C/p.jpg", 1, false, "D:\\dl\\", '\\', kUtf8), "D:\\dl\\\x95_\\");
}

// The result has an entry for each input line, empty where the line has no URL path, so that index
// i of the folders still belongs to index i of the lines.
TEST(MakeFolderList, OneFolderPerLineAndEscapeErrors) {
    Views lines = {"http://host/a/x.jpg", "", "text", "http://host/b/y.jpg"};
    EXPECT_EQ(MakeFolderList(lines, "D:\\", 1, false, '\\', kSjis), (Lines{"D:\\a\\", "", "", "D:\\b\\"}));
    EXPECT_THROW(MakeFolderList(Views{"http://host/%zz/x.jpg"}, "D:\\", 1, false, '\\', kSjis), ConvertError);
    // With 0 levels no part of the path goes into the folder, so the bad escape raises nothing.
    EXPECT_NO_THROW(MakeFolderList(Views{"http://host/%zz/x.jpg"}, "D:\\", 0, false, '\\', kSjis));
}

// A drive letter with its colon is enough for a backslash, even without one in the text, and so is
// a backslash further on in the folder. The Aria2 kind takes the slash even for a drive path.
TEST(FolderSeparator, WindowsOrLinux) {
    EXPECT_EQ(FolderSeparator("D:\\dl", DLKind::GetRight, kSjis), '\\');
    EXPECT_EQ(FolderSeparator("d:", DLKind::ReGet, kSjis), '\\');
    EXPECT_EQ(FolderSeparator("\\\\srv\\share", DLKind::Iria, kSjis), '\\');
    EXPECT_EQ(FolderSeparator("/home/u/dl", DLKind::GetRight, kSjis), '/');
    EXPECT_EQ(FolderSeparator("dl", DLKind::Iria6, kSjis), '/');
    EXPECT_EQ(FolderSeparator("D:\\dl", DLKind::Aria2, kSjis), '/');
    // The trail byte of a CP932 character is no backslash.
    EXPECT_EQ(FolderSeparator("/home/\x95\\", DLKind::GetRight, kSjis), '/');
    EXPECT_EQ(FolderSeparator("/home/\x95\\", DLKind::GetRight, kUtf8), '\\');
}

// The counter is both input and output: MakeSaveName puts it before or after the base and then
// moves it on by one, filling with zeros to the old width. 009 becomes 010, while 99 has no room
// left and grows to 100. An empty counter adds no number and stays empty.
TEST(MakeSaveName, CounterKeepsItsWidth) {
    struct Case {
        std::string counter;
        NumberAt place;
        std::string name, after;
    } cases[] = {
        {"1", kNumberAfter, "new_1.jpg", "2"},          {"08", kNumberBefore, "08new_.jpg", "09"},
        {"001", kNumberAfter, "new_001.jpg", "002"},    {"009", kNumberAfter, "new_009.jpg", "010"},
        {"0099", kNumberAfter, "new_0099.jpg", "0100"}, {"99", kNumberAfter, "new_99.jpg", "100"},
        {"7", kNumberAfter, "new_7.jpg", "8"},          {"", kNumberBefore, "new_.jpg", ""},
    };
    for (const auto& c : cases) {
        std::string counter = c.counter;
        EXPECT_EQ(MakeSaveName("new_", counter, ".jpg", c.place, kSjis), c.name) << c.counter;
        EXPECT_EQ(counter, c.after) << c.counter;
    }
    std::string bad = "1a";
    try {
        MakeSaveName("new_", bad, ".jpg", kNumberAfter, kSjis);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::NotWholeNumber, {"1a"}));
    }
}

TEST(JoinNameStems, ComposedStemThenDefaultStem) {
    EXPECT_EQ(JoinNameStems("photo.jpg", "new_1.jpg", kSjis), "new_1photo");
    EXPECT_EQ(JoinNameStems("photo", "new_", kSjis), "new_photo");
    EXPECT_EQ(JoinNameStems("a:b.jpg", "x.jpg", kSjis), "xb");
}

TDLFileSet Files(std::string folder, std::string base = {}, std::string start = {},
                 NumberAt place = kNumberAfter) {
    return TDLFileSet{std::move(folder), std::move(base), std::move(start), place};
}

// An empty counter means different things by mode. With kNewNames it switches renaming off, so
// even the base new_ is unused; with kAddToDefaultNames the base is still put in front, giving
// new_photo.jpg. The place moves the number only around the base, so it comes out as 1new_photo or
// new_1photo.
TEST(MakeDownLoadList, NamesByMode) {
    struct Case {
        Naming mode;
        std::string counter;
        NumberAt place;
        std::string file;
    } cases[] = {
        {kNewNames, "1", kNumberAfter, "File: D:\\dl\\new_1.jpg"},
        {kNewNames, "08", kNumberBefore, "File: D:\\dl\\08new_.jpg"},
        {kAddToDefaultNames, "1", kNumberAfter, "File: D:\\dl\\new_1photo.jpg"},
        {kAddToDefaultNames, "1", kNumberBefore, "File: D:\\dl\\1new_photo.jpg"},
        {kAddToDefaultNames, "", kNumberAfter, "File: D:\\dl\\new_photo.jpg"},
        {kNewNames, "", kNumberAfter, "File: D:\\dl\\photo.jpg"},  // no number: no renaming
        {kDefaultNames, "", kNumberAfter, "File: D:\\dl\\photo.jpg"},
    };
    for (const auto& c : cases) {
        Lines job = Job(Views{"http://host/photo.jpg"}, DLKind::GetRight,
                        Files("D:\\dl\\", "new_", c.counter, c.place), 0, c.mode, false, kSjis);
        ASSERT_EQ(job.size(), 3u);
        EXPECT_EQ(job[1], c.file) << static_cast<int>(c.mode) << " " << c.counter;
    }
}

// The views point at string literals, which live as long as the program. The middle line is no URL
// and must neither yield an entry nor use up a number.
const Views kWorkedInput = {"http://host/a/b/c/p1.jpg", "a line of plain text", "http://host/a/b/c/p2.jpg"};

Lines WorkedJob(DLKind kind, TDLFileSet files = Files("D:\\dl\\", "pic", "01")) {
    return Job(kWorkedInput, kind, std::move(files), 2, kNewNames, false, kSjis);
}

TEST(MakeDownLoadList, WorkedExampleGetRightAndReGet) {
    EXPECT_EQ(WorkedJob(DLKind::GetRight),
              (Lines{"URL: http://host/a/b/c/p1.jpg", "File: D:\\dl\\b\\c\\pic01.jpg", "",
                     "URL: http://host/a/b/c/p2.jpg", "File: D:\\dl\\b\\c\\pic02.jpg", ""}));
    Lines reget = WorkedJob(DLKind::ReGet);
    // One header line and two entries of 12 lines, 1 + 2 * 12 = 25. A line of the second entry is
    // therefore 12 further on than in the first: SaveAs at 4 and 16, _RealFileName at 11 and 23.
    ASSERT_EQ(reget.size(), 25u);
    EXPECT_EQ(
        Lines(reget.begin(), reget.begin() + 13),
        (Lines{"; Created by ReGet Pro version 1.4 (build 393)", ";", "Info=", "StoreIn=D:\\dl\\b\\c\\",
               "SaveAs=pic01.jpg", "Advanced=0", "Login=0", "Password=", "UserName=", "_RemoteFileSize=-1",
               "_State=0", "_RealFileName=D:\\dl\\b\\c\\pic01.jpg", "URL=http://host/a/b/c/p1.jpg"}));
    EXPECT_EQ(reget[16], "SaveAs=pic02.jpg");
    EXPECT_EQ(reget[23], "_RealFileName=D:\\dl\\b\\c\\pic02.jpg");
}

// The mode handed on is still kNewNames; the empty start number is what turns renaming off.
TEST(MakeDownLoadList, WithoutRenaming) {
    TDLFileSet plain = Files("D:\\dl\\");
    Lines iria = WorkedJob(DLKind::Iria, plain);
    EXPECT_EQ(Lines(iria.begin(), iria.begin() + 5),
              (Lines{"URL=http://host/a/b/c/p1.jpg", "Folder=D:\\dl\\b\\c\\", "Date=", "ID=0", ""}));
    Lines iria6 = WorkedJob(DLKind::Iria6, plain);
    ASSERT_EQ(iria6.size(), 26u);
    EXPECT_EQ(iria6[2], "SaveAs=");
    EXPECT_EQ(iria6[12], "");
    Lines reget = WorkedJob(DLKind::ReGet, plain);
    EXPECT_EQ(reget[4], "SaveAs=");
    EXPECT_EQ(reget[11], "_RealFileName=D:\\dl\\b\\c\\p1.jpg");
    EXPECT_EQ(WorkedJob(DLKind::Aria2, Files("/home/u/dl/")),
              (Lines{"http://host/a/b/c/p1.jpg", "  dir=/home/u/dl/b/c/", "http://host/a/b/c/p2.jpg",
                     "  dir=/home/u/dl/b/c/"}));
}

TEST(MakeDownLoadList, Aria2OptionsOnlyWhenTheyApply) {
    // An empty name writes no out=.
    Lines job = Job(Views{"http://host", "http://host/d/"}, DLKind::Aria2,
                    Files("/dl/", "", "", kNumberAfter), 1, kAddToDefaultNames, false, kSjis);
    EXPECT_EQ(job, (Lines{"http://host", "  dir=/dl/", "  out=host", "http://host/d/", "  dir=/dl/"}));
}

// A folder level or a name past the 255 the file system takes (bytes for
// aria2, UTF-16 units for the Windows kinds) is cut down, the extension kept;
// a default name too long gets a name line of its own.
TEST(MakeDownLoadList, NamesAndLevelsFitTheFileSystem) {
    const std::string a300(300, 'a'), b300(300, 'b');
    const std::string kana300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "\x82\xa0";
        return s;
    }();
    // 83 characters are 249 bytes, and with .jpg 253. One more would make 256, so the cut leaves
    // two bytes unused rather than split a character.
    std::string kana83_utf8;
    for (int i = 0; i < 83; ++i) kana83_utf8 += "\xe3\x81\x82";
    struct Case {
        const char* what;
        std::string url;
        DLKind kind;
        int levels;
        Naming naming;
        Lines job;
    } cases[] = {
        {"aria2: a long name gets out=",
         "http://h/" + a300 + ".jpg",
         DLKind::Aria2,
         0,
         kDefaultNames,
         {"http://h/" + a300 + ".jpg", "  dir=/dl/", "  out=" + std::string(251, 'a') + ".jpg"}},
        {"aria2: a long level",
         "http://h/" + b300 + "/x.jpg",
         DLKind::Aria2,
         1,
         kDefaultNames,
         {"http://h/" + b300 + "/x.jpg", "  dir=/dl/" + std::string(255, 'b') + "/"}},
        {"aria2: a CP932 page's name in UTF-8 bytes, never inside a character",
         "http://h/" + kana300 + ".jpg",
         DLKind::Aria2,
         0,
         kDefaultNames,
         {"http://h/" + kana300 + ".jpg", "  dir=/dl/", "  out=" + kana83_utf8 + ".jpg"}},
        {"GetRight: a CP932 character is one unit",
         "http://h/" + kana300 + ".jpg",
         DLKind::GetRight,
         0,
         kDefaultNames,
         {"URL: http://h/" + kana300 + ".jpg", "File: D:\\dl\\" + kana300.substr(0, 502) + ".jpg", ""}},
        {"ReGet: a long default name is given as SaveAs",
         "http://h/" + a300 + ".jpg",
         DLKind::ReGet,
         0,
         kDefaultNames,
         {}},
    };
    for (const Case& c : cases) {
        std::string dl = KindInfo(c.kind).windows_program ? "D:\\dl\\" : "/dl/";
        Views lines{c.url};
        DownLoadListWriter writer(DocLines::OfList(lines), c.kind, Files(dl), c.levels, c.naming, false,
                                  kSjis);
        Lines job;
        writer.Write([&](std::string_view line) { job.emplace_back(line); });
        EXPECT_EQ(writer.Shortened(), 1u) << c.what;
        // An empty expected job marks the case where just the SaveAs line is looked for.
        if (c.job.empty()) {
            std::string want = "SaveAs=" + std::string(251, 'a') + ".jpg";
            EXPECT_NE(std::find(job.begin(), job.end(), want), job.end()) << c.what;
            continue;
        }
        EXPECT_EQ(job, c.job) << c.what;
    }
    // Names that fit are left alone and not counted.
    const std::string fitting = "http://h/" + std::string(251, 'a') + ".jpg";
    Views fits{fitting};
    DownLoadListWriter writer(DocLines::OfList(fits), DLKind::Aria2, Files("/dl/"), 0, kDefaultNames, false,
                              kSjis);
    Lines job;
    writer.Write([&](std::string_view line) { job.emplace_back(line); });
    EXPECT_EQ(writer.Shortened(), 0u);
    EXPECT_EQ(job.size(), 2u);
}

// Names cut down to the same text collide: the template numbers them within the limit.
TEST(MakeDownLoadList, TemplateNumbersNamesCutAlike) {
    // The URLs differ only after 300 equal letters, so cutting both names to 251 letters removes
    // the digit that told them apart.
    const std::string stem(300, 'n');
    const std::string urls[] = {"http://h/" + stem + "1.jpg", "http://h/" + stem + "2.jpg"};
    Views lines{urls[0], urls[1]};
    DownLoadListWriter writer(DocLines::OfList(lines), DLKind::Aria2, Files("/dl/"), 0, kTemplateNames, false,
                              kSjis, "*name*.*ext*");
    Lines job;
    writer.Write([&](std::string_view line) { job.emplace_back(line); });
    EXPECT_EQ(writer.Shortened(), 2u);
    ASSERT_EQ(job.size(), 6u);
    EXPECT_EQ(job[2], "  out=" + std::string(251, 'n') + ".jpg");
    // The suffix -2 counts towards the limit, so the stem gives up two more letters: 249 + 2 + 4 =
    // 255.
    EXPECT_EQ(job[5], "  out=" + std::string(249, 'n') + "-2.jpg");
}

// aria2c saves an entry without dir= in its own working folder: every entry
// gets the download folder when the levels give none, and the levels are
// taken from the trimmed line. The Windows kinds keep their layout.
TEST(MakeDownLoadList, Aria2EntriesStayInTheDownloadFolder) {
    struct Case {
        std::string_view line;
        DLKind kind;
        int levels;
        Lines job;
    };
    const Case cases[] = {
        {"http://h:8765?f=a.jpg", DLKind::Aria2, 1, {"http://h:8765?f=a.jpg", "  dir=/dl/"}},
        {"http://h:8765?f=a.jpg", DLKind::Aria2, 0, {"http://h:8765?f=a.jpg", "  dir=/dl/"}},
        {" http://h/a/b.jpg ", DLKind::Aria2, 1, {"http://h/a/b.jpg", "  dir=/dl/a/"}},
        {"\thttp://h/a/c/b.jpg", DLKind::Aria2, 2, {"http://h/a/c/b.jpg", "  dir=/dl/a/c/"}},
        {"http://host", DLKind::Aria2, 3, {"http://host", "  dir=/dl/"}},
        {"http://h:8765?f=a.jpg",
         DLKind::GetRight,
         1,
         {"URL: http://h:8765?f=a.jpg", "File: h_8765?f=a.jpg", ""}},
        {" http://h/a/b.jpg", DLKind::GetRight, 1, {"URL: http://h/a/b.jpg", "File: b.jpg", ""}},
    };
    for (const Case& c : cases) {
        // In the GetRight rows, the URL without a path and the line with a leading blank give no
        // folder, so File holds a bare name, with the colon turned into _.
        EXPECT_EQ(Job(Views{c.line}, c.kind, Files("/dl/"), c.levels, kDefaultNames, false, kSjis), c.job)
            << c.line << " levels " << c.levels;
    }
    // A bad escape in a line with a blank before it still fails before anything is written.
    EXPECT_THROW(
        Job(Views{" http://h/%zz/a.jpg"}, DLKind::Aria2, Files("/dl/"), 1, kDefaultNames, false, kSjis),
        ConvertError);
}

// The counter moves only when an entry is written. Of the seven lines four are left out, among
// them BBLhGdTS.jpg although it is an http URL, so the three entries get 9, 10 and 11.
TEST(MakeDownLoadList, SkippedLinesUseNoNumber) {
    Views lines = {"",
                   "<a href=x>",
                   "http://host/BBLhGdTS.jpg",
                   "  https://host/a.png  ",
                   "ftp://host/b.zip",
                   "mailto:x@y",
                   "http://host/dir/"};
    Lines job = Job(lines, DLKind::GetRight, Files("D:\\dl\\", "pic", "9"), 0, kNewNames, false, kSjis);
    EXPECT_EQ(job,
              (Lines{"URL: https://host/a.png", "File: D:\\dl\\pic9.png", "", "URL: ftp://host/b.zip",
                     "File: D:\\dl\\pic10.zip", "", "URL: http://host/dir/", "File: D:\\dl\\pic11", ""}));
    Lines plain =
        Job(Views{"http://host/dir/"}, DLKind::GetRight, Files("D:\\dl\\"), 0, kDefaultNames, false, kSjis);
    EXPECT_EQ(plain[1], "File: D:\\dl\\");
}

// The ReGet header depends on the input having lines, not on one of them qualifying: no lines give
// an empty job, text without a URL gives the header alone.
TEST(MakeDownLoadList, EmptyAndNothingQualifying) {
    EXPECT_TRUE(Job(Views{}, DLKind::ReGet, Files("D:\\"), 0, kDefaultNames, false, kSjis).empty());
    Views text = {"no", "urls"};
    EXPECT_TRUE(Job(text, DLKind::GetRight, Files("D:\\"), 0, kDefaultNames, false, kSjis).empty());
    EXPECT_TRUE(Job(text, DLKind::Aria2, Files("D:\\"), 0, kDefaultNames, false, kSjis).empty());
    EXPECT_EQ(Job(text, DLKind::ReGet, Files("D:\\"), 0, kDefaultNames, false, kSjis),
              (Lines{std::string(kReGetHeader)}));
}

TEST(MakeDownLoadList, NamesStayInTheFolder) {
    Lines job = Job(Views{"http://host/a:b.jpg", "http://host/x.cgi?f=c\\d.jpg"}, DLKind::GetRight,
                    Files("D:\\dl\\"), 0, kDefaultNames, false, kSjis);
    EXPECT_EQ(job[1], "File: D:\\dl\\a_b.jpg");
    EXPECT_EQ(job[4], "File: D:\\dl\\x.cgi?f=c_d.jpg");
    Lines based = Job(Views{"http://host/a.jpg"}, DLKind::GetRight, Files("D:\\dl\\", "..\\up", "1"), 0,
                      kNewNames, false, kSjis);
    EXPECT_EQ(based[1], "File: D:\\dl\\.._up1.jpg");
}

// The running number stays within its largest value; one that would pass it
// is said so, not reported as a number the user never typed.
TEST(MakeDownLoadList, CounterWithinItsLargestValue) {
    const Views two = {"http://host/a.jpg", "http://host/b.jpg"};
    auto job = [](const Views& lines, std::string start) {
        return Job(lines, DLKind::Aria2, Files("/dl/", "p", std::move(start)), 0, kNewNames, false, kSjis);
    };
    EXPECT_EQ(job(two, "2147483646").back(), "  out=p2147483647.jpg");
    // The largest value may be used as long as no further entry needs the one after it; reaching
    // it with the last entry is no error.
    EXPECT_EQ(job(Views{"http://host/a.jpg"}, "2147483647").back(), "  out=p2147483647.jpg");
    // The first start fits and fails only at the second entry; the other two are too large from
    // the outset. A leading blank and a plus sign still read as a number, so the third is out of
    // range and not malformed.
    for (const char* start : {"2147483647", "99999999999", " +2147483648"}) {
        try {
            job(two, start);
            FAIL() << start << ": no error";
        } catch (const CounterRangeError& e) {
            EXPECT_EQ(e.message(), Message(MessageId::CounterRange)) << start;
        }
    }
    // Lines that take no number do not count.
    EXPECT_NO_THROW(job(Views{"http://host/a.jpg", "text", ""}, "2147483647"));
    EXPECT_THROW(job(two, "1e9"), ConvertError);
}

TEST(MakeDownLoadList, ConversionErrors) {
    EXPECT_THROW(WorkedJob(DLKind::GetRight, Files("D:\\dl\\", "pic", "1a")), ConvertError);
    EXPECT_THROW(Job(Views{"http://host/x/%zz/a.jpg"}, DLKind::GetRight, Files("D:\\"), 1, kDefaultNames,
                     false, kSjis),
                 ConvertError);
    // The folders are made first: a later line's bad escape wins over the counter.
    try {
        MakeDownLoadList(Views{"http://host/a/p1.jpg", "text", "http://host/%zz/p2.jpg"}, DLKind::GetRight,
                         Files("D:\\", "pic", "1a"), 1, kNewNames, false, kSjis);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::BadEscape, {"zz"}));
    }
}

TEST(DownLoadListWriter, EveryCounterErrorComesBeforeTheFirstLine) {
    // The error the entry that uses the counter would meet, found before a
    // line is written: a start that is no number, a counter that would run
    // past its largest value, a negative one whose zero fill stops being one.
    struct Case {
        // A start of -10 has width 3, so the next value -9 is filled to 0-9, which is no number,
        // and that text is what the error names. Starting at -2 the width is 2 and the run goes
        // -2, -1, 00, 01 without trouble.
        std::string start;
        // Counts the URLs only, not the line of text put in front of them. With 0 entries even the
        // start 1a is no error, since nothing would use it.
        std::size_t entries;
        Message error;          // none: no error
        std::string last_name;  // of the last entry when there is no error
    } cases[] = {
        {"2147483646", 2, {}, "2147483647.jpg"},
        {"2147483646", 3, MessageId::CounterRange, ""},
        {"+2147483647", 2, MessageId::CounterRange, ""},
        {"0000000001", 3, {}, "0000000003.jpg"},
        {"-2", 4, {}, "01.jpg"},
        {"-10", 2, {MessageId::NotWholeNumber, {"0-9"}}, ""},
        {"1a", 1, {MessageId::NotWholeNumber, {"1a"}}, ""},
        {"1a", 0, {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> urls{"text"};
        for (std::size_t i = 0; i < c.entries; ++i)
            urls.push_back("http://host/a/p" + std::to_string(i) + ".jpg");
        // The views are taken once urls is complete, as a later push_back could move the strings
        // they point at.
        Views lines(urls.begin(), urls.end());
        std::size_t written = 0;
        std::string last;
        try {
            // Building the writer and writing share one try block, so the error may come from
            // either, as long as no line has reached the callback by then.
            DownLoadListWriter writer(DocLines::OfList(lines), DLKind::Aria2, Files("/dl/", "", c.start), 0,
                                      kNewNames, false, kUtf8);
            EXPECT_EQ(writer.Entries(), c.entries) << c.start;
            writer.Write([&](std::string_view line) {
                ++written;
                if (line.starts_with("  out=")) last = line.substr(6);
            });
            EXPECT_FALSE(c.error) << c.start;
            EXPECT_EQ(last, c.last_name) << c.start;
        } catch (const Error& e) {  // ConvertError or CounterRangeError
            EXPECT_EQ(e.message(), c.error) << c.start;
            EXPECT_EQ(written, 0u) << c.start;
        }
    }
}

}  // namespace
}  // namespace kirrow
