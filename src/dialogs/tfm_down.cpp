/*
 * Collects folder, sorting and naming choices, then turns the document's lines into a job or
 * renames the entries of one. ShowModal keeps the document, FormShow fits the fields to DLKind and
 * DLMode, which must be set by then, and the modal run follows. Button2Click and Button4Click run
 * a step that fills result_ before accept(), and ShowModal hands it over. The conversion is done
 * by CreateJob and RenameJob through host_.Work, on field values read beforehand. Folders are
 * remembered per manager in kind_folders_, which SaveFields and RestoreFields carry through the
 * settings.
 */
#include "dialogs/tfm_down.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "language/core_text.h"
#include "rules/local_path.h"
#include "rules/pane_text.h"
#include "convert/job_create.h"
#include "convert/job_reader.h"
#include "convert/name_template.h"
#include "convert/url.h"
#include "dialogs/dialog_support.h"
#include "dialogs/radio_group.h"
#include "platform/folder_picker.h"
#include "platform/platform.h"
#include "rules/ini_file.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::dialogs {
namespace {

using app::Utf8;

using Kind = kirrow::DLKind;

// The kind's row of the kind table, as the dialog shows it.
QString CaptionName(Kind kind) { return Utf8(KindInfo(kind).caption); }

// The job file's extension and save type.
struct OutputType {
    QString ext;
    SaveType type;
};
OutputType OutputOf(Kind kind) { return {Utf8(KindInfo(kind).extension), KindInfo(kind).save_type}; }

// What a document must be named to be renamed as this kind, and the
// manager's name in the message when it is not.
struct ModifyType {
    QString ext;
    QString manager;
};
ModifyType ModifyOf(Kind kind) { return {Utf8(KindInfo(kind).extension), Utf8(KindInfo(kind).modify_name)}; }

// The free sub-folder's hint, with the separator the kind's folders take.
QString SubFolderHint(Kind kind) {
    // The choice comes from the kind table, so a new kind gets its hint from its row without a
    // change here.
    return KindInfo(kind).slash_only
               ? QCoreApplication::translate("kirrow::dialogs::TFmDown",
                                             "（xx/xx/のように / で区切って複数可）")
               : QCoreApplication::translate("kirrow::dialogs::TFmDown",
                                             "（xx\\xx\\のように \\ で区切って複数可）");
}

}  // namespace

TFmDown::TFmDown(const DialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("FmDown"));
    platform::SetDialogFrame(this);
    setWindowTitle(tr("ダウンロード先指定"));
    setModal(true);
    // Holds the folder, sorting and naming rows but not the buttons, so CheckExtension can lock
    // all input with one setEnabled and still leave cancel usable.
    Fields = new QWidget(this);
    Fields->setObjectName(QStringLiteral("Fields"));
    auto* fields = new QVBoxLayout(Fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(BuildFolderRow());
    fields->addWidget(BuildSortFolders());
    fields->addWidget(BuildNaming());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Fields);
    layout->addWidget(BuildButtons());
    // Sized by its contents and not by the user: a window manager that
    // frames a resizable dialog with a maximise button leaves it out.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    BD1 = new platform::FolderPicker(this);
    // Needs the widgets built: the pointers it takes have no initial value before the Build
    // methods have run. The two calls after it grey the fields to match the initial radio choices,
    // as nothing has been clicked yet.
    Connect();
    RG1Click();
    RG2Click();
}

QWidget* TFmDown::BuildFolderRow() {
    auto* grid = MakeBox<QGridLayout>(Fields);
    QWidget* box = grid->parentWidget();
    Label1 = MakeLabel(box, "Label1", tr("ダウンロード先フォルダ"));
    Edit1 = MakeEdit(box, "Edit1");
    Edit1->setMinimumWidth(300);
    Button1 = MakeButton(box, "Button1", tr("選択"));
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Button1, 1, 1);
    return box;
}

