// The help menu: the manual, opened through the platform (F1), and the box
// with the program's version and licence.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "rules/local_path.h"
#include "window/fm_mein.h"

namespace kirrow::app {
namespace {

const QString kHelpMenu = QStringLiteral("ヘルプ(&H)");
const QString kManualItem = QStringLiteral("マニュアル");
const QString kAboutItem = QStringLiteral("Kirrowについて");
const QString kAboutText = QStringLiteral(
    "Kirrow " KIRROW_VERSION
    "\r\n\r\n保存したWebページからダウンロードリストを作ります。\r\n\r\nライセンス: MIT License");
const QString kNoManual =
    QStringLiteral("マニュアル kirrow(1) が見つかりません。端末で man kirrow を実行してください。");
const QString kNoManualViewer = QStringLiteral(
    "マニュアル %1 を開くプログラムがありません（この種類のファイルに既定のプログラムが登録されていません）。"
    "\r\n端末では man kirrow で読めます。");

// The manual page kirrow(1): installed beside the program's share folder,
// or made in the build folder beside the program.
QString ManualPath() {
    QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {JoinPath(dir, QStringLiteral("../share/man/man1/kirrow.1.gz")),
                                     JoinPath(dir, QStringLiteral("man/kirrow.1"))}) {
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

}  // namespace

void TFmMein::BuildHelpMenu() {
    mnManual = MakeAction("mnManual", kManualItem);
    mnManual->setShortcuts(QKeySequence::HelpContents);
    mnAbout = MakeAction("mnAbout", kAboutItem);
    Help1 = menuBar()->addMenu(kHelpMenu);
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->menuAction()->setObjectName(QStringLiteral("Help1"));
    Help1->addAction(mnManual);
    Help1->addSeparator();
    Help1->addAction(mnAbout);
    OnTrigger(mnManual, [this] { mnManualClick(); });
    OnTrigger(mnAbout, [this] { mnAboutClick(); });
}

void TFmMein::mnManualClick() {
    QString manual = ManualPath();
    if (manual.isEmpty()) {
        Notice(kNoManual);
    } else if (!platform_.OpenWithDefault(manual, program_folder_)) {
        Notice(kNoManualViewer.arg(manual));
    }
}

void TFmMein::mnAboutClick() {
    platform::Message m;
    m.text = kAboutText;
    m.caption = kAboutItem;
    m.kind = platform::MsgKind::Notice;
    m.buttons = platform::kOk;
    m.pos = NoticePosition();
    platform_.ShowMessage(this, m);
}

}  // namespace kirrow::app
