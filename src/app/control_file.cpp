#include "app/control_file.h"

#include <QStringList>

#include <string>

#include "app/blank_trim.h"
#include "platform/ini_file.h"
#include "text/code_page.h"

namespace kirrow::app {
namespace {

// Lines as the platform string list cuts them; each line decoded on its own.
QStringList ControlLines(std::string_view text) {
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    QStringList lines;
    std::size_t start = 0;
    auto add = [&](std::size_t end) {
        std::string_view line = text.substr(start, end - start);
        lines << QString::fromStdString(ToUtf8(line, DetectCodePage(line)));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        add(i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) add(text.size());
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
