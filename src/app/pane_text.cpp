/*
 * Converts between a document's bytes in its code page and the QString text the panes show, and
 * splits, joins and sorts pane lines. Panes use "\n" alone while the encoded bytes use CR LF, so
 * ToPaneText and FromPaneText translate line ends on the way in and out. FromPaneText and
 * FieldBytes throw when a character has no place in the code page; Encodable answers the same
 * question without throwing.
 */
#include "app/pane_text.h"

#include <QCollator>

#include <algorithm>
#include <bit>

#include "text/errors.h"

namespace kirrow::app {

// A lone CR counts as a line break and CR LF as one, so "a\r\nb\rc" becomes "a\nb\nc".
QString ToPaneText(std::string_view bytes, CodePage cp) {
    std::string utf8 = ToUtf8(bytes, cp);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return QString::fromStdString(out);
}

namespace {

// Expects pane text with "\n" alone: a CR already there would be kept and a second one added.
std::string WithCrLf(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    std::string out;
    out.reserve(static_cast<std::size_t>(utf8.size()) + static_cast<std::size_t>(text.count(u'\n')));
    for (char c : utf8) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

std::string FromPaneText(const QString& text, CodePage cp) {
    std::string out;
    if (!FromUtf8(WithCrLf(text), cp, out)) {
        throw Error("Shift-JIS で表せない文字があるため処理できません。");
    }
    return out;
}

std::string FieldBytes(const QString& text, CodePage cp) {
    std::string out;
    if (!FromUtf8(text.toStdString(), cp, out)) {
        throw Error("Shift-JIS で表せない文字があるため処理できません。");
    }
    return out;
}

bool Encodable(const QString& text, CodePage cp) {
    std::string out;
    return FromUtf8(text.toStdString(), cp, out);
}

// Text from the first NUL on is dropped. A final line break ends the last line and does not open
// an empty one: "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty line.
QStringList SplitPaneLines(const QString& text) {
    QString t = text;
    qsizetype nul = t.indexOf(QChar(u'\0'));
    if (nul >= 0) t.truncate(nul);
    if (t.isEmpty()) return {};
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    if (t.endsWith(u'\n')) lines.removeLast();
    return lines;
}

QString JoinPaneLines(const QStringList& lines) {
    QString out;
    for (const auto& l : lines) {
        out += l;
        out += u'\n';
    }
    return out;
}

void SortCaseBlind(QStringList& lines, const std::function<void(std::size_t, std::size_t)>& progress) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // About n log2 n comparisons; every 64k of them is reported.
    std::size_t n = static_cast<std::size_t>(lines.size());
    // For 1000 lines bit_width is 10, so 10001 comparisons are expected. This is an estimate the
    // sort may pass, hence the min below.
    std::size_t expected = n * static_cast<std::size_t>(std::bit_width(n)) + 1;
    std::size_t compared = 0;
    std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
        if (progress && (++compared & 0xFFFF) == 0) progress(std::min(compared, expected), expected);
        return collator.compare(a, b) < 0;
    });
}

}  // namespace kirrow::app
