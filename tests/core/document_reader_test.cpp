// The one document reader of the window and kirrow-cli: what a file's bytes
// become, and where reading stops.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <thread>
#include <vector>

#include "text/document_reader.h"

#include "temp_folder.h"

namespace kirrow {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Leaves the code page unset, so the reader detects it, and `regular_only` at its default; tests
// that need either set it afterwards.
DocumentSource Source(std::string path, std::size_t limit = kDocumentLimit) {
    DocumentSource source;
    source.path = std::move(path);
    source.limit = limit;
    return source;
}

using DocumentReaderTest = TempFolder;

struct ReadCase {
    const char* label;
    // The extension in the name decides whether the bytes are read as a page or as plain text.
    const char* name;
    std::string bytes;
    std::string text;  // empty with unreadable: the unreadable-page line
    bool bom = false;
    bool unreadable = false;
};

// Takes only the parameter interface from gtest, because TempFolder is already a test fixture and
// TestWithParam would bring in a second Test base.
class ReadCaseTest : public DocumentReaderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCaseTest, GivesTheText) {
    const ReadCase& c = GetParam();
    Document doc = ReadDocument(Source(Write(c.name, c.bytes)));
    if (c.unreadable) {
        EXPECT_EQ(doc.text, FromUtf8(UnreadableHtmlLine(), doc.cp));
    } else {
        EXPECT_EQ(doc.text, c.text);
    }
    EXPECT_EQ(doc.bom, c.bom);
}