QWidget* TFmDown::BuildSortFolders() {
    auto* grid = MakeBox<QGridLayout>(Fields);
    QWidget* box = grid->parentWidget();
    // The item order is a contract: RG2Click compares the index with kLevelFolders and
    // kFreeSubFolder, CreateStep passes it on as fields.sort, and SaveFields stores it as a
    // number. A further item would also need a wider clamp in RestoreFields.
    RG2 = new TRadioGroup("RG2", tr("振り分けフォルダ"), {tr("なし"), tr("自動作成"), tr("任意作成")},
                          Qt::Horizontal, box);
    Label4 = MakeLabel(box, "Label4", tr("作成フォルダは URL 下から"));
    Edit4 = MakeEdit(box, "Edit4");
    Edit4->setText(QStringLiteral("1"));
    Edit4->setMaximumWidth(50);
    Label5 = MakeLabel(box, "Label5", tr("段分"));
    cbDanOnly = MakeCheckBox(box, "cbDanOnly", tr("該当段だけを使う"));
    Label6 = MakeLabel(box, "Label6", tr("任意フォルダ"));
    Edit5 = MakeEdit(box, "Edit5");
    // DLKind still has its default here; FormShow writes the hint again for the kind the window
    // has set.
    Label7 = MakeLabel(box, "Label7", SubFolderHint(DLKind));
    grid->addWidget(RG2, 0, 0, 1, 4);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(Edit4, 1, 1);
    grid->addWidget(Label5, 1, 2);
    grid->addWidget(cbDanOnly, 1, 3);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(Edit5, 2, 1, 1, 3);
    grid->addWidget(Label7, 3, 1, 1, 3);
    return box;
}

