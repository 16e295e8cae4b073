/*
 * Checks the code that reads finished job texts back: listing their URLs, counting entries and
 * folders, splitting paths and giving the files new names. Several tests make a job with
 * MakeDownLoadList, cut it up with SplitLines and feed the lines to the reader, so writer and
 * reader have to agree on the layout of each manager. Renaming comes in two forms, one that
 * numbers a base name (ChangeDLFileNames, RenameJob) and one for aria2 that fills a template
 * (RenameAria2ByTemplate). The Write functions hand their output to a callback, and must find
 * their errors before the first call.
 */
#include "convert/job_reader.h"

#include <gtest/gtest.h>

#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
using Lines = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// A line counts when it begins with "url" in any letter case, after optional blanks. The result
// runs from the first scheme found to the end of the trimmed line, so later URLs on that line stay
// attached. No separator is needed after "url" and no host after the scheme: "urlhttp:" gives
// "http:". A "File:" line is ignored even when it holds a URL.
TEST(ReListUrls, LinesThatBeginWithUrl) {
    Views lines = {
        "URL: http://host/a.jpg",
        "URL=http://host/b.jpg ",
        "  url=HTTP://Host/C.jpg",
        "URL=https://host/d.jpg",
        "URL=ftp://host/e.zip",
        "URL=x ftp://host/f.zip http://host/g.jpg",  // the earliest scheme wins
        "StoreIn=D:\\dl\\",
        "File: http://host/h.jpg",
        ";",
        "[InternetShortcut]",
        "URL=mailto:x",
        "URL:",
        "urlhttp:",
    };
    EXPECT_EQ(ReListUrls(lines, kSjis),
              (Views{"http://host/a.jpg", "http://host/b.jpg", "HTTP://Host/C.jpg", "https://host/d.jpg",
                     "ftp://host/e.zip", "ftp://host/f.zip http://host/g.jpg", "http:"}));
    EXPECT_TRUE(ReListUrls(Views{"no", "URL=none"}, kSjis).empty());
}

// The jobs use new names and one folder level, so file and folder lines stand among the URL lines
// and must not be taken for URLs. Order has to survive too, as the lists are compared element by
// element.
TEST(ReListUrls, JobsGiveTheirUrlsBack) {
    Views urls = {"http://host/a/1.jpg", "https://host/b/2.png", "ftp://host/3.zip"};
    for (DLKind kind : {DLKind::GetRight, DLKind::ReGet, DLKind::Iria, DLKind::Iria6}) {
        JobText job =
            MakeDownLoadList(urls, kind, {"D:\\dl\\", "n", "1", kNumberAfter}, 1, kNewNames, false, kSjis);
        // SplitLines gives views into job.text, so the job must stay alive while its lines are in
        // use.
        EXPECT_EQ(ReListUrls(SplitLines(job.text), kSjis), urls) << static_cast<int>(kind);
    }
}

// For aria2 a URL counts when the line starts with it. A leading blank or tab makes the line an
// option, and a tab inside the line separates mirrors, of which the first is kept.
TEST(ReListUrls, Aria2InputFiles) {
    Views lines = {
        "http://host/a.jpg",
        "  dir=/dl/a",
        "  out=x.jpg",
        "https://host/b.jpg\thttp://mirror/b.jpg",  // the first mirror
        "\thttp://host/option-like.jpg",            // an option line
        "# http://host/comment.jpg",
        "",
        "FTP://host/c.zip  ",
        "magnet:?xt=urn:x",
        "URL=http://host/d.jpg",  // a Windows job's line, in the same document
    };
    EXPECT_EQ(ReListUrls(lines, kSjis),
              (Views{"http://host/a.jpg", "https://host/b.jpg", "FTP://host/c.zip", "http://host/d.jpg"}));
}

// A job made from trimmed URLs and read back gives the list back.
TEST(ReListUrls, Aria2JobsGiveTheirUrlsBack) {
    // The last URL has a query but no path, so neither folder levels nor a file name can be cut
    // from its path. Its entry must still read back unchanged.
    Views urls = {"http://host/a/1.jpg", "https://host/b/2.png", "ftp://host/3.zip", "http://h:8765?f=a.jpg"};
    for (Naming naming : {kDefaultNames, kNewNames}) {
        for (int levels : {0, 2}) {
            JobText job = MakeDownLoadList(urls, DLKind::Aria2, {"/dl/", "n", "1", kNumberAfter}, levels,
                                           naming, false, kSjis);
            EXPECT_EQ(ReListUrls(SplitLines(job.text), kSjis), urls)
                << static_cast<int>(naming) << " " << levels;
        }
    }
}

