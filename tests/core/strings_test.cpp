/*
 * Checks the string helpers against tables of literal answers and, for the byte searches, against
 * a known position or the standard library's own find. Most helpers take a code page, and kSjis is
 * passed wherever a character's second byte could be mistaken for a mark such as a backslash. The
 * tests share no state but that constant, so they can run in any order. The last two turn to the
 * code page functions: which page is detected, conversion both ways, and the validity check on a
 * text of 9 MiB.
 */
#include "text/strings.h"

#include <gtest/gtest.h>

#include "text/errors.h"

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;

TEST(Strings, SearchNeverStartsOnATrailByte) {
    // "表" is 0x95 0x5C: its second byte looks like a backslash.
    std::string hyo = "\x95\x5C\x5C";
    // Bytes 0 and 1 are one character in code page 932, so the first backslash that begins a
    // character is at 2. Read as UTF-8 there is no such pairing and byte 1 matches.
    EXPECT_EQ(Find(hyo, "\\", kSjis), 2u);
    EXPECT_EQ(Find(hyo, "\\", CodePage::Utf8), 1u);
    EXPECT_EQ(Find("", "a", kSjis), npos);
    // An empty needle is not found, unlike in std::string::find, which would answer 0.
    EXPECT_EQ(Find("abc", "", kSjis), npos);
    // A lead byte as the last byte is a character of its own.
    EXPECT_EQ(Find("a\x81", "\x81", kSjis), 1u);
    // Lead-range bytes pair up from the last byte outside that range.
    EXPECT_EQ(Find("\x81\x81\x81h", "h", kSjis), npos);
    // The two lead-range bytes pair with each other and leave "h" free at 2. With three, the third
    // takes "h" (0x68) as its second byte, so no character starts there.
    EXPECT_EQ(Find("\x81\x81h", "h", kSjis), 2u);
}

// Short texts are searched in place (the last block ending at the text's
// end), long ones by the library: each side of both bounds.
TEST(Strings, FindByteOnEitherSideOfTheInPlaceBounds) {
    for (std::size_t size : {0, 1, 15, 16, 17, 31, 33, 63, 64, 65, 66, 200}) {
        // The last round, with `at` equal to the size, leaves the text without a mark.
        for (std::size_t at = 0; at <= size; ++at) {
            std::string text(size, 'a');
            if (at < size) text[at] = '&';
            // For size 16 and the mark at 5 the starts are 0, 5, 6 and 8, wanting 5, 5, npos and
            // npos. A start can lie one past the end and must still give npos.
            for (std::size_t from : {std::size_t{0}, at, at + 1, size / 2}) {
                std::size_t want = at < size && from <= at ? at : npos;
                ASSERT_EQ(FindByte(text, '&', from), want) << size << " " << at << " " << from;
            }
        }
    }
}

// A needle found where the library finds it: at every place of texts on
// either side of a block, behind near misses that share its first and last
// bytes, from any start.
TEST(Strings, FindBytesAgreesWithFind) {
    for (std::string needle : {"..", "://", "BBLhGdTS.jpg"}) {
        std::string miss = needle;
        // "://" becomes ":x/". A two-byte needle has no middle to change, so its "misses" are real
        // hits.
        if (needle.size() > 2) miss[1] = 'x';  // its first and last bytes kept
        for (std::size_t size : {0, 1, 2, 15, 16, 17, 18, 31, 32, 33, 47, 70}) {
            for (std::size_t at = 0; at <= size; ++at) {
                std::string text(size, 'a');
                for (std::size_t i = 0; i + miss.size() <= size; i += miss.size() + 3)
                    text.replace(i, miss.size(), miss);
                // The needle may overwrite part of a near miss, and ".." also occurs earlier, so
                // the wanted place is asked of the library instead of taken from `at`.
                if (at + needle.size() <= size) text.replace(at, needle.size(), needle);
                for (std::size_t from : {std::size_t{0}, at, at + 1, size / 2, size + 1}) {
                    ASSERT_EQ(FindBytes(text, needle, from), std::string_view(text).find(needle, from))
                        << needle << " " << size << " " << at << " " << from;
                }
            }
        }
    }
}

