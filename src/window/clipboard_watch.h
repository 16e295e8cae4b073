// The clipboard watch: while its item "クリップボード監視" is checked, every
// copy of a page address (the tests of clip_watch.h) is handed on, as the
// new base (AddressCopied) or, with clipboard input on, as a line for the
// source pane (LineCopied). A copy made while the window works is taken once
// the work has ended (TakeWaiting).
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;

namespace kirrow::platform {
class Clipboard;
}

namespace kirrow::app {

class ClipboardWatch : public QObject {
    Q_OBJECT

public:
    // `watch` is the watch's item, `input` the clipboard input item
    // ("クリップボードからのリスト化"); `busy` tells whether the window works.
    ClipboardWatch(platform::Clipboard& clipboard, QAction* watch, QAction* input, std::function<bool()> busy,
                   QObject* parent = nullptr);

    // Clipboard input: a copied address becomes a line of the source pane.
    bool ClipInput() const { return input_on_; }
    void ToggleInput();
    // The first line of the clipboard's text; nothing when it holds no text.
    std::optional<QString> FirstLine() const;
    // The copy that came while the window worked, taken now (after the
    // event loop turns once); nothing when none came.
    void TakeWaiting();

signals:
    void AddressCopied(const QString& line);
    void LineCopied(const QString& line);

private:
    void Changed();

    platform::Clipboard& clipboard_;
    QAction* watch_;
    QAction* input_;
    std::function<bool()> busy_;
    bool input_on_ = false;
    bool waiting_ = false;
};

}  // namespace kirrow::app