// With one level, 1.jpg and 2.jpg share folder a, 3.jpg goes to b and 4.jpg has no folder of its
// own. That makes four entries in three different folders.
TEST(CountJob, EntriesAndFolders) {
    Views urls = {"http://host/a/1.jpg", "http://host/a/2.jpg", "http://host/b/3.jpg", "http://host/4.jpg"};
    for (const DLKindInfo& info : kDLKinds) {
        std::string folder = info.kind == DLKind::Aria2 ? "/dl/" : "D:\\dl\\";
        JobText job =
            MakeDownLoadList(urls, info.kind, {folder, "", "", kNumberAfter}, 1, kDefaultNames, false, kSjis);
        JobCounts counts = CountJob(SplitLines(job.text), info.kind, kSjis);
        EXPECT_EQ(counts.entries, 4u) << info.word;
        EXPECT_EQ(counts.folders, 3u) << info.word;  // a, b and the download folder itself
    }
    // Entries without a dir= line name no folder, so the count is zero and not one.
    EXPECT_EQ(CountJob(Views{"http://host/a.jpg", "http://host/b.jpg"}, DLKind::Aria2, kSjis).folders, 0u);
}

// Takes the text from the first dot within the last six bytes. "pack.tar.gz" leaves "tar.gz",
// hence ".gz", while "x.tar." is exactly six bytes long and gives ".tar.". Without a dot in that
// stretch the result is a single ".", not an empty string.
TEST(TailExtension, FromTheLastSixBytes) {
    struct Case {
        std::string line, ext;
    } cases[] = {
        {"URL=http://host/photo.jpg", ".jpg"},
        {"URL=http://host/photo.jpeg", ".jpeg"},
        {"URL=http://host/pack.tar.gz", ".gz"},
        {"URL=http://host/readme", "."},
        {"a.b", ".b"},
        {"", "."},
        {"x.tar.", ".tar."},
    };
    for (const auto& c : cases) EXPECT_EQ(TailExtension(c.line), c.ext) << c.line;
}

// The extension is looked for after the last separator only, so the dot in D:\a.b\c or
// /home/u/v1.2/readme belongs to the folder. Unlike TailExtension, a name without a dot gives an
// empty extension.
TEST(SplitJobPath, WindowsAndLinuxPaths) {
    struct Case {
        std::string path, folder, ext;
    } cases[] = {
        {"D:\\dl\\p1.jpg", "D:\\dl\\", ".jpg"},
        {"C:\\a.jpg", "C:\\", ".jpg"},
        {"D:\\dl\\readme", "D:\\dl\\", ""},
        {"D:\\a.b\\c", "D:\\a.b\\", ""},
        {"/home/u/dl/b/p1.jpg", "/home/u/dl/b/", ".jpg"},
        {"/home/u/v1.2/readme", "/home/u/v1.2/", ""},
        {"a.jpg", "", ".jpg"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        JobPath p = SplitJobPath(c.path, kSjis);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.ext, c.ext) << c.path;
    }
}

// Copies each line into its own string, so the result outlives the text it was cut from. Renamed
// depends on that, as it passes in a temporary.
Lines LinesOf(std::string_view text) {
    Lines out;
    for (std::string_view line : SplitLines(text)) out.emplace_back(line);
    return out;
}

// Runs a rename with handy defaults and returns the new lines. The folder of the file set is empty
// because the folders come from the job's own lines.
Lines Renamed(const Lines& lines, DLKind kind, std::string start = "1", NumberAt place = kNumberAfter,
              std::string base = "new") {
    Lines out =
        LinesOf(ChangeDLFileNames(Views(lines.begin(), lines.end()), kind, {"", base, start, place}, kSjis));
    // Holds for the managers tested through this helper, which replace lines in place. An aria2
    // rename may add out= lines and therefore has its own tests.
    EXPECT_EQ(out.size(), lines.size());
    return out;
}