QWidget* TFmDown::BuildNaming() {
    auto* grid = MakeBox<QGridLayout>(Fields);
    QWidget* box = grid->parentWidget();
    // The index is cast straight to Naming, so the items must stay in the order of that enum.
    RG1 = new TRadioGroup("RG1", tr("保存ファイル名の設定"),
                          {tr("デフォルトのファイル名を使う"), tr("任意のファイル名を作成する"),
                           tr("任意の文字・数字をデフォルトに追加する"), tr("テンプレート")},
                          Qt::Vertical, box);
    Label2 = MakeLabel(box, "Label2", tr("ファイル名の基本文字列"));
    Edit2 = MakeEdit(box, "Edit2");
    Label3 = MakeLabel(box, "Label3", tr("付加する数字の初期値"));
    Edit3 = MakeEdit(box, "Edit3");
    CheckBox1 = MakeCheckBox(box, "CheckBox1", tr("数字を基本文字列の前にする"));
    grid->addWidget(RG1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(CheckBox1, 3, 1);
    Label8 =
        MakeLabel(box, "Label8", tr("テンプレート（*name* *ext* *num* *host* *dir* *date*、/ でフォルダ）"));
    Edit6 = MakeEdit(box, "Edit6");
    Label9 = MakeLabel(box, "Label9", QString());
    grid->addWidget(Label8, 4, 0, 1, 2);
    grid->addWidget(Edit6, 5, 0, 1, 2);
    grid->addWidget(Label9, 6, 0, 1, 2);
    return box;
}

QWidget* TFmDown::BuildButtons() {
    auto* row = MakeBox<QHBoxLayout>(this);
    QWidget* box = row->parentWidget();
    Button2 = MakeButton(box, "Button2", tr("作　成"));
    Button2->setDefault(true);  // Enter in a field makes the job
    Button3 = MakeButton(box, "Button3", tr("キャンセル"));
    Button4 = MakeButton(box, "Button4", tr("aria2へ送信"));
    row->addStretch();
    row->addWidget(Button2);
    row->addWidget(Button4);
    row->addWidget(Button3);
    return box;
}

void TFmDown::Connect() {
    // Wraps a handler in the host's guard, which shows an error the handler lets out instead of
    // letting it leave a Qt slot. The radio groups and the preview are connected directly, without
    // the guard.
    auto run = [this](QAbstractButton* b, void (TFmDown::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, handler] { host_.run([this, handler] { (this->*handler)(); }); });
    };
    connect(RG1, &TRadioGroup::Clicked, this, [this] { RG1Click(); });
    connect(RG2, &TRadioGroup::Clicked, this, [this] { RG2Click(); });
    run(cbDanOnly, &TFmDown::cbDanOnlyClick);
    run(Button1, &TFmDown::Button1Click);
    run(Button2, &TFmDown::Button2Click);
    run(Button4, &TFmDown::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // These three feed the preview: Edit1 influences the folder separator, Edit3 gives the start
    // of *num*, and Edit6 is the template. Edit2 plays no part in a template.
    for (QLineEdit* e : {Edit1, Edit3, Edit6}) {
        connect(e, &QLineEdit::textChanged, this, [this] { ShowTemplatePreview(); });
    }
}

std::optional<JobResult> TFmDown::ShowModal(const DocumentView& document) {
    // The copied view shares ownership of the source bytes, which keeps them alive for Source()
    // during the run. Resetting result_ drops what an earlier run left there.
    document_ = document;
    result_.reset();
    FormShow();
    if (host_.platform.RunModal(this) != QDialog::Accepted) return std::nullopt;
    return std::move(result_);
}

// ---- Opening ----

void TFmDown::FormShow() {
    // Sending is offered just for an aria2 job made from a URL list, so the button is hidden for
    // other kinds and for renaming.
    Button4->setVisible(DLKind == Kind::Aria2 && DLMode == DownMode::Create);
    ShowKindFolders();
    // Has to come before RG1Click, which ends in ShowTemplatePreview and reads first_url_; the
    // other way round the example would be made from the previous document's URL.
    FindFirstUrl();
    // Undoes the lock CheckExtension may have left at an earlier opening. Button2 is freed at the
    // end of the method, which a failed check does not reach.
    Fields->setEnabled(true);
    RG1Click();
    RG2Click();
    if (DLMode == DownMode::Modify && !CheckExtension()) return;

    // The free sub-folder's levels are separated as the kind's folders are.
    Label7->setText(SubFolderHint(DLKind));
    setWindowTitle(
        (DLMode == DownMode::Modify ? tr("%1用ダウンロードファイル修正") : tr("%1用ダウンロードファイル作成"))
            .arg(CaptionName(DLKind)));
    if (DLMode == DownMode::Modify) {
        SetEditEnabled(Edit2, true);
        SetEditEnabled(Edit3, true);
        SetEditEnabled(Edit1, false);
        // SetItemIndex sends no click signal, hence the two handlers called by hand below.
        // Renaming takes the base name, the start number and the number's position, so the groups
        // are locked on choices that leave those three fields open.
        RG2->SetItemIndex(0);
        RG1->SetItemIndex(static_cast<int>(kNewNames));
        RG1Click();
        RG2Click();
        RG1->setEnabled(false);
        RG2->setEnabled(false);
    } else {
        SetEditEnabled(Edit1, true);
        RG1->setEnabled(true);
        RG2->setEnabled(true);
    }
    Button2->setEnabled(true);
}

bool TFmDown::CheckExtension() {
    // Lower-cased before an exact comparison, so capitals in the document name do not matter,
    // while the table's extension has to be in lower case to match.
    QString ext = app::LocalFileExt(document_.name).toLower();
    ModifyType expected = ModifyOf(DLKind);
    if (ext == expected.ext) return true;
    Say(tr("拡張子 %1 のファイルは、変換指定された %2 ファイルではありません").arg(ext, expected.manager));
    // Nothing can be carried out: only the cancel button stays usable.
    Button2->setEnabled(false);
    Fields->setEnabled(false);
    return false;
}

// ---- Enable rules ----

void TFmDown::RG1Click() {
    // Default names grey out all the naming fields, the template opens Edit3 and Edit6, and the
    // other two choices open Edit2, Edit3 and CheckBox1.
    bool on = static_cast<Naming>(RG1->ItemIndex()) != kDefaultNames;
    // A template takes only the start of its *num*.
    bool tpl = static_cast<Naming>(RG1->ItemIndex()) == kTemplateNames;
    SetEditEnabled(Edit2, on && !tpl);
    SetEditEnabled(Edit3, on);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, Label2}) w->setEnabled(on && !tpl);
    Label3->setEnabled(on);
    SetEditEnabled(Edit6, tpl);
    Label8->setEnabled(tpl);
    Label9->setEnabled(tpl);
    ShowTemplatePreview();
}

