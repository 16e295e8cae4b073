/*
 * Checks how the fields of a job dialog, held in a JobFields, become the text of a download job.
 * CreateJob ends in one of four ways here: FieldError with a message and no text, NothingMade when
 * the list holds no usable URL, Done with the text, or a thrown ConvertError for a start number
 * that is not a number. JobFileSet is called directly as well, to pin down the folder, base name,
 * start number and number place that the fields give for each download manager. Job texts are
 * compared byte for byte, so separators, CRLF line ends and character encoding all count.
 */
#include "convert/job_create.h"

#include <gtest/gtest.h>

#include "text/errors.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
using Views = std::vector<std::string_view>;

// The middle entry has no scheme and must be skipped without using up a number: in
// WorkedExampleText the third entry becomes pic02, not pic03.
const Views kUrls = {"http://host/a/b/c/p1.jpg", "text", "http://host/a/b/c/p2.jpg"};

// Sets the folder alone and leaves the other fields at their defaults. The tests below rely on
// those defaults meaning no sub-folders, names from the URL and a number placed after the base
// name.
JobFields Fields(std::string folder) {
    JobFields f;
    f.folder = std::move(folder);
    return f;
}

// Most rows have more than one bad field, so the message tells which check comes first: start
// number, then level count or sub-folder, then folder. The first row also has the level count "x"
// and no folder, yet gives NoStartNumber. The second row's start number " " gets past that check,
// which refuses just an empty string. The level count may have a leading blank (" 2" gets as far
// as NoFolder) but not a trailing one, and it is read for kLevelFolders alone: "abc" does no harm
// in the last two rows that carry it.
TEST(CreateJob, ChecksInTheDialogsOrder) {
    struct Case {
        const char* what;
        JobFields fields;
        MessageId message;
    } cases[] = {
        {"new names without number",
         {"", kLevelFolders, "x", false, "", kNewNames, "pic", "", false},
         MessageId::NoStartNumber},
        {"bad level count",
         {"", kLevelFolders, "abc", false, "", kNewNames, "pic", " ", false},
         MessageId::BadLevelCount},
        {"negative level count",
         {"D:\\", kLevelFolders, "-1", false, "", kDefaultNames, "", "", false},
         MessageId::BadLevelCount},
        {"level count with a trailing blank",
         {"D:\\", kLevelFolders, "1 ", false, "", kDefaultNames, "", "", false},
         MessageId::BadLevelCount},
        {"blank sub-folder",
         {"", kFreeSubFolder, "abc", false, "  ", kDefaultNames, "", "", false},
         MessageId::NoSubFolder},
        {"no folder",
         {"", kLevelFolders, " 2", false, "", kAddToDefaultNames, "", "", false},
         MessageId::NoFolder},
        {"folder of blanks",
         {"   ", kNoSortFolders, "abc", false, "", kDefaultNames, "", "", false},
         MessageId::NoFolder},
    };
    for (const auto& c : cases) {
        JobOutcome outcome = CreateJob(kUrls, DLKind::GetRight, c.fields, kSjis);
        EXPECT_EQ(outcome.status, JobOutcome::FieldError) << c.what;
        EXPECT_EQ(outcome.message, Message(c.message)) << c.what;
        // A refused job must leave no partial text for the caller to save.
        EXPECT_TRUE(outcome.text.empty()) << c.what;
    }
}

// Two levels keep the last two folders of /a/b/c/, which gives b\c below D:\dl. Base name and
// start number lose their outer blanks, but the zero in "01" stays, so the numbers run 01, 02 at a
// width of two.
TEST(CreateJob, WorkedExampleText) {
    JobFields f = {"D:\\dl", kLevelFolders, "2", false, "", kNewNames, " pic ", " 01 ", false};
    JobOutcome outcome = CreateJob(kUrls, DLKind::GetRight, f, kSjis);
    EXPECT_EQ(outcome.status, JobOutcome::Done);
    EXPECT_EQ(outcome.text,
              "URL: http://host/a/b/c/p1.jpg\r\nFile: D:\\dl\\b\\c\\pic01.jpg\r\n\r\n"
              "URL: http://host/a/b/c/p2.jpg\r\nFile: D:\\dl\\b\\c\\pic02.jpg\r\n\r\n");
}

