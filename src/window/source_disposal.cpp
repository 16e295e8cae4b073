/*
 * Holds the source files as one string of paths, each ended by ";", and acts on them when the
 * document closes. Mode changes are mirrored to the checkable menu items, and nothing on disk is
 * touched before Close.
 */
#include "window/source_disposal.h"

#include <QAction>

#include "rules/file_ops.h"

namespace kirrow::app {

SourceDisposal::SourceDisposal(Items items, FolderPicker pick) : items_(items), pick_(std::move(pick)) {}

void SourceDisposal::Restore(OpeMode mode, const QString& to_move) {
    mode_ = mode;
    to_move_ = to_move;
    ShowMode();
}

void SourceDisposal::ShowMoveFolder() { items_.folder->setText(kFolderCaption + to_move_); }

void SourceDisposal::ShowMode() {
    items_.keep->setChecked(mode_ == OpeMode::Keep);
    items_.remove->setChecked(mode_ == OpeMode::Delete);
    items_.move->setChecked(mode_ == OpeMode::Move);
}

void SourceDisposal::Choose(OpeMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    ShowMode();
    // If the picker is cancelled, the mode stays Move with no folder, and Dispose then leaves the
    // files where they are.
    if (mode == OpeMode::Move && to_move_.isEmpty()) ChooseMoveFolder();
}

void SourceDisposal::ChooseMoveFolder() {
    ChooseKeptFolder(pick_, QStringLiteral("移動先フォルダの選択"), to_move_);
    ShowMoveFolder();
}

void SourceDisposal::SetSources(const QStringList& paths) {
    sources_.clear();
    for (const QString& path : paths) sources_ += path + u';';
}

void SourceDisposal::Close() {
    // The list is emptied in Keep mode too, so a later change of mode cannot reach files of a
    // document already closed.
    if (mode_ != OpeMode::Keep && !sources_.isEmpty()) Dispose();
    sources_.clear();
}

void SourceDisposal::Dispose() {
    QString rest = sources_;
    for (;;) {
        // "a;b;" yields "a" with "b;" left, then "b" with nothing left, which ends the loop.
        qsizetype cut = rest.indexOf(u';');
        QString path = cut < 0 ? rest : rest.left(cut);
        rest = cut < 0 ? QString() : rest.mid(cut + 1);
        if (!path.isEmpty()) {
            if (mode_ == OpeMode::Delete) {
                platform::RemoveFile(path);
            } else if (!to_move_.isEmpty()) {
                platform::MoveFileReplacing(path, JoinPath(to_move_, LocalNameOf(path)));
            }
        }
        if (TrimBlanks(rest).isEmpty()) break;
    }
}

}  // namespace kirrow::app
