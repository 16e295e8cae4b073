/*
 * Keeps the mode of automatic listing in three checkable items and finds the saved file for a page
 * address. The items' check marks are the mode itself, so IsOn and Stocks read them; only the
 * folder is held here. Choose makes sure of a folder before it switches on, and Find then searches
 * in it.
 */
#include "window/auto_listing.h"

#include <QAction>

#include "rules/saved_page.h"

namespace kirrow::app {

AutoListing::AutoListing(Items items, FolderPicker pick) : items_(items), pick_(std::move(pick)) {}

bool AutoListing::IsOn() const { return items_.list->isChecked() || items_.stock->isChecked(); }

bool AutoListing::Stocks() const { return items_.stock->isChecked(); }

void AutoListing::ShowFolder() { items_.folder->setText(kFolderCaption + folder_); }

void AutoListing::Choose(QAction* sender) {
    QAction* that = sender == items_.list ? items_.stock : items_.list;
    if (sender->isChecked()) return;
    // No picker opens when the other variant is on or a folder is set; a cancelled picker leaves
    // the three items unchanged.
    if (that->isChecked() || !folder_.isEmpty() || ChooseFolder()) {
        sender->setChecked(true);
        that->setChecked(false);
        items_.off->setChecked(false);
    }
}

void AutoListing::TurnOff() {
    if (items_.off->isChecked()) return;
    items_.off->setChecked(true);
    items_.list->setChecked(false);
    items_.stock->setChecked(false);
}

bool AutoListing::ChooseFolder() {
    bool chosen = ChooseKeptFolder(pick_, QStringLiteral("作業用フォルダの選択"), folder_);
    ShowFolder();
    return chosen;
}

AutoListing::Search AutoListing::Find(const QString& address) const {
    // The address is taken as Unicode text; decoded pieces find their own code page.
    SavedPageName page = SavedPageNameOf(address.toStdString(), CodePage::Utf8);
    QString ext = page.ext.isEmpty() ? QStringLiteral(".html") : page.ext;
    // The search gets the extension as it was, even empty; only the name for messages gains
    // ".html".
    return {FindSavedPage(folder_, page.name, page.ext), page.name + ext};
}

QString AutoListing::NotFoundNotice(const Search& search) const {
    return QStringLiteral("File  ") + folder_ + search.name +
           QStringLiteral(" が見つかりません。\r\n\r\nこのファイルの自動処理を中止します。");
}

QString AutoListing::NotFoundLog(const QString& address, const Search& search) {
    return QStringLiteral(" 自動実行Error ") + address + QStringLiteral("  ") + search.name +
           QStringLiteral(" NOT FOUND");
}

}  // namespace kirrow::app