// Numbers are handed out per "File:" line, not per URL. Folder and extension come from the old
// path, so readme becomes new3 with no dot. A renamed line is written anew as "File: " plus the
// path, which tidies the case and blanks of "  file:  ". A "File:" line with no path is left
// alone.
TEST(ChangeDLFileNames, GetRight) {
    Lines job = {"URL: http://host/b/c/p1.jpg",
                 "File: D:\\dl\\b\\c\\p1.jpg",
                 "",
                 "URL: http://host/p2.gif",
                 "  file:  D:\\dl\\b\\c\\p2.gif ",
                 "",
                 "File: D:\\dl\\readme",
                 "File: /home/u/dl/b/p1.jpg",
                 "File: a.jpg",
                 "File:"};
    EXPECT_EQ(Renamed(job, DLKind::GetRight),
              (Lines{"URL: http://host/b/c/p1.jpg", "File: D:\\dl\\b\\c\\new1.jpg", "",
                     "URL: http://host/p2.gif", "File: D:\\dl\\b\\c\\new2.gif", "", "File: D:\\dl\\new3",
                     "File: /home/u/dl/b/new4.jpg", "File: new5.jpg", "File:"}));
    EXPECT_EQ(Renamed({"File: C:\\p.jpg"}, DLKind::GetRight, "08", kNumberBefore),
              (Lines{"File: C:\\08new.jpg"}));
}

// The width of the start number is a minimum: the ninth file gets 09 and the tenth 10.
TEST(ChangeDLFileNames, NumbersKeepTheirWidth) {
    Lines job(10, "File: D:\\x.jpg");
    Lines out = Renamed(job, DLKind::GetRight, "01");
    EXPECT_EQ(out[0], "File: D:\\new01.jpg");
    EXPECT_EQ(out[8], "File: D:\\new09.jpg");
    EXPECT_EQ(out[9], "File: D:\\new10.jpg");
}

TEST(ChangeDLFileNames, ReGetAndIria) {
    JobText reget = MakeDownLoadList(Views{"http://host/p1.jpg"}, DLKind::ReGet,
                                     {"D:\\dl\\", "", "", kNumberAfter}, 0, kDefaultNames, false, kSjis);
    Views views = SplitLines(reget.text);
    Lines out = Renamed(Lines(views.begin(), views.end()), DLKind::ReGet);
    // ReGet stores the name twice, with _RealFileName= seven lines below SaveAs=. Both have to
    // change together, the first as a bare name and the second as a full path.
    EXPECT_EQ(out[4], "SaveAs=new1.jpg");
    EXPECT_EQ(out[11], "_RealFileName=D:\\dl\\new1.jpg");
    // Iria keeps folder and name on separate lines, so just the SaveAs= line changes.
    EXPECT_EQ(Renamed({"URL=http://host/p1.jpg", "Folder=D:\\dl\\", "SaveAs=pic01.jpg"}, DLKind::Iria),
              (Lines{"URL=http://host/p1.jpg", "Folder=D:\\dl\\", "SaveAs=new1.jpg"}));
    // The current Iria layout without new names has no SaveAs= line.
    Lines iria = {"URL=http://host/p1.jpg", "Folder=D:\\dl\\", "Date=", "ID=0", ""};
    EXPECT_EQ(Renamed(iria, DLKind::Iria), iria);
}

// SaveAs= is at index 1 of eight lines, so the line seven further on would be index 8, one past
// the end. This must raise IndexError and not read outside the list.
TEST(ChangeDLFileNames, RangeAndConversionErrors) {
    Lines reget = {";",         "SaveAs=",   "Advanced=0",         "Login=0",
                   "Password=", "UserName=", "_RemoteFileSize=-1", "_State=0"};
    try {
        Renamed(reget, DLKind::ReGet);
        FAIL() << "no error";
    } catch (const IndexError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::IndexRange));
    }
    // For Iria the limit is at the top of the list: SaveAs= works as the third line, in the test
    // above, but fails as the second.
    EXPECT_THROW(Renamed({"URL=http://host/a.jpg", "SaveAs=p.jpg"}, DLKind::Iria), IndexError);
    EXPECT_THROW(Renamed({"File: D:\\a.jpg"}, DLKind::GetRight, "x"), ConvertError);
    // The same bad start number goes unnoticed here, because a "File:" line means nothing to ReGet
    // and no number is ever needed.
    EXPECT_NO_THROW(Renamed({"File: D:\\a.jpg"}, DLKind::ReGet, "x"));
    // The largest 32-bit signed value can still be given to one file. The error comes with the
    // second file, which would need the value after it.
    EXPECT_THROW(Renamed({"File: D:\\a.jpg", "File: D:\\b.jpg"}, DLKind::GetRight, "2147483647"),
                 CounterRangeError);
    EXPECT_EQ(Renamed({"File: D:\\a.jpg"}, DLKind::GetRight, "2147483647"),
              (Lines{"File: D:\\new2147483647.jpg"}));
}

