#include "dialogs/tfm_down.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/fm_mein.h"
#include "app/local_path.h"
#include "app/pane_text.h"
#include "convert/job_create.h"
#include "convert/job_reader.h"
#include "dialogs/dialog_support.h"
#include "dialogs/radio_group.h"
#include "platform/folder_picker.h"
#include "text/line_store.h"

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

}  // namespace

TFmDown::TFmDown(app::TFmMein& owner) : QDialog(&owner), owner_(owner) {
    setObjectName(QStringLiteral("FmDown"));
    setWindowTitle(QStringLiteral("ダウンロード先指定"));
    setModal(true);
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
    BD1 = new platform::FolderPicker(this);
    Connect();
    RG1Click();
    RG2Click();
}

QWidget* TFmDown::BuildFolderRow() {
    auto* box = new QWidget(Fields);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    Label1 = MakeLabel(box, "Label1", QStringLiteral("ダウンロード先フォルダ"));
    Edit1 = MakeEdit(box, "Edit1");
    Edit1->setMinimumWidth(300);
    Button1 = MakeButton(box, "Button1", QStringLiteral("選択"));
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Button1, 1, 1);
    return box;
}

QWidget* TFmDown::BuildSortFolders() {
    auto* box = new QWidget(Fields);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    RG2 = new TRadioGroup("RG2", QStringLiteral("振り分けフォルダ"),
                          {QStringLiteral("なし"), QStringLiteral("自動作成"), QStringLiteral("任意作成")},
                          Qt::Horizontal, box);
    Label4 = MakeLabel(box, "Label4", QStringLiteral("作成フォルダは URL 下から"));
    Edit4 = MakeEdit(box, "Edit4");
    Edit4->setText(QStringLiteral("1"));
    Edit4->setMaximumWidth(50);
    Label5 = MakeLabel(box, "Label5", QStringLiteral("段分"));
    cbDanOnly = new QCheckBox(QStringLiteral("該当段だけを使う"), box);
    cbDanOnly->setObjectName(QStringLiteral("cbDanOnly"));
    Label6 = MakeLabel(box, "Label6", QStringLiteral("任意フォルダ"));
    Edit5 = MakeEdit(box, "Edit5");
    Label7 = MakeLabel(box, "Label7", QStringLiteral("（xx\\xx\\のように \\ で区切って複数可）"));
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
    auto* box = new QWidget(Fields);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    RG1 = new TRadioGroup(
        "RG1", QStringLiteral("保存ファイル名の設定"),
        {QStringLiteral("デフォルトのファイル名を使う"), QStringLiteral("任意のファイル名を作成する"),
         QStringLiteral("任意の文字・数字をデフォルトに追加する")},
        Qt::Vertical, box);
    Label2 = MakeLabel(box, "Label2", QStringLiteral("ファイル名の基本文字列"));
    Edit2 = MakeEdit(box, "Edit2");
    Label3 = MakeLabel(box, "Label3", QStringLiteral("付加する数字の初期値"));
    Edit3 = MakeEdit(box, "Edit3");
    CheckBox1 = new QCheckBox(QStringLiteral("数字を基本文字列の前にする"), box);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    grid->addWidget(RG1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(CheckBox1, 3, 1);
    return box;
}

QWidget* TFmDown::BuildButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    Button2 = MakeButton(box, "Button2", QStringLiteral("作　成"));
    Button3 = MakeButton(box, "Button3", QStringLiteral("キャンセル"));
    row->addStretch();
    row->addWidget(Button2);
    row->addWidget(Button3);
    return box;
}

