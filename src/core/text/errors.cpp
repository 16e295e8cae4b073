#include "text/errors.h"

namespace kirrow {

IndexError::IndexError() : Error(kIndexErrorMessage) {}

CounterRangeError::CounterRangeError() : Error(kCounterRangeMessage) {}

ConvertError::ConvertError(const std::string& text) : Error("'" + text + "' は整数ではありません") {}

}  // namespace kirrow
