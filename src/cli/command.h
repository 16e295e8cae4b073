// The shape every kirrow-cli subcommand shares: a name, its options defined
// once (parsing, --help and the checks all come from that table) and a run
// function returning the exit status.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "convert/byte_sort.h"
#include "text/code_page.h"
#include "text/errors.h"

namespace kirrow::cli {

// 3: a page or aria2 cannot be reached; 130: stopped by Ctrl+C.
enum ExitCode { kOk = 0, kNothing = 1, kBadInput = 2, kUnavailable = 3, kInterrupted = 130 };

// A text of the help in English and in Japanese (the English stands in for
// a Japanese not given).
struct Words {
    std::string_view en, ja;
    constexpr Words(const char* english) : en(english) {}
    constexpr Words(std::string_view english, std::string_view japanese = {}) : en(english), ja(japanese) {}
    // In the language of the messages.
    std::string_view Say() const;
};

// One option, defined once as a named constant (`constexpr Option kName{...}`)
// that the command's table lists and its code reads: a misspelt name does
// not compile.
struct Option {
    std::string_view name;   // without the leading "--"
    std::string_view value;  // placeholder of its value; empty for a flag
    Words help;
    char short_name = 0;                             // "-x" as well, or 0
    std::span<const std::string_view> choices = {};  // the values it takes; empty: any
    bool repeatable = false;                         // may be given again, each value kept

    constexpr bool TakesValue() const { return !value.empty() || !choices.empty(); }
    std::string Flag() const { return "--" + std::string(name); }
    // The choices joined with "|", else the placeholder.
    std::string Placeholder() const;
};

// The options every command takes after its own (see CommonOptions).
inline constexpr std::string_view kEncodingWords[] = {"auto", "cp932", "utf-8"};
inline constexpr Option kEncoding{
    "encoding",
    "CP",
    {"code page of the input (default auto)", "入力のコードページ (既定は auto)"},
    0,
    kEncodingWords};
inline constexpr Option kStdinHtml{"stdin-html",
                                   "",
                                   {"read standard input as an HTML file: NUL bytes become blanks",
                                    "標準入力を HTML ファイルとして読む: NUL バイトは空白になる"}};
inline constexpr Option kLf{"lf",
                            "",
                            {"write LF line ends (the default, except for Windows job files)",
                             "改行を LF にする (Windows 用ジョブファイル以外の既定)"}};
inline constexpr Option kCrlf{"crlf",
                              "",
                              {"write CR LF line ends (the default for Windows job files)",
                               "改行を CR LF にする (Windows 用ジョブファイルの既定)"}};
// Taken by the commands that write lists (listed in their own tables).
inline constexpr Option kNull{"null",
                              "",
                              {"end each line with a NUL byte instead (for xargs -0)",
                               "各行を改行でなく NUL バイトで終える (xargs -0 用)"},
                              '0'};
inline constexpr Option kStats{
    "stats", "", {"write counts to standard error", "件数を標準エラーに書く"}, 'v'};
inline constexpr Option kHelp{"help", "", {"show this help", "このヘルプを表示する"}, 'h'};
inline constexpr Option kVersion{"version", "", {"show the version", "バージョンを表示する"}, 'V'};

struct Command;

// The options given to one command, read back through their constants.
class Args {
public:
    bool Has(const Option& option) const { return values_.count(Known(option)) > 0; }
    // Whether the command takes the option at all.
    bool Takes(const Option& option) const;
    std::optional<std::string> Value(const Option& option) const;
    std::string ValueOr(const Option& option, std::string_view fallback) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> Values(const Option& option) const;
    const std::vector<std::string>& Positional() const { return positional_; }
    // The FILE arguments; standard input ("-") when none was given.
    std::vector<std::string> Files() const;

    std::string_view command;  // the subcommand's name
    std::vector<std::string> positional_;

private:
    friend Args Parse(const Command& command, int first, int argc, char** argv);
    // The option's name; an option the command does not take is a fault of
    // the program, not of the user (it would always read as absent).
    std::string_view Known(const Option& option) const;
    // Keeps the value given; an option given twice or a value not among its
    // choices is refused.
    void Record(const Option& option, std::string value);
    std::vector<std::string_view> known_;  // the names the command takes
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::vector<std::string>, std::less<>> repeated_;
};

struct Command {
    std::string_view name;
    std::string_view usage;  // e.g. "[FILE]"
    Words summary;           // one line for the command list
    bool reads_input;        // takes FILE / standard input and --encoding
    std::vector<Option> options;
    int (*run)(const Args&);
    bool several_files = false;  // takes FILE... rather than one FILE
};

// Bad usage: exit 2 with the message (what is wrong: how to fix it; the
// command's name is put before it).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command produced nothing: exit 1 with the message.
class NothingProduced : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A page that could not be fetched: exit 3 with the message.
class PageUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file (or standard input or output) that could not be read or written.
class FileError : public IoError {
public:
    FileError(std::string name, int error, bool output = false);
    std::string name;
    int error;
    bool output;
};

const std::vector<Command>& Commands();

// The input document: bytes without a byte-order mark, and their code page.
// A regular file is mapped rather than copied; `text` lives as long as the Input.
struct Input {
    std::string_view text;  // a document's text: it holds no NUL byte
    CodePage cp = CodePage::Cp932;
    bool mapped = false;  // a mapping of its file, as Document::mapped
    std::string address;  // of a page fetched from its address: the address after redirects
    std::shared_ptr<void> storage;

