// The automatic listing mode items, the disposal items, their folder
// pickers, and the disposal of a closed document's source files.
#include <QAction>

#include "rules/blank_trim.h"
#include "window/fm_mein.h"
#include "rules/local_path.h"
#include "dialogs/tfm_down.h"
#include "rules/file_ops.h"
#include "platform/folder_picker.h"

namespace kirrow::app {
namespace {

QString AddSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

}  // namespace

// ---- Automatic listing mode ----

void TFmMein::N9Click(QAction* sender) {
    QAction* that = sender == N9 ? N18 : N9;
    if (sender->isChecked()) return;
    if (that->isChecked() || !AutoFolder.isEmpty() || ChooseAutoFolder()) {
        sender->setChecked(true);
        that->setChecked(false);
        N17->setChecked(false);
    }
}

void TFmMein::N17Click() {
    if (N17->isChecked()) return;
    N17->setChecked(true);
    N9->setChecked(false);
    N18->setChecked(false);
}

void TFmMein::N21Click() { ChooseAutoFolder(); }

bool TFmMein::ChooseAutoFolder() {
    QString folder;
    bool chosen = RunFolderPicker(QStringLiteral("作業用フォルダの選択"), folder);
    if (chosen) AutoFolder = AddSlash(TrimBlanks(folder));
    N21->setText(kAutoFolderCaption + AutoFolder);
    return chosen;
}

// ---- Disposal mode ----

void TFmMein::ShowDisposalMode() {
    N13->setChecked(OpeMord == OpeMode::Keep);
    Delete1->setChecked(OpeMord == OpeMode::Delete);
    GoTo1->setChecked(OpeMord == OpeMode::Move);
}

void TFmMein::N13Click() {
    if (OpeMord == OpeMode::Keep) return;
    OpeMord = OpeMode::Keep;
    ShowDisposalMode();
}

void TFmMein::Delete1Click() {
    if (OpeMord == OpeMode::Delete) return;
    OpeMord = OpeMode::Delete;
    ShowDisposalMode();
}

void TFmMein::GoTo1Click() {
    if (OpeMord == OpeMode::Move) return;
    OpeMord = OpeMode::Move;
    ShowDisposalMode();
    if (ToMove.isEmpty()) ChooseMoveFolder();
}

void TFmMein::N23Click() { ChooseMoveFolder(); }

void TFmMein::ChooseMoveFolder() {
    QString folder;
    if (RunFolderPicker(QStringLiteral("移動先フォルダの選択"), folder)) {
        ToMove = AddSlash(TrimBlanks(folder));
    }
    N23->setText(kToMoveCaption + ToMove);
}

// The download-destination dialog's picker BD1, borrowed under a caption of
// its own; it keeps the root the download dialog gave it.
bool TFmMein::RunFolderPicker(const QString& caption, QString& folder) {
    return FmDown->PickFolder(caption, folder, Save1.file_name);
}

// ---- Disposal ----

void TFmMein::DisposeSourceFiles() {
    if (OpeMord == OpeMode::Keep || SourceFiles.isEmpty()) return;
    QString rest = SourceFiles;
    for (;;) {
        qsizetype cut = rest.indexOf(u';');
        QString path = cut < 0 ? rest : rest.left(cut);
        rest = cut < 0 ? QString() : rest.mid(cut + 1);
        if (!path.isEmpty()) {
            if (OpeMord == OpeMode::Delete) {
                platform::RemoveFile(path);
            } else if (!ToMove.isEmpty()) {
                platform::MoveFileReplacing(path, JoinPath(ToMove, LocalNameOf(path)));
            }
        }
        if (TrimBlanks(rest).isEmpty()) break;
    }
}

}  // namespace kirrow::app