void TFmDown::RG2Click() {
    // With neither choice selected both flags are false and the level and sub-folder fields are
    // greyed. Greyed fields keep their text, and CreateStep still passes it on, with fields.sort
    // beside it.
    bool levels = RG2->ItemIndex() == kLevelFolders;
    bool free = RG2->ItemIndex() == kFreeSubFolder;
    Label4->setEnabled(levels);
    Label5->setEnabled(levels);
    SetEditEnabled(Edit4, levels);
    Label6->setEnabled(free);
    Label7->setEnabled(free);
    SetEditEnabled(Edit5, free);
}

// With 2 in Edit4 the row reads 2段分, two levels' worth, or, with the box ticked, 2段目, the second
// level alone.
void TFmDown::cbDanOnlyClick() { Label5->setText(cbDanOnly->isChecked() ? tr("段目") : tr("段分")); }

// ---- Folder choice ----

void TFmDown::PresetPicker(const QString& save_name) {
    BD1->SetPreselection(LastFolder, app::LocalDirOf(save_name));
}

bool TFmDown::PickFolder(const QString& caption, QString& folder, const QString& save_name) {
    // BD1 also serves Button1Click, so its own caption is put back whether or not a folder was
    // chosen. LastFolder is read as the starting point but not changed here.
    QString own_caption = BD1->windowTitle();
    BD1->setWindowTitle(caption);
    PresetPicker(save_name);
    bool chosen = BD1->Execute(host_.platform);
    BD1->setWindowTitle(own_caption);
    if (chosen) folder = BD1->Folder();
    return chosen;
}

void TFmDown::Button1Click() {
    PresetPicker(document_.save_name);
    if (!BD1->Execute(host_.platform)) return;
    QString folder = BD1->Folder().trimmed();
    // A folder that already ends in either separator is left as it is. Otherwise one is added to
    // suit the folder and the kind; toStdString gives UTF-8, so that code page is passed and not
    // the document's.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) {
        folder += QChar::fromLatin1(FolderSeparator(folder.toStdString(), DLKind, CodePage::Utf8));
    }
    Edit1->setText(folder);
    LastFolder = folder;
}

// ---- Carrying out ----

void TFmDown::Button2Click() {
    DanOnly = cbDanOnly->isChecked();
    // A step that returns false has already told the user why, so the dialog just stays open with
    // its fields intact. On true it has filled result_, which the lines below dereference.
    bool done = DLMode == DownMode::Modify ? RenameStep() : CreateStep();
    if (!done) return;
    OutputType output = OutputOf(DLKind);
    result_->ext = output.ext;
    result_->save_type = output.type;
    accept();
}

void TFmDown::Button4Click() {
    DanOnly = cbDanOnly->isChecked();
    // No mode test is needed, since FormShow shows this button in create mode only. The extension
    // stays empty and the save type Text, because the document is not replaced.
    if (!CreateStep()) return;
    result_->send = true;
    accept();
}

bool TFmDown::CreateStep() {
    JobFields fields;
    fields.folder = FieldText(Edit1);
    // For a kind that is not a Windows program the raw field is replaced by the checked and
    // expanded folder.
    if (!KindInfo(DLKind).windows_program) {
        std::optional<std::string> folder = Aria2Folder();
        if (!folder) return false;
        fields.folder = *folder;
    }
    fields.sort = RG2->ItemIndex();
    fields.levels = FieldText(Edit4);
    fields.level_only = cbDanOnly->isChecked();
    fields.subfolder = FieldText(Edit5);
    fields.naming = static_cast<Naming>(RG1->ItemIndex());
    fields.base_name = FieldText(Edit2);
    fields.start = FieldText(Edit3);
    fields.number_first = CheckBox1->isChecked();
    // Stored before the job is made, so the choice is kept even when CreateJob refuses.
    NameMode = fields.naming;

    // Read here and not in the lambda: the work may run off the GUI thread, where widgets must not
    // be touched. If it is stopped, Work throws, the code below is skipped and result_ stays
    // empty.
    std::string naming = FieldText(Edit6);
    JobOutcome outcome;
    host_.Work(
        [&] { outcome = CreateJob(SplitLines(Source()), DLKind, fields, document_.code_page, naming); });
    if (outcome.status != JobOutcome::Done) {
        Say(language::CoreText(outcome.message));
        return false;
    }
    result_ = JobResult{std::move(outcome.text), {}, SaveType::Text, outcome.same_names, outcome.shortened};
    return true;
}