// An entry is a URL line with the indented lines below it, and it ends at the next URL, blank line
// or comment. A missing out= is therefore added before that line. The extension comes from the old
// out= if there is one (old.jpeg gives new1.jpeg although the URL ends in .jpg), otherwise from
// the first URL, even out of its query, as f=b.zip shows. An out= that follows no URL is left as
// it is.
TEST(ChangeDLFileNames, Aria2OutLines) {
    struct Case {
        const char* name;
        Lines job, renamed;
    } cases[] = {
        {"out= rewritten in place",
         {"http://host/p1.jpg", "  dir=/dl", "  out=old.jpeg", "  split=2"},
         {"http://host/p1.jpg", "  dir=/dl", "  out=new1.jpeg", "  split=2"}},
        {"out= added after the options",
         {"http://host/p1.jpg", "  dir=/dl", "http://host/p2.png"},
         {"http://host/p1.jpg", "  dir=/dl", "  out=new1.jpg", "http://host/p2.png", "  out=new2.png"}},
        {"a folder part of out= stays",
         {"http://host/p1.jpg", "\tout=sub/x.gif"},
         {"http://host/p1.jpg", "  out=sub/new1.gif"}},
        {"blank lines and comments end an entry",
         {"http://host/a", "", "# note", "http://h/q?f=b.zip\thttp://m/b.zip"},
         {"http://host/a", "  out=new1", "", "# note", "http://h/q?f=b.zip\thttp://m/b.zip",
          "  out=new2.zip"}},
        {"the last entry", {"http://host/x.jpg"}, {"http://host/x.jpg", "  out=new1.jpg"}},
        {"no entry", {"# only a comment", "  out=stray.jpg"}, {"# only a comment", "  out=stray.jpg"}},
    };
    for (const auto& c : cases) {
        std::string text = ChangeDLFileNames(Views(c.job.begin(), c.job.end()), DLKind::Aria2,
                                             {"", "new", "1", kNumberAfter}, kSjis);
        EXPECT_EQ(LinesOf(text), c.renamed) << c.name;
    }
    // The "/" in the base name becomes "_", so the name stays a single level and cannot lead out
    // of the entry's folder.
    std::string unsafe =
        ChangeDLFileNames(Views{"http://host/x.jpg"}, DLKind::Aria2, {"", "../up", "1", kNumberAfter}, kSjis);
    EXPECT_EQ(unsafe, "http://host/x.jpg\r\n  out=.._up1.jpg\r\n");
}

