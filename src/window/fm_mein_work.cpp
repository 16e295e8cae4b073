// Work off the GUI thread: while a command's core work runs on a worker the
// window repaints and answers the desktop, shows the progress, offers "中止"
// (Esc), and keeps the commands that would touch the panes or the document
// disabled. A stopped command applies nothing.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <future>

#include "window/fm_mein.h"
#include "window/pane_document.h"
#include "rules/pane_text.h"

namespace kirrow::app {

namespace {

// Pane texts shorter than this (in characters) are converted where they are
// taken: a worker would cost more than it saves.
constexpr qsizetype kConvertInPlace = 1 << 20;

}  // namespace

using platform::Answer;
using platform::MsgKind;

void TFmMein::BuildStopCommand() {
    job_ = new BackgroundJob(this);
    bin_ = std::make_unique<DocumentBin>();
    stand_in_ = new QPlainTextEdit(this);
    stand_in_->setObjectName(QStringLiteral("PaneStandIn"));
    stand_in_->hide();
    btStop = new QAction(QStringLiteral("中止"), this);
    btStop->setObjectName(QStringLiteral("btStop"));
    btStop->setToolTip(QStringLiteral("実行中の処理を中止します (Esc)"));
    btStop->setShortcut(Qt::Key_Escape);
    btStop->setShortcutContext(Qt::WindowShortcut);
    btStop->setEnabled(false);
    // Esc works anywhere in the window; the button shows beside the progress bar.
    addAction(btStop);
    stop_button_ = new QToolButton(this);
    stop_button_->setObjectName(QStringLiteral("StopButton"));
    stop_button_->setDefaultAction(btStop);
    stop_button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    stop_button_->setAutoRaise(true);
    stop_button_->hide();
    connect(btStop, &QAction::triggered, this, [this] { StopWork(); });
    connect(job_, &BackgroundJob::progress, this, [this](int percent) {
        PB1->setRange(0, 100);
        PB1->setValue(percent);
    });
}

bool TFmMein::Working() const { return job_ && job_->Running(); }

void TFmMein::BeginWork() {
    paused_.clear();
    auto pause = [this](QObject* o, bool enabled) {
        paused_.emplace_back(o, enabled);
        if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(false);
        if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(false);
    };
    for (QAction* a : ToolBar1->actions()) pause(a, a->isEnabled());
    for (QMenu* m : {File1, Edit6, N2, DownLoad1, PopupMenu1, PopupMenu2}) {
        for (QAction* a : m->actions()) pause(a, a->isEnabled());
        pause(m->menuAction(), m->menuAction()->isEnabled());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SpB1, SpB2, SpB3, btFromClip}) pause(w, w->isEnabled());
    // The panes stay readable and scrollable; only their text is held.
    for (QPlainTextEdit* pane : {Btext, Ctext}) pane->setReadOnly(true);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    btStop->setEnabled(true);
    statusBar()->addPermanentWidget(stop_button_);
    stop_button_->show();
    emit workStarted();
}

void TFmMein::EndWork() {
    btStop->setEnabled(false);
    statusBar()->removeWidget(stop_button_);
    stop_button_->hide();
    for (QPlainTextEdit* pane : {Btext, Ctext}) pane->setReadOnly(false);
    // Restored in reverse, so an item paused twice ends as it first was.
    for (auto it = paused_.rbegin(); it != paused_.rend(); ++it) {
        if (auto* a = qobject_cast<QAction*>(it->first)) a->setEnabled(it->second);
        if (auto* w = qobject_cast<QWidget*>(it->first)) w->setEnabled(it->second);
    }
    paused_.clear();
    PB1->setValue(0);
    emit workFinished();
    if (close_when_stopped_) {
        close_when_stopped_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    } else {
        ClipWatch->TakeWaiting();
    }
}

void TFmMein::StopWork() {
    if (Working()) job_->Cancel();
}

bool TFmMein::MayCloseWhileWorking() {
    if (!Working()) return true;
    if (Ask(MsgKind::Confirmation, QStringLiteral("処理を実行中です。処理を中止してから閉じますか？"),
            platform::kYes | platform::kNo) == Answer::Yes) {
        // The window closes once the command has unwound.
        close_when_stopped_ = true;
        StopWork();
    }
    return false;
}

PaneStyle TFmMein::PaneStyleOf(const QPlainTextEdit* pane) const { return StyleOf(pane, stand_in_); }

