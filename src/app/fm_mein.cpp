// The main window: its controls, menus, layout and looks, and reporting
// (message boxes, status bar, progress bar, conversion log).
#include "app/fm_mein.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <exception>

#include "app/local_path.h"
#include "app/pane_text.h"
#include "app/program_folder.h"
#include "text/errors.h"

// The icons live in the static library; their registration must be pulled in.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace kirrow::app {

using platform::Answer;
using platform::MsgKind;

namespace {

// Pixel sizes used by LayoutPanes. The strip and the header put the work area at y = 32 + 17 = 49;
// the pane width is the smallest one, to which a wider window adds.
constexpr int kPanelHeight = 32;
constexpr int kHeaderHeight = 17;
constexpr int kPaneWidth = 273;
constexpr int kMiddleWidth = 95;

// A null theme name, or one the desktop theme lacks, gives the built-in SVG. The tools with no
// standard counterpart pass nullptr for this reason.
QIcon ToolIcon(const char* theme, const char* own) {
    QIcon fallback(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(own)));
    if (theme && QIcon::hasThemeIcon(QLatin1String(theme))) {
        return QIcon::fromTheme(QLatin1String(theme), fallback);
    }
    return fallback;
}

}  // namespace

// The build order matters. The menus and the tool bar take the action pointers that BuildActions
// fills in, and the connect steps need both the actions and the workspace controls to exist.
TFmMein::TFmMein(platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
    // Must come before BuildActions, whose icons are read from the :/icons paths that this
    // registers.
    InitIconResources();
    setObjectName(QStringLiteral("FmMein"));
    setWindowTitle(kTitle);
    setAcceptDrops(true);
    program_folder_ = ProgramFolder();

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildWorkspace();
    BuildStatusBar();
    ConnectCommands();
    ConnectJobCommands();

    // The creation step.
    ArchiverPresent = false;
    UrlList.Clear();
    UndoList.Clear();
    StockList.Clear();
    // Set before the dialog defaults below, which take their folder and the suggested file name
    // from it.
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

    resize(649, 396 + 60);
    // Called directly because Qt holds back the resize event of a window that is not shown yet.
    LayoutPanes();
    Save1.file_name = JoinPath(Current, QStringLiteral("新規文書.txt"));
    Open1.initial_dir = Current;
    Save1.initial_dir = Current;
    LogFileName = JoinPath(program_folder_, QStringLiteral("LogFile.txt"));
    CreateJobDialogs();
}

// The actions, menus and controls made in this file have a Qt parent, so they go with the window
// and need no delete here.
TFmMein::~TFmMein() = default;

// The action belongs to the window. The icon name only decides whether the text becomes an
// explicit tool tip; the caller sets the icon itself.
QAction* TFmMein::MakeAction(const char* name, const QString& text, const char* icon) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (icon) action->setToolTip(text);
    return action;
}