// Folder levels made by the template are appended to dir= when the entry has one, and otherwise go
// into out=. A folder part of the old out= stays in front of them. Names are compared by final
// folder without regard to case, and a repeat gets "-2" before the extension: dir=/dl with
// out=a/x.jpg meets dir=/dl/a with x.jpg. Rewritten option lines are indented with two blanks,
// whatever they had before.
TEST(RenameAria2ByTemplate, FoldersAndNames) {
    struct Case {
        const char* name;
        const char* tpl;
        // Used by *num* alone. An empty string counts from 1, as in the last row, and "08" gives
        // 08, 09.
        const char* start;
        Lines job, renamed;
    } cases[] = {
        {"levels below dir=, the name into out=",
         "*host*/*name*.*ext*",
         "",
         {"http://host/a/p1.jpg", "  dir=/dl", "  out=old.jpeg", "  split=2"},
         {"http://host/a/p1.jpg", "  dir=/dl/host/", "  out=p1.jpg", "  split=2"}},
        {"no dir=: the levels go into out=, below aria2's own folder",
         "*host*/*name*.*ext*",
         "",
         {"http://host/p1.jpg", "  split=2", "http://host/p2.png", "\tout=sub/x.png", "http://host/q.gif",
          "  dir="},
         {"http://host/p1.jpg", "  split=2", "  out=host/p1.jpg", "http://host/p2.png",
          "  out=sub/host/p2.png", "http://host/q.gif", "  dir=", "  out=host/q.gif"}},
        {"no levels: dir= and a folder part of out= stay; *num* from the start",
         "*num*-*name*.*ext*",
         "08",
         {"http://h/a/x.png", "  dir=/dl", "  out=sub/old.png", "http://h/y.gif"},
         {"http://h/a/x.png", "  dir=/dl", "  out=sub/08-x.png", "http://h/y.gif", "  out=09-y.gif"}},
        {"with levels a folder part of out= goes into dir= before them",
         "*dir*/*name*.*ext*",
         "",
         {"http://h/a/b/x.png", "  out=sub/old.png", "  dir=/dl/"},
         {"http://h/a/b/x.png", "  out=x.png", "  dir=/dl/sub/a/b/"}},
        {"collisions in the final folder, in any case",
         "*name*.*ext*",
         "",
         {"http://h/a/X.jpg", "  dir=/dl", "http://h/b/x.JPG", "  dir=/dl/", "http://h/c/x.jpg",
          "  dir=/other", "http://h/d/x.jpg", "  dir=/dl", "  out=a/1.jpg", "http://h/e/x.jpg",
          "  dir=/dl/a"},
         {"http://h/a/X.jpg", "  dir=/dl", "  out=X.jpg", "http://h/b/x.JPG", "  dir=/dl/", "  out=x-2.JPG",
          "http://h/c/x.jpg", "  dir=/other", "  out=x.jpg", "http://h/d/x.jpg", "  dir=/dl", "  out=a/x.jpg",
          "http://h/e/x.jpg", "  dir=/dl/a", "  out=x-2.jpg"}},
        {"the template's levels count in the check",
         "*host*/pic.*ext*",
         "",
         {"http://h/a.jpg", "  dir=/dl", "http://h/b.jpg", "  dir=/dl/", "http://g/c.jpg", "  dir=/dl"},
         {"http://h/a.jpg", "  dir=/dl/h/", "  out=pic.jpg", "http://h/b.jpg", "  dir=/dl/h/",
          "  out=pic-2.jpg", "http://g/c.jpg", "  dir=/dl/g/", "  out=pic.jpg"}},
        {"no template reaches above dir=; unsafe parts are made safe",
         "../*host*/../*dir*/*name*.*ext*",
         "",
         {"http://h/a%2Fb/../c:d.jpg", "  dir=/dl"},
         {"http://h/a%2Fb/../c:d.jpg", "  dir=/dl/h/a_b/", "  out=c_d.jpg"}},
        {"a dir= ending in a character whose second byte is \\ still gets its /",
         "*host*/*name*.*ext*",
         "",
         {"http://h/x.jpg", "  dir=D:\\dl\\\x95\\", "http://h/y.jpg", "  dir=D:\\dl\\"},
         {"http://h/x.jpg", "  dir=D:\\dl\\\x95\\/h/", "  out=x.jpg", "http://h/y.jpg", "  dir=D:\\dl\\h/",
          "  out=y.jpg"}},
        {"dot levels of the entry's own out= and dir= are dropped",
         "*name*.*ext*",
         "",
         {"http://h/x.jpg", "  out=../../old.jpg", "http://h/y.jpg", "  dir=/dl/../..",
          "  out=./sub/../old.jpg"},
         {"http://h/x.jpg", "  out=x.jpg", "http://h/y.jpg", "  dir=/dl/", "  out=sub/y.jpg"}},
        {"a dir= of dot levels only goes: the levels stay below aria2's own folder",
         "*host*/*name*.*ext*",
         "",
         {"http://h/z.jpg", "  dir=..", "  out=../z.jpg", "http://h/w.jpg", "  dir=/dl/..", "  out=../w.jpg"},
         {"http://h/z.jpg", "  out=h/z.jpg", "http://h/w.jpg", "  dir=/dl/h/", "  out=w.jpg"}},
        {"an entry with no name to give stays as it is",
         "*name*",
         "",
         {"http://host/", "  out=index.html", "http://host/a/"},
         {"http://host/", "  out=index.html", "http://host/a/"}},
        {"comments, blank lines and stray options are kept",
         "*name*-*num*.*ext*",
         "",
         {"# c", "  out=stray", "http://h/x.jpg", "", "http://h/y.jpg\thttp://m/y.jpg"},
         {"# c", "  out=stray", "http://h/x.jpg", "  out=x-1.jpg", "", "http://h/y.jpg\thttp://m/y.jpg",
          "  out=y-2.jpg"}},
    };
    for (const auto& c : cases) {
        RenameOutcome outcome =
            RenameAria2ByTemplate(Views(c.job.begin(), c.job.end()), c.tpl, c.start, kSjis);
        EXPECT_TRUE(outcome.done) << c.name;
        EXPECT_EQ(LinesOf(outcome.text), c.renamed) << c.name;
    }
}

