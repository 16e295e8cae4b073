/*
 * Holds the parts of the platform layer that need no real desktop: the fixed captions and button
 * texts, the conversion of filters for Qt, and default archiver methods that a subclass may
 * override.
 */
#include "platform/platform.h"

namespace kirrow::platform {

QString KindCaption(MsgKind kind) {
    switch (kind) {
        case MsgKind::Warning:
            return QStringLiteral("警告");
        case MsgKind::Error:
            return QStringLiteral("ｴﾗｰ");
        case MsgKind::Information:
            return QStringLiteral("情報");
        case MsgKind::Confirmation:
            return QStringLiteral("確認");
        case MsgKind::Notice:
            break;
    }
    return {};
}

// Takes one button, not a mask: a value matching no single button gives an empty text.
QString ButtonText(Button button) {
    switch (button) {
        case kYes:
            return QStringLiteral("はい(&Y)");
        case kNo:
            return QStringLiteral("いいえ(&N)");
        case kOk:
            return QStringLiteral("OK");
        case kCancel:
            return QStringLiteral("ｷｬﾝｾﾙ");
    }
    return {};
}

// The namespace must be spelled out here and in PackLzh; the bare name would find the member and
// call itself without end.
bool Platform::ArchiverAvailable() { return platform::ArchiverAvailable(); }

PackResult Platform::PackLzh(const QString& archive, const QString& file) {
    return platform::PackLzh(archive, file);
}

QStringList QtNameFilters(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over name and pattern pairs: "Text|*.txt;*.md" becomes "Text (*.txt *.md)". A last
    // name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        out << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

}  // namespace kirrow::platform