// Each table row holds the address of a member pointer, and the loop stores the new action through
// it. Until this has run those members must not be used, so a new command needs both a row here
// and a place in BuildMenus or BuildToolBar.
void TFmMein::BuildActions() {
    struct ToolDef {
        QAction** slot;
        const char* name;
        const char* hint;
        const char* theme;
        const char* own;
        bool on;
    };
    // The last column is the state with no document open: just open, new and exit work.
    // EnableDocumentCommands and EnableResultPane change the others later, so a new row has to
    // agree with them.
    const ToolDef tools[] = {
        {&BtOpen, "BtOpen", "ファイルを開く", "document-open", "open", true},
        {&btClose, "btClose", "ファイルを閉じる", "window-close", "close", false},
        {&BtNew, "BtNew", "新規作成", "document-new", "new", true},
        {&BtSave, "BtSave", "保存", "document-save", "save", false},
        {&btTag, "btTag", "HREFタグ抽出", nullptr, "tag", false},
        {&btListing, "btListing", "URLリスト作成", nullptr, "listing", false},
        {&btMakListOll, "btMakListOll", "抽出と同時にリスト作成", nullptr, "makelistall", false},
        {&btUndo, "btUndo", "元に戻す", "edit-undo", "undo", false},
        {&btREP, "btREP", "置換", "edit-find-replace", "replace", false},
        {&btCUT, "btCUT", "削除", "edit-delete", "delete", false},
        {&btGetRight, "btGetRight", "GetRightファイル作成", nullptr, "getright", false},
        {&btReGet, "btReGet", "ReGetファイル作成", nullptr, "reget", false},
        {&btIria, "btIria", "iriaファイル作成", nullptr, "iria", false},
        {&btAria2, "btAria2", "aria2ファイル作成", nullptr, "aria2", false},
        {&btRenzoku, "btRenzoku", "連続ファイル名作成", nullptr, "renzoku", false},
        {&btReList, "btReList", "再リストファイル化", nullptr, "relist", false},
        {&btStokIn, "btStokIn", "文書をストックして閉じる", nullptr, "stokin", false},
        {&btStokOut, "btStokOut", "ストックから読み出す", nullptr, "stokout", false},
        {&btStokclr, "btStokclr", "ストックを空にする", nullptr, "stokclr", false},
        {&tbAllclear, "tbAllclear", "全て消去", "edit-clear", "allclear", false},
        {&btEND, "btEND", "終　了", "application-exit", "end", true},
    };
    for (const auto& t : tools) {
        QAction* a = MakeAction(t.name, QString::fromUtf8(t.hint), t.own);
        a->setIcon(ToolIcon(t.theme, t.own));
        a->setEnabled(t.on);
        *t.slot = a;
    }
    // The number travels with the action, so one handler can serve several formats. A tool button
    // and its menu item must carry the same number: btGetRight and mnGetRight both hold 3, btAria2
    // and mnAria2 both hold 7.
    btGetRight->setData(3);
    btReGet->setData(4);
    btIria->setData(5);
    btAria2->setData(7);

    struct ItemDef {
        QAction** slot;
        const char* name;
        const char* caption;
        bool on;
    };
    const ItemDef items[] = {
        {&mnOpen, "mnOpen", "開　く", true},
        {&mnClose, "mnClose", "閉じる", false},
        {&mnNew, "mnNew", "新規作成", true},
        {&mnSave, "mnSave", "保　存", false},
        {&mnArch, "mnArch", "圧縮保存", false},
        {&mnEnd, "mnEnd", "終　了", true},
        {&mnUndo, "mnUndo", "元に戻す", false},
        {&mnRep, "mnRep", "置　換", false},
        {&mnDel, "mnDel", "削　除", false},
        {&mnTag, "mnTag", "タグ抽出", false},
        {&mnListing, "mnListing", "URLリスト作成", false},
        {&mnGetRight, "mnGetRight", "GetRightファイル作成", false},
        {&mnReGet, "mnReGet", "ReGetファイル作成", false},
        {&mniria, "mniria", "Iriaファイル作成", false},
        {&mnAria2, "mnAria2", "aria2ファイル作成", false},
        {&GetRight1, "GetRight1", "GetRight", true},
        {&ReGet1, "ReGet1", "ReGet", true},
        {&Iria1, "Iria1", "Iria", true},
        {&mnRenzoku, "mnRenzoku", "連続ファイル名作成", false},
        {&mnReList, "mnReList", "再リストファイル化", false},
        {&HTML1, "HTML1", "リンクHTML作成", false},
        {&clipwhath, "clipwhath", "クリップボード監視", true},
        {&N10, "N10", "クリップボード入力", true},
        {&GoTo1, "GoTo1", "移動", true},
        {&Delete1, "Delete1", "削除", true},
        {&N13, "N13", "未処理", true},
        {&N23, "N23", "移動時に使うフォルダの指定", true},
        {&N14, "N14", "相対パス自動処理", true},
        {&N9, "N9", "有効（作成のみ）", true},
        {&N18, "N18", "有効（作成後ストックへ）", true},
        {&N17, "N17", "無効", true},
        {&N21, "N21", "自動実行フォルダの指定", true},
        {&mnLogOn, "mnLogOn", "変換ログを記録", true},
        {&mnLogOpen, "mnLogOpen", "ログファイルを開く", true},
        {&mnLogDEL, "mnLogDEL", "ログファイルの消去", true},
        {&mnDlg1, "mnDlg1", "リスト化ファイル名なし", true},
        {&mnDlg2, "mnDlg2", "有効拡張子なし", true},
        {&zedu6zlist, "zedu6zlist", "Zedu6z以前のリスト作成", true},
        {&Undo1, "Undo1", "元に戻す", false},
        {&Cut1, "Cut1", "切り取り", true},
        {&Copy1, "Copy1", "コピー", true},
        {&Paste1, "Paste1", "張り付け", true},
        {&Undo2, "Undo2", "元に戻す", false},
        {&Cut2, "Cut2", "切り取り", true},
        {&Copy2, "Copy2", "コピー", true},
        {&Paste2, "Paste2", "張り付け", true},
    };
    for (const auto& i : items) {
        QAction* a = MakeAction(i.name, QString::fromUtf8(i.caption));
        a->setEnabled(i.on);
        *i.slot = a;
    }
    mnGetRight->setData(3);
    mnReGet->setData(4);
    mniria->setData(5);
    mnAria2->setData(7);
    // The rename items reuse the numbers of the matching formats, so the number alone does not
    // tell a rename from a conversion.
    GetRight1->setData(3);
    ReGet1->setData(4);
    Iria1->setData(5);

    // Option items carry check marks; the marked ones start checked.
    for (QAction* a : {clipwhath, N10, GoTo1, Delete1, N13, N14, N9, N18, N17, mnLogOn, mnDlg1,
                       mnDlg2, zedu6zlist}) {
        a->setCheckable(true);
    }
    // setChecked emits toggled but not triggered, so handlers connected through OnTrigger do not
    // run for marks set in code. No QActionGroup is made here, so Qt does not make N9, N18 and N17
    // exclude one another by itself.
    for (QAction* a : {clipwhath, N14, N17, mnDlg1, mnDlg2}) a->setChecked(true);
    N14->setStatusTip(QStringLiteral("相対パスを自動変換します"));
    N14->setToolTip(QStringLiteral("相対パスを自動変換します"));
}

