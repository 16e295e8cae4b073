// A pane's whole text as a ready document, built off the GUI thread: the
// pane takes it in one swap instead of laying out a big text while the
// window waits. The document it replaces is freed off the GUI thread too.
#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;
class QTextDocument;
class QThread;

namespace kirrow::app {

// An empty document made on the GUI thread for a pane, already measured by
// a stand-in view of the pane's width, so that the pane takes it, filled,
// without laying every line out again. Belongs to no thread until filled.
struct PreparedDocument {
    QTextDocument* doc = nullptr;
    PreparedDocument() = default;
    PreparedDocument(const PreparedDocument&) = delete;
    PreparedDocument& operator=(const PreparedDocument&) = delete;
    ~PreparedDocument();
};

// What the worker needs to know of the pane it builds for (read on the GUI thread).
struct PaneStyle {
    QFont font;
    QTextOption option;
    QThread* gui = nullptr;
    std::shared_ptr<PreparedDocument> prepared;
};
// `stand_in` is a hidden view of the pane's kind that measures documents
// while they are empty; without it the pane lays the text out when it takes it.
PaneStyle StyleOf(const QPlainTextEdit* pane, QPlainTextEdit* stand_in = nullptr);

// A built document with no undo history, or nothing. Dropping it unused
// deletes the document where it is dropped.
class PaneDocument {
public:
    PaneDocument() = default;
    PaneDocument(PaneDocument&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}
    PaneDocument& operator=(PaneDocument&& other) noexcept;
    ~PaneDocument();
    explicit operator bool() const { return doc_ != nullptr; }
    QTextDocument* Release() { return std::exchange(doc_, nullptr); }

    // Builds the text into a document for a pane of `style`, in pieces of
    // whole lines so that `progress` (0..1) moves while it fills, and hands
    // it to the GUI thread. Runs on any thread.
    static PaneDocument Build(const QString& text, const PaneStyle& style,
                              const std::function<void(double)>& progress);

private:
    explicit PaneDocument(QTextDocument* doc) : doc_(doc) {}
    QTextDocument* doc_ = nullptr;
};

// Frees replaced documents on a thread of their own; the destructor waits.
class DocumentBin {
public:
    DocumentBin();
    ~DocumentBin();
    DocumentBin(const DocumentBin&) = delete;
    DocumentBin& operator=(const DocumentBin&) = delete;
    void Discard(QTextDocument* doc);

private:
    QThread* thread_;
};

// Puts `doc` into the pane, keeping the pane's look, and sends the document
// it held to `bin`. The pane's undo starts empty, as after setPlainText.
void SwapPaneDocument(QPlainTextEdit* pane, PaneDocument doc, DocumentBin& bin);

}  // namespace kirrow::app
