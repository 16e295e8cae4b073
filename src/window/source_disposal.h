// The disposal of a document's source files when it is closed: they stay,
// are deleted, or are moved into the move folder (replacing a file of the
// same name there). Failures are silent. It keeps the mode, the move folder
// and the source files of the open document, and shows its state on its
// menu items: the three mode items and the move folder's item.
#pragma once

#include <QString>
#include <QStringList>

#include "rules/control_file.h"
#include "window/folder_option.h"

class QAction;

namespace kirrow::app {

class SourceDisposal {
public:
    struct Items {
        QAction* keep;    // "未処理"
        QAction* remove;  // "削除"
        QAction* move;    // "移動"
        QAction* folder;  // "移動時に使うフォルダの指定"
    };
    static inline const QString kFolderCaption = QStringLiteral("移動時に使うフォルダの指定:");

    SourceDisposal(Items items, FolderPicker pick);

    OpeMode OpeMord() const { return mode_; }
    const QString& ToMove() const { return to_move_; }
    // The stored state, as the settings read it; the folder item's caption
    // is left to ShowMoveFolder.
    void Restore(OpeMode mode, const QString& to_move);
    void SetMoveFolder(const QString& to_move) { to_move_ = to_move; }
    void ShowMoveFolder();

    // The mode items: a mode chosen. "移動" without a move folder asks for one.
    void Choose(OpeMode mode);
    // The folder item: the picker, keeping the old folder on a cancel.
    void ChooseMoveFolder();

    // The files the open document was read from, each followed by ";".
    const QString& SourceFiles() const { return sources_; }
    void SetSourceFiles(const QString& sources) { sources_ = sources; }
    void SetSources(const QStringList& paths);
    // The document closes: its files are disposed of as the mode says and
    // forgotten, so that they are disposed of at most once.
    void Close();
    void Forget() { sources_.clear(); }

private:
    void ShowMode();
    void Dispose();

    Items items_;
    FolderPicker pick_;
    OpeMode mode_ = OpeMode::Keep;
    QString to_move_;
    QString sources_;
};

}  // namespace kirrow::app