// The fields are valid here, so the result is NothingMade and not FieldError, for each kind of
// manager.
TEST(CreateJob, NothingToWrite) {
    for (DLKind kind : {DLKind::GetRight, DLKind::ReGet, DLKind::Iria, DLKind::Iria6, DLKind::Aria2}) {
        JobOutcome outcome = CreateJob(Views{"no", "urls"}, kind, Fields("D:\\dl"), kSjis);
        EXPECT_EQ(outcome.status, JobOutcome::NothingMade) << static_cast<int>(kind);
        EXPECT_EQ(outcome.message, Message(MessageId::NoJob));
    }
}

// The folder is trimmed and ends in one separator, and one already there is kept. An added
// separator is "/" for a folder such as /home/u/dl and for aria2 even after D:\dl, otherwise "\".
// The separators inside a free sub-folder are changed to match: "xx\xx" below /dl gives
// /dl/xx/xx/. With kDefaultNames the base name and start number are dropped although the fields
// hold them, while the number place is still passed on. A start number of blanks becomes empty.
TEST(JobFileSet, FolderAndNames) {
    struct Case {
        JobFields fields;
        DLKind kind;
        std::string folder, base, start;
        NumberAt place;
    } cases[] = {
        {Fields("D:\\dl"), DLKind::GetRight, "D:\\dl\\", "", "", kNumberAfter},
        {Fields(" D:\\dl\\ "), DLKind::GetRight, "D:\\dl\\", "", "", kNumberAfter},
        {Fields("/home/u/dl"), DLKind::GetRight, "/home/u/dl/", "", "", kNumberAfter},
        {Fields("/home/u/dl/"), DLKind::ReGet, "/home/u/dl/", "", "", kNumberAfter},
        {Fields("D:\\dl"), DLKind::Aria2, "D:\\dl/", "", "", kNumberAfter},
        {Fields("D:\\dl\\"), DLKind::Aria2, "D:\\dl\\", "", "", kNumberAfter},
        {{"D:\\dl", kFreeSubFolder, "1", false, " xx\\xx ", kDefaultNames, "b", "1", true},
         DLKind::GetRight,
         "D:\\dl\\xx\\xx\\",
         "",
         "",
         kNumberBefore},
        {{"/dl", kFreeSubFolder, "1", false, "xx\\xx", kNewNames, " b ", " 7 ", false},
         DLKind::Iria,
         "/dl/xx/xx/",
         "b",
         "7",
         kNumberAfter},
        {{"/dl", kLevelFolders, "1", false, "unused", kAddToDefaultNames, "b", "   ", false},
         DLKind::Iria,
         "/dl/",
         "b",
         "",
         kNumberAfter},
    };
    for (const auto& c : cases) {
        TDLFileSet files = JobFileSet(c.fields, c.kind, kSjis);
        EXPECT_EQ(files.DLFolder, c.folder) << c.fields.folder;
        EXPECT_EQ(files.BaseName, c.base) << c.fields.folder;
        EXPECT_EQ(files.StartNumber, c.start) << c.fields.folder;
        EXPECT_EQ(files.NumberPlace, c.place) << c.fields.folder;
    }
}