bool TFmDown::RenameStep() {
    RenameFields fields;
    fields.base_name = FieldText(Edit2);
    fields.start = FieldText(Edit3);
    fields.number_first = CheckBox1->isChecked();

    RenameOutcome outcome;
    // As in CreateStep, the fields are filled before the work starts and the lambda touches no
    // widget.
    host_.Work([&] { outcome = RenameJob(SplitLines(Source()), DLKind, fields, document_.code_page); });
    if (!outcome.done) {
        Say(language::CoreText(outcome.message));
        return false;
    }
    result_ = JobResult{std::move(outcome.text), {}, SaveType::Text};
    return true;
}

// ---- Naming template ----

// The first line of the source text that is a download URL.
void TFmDown::FindFirstUrl() {
    first_url_.clear();
    // Read in place up to that line: a big list is neither copied nor split.
    DocLines::OfText(Source()).Any([&](std::string_view line) {
        // Blank lines and lines that are not download URLs are passed over, and returning true
        // ends the search. Without a match first_url_ stays empty.
        std::string_view url = Trim(line);
        if (url.empty() || !IsDownloadUrl(url, document_.code_page)) return false;
        // Copied, because the view points into the document's bytes while first_url_ is read on
        // later edits.
        first_url_ = std::string(url);
        return true;
    });
}

std::string_view TFmDown::Source() const {
    // The view borrows from document_, so it must not be kept beyond the next ShowModal, which
    // stores another document.
    return document_.source ? std::string_view(*document_.source) : std::string_view();
}

void TFmDown::ShowTemplatePreview() {
    if (static_cast<Naming>(RG1->ItemIndex()) != kTemplateNames) {
        Label9->clear();
        return;
    }
    CodePage cp = document_.code_page;
    char separator = FolderSeparator(Trim(FieldText(Edit1)), DLKind, cp);
    // aria2 names are written in UTF-8: escapes of UTF-8 in the URL read as such.
    const bool utf8_names = DLKind == Kind::Aria2 && cp == CodePage::Cp932;
    TemplatePreview preview = PreviewTemplate(FieldText(Edit6), first_url_, FieldText(Edit3), separator, cp,
                                              NamePlusRule(DLKind), utf8_names);
    // An error takes the place of the example, and a template that yields no text clears the
    // label, so an outdated example does not linger.
    if (!preview.ok)
        Label9->setText(language::CoreText(preview.error));
    else if (!preview.text.empty())
        Label9->setText(tr("作成例：") + app::ToPaneText(preview.text, cp));
    else
        Label9->clear();
}

void TFmDown::Say(const QString& text) { CentredNotice(host_.platform, this, text); }

std::string TFmDown::FieldText(const QLineEdit* field) const {
    return app::FieldBytes(field->text(), document_.code_page);
}

// ---- Each manager's folders ----

void TFmDown::KeepKindFolders() {
    // With no manager shown yet, as at the first opening or after RestoreFields, the fields belong
    // to nobody and are not stored.
    if (!shown_kind_.isEmpty()) kind_folders_[shown_kind_] = {Edit1->text(), Edit5->text()};
}

void TFmDown::ShowKindFolders() {
    QString kind = CaptionName(DLKind);
    // Reopening for the same manager leaves the fields as they were last typed.
    if (kind == shown_kind_) return;
    // The order matters: the old texts are stored under the old shown_kind_ before setText
    // replaces them, and shown_kind_ moves on last. For a manager without an entry operator[]
    // makes an empty one, so its fields start blank.
    KeepKindFolders();
    const KindFolders& shown = kind_folders_[kind];
    Edit1->setText(shown.folder);
    Edit5->setText(shown.subfolder);
    shown_kind_ = kind;
}

