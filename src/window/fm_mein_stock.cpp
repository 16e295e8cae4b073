// The stock: documents parked in memory, recalled all at once.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "window/fm_mein.h"
#include "rules/local_path.h"

namespace kirrow::app {
namespace {

// Entries hold the pane's text as UTF-8 with CR LF line breaks, so documents
// of either code page can be stocked together.
std::string StockEntry(const QString& pane_text) {
    QString text = pane_text;
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text.toStdString();
}

QString PaneTextOf(const std::string& stocked) {
    QString text = QString::fromStdString(stocked);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// One more than the line breaks, less one when nothing follows the last.
qsizetype LineCount(const QString& text) {
    if (text.isEmpty()) return 0;
    qsizetype breaks = text.count(u'\n');
    return text.endsWith(u'\n') ? breaks : breaks + 1;
}

}  // namespace

void TFmMein::StockIn() {
    StockList.Add(StockEntry(Btext->toPlainText()));
    Btext->clear();
    Btext->document()->setModified(false);
    CloseDocument();
    btStokclr->setEnabled(true);
    btStokOut->setEnabled(true);
}

void TFmMein::btStokInClick() { StockIn(); }

void TFmMein::btStokOutClick() {
    QString recalled = PaneTextOf(StockList.GetText());
    QString text = Btext->toPlainText();
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    text += recalled + u'\n';
    Btext->setPlainText(text);
    Btext->document()->setModified(true);
    SetStatusText(QStringLiteral("Listing Count = ") + QString::number(LineCount(text)));
    if (LookOf(Btext) == Look::Inactive) {
        QString folder = Open1.initial_dir;
        if (folder.isEmpty()) folder = QDir::currentPath();
        if (!QFileInfo(folder).isDir()) folder = program_folder_;
        SetDocument(JoinPath(folder, QStringLiteral("新規文書.txt")));
    }
}

void TFmMein::btStokclrClick() {
    if (Ask(platform::MsgKind::Warning, QStringLiteral("ストックデータを消去します"),
            platform::kOk | platform::kCancel) != platform::Answer::Ok) {
        return;
    }
    StockList.Clear();
    btStokOut->setEnabled(false);
    btStokclr->setEnabled(false);
}

}  // namespace kirrow::app
