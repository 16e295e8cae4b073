// The main window: its creation, layout and looks, and reporting (message
// boxes, status bar, progress bar, conversion log). Its controls, menus and
// tool bar are built in fm_mein_setup.cpp.
#include "window/fm_mein.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>

#include <exception>
#include <new>

#include "rules/local_path.h"
#include "window/pane_document.h"
#include "rules/pane_text.h"
#include "rules/program_folder.h"
#include "window/tool_icon.h"
#include "rules/own_file.h"
#include "language/core_text.h"
#include "text/errors.h"
#include "text/log_text.h"

// The icons live in the static library; their registration must be pulled in.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace kirrow::app {

using platform::Answer;
using platform::MsgKind;

namespace {

constexpr int kPanelHeight = 32;
constexpr int kHeaderHeight = 17;
constexpr int kPaneWidth = 273;
// At the smallest client width the panes and the column fill it exactly: 273 + 95 + 273 = 641.
constexpr int kMiddleWidth = 95;
// The design's client area width, and the height the panel, the header and
// the middle column (down to "消去") need.
constexpr int kMinClientWidth = 641;
// SpB2, the lowest control of the column, ends at 232 + 24 = 256, so 262 leaves 6 pixels below it;
// the sum is 32 + 17 + 262 = 311.
constexpr int kMinClientHeight = kPanelHeight + kHeaderHeight + 262;

}  // namespace

TFmMein::TFmMein(platform::Platform& platform, QWidget* parent) : QMainWindow(parent), platform_(platform) {
    InitIconResources();
    setObjectName(QStringLiteral("FmMein"));
    setWindowTitle(kTitle);
    setAcceptDrops(true);
    program_folder_ = ProgramFolder();
    Archive = std::make_unique<LzhArchive>(platform_);

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStopCommand();
    BuildWorkspace();
    BuildStatusBar();
    ConnectCommands();
    BuildOptionFolders();
    BuildClipboardWatch();
    ConnectOptionCommands();
    ConnectJobCommands();
    BuildAria2();
    BuildListingFilters();
    BuildAddressOpen();

    // The creation step.
    UrlList.Clear();
    UndoList.Clear();
    Current = QDir::homePath();
    Open1.filter = QStringLiteral(
        "HTML(*.htm,*.html,*.shtml)|*.htm;*.html;*.shtml|テキスト(*.txt)|*.txt|GetRight(*.grx)|*.grx|"
        "ReGet(*.wrg)|*.wrg|Iria(*.iri)|*.iri|全てのファイル(*.*)|*.*");
    Open1.filter_index = 1;
    Open1.multi_select = true;
    Save1.filter = QStringLiteral(
        "テキスト(*.txt)|*.txt|URLリスト(*.lst)|*.lst|GetRight(*.grx)|*.grx|ReGet(*.wrg)|*.wrg|"
        "iria(*.iri)|*.iri|HTML(*.htm,*.html)|*.html|その他(*.*)|*.*");
    Save1.filter_index = 1;
    Save1.default_ext = QStringLiteral("txt");
    Save1.overwrite_prompt = true;

    // No control is cut off at the smallest size: the bars come on top of it.
    centralWidget()->setMinimumSize(kMinClientWidth, kMinClientHeight);
    // 649 by 456, made larger in either direction where the minimum hint asks for more.
    resize(QSize(649, 396 + 60).expandedTo(minimumSizeHint()));
    CreateJobDialogs();  // before the settings, which fill the dialog's kept fields
    FormCreate();
    LayoutPanes();
    // Set after FormCreate, so that the paths follow whatever Current holds by then.
    Save1.file_name = JoinPath(Current, QStringLiteral("新規文書.txt"));
    Open1.initial_dir = Current;
    Save1.initial_dir = Current;
    LogFileName = JoinPath(program_folder_, QStringLiteral("LogFile.txt"));
}

TFmMein::~TFmMein() {
    // An exception leaving a destructor would end the program, so Run catches it and reports it.
    Run([this] { FormDestroy(); });
}

// A control that was never given a look reads as 0, so code that takes any widget must test the
// property for validity first, as eventFilter does.
Look TFmMein::LookOf(const QWidget* control) const {
    return static_cast<Look>(control->property("look").toInt());
}

