// The automatic listing mode: off, list only, or list and then stock
// (exactly one of its three items checked), and the automatic-run folder in
// which the saved file of a copied page address is looked for. The window
// runs the listing itself (open, extract, list, stock) on what Find gives.
#pragma once

#include <QString>

#include "window/folder_option.h"

class QAction;

namespace kirrow::app {

class AutoListing {
public:
    struct Items {
        QAction* off;     // "無効"
        QAction* list;    // "有効（作成のみ）"
        QAction* stock;   // "有効（作成後ストックへ）"
        QAction* folder;  // "自動実行フォルダの指定"
    };
    static inline const QString kFolderCaption = QStringLiteral("自動実行フォルダの指定 ： ");

    AutoListing(Items items, FolderPicker pick);

    // The mode is on (either variant); the variant that stocks the list.
    bool IsOn() const;
    bool Stocks() const;
    const QString& AutoFolder() const { return folder_; }
    void SetAutoFolder(const QString& folder) { folder_ = folder; }
    void ShowFolder();

    // An "有効" item: switching on needs a folder, chosen now when none is set.
    void Choose(QAction* sender);
    // "無効".
    void TurnOff();
    // The folder item: the picker; true when a folder was confirmed.
    bool ChooseFolder();

    // The saved file of a copied address: `found` when one is in the folder,
    // else empty, with `name` the file name looked for first (for the
    // messages). Throws ConvertError on an invalid percent escape.
    struct Search {
        QString found;
        QString name;
    };
    Search Find(const QString& address) const;
    // The notice and the log line when nothing was found.
    QString NotFoundNotice(const Search& search) const;
    static QString NotFoundLog(const QString& address, const Search& search);

private:
    Items items_;
    FolderPicker pick_;
    QString folder_;
};

}  // namespace kirrow::app
