#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "cli/command.h"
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

namespace {

std::string ReadAll(const std::string& path) {
    bool stdin_input = path == "-";
    std::FILE* f = stdin_input ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) throw IoError(path + ": " + std::strerror(errno));
    // A folder opens, but its size is no byte count and reading it fails.
    struct stat info {};
    bool known = !stdin_input && fstat(fileno(f), &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        std::fclose(f);
        throw IoError(path + ": " + std::strerror(EISDIR));
    }
    bool regular = known && S_ISREG(info.st_mode);
    std::string data;
    // Read straight into the string: a regular file in one piece, a pipe in chunks.
    if (regular && std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) data.resize(static_cast<std::size_t>(size));
        data.resize(std::fread(data.data(), 1, data.size(), f));
    }
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, got);
    int err = std::ferror(f) ? errno : 0;
    if (!stdin_input) std::fclose(f);
    if (err) throw IoError((stdin_input ? std::string("standard input") : path) + ": " + std::strerror(err));
    return data;
}

bool IsHtmlName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = ToLower(name.substr(dot), CodePage::Utf8);
    return ext == ".htm" || ext == ".html" || ext == ".shtml";
}

}  // namespace

Input ReadInput(const Args& args) {
    std::string path = args.Positional().empty() ? "-" : args.Positional().front();
    std::string data = ReadAll(path);
    if (path != "-" && IsHtmlName(path) && data.size() >= 2) {
        // A saved page with stray NUL bytes still reads whole.
        char* end = data.data() + data.size() - 1;  // the last byte stays
        for (char* p = data.data(); (p = static_cast<char*>(std::memchr(p, 0, end - p)));) *p++ = ' ';
    }
    std::size_t nul = data.find('\0');
    if (nul != std::string::npos) data.resize(nul);

    std::string encoding = args.ValueOr("encoding", "auto");
    CodePage cp;
    if (encoding == "auto") cp = DetectCodePage(data);
    else if (encoding == "cp932") cp = CodePage::Cp932;
    else if (encoding == "utf-8") cp = CodePage::Utf8;
    else throw UsageError("--encoding takes auto, cp932 or utf-8, not '" + encoding + "'");
    if (HasUtf8Bom(data)) data.erase(0, kUtf8Bom.size());
    return {std::move(data), cp};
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
    std::fwrite(crlf_text.data(), 1, crlf_text.size(), stdout);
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