std::shared_ptr<const std::string> TFmMein::KeptBytes(const QPlainTextEdit* pane) const {
    const BytesKept& kept = pane == Btext ? source_bytes_ : result_bytes_;
    const QTextDocument* doc = pane->document();
    if (kept.bytes && kept.doc == doc && kept.revision == doc->revision() && kept.cp == DocCodePage) {
        return kept.bytes;
    }
    return nullptr;
}

QString TFmMein::PaneSource::Text() const { return bytes ? ToPaneText(*bytes, cp) : text; }

TFmMein::PaneSource TFmMein::PaneSourceOf(const QPlainTextEdit* pane) {
    PaneSource source{KeptBytes(pane), {}, DocCodePage};
    if (!source.bytes) source.text = pane->toPlainText();
    return source;
}

bool TFmMein::FillPane(QPlainTextEdit* pane, const QPlainTextEdit* from, PaneMaker make, bool keep_same) {
    PaneSource source = PaneSourceOf(from);
    CodePage cp = DocCodePage;
    PaneStyle style = PaneStyleOf(pane);
    platform::BusyScope busy(platform_);
    PaneResult r = InBackground([=](JobControl& control) {
        QString text = source.Text();
        QString made = make(text, control);
        control.ThrowIfCancelled();
        PaneResult same;
        same.unchanged = true;
        if (keep_same && made == text) return same;
        return MakePaneResult(made, cp, style, nullptr, control, 50);
    });
    bool changed = !r.unchanged;
    SetPane(pane, std::move(r));
    return changed;
}

std::shared_ptr<const std::string> TFmMein::PaneBytesShared(const QPlainTextEdit* pane) {
    if (std::shared_ptr<const std::string> bytes = KeptBytes(pane)) return bytes;
    BytesKept& kept = pane == Btext ? source_bytes_ : result_bytes_;
    const QTextDocument* doc = pane->document();
    // Taken now and kept until the pane changes; a big text is converted on
    // the worker.
    QString text = pane->toPlainText();
    CodePage cp = DocCodePage;
    auto convert = [cp](const QString& t) {
        return std::make_shared<const std::string>(FromPaneText(t, cp));
    };
    std::shared_ptr<const std::string> bytes =
        text.size() < kConvertInPlace
            ? convert(text)
            : InBackground([&convert, &text](JobControl&) { return convert(text); });
    kept = {doc, doc->revision(), cp, bytes};
    return bytes;
}

PaneResult TFmMein::MakePaneResult(const QString& text, CodePage cp, const PaneStyle& style,
                                   std::shared_ptr<const std::string> current, JobControl& control,
                                   int from) {
    PaneResult r;
    // The bytes, on a second worker beside the filling; a character the
    // code page cannot hold leaves them unknown.
    auto bytes = std::async(std::launch::async, [&text, cp]() -> std::shared_ptr<const std::string> {
        try {
            return std::make_shared<const std::string>(FromPaneText(text, cp));
        } catch (const std::exception&) {
            return nullptr;
        }
    });
    auto wait_bytes = [&] { r.bytes = bytes.get(); };
    if (current) {
        wait_bytes();
        r.unchanged = r.bytes ? *r.bytes == *current : false;
        if (r.unchanged) return r;
    }
    try {
        r.doc = std::make_shared<PaneDocument>(PaneDocument::Build(text, style, [&](double done) {
            control.ThrowIfCancelled();
            control.Progress(from + static_cast<int>(done * (100 - from)));
        }));
    } catch (...) {
        if (bytes.valid()) bytes.wait();
        throw;
    }
    if (bytes.valid()) wait_bytes();
    control.ThrowIfCancelled();
    return r;
}

void TFmMein::SetPane(QPlainTextEdit* pane, PaneResult result) {
    if (result.unchanged || !result.doc) return;
    if (pane == Btext) {
        // Begun for the text replaced.
        extraction_ahead_.reset();
        disconnect(ahead_edit_);
    }
    SwapPaneDocument(pane, std::move(*result.doc), *bin_);
    BytesKept& kept = pane == Btext ? source_bytes_ : result_bytes_;
    kept = {pane->document(), pane->document()->revision(), DocCodePage, std::move(result.bytes)};
    if (pane == Btext) ShowTitle();
}

}  // namespace kirrow::app
