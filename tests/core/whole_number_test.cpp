/*
 * Checks strict parsing of a whole text into a 32-bit number, and padding with zeros.
 */
#include "convert/whole_number.h"

#include <gtest/gtest.h>

namespace kirrow {
namespace {

TEST(ParseWholeNumber, FieldTexts) {
    struct Case {
        std::string text;
        // Empty means refused, which keeps a bad text apart from a real 0. Leading spaces pass,
        // trailing ones do not, and a value past either limit is refused, not clamped.
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"007", 7},
        {" 12", 12},
        {"+3", 3},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1 ", std::nullopt},
        {"1a", std::nullopt},
        {"1.0", std::nullopt},
        {"$10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(ZeroFill, Width) {
    EXPECT_EQ(ZeroFill(7, 3), "007");
    // The width is a minimum; longer numbers are not cut.
    EXPECT_EQ(ZeroFill(1234, 3), "1234");
    EXPECT_EQ(ZeroFill(5, 0), "5");
}

}  // namespace
}  // namespace kirrow