// The free sub-folder is a folder below the download folder: "." and ".."
// levels are dropped, and ":" and control bytes in a level become "_".
TEST(JobFileSet, FreeSubFolderStaysBelowTheDownloadFolder) {
    // Only a whole level of "." or ".." is dropped, so "..." and "a..b" stay. Empty levels vanish
    // too: "/etc//x" gives etc/x, and the leading "/" does not make the path absolute. The pair
    // \x82\x9f is one character and is kept, while a lone \x82 at the end of a level becomes "_".
    struct Case {
        std::string_view folder, sub;
        DLKind kind;
        std::string_view dl_folder;
    } cases[] = {
        {"/dl", "..\\..\\etc", DLKind::Aria2, "/dl/etc/"},
        {"/dl", "../../etc/", DLKind::GetRight, "/dl/etc/"},
        {"D:\\dl", "..\\..\\etc", DLKind::GetRight, "D:\\dl\\etc\\"},
        {"D:\\dl", "a/./b", DLKind::ReGet, "D:\\dl\\a\\b\\"},
        {"D:\\dl", "C:\\win", DLKind::Iria, "D:\\dl\\C_\\win\\"},
        {"/dl", "/etc//x\x01y", DLKind::Aria2, "/dl/etc/x_y/"},
        {"/dl", "...\\a..b", DLKind::Aria2, "/dl/.../a..b/"},
        // A lead byte ending a level would take the separator as its second byte.
        {"D:\\dl", "a\x82", DLKind::GetRight, "D:\\dl\\a_\\"},
        {"D:\\dl", "a\x82\x9f\\b", DLKind::GetRight, "D:\\dl\\a\x82\x9f\\b\\"},
    };
    for (const auto& c : cases) {
        JobFields f = Fields(std::string(c.folder));
        // Without this sort the sub-folder text is ignored, as the "unused" row of the test above
        // shows.
        f.sort = kFreeSubFolder;
        f.subfolder = std::string(c.sub);
        EXPECT_EQ(JobFileSet(f, c.kind, kSjis).DLFolder, c.dl_folder) << c.sub;
    }
    // Nothing left of it: no sub-folder was given.
    for (std::string_view sub : {"..", "..\\.", "/../"}) {
        // These texts are not blank, so the check has to look at what is left after the levels are
        // dropped. A check of the raw field would let the job be written straight into /dl.
        JobFields f = Fields("/dl");
        f.sort = kFreeSubFolder;
        f.subfolder = std::string(sub);
        JobOutcome outcome = CreateJob(kUrls, DLKind::Aria2, f, kSjis);
        EXPECT_EQ(outcome.status, JobOutcome::FieldError) << sub;
        EXPECT_EQ(outcome.message, Message(MessageId::NoSubFolder)) << sub;
    }
}

// Entries left their URLs' names that land on the name of an earlier entry
// in the same folder are counted, the job written as it is.
TEST(CreateJob, CountsEntriesMeetingUnderOneName) {
    struct Case {
        const char* what;
        DLKind kind;
        Naming naming;
        const char* levels;  // nullptr: no sub-folders
        Views urls;
        // Counts the entries that come too late, not the names that are shared: p.jpg, P.JPG and
        // p.jpg for GetRight are one name used three times, which gives 2.
        std::size_t same;
    } cases[] = {
        {"aria2: one file name twice",
         DLKind::Aria2,
         kDefaultNames,
         nullptr,
         {"http://h/a/p.jpg", "http://h/b/p.jpg", "http://h/c/q.jpg"},
         1},
        {"aria2: the query is no part of the name",
         DLKind::Aria2,
         kDefaultNames,
         nullptr,
         {"http://h/dl.cgi?id=1", "http://h/dl.cgi?id=2"},
         1},
        {"aria2: an escape names what it stands for",
         DLKind::Aria2,
         kDefaultNames,
         nullptr,
         {"http://h/a/a%20b.jpg", "http://h/b/a b.jpg"},
         1},
        {"aria2: letter case tells names apart",
         DLKind::Aria2,
         kDefaultNames,
         nullptr,
         {"http://h/a/p.jpg", "http://h/b/P.jpg"},
         0},
        {"aria2: sub-folders keep them apart",
         DLKind::Aria2,
         kDefaultNames,
         "1",
         {"http://h/a/p.jpg", "http://h/b/p.jpg"},
         0},
        {"GetRight: letter case does not",
         DLKind::GetRight,
         kDefaultNames,
         nullptr,
         {"http://h/a/p.jpg", "http://h/b/P.JPG", "http://h/c/p.jpg"},
         2},
        {"new names never meet",
         DLKind::GetRight,
         kNewNames,
         nullptr,
         {"http://h/a/p.jpg", "http://h/b/p.jpg"},
         0},
    };
    for (const auto& c : cases) {
        JobFields f = Fields(c.kind == DLKind::Aria2 ? "/dl" : "D:\\dl");
        f.naming = c.naming;
        // An empty start number would be refused with NoStartNumber before any names were
        // compared.
        if (c.naming == kNewNames) f.start = "1";
        // With one level the two p.jpg go to /dl/a/ and /dl/b/, so the same name no longer meets
        // in one folder.
        if (c.levels) {
            f.sort = kLevelFolders;
            f.levels = c.levels;
        }
        // The job is still Done when names meet. The count is a notice to the caller and changes
        // nothing in the text.
        JobOutcome outcome = CreateJob(c.urls, c.kind, f, kSjis);
        ASSERT_EQ(outcome.status, JobOutcome::Done) << c.what;
        EXPECT_EQ(outcome.same_names, c.same) << c.what;
    }
}

