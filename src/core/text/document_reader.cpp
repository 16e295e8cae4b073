#include "text/document_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "text/cores.h"
#include "text/language.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

// A private mapping of a regular file, read-only until something is to be
// written: filling a writable private mapping up front would copy every page,
// which costs more than the rest of a listing; made writable, pages are
// copied only where they are written.
class MappedFile {
public:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    ~MappedFile() { munmap(data_, size_); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    char* data() const { return static_cast<char*>(data_); }
    bool MakeWritable() { return mprotect(data_, size_, PROT_READ | PROT_WRITE) == 0; }

private:
    void* data_;
    std::size_t size_;
};

class Fd {
public:
    Fd(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Fd() {
        if (owned_) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

struct Bytes {
    char* data = nullptr;
    std::size_t size = 0;
    std::shared_ptr<void> storage;
    MappedFile* map = nullptr;  // a mapping, read-only until made writable
};

Message Reason(const std::string& name, int error) {
    return {MessageId::DocumentRead, {name, std::strerror(error)}};
}

[[noreturn]] void TooLarge(const std::string& name, std::size_t limit) {
    throw DocumentTooLarge(name, EFBIG, {MessageId::DocumentTooLarge, {name, std::to_string(limit)}});
}

// Pipes, devices and files that cannot be mapped: pieces until the end, or
// (stop_at_nul) until the piece that holds a NUL. The buffer grows by
// doubling but never past the limit and one piece, so a pipe that does not
// end costs no more than that before it is refused.
Bytes ReadPieces(int fd, const std::string& name, bool stop_at_nul, std::size_t limit) {
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> buffer;
    std::size_t size = 0, capacity = 0;
    const std::size_t most = limit + kPiece;
    for (;;) {
        if (size > limit) TooLarge(name, limit);
        if (capacity - size < kPiece) {
            std::size_t grown = std::min(std::max(capacity * 2, size + kPiece), most);
            char* p = static_cast<char*>(std::realloc(buffer.get(), grown));
            if (!p) throw DocumentError(name, ENOMEM, {MessageId::DocumentNoMemory, {name}});
            (void)buffer.release();
            buffer.reset(p);
            capacity = grown;
        }
        ssize_t got = read(fd, buffer.get() + size, kPiece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw DocumentError(name, errno, Reason(name, errno));
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (stop_at_nul && std::memchr(buffer.get() + size - got, 0, static_cast<std::size_t>(got))) break;
    }
    char* data = buffer.get();
    std::shared_ptr<void> storage(buffer.release(), [](void* p) { std::free(p); });
    return {data, size, std::move(storage)};
}

Bytes ReadBytes(const DocumentSource& source, const std::string& name, bool html) {
    bool stdin_input = source.path == "-";
    int flags = O_RDONLY | O_CLOEXEC | (source.regular_only ? O_NONBLOCK : 0);
    int raw = stdin_input ? 0 : open(source.path.c_str(), flags);
    if (raw < 0) throw DocumentOpenError(name, errno, Reason(name, errno));
    Fd fd(raw, !stdin_input);

    struct stat st {};
    if (fstat(fd.get(), &st) != 0) throw DocumentError(name, errno, Reason(name, errno));
    if (S_ISDIR(st.st_mode)) throw DocumentOpenError(name, EISDIR, Reason(name, EISDIR));
    if (source.regular_only && !S_ISREG(st.st_mode))
        throw DocumentOpenError(name, 0, {MessageId::NotRegularFile, {name}});
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        auto size = static_cast<std::size_t>(st.st_size);
        if (html && size > source.limit) TooLarge(name, source.limit);
        // Past the limit only a NUL within it can end the text: map no more,
        // and read those pages only as the search for the NUL reaches them.
        // On several cores the pages come in side by side as that search
        // reads them; on one, all at once.
        int populate = WorkerCount() > 1 ? 0 : MAP_POPULATE;
        if (size > source.limit) {
            size = source.limit + 1;
            populate = 0;
        }
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd.get(), 0);
        if (map != MAP_FAILED) {
            auto file = std::make_shared<MappedFile>(map, size);
            return {file->data(), size, file, file.get()};
        }
    }
    return ReadPieces(fd.get(), name, !html, source.limit);
}

}  // namespace

std::string_view UnreadableHtmlLine() {
    return UserLanguage() == Language::Japanese ? "当該ファイルは正常に読み出せません"
                                                : "This file cannot be read properly";
}

namespace {

// A page too short to read: the one line that says so.
Document UnreadablePage(std::string_view image, std::optional<CodePage> cp) {
    Document doc;
    doc.cp = cp ? *cp : DetectCodePage(image);
    auto line = std::make_shared<std::string>(FromUtf8(UnreadableHtmlLine(), doc.cp));
    doc.text = *line;
    doc.storage = std::move(line);
    return doc;
}

// The text of a document whose bytes `storage` keeps: its code page, and
// without its byte-order mark.
Document TextDocument(std::string_view data, std::shared_ptr<void> storage, std::optional<CodePage> cp) {
    Document doc;
    doc.cp = cp ? *cp : DetectCodePage(data);
    doc.bom = HasUtf8Bom(data);
    if (doc.bom) data.remove_prefix(kUtf8Bom.size());
    doc.text = data;
    doc.storage = std::move(storage);
    return doc;
}

}  // namespace

bool NulToSpace(char* image, std::size_t size) {
    if (size < 2) return false;
    char* end = image + size - 1;
    for (char* p = image; (p = static_cast<char*>(std::memchr(p, 0, end - p)));) *p++ = ' ';
    return true;
}

Document ReadDocument(const DocumentSource& source) {
    std::string name = !source.name.empty() ? source.name
                       : source.path == "-" ? std::string("standard input")
                                            : source.path;
    bool html = source.page || (source.path != "-" && IsHtmlName(name));
    Bytes bytes = ReadBytes(source, name, html);
    // A page's mapping is made writable only when it holds a NUL to replace
    // (its last byte is none: it is dropped); its pages then no longer read
    // again as they stand. (Large texts are looked through on all cores.)
    std::optional<CodePage> cp = source.cp;
    bool written = false;
    if (html && bytes.map && bytes.size >= 2) {
        const std::string_view page(bytes.data, bytes.size);
        bool nul = true;
        if (!cp) {
            // The code page is told in the same pass: blanks for NULs, and
            // the last byte dropped, change nothing it hangs on.
            const CodePageAndNul scan = DetectCodePageAndNul(page);
            cp = scan.cp;
            nul = scan.nul;
        }
        written = nul && FindInParts(page.substr(0, page.size() - 1), '\0') != std::string_view::npos;
    }
    if (written && !bytes.map->MakeWritable()) throw DocumentError(name, errno, Reason(name, errno));
    if (html && bytes.size < 2) return UnreadablePage(std::string_view(bytes.data, bytes.size), source.cp);
    // A mapped page not written holds no NUL to replace.
    if (html && (written || !bytes.map)) NulToSpace(bytes.data, bytes.size);
    std::string_view data(bytes.data, bytes.size);
    if (html) {
        // Only the last byte of a page can still be a NUL.
        if (data.back() == '\0') data.remove_suffix(1);
    } else if (std::size_t nul = FindInParts(data, '\0'); nul != std::string_view::npos) {
        data = data.substr(0, nul);
    }
    if (data.size() > source.limit) TooLarge(name, source.limit);
    Document doc = TextDocument(data, std::move(bytes.storage), cp);
    doc.mapped = bytes.map != nullptr && !written;
    return doc;
}

Document PageDocument(std::string bytes, std::optional<CodePage> cp) {
    auto owned = std::make_shared<std::string>(std::move(bytes));
    if (!NulToSpace(owned->data(), owned->size())) return UnreadablePage(*owned, cp);
    std::string_view data(*owned);
    if (data.back() == '\0') data.remove_suffix(1);
    return TextDocument(data, std::move(owned), cp);
}

std::string CrlfText(std::string_view text) {
    std::vector<std::string_view> lines = SplitLines(text);
    std::string out;
    out.reserve(text.size() + lines.size() + 2);
    for (auto line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool IsHtmlName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext = ToLower(name.substr(dot), CodePage::Utf8);
    return ext == ".htm" || ext == ".html" || ext == ".shtml";
}

}  // namespace kirrow
