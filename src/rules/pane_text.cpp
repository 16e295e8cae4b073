/*
 * Converts document bytes in a code page to the text of a pane and back. Towards the pane, bytes
 * become UTF-8 and line ends become LF; on the way back LF becomes CR LF before the encoding, and
 * a failed conversion throws. Lists of lines are split, joined and sorted without regard to a code
 * page.
 */
#include "rules/pane_text.h"

#include <QCollator>

#include <algorithm>
#include <bit>
#include <cstring>

#include "text/errors.h"

namespace kirrow::app {

namespace {

QString FromUtf8View(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// CR LF and lone CR as LF, copied a run between CRs at a time.
QString LfText(std::string_view utf8) {
    if (utf8.empty()) return {};  // (memchr must not get an empty view's null pointer)
    const char* cr = static_cast<const char*>(std::memchr(utf8.data(), '\r', utf8.size()));
    // Text without a CR needs no second copy.
    if (!cr) return FromUtf8View(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (cr) {
        std::size_t i = static_cast<std::size_t>(cr - utf8.data());
        out.append(utf8, at, i - at);
        out += '\n';
        at = i + 1;
        // An LF right after the CR belongs to the same line end, so "a\r\nb\rc" becomes "a\nb\nc".
        if (at < utf8.size() && utf8[at] == '\n') ++at;
        cr = at < utf8.size()
                 ? static_cast<const char*>(std::memchr(utf8.data() + at, '\r', utf8.size() - at))
                 : nullptr;
    }
    out.append(utf8, at);
    return FromUtf8View(out);
}

// Every LF as CR LF, a line at a time.
std::string WithCrLf(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    std::string_view in(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::string out;
    out.reserve(in.size() + static_cast<std::size_t>(text.count(u'\n')));
    std::size_t at = 0;
    for (std::size_t lf; (lf = in.find('\n', at)) != std::string_view::npos; at = lf + 1) {
        out.append(in, at, lf - at);
        out += "\r\n";
    }
    out.append(in, at);
    return out;
}

}  // namespace

QString ToPaneText(std::string_view bytes, CodePage cp) {
    if (cp == CodePage::Utf8) return LfText(bytes);
    return LfText(ToUtf8(bytes, cp));
}

QString ToPaneLines(std::string_view bytes, CodePage cp) {
    QString text = ToPaneText(bytes, cp);
    // Ends the last line so that more can follow it; empty text stays empty instead of becoming a
    // blank line.
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    return text;
}

std::string FromPaneText(const QString& text, CodePage cp) {
    std::string crlf = WithCrLf(text);
    if (cp == CodePage::Utf8) return crlf;
    std::string out;
    if (!FromUtf8(crlf, cp, out)) {
        throw Error(MessageId::NotInCodePage);
    }
    return out;
}

// Unlike FromPaneText, leaves line breaks as they are.
std::string FieldBytes(const QString& text, CodePage cp) {
    std::string out;
    if (!FromUtf8(text.toStdString(), cp, out)) {
        throw Error(MessageId::NotInCodePage);
    }
    return out;
}

// Runs the same conversion as FieldBytes, so true means that FieldBytes does not throw
// NotInCodePage for this text.
bool Encodable(const QString& text, CodePage cp) {
    std::string out;
    return FromUtf8(text.toStdString(), cp, out);
}

QStringList SplitPaneLines(const QString& text) {
    QString t = text;
    qsizetype nul = t.indexOf(QChar(u'\0'));
    if (nul >= 0) t.truncate(nul);
    if (t.isEmpty()) return {};
    // Pairs go first; replacing lone CRs before them would turn each CR LF into two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    // A final LF ends a line and opens no new one: "a\nb\n" gives two lines, "\n" one empty line.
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
    // 1000 lines have a bit width of 10, giving 10001; the added 1 keeps the total above zero.
    std::size_t expected = n * static_cast<std::size_t>(std::bit_width(n)) + 1;
    std::size_t compared = 0;
    std::sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
        // The sort may need more comparisons than estimated; min keeps the report from passing its
        // total.
        if (progress && (++compared & 0xFFFF) == 0) progress(std::min(compared, expected), expected);
        return collator.compare(a, b) < 0;
    });
}

}  // namespace kirrow::app