TEST(Strings, CutBeforeAndAfter) {
    // Mode 1 drops the marker from both halves and mode 0 keeps it in both, spelled as the
    // argument and not as the text: "xHREFy" cut at "href" gives "xhref" and "hrefy". A missing or
    // empty marker leaves the whole text before and nothing after.
    struct Case {
        std::string text, marker;
        int mode;
        bool ignore_case;
        std::string before, after;
    } cases[] = {
        {"abc", "x", 1, false, "abc", ""},
        {"a/b/c", "/", 1, false, "a", "b/c"},
        {"a/b/c", "/", 0, false, "a/", "/b/c"},
        {"<A HREF=x>", "href", 1, true, "<A ", "=x>"},
        {"<A HREF=x>", "href", 1, false, "<A HREF=x>", ""},
        {"xHREFy", "href", 0, true, "xhref", "hrefy"},
        {"abc", "c", 1, false, "ab", ""},
        {"abc", "", 1, false, "abc", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutBefore(c.text, c.marker, c.mode, c.ignore_case, kSjis), c.before) << c.text;
        EXPECT_EQ(CutAfter(c.text, c.marker, c.mode, c.ignore_case, kSjis), c.after) << c.text;
    }
}

TEST(Strings, ReplaceBetween) {
    // With an empty end mark, mode 1 replaces the start mark itself and mode 0 inserts after it.
    // With both marks, mode 1 replaces them along with what they enclose. Replaced text is not
    // searched again: "aaa" with "a" to "aa" gives six letters and stops.
    struct Case {
        std::string text, start, end, replacement;
        int mode;
        std::string result;
    } cases[] = {
        {"aXbXc", "X", "", "Y", 1, "aYbYc"},
        {"aXbXc", "X", "", "Y", 0, "aXYbXYc"},
        {"aXbXc", "X", "", "", 1, "abc"},
        {"[a]b[c]d", "[", "]", "X", 1, "XbXd"},
        {"[a]b[c]d", "[", "]", "X", 0, "[X]b[X]d"},
        {"x]a[b]c", "[", "]", "X", 1, "x]a[b]c"},
        {"abc", "", "", "X", 1, "abc"},
        {"aaa", "a", "", "aa", 1, "aaaaaa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceBetween(c.text, c.start, c.end, c.replacement, c.mode, false, kSjis), c.result)
            << c.text;
    }
    EXPECT_EQ(ReplaceBetween("aXbxc", "x", "", "-", 1, true, kSjis), "a-b-c");
}

TEST(Strings, FileNameRules) {
    struct Case {
        std::string text, ext, name, dir;
    } cases[] = {
        {"http://srv.example/dir/", ".example/dir/", "//srv.example/dir/", "http:"},
        {"pic.jpg?x=1", ".jpg?x=1", "pic.jpg?x=1", ""},
        {"http://host:8080/file", "", "8080/file", "http://host:"},
        {"C:\\a.b\\c", "", "c", "C:\\a.b"},
        {"a.", ".", "a.", ""},
        {"../x", "./x", "../x", ""},
        {"C:\\dir\\a.txt", ".txt", "a.txt", "C:\\dir"},
        {"C:\\a.txt", ".txt", "a.txt", "C:\\"},
        {"C:a.txt", ".txt", "a.txt", "C:"},
        {"\x95\x5C.jpg", ".jpg", "\x95\x5C.jpg", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExt(c.text, kSjis), c.ext) << c.text;
        EXPECT_EQ(FileNameOf(c.text, kSjis), c.name) << c.text;
        EXPECT_EQ(FileDirOf(c.text, kSjis), c.dir) << c.text;
    }
    EXPECT_EQ(ChangeExt("C:\\doc\\page.htm", ".lst", kSjis), "C:\\doc\\page.lst");
    EXPECT_EQ(ChangeExt("C:\\doc\\page", ".lst", kSjis), "C:\\doc\\page.lst");
}

TEST(Strings, SmallHelpers) {
    EXPECT_EQ(StripExt("a.b.c", kSjis), "a.b");
    // A leading dot counts as the start of an extension, so nothing is left.
    EXPECT_EQ(StripExt(".htaccess", kSjis), "");
    EXPECT_EQ(StripExt("dir.x\\file", kSjis), "dir.x\\file");
    EXPECT_EQ(StripExt("img001", kSjis), "img001");
    EXPECT_EQ(AddBackslash("C:\\dir", kSjis), "C:\\dir\\");
    EXPECT_EQ(AddBackslash("C:\\dir\\", kSjis), "C:\\dir\\");
    // The blank at the end is dropped before the last character is looked at, so no second
    // backslash is added.
    EXPECT_EQ(AddBackslash("C:\\dir\\ ", kSjis), "C:\\dir\\");
    EXPECT_EQ(AddBackslash("", kSjis), "");
    // The final 0x5C belongs to a two-byte character, so the text does not yet end in a backslash.
    EXPECT_EQ(AddBackslash("\x95\x5C", kSjis), "\x95\x5C\\");
    EXPECT_EQ(StripTrailingDigits("img001"), "img");
    EXPECT_EQ(StripTrailingDigits("2001"), "");
    EXPECT_EQ(StripTrailingDigits("a1b"), "a1b");
    EXPECT_EQ(StripTrailingDigits("12 "), "12 ");
    EXPECT_EQ(LastChar("abc"), "c");
    EXPECT_EQ(LastChar("  "), "");
    EXPECT_EQ(LastChar("x "), " ");
    EXPECT_EQ(Trim(" \t\x01x y\r\n"), "x y");
    // 0x81 0x40 is the full-width blank of code page 932; Trim leaves it alone.
    EXPECT_EQ(Trim("\x81\x40"), "\x81\x40");
    EXPECT_EQ(ToLower("AbC\x82\x41", kSjis), "abc\x82\x41");
}

TEST(Strings, SplitUrlFieldsDecodesPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(SplitUrlFields("http://host/a%20b/c/photo.jpg"),
              (Pieces{"http:", "host", "a b", "c", "photo.jpg"}));
    EXPECT_EQ(SplitUrlFields("http://srv.example/"), (Pieces{"http:", "srv.example"}));
    EXPECT_EQ(SplitUrlFields("http://host/a+b/%41"), (Pieces{"http:", "host", "a b", "A"}));
    // Splitting comes before decoding: "%2F" becomes a slash inside its piece and does not divide
    // it.
    EXPECT_EQ(SplitUrlFields("a/%2F/%%"), (Pieces{"a", "/", "%"}));
    EXPECT_EQ(SplitUrlFields("\\x\r\ny"), (Pieces{"x", "y"}));
    EXPECT_EQ(SplitUrlFields(""), Pieces{});
}

TEST(Strings, InvalidEscapeFailsWithTheConversionMessage) {
    struct Case {
        std::string url, escape;
    } cases[] = {
        {"http://host/%zz", "zz"},
        {"http://host/100%", ""},
        {"http://host/%4", "4"},
    };
    for (const auto& c : cases) {
        try {
            SplitUrlFields(c.url);
            ADD_FAILURE() << c.url;
        } catch (const ConvertError& e) {
            // The message quotes what follows the percent sign, at most two characters here and
            // none at the text's end.
            EXPECT_EQ(e.message(), Message(MessageId::BadEscape, {c.escape}));
        }
    }
}

TEST(CodePage, Detection) {
    EXPECT_EQ(DetectCodePage("plain ascii"), CodePage::Cp932);
    EXPECT_EQ(DetectCodePage("\xEF\xBB\xBF"
                             "abc"),
              CodePage::Utf8);
    EXPECT_EQ(DetectCodePage("\xE3\x81\x82"), CodePage::Utf8);
    EXPECT_EQ(DetectCodePage("\x82\xA0"), CodePage::Cp932);
    // A sequence cut short is not valid UTF-8, so detection falls back to code page 932, as it
    // does for plain ASCII.
    EXPECT_EQ(DetectCodePage("\xE3\x81"), CodePage::Cp932);
    EXPECT_EQ(ToUtf8("\x82\xA0\x5C", CodePage::Cp932), "\xE3\x81\x82\\");
    EXPECT_EQ(FromUtf8("あ\\", CodePage::Cp932), "\x82\xA0\x5C");
    std::string out;
    EXPECT_FALSE(FromUtf8("\xF0\x9F\x98\x80", CodePage::Cp932, out));
}

TEST(CodePage, BigTextsAreCheckedWholeInParts) {
    // Large enough to be checked in parts on several threads.
    std::string big;
    while (big.size() < (9u << 20))
        big +=
            "\xE3\x81\x82"
            "a";
    EXPECT_TRUE(IsValidUtf8(big));
    for (std::size_t at : {std::size_t{0}, big.size() / 2, big.size() / 3 + 1, big.size() - 1}) {
        std::string bad = big;
        // 0xFF occurs nowhere in UTF-8, so this one byte must spoil the whole text whichever part
        // holds it.
        bad[at] = '\xFF';
        EXPECT_FALSE(IsValidUtf8(bad)) << at;
        std::string cut = big;
        // A three-byte sequence that lost its last byte, wherever it stands.
        std::size_t lead = at - at % 4;
        cut.erase(lead + 2, 1);
        EXPECT_FALSE(IsValidUtf8(cut)) << at;
    }
}

}  // namespace
}  // namespace kirrow
