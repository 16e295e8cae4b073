// Errors of the conversion core. Each carries the program's own message text
// (UTF-8 literal text, with any bytes of the offending input as they were).
#pragma once

#include <stdexcept>
#include <string>

namespace kirrow {

// Base of every error the core raises on purpose.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line list index, count or capacity out of range.
class IndexError : public Error {
public:
    IndexError();
};

// A text that should have been a whole number ("'%s' は整数ではありません").
class ConvertError : public Error {
public:
    explicit ConvertError(const std::string& text);
};

// A file that could not be opened, read or written.
class IoError : public Error {
public:
    using Error::Error;
};

inline constexpr const char* kIndexErrorMessage = "インデックスがリストの範囲を超えています";

}  // namespace kirrow
