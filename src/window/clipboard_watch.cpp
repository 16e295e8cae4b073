/*
 * Filters clipboard changes down to page addresses and emits the first line as one of two signals,
 * depending on input_on_; a change during work is only flagged and looked at again later.
 */
#include "window/clipboard_watch.h"

#include <QAction>
#include <QTimer>

#include "rules/clip_watch.h"
#include "platform/clipboard.h"

namespace kirrow::app {

ClipboardWatch::ClipboardWatch(platform::Clipboard& clipboard, QAction* watch, QAction* input,
                               std::function<bool()> busy, QObject* parent)
    : QObject(parent), clipboard_(clipboard), watch_(watch), input_(input), busy_(std::move(busy)) {
    connect(&clipboard_, &platform::Clipboard::Changed, this, &ClipboardWatch::Changed);
}

void ClipboardWatch::Changed() {
    if (busy_()) {
        // One flag, not a queue: after several copies only the clipboard's latest text is read.
        waiting_ = true;
        return;
    }
    if (!watch_->isChecked() || !clipboard_.HasText()) return;
    QString text = clipboard_.Text();
    if (!IsPageAddress(text)) return;
    QString line = platform::FirstLine(text);
    if (input_on_) {
        emit LineCopied(line);
    } else {
        emit AddressCopied(line);
    }
}

void ClipboardWatch::ToggleInput() {
    input_on_ = !input_on_;
    input_->setChecked(input_on_);
}

std::optional<QString> ClipboardWatch::FirstLine() const {
    if (!clipboard_.HasText()) return std::nullopt;
    return platform::FirstLine(clipboard_.Text());
}

void ClipboardWatch::TakeWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    // Changed repeats all its tests, so a window busy again sets the flag once more.
    QTimer::singleShot(0, this, &ClipboardWatch::Changed);
}

}  // namespace kirrow::app