void TFmMein::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // With a null parent the menu goes on the menu bar, otherwise it becomes a submenu at the
    // current end of the parent. The calls below therefore fix the order the user sees.
    auto menu = [this](QMenu* parent_menu, const char* name, const QString& title) {
        QMenu* m = parent_menu ? parent_menu->addMenu(title) : menuBar()->addMenu(title);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        // Qt menus do not show the tool tips of their items unless told to; N14 and N15 have tips
        // to show.
        m->setToolTipsVisible(true);
        return m;
    };
    File1 = menu(nullptr, "File1", QStringLiteral("ファイル(&F)"));
    File1->addActions({mnOpen, mnClose, mnNew, mnSave, mnArch});
    File1->addSeparator();
    File1->addAction(mnEnd);

    Edit6 = menu(nullptr, "Edit6", QStringLiteral("編　集(&E)"));
    Edit6->addAction(mnUndo);
    Edit6->addSeparator();
    Edit6->addActions({mnRep, mnDel});

    N2 = menu(nullptr, "N2", QStringLiteral("変　換(&T)"));
    N2->addActions({mnTag, mnListing});
    N2->addSeparator();
    N2->addActions({mnGetRight, mnReGet, mniria, mnAria2});
    N2->addSeparator();
    DownLoad1 = menu(N2, "DownLoad1", QStringLiteral("DLファイル名変更"));
    DownLoad1->addActions({GetRight1, ReGet1, Iria1});
    // Switching off the submenu's own entry closes off all three items at once while they stay
    // enabled themselves. EnableDocumentCommands turns the same entry on again.
    DownLoad1->menuAction()->setEnabled(false);
    N2->addActions({mnRenzoku, mnReList});
    N2->addSeparator();
    N2->addAction(HTML1);

    N7 = menu(nullptr, "N7", QStringLiteral("オプション(&O)"));
    N7->addActions({clipwhath, N10});
    N12 = menu(N7, "N12", QStringLiteral("変換元ファイル処理"));
    N12->addActions({GoTo1, Delete1, N13});
    N12->addSeparator();
    N12->addAction(N23);
    N7->addAction(N14);
    N7->addSeparator();
    N15 = menu(N7, "N15", QStringLiteral("リスト化自動実行"));
    N15->menuAction()->setToolTip(QStringLiteral("リスト作成の自動処理モードです"));
    N15->menuAction()->setStatusTip(QStringLiteral("リスト作成の自動処理モードです"));
    N15->addActions({N9, N18, N17});
    N15->addSeparator();
    N15->addAction(N21);
    N7->addSeparator();
    mnLogfile = menu(N7, "mnLogfile", QStringLiteral("変換ログファイル"));
    mnLogfile->addAction(mnLogOn);
    mnLogfile->addSeparator();
    mnLogfile->addActions({mnLogOpen, mnLogDEL});
    N7->addSeparator();
    N25 = menu(N7, "N25", QStringLiteral("ダイアログボックス"));
    N25->addActions({mnDlg1, mnDlg2});
    N7->addSeparator();
    N7->addAction(zedu6zlist);
    N7->setToolTipsVisible(true);

    // The context menus of the two panes, opened by the handlers in BuildWorkspace. Each has its
    // own actions, so the left pane's commands can be on while the right pane's are off.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Undo1);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(Undo2);
    PopupMenu2->addSeparator();
    PopupMenu2->addActions({Cut2, Copy2, Paste2});
}

