// Reading a document: a file or standard input, read in pieces up to the end
// of its text, as both the window and kirrow-cli open one.
//
// Pages (".htm", ".html", ".shtml") are read whole and their NUL bytes, all
// but the last, become blanks; a page shorter than 2 bytes reads as the one
// line UnreadableHtmlLine(). Any other input ends at its first NUL byte, and
// reading stops there, so a device such as /dev/zero costs one piece. A text
// longer than kDocumentLimit (4 GiB) is refused with DocumentTooLarge.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "text/errors.h"

namespace kirrow {

// The one line of a page too short to read, in the user's language (UTF-8).
std::string_view UnreadableHtmlLine();
inline constexpr std::size_t kDocumentLimit = std::size_t{4} << 30;

// A document that could not be read: its name and the system's error number
// (0 where no system call failed).
class DocumentError : public IoError {
public:
    DocumentError(std::string name_, int error_, Message message)
        : IoError(std::move(message)), name(std::move(name_)), error(error_) {}
    std::string name;
    int error;
};

// The file could not be opened, or is not a regular file where one is required.
class DocumentOpenError : public DocumentError {
public:
    using DocumentError::DocumentError;
};

// The text is longer than the limit.
class DocumentTooLarge : public DocumentError {
public:
    using DocumentError::DocumentError;
};

struct DocumentSource {
    std::string path;            // "-" for standard input
    std::string name;            // for messages and the page rule; empty: the path ("standard input")
    bool regular_only = false;   // refuse all but regular files, and never wait while opening
    bool page = false;           // read by the page rule whatever the name
    std::optional<CodePage> cp;  // the code page to read in; detected from the text when unset
    std::size_t limit = kDocumentLimit;
};

struct Document {
    // Without the byte-order mark; lives as long as `storage`. It never holds
    // a NUL byte: a page's become blanks, a text ends at its first.
    std::string_view text;
    CodePage cp = CodePage::Cp932;
    bool bom = false;  // the text began with a UTF-8 byte-order mark
    // The text is a private mapping of its file: pages given back
    // (MADV_DONTNEED) are read again from the file.
    bool mapped = false;
    std::shared_ptr<void> storage;

    // Frees the bytes once they are no longer needed.
    void Release() {
        text = {};
        storage.reset();
    }
};

// Throws DocumentOpenError, DocumentTooLarge or DocumentError ("<name>: <reason>").
Document ReadDocument(const DocumentSource& source);

// A page held in memory (one fetched from its address), read by the page rule
// as a page file is: NUL bytes become blanks, the byte-order mark goes, the
// code page is `cp` or else detected.
Document PageDocument(std::string bytes, std::optional<CodePage> cp = std::nullopt);

// The text with every line (split at CR LF, CR or LF) followed by CR LF.
std::string CrlfText(std::string_view text);

// Whether the name has an extension ".htm", ".html" or ".shtml" (any case).
bool IsHtmlName(std::string_view path);

// Replaces NUL bytes by blanks, all but the last byte; false (and no change)
// for an image shorter than 2 bytes.
bool NulToSpace(char* image, std::size_t size);

}  // namespace kirrow
