// Moving text between the panes (Unicode, as the user sees it) and the core
// (bytes in the document's code page, lines ended by CR LF).
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace kirrow::app {

// Document bytes (any line ends) as pane text with "\n" line ends.
QString ToPaneText(std::string_view bytes, CodePage cp);
// The same with every line ended, the last one too: a document as the source
// pane takes it.
QString ToPaneLines(std::string_view bytes, CodePage cp);
// Pane text as document bytes with CR LF line ends. Throws kirrow::Error when
// the text holds a character the code page cannot hold.
std::string FromPaneText(const QString& text, CodePage cp);
// Like FromPaneText, for a one-line field.
std::string FieldBytes(const QString& text, CodePage cp);
// Whether the text can be written in the code page.
bool Encodable(const QString& text, CodePage cp);

// Lines as the platform string list cuts them: at CR LF, CR or LF, ending at
// the first NUL; a final line break adds no empty line; an empty text has none.
QStringList SplitPaneLines(const QString& text);

// Sorts the lines by the locale's collation, ignoring case. `progress`
// (done, total), when given, is called now and then as the sort goes; it may
// stop the sort by throwing.
void SortCaseBlind(QStringList& lines, const std::function<void(std::size_t, std::size_t)>& progress = {});
// Every line followed by "\n".
QString JoinPaneLines(const QStringList& lines);

// The program's own UTF-8 texts (messages, captions) as a QString.
inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kirrow::app
