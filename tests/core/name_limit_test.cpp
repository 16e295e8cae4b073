/*
 * Checks the length limit on file names: which limit each download kind gets, how a name is
 * measured in bytes or UTF-16 units, and how FitName shortens one that is too long. FitName edits
 * its argument in place and returns whether it cut anything, so the tests look at the flag as well
 * as the text. Names that were cut are measured again with NameUnits against kLongestName.
 */
#include "convert/name_limit.h"

#include <gtest/gtest.h>

namespace kirrow {
namespace {

constexpr CodePage kSjis = CodePage::Cp932;
constexpr CodePage kUtf8 = CodePage::Utf8;

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Takes the name by value, so the caller's string survives the in-place cut and can be compared
// with the result; FitName's flag is dropped here.
std::string Fitted(std::string part, NameLimit limit, CodePage cp, bool keep_ext = true) {
    FitName(part, limit, cp, keep_ext);
    return part;
}

TEST(NameLimit, KindsSaveOnTheirSystems) {
    EXPECT_EQ(NameLimitOf(DLKind::Aria2), NameLimit::Bytes);
    for (DLKind kind : {DLKind::GetRight, DLKind::ReGet, DLKind::Iria, DLKind::Iria6})
        EXPECT_EQ(NameLimitOf(kind), NameLimit::Utf16Units);
}

TEST(NameLimit, UnitsOfEachCodePage) {
    const std::string kana = "\xe3\x81\x82";       // one UTF-16 unit, three bytes
    const std::string emoji = "\xf0\x9f\x98\x80";  // two UTF-16 units, four bytes
    EXPECT_EQ(NameUnits(kana + emoji + "a", NameLimit::Bytes, kUtf8), 8u);
    EXPECT_EQ(NameUnits(kana + emoji + "a", NameLimit::Utf16Units, kUtf8), 4u);
    // The literal is split because a hex escape takes in all hex digits after it: "\xa0a" would be
    // one escape, not the byte 0xA0 and the letter a.
    EXPECT_EQ(NameUnits("\x82\xa0"
                        "a",
                        NameLimit::Utf16Units, kSjis),
              2u);
    EXPECT_EQ(NameUnits("\x82\xa0"
                        "a",
                        NameLimit::Bytes, kSjis),
              3u);
    // A stray byte counts as one.
    EXPECT_EQ(NameUnits("\xe3\x81"
                        "a",
                        NameLimit::Utf16Units, kUtf8),
              3u);
}

TEST(NameLimit, ShortNamesStay) {
    // A length of exactly 255 still passes untouched, and so does an empty name.
    for (std::string name : {std::string(), std::string("a.jpg"), std::string(255, 'x')}) {
        std::string before = name;
        EXPECT_FALSE(FitName(name, NameLimit::Bytes, kUtf8, true));
        EXPECT_EQ(name, before);
    }
    // 255 kana: 765 bytes, but 255 units on Windows.
    std::string kana = Repeat("\xe3\x81\x82", 255);
    EXPECT_EQ(Fitted(kana, NameLimit::Utf16Units, kUtf8), kana);
}

// The stem gets what 255 leaves after the extension, rounded down to whole characters. 83 kana are
// 249 bytes and ".png" makes 253; an 84th would make 256. With pairs, 1 + 125 * 2 + 4 is exactly
// 255 units. An extension that cannot fit loses its protection and the name is cut from the end.
TEST(NameLimit, CutAtACharacterKeepingTheExtension) {
    struct Case {
        const char* what;
        std::string name;
        NameLimit limit;
        CodePage cp;
        bool keep_ext;
        std::string fitted;
    } cases[] = {
        {"ASCII", std::string(300, 'a') + ".jpg", NameLimit::Bytes, kUtf8, true,
         std::string(251, 'a') + ".jpg"},
        {"a folder level keeps no extension", std::string(300, 'a') + ".jpg", NameLimit::Bytes, kUtf8, false,
         std::string(255, 'a')},
        {"UTF-8 never inside a sequence", Repeat("\xe3\x81\x82", 100) + ".png", NameLimit::Bytes, kUtf8, true,
         Repeat("\xe3\x81\x82", 83) + ".png"},
        {"UTF-16 units: a pair stays whole", "a" + Repeat("\xf0\x9f\x98\x80", 200) + ".gif",
         NameLimit::Utf16Units, kUtf8, true, "a" + Repeat("\xf0\x9f\x98\x80", 125) + ".gif"},
        {"CP932 bytes: never inside a double-byte character", "a" + Repeat("\x82\xa0", 200) + ".jpg",
         NameLimit::Bytes, kSjis, true, "a" + Repeat("\x82\xa0", 125) + ".jpg"},
        {"CP932 on Windows: a character is a unit", Repeat("\x82\xa0", 300) + ".jpg", NameLimit::Utf16Units,
         kSjis, true, Repeat("\x82\xa0", 251) + ".jpg"},
        {"an extension too long to keep is cut with the rest", "a." + std::string(300, 'e'), NameLimit::Bytes,
         kUtf8, true, "a." + std::string(253, 'e')},
        {"a name that is all extension", "." + std::string(300, 'e'), NameLimit::Bytes, kUtf8, true,
         "." + std::string(254, 'e')},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_TRUE(FitName(name, c.limit, c.cp, c.keep_ext)) << c.what;
        EXPECT_EQ(name, c.fitted) << c.what;
        EXPECT_LE(NameUnits(name, c.limit, c.cp), kLongestName) << c.what;
    }
}

}  // namespace
}  // namespace kirrow
