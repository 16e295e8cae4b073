// TFmDown: the download-destination dialog behind the job-file commands. In
// create mode it turns the URL list of the source pane into a job; in modify
// mode it gives the entries of an open job new target names.
#pragma once

#include <QDialog>
#include <QString>

#include "convert/job_writer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kirrow::app {
class TFmMein;
}
namespace kirrow::platform {
class FolderPicker;
}

namespace kirrow::dialogs {

class TRadioGroup;

// DLMode: make a job file from a URL list, or rename the entries of one.
enum class DownMode { Create = 0, Modify = 5 };

class TFmDown : public QDialog {
    Q_OBJECT

public:
    explicit TFmDown(app::TFmMein& owner);

    // The state of the job commands, set by the window before each opening.
    kirrow::DLKind DLKind = kirrow::DLKind::GetRight;
    DownMode DLMode = DownMode::Create;
    Naming NameMode = kDefaultNames;
    bool DanOnly = false;
    QString LastFolder;  // the folder last chosen with the picker

    // The opening steps, then the modal run; the dialog's result.
    int ShowModal();

    // Edit1 download folder (Button1 picks it with BD1), RG2 sort folders with
    // Edit4 levels and Edit5 a free sub-folder, RG1 naming with Edit2 base name,
    // Edit3 start number and CheckBox1 number first; Button2 make, Button3 cancel.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QPushButton *Button1, *Button2, *Button3;
    TRadioGroup *RG1, *RG2;
    QCheckBox *cbDanOnly, *CheckBox1;
    platform::FolderPicker* BD1;
    // Everything but the two buttons at the bottom.
    QWidget* Fields;

    void FormShow();
    void RG1Click();
    void RG2Click();
    void cbDanOnlyClick();
    void Button1Click();
    void Button2Click();

private:
    QWidget* BuildFolderRow();
    QWidget* BuildSortFolders();
    QWidget* BuildNaming();
    QWidget* BuildButtons();
    void Connect();
    bool CheckExtension();
    bool CreateStep();
    bool RenameStep();
    void Say(const QString& text);

    app::TFmMein& owner_;
};

}  // namespace kirrow::dialogs
