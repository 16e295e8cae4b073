#include "platform/platform.h"

#include <QCoreApplication>
#include <QWidget>

namespace kirrow::platform {

QString KindCaption(MsgKind kind) {
    auto tr = [](const char* text) {
        return QCoreApplication::translate("kirrow::platform::Platform", text);
    };
    switch (kind) {
        case MsgKind::Warning:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "警告"));
        case MsgKind::Error:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "ｴﾗｰ"));
        case MsgKind::Information:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "情報"));
        case MsgKind::Confirmation:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "確認"));
        case MsgKind::Notice:
            break;
    }
    return {};
}

QString ButtonText(Button button) {
    auto tr = [](const char* text) {
        return QCoreApplication::translate("kirrow::platform::Platform", text);
    };
    switch (button) {
        case kYes:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "はい(&Y)"));
        case kNo:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "いいえ(&N)"));
        case kOk:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "OK"));
        case kCancel:
            return tr(QT_TRANSLATE_NOOP("kirrow::platform::Platform", "ｷｬﾝｾﾙ"));
    }
    return {};
}

// The namespace must be spelled out here and in PackLzh; the bare name would find the member and
// call itself without end.
bool Platform::ArchiverAvailable() { return platform::ArchiverAvailable(); }

PackResult Platform::PackLzh(const QString& archive, const QString& file) {
    return platform::PackLzh(archive, file);
}

void SetDialogFrame(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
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
