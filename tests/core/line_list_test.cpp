/*
 * Checks the string list TLightStrings: splitting and joining text, capacity and index limits,
 * comma text, files and streams. The ways in do not split alike. SetText ends a line at CR, LF or
 * CRLF and stops at a NUL, while a file load keeps a lone LF inside the line and stops at Ctrl-Z.
 * Saving ends each line with CRLF, so a round trip may change the bytes.
 */
#include "text/line_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "text/errors.h"

namespace kirrow {
namespace {

using Lines = std::vector<std::string>;

TLightStrings Of(const Lines& lines) {
    TLightStrings list;
    for (const auto& s : lines) list.Add(s);
    return list;
}

TEST(LineList, GetTextEndsEveryLineWithCrLf) {
    EXPECT_EQ(Of({"a", "b"}).GetText(), "a\r\nb\r\n");
    EXPECT_EQ(Of({""}).GetText(), "\r\n");
    EXPECT_EQ(Of({}).GetText(), "");
}

// CRLF counts as one line end but LF CR as two, hence the empty line in the third case. A line end
// that closes the text starts no further line, yet an empty text still gives one empty line.
TEST(LineList, SetTextSplitsAtEveryLineEndAndStopsAtNul) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {""}},
        {"a\r\n", {"a"}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("a\0b", 3), {"a"}},
        {std::string("\0b", 2), {""}},
        {"x\ry\nz\r\n\r\n", {"x", "y", "z", ""}},
    };
    for (const auto& c : cases) {
        TLightStrings list;
        list.SetText(c.text);
        EXPECT_EQ(list.Strings(), c.lines) << c.text;
        // SetText leaves no spare room, unlike Add, which grows by 32.
        EXPECT_EQ(list.Capacity(), list.Count());
    }
}

TEST(LineList, GrowsInStepsOf32) {
    TLightStrings list;
    for (int i = 0; i < 32; ++i) list.Add("x");
    EXPECT_EQ(list.Capacity(), 32);
    list.Add("y");
    EXPECT_EQ(list.Capacity(), 64);
}

// An index equal to the count is already out of range, so Put cannot append, and a capacity below
// the count is refused rather than dropping lines.
TEST(LineList, BadIndexRaisesTheRangeErrorAndChangesNothing) {
    TLightStrings list = Of({"a", "b"});
    EXPECT_THROW(list.Get(-1), IndexError);
    EXPECT_THROW(list.Get(2), IndexError);
    EXPECT_THROW(list.Delete(2), IndexError);
    EXPECT_THROW(list.Put(2, "c"), IndexError);
    EXPECT_THROW(list.SetCapacity(1), IndexError);
    EXPECT_THROW(list.SetCount(-1), IndexError);
    EXPECT_EQ(list.Strings(), (Lines{"a", "b"}));
    try {
        list.Get(5);
    } catch (const IndexError& e) {
        EXPECT_EQ(e.message(), Message(MessageId::IndexRange));
    }
}

TEST(LineList, DeleteAndSetCount) {
    TLightStrings list = Of({"a", "b", "c"});
    list.Delete(0);
    EXPECT_EQ(list.Strings(), (Lines{"b", "c"}));
    list.SetCount(4);
    EXPECT_EQ(list.Strings(), (Lines{"b", "c", "", ""}));
    list.SetCount(1);
    EXPECT_EQ(list.Strings(), (Lines{"b"}));
    EXPECT_EQ(list.IndexOf("b"), 0);
    EXPECT_EQ(list.IndexOf("B"), -1);
}

// A comma at the end adds no empty item, but two in a row do. A quote inside a word parts it, the
// character right after a closing quote is swallowed (the X here), and CR parts items while LF
// stays in the text.
TEST(LineList, CommaText) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {"\"x y\",z", {"x y", "z"}},
        {"a\"b,c", {"a", "b", "c"}},
        {"\"q\"Xr", {"q", "r"}},
        {"a\r\nb", {"a", "\nb"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TLightStrings list;
        list.SetCommaText(c.text);
        EXPECT_EQ(list.Strings(), c.lines) << c.text;
    }
    EXPECT_EQ(Of({"x y", "z"}).GetCommaText(), "\"x y\",z");
    std::string longer(5001, 'q');
    EXPECT_EQ(Of({longer}).GetCommaText(), longer);
}

class LineListFile : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side off each other's file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kirrow-line-list-" + std::to_string(getpid()));
    void TearDown() override { std::filesystem::remove(path); }
    // The unnamed stream closes at the end of the statement, so the bytes are written out before a
    // load.
    void Write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(LineListFile, LoadEndsLinesAtCrAndStopsAtCtrlZ) {
    TLightStrings list;
    Write("a\nb\nc\n");
    list.LoadFromFile(path.string());
    EXPECT_EQ(list.Strings(), (Lines{"a\nb\nc\n"}));
    Write("one\r\ntwo\r\x1Athree\r\n");
    list.LoadFromFile(path.string());
    EXPECT_EQ(list.Strings(), (Lines{"one", "two"}));
    Write("");
    list.LoadFromFile(path.string());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(LineListFile, SaveWritesGetTextAndMissingFileFails) {
    TLightStrings list = Of({"a", "b"});
    list.SaveToFile(path.string());
    std::ifstream in(path, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "a\r\nb\r\n");
    // path is a regular file here, so nothing can exist below it.
    EXPECT_THROW(list.LoadFromFile((path / "missing").string()), IoError);
    EXPECT_THROW(list.SaveToFile("/nonexistent-dir/x"), IoError);
}

TEST(LineList, StreamRoundTrip) {
    std::stringstream s("x\ny");
    TLightStrings list;
    list.LoadFromStream(s);
    EXPECT_EQ(list.Strings(), (Lines{"x", "y"}));
    std::ostringstream out;
    list.SaveToStream(out);
    EXPECT_EQ(out.str(), "x\r\ny\r\n");
}

}  // namespace
}  // namespace kirrow