// A "+" of the URL is a plus in aria2's names and a blank in the Windows
// managers' (the form rule they keep); aria2's names from a CP932 page are
// written in UTF-8.
TEST(CreateJob, NamesOnTheWayToDisk) {
    // One set of fields serves all three jobs, and just the folder is switched to suit the
    // manager. The template is the last argument of CreateJob and takes effect through
    // kTemplateNames.
    JobFields f = Fields("/dl");
    f.sort = kLevelFolders;
    f.levels = "1";
    f.naming = kTemplateNames;
    const Views plus = {"http://h/c++/x+y.jpg"};
    EXPECT_EQ(CreateJob(plus, DLKind::Aria2, f, kSjis, "*name*.*ext*").text,
              "http://h/c++/x+y.jpg\r\n  dir=/dl/c++/\r\n  out=x+y.jpg\r\n");
    f.folder = "D:\\dl";
    // The plus rule reaches folders as well as names: "c++" becomes "c" and two blanks, "x+y"
    // becomes "x y". The URL line itself keeps its pluses.
    EXPECT_EQ(CreateJob(plus, DLKind::Iria, f, kSjis, "*name*.*ext*").text,
              "URL=http://h/c++/x+y.jpg\r\nFolder=D:\\dl\\c  \\\r\nSaveAs=x y.jpg\r\nDate=\r\nID=0\r\n\r\n");
    f.folder = "/dl";
    // The folder holds the character as raw CP932 bytes and the name holds it as escapes. Both
    // must come out as the same three UTF-8 bytes, E5 86 99, while the URL line is copied
    // unchanged.
    const Views sjis = {"http://h/\x8E\xCA/%8E%CA.jpg"};
    EXPECT_EQ(CreateJob(sjis, DLKind::Aria2, f, kSjis, "*name*.*ext*").text,
              "http://h/\x8E\xCA/%8E%CA.jpg\r\n  dir=/dl/\xE5\x86\x99/\r\n  out=\xE5\x86\x99.jpg\r\n");
}

// The two blanks pass the check for an empty field and are then trimmed to nothing. With no start
// number kNewNames has no effect, so p.jpg keeps its name and "pic" is not used.
TEST(CreateJob, BlankStartNumberMeansNoRenaming) {
    JobFields f = {"D:\\dl", kNoSortFolders, "1", false, "", kNewNames, "pic", "  ", false};
    JobOutcome outcome = CreateJob(Views{"http://host/p.jpg"}, DLKind::GetRight, f, kSjis);
    EXPECT_EQ(outcome.text, "URL: http://host/p.jpg\r\nFile: D:\\dl\\p.jpg\r\n\r\n");
}

// "x1" is not empty, so the field check lets it through and the failure appears when it is
// converted. Callers have to catch this one, since it does not arrive as a FieldError.
TEST(CreateJob, ConversionErrorIsThrown) {
    JobFields f = {"D:\\dl", kNoSortFolders, "1", false, "", kNewNames, "pic", "x1", false};
    EXPECT_THROW(CreateJob(kUrls, DLKind::GetRight, f, kSjis), ConvertError);
}

}  // namespace
}  // namespace kirrow
