#include "window/pane_document.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace kirrow::app {

namespace {

// Pieces of about this many characters: few enough to cost nothing, many
// enough for the progress bar to move.
constexpr qsizetype kPiece = 1 << 20;

}  // namespace

PreparedDocument::~PreparedDocument() { delete doc; }

namespace {

void StyleDocument(QTextDocument* doc, const QFont& font, const QTextOption& option) {
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font);
    doc->setDefaultTextOption(option);
}

// The same font with font data of its own. Copies of a QFont share one
// private part, whose font engine slot each thread that lays text out
// refills for itself; a worker's copy shares it with no font of the GUI
// thread nor of another worker. A changed style strategy parts the copy,
// the old one set back leaves the font as it was.
QFont OwnFont(const QFont& font) {
    QFont own = font;
    own.setStyleStrategy(static_cast<QFont::StyleStrategy>(font.styleStrategy() ^ QFont::NoAntialias));
    own.setStyleStrategy(font.styleStrategy());
    own.setResolveMask(font.resolveMask());
    return own;
}

}  // namespace

PaneStyle StyleOf(const QPlainTextEdit* pane, QPlainTextEdit* stand_in) {
    PaneStyle style{
        OwnFont(pane->document()->defaultFont()), pane->document()->defaultTextOption(), pane->thread(), {}};
    if (!stand_in) return style;
    // The pane skips its full layout pass for a document another view has
    // measured at least as wide; the stand-in does that while it is empty.
    // Lines that never wrap are measured as wide as the screen, so that a
    // wider pane (another look's frame, a bigger window) keeps the measure.
    auto prepared = std::make_shared<PreparedDocument>();
    prepared->doc = new QTextDocument;
    prepared->doc->setDocumentLayout(new QPlainTextDocumentLayout(prepared->doc));
    stand_in->setLineWrapMode(pane->lineWrapMode());
    int width = pane->viewport()->width();
    if (pane->lineWrapMode() == QPlainTextEdit::NoWrap && pane->screen()) {
        width = std::max(width, pane->screen()->virtualGeometry().width());
    }
    stand_in->viewport()->setGeometry(0, 0, width, pane->viewport()->height());
    stand_in->setDocument(prepared->doc);
    stand_in->setDocument(nullptr);
    StyleDocument(prepared->doc, style.font, style.option);
    // Taken by the worker that fills it.
    prepared->doc->moveToThread(nullptr);
    style.prepared = std::move(prepared);
    return style;
}

PaneDocument& PaneDocument::operator=(PaneDocument&& other) noexcept {
    if (this != &other) {
        delete doc_;
        doc_ = std::exchange(other.doc_, nullptr);
    }
    return *this;
}

PaneDocument::~PaneDocument() { delete doc_; }

PaneDocument PaneDocument::Build(const QString& text, const PaneStyle& style,
                                 const std::function<void(double)>& progress) {
    std::unique_ptr<QTextDocument> doc;
    if (style.prepared && style.prepared->doc) {
        doc.reset(std::exchange(style.prepared->doc, nullptr));
        doc->moveToThread(QThread::currentThread());
    } else {
        doc = std::make_unique<QTextDocument>();
        StyleDocument(doc.get(), style.font, style.option);
        // The pane's own layout, attached while the document is empty so
        // that it follows each piece as it comes.
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc.get()));
    }
    QTextCursor cursor(doc.get());
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at + kPiece >= text.size() ? text.size() : text.indexOf(u'\n', at + kPiece);
        end = end < 0 ? text.size() : end + 1;
        cursor.insertText(QStringView(text).mid(at, end - at).toString());
        at = end;
        if (progress) progress(static_cast<double>(at) / static_cast<double>(text.size()));
    }
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    if (doc->thread() != style.gui) doc->moveToThread(style.gui);
    return PaneDocument(doc.release());
}

DocumentBin::DocumentBin() : thread_(new QThread) {
    thread_->setObjectName(QStringLiteral("document bin"));
    thread_->start(QThread::LowPriority);
}

DocumentBin::~DocumentBin() {
    // A finishing thread still deletes what was handed to it.
    thread_->quit();
    thread_->wait();
    delete thread_;
}

void DocumentBin::Discard(QTextDocument* doc) {
    if (!doc) return;
    doc->setParent(nullptr);
    doc->moveToThread(thread_);
    doc->deleteLater();
}

void SwapPaneDocument(QPlainTextEdit* pane, PaneDocument doc, DocumentBin& bin) {
    QTextDocument* old = pane->document();
    QTextDocument* fresh = doc.Release();
    // Owned by the pane, so the pane never deletes it on the next swap itself.
    old->setParent(nullptr);
    pane->setDocument(fresh);
    fresh->setParent(pane);
    // Taking a document turns its undo off; a pane's edits keep theirs.
    fresh->setUndoRedoEnabled(true);
    fresh->setModified(false);
    bin.Discard(old);
}

}  // namespace kirrow::app
