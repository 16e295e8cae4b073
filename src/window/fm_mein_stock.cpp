// The stock's commands: stock in (also run by the automatic listing), recall,
// empty. The stock itself is window/stock.h.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "window/fm_mein.h"
#include "rules/local_path.h"

namespace kirrow::app {

void TFmMein::StockIn() {
    TheStock.Add(Btext->toPlainText());
    Btext->clear();
    Btext->document()->setModified(false);
    CloseDocument();
    ShowStock();
}

void TFmMein::btStokOutClick() {
    QString text = Stock::AppendTo(Btext->toPlainText(), TheStock.Recalled());
    Btext->setPlainText(text);
    Btext->document()->setModified(true);
    SetStatusText(QStringLiteral("Listing Count = ") + QString::number(Stock::LineCount(text)));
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
    TheStock.Clear();
    ShowStock();
}

// The recall buttons are enabled exactly while something is in the stock.
void TFmMein::ShowStock() {
    btStokOut->setEnabled(!TheStock.IsEmpty());
    btStokclr->setEnabled(!TheStock.IsEmpty());
}

}  // namespace kirrow::app
