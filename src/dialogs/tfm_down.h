// TFmDown: the download-destination dialog behind the job-file commands. In
// create mode it turns the URL list of the source pane into a job; in modify
// mode it gives the entries of an open job new target names.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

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

// DLMode.
inline constexpr int kCreateMode = 0;
inline constexpr int kModifyMode = 5;

class TFmDown : public QDialog {
    Q_OBJECT

public:
    explicit TFmDown(app::TFmMein& owner);

    // The state of the job commands, set by the window before each opening.
    kirrow::DLKind DLKind = kirrow::DLKind::GetRight;
    int DLMode = kCreateMode;
    int NameMode = kDefaultNames;
    bool DanOnly = false;
    QString LastFolder;  // the folder last chosen with the picker

    // The opening steps, then the modal run; the dialog's result.
    int ShowModal();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    // The naming template (RG1's fourth item) and what it makes of the first URL.
    QLabel *Label8, *Label9;
    QLineEdit* Edit6;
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
    void ShowTemplatePreview();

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
    void FindFirstUrl();

    app::TFmMein& owner_;
    std::string first_url_;  // of the source pane when the dialog opened
};

}  // namespace kirrow::dialogs
