// The shape every kirrow-cli subcommand shares: a name, its options defined
// once (parsing, --help and the checks all come from that table) and a run
// function returning the exit status.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace kirrow::cli {

enum ExitCode { kOk = 0, kNothing = 1, kBadInput = 2 };

struct Option {
    std::string_view name;   // without the leading "--"
    std::string_view value;  // placeholder of its value; empty for a flag
    std::string_view help;
};

class Args {
public:
    bool Has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
    std::optional<std::string> Value(std::string_view name) const;
    std::string ValueOr(std::string_view name, std::string_view fallback) const;
    const std::vector<std::string>& Positional() const { return positional_; }

    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> positional_;
};

struct Command {
    std::string_view name;
    std::string_view usage;    // e.g. "[FILE]"
    std::string_view summary;  // one line for the command list
    bool reads_input;          // takes FILE / standard input and --encoding
    std::vector<Option> options;
    int (*run)(const Args&);
};

// Bad usage: exit 2 with the message.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command produced nothing: exit 1 with the message.
class NothingProduced : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const std::vector<Command>& Commands();

// The input document: bytes without a byte-order mark, and their code page.
// A regular file is mapped rather than copied; `text` lives as long as the Input.
struct Input {
    std::string_view text;
    CodePage cp = CodePage::Cp932;
    std::shared_ptr<void> storage;

    // Frees the bytes once they are no longer needed.
    void Release() {
        text = {};
        storage.reset();
    }
};

// Reads FILE (or standard input for none or "-") as the window opens a document.
Input ReadInput(const Args& args);
// Writes a CR LF document to standard output, with LF line ends under --lf.
void WriteDocument(const Args& args, std::string_view crlf_text);

// Standard output through a buffer of its own; Finish reports a failed write.
class Output {
public:
    explicit Output(const Args& args);
    void Line(std::string_view line) {
        if (buffer_.size() + line.size() + 2 > kFlushAt) Flush();
        buffer_ += line;
        buffer_ += end_;
    }
    void Finish();

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    void Flush();
    std::string buffer_;
    std::string_view end_;
};

// Writes every line with its line end, without joining them first.
template <typename Lines>
void WriteLines(const Args& args, const Lines& lines) {
    Output out(args);
    for (std::size_t i = 0; i < lines.size(); ++i) out.Line(lines[i]);
    out.Finish();
}

// Rejects options that may not be combined.
void Exclusive(const Args& args, std::string_view name, std::initializer_list<std::string_view> others);

}  // namespace kirrow::cli
