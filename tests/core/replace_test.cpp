/*
 * Checks plain replacement over the lines of a text, and the reading of the address from a
 * shortcut file. Replacement works line by line, so the result has CR LF after each line whatever
 * the input used. The code page decides which bytes may start a match.
 */
#include "convert/replace.h"

#include <gtest/gtest.h>

#include "text/errors.h"

namespace kirrow {
namespace {

TEST(Replace, EveryOccurrenceOfEveryLine) {
    // The search goes on behind each match, so aaa holds one aa and keeps its last a. Input lines
    // that are empty are dropped.
    struct Case {
        std::string text, search, replacement, result;
    } cases[] = {
        {"aaa\r\n", "aa", "b", "ba\r\n"},
        {"aa\r\n", "a", "aa", "aaaa\r\n"},  // inserted text is not searched again
        {"<A HREF=x>\r\n", "href", "src", "<A HREF=x>\r\n"},
        {"abc\r\n", "abc", "", "\r\n"},  // a deleted line stays, empty
        {"a\r\n\r\n\r\nb", "x", "y", "a\r\nb\r\n"},
        {"  \r\n", "x", "y", "  \r\n"},  // blanks are no empty line
        {"a b ab\n", "a ", "-", "-b ab\r\n"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceInLines(c.text, c.search, c.replacement, CodePage::Utf8), c.result) << c.text;
    }
}

TEST(Replace, NeverFromATrailByte) {
    // "表" is 0x95 0x5C: its second byte looks like a backslash.
    EXPECT_EQ(ReplaceInLines("\x95\x5C\\\r\n", "\\", "/", CodePage::Cp932), "\x95\x5C/\r\n");
    EXPECT_EQ(ReplaceInLines("\x95\x5C\\\r\n", "\\", "/", CodePage::Utf8), "\x95//\r\n");
}

TEST(Replace, ShortcutAddressIsTheSecondLine) {
    struct Case {
        std::string file, address;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=http://host/a.html\r\n", "http://host/a.html"},
        {"[InternetShortcut]\r\n  URL=http://host/  \r\nIconIndex=0\r\n", "http://host/"},
        {"[InternetShortcut]\r\nURL=\r\n", ""},
        {"[InternetShortcut]\r\nURL\r\n", ""},
    };
    for (const auto& c : cases) {
        TLightStrings lines;
        lines.SetText(c.file);
        EXPECT_EQ(ShortcutAddress(lines), c.address) << c.file;
    }
    TLightStrings one_line;
    // A missing second line is an error, while a second line without an address just gives an
    // empty one.
    one_line.SetText("[InternetShortcut]\r\n");
    EXPECT_THROW(ShortcutAddress(one_line), Error);
}

}  // namespace
}  // namespace kirrow