void TFmDown::Connect() {
    auto run = [this](QAbstractButton* b, void (TFmDown::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, handler] { owner_.Run([this, handler] { (this->*handler)(); }); });
    };
    connect(RG1, &TRadioGroup::Clicked, this, [this] { RG1Click(); });
    connect(RG2, &TRadioGroup::Clicked, this, [this] { RG2Click(); });
    run(cbDanOnly, &TFmDown::cbDanOnlyClick);
    run(Button1, &TFmDown::Button1Click);
    run(Button2, &TFmDown::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

int TFmDown::ShowModal() {
    FormShow();
    return owner_.Platform().RunModal(this);
}

// ---- Opening ----

void TFmDown::FormShow() {
    Fields->setEnabled(true);
    RG1Click();
    RG2Click();
    if (DLMode == DownMode::Modify && !CheckExtension()) return;

    setWindowTitle(CaptionName(DLKind) + QStringLiteral("用ダウンロードファイル") +
                   (DLMode == DownMode::Modify ? QStringLiteral("修正") : QStringLiteral("作成")));
    if (!BD1->HasRoot()) {
        // A folder that is gone would leave nothing to choose; the root is
        // then taken at a later opening.
        QString folder = app::LocalDirOf(owner_.Save1.file_name);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) BD1->SetRoot(folder);
    }
    if (DLMode == DownMode::Modify) {
        SetEditEnabled(Edit2, true);
        SetEditEnabled(Edit3, true);
        SetEditEnabled(Edit1, false);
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
    QString name = owner_.HC1->model()->headerData(0, Qt::Horizontal).toString();
    QString ext = app::LocalFileExt(name).toLower();
    ModifyType expected = ModifyOf(DLKind);
    if (ext == expected.ext) return true;
    Say(QStringLiteral("拡張子 ") + ext + QStringLiteral(" のファイルは、変換指定された ") +
        expected.manager + QStringLiteral(" ファイルではありません"));
    // Nothing can be carried out: only the cancel button stays usable.
    Button2->setEnabled(false);
    Fields->setEnabled(false);
    return false;
}

// ---- Enable rules ----

void TFmDown::RG1Click() {
    bool on = static_cast<Naming>(RG1->ItemIndex()) != kDefaultNames;
    SetEditEnabled(Edit2, on);
    SetEditEnabled(Edit3, on);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, Label2, Label3}) {
        w->setEnabled(on);
    }
}

void TFmDown::RG2Click() {
    bool levels = RG2->ItemIndex() == kLevelFolders;
    bool free = RG2->ItemIndex() == kFreeSubFolder;
    Label4->setEnabled(levels);
    Label5->setEnabled(levels);
    SetEditEnabled(Edit4, levels);
    Label6->setEnabled(free);
    Label7->setEnabled(free);
    SetEditEnabled(Edit5, free);
}

void TFmDown::cbDanOnlyClick() {
    Label5->setText(cbDanOnly->isChecked() ? QStringLiteral("段目") : QStringLiteral("段分"));
}

// ---- Folder choice ----

void TFmDown::Button1Click() {
    BD1->SetPreselection(LastFolder);
    if (!BD1->Execute(owner_.Platform())) return;
    QString folder = BD1->Folder().trimmed();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) {
        folder += QChar::fromLatin1(FolderSeparator(folder.toStdString(), DLKind, CodePage::Utf8));
    }
    Edit1->setText(folder);
    LastFolder = folder;
}

// ---- Carrying out ----

void TFmDown::Button2Click() {
    DanOnly = cbDanOnly->isChecked();
    bool done = DLMode == DownMode::Modify ? RenameStep() : CreateStep();
    if (!done) return;
    OutputType output = OutputOf(DLKind);
    owner_.SetOutputName(output.ext, output.type);
    accept();
}

bool TFmDown::CreateStep() {
    JobFields fields;
    fields.folder = owner_.FieldText(Edit1);
    fields.sort = RG2->ItemIndex();
    fields.levels = owner_.FieldText(Edit4);
    fields.level_only = cbDanOnly->isChecked();
    fields.subfolder = owner_.FieldText(Edit5);
    fields.naming = static_cast<Naming>(RG1->ItemIndex());
    fields.base_name = owner_.FieldText(Edit2);
    fields.start = owner_.FieldText(Edit3);
    fields.number_first = CheckBox1->isChecked();
    NameMode = fields.naming;

    std::string source = owner_.PaneBytes(owner_.Btext);
    JobOutcome outcome = CreateJob(SplitLines(source), DLKind, fields, owner_.DocCodePage);
    if (outcome.status != JobOutcome::Done) {
        Say(Utf8(outcome.message));
        return false;
    }
    owner_.SaveUndo();
    owner_.SetSourceText(owner_.Display(outcome.text));
    return true;
}

bool TFmDown::RenameStep() {
    RenameFields fields;
    fields.base_name = owner_.FieldText(Edit2);
    fields.start = owner_.FieldText(Edit3);
    fields.number_first = CheckBox1->isChecked();

    std::string source = owner_.PaneBytes(owner_.Btext);
    RenameOutcome outcome = RenameJob(SplitLines(source), DLKind, fields, owner_.DocCodePage);
    if (!outcome.done) {
        Say(Utf8(outcome.message));
        return false;
    }
    owner_.SaveUndo();
    owner_.SetSourceText(owner_.Display(outcome.text));
    return true;
}

void TFmDown::Say(const QString& text) { CentredNotice(owner_, this, text); }

}  // namespace kirrow::dialogs
