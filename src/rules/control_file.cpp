#include "rules/control_file.h"

#include <QStringList>

#include <string>

#include "rules/blank_trim.h"
#include "rules/ini_file.h"
#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow::app {
namespace {

// The text's lines (the core's split), each decoded on its own.
QStringList ControlLines(std::string_view text) {
    QStringList lines;
    for (std::string_view line : SplitLines(text)) {
        lines << QString::fromStdString(ToUtf8(line, DetectCodePage(line)));
    }
    return lines;
}

}  // namespace

bool IsTrueText(const QString& text) { return TrimBlanks(text).toLower() == QLatin1String("true"); }

ControlSettings ParseControlFile(std::string_view bytes) {
    QStringList lines = ControlLines(bytes);
    if (lines.size() == 3) lines << QStringLiteral("0") << QString();
    // A shorter file reads as if the missing lines were empty.
    while (lines.size() < 5) lines << QString();
    ControlSettings s;
    s.clip_watch = lines[0] != QLatin1String("false");
    s.current = lines[1];
    s.zedu6z = !lines[2].isEmpty() && IsTrueText(lines[2]);
    // A line 4 that is no whole number leaves nothing to dispose of.
    s.ope_mord = platform::ParseIniInteger(lines[3].trimmed().toStdString()).value_or(0);
    s.to_move = lines[4];
    return s;
}

}  // namespace kirrow::app