void TFmMein::BuildToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    // Together with the next line this keeps the user from hiding the tool bar: a main window's
    // standard context menu lists its tool bars with a check mark for each.
    ToolBar1->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    ToolBar1->addActions({BtOpen, btClose, BtNew, BtSave, btTag, btListing, btMakListOll, btUndo,
                          btREP, btCUT, btGetRight, btReGet, btIria, btAria2, btRenzoku,
                          btReList, btStokIn, btStokOut, btStokclr});
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbAllclear);
    ToolBar1->addSeparator();
    ToolBar1->addAction(btEND);
    // Gives each tool button the name of its action, so the widget can be found by that name as
    // well. Separators have no name to pass on.
    for (QAction* a : ToolBar1->actions()) {
        if (QWidget* w = ToolBar1->widgetForAction(a); w && !a->isSeparator()) {
            w->setObjectName(a->objectName());
        }
    }
}

// No layout manager is used. The labels and the two search fields get fixed places here; whatever
// depends on the window size is placed by LayoutPanes, so a new control needs a position in one of
// the two.
void TFmMein::BuildWorkspace() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    setCentralWidget(central);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto label = [](QWidget* parent, const QString& text, const char* name) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto field = [](QWidget* parent, const char* name) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    label(Panel1, QStringLiteral("検索文字"), "LbSearch")->setGeometry(4, 8, 48, 17);
    Edit2 = field(Panel1, "Edit2");
    Edit2->setGeometry(52, 5, 90, 21);
    label(Panel1, QStringLiteral("置換文字"), "LbReplace")->setGeometry(148, 8, 48, 17);
    Edit3 = field(Panel1, "Edit3");
    Edit3->setGeometry(196, 5, 90, 21);
    label(Panel1, QStringLiteral("ベース"), "LbBase")->setGeometry(362, 8, 36, 17);
    Edit1 = field(Panel1, "Edit1");
    btFromClip = new QPushButton(QStringLiteral("From Clip"), Panel1);
    btFromClip->setObjectName(QStringLiteral("btFromClip"));

    HC1 = new QHeaderView(Qt::Horizontal, central);
    HC1->setObjectName(QStringLiteral("HC1"));
    // The model has no rows; it exists to hold the three captions. It must be attached before
    // SetHeaderText is first called, as that writes to it.
    header_model_ = new QStandardItemModel(0, 3, HC1);
    HC1->setModel(header_model_);
    // Without this the header view does not emit sectionClicked, which ConnectCommands relies on.
    HC1->setSectionsClickable(true);
    // The user cannot drag the sections. LayoutPanes sets their widths so that the captions stay
    // above the panes.
    HC1->setSectionResizeMode(QHeaderView::Fixed);
    HC1->setStretchLastSection(false);
    HC1->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHeaderText(0, QString());
    SetHeaderText(1, QStringLiteral("変換オプション"));
    SetHeaderText(2, QString());

    work_area_ = new QWidget(central);
    work_area_->setObjectName(QStringLiteral("WorkArea"));
    // Both panes are set up alike. Wrapping is off, so a line of the document is one line on
    // screen, and the custom policy replaces Qt's standard edit menu with the signal connected
    // below.
    auto pane = [this](const char* name) {
        auto* p = new QPlainTextEdit(work_area_);
        p->setObjectName(QLatin1String(name));
        p->setLineWrapMode(QPlainTextEdit::NoWrap);
        p->setWordWrapMode(QTextOption::NoWrap);
        p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        p->setContextMenuPolicy(Qt::CustomContextMenu);
        p->setUndoRedoEnabled(true);
        return p;
    };
    Btext = pane("Btext");
    Ctext = pane("Ctext");
    // A scroll area reports the position in viewport coordinates, so it is the viewport, not the
    // pane, that maps it to the screen.
    connect(Btext, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Btext->viewport()->mapToGlobal(p)); });
    connect(Ctext, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Ctext->viewport()->mapToGlobal(p)); });

    auto box = [this](const char* name, const QString& text) {
        auto* b = new QCheckBox(text, work_area_);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    CB1 = box("CB1", QStringLiteral("htm/html"));
    CB2 = box("CB2", QStringLiteral("GIF"));
    // CB3 and CB4 have no text of their own: the field beside each and the label under it complete
    // the sentence.
    CB3 = box("CB3", QString());
    Edit4 = field(work_area_, "Edit4");
    LbOnly = label(work_area_, QStringLiteral("のみ有効"), "LbOnly");
    CB4 = box("CB4", QString());
    Edit5 = field(work_area_, "Edit5");
    LbAlso = label(work_area_, QStringLiteral("も有効"), "LbAlso");
    CB5 = box("CB5", QStringLiteral("全拡張子"));
    cbIMG = box("cbIMG", QStringLiteral("src= も抽出"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, work_area_);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    SpB3 = button("SpB3", QStringLiteral("置き換え->"));
    SpB1 = button("SpB1", QStringLiteral("<- 置き換え"));
    SpB2 = button("SpB2", QStringLiteral("消去"));

    // These five start locked, and eventFilter sees the events of these five alone. The filter
    // sends focus to SpB2, so SpB2 has to be created before this loop.
    for (QWidget* w : std::initializer_list<QWidget*>{Btext, Ctext, Edit1, Edit2, Edit3}) {
        SetLook(w, Look::Locked);
        w->installEventFilter(this);
    }
    Btext->clear();
    Ctext->clear();
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
}

// The first label is the one SetStatusText writes to. Widgets added with addWidget are covered
// while Qt shows a temporary message, such as the status tip of N14.
void TFmMein::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(365);
    bar->addWidget(StatusPanel0);
    PB1 = new QProgressBar(bar);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setFixedWidth(258);
    PB1->setMaximumHeight(15);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    bar->addWidget(PB1);
    auto* panel2 = new QLabel(bar);
    panel2->setObjectName(QStringLiteral("StatusPanel2"));
    panel2->setFixedWidth(50);
    bar->addWidget(panel2);
}