// The s suffix keeps the bytes after a NUL in the literal. In a page an inner NUL turns into a
// blank, but one at the very end leaves nothing: "ab\0" gives "ab". Capitals in ".HTM" make no
// difference.
INSTANTIATE_TEST_SUITE_P(Files, ReadCaseTest,
                         ::testing::Values(ReadCase{"TextEndsAtNul", "a.txt", "ab\0cd"s, "ab"},
                                           ReadCase{"PageNulsBecomeBlanks", "a.html", "ab\0c\0d"s, "ab c d"},
                                           ReadCase{"PageKeepsItsLastByte", "a.HTM", "ab\0"s, "ab"},
                                           ReadCase{"ShtmlIsAPage", "a.shtml", "a\0b"s, "a b"},
                                           ReadCase{"NoExtensionIsText", "html", "a\0b"s, "a"},
                                           ReadCase{"BomDropped", "a.txt", "\xEF\xBB\xBFx", "x", true},
                                           ReadCase{"EmptyText", "a.txt", "", ""},
                                           // The window's rule, now kirrow-cli's too: a page shorter than two
                                           // bytes is not read as text.
                                           ReadCase{"OneBytePage", "one.html", "x", "", false, true},
                                           ReadCase{"EmptyPage", "none.htm", "", "", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The line a page too short to read gets is in the user's language.
TEST_F(DocumentReaderTest, UnreadablePageSpeaksTheUsersLanguage) {
    const std::string path = Write("one.html", "x");
    ASSERT_EQ(setenv("KIRROW_LANG", "en", 1), 0);
    EXPECT_EQ(ReadDocument(Source(path)).text, "This file cannot be read properly");
    ASSERT_EQ(setenv("KIRROW_LANG", "ja", 1), 0);
    Document ja = ReadDocument(Source(path));
    EXPECT_EQ(ja.text, FromUtf8("当該ファイルは正常に読み出せません", ja.cp));
    unsetenv("KIRROW_LANG");
}

// A page held in memory (a fetched one) reads as the same page in a file does.
TEST_P(ReadCaseTest, AFetchedPageReadsAsItsFile) {
    const ReadCase& c = GetParam();
    if (!IsHtmlName(c.name)) return;
    Document file = ReadDocument(Source(Write(c.name, c.bytes)));
    Document held = PageDocument(c.bytes);
    EXPECT_EQ(held.text, file.text);
    EXPECT_EQ(held.cp, file.cp);
    EXPECT_EQ(held.bom, file.bom);
}

TEST_F(DocumentReaderTest, AFetchedPageLosesItsMarkAndTakesTheCodePageGiven) {
    Document marked = PageDocument("\xEF\xBB\xBFx\0y"s);
    EXPECT_EQ(marked.text, "x y");
    EXPECT_TRUE(marked.bom);
    EXPECT_EQ(PageDocument("\x93\xFA", CodePage::Utf8).cp, CodePage::Utf8);
    EXPECT_EQ(PageDocument("\x93\xFA").cp, CodePage::Cp932);
}

// A page's text never holds a NUL (the extraction relies on it): its code
// page is told in the pass that looks for them, on pages past the vector
// check's rounds and its parts, with the NUL before or past where UTF-8 is
// ruled out, or as the last byte only (dropped, nothing written).
TEST_F(DocumentReaderTest, PageTextHoldsNoNulWhateverItsCodePage) {
    const std::string filler(5 << 20, 'a');
    std::string utf8 = "<p>\xE3\x81\x82" + filler + "\xE3\x81\x82</p>";
    std::string cp932 = "<p>\x82\xA0" + filler;
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::size_t> nuls;
        std::optional<CodePage> given;
        CodePage cp;
    };
    const Case cases[] = {
        {"Utf8NulInside", utf8, {7, utf8.size() / 2}, {}, CodePage::Utf8},
        {"Utf8NulLastOnly", utf8 + '\0', {}, {}, CodePage::Utf8},
        {"Cp932NulPastTheCheck", cp932, {cp932.size() - 5}, {}, CodePage::Cp932},
        {"BomNulLate", "\xEF\xBB\xBF" + utf8, {utf8.size() - 3}, {}, CodePage::Utf8},
        {"GivenCodePage", utf8, {100}, CodePage::Cp932, CodePage::Cp932},
        {"NulInASequence", "<a>\xE3\x81\x82x", {3}, {}, CodePage::Cp932},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string bytes = c.bytes;
        for (std::size_t at : c.nuls) bytes[at] = '\0';
        DocumentSource source = Source(Write("nul.html", bytes));
        source.cp = c.given;
        Document doc = ReadDocument(source);
        EXPECT_EQ(doc.text.find('\0'), std::string_view::npos);
        EXPECT_EQ(doc.cp, c.cp);
        std::string want = c.bytes;
        if (want.starts_with(kUtf8Bom)) want.erase(0, kUtf8Bom.size());
        if (want.back() == '\0') want.pop_back();
        for (std::size_t at : c.nuls) want[at - (doc.bom ? kUtf8Bom.size() : 0)] = ' ';
        EXPECT_TRUE(doc.text == want);
        // The page still mapped, unwritten, where only its last byte was a NUL.
        EXPECT_EQ(doc.mapped, c.nuls.empty());
    }
}

// The bytes are valid UTF-8 and detected as such, yet a code page set by the caller wins over
// detection.
TEST_F(DocumentReaderTest, CodePageGivenOrDetected) {
    std::string path = Write("u.txt", "\xE3\x81\x82");
    EXPECT_EQ(ReadDocument(Source(path)).cp, CodePage::Utf8);
    DocumentSource source = Source(path);
    source.cp = CodePage::Cp932;
    EXPECT_EQ(ReadDocument(source).cp, CodePage::Cp932);
}

// A lone "\r", a lone "\n" and a "\r\n" each count as one break, and the last line gets one too.
// Empty text stays empty.
TEST_F(DocumentReaderTest, CrlfTextEndsEveryLine) {
    EXPECT_EQ(CrlfText("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(CrlfText(""), "");
}

TEST_F(DocumentReaderTest, DeviceReadingStopsAtTheFirstNul) {
    // With a small limit, a reader that went on would be refused, not fill memory.
    DocumentSource source = Source("/dev/zero", 1 << 20);
    EXPECT_EQ(ReadDocument(source).text, "");
}

TEST_F(DocumentReaderTest, TextPastTheLimitIsRefused) {
    std::string big(3000, 'a');
    for (const char* name : {"big.txt", "big.html"}) {
        DocumentSource source = Source(Write(name, big), 2000);
        EXPECT_THROW(ReadDocument(source), DocumentTooLarge) << name;
        // The limit is inclusive: 3000 bytes pass at 3000 and were refused at 2000.
        source.limit = 3000;
        EXPECT_EQ(ReadDocument(source).text.size(), 3000u) << name;
    }
    // A NUL within the limit ends the text however long the file.
    DocumentSource source = Source(Write("nul.txt", "ab\0"s + big), 2000);
    // The file has 3003 bytes, over the limit of 2000, but the reading ends after two.
    EXPECT_EQ(ReadDocument(source).text, "ab");
}

TEST_F(DocumentReaderTest, HugeFileReadsOnlyToItsText) {
    // Sparse files of 5 GiB of NULs: a page is refused unread, a text ends at once.
    for (const char* name : {"huge.html", "huge.txt"}) {
        std::string path = Write(name, "");
        // Growing the file this way writes no data, so it takes hardly any disk space. The shift
        // is done in uintmax_t because 5 << 30 does not fit an int.
        fs::resize_file(path, std::uintmax_t{5} << 30);
        if (std::string(name).ends_with(".html")) {
            EXPECT_THROW(ReadDocument(Source(path)), DocumentTooLarge);
        } else {
            EXPECT_EQ(ReadDocument(Source(path)).text, "");
        }
    }
}

TEST_F(DocumentReaderTest, EndlessPipeIsRefusedAtTheLimit) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Once the read end is closed, the writer's next write would otherwise end the whole test
    // program with SIGPIPE; ignored, it returns -1 and ends the loop.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([fd = fds[1]] {
        std::string piece(4096, 'a');
        while (write(fd, piece.data(), piece.size()) > 0) {}
        close(fd);
    });
    DocumentSource source = Source("/dev/fd/" + std::to_string(fds[0]), 1 << 20);
    EXPECT_THROW(ReadDocument(source), DocumentTooLarge);
    // Has to come before the join: with a read end still open, the writer would block on the full
    // pipe and never finish.
    close(fds[0]);
    writer.join();
}

// Opening a FIFO for reading normally waits for a writer, and none comes here, so the refusal must
// not depend on such an open. A missing file gives the same error type, even without
// `regular_only`.
TEST_F(DocumentReaderTest, WindowRefusesAllButRegularFiles) {
    std::string fifo = (dir_ / "fifo.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, dir_.string(), std::string("/dev/null")}) {
        DocumentSource source = Source(path);
        source.regular_only = true;
        EXPECT_THROW(ReadDocument(source), DocumentOpenError) << path;
    }
    EXPECT_THROW(ReadDocument(Source((dir_ / "missing.txt").string())), DocumentOpenError);
}

}  // namespace
}  // namespace kirrow
