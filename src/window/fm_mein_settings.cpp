// Settings of the main window: read from the ini file (or the control file)
// when the window is created, written to the ini file when it goes away.
// Also the wiring of the option, stock and archive commands.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <string>

#include "rules/control_file.h"
#include "window/link_filter_panel.h"
#include "window/fm_mein.h"
#include "dialogs/tfm_down.h"
#include "rules/local_path.h"
#include "platform/archiver.h"
#include "platform/clipboard.h"
#include "rules/ini_file.h"
#include "rules/own_file.h"

namespace kirrow::app {
namespace {

bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

// Whether some part of the rectangle lies on a screen.
bool OnSomeScreen(const QRect& rect) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect)) return true;
    }
    return false;
}

}  // namespace

QString TFmMein::IniPath() const { return JoinPath(program_folder_, kIniName); }

QString TFmMein::ControlFilePath() const { return JoinPath(program_folder_, kControlName); }

bool TFmMein::IsTrueText(const QString& text) { return app::IsTrueText(text); }

void TFmMein::FormCreate() {
    Archive->Detect();
    std::optional<QString> folder;
    if (QFileInfo::exists(ControlFilePath())) folder = ReadControlFile();
    if (folder) {
        Current = *folder;
    } else {
        ReadIniFile();
    }
    SetIriaIcon();
}

std::optional<QString> TFmMein::ReadControlFile() {
    // A FIFO or device there counts as no control file.
    std::optional<QByteArray> data = platform::ReadRegularFile(ControlFilePath());
    if (!data) return std::nullopt;
    ControlSettings control =
        ParseControlFile(std::string_view(data->constData(), static_cast<std::size_t>(data->size())));
    clipwhath->setChecked(control.clip_watch);
    zedu6zlist->setChecked(control.zedu6z);
    auto mode = static_cast<OpeMode>(control.ope_mord);
    QString to_move = control.to_move;
    if (!to_move.isEmpty() && !IsFolder(to_move)) {
        to_move.clear();
        mode = OpeMode::Keep;
    }
    Disposal->Restore(mode, to_move);
    QFile::remove(ControlFilePath());
    return control.current;
}

void TFmMein::ReadIniFile() {
    platform::IniFile ini(IniPath());
    mnDlg1->setChecked(ini.ReadBool("Dialog", "1", true));
    mnDlg2->setChecked(ini.ReadBool("Dialog", "2", true));
    // Width and height are the inner size, left and top the frame's corner:
    // what resize() and move() take, so a placement comes back unchanged.
    int w = ini.ReadInteger("Form", "Width", width());
    int h = ini.ReadInteger("Form", "Height", height());
    int top = ini.ReadInteger("Form", "Top", y());
    int left = ini.ReadInteger("Form", "Left", x());
    // A size below the smallest whole window is not taken.
    if (w > 0 && h > 0) resize(QSize(w, h).expandedTo(minimumSizeHint()));
    if (ini.Has("Form", "Top") || ini.Has("Form", "Left")) {
        QRect placed(left, top, width(), height());
        if (OnSomeScreen(placed)) move(left, top);
    }
    mnLogOn->setChecked(ini.ReadBool("Log", "OnOff", true));
    clipwhath->setChecked(ini.ReadBool("ClipBord", "Check", true));
    // The open dialog starts in the home folder until a document was opened.
    Current = ini.ReadString("Folder", "Current", QDir::homePath());
    zedu6zlist->setChecked(ini.ReadBool("Zedu6z", "Check", false));
    auto mode = static_cast<OpeMode>(ini.ReadInteger("File", "OpeMord", 0));
    QString to_move = ini.ReadString("Folder", "ToMove", QString());
    QString auto_folder = ini.ReadString("Folder", "AutoFolder", QString());
    FmDown->SetTemplate(ini.ReadString("Template", "Last", QString()));
    ReadKeptFields(ini);
    Aria2->settings.address = ini.ReadString("Aria2", "Address", QString());
    Aria2->settings.token_file = ini.ReadString("Aria2", "TokenFile", QString());
    mnAria2Start->setChecked(ini.ReadBool("Aria2", "StartOwn", true));

    if (to_move.isEmpty() || !IsFolder(to_move)) {
        to_move.clear();
        mode = OpeMode::Keep;
    }
    Disposal->Restore(mode, to_move);
    Disposal->ShowMoveFolder();
    if (!auto_folder.isEmpty() && !IsFolder(auto_folder)) auto_folder.clear();
    AutoList->SetAutoFolder(auto_folder);
    AutoList->ShowFolder();
    FromAddress.Load(ini);
}

