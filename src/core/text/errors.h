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

inline constexpr const char* kIndexErrorMessage = "インデックスがリストの範囲を超えています";
inline constexpr const char* kCounterRangeMessage = "付加する数字が大きすぎます";

}  // namespace kirrow