// Every command connected here goes through Run, so an exception ends in a message box and does
// not escape into Qt's event loop. The handler is copied into the connection and may be a
// temporary.
void TFmMein::OnTrigger(QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
}

// A tool button and its menu item call the same handler, so neither can drift from the other. A
// command added in both places needs both lines.
void TFmMein::ConnectCommands() {
    OnTrigger(BtOpen, [this] { BtOpenClick(); });
    OnTrigger(mnOpen, [this] { BtOpenClick(); });
    OnTrigger(btClose, [this] { btCloseClick(); });
    OnTrigger(mnClose, [this] { btCloseClick(); });
    OnTrigger(BtNew, [this] { BtNewClick(); });
    OnTrigger(mnNew, [this] { BtNewClick(); });
    OnTrigger(BtSave, [this] { BtSaveClick(); });
    OnTrigger(mnSave, [this] { BtSaveClick(); });
    OnTrigger(tbAllclear, [this] { tbAllclearClick(); });
    OnTrigger(btEND, [this] { mnEndClick(); });
    OnTrigger(mnEnd, [this] { mnEndClick(); });
    OnTrigger(btTag, [this] { btTagClick(); });
    OnTrigger(mnTag, [this] { btTagClick(); });
    OnTrigger(btListing, [this] { btListingClick(); });
    OnTrigger(mnListing, [this] { btListingClick(); });
    OnTrigger(btMakListOll, [this] { btMakListOllClick(); });
    OnTrigger(btUndo, [this] { btUndoClick(); });
    OnTrigger(mnUndo, [this] { btUndoClick(); });
    // The action is handed on so that the shared handler can tell replace from delete. It is
    // captured by value, since the loop variable is gone by the time of the click.
    for (QAction* a : {btREP, mnRep, btCUT, mnDel}) OnTrigger(a, [this, a] { btREPClick(a); });
    OnTrigger(HTML1, [this] { HTML1Click(); });
    OnTrigger(Undo1, [this] { Undo1Click(); });
    OnTrigger(Cut1, [this] { Cut1Click(); });
    OnTrigger(Copy1, [this] { Copy1Click(); });
    OnTrigger(Paste1, [this] { Paste1Click(); });
    OnTrigger(Undo2, [this] { Undo2Click(); });
    OnTrigger(Cut2, [this] { Cut2Click(); });
    OnTrigger(Copy2, [this] { Copy2Click(); });
    OnTrigger(Paste2, [this] { Paste2Click(); });
    OnTrigger(mnLogOpen, [this] { mnLogOpenClick(); });
    OnTrigger(mnLogDEL, [this] { mnLogDELClick(); });
    OnTrigger(zedu6zlist, [this] { zedu6zlistClick(); });
    // mnLogOn, mnDlg1 and mnDlg2 flip their own check marks.

    auto click = [this](QAbstractButton* b, std::function<void()> handler) {
        // clicked comes from the user, not from setChecked, so a check box handler can change
        // other boxes without setting off their handlers.
        connect(b, &QAbstractButton::clicked, this, [this, handler] { Run(handler); });
    };
    click(SpB1, [this] { SpB1Click(); });
    click(SpB2, [this] { SPB2Click(); });
    click(SpB3, [this] { SpB3Click(); });
    click(CB3, [this] { CB3Click(); });
    click(CB5, [this] { CB5Click(); });
    for (QCheckBox* b : {CB1, CB2, CB4}) click(b, [this, b] { CB4Click(b); });
    connect(HC1, &QHeaderView::sectionClicked, this,
            [this](int section) { Run([this, section] { HC1SectionClick(section); }); });
}

