// Errors of the conversion core. Each carries a Message (an id and its values,
// with any bytes of the offending input as they were); the front ends word it.
#pragma once

#include <stdexcept>
#include <string>

#include "text/message.h"

namespace kirrow {

// Base of every error the core raises on purpose. what() is DebugText, not a
// text for the user.
class Error : public std::runtime_error {
public:
    explicit Error(Message message);
    Error(MessageId id, std::vector<std::string> values = {}) : Error(Message(id, std::move(values))) {}
    const Message& message() const noexcept { return message_; }

private:
    Message message_;
};

// A line list index, count or capacity out of range.
class IndexError : public Error {
public:
    IndexError();
};

// A text that should have been a whole number (NotWholeNumber), or an escape
// that is not valid (BadEscape).
class ConvertError : public Error {
public:
    explicit ConvertError(const std::string& text);
    ConvertError(MessageId id, const std::string& value) : Error(id, {value}) {}
};

// A running number (of new file names) that would pass its largest value.
class CounterRangeError : public Error {
public:
    CounterRangeError();
};

// A file that could not be opened, read or written.
class IoError : public Error {
public:
    using Error::Error;
};

// An error a front end has already worded in its user's language; the core
// never raises it.
class WordedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kirrow
