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

// The texts, translated where they are shown.
const char* const kHelpMenu = QT_TRANSLATE_NOOP("kirrow::app::TFmMein", "ヘルプ(&H)");
const char* const kManualItem = QT_TRANSLATE_NOOP("kirrow::app::TFmMein", "マニュアル");
const char* const kAboutItem = QT_TRANSLATE_NOOP("kirrow::app::TFmMein", "Kirrowについて");
const char* const kAboutText = QT_TRANSLATE_NOOP(
    "kirrow::app::TFmMein",
    "Kirrow %1\n\n保存したWebページからダウンロードリストを作ります。\n\nライセンス: MIT License");
const char* const kNoManual = QT_TRANSLATE_NOOP(
    "kirrow::app::TFmMein", "マニュアル kirrow(1) が見つかりません。端末で man kirrow を実行してください。");
const char* const kNoManualViewer =
    QT_TRANSLATE_NOOP("kirrow::app::TFmMein",
                      "マニュアル %1 を開くプログラムがありません（この種類のファイルに既定の"
                      "プログラムが登録されていません）。\n端末では man kirrow で読めます。");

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
    mnManual = MakeAction("mnManual", tr(kManualItem));
    mnManual->setShortcuts(QKeySequence::HelpContents);
    mnAbout = MakeAction("mnAbout", tr(kAboutItem));
    Help1 = menuBar()->addMenu(tr(kHelpMenu));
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
        Notice(tr(kNoManual));
    } else if (!platform_.OpenWithDefault(manual, program_folder_)) {
        Notice(tr(kNoManualViewer).arg(manual));
    }
}

void TFmMein::mnAboutClick() {
    platform::Message m;
    m.text = tr(kAboutText).arg(QStringLiteral(KIRROW_VERSION));
    m.caption = tr(kAboutItem);
    m.kind = platform::MsgKind::Notice;
    m.buttons = platform::kOk;
    m.pos = NoticePosition();
    platform_.ShowMessage(this, m);
}

}  // namespace kirrow::app
