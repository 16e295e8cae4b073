// Standard output and standard error of the commands.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/command.h"
#include "cli/messages.h"

namespace kirrow::cli {

std::string_view LineEnd(const Args& args, bool windows_program) {
    // The explicit length makes the view hold the NUL byte itself; a plain "" would be an empty
    // line end. This option is looked at first and so outranks the two below.
    if (args.Takes(kNull) && args.Has(kNull)) return std::string_view("", 1);
    if (args.Has(kCrlf)) return "\r\n";
    if (args.Has(kLf)) return "\n";
    return windows_program ? "\r\n" : "\n";
}

void WriteOut(std::string_view text) {
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // A short write may not show until the stream is flushed, so both results count. The flush
    // comes first in the test so that it runs even after a failed write.
    if (std::fflush(stdout) != 0 || !written) throw FileError("standard output", errno, true);
}

void WriteDocument(const Args& args, std::string_view crlf_text, bool windows_program) {
    std::string out;
    if (LineEnd(args, windows_program) == "\n") {
        out.reserve(crlf_text.size());
        for (std::size_t i = 0; i < crlf_text.size(); ++i) {
            // Only a '\r' right before a '\n' is dropped: "a\r\nb\rc" becomes "a\nb\rc".
            if (crlf_text[i] == '\r' && i + 1 < crlf_text.size() && crlf_text[i + 1] == '\n') continue;
            out += crlf_text[i];
        }
        // The view now points into `out`, which is why `out` is declared outside this block.
        crlf_text = out;
    }
    WriteOut(crlf_text);
}

Output::Output(const Args& args, bool windows_program)
    : buffer_(new char[kFlushAt]), end_(LineEnd(args, windows_program)) {}

// Keeps the address of `text`, which must outlive this Output. Buffered bytes reach it only at a
// Flush or a direct append.
Output::Output(const Args& args, std::string& text) : Output(args) { text_ = &text; }

void Output::Flush() {
    if (text_)
        text_->append(buffer_.get(), used_);
    else if (std::fwrite(buffer_.get(), 1, used_, stdout) != used_)
        throw FileError("standard output", errno, true);
    used_ = 0;
}

// Goes past the buffer, so bytes still waiting there must be flushed first or they would come out
// after these.
void Output::WriteThrough(std::string_view head, std::string_view tail) {
    for (std::string_view piece : {head, tail, end_}) {
        if (piece.empty()) continue;  // an empty view may hold no address at all
        if (text_) {
            text_->append(piece);
        } else if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
            throw FileError("standard output", errno, true);
        }
    }
}

void Output::Write(std::string_view text) {
    // Short texts gather in the buffer; long ones are written as they are
    // once those before are, never copied twice.
    constexpr std::size_t kShort = 16u << 10;
    // Flushes when the text would not fit, and also before a long text goes straight to stdout, so
    // that the order is kept.
    if (used_ + text.size() > kFlushAt || (text.size() > kShort && !text_)) Flush();
    if (text.size() <= kShort || (text_ && text.size() <= kFlushAt)) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.empty()) std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
    } else if (text_) {
        text_->append(text);
    } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        throw FileError("standard output", errno, true);
    }
}

// The string holds older bytes than the buffer, so it goes first. Both end up empty, and this
// Output can gather again. `out` must be a different Output.
void Output::MoveTo(Output& out) {
    if (text_) {
        out.Write(*text_);
        text_->clear();
    }
    out.Write(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

void Output::Finish() {
    Flush();
    // Flush only hands the bytes to stdio; an error in writing them out may not appear until here.
    if (std::fflush(stdout) != 0) throw FileError("standard output", errno, true);
}

// Compares `option` with each of the others, not the others with one another.
void Exclusive(const Args& args, const Option& option,
               std::initializer_list<std::reference_wrapper<const Option>> others) {
    if (!args.Has(option)) return;
    for (const Option& other : others) {
        if (args.Has(other)) throw UsageError(Text(Msg::NotTogether, {option.Flag(), other.Flag()}));
    }
}

void Warn(const Args& args, std::string_view line) {
    std::string text = "kirrow-cli " + std::string(args.command) + ": " + std::string(line) + "\n";
    std::fputs(text.c_str(), stderr);
}

void Stat(const Args& args, std::string_view line) {
    if (args.Has(kStats)) Warn(args, line);
}

}  // namespace kirrow::cli
