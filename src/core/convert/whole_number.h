// Whole numbers typed into fields: leading blanks and a sign allowed, nothing
// after the digits, within the range of a 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kirrow {

std::optional<int32_t> ParseWholeNumber(std::string_view text);

// As ParseWholeNumber; throws ConvertError carrying the text when it is none.
int32_t StrToInt(std::string_view text);

// The decimal text of n with zeros put in front up to `width` characters.
std::string ZeroFill(int64_t n, std::size_t width);

}  // namespace kirrow
