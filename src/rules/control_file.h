// The control file kirrow.ctr: one value a line, read once at start in place
// of the ini file. Plain parsing, apart from the window.
#pragma once

#include <QString>

#include <string_view>

namespace kirrow::app {

// OpeMord: what closing a document does with its source files. The ini and
// control files store the number; a number other than these moves them too.
enum class OpeMode { Keep = 0, Delete = 1, Move = 2 };

// The values of a control file; a line the file does not have keeps the
// value shown here.
struct ControlSettings {
    bool clip_watch = true;  // line 1: off only when it is exactly "false"
    QString current;         // line 2, unchanged
    bool zedu6z = false;     // line 3: IsTrueText
    int ope_mord = 0;        // line 4: a whole number, else 0
    QString to_move;         // line 5, unchanged
};

// Whether the text, without blanks and control characters at its ends and
// lower-cased, is "true".
bool IsTrueText(const QString& text);

// Lines end at CR LF, CR or LF and the text at the first NUL; each line is
// decoded on its own (UTF-8 when it is valid UTF-8 with non-ASCII bytes,
// else Shift-JIS). Exactly three lines read as if line 4 were "0".
ControlSettings ParseControlFile(std::string_view bytes);

}  // namespace kirrow::app
