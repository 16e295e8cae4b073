/*
 * Fixes the message id for errors that need no choice from their thrower.
 */
#include "text/errors.h"

namespace kirrow {

// The base is built first, so DebugText reads the message before it is moved into message_.
Error::Error(Message message) : std::runtime_error(DebugText(message)), message_(std::move(message)) {}

IndexError::IndexError() : Error(MessageId::IndexRange) {}

CounterRangeError::CounterRangeError() : Error(MessageId::CounterRange) {}

ConvertError::ConvertError(const std::string& text) : Error(MessageId::NotWholeNumber, {text}) {}

}  // namespace kirrow