// A bad template is an ordinary outcome: done is false, a message is set and the text is empty.
// That covers an empty or blank one, an unknown field such as *file* and a "*" without its
// partner. A bad start number throws instead, and only if the template contains *num*.
TEST(RenameAria2ByTemplate, TemplatesAndStartsThatCannotBeUsed) {
    Views job = {"http://host/x.jpg"};
    for (const char* tpl : {"", "  ", "*file*", "*name"}) {
        RenameOutcome outcome = RenameAria2ByTemplate(job, tpl, "", kSjis);
        EXPECT_FALSE(outcome.done) << tpl;
        EXPECT_TRUE(outcome.message) << tpl;
        EXPECT_TRUE(outcome.text.empty()) << tpl;
    }
    EXPECT_THROW(RenameAria2ByTemplate(job, "*num*", "x1", kSjis), ConvertError);
    EXPECT_TRUE(RenameAria2ByTemplate(job, "*name*", "x1", kSjis).done);  // no *num*, no counter
}

// Written as it goes, a rename that fails late fails before its first line:
// a ReGet "SaveAs=" too near the end, an Iria one among the first lines, a
// counter past its largest value at the last entry, a *num* that cannot
// count that far.
TEST(WriteRenamedJob, EveryCheckBeforeTheFirstLine) {
    // The first SaveAs= has its partner seven lines down at index 7, but the second, at index 8,
    // would need index 15 of a ten-line list. A writer that checked each entry as it came to it
    // would already have sent out the first one.
    Lines reget = {"SaveAs=", "1", "2", "3", "4", "5", "6", "_RealFileName=D:\\a.jpg", "SaveAs=", "_State=0"};
    Lines iria = {"URL=http://host/a.jpg", "SaveAs=p.jpg", "Folder=D:\\"};
    Lines getright = {"File: D:\\a.jpg", "URL: http://host/a.jpg", "File: D:\\b.jpg"};
    // Three entries starting at 2147483646 need one number more than the counter can give, so only
    // the last entry fails.
    Lines aria2 = {"http://host/a.jpg", "  dir=/d", "http://host/b.jpg", "http://host/c.jpg"};
    struct Case {
        const char* what;
        // Refers to the lists above without copying them, so they have to be declared before the
        // table and outlive it.
        const Lines& job;
        DLKind kind;
        const char* start;
    } cases[] = {{"ReGet near the end", reget, DLKind::ReGet, "1"},
                 {"Iria first", iria, DLKind::Iria, "1"},
                 {"GetRight past the largest", getright, DLKind::GetRight, "2147483647"},
                 {"aria2 past the largest", aria2, DLKind::Aria2, "2147483646"}};
    for (const Case& c : cases) {
        Views views(c.job.begin(), c.job.end());
        std::size_t written = 0;
        RenameFields fields{"p", c.start, false};
        // Accepts any exception, since the rows fail for different reasons, a line index or a
        // counter. What matters is that the callback has not been called by then.
        EXPECT_ANY_THROW(WriteRenameJob(DocLines::OfList(views), c.kind, fields, kSjis,
                                        [&](std::string_view) { ++written; }))
            << c.what;
        EXPECT_EQ(written, 0u) << c.what;
    }
    Views job(aria2.begin(), aria2.end());
    std::size_t written = 0;
    EXPECT_THROW(WriteAria2ByTemplate(DocLines::OfList(job), "x/*num*", "2147483646", kSjis,
                                      [&](std::string_view) { ++written; }),
                 ConvertError);
    EXPECT_EQ(written, 0u);
}

// A start number of blanks is refused here, whereas CreateJob takes it to mean no renaming. Base
// name and number are trimmed, and the true flag puts the number in front, giving 3new.
TEST(RenameJob, StepOfTheDialog) {
    Views job = {"URL: http://host/p1.jpg", "File: D:\\dl\\p1.jpg", ""};
    RenameOutcome blank = RenameJob(job, DLKind::GetRight, {"new", "  ", false}, kSjis);
    EXPECT_FALSE(blank.done);
    EXPECT_EQ(blank.message, Message(MessageId::NoStartNumber));
    RenameOutcome first = RenameJob(job, DLKind::GetRight, {" new ", " 3 ", true}, kSjis);
    EXPECT_TRUE(first.done);
    EXPECT_EQ(first.text, "URL: http://host/p1.jpg\r\nFile: D:\\dl\\3new.jpg\r\n\r\n");
    // A job with nothing to rename comes back with its lines unchanged, each ended by CRLF.
    RenameOutcome unchanged = RenameJob(Views{"nothing to do"}, DLKind::ReGet, {"", "1", false}, kSjis);
    EXPECT_EQ(unchanged.text, "nothing to do\r\n");
}

}  // namespace
}  // namespace kirrow
