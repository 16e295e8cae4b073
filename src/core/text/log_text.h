// The text of a conversion-log line: what a message holds (decoded addresses
// among it) written so that one line stays one line of valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kirrow {

// The text with every control byte (below 32, and 127), the two bytes of a
// C1 control (U+0080 to U+009F) and every byte that is no part of a valid
// UTF-8 sequence written as "%XX" (upper-case hex); the rest is copied.
std::string LogSafeText(std::string_view text);

}  // namespace kirrow