// ---- Looks ----

Look TFmMein::LookOf(const QWidget* control) const {
    // The look is kept as a dynamic property on the control itself. A control that was never given
    // one reads as 0, the look with that value.
    return static_cast<Look>(control->property("look").toInt());
}

// Stores the look for LookOf and changes just the background colour; the rest of the control's
// palette stays. The system palette is read afresh at each call, so a changed theme shows at the
// next change of look.
void TFmMein::SetLook(QWidget* control, Look look) {
    control->setProperty("look", static_cast<int>(look));
    QPalette p = control->palette();
    QPalette system = QApplication::palette();
    QColor colour;
    switch (look) {
        case Look::Locked: colour = QColor(0xB4, 0xB4, 0xB4); break;  // active border
        case Look::Active: colour = system.color(QPalette::Base); break;
        // Inactive only colours the control. It can still take the focus, because eventFilter
        // turns away Locked alone.
        case Look::Inactive: colour = system.color(QPalette::Button); break;
    }
    p.setColor(QPalette::Base, colour);
    control->setPalette(p);
}

// Focus is moved on first, then true keeps the event from the locked control. SpB2 has no filter
// installed, so moving the focus there does not come back here with a locked control.
bool TFmMein::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && LookOf(w) == Look::Locked) {
            // A control in the locked look cannot be typed into.
            SpB2->setFocus(Qt::OtherFocusReason);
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

// Places everything from two numbers: d, by which the middle column moves right and each pane
// grows, and e, the client width beyond 649. A client width of 849 gives d = (849 - 95) / 2 - 273
// = 104 and e = 200, so the panes are 377 wide and 377 + 95 + 377 = 849.
void TFmMein::LayoutPanes() {
    // The resize below can call resizeEvent at once, and with it this method; the flag stops that
    // second round. The other test covers a resize that arrives before BuildWorkspace has made the
    // controls.
    if (in_layout_ || !work_area_) return;
    in_layout_ = true;
    int d = 0;
    int e = 0;
    int outer = frameGeometry().width();
    // The limit is on the outer width, frame included. With a frame of 10 pixels in all, the
    // client area becomes 639 and the window 649; d and e stay 0, so the panes keep their smallest
    // width.
    if (outer < 650) {
        int border = outer - width();
        resize(649 - border, height());
    } else {
        int client = width();
        d = (client - kMiddleWidth) / 2 - kPaneWidth;
        // Can be negative: an outer width of 655 with a 10 pixel frame leaves a client width of
        // 645, so e is -4.
        e = client - 649;
    }
    QWidget* central = centralWidget();
    int client_w = central->width();
    int client_h = central->height();
    Panel1->setGeometry(0, 0, client_w, kPanelHeight);
    HC1->setGeometry(0, kPanelHeight, client_w, kHeaderHeight);
    int top = kPanelHeight + kHeaderHeight;
    // A window lower than the two strips gives height 0, not a negative one.
    work_area_->setGeometry(0, top, client_w, std::max(0, client_h - top));
    int pane_h = work_area_->height();
    int pane_w = kPaneWidth + d;
    Btext->setGeometry(0, 0, pane_w, pane_h);
    // Measured from the right edge, so an odd pixel left by the division falls into the middle gap
    // and not outside the window.
    Ctext->setGeometry(client_w - pane_w, 0, pane_w, pane_h);

    // The middle column. Adding d to each x keeps it 7 pixels right of the left pane, whose edge
    // is at 273 + d.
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

    HC1->resizeSection(0, pane_w);
    HC1->resizeSection(1, kMiddleWidth);
    HC1->resizeSection(2, pane_w);

    // This field alone takes up the extra width of the strip. It ends at 573 + e, 4 pixels before
    // the button at 577 + e; the lower bound of 20 guards against a small or negative width.
    Edit1->setGeometry(400, 5, std::max(20, 173 + e), 21);
    btFromClip->setGeometry(577 + e, 4, 60, 24);
    // Has to be reached on every path that sets the flag. A return added further up would switch
    // off all later layouts.
    in_layout_ = false;
}

// ---- Header and status bar ----

void TFmMein::SetHeaderText(int section, const QString& text) {
    header_model_->setHeaderData(section, Qt::Horizontal, text);
}

QString TFmMein::HeaderText(int section) const {
    return header_model_->headerData(section, Qt::Horizontal).toString();
}

void TFmMein::SetStatusText(const QString& text) { StatusPanel0->setText(text); }

// With a total of 0 there is no ratio, so the bar keeps its last value.
void TFmMein::ShowProgress(std::size_t done, std::size_t total) {
    // Bytes done of the source, shown in thousandths.
    if (total == 0) return;
    PB1->setRange(0, 1000);
    // The product is taken in floating point, so large sizes do not overflow, and the fraction is
    // cut off: 512 of 2048 bytes shows 250. QProgressBar ignores a value above its maximum.
    PB1->setValue(static_cast<int>(static_cast<double>(done) * 1000.0 / static_cast<double>(total)));
    // Paints at once. An ordinary update would wait until the running command returns to the event
    // loop.
    repaint();
}

// ---- Document state ----

void TFmMein::EnableDocumentCommands(bool on) {
    // The commands that need an open source document. The list commands and the right pane's edit
    // items are missing on purpose of grouping: they follow EnableResultPane.
    for (QAction* a : {btClose, mnClose, BtSave, mnSave, btTag, mnTag, btREP, mnRep, btCUT, mnDel,
                       btRenzoku, mnRenzoku, btGetRight, mnGetRight, btReGet, mnReGet, btIria,
                       mniria, btAria2, mnAria2, DownLoad1->menuAction(), btReList, mnReList,
                       btStokIn, btMakListOll, HTML1, Cut1, Copy1, Paste1}) {
        a->setEnabled(on);
    }
    if (ArchiverPresent) mnArch->setEnabled(on);
    // The reverse of the group above: while a document is open, another can be neither opened nor
    // created until it is closed.
    for (QAction* a : {BtNew, BtOpen, mnNew, mnOpen}) a->setEnabled(!on);
    SetLook(Edit2, on ? Look::Active : Look::Inactive);
    SetLook(Edit3, on ? Look::Active : Look::Inactive);
}

void TFmMein::DisableEditCommands() {
    for (QAction* a : {btListing, btREP, btUndo, mnUndo}) a->setEnabled(false);
}

void TFmMein::EnableResultPane(bool on) {
    for (QAction* a : {btListing, mnListing, Cut2, Copy2, Paste2}) a->setEnabled(on);
    SetLook(Ctext, on ? Look::Active : Look::Inactive);
    SetLook(Edit1, on ? Look::Active : Look::Inactive);
}

// Puts the window into the state of an open document but does not load the text. Fill the pane
// first, since the modified mark is cleared here and a later change to the text would set it
// again.
void TFmMein::SetDocument(const QString& name) {
    SetLook(Btext, Look::Active);
    EnableDocumentCommands(true);
    SetHeaderText(0, name);
    Save1.file_name = name;
    Btext->document()->setModified(false);
    platform_.BringToFront(this);
    CurrentFileName = name;
    Open1.initial_dir = LocalDirOf(name);
    // Closing the document does not switch this off again.
    tbAllclear->setEnabled(true);
}

void TFmMein::CloseDocument() {
    // Disposal of the source files (OpeMord) comes with the settings.
    SourceFiles.clear();
    // The pane changes its look, but its text, CurrentFileName and the name in Save1 stay as they
    // were; a caller that wants them gone must clear them.
    SetLook(Btext, Look::Inactive);
    EnableDocumentCommands(false);
    SetHeaderText(0, QString());
    // The prefix picks out which status text goes with the document. Any other message stays in
    // view after closing.
    if (StatusPanel0->text().startsWith(QLatin1String("Li"))) SetStatusText(QString());
    DisableEditCommands();
}

void TFmMein::BusyCursor(bool on) { platform_.SetBusy(on); }

// ---- Reporting ----

QPoint TFmMein::DialogPosition() const {
    // A quarter across and a third down the outer frame: a window at (100, 100) of 800 by 600
    // gives (300, 300). Notices use a fifth and a quarter, so there they open at (260, 250).
    QRect f = frameGeometry();
    return {f.left() + f.width() / 4, f.top() + f.height() / 3};
}

QPoint TFmMein::NoticePosition() const {
    QRect f = frameGeometry();
    return {f.left() + f.width() / 5, f.top() + f.height() / 4};
}

// Differs from Ask in its caption, which is the program title and not the name of the message
// kind, and in dropping the answer.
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

// Only asks. Saving, going on without saving or stopping is left to the caller, which has to
// handle all three answers.
Answer TFmMein::AskSave() {
    return Ask(MsgKind::Confirmation, QStringLiteral("文書は保存されていません。変更を保存しますか？"),
               platform::kYes | platform::kNo | platform::kCancel);
}

// The outer boundary for user commands. What a command did before it threw is not undone; the
// error is shown and the window stays in use.
void TFmMein::Run(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        // The message bytes are taken as UTF-8, so code that throws must build its text that way,
        // as WriteLog does with toStdString.
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("不明なエラーが発生しました"));
    }
}

