#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command.h"
#include "text/document_reader.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow::cli {

std::optional<std::string> Args::Value(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Args::ValueOr(std::string_view name, std::string_view fallback) const {
    auto v = Value(name);
    return v ? *v : std::string(fallback);
}

Input ReadInput(const Args& args) {
    std::string encoding = args.ValueOr("encoding", "auto");
    DocumentSource source;
    source.path = args.Positional().empty() ? "-" : args.Positional().front();
    if (encoding == "cp932")
        source.cp = CodePage::Cp932;
    else if (encoding == "utf-8")
        source.cp = CodePage::Utf8;
    else if (encoding != "auto")
        throw UsageError("--encoding takes auto, cp932 or utf-8, not '" + encoding + "'");
    Document doc = ReadDocument(source);
    Input input;
    input.text = doc.text;
    input.cp = doc.cp;
    input.storage = std::move(doc.storage);
    return input;
}

void WriteDocument(const Args& args, std::string_view crlf_text) {
    std::string out;
    if (args.Has("lf")) {
        out.reserve(crlf_text.size());
        for (std::size_t i = 0; i < crlf_text.size(); ++i) {
            if (crlf_text[i] == '\r' && i + 1 < crlf_text.size() && crlf_text[i + 1] == '\n') continue;
            out += crlf_text[i];
        }
        crlf_text = out;
    }
    bool written = std::fwrite(crlf_text.data(), 1, crlf_text.size(), stdout) == crlf_text.size();
    if (std::fflush(stdout) != 0 || !written) {
        throw IoError(std::string("standard output: ") + std::strerror(errno));
    }
}

Output::Output(const Args& args) : end_(args.Has("lf") ? "\n" : "\r\n") { buffer_.reserve(kFlushAt); }

void Output::Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
        throw IoError(std::string("standard output: ") + std::strerror(errno));
    }
    buffer_.clear();
}

void Output::Finish() {
    Flush();
    if (std::fflush(stdout) != 0) throw IoError(std::string("standard output: ") + std::strerror(errno));
}

void Exclusive(const Args& args, std::string_view name, std::initializer_list<std::string_view> others) {
    if (!args.Has(name)) return;
    for (auto other : others) {
        if (args.Has(other)) {
            throw UsageError("--" + std::string(name) + " cannot go with --" + std::string(other));
        }
    }
}

}  // namespace kirrow::cli