void TFmMein::FormDestroy() {
    TheStock.Clear();
    UndoList.Clear();
    UrlList.Clear();

    platform::IniFile ini(IniPath());
    ini.WriteBool("Dialog", "1", mnDlg1->isChecked());
    ini.WriteBool("Dialog", "2", mnDlg2->isChecked());
    ini.WriteInteger("Form", "Top", y());
    ini.WriteInteger("Form", "Left", x());
    ini.WriteInteger("Form", "Width", width());
    ini.WriteInteger("Form", "Height", height());
    ini.WriteBool("Log", "OnOff", mnLogOn->isChecked());
    ini.WriteBool("ClipBord", "Check", clipwhath->isChecked());
    // The folder documents were last opened from.
    QString folder = Open1.initial_dir;
    ini.WriteString("Folder", "Current", folder.isEmpty() ? QString() : WithSlash(folder));
    ini.WriteBool("Zedu6z", "Check", zedu6zlist->isChecked());
    ini.WriteInteger("File", "OpeMord", static_cast<int>(Disposal->OpeMord()));
    ini.WriteString("Folder", "ToMove", Disposal->ToMove());
    ini.WriteString("Folder", "AutoFolder", AutoList->AutoFolder());
    ini.WriteString("Template", "Last", FmDown->Template());
    WriteKeptFields(ini);
    FromAddress.Save(ini);
    ini.WriteString("Aria2", "Address", Aria2->settings.address);
    ini.WriteString("Aria2", "TokenFile", Aria2->settings.token_file);
    ini.WriteBool("Aria2", "StartOwn", mnAria2Start->isChecked());
    ini.Save();
}

namespace {

constexpr std::string_view kFilters = "Filters";
constexpr std::string_view kFilterBar = "FilterBar";

}  // namespace

void TFmMein::ReadKeptFields(const platform::IniFile& ini) {
    for (QCheckBox* box : {CB1, CB2, CB3, CB4, CB5, cbIMG}) {
        box->setChecked(ini.ReadBool(kFilters, box->objectName().toStdString(), false));
    }
    Edit4->setText(ini.ReadString(kFilters, "Only", QString()));
    Edit5->setText(ini.ReadString(kFilters, "Also", QString()));
    FilterPanel->SetFilters(
        ini.ReadString(kFilterBar, "Exclude", QString()), ini.ReadString(kFilterBar, "Match", QString()),
        ini.ReadString(kFilterBar, "Skip", QString()), ini.ReadBool(kFilterBar, "SameHost", false));
    FilterBar1->setVisible(ini.ReadBool(kFilterBar, "Shown", false));
    FmDown->RestoreFields(ini);
}

void TFmMein::WriteKeptFields(platform::IniFile& ini) {
    for (QCheckBox* box : {CB1, CB2, CB3, CB4, CB5, cbIMG}) {
        ini.WriteBool(kFilters, box->objectName().toStdString(), box->isChecked());
    }
    ini.WriteString(kFilters, "Only", Edit4->text());
    ini.WriteString(kFilters, "Also", Edit5->text());
    ini.WriteBool(kFilterBar, "Shown", !FilterBar1->isHidden());
    ini.WriteString(kFilterBar, "Exclude", FilterPanel->ExcludeWords());
    ini.WriteString(kFilterBar, "Match", FilterPanel->MatchPattern());
    ini.WriteString(kFilterBar, "Skip", FilterPanel->SkipPattern());
    ini.WriteBool(kFilterBar, "SameHost", FilterPanel->SameHost());
    FmDown->SaveFields(ini);
}

void TFmMein::ConnectOptionCommands() {
    // Items whose check the handler sets itself: the automatic toggle of a
    // checkable action is undone before the handler runs.
    auto checked_item = [this](QAction* a, std::function<void()> handler) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            a->setChecked(!a->isChecked());
            Run(handler);
        });
    };
    checked_item(N10, [this] { N10Click(); });
    checked_item(N9, [this] { AutoList->Choose(N9); });
    checked_item(N18, [this] { AutoList->Choose(N18); });
    checked_item(N17, [this] { AutoList->TurnOff(); });
    checked_item(N13, [this] { Disposal->Choose(OpeMode::Keep); });
    checked_item(Delete1, [this] { Disposal->Choose(OpeMode::Delete); });
    checked_item(GoTo1, [this] { Disposal->Choose(OpeMode::Move); });
    // clipwhath flips its own check mark.
    OnTrigger(N21, [this] { AutoList->ChooseFolder(); });
    OnTrigger(N23, [this] { Disposal->ChooseMoveFolder(); });
    OnTrigger(btStokIn, [this] { StockIn(); });
    OnTrigger(btStokOut, [this] { btStokOutClick(); });
    OnTrigger(btStokclr, [this] { btStokclrClick(); });
    OnTrigger(mnArch, [this] { mnArchClick(); });
    connect(btFromClip, &QPushButton::clicked, this, [this] { Run([this] { btFromClipClick(); }); });
}

}  // namespace kirrow::app