// Adds one line per call, and does nothing while the log option is unchecked. The hour has no
// leading zero, so a line may read 9:07:02 before the colon and the message.
void TFmMein::WriteLog(const QString& message) {
    if (!mnLogOn->isChecked()) return;
    QFile file(LogFileName);
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd H:mm:ss")) +
                   QLatin1Char(':') + message + QStringLiteral("\r\n");
    QByteArray bytes = line.toUtf8();
    // Append creates the file if needed and keeps the older lines. The flush is part of the test
    // because QFile buffers: a full disk may show only there. Text mode is left out, so the CR LF
    // is written as it stands.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        // The exception also leaves the command that was logging; unless that command catches it,
        // its remaining steps are skipped.
        throw IoError(("ﾌｧｲﾙ " + LogFileName + " に書き込めません").toStdString());
    }
}

void TFmMein::mnLogOpenClick() {
    if (!QFileInfo::exists(LogFileName)) return;
    platform_.OpenWithDefault(LogFileName, program_folder_);
}

void TFmMein::mnLogDELClick() {
    if (!QFileInfo::exists(LogFileName)) return;
    // Any answer other than Yes, including closing the box, leaves the file in place.
    if (Ask(MsgKind::Warning, QStringLiteral("ログファイルを削除します。"),
            platform::kYes | platform::kNo) == Answer::Yes) {
        QFile::remove(LogFileName);
    }
}

// Matches the button's picture to the check mark. Code that sets the mark itself must call this
// too, because setChecked does not trigger the click handler.
void TFmMein::SetIriaIcon() {
    btIria->setIcon(ToolIcon(nullptr, zedu6zlist->isChecked() ? "iria6" : "iria"));
}

// Qt flips the check mark before it emits triggered, so the new state is already there to be read.
void TFmMein::zedu6zlistClick() { SetIriaIcon(); }

}  // namespace kirrow::app
