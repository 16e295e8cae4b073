// A document as the source pane takes it: the core reader's text with every
// line followed by CR LF.
#pragma once

#include <string>

#include "text/code_page.h"

namespace kirrow::app {

struct DocumentBytes {
    std::string text;  // every line followed by CR LF, no byte-order mark
    CodePage cp = CodePage::Utf8;
    bool bom = false;  // the file began with a UTF-8 byte-order mark
};

}  // namespace kirrow::app