    // Frees the bytes once they are no longer needed.
    void Release() {
        text = {};
        storage.reset();
    }
};

// Reads `path` ("-": standard input) as the window opens a document; standard
// input follows the rule of a text file unless --stdin-html is given.
Input ReadInput(const Args& args, const std::string& path);
// Reads the one FILE (or standard input).
Input ReadInput(const Args& args);

// The line end of the output: LF for what Linux programs read, CR LF for the
// job files of Windows download managers; --lf and --crlf decide over both,
// and --null (where taken) ends each line with a NUL byte.
std::string_view LineEnd(const Args& args, bool windows_program = false);

// Writes a CR LF document to standard output with the line end of LineEnd.
void WriteDocument(const Args& args, std::string_view crlf_text, bool windows_program = false);
// Writes text as it is to standard output, reporting a failed write.
void WriteOut(std::string_view text);

// Standard output through a buffer of its own; Finish reports a failed write.
class Output {
public:
    explicit Output(const Args& args, bool windows_program = false);
    // The lines kept instead of written, those past the buffer appended to
    // `text`: runs of the output made side by side, then written in turn
    // with MoveTo.
    Output(const Args& args, std::string& text);
    void Line(std::string_view line) { Line({}, line); }
    // A line given in two pieces, each copied once into the buffer.
    void Line(std::string_view head, std::string_view tail) {
        std::size_t n = head.size() + tail.size() + end_.size();
        if (used_ + n > kFlushAt) {
            Flush();
            if (n > kFlushAt) return WriteThrough(head, tail);
        }
        Put(buffer_.get() + used_, head, tail, end_);
        used_ += n;
    }
    // Lines in two pieces; the fill level is kept in a register from one
    // to the next (a member is read again after every byte copied).
    void Lines(std::span<const TwoPiece> lines) {
        char* const buffer = buffer_.get();
        const std::string_view end = end_;
        std::size_t used = used_;
        for (const TwoPiece& line : lines) {
            std::size_t n = line.head.size() + line.tail.size() + end.size();
            if (used + n > kFlushAt) {
                used_ = used;
                Line(line.head, line.tail);
                used = used_;
                continue;
            }
            Put(buffer + used, line.head, line.tail, end);
            used += n;
        }
        used_ = used;
    }
    void Finish();
    // The lines so far out of the buffer: written, or appended to the text.
    void Flush();
    // `text` written as it is after the lines so far.
    void Write(std::string_view text);
    // The lines kept so far written through `out`, after its own.
    void MoveTo(Output& out);

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    // Most pieces are short: copied in a few moves of whole words rather
    // than a call (the overlapping moves read and write only [src, src + n)).
    static void CopyShort(char* to, const char* from, std::size_t n) {
        auto move = [&](std::size_t at, auto word) {
            std::memcpy(&word, from + at, sizeof word);
            std::memcpy(to + at, &word, sizeof word);
        };
        struct Block {
            uint64_t w[2];
        };
        if (n >= 16 && n <= 64) {
            for (std::size_t at = 0; at + 16 < n; at += 16) move(at, Block{});
            move(n - 16, Block{});
        } else if (n >= 8 && n < 16) {
            move(0, uint64_t{});
            move(n - 8, uint64_t{});
        } else if (n < 8) {
            for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
    }
    // The pieces and the line end copied to `at`.
    static void Put(char* at, std::string_view head, std::string_view tail, std::string_view end) {
        CopyShort(at, head.data(), head.size());
        CopyShort(at + head.size(), tail.data(), tail.size());
        CopyShort(at + head.size() + tail.size(), end.data(), end.size());
    }
    void WriteThrough(std::string_view head, std::string_view tail);
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::string_view end_;
    std::string* text_ = nullptr;  // where the lines go instead of standard output
};

// Writes every line with its line end, without joining them first.
template <typename Lines>
void WriteLines(const Args& args, const Lines& lines, bool windows_program = false) {
    Output out(args, windows_program);
    for (std::size_t i = 0; i < lines.size(); ++i) out.Line(lines[i]);
    out.Finish();
}

// Rejects options that may not be combined.
void Exclusive(const Args& args, const Option& option,
               std::initializer_list<std::reference_wrapper<const Option>> others);

// Under --stats: one line of counts on standard error ("kirrow-cli CMD: ...").
void Stat(const Args& args, std::string_view line);
// A line on standard error whatever the options ("kirrow-cli CMD: ...").
void Warn(const Args& args, std::string_view line);

}  // namespace kirrow::cli
