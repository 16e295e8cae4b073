/*
 * Reads a signed 32-bit number by hand, with StrToInt turning a refusal into an exception, and
 * writes numbers padded with zeros.
 */
#include "convert/whole_number.h"

#include <limits>

#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlankByte(text[i]) && text[i] != '\0') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text, blanks alone or a lone sign hold no digits.
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through, since "-2147483648" needs it; without a minus the check after
        // the loop refuses it. Testing at each digit keeps `value` from overflowing however long
        // the text is.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t StrToInt(std::string_view text) {
    auto value = ParseWholeNumber(text);
    if (!value) throw ConvertError(std::string(text));
    return *value;
}

std::string ZeroFill(int64_t n, std::size_t width) {
    std::string digits = std::to_string(n);
    // 7 at width 3 gives "007"; text already that long is never cut.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace kirrow
