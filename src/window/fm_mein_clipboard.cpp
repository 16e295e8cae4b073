// What the window does with the clipboard watch's copies (window/clipboard_watch.h),
// clipboard input, "From Clip", and the automatic listing of a copied page
// address (window/auto_listing.h).
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "window/fm_mein.h"
#include "platform/clipboard.h"

namespace kirrow::app {

void TFmMein::BuildClipboardWatch() {
    ClipWatch = new ClipboardWatch(
        platform_.SystemClipboard(), clipwhath, N10, [this] { return Working(); }, this);
    connect(ClipWatch, &ClipboardWatch::AddressCopied, this,
            [this](const QString& line) { Run([this, line] { ClipAddressCopied(line); }); });
    connect(ClipWatch, &ClipboardWatch::LineCopied, this,
            [this](const QString& line) { Run([this, line] { ClipLineCopied(line); }); });
}

void TFmMein::ClipAddressCopied(const QString& line) {
    platform_.BringToFront(this);
    Edit1->setText(line);
    if (AutoList->IsOn()) RunAutoListing();
}

void TFmMein::ClipLineCopied(const QString& line) {
    if (LookOf(Btext) == Look::Inactive) return;
    // The base changes with the pane, once the line is in.
    AddSourceLine(line);
    Edit1->setText(line);
}

void TFmMein::N10Click() {
    ClipWatch->ToggleInput();
    SetStatusText(ClipWatch->ClipInput() ? QStringLiteral("クリップボードからのリスト化実行中") : QString());
}

void TFmMein::btFromClipClick() {
    if (LookOf(Edit1) == Look::Locked) return;
    if (std::optional<QString> line = ClipWatch->FirstLine()) {
        Edit1->setText(*line);
    } else {
        Notice(QStringLiteral("クリップボードに文字が入っていません"));
    }
}

void TFmMein::RunAutoListing() {
    AutoListing::Search search = AutoList->Find(Edit1->text());
    if (search.found.isEmpty()) {
        Notice(AutoList->NotFoundNotice(search));
        WriteLog(AutoListing::NotFoundLog(Edit1->text(), search));
        return;
    }
    OpenOneFile(search.found);
    ExtractTags();
    MakeUrlList();
    if (AutoList->Stocks()) StockIn();
}

}  // namespace kirrow::app
