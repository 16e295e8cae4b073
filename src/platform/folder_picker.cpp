/*
 * A dialog that lets the user choose a folder from a tree starting at "/". Folders are listed when
 * they are first expanded, or when ItemFor walks down to a wanted path, and each item carries its
 * full path as data. Every showing rebuilds the tree and selects a starting folder. OK stores the
 * current item's path in folder_ and closes the dialog.
 */
#include "platform/folder_picker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/platform.h"

namespace kirrow::platform {
namespace {

constexpr int kPathRole = Qt::UserRole;
// Unset on a new item, which reads as false: the folder has not been listed yet.
constexpr int kFilledRole = Qt::UserRole + 1;

QString CleanFolder(const QString& folder) {
    QString trimmed = folder.trimmed();
    // An empty path must stop here, since QDir would take it for the current folder. Other input
    // becomes absolute and clean: "/usr//share/" gives "/usr/share".
    if (trimmed.isEmpty()) return {};
    return QDir::cleanPath(QDir(trimmed).absolutePath());
}

QString PathOf(const QTreeWidgetItem* item) { return item->data(0, kPathRole).toString(); }

QTreeWidgetItem* FolderItem(const QString& path, const QString& text) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPathRole, path);
    // The expand mark shows until the folder has been listed.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

}  // namespace

FolderPicker::FolderPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BD1"));
    SetDialogFrame(this);
    setWindowTitle(Caption());
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    auto* buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton = buttons->addButton(tr("キャンセル(&C)"), QDialogButtonBox::RejectRole);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree);
    layout->addWidget(buttons);
    resize(320, 360);

    // Listing on expansion keeps opening the dialog quick, as the file system is read one folder
    // at a time.
    connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
    connect(Tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OkButton->setEnabled(current != nullptr); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        QString chosen = SelectedFolder();
        // Without a selection the dialog stays open and folder_ is untouched.
        if (chosen.isEmpty()) return;
        folder_ = chosen;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Last, because BuildTree uses both Tree and OkButton.
    BuildTree();
}

void FolderPicker::BuildTree() {
    // Deletes all items, so no item pointer may be kept across this call.
    Tree->clear();
    Tree->addTopLevelItem(FolderItem(QStringLiteral("/"), QStringLiteral("/")));
    OkButton->setEnabled(false);
}

void FolderPicker::FillChildren(QTreeWidgetItem* item) {
    if (item->data(0, kFilledRole).toBool()) return;
    // Marked before reading, so a folder is listed once per tree, even if it turns out empty or
    // unreadable.
    item->setData(0, kFilledRole, true);
    QDir dir(PathOf(item));
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        item->addChild(FolderItem(QDir::cleanPath(entry.absoluteFilePath()), entry.fileName()));
    }
    // From here on the expand mark shows only if children were found.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* FolderPicker::ItemFor(const QString& folder) {
    QTreeWidgetItem* item = Tree->topLevelItem(0);
    // "/usr/share" is walked as "usr", then "share", filling each level before looking in it; "/"
    // has no parts and gives the root item. Names must match exactly. A folder the listing leaves
    // out, such as a hidden one, ends the walk with null.
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts)) {
        FillChildren(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            if (item->child(i)->text(0) == name) next = item->child(i);
        }
        if (!next) return nullptr;
        item = next;
    }
    return item;
}

bool FolderPicker::SelectFolder(const QString& folder) {
    QString clean = CleanFolder(folder);
    if (clean.isEmpty() || !QFileInfo(clean).isDir()) return false;
    QTreeWidgetItem* item = ItemFor(clean);
    if (!item) return false;
    // Opens the folders above but not the chosen one. ItemFor has already filled them, so the
    // expansion signal lists nothing again.
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
    Tree->setCurrentItem(item);
    Tree->scrollToItem(item);
    return true;
}

QString FolderPicker::SelectedFolder() const {
    QTreeWidgetItem* item = Tree->currentItem();
    return item ? PathOf(item) : QString();
}

// After true, folder_ holds the choice made with OK.
bool FolderPicker::Execute(Platform& platform) { return platform.RunModal(this) == QDialog::Accepted; }

void FolderPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared so that a cancelled showing does not leave the choice of an earlier one.
    folder_.clear();
    BuildTree();  // folders made or removed since the last showing appear as they are
    // The first folder that exists and can be reached in the tree wins; the root is the last
    // resort. Selecting comes after BuildTree, which disables OK, because the change of current
    // item enables it again.
    if (!SelectFolder(preselection_) && !SelectFolder(fallback_) && !SelectFolder(QDir::homePath())) {
        Tree->setCurrentItem(Tree->topLevelItem(0));
    }
}

}  // namespace kirrow::platform
