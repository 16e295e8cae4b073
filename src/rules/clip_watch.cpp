/*
 * Admits copied text as a page address only after three tests in order: byte length, then the
 * prefix, then the extension.
 */
#include "rules/clip_watch.h"

#include "rules/blank_trim.h"
#include <array>
#include <string>

#include "text/code_page.h"

namespace kirrow::app {
namespace {

// Counts CP932 bytes when the whole text converts, else UTF-8 bytes: three kana are 6 bytes, but 9
// beside a character that CP932 lacks.
qsizetype ByteLength(const QString& text) {
    std::string utf8 = text.toStdString();
    std::string cp932;
    if (FromUtf8(utf8, CodePage::Cp932, cp932)) return static_cast<qsizetype>(cp932.size());
    return static_cast<qsizetype>(utf8.size());
}

QString AsciiLower(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    }
    return out;
}

}  // namespace

bool IsDirectFileUrl(const QString& ext) {
    static const std::array<QString, 11> kDirect = {
        QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".jpe"), QStringLiteral(".gif"),
        QStringLiteral(".exe"), QStringLiteral(".png"),  QStringLiteral(".lzh"), QStringLiteral(".zip"),
        QStringLiteral(".avi"), QStringLiteral(".mpg"),  QStringLiteral(".mpeg")};
    for (const QString& d : kDirect) {
        if (ext == d) return true;
    }
    return false;
}

QString TextExt(const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        QChar c = text[i];
        if (c == u'.') return text.mid(i);
        if (c == u'\\' || c == u':') return {};
    }
    return {};
}

bool IsPageAddress(const QString& text) {
    if (ByteLength(text) > kClipTextLimit) return false;
    // The trimming is for this test only; a blank after ".jpg" stays part of the extension below.
    if (AsciiLower(TrimBlanks(text).left(4)) != QLatin1String("http")) return false;
    return !IsDirectFileUrl(AsciiLower(TextExt(text)));
}

}  // namespace kirrow::app
