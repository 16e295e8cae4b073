// The system clipboard as the window uses it: whether it holds text, the
// text, and one Changed() for every change of its contents, whichever
// program made it. QtClipboard is the desktop's; ScriptedClipboard is set
// by the tests.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kirrow::platform {

class Clipboard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool HasText() const = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;

signals:
    void Changed();
};

// The CLIPBOARD selection of the display. Qt reports no change when the
// watch starts, so every Changed() is a real change.
class QtClipboard final : public Clipboard {
    Q_OBJECT

public:
    explicit QtClipboard(QObject* parent = nullptr);
    bool HasText() const override;
    QString Text() const override;
    void SetText(const QString& text) override;
};

class ScriptedClipboard final : public Clipboard {
    Q_OBJECT

public:
    bool HasText() const override { return text_.has_value(); }
    QString Text() const override { return text_.value_or(QString()); }
    // A copy of text by some program: the contents change.
    void SetText(const QString& text) override;
    // A copy of something that is not text (a picture, files).
    void SetNonText();

private:
    std::optional<QString> text_;
};

// The text a single-line field takes from a paste: up to the first line break.
QString FirstLine(const QString& text);

}  // namespace kirrow::platform
