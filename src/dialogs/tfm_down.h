// TFmDown: the download-destination dialog behind the job-file commands. In
// create mode it turns the URL list of the source pane into a job; in modify
// mode it gives the entries of an open job new target names.
#pragma once

#include <QDialog>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "convert/job_writer.h"
#include "dialogs/dialog_support.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kirrow::platform {
class FolderPicker;
class IniFile;
}  // namespace kirrow::platform

namespace kirrow::dialogs {

class TRadioGroup;

// DLMode: make a job file from a URL list, or rename the entries of one.
enum class DownMode { Create = 0, Modify = 5 };

// What a carried-out run hands back for the window to apply: the new source
// text, and the extension and save type the document is then proposed under.
struct JobResult {
    std::string text;  // document bytes
    QString ext;       // with its dot
    SaveType save_type = SaveType::Text;
    std::size_t same_names = 0;  // entries named as an earlier one in the same folder
    bool send = false;           // "aria2へ送信": the entries go to aria2; the document stays
};

class TFmDown : public QDialog {
    Q_OBJECT

public:
    TFmDown(const DialogHost& host, QWidget* parent);

    // The state of the job commands, set by the window before each opening.
    kirrow::DLKind DLKind = kirrow::DLKind::GetRight;
    DownMode DLMode = DownMode::Create;
    Naming NameMode = kDefaultNames;
    bool DanOnly = false;
    QString LastFolder;  // the folder last chosen with the picker

    // The opening steps on the document, then the modal run; the result when
    // the user carried the command out.
    std::optional<JobResult> ShowModal(const DocumentView& document);

    // The picker BD1 lent under a caption of its own, starting at LastFolder
    // or else at the folder of `save_name`; true when a folder was confirmed,
    // which is then in `folder`.
    bool PickFolder(const QString& caption, QString& folder, const QString& save_name);
    // The naming template field, kept while the program runs and stored by the window.
    QString Template() const;
    void SetTemplate(const QString& text);
    // The fields as the user left them, each manager's download folder and
    // sub-folder apart, kept across runs in the settings.
    void SaveFields(platform::IniFile& ini);
    void RestoreFields(const platform::IniFile& ini);

    // Edit1 download folder (Button1 picks it with BD1), RG2 sort folders with
    // Edit4 levels and Edit5 a free sub-folder, RG1 naming with Edit2 base name,
    // Edit3 start number and CheckBox1 number first; Button2 make, Button3 cancel.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    // The naming template (RG1's fourth item) and what it makes of the first URL.
    QLabel *Label8, *Label9;
    QLineEdit* Edit6;
    // Button4 sends an aria2 job's entries to aria2 instead (aria2 only).
    QPushButton *Button1, *Button2, *Button3, *Button4;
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
    void Button4Click();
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
    // BD1 picks out LastFolder, else the folder of the save name.
    void PresetPicker(const QString& save_name);
    // Edit1 and Edit5 show the folders of DLKind's manager, the shown
    // manager's kept: a Windows folder means nothing to aria2, nor the reverse.
    void ShowKindFolders();
    void KeepKindFolders();
    // aria2's download folder, an absolute Linux path ("~/" the home folder);
    // nothing, after saying what to type, for any other.
    std::optional<std::string> Aria2Folder();

    std::string first_url_;  // of the source pane when the dialog opened
    std::string FieldText(const QLineEdit* field) const;
    // The document's bytes (none lent: an empty document).
    std::string_view Source() const;

    struct KindFolders {
        QString folder, subfolder;
    };
    std::map<QString, KindFolders> kind_folders_;  // by the manager's name
    QString shown_kind_;                           // whose folders the fields show
    DialogHost host_;
    DocumentView document_;
    std::optional<JobResult> result_;
};

}  // namespace kirrow::dialogs
