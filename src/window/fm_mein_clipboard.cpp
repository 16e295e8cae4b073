// The clipboard watch, clipboard input, "From Clip", and the automatic
// listing of a copied page address.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "rules/clip_watch.h"
#include "window/fm_mein.h"
#include "rules/local_path.h"
#include "rules/pane_text.h"
#include "rules/saved_page.h"
#include "platform/clipboard.h"

namespace kirrow::app {

void TFmMein::NkClipDetector1ClipChange() {
    // A copy while a command works is taken once it has ended.
    if (Working()) {
        clip_change_waiting_ = true;
        return;
    }
    platform::Clipboard& clipboard = platform_.SystemClipboard();
    if (!clipwhath->isChecked() || !clipboard.HasText()) return;
    QString text = clipboard.Text();
    if (!IsPageAddress(text)) return;
    if (!ClipInput) {
        platform_.BringToFront(this);
        Edit1->setText(platform::FirstLine(text));
        if (N9->isChecked() || N18->isChecked()) RunAutoListing();
    } else if (LookOf(Btext) != Look::Inactive) {
        // The base changes with the pane, once the line is in.
        QString line = platform::FirstLine(text);
        AddSourceLine(line);
        Edit1->setText(line);
    }
}

void TFmMein::N10Click() {
    ClipInput = !ClipInput;
    N10->setChecked(ClipInput);
    SetStatusText(ClipInput ? QStringLiteral("クリップボードからのリスト化実行中") : QString());
}

void TFmMein::btFromClipClick() {
    if (LookOf(Edit1) == Look::Locked) return;
    platform::Clipboard& clipboard = platform_.SystemClipboard();
    if (clipboard.HasText()) {
        Edit1->setText(platform::FirstLine(clipboard.Text()));
    } else {
        Notice(QStringLiteral("クリップボードに文字が入っていません"));
    }
}

void TFmMein::RunAutoListing() {
    // The address is taken as Unicode text; decoded pieces find their own code page.
    SavedPageName page = SavedPageNameOf(Edit1->text().toStdString(), CodePage::Utf8);
    QString found = FindSavedPage(AutoFolder, page.name, page.ext);
    QString ext = page.ext.isEmpty() ? QStringLiteral(".html") : page.ext;
    if (found.isEmpty()) {
        Notice(QStringLiteral("File  ") + AutoFolder + page.name + ext +
               QStringLiteral(" が見つかりません。\r\n\r\nこのファイルの自動処理を中止します。"));
        WriteLog(QStringLiteral(" 自動実行Error ") + Edit1->text() + QStringLiteral("  ") + page.name + ext +
                 QStringLiteral(" NOT FOUND"));
        return;
    }
    OpenOneFile(found);
    ExtractTags();
    MakeUrlList();
    if (N18->isChecked()) StockIn();
}

}  // namespace kirrow::app
