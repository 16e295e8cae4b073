// Regular expressions over finished URLs (PCRE2 with its JIT): bytes for
// CP932 documents, UTF-8 for UTF-8 ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/code_page.h"
#include "text/errors.h"

namespace kirrow {

// A pattern that does not compile; what() is PCRE2's text of where and why.
class PatternError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UrlPattern {
public:
    // Throws PatternError.
    UrlPattern(std::string_view pattern, CodePage cp);
    ~UrlPattern();
    UrlPattern(const UrlPattern&) = delete;
    UrlPattern& operator=(const UrlPattern&) = delete;

    // Match state of one thread.
    class Matcher {
    public:
        explicit Matcher(const UrlPattern& pattern);
        ~Matcher();
        Matcher(const Matcher&) = delete;
        Matcher& operator=(const Matcher&) = delete;
        // Whether the pattern matches anywhere in `url`.
        bool Matches(std::string_view url);

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

private:
    struct Code;
    std::unique_ptr<Code> code_;
};

// Why `pattern` does not compile; empty when it does.
std::string PatternProblem(std::string_view pattern, CodePage cp);

// A CP932 pattern for byte matching: each double-byte character becomes a
// group of two hex escapes (so its second byte is never "\" or "[" to the
// pattern, and letter case never folds it), or two escapes inside a class.
std::string BytePattern(std::string_view pattern);

}  // namespace kirrow