// The look is kept as a property on the control and shown through its Base colour. It does not
// disable anything: a locked control is kept from the focus by eventFilter.
void TFmMein::SetLook(QWidget* control, Look look) {
    control->setProperty("look", static_cast<int>(look));
    QPalette p = control->palette();
    // The colours come from the application's palette, because the control's own Base may still
    // hold the colour of its last look.
    QPalette system = QApplication::palette();
    QColor colour;
    switch (look) {
        case Look::Locked:
            colour = QColor(0xB4, 0xB4, 0xB4);
            break;  // active border
        case Look::Active:
            colour = system.color(QPalette::Base);
            break;
        case Look::Inactive:
            colour = system.color(QPalette::Button);
            break;
    }
    p.setColor(QPalette::Base, colour);
    control->setPalette(p);
}

bool TFmMein::eventFilter(QObject* watched, QEvent* event) {
    if (TakeFileDrop(event)) return true;
    if (event->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A click into the base field makes it ready to be typed into.
        if (w == Edit1 && LookOf(w) == Look::Locked &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // This must come before the test below: once Active, Edit1 is no longer turned away
            // and receives the focus.
            SetLook(Edit1, Look::Active);
        }
        if (w && w->property("look").isValid() && LookOf(w) == Look::Locked) {
            // A control in the locked look cannot be typed into.
            SpB2->setFocus(Qt::OtherFocusReason);
            // Returning true keeps the event from the control; Active and Inactive controls are
            // let through.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Layout ----

void TFmMein::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutPanes();
}

// Places every control by hand from two offsets: d widens both panes and shifts the middle column,
// e widens the base field and shifts the button beside it.
void TFmMein::LayoutPanes() {
    // The resize() below can bring resizeEvent back here, and in_layout_ stops that second round.
    // work_area_ is still null for events that arrive before the workspace is built.
    if (in_layout_ || !work_area_) return;
    in_layout_ = true;
    int d = 0;
    int e = 0;
    int outer = frameGeometry().width();
    if (outer < 650) {
        // resize() takes the size without the frame, so the frame's share is taken off: with 8
        // pixels of frame the client becomes 641 and the whole window 649.
        int border = outer - width();
        resize(649 - border, height());
    } else {
        int client = width();
        // For a client of 841, d is (841 - 95) / 2 - 273 = 100: each pane is 373 wide, and 373 +
        // 95 + 373 fills the width.
        d = (client - kMiddleWidth) / 2 - kPaneWidth;
        e = client - 649;
    }
    QWidget* central = centralWidget();
    int client_w = central->width();
    int client_h = central->height();
    Panel1->setGeometry(0, 0, client_w, kPanelHeight);
    HC1->setGeometry(0, kPanelHeight, client_w, kHeaderHeight);
    int top = kPanelHeight + kHeaderHeight;
    // Below 49 pixels of client height the difference would be negative, hence the lower bound of
    // 0.
    work_area_->setGeometry(0, top, client_w, std::max(0, client_h - top));
    int pane_h = work_area_->height();
    int pane_w = kPaneWidth + d;
    Btext->setGeometry(0, 0, pane_w, pane_h);
    // Placed from the right edge, so the odd pixel lost in halving falls into the middle column
    // and not outside the pane.
    Ctext->setGeometry(client_w - pane_w, 0, pane_w, pane_h);

    // The column begins 7 pixels right of the left pane (280 against 273); d moves both, so the
    // gap stays the same at any width.
    CB1->setGeometry(280 + d, 6, 90, 18);
    CB2->setGeometry(280 + d, 26, 90, 18);
    CB3->setGeometry(280 + d, 46, 16, 18);
    Edit4->setGeometry(296 + d, 46, 60, 20);
    LbOnly->setGeometry(297 + d, 68, 70, 16);
    CB4->setGeometry(280 + d, 88, 16, 18);
    Edit5->setGeometry(296 + d, 88, 60, 20);
    LbAlso->setGeometry(297 + d, 110, 70, 16);
    CB5->setGeometry(280 + d, 130, 90, 18);
    cbIMG->setGeometry(280 + d, 150, 90, 18);
    SpB3->setGeometry(280 + d, 176, 81, 24);
    SpB1->setGeometry(280 + d, 204, 81, 24);
    SpB2->setGeometry(312 + d, 232, 49, 24);

    // The same widths as the panes and the column below, so that each caption stands over its
    // part.
    HC1->resizeSection(0, pane_w);
    HC1->resizeSection(1, kMiddleWidth);
    HC1->resizeSection(2, pane_w);

    // At a client of 649, e is 0: the field runs from 400 to 573, and the button starts 4 pixels
    // further on. The bound of 20 keeps the width from reaching zero.
    Edit1->setGeometry(400, 5, std::max(20, 173 + e), 21);
    btFromClip->setGeometry(577 + e, 4, 60, 24);
    in_layout_ = false;
}

// ---- Header and status bar ----

void TFmMein::SetHeaderText(int section, const QString& text) {
    header_model_->setHeaderData(section, Qt::Horizontal, text);
    // Section 0 is the one SetDocument fills with the document's name, so the title is renewed
    // with it.
    if (section == 0) ShowTitle();
}

QString TFmMein::HeaderText(int section) const {
    return header_model_->headerData(section, Qt::Horizontal).toString();
}

void TFmMein::SetStatusText(const QString& text) { StatusPanel0->setText(text); }

// The text is also kept in report_, by which ClearCommandReport later knows it again.
void TFmMein::ReportMade(const QString& command, std::size_t count, std::size_t folders) {
    report_ = command + QStringLiteral(": %1 件").arg(count);
    if (folders > 0) report_ += QStringLiteral("（フォルダ %1）").arg(folders);
    SetStatusText(report_);
}

// ---- Document state ----

void TFmMein::EnableDocumentCommands(bool on) {
    // The menu items that share their tool button's action follow it.
    for (QAction* a :
         {btClose, BtSave, btTag, btREP, mnRep, btCUT, btRenzoku, btGetRight, btReGet, btIria, btAria2,
          DownLoad1->menuAction(), btReList, btStokIn, btMakListOll, HTML1, Cut1, Copy1, Paste1}) {
        a->setEnabled(on);
    }
    // Without an archiver the item is not touched at all, whichever way the others go.
    if (Archive->ArchiverPresent()) mnArch->setEnabled(on);
    // New and Open go the other way: they are enabled only while no document is open.
    for (QAction* a : {BtNew, BtOpen}) a->setEnabled(!on);
    SetLook(Edit2, on ? Look::Active : Look::Inactive);
    SetLook(Edit3, on ? Look::Active : Look::Inactive);
}

void TFmMein::DisableEditCommands() {
    for (QAction* a : {btListing, btREP, btUndo}) a->setEnabled(false);
}

void TFmMein::EnableResultPane(bool on) {
    for (QAction* a : {btListing, mnListing, Cut2, Copy2, Paste2}) a->setEnabled(on);
    SetLook(Ctext, on ? Look::Active : Look::Inactive);
    SetLook(Edit1, on ? Look::Active : Look::Inactive);
}

void TFmMein::SetDocument(const QString& name) {
    SetLook(Btext, Look::Active);
    SetLook(Edit1, Look::Active);  // the base can be typed before extracting
    EnableDocumentCommands(true);
    Save1.file_name = name;
    // Marks the text now in the pane as unchanged, so the pane has to be filled before this call.
    Btext->document()->setModified(false);
    ResultUnsaved = false;
    SetHeaderText(0, name);
    platform_.BringToFront(this);
    CurrentFileName = name;
    Open1.initial_dir = LocalDirOf(name);
    tbAllclear->setEnabled(true);
}

void TFmMein::CloseDocument() {
    Disposal->Close();
    SetLook(Btext, Look::Inactive);
    EnableDocumentCommands(false);
    ResultUnsaved = false;
    SetHeaderText(0, QString());
    ClearCommandReport();
    // Needed besides EnableDocumentCommands, whose list holds neither btListing nor btUndo.
    DisableEditCommands();
}

void TFmMein::ClearCommandReport() {
    QString status = StatusPanel0->text();
    // Only a command's own report is removed, known by its "Li" start or by being equal to
    // report_; any other status text stays.
    if (status.startsWith(QLatin1String("Li")) || (!report_.isEmpty() && status == report_)) {
        SetStatusText(QString());
    }
}

// ---- Reporting ----

QPoint TFmMein::DialogPosition() const {
    // A frame at (100, 100) of 800 by 600 gives (300, 300) here and (260, 250) in NoticePosition,
    // so notices open a little higher and further left than questions.
    QRect f = frameGeometry();
    return {f.left() + f.width() / 4, f.top() + f.height() / 3};
}

QPoint TFmMein::NoticePosition() const {
    QRect f = frameGeometry();
    return {f.left() + f.width() / 5, f.top() + f.height() / 4};
}

void TFmMein::Notice(const QString& text) {
    platform::Message m;
    m.text = text;
    m.caption = kProgramTitle;
    m.kind = MsgKind::Notice;
    m.buttons = platform::kOk;
    m.pos = NoticePosition();
    platform_.ShowMessage(this, m);
}

Answer TFmMein::Ask(MsgKind kind, const QString& text, platform::Buttons buttons) {
    platform::Message m;
    m.text = text;
    m.caption = platform::KindCaption(kind);
    m.kind = kind;
    m.buttons = buttons;
    m.pos = DialogPosition();
    return platform_.ShowMessage(this, m);
}

void TFmMein::ShowError(const QString& text) { Ask(MsgKind::Error, text, platform::kOk); }

// Only asks: saving on Yes and giving up on Cancel are the caller's part.
Answer TFmMein::AskSave() {
    return Ask(MsgKind::Confirmation, QStringLiteral("文書は保存されていません。変更を保存しますか？"),
               platform::kYes | platform::kNo | platform::kCancel);
}

// Runs a command so that none of its exceptions reaches the caller. The first handler that fits is
// taken, so the special types must stay above std::exception, from which bad_alloc derives, and
// the catch-all must stay last.
void TFmMein::Run(const std::function<void()>& command) {
    try {
        command();
    } catch (const WorkCancelled&) {
        // Stopped by the user: nothing was applied.
        SetStatusText(kStopped);
    } catch (const WorkRefused&) {
        // Refused work gets a beep and no box, and the status text stays as it was.
        QApplication::beep();
    } catch (const std::bad_alloc&) {
        // The program's own message, not the raw exception text; the workspace stays.
        ShowError(QStringLiteral("メモリが足りません。処理を中止しました。"));
    } catch (const Error& e) {
        ShowError(language::CoreText(e.message()));
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("不明なエラーが発生しました"));
    }
}

void TFmMein::WriteLog(const QString& message) {
    if (!mnLogOn->isChecked()) return;
    // H writes the hour without a leading zero, so a line of the morning has 9:05:00, then one
    // colon and the message.
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd H:mm:ss")) +
                   QLatin1Char(':') + message;
    // Decoded addresses can hold control bytes: one line stays one line.
    std::string bytes = LogSafeText(line.toStdString()) + "\r\n";
    // A FIFO or device in the log's place is skipped.
    if (platform::AppendToOwnFile(LogFileName, bytes) == platform::AppendResult::Failed) {
        // Thrown, not shown here: the command that wanted to log ends at this point, and Run shows
        // the text if it started that command.
        throw WordedError(tr("ﾌｧｲﾙ %1 に書き込めません").arg(LogFileName).toStdString());
    }
}

void TFmMein::mnLogOpenClick() {
    // With no log written yet there is nothing to open, and the click passes without a message.
    if (!QFileInfo::exists(LogFileName)) return;
    if (!platform_.OpenWithDefault(LogFileName, program_folder_)) {
        Notice(
            QStringLiteral(
                "ログファイル %1 "
                "を開くプログラムがありません（この種類のファイルに既定のプログラムが登録されていません）。")
                .arg(LogFileName));
    }
}

void TFmMein::mnLogDELClick() {
    if (!QFileInfo::exists(LogFileName)) return;
    // Any answer other than Yes keeps the file.
    if (Ask(MsgKind::Warning, QStringLiteral("ログファイルを削除します。"), platform::kYes | platform::kNo) ==
        Answer::Yes) {
        QFile::remove(LogFileName);
    }
}

// Reads the item's present state, so it can be called at any time to bring the icon into line with
// it.
void TFmMein::SetIriaIcon() { btIria->setIcon(ToolIcon(zedu6zlist->isChecked() ? "iria6" : "iria")); }

void TFmMein::zedu6zlistClick() { SetIriaIcon(); }

}  // namespace kirrow::app