std::optional<std::string> TFmDown::Aria2Folder() {
    QString folder = Edit1->text().trimmed();
    if (folder.isEmpty()) return FieldText(Edit1);  // the create step's own message
    // mid(1) drops the ~ and keeps the slash: with /home/user as home, ~/dl becomes /home/user/dl
    // and ~ alone becomes /home/user. A form such as ~other/dl is not expanded and fails the
    // leading slash test below.
    if (folder == u'~' || folder.startsWith(QLatin1String("~/"))) folder = QDir::homePath() + folder.mid(1);
    bool linux_path = folder.startsWith(u'/') && !folder.contains(u'\\');
    // A backslash in Edit5 counts only while RG2 selects the free sub-folder; text left there
    // under another choice does not block the job.
    bool sub_ok = RG2->ItemIndex() != kFreeSubFolder || !Edit5->text().contains(u'\\');
    if (!linux_path || !sub_ok) {
        Say(
            tr("aria2 のダウンロード先フォルダは Linux の絶対パスで指定してください"
               "（/ で始まり、区切りは /。~/ はホームフォルダ）。例: /home/user/dl、~/dl"));
        return std::nullopt;
    }
    return app::FieldBytes(folder, document_.code_page);
}

// ---- Kept across runs ----

// The settings' section of the dialog's fields, and its keys.
constexpr std::string_view kDownSection = "Down";

void TFmDown::SaveFields(platform::IniFile& ini) {
    // Moves the texts now shown into kind_folders_; without it the loop below would miss the
    // latest edits to them.
    KeepKindFolders();
    ini.WriteInteger(kDownSection, "Sort", RG2->ItemIndex());
    ini.WriteString(kDownSection, "Levels", Edit4->text());
    ini.WriteBool(kDownSection, "LevelOnly", cbDanOnly->isChecked());
    ini.WriteInteger(kDownSection, "Naming", RG1->ItemIndex());
    ini.WriteString(kDownSection, "BaseName", Edit2->text());
    ini.WriteString(kDownSection, "Start", Edit3->text());
    ini.WriteBool(kDownSection, "NumberFirst", CheckBox1->isChecked());
    for (const auto& [kind, folders] : kind_folders_) {
        // RestoreFields builds the same key from the caption, so folders stored under a caption
        // that is later changed would no longer be found.
        std::string key = kind.toStdString();
        ini.WriteString(kDownSection, key + "Folder", folders.folder);
        ini.WriteString(kDownSection, key + "SubFolder", folders.subfolder);
    }
}

void TFmDown::RestoreFields(const platform::IniFile& ini) {
    // The current value serves as default, so a missing key changes nothing. A stored number
    // outside the items is pulled into range: 7 becomes 2 and -1 becomes 0.
    RG2->SetItemIndex(std::clamp(ini.ReadInteger(kDownSection, "Sort", RG2->ItemIndex()), 0, 2));
    Edit4->setText(ini.ReadString(kDownSection, "Levels", Edit4->text()));
    cbDanOnly->setChecked(ini.ReadBool(kDownSection, "LevelOnly", cbDanOnly->isChecked()));
    RG1->SetItemIndex(std::clamp(ini.ReadInteger(kDownSection, "Naming", RG1->ItemIndex()), 0, 3));
    Edit2->setText(ini.ReadString(kDownSection, "BaseName", Edit2->text()));
    Edit3->setText(ini.ReadString(kDownSection, "Start", Edit3->text()));
    CheckBox1->setChecked(ini.ReadBool(kDownSection, "NumberFirst", CheckBox1->isChecked()));
    kind_folders_.clear();
    for (const DLKindInfo& info : kDLKinds) {
        QString kind = Utf8(info.caption);
        std::string key = kind.toStdString();
        KindFolders folders{ini.ReadString(kDownSection, key + "Folder", {}),
                            ini.ReadString(kDownSection, key + "SubFolder", {})};
        // A manager with nothing stored gets no entry here; ShowKindFolders makes a blank one when
        // it is needed.
        if (!folders.folder.isEmpty() || !folders.subfolder.isEmpty()) kind_folders_[kind] = folders;
    }
    // The next opening shows its manager's.
    shown_kind_.clear();
    // The fields are emptied together with shown_kind_. Had that kept its name, the next
    // ShowKindFolders would either skip loading the restored folders or store these blank texts
    // over that manager's.
    Edit1->clear();
    Edit5->clear();
    // The setters above send no click signals, so the enable rules and the level label are brought
    // up to date by hand.
    RG1Click();
    RG2Click();
    cbDanOnlyClick();
}

QString TFmDown::Template() const { return Edit6->text(); }

void TFmDown::SetTemplate(const QString& text) { Edit6->setText(text); }

}  // namespace kirrow::dialogs
