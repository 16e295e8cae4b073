// Reading a document file into the bytes the source pane shows.
#pragma once

#include <string>
#include <string_view>

#include "text/code_page.h"

namespace kirrow::app {

inline constexpr std::string_view kUnreadableHtmlLine = "当該ファイルは正常に読み出せません";

struct DocumentBytes {
    std::string text;  // every line followed by CR LF, no byte-order mark
    CodePage cp = CodePage::Utf8;
    bool bom = false;  // the file began with a UTF-8 byte-order mark
};

// Replaces NUL bytes by blanks, all but the last byte; false (and no change)
// for an image shorter than 2 bytes.
bool NulToSpace(std::string& image);

// The file image as the document: HTML images (`html`) go through NulToSpace,
// the text ends at the first NUL, lines are split at CR LF, CR or LF.
DocumentBytes DecodeDocument(std::string image, bool html);

// Whether the name has an extension ".htm", ".html" or ".shtml" (any case).
bool IsHtmlName(std::string_view path);

}  // namespace kirrow::app
