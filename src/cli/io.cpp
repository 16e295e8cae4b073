#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::vector<std::string> Args::Files() const {
    return positional_.empty() ? std::vector<std::string>{"-"} : positional_;
}

FileError::FileError(std::string name_, int error_, bool output_)
    : IoError(name_ + ": " + std::strerror(error_)), name(std::move(name_)), error(error_), output(output_) {}

namespace {

// A private, writable mapping of a regular file; pages are copied only
// where they are written.
class MappedFile {
public:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    ~MappedFile() { munmap(data_, size_); }
    char* data() const { return static_cast<char*>(data_); }

private:
    void* data_;
    std::size_t size_;
};

struct Bytes {
    char* data = nullptr;
    std::size_t size = 0;
    std::shared_ptr<void> storage;
};

Bytes ReadAll(const std::string& path) {
    bool stdin_input = path == "-";
    std::string name = stdin_input ? std::string("standard input") : path;
    int fd = stdin_input ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(name, errno);
    struct FdCloser {
        int fd;
        bool owned;
        ~FdCloser() {
            if (owned) close(fd);
        }
    } closer{fd, !stdin_input};

    struct stat st {};
    if (fstat(fd, &st) != 0) throw FileError(name, errno);
    if (S_ISDIR(st.st_mode)) throw FileError(name, EISDIR);
    Bytes bytes;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        std::size_t size = static_cast<std::size_t>(st.st_size);
        void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            auto file = std::make_shared<MappedFile>(map, size);
            bytes.data = file->data();
            bytes.size = size;
            bytes.storage = file;
            return bytes;
        }
    }
    // Pipes, terminals and files that cannot be mapped are read in chunks.
    auto buffer = std::make_shared<std::string>();
    char chunk[1 << 16];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(name, errno);
        if (got == 0) break;
        buffer->append(chunk, static_cast<std::size_t>(got));
    }
    bytes.data = buffer->data();
    bytes.size = buffer->size();
    bytes.storage = buffer;
    return bytes;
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

Input ReadInput(const Args& args) { return ReadInput(args, args.Files().front()); }

Input ReadInput(const Args& args, const std::string& path) {
    Bytes bytes = ReadAll(path);
    bool html = path == "-" ? args.Has("stdin-html") : IsHtmlName(path);
    if (html && bytes.size >= 2) {
        // A saved page with stray NUL bytes still reads whole; the last byte stays.
        char* end = bytes.data + bytes.size - 1;
        for (char* p = bytes.data; (p = static_cast<char*>(std::memchr(p, 0, end - p)));) *p++ = ' ';
    }
    std::string_view data(bytes.data, bytes.size);
    if (const void* nul = std::memchr(data.data(), 0, data.size())) {
        data = data.substr(0, static_cast<const char*>(nul) - data.data());
    }

    std::string encoding = args.ValueOr("encoding", "auto");
    Input input;
    if (encoding == "auto")
        input.cp = DetectCodePage(data);
    else if (encoding == "cp932")
        input.cp = CodePage::Cp932;
    else  // utf-8: Parse took no other value
        input.cp = CodePage::Utf8;
    if (HasUtf8Bom(data)) data.remove_prefix(kUtf8Bom.size());
    input.text = data;
    input.storage = std::move(bytes.storage);
    return input;
}

}  // namespace kirrow::cli
