// The folder picker: a tree of folders that starts at a root folder and
// cannot leave it, with a folder picked out when it shows, OK and cancel.
// Without a root folder the tree starts at the file system's root.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kirrow::platform {

class Platform;

class FolderPicker : public QDialog {
    Q_OBJECT

public:
    explicit FolderPicker(QWidget* parent = nullptr);

    static inline const QString kCaption = QStringLiteral("フォルダの参照");

    // The tree shows this folder and the folders below it only.
    void SetRoot(const QString& folder);
    bool HasRoot() const { return has_root_; }
    QString Root() const { return root_; }

    // The folder picked out in the tree when the picker shows.
    void SetPreselection(const QString& folder) { preselection_ = folder; }
    // Picks out a folder in the tree; false (and no change) for a folder
    // outside the root or one that does not exist.
    bool SelectFolder(const QString& folder);
    QString SelectedFolder() const;

    // Modal run: true on OK; Folder() is then the chosen folder.
    bool Execute(Platform& platform);
    QString Folder() const { return folder_; }

    QTreeWidget* Tree = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildTree();
    void FillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* ItemFor(const QString& folder);
    bool InsideRoot(const QString& folder) const;

    QString root_ = QStringLiteral("/");  // clean absolute path
    bool has_root_ = false;
    QString preselection_;
    QString folder_;
};

}  // namespace kirrow::platform
