/*
 * Gives the window one interface to clipboard text, with a desktop version that forwards to Qt and
 * a scripted one that holds its text in memory. Both report a change through Changed(), after
 * which listeners read the contents back with HasText and Text.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/platform.h"

namespace kirrow::platform {

QtClipboard::QtClipboard(QObject* parent) : Clipboard(parent) {
    // Qt also reports the mouse selection and find buffer here; those are dropped.
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode m) {
        if (m == QClipboard::Clipboard) emit Changed();
    });
}

bool QtClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasText();
}

QString QtClipboard::Text() const { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

void QtClipboard::SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ScriptedClipboard::SetText(const QString& text) {
    // Stored before the signal, so a listener already reads the new text.
    text_ = text;
    emit Changed();
}

void ScriptedClipboard::SetNonText() {
    text_.reset();
    emit Changed();
}

QString FirstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    return text.left(end);
}

Clipboard& Platform::SystemClipboard() {
    // One watch for the program, living as long as the application.
    static QtClipboard* clipboard = nullptr;
    // Needs a running application object, which becomes the owner.
    if (!clipboard) clipboard = new QtClipboard(QCoreApplication::instance());
    return *clipboard;
}

}  // namespace kirrow::platform
