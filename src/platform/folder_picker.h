// The folder picker: a tree of the file system's folders from its root, with
// a folder picked out (and opened up to) when it shows, OK and cancel.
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

    static QString Caption() { return tr("フォルダの参照"); }

    // The folder picked out in the tree when the picker shows; the fallback
    // when that one is not set or gone, the home folder when both are.
    void SetPreselection(const QString& folder, const QString& fallback = {}) {
        preselection_ = folder;
        fallback_ = fallback;
    }
    // Picks out a folder in the tree; false (and no change) for one that
    // does not exist.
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

    QString preselection_;
    QString fallback_;
    QString folder_;
};

}  // namespace kirrow::platform
