// The main window's controls, actions, menus, tool bar, status bar and the
// connections of its commands.
#include "window/fm_mein.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "window/tool_icon.h"
#include "dialogs/controls.h"
#include "convert/dl_kind.h"

namespace kirrow::app {

namespace {

// The property that keeps a tool button's own name on its action.
constexpr char kToolName[] = "tool_button";

}  // namespace

using dialogs::MakeButton;
using dialogs::MakeCheckBox;
using dialogs::MakeEdit;
using dialogs::MakeLabel;

QAction* TFmMein::MakeAction(const char* name, const QString& text, const char* icon) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (icon) action->setToolTip(text);
    return action;
}

void TFmMein::BuildActions() {
    struct ToolDef {
        QAction** slot;
        const char* name;
        const char* hint;
        const char* own;  // the pictogram, and through it the theme's icon name
        bool on;
    };
    const ToolDef tools[] = {
        {&BtOpen, "BtOpen", "ファイルを開く", "open", true},
        {&btClose, "btClose", "ファイルを閉じる", "close", false},
        {&BtNew, "BtNew", "新規作成", "new", true},
        {&BtSave, "BtSave", "保存", "save", false},
        {&btTag, "btTag", "HREFタグ抽出", "tag", false},
        {&btListing, "btListing", "URLリスト作成", "listing", false},
        {&btMakListOll, "btMakListOll", "抽出と同時にリスト作成", "makelistall", false},
        {&btUndo, "btUndo", "元に戻す", "undo", false},
        {&btREP, "btREP", "置換", "replace", false},
        {&btCUT, "btCUT", "削除", "delete", false},
        {&btGetRight, "btGetRight", "GetRightファイル作成", "getright", false},
        {&btReGet, "btReGet", "ReGetファイル作成", "reget", false},
        {&btIria, "btIria", "iriaファイル作成", "iria", false},
        {&btAria2, "btAria2", "aria2ファイル作成", "aria2", false},
        {&btRenzoku, "btRenzoku", "連続ファイル名作成", "renzoku", false},
        {&btReList, "btReList", "再リストファイル化", "relist", false},
        {&btStokIn, "btStokIn", "文書をストックして閉じる", "stokin", false},
        {&btStokOut, "btStokOut", "ストックから読み出す", "stokout", false},
        {&btStokclr, "btStokclr", "ストックを空にする", "stokclr", false},
        {&tbAllclear, "tbAllclear", "全て消去", "allclear", false},
        {&btEND, "btEND", "終　了", "end", true},
    };
    for (const auto& t : tools) {
        QAction* a = MakeAction(t.name, QString::fromUtf8(t.hint), t.own);
        a->setIcon(ToolIcon(t.own));
        a->setEnabled(t.on);
        a->setProperty(kToolName, QString::fromLatin1(t.name));
        *t.slot = a;
    }
    // A menu item that always changes with its tool button is the same
    // action under the item's name: the menu shows its caption, the tool
    // bar its icon and hint.
    struct SharedDef {
        QAction* tool;
        QAction** slot;
        const char* name;
        const char* caption;
    };
    const SharedDef shared[] = {
        {BtOpen, &mnOpen, "mnOpen", "開　く"},
        {btClose, &mnClose, "mnClose", "閉じる"},
        {BtNew, &mnNew, "mnNew", "新規作成"},
        {BtSave, &mnSave, "mnSave", "保　存"},
        {btEND, &mnEnd, "mnEnd", "終　了"},
        {btUndo, &mnUndo, "mnUndo", "元に戻す"},
        {btCUT, &mnDel, "mnDel", "削　除"},
        {btTag, &mnTag, "mnTag", "タグ抽出"},
        {btGetRight, &mnGetRight, "mnGetRight", "GetRightファイル作成"},
        {btReGet, &mnReGet, "mnReGet", "ReGetファイル作成"},
        {btIria, &mniria, "mniria", "Iriaファイル作成"},
        {btAria2, &mnAria2, "mnAria2", "aria2ファイル作成"},
        {btRenzoku, &mnRenzoku, "mnRenzoku", "連続ファイル名作成"},
        {btReList, &mnReList, "mnReList", "再リストファイル化"},
    };
    for (const auto& d : shared) {
        d.tool->setObjectName(QLatin1String(d.name));
        d.tool->setText(QString::fromUtf8(d.caption));
        d.tool->setIconVisibleInMenu(false);
        *d.slot = d.tool;
    }
    btGetRight->setData(MenuTag(DLKind::GetRight));
    btReGet->setData(MenuTag(DLKind::ReGet));
    btIria->setData(MenuTag(DLKind::Iria));
    btAria2->setData(MenuTag(DLKind::Aria2));
    // The desktop's own keys for the document commands; the panes keep
    // their undo and redo keys.
    BtNew->setShortcuts(QKeySequence::New);
    BtOpen->setShortcuts(QKeySequence::Open);
    BtSave->setShortcuts(QKeySequence::Save);
    btClose->setShortcuts(QKeySequence::Close);
    btEND->setShortcuts(QKeySequence::Quit);
    // A platform with no quit key of its own (as Windows has none) gets
    // the one Linux desktops use.
    if (btEND->shortcuts().isEmpty()) btEND->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    struct ItemDef {
        QAction** slot;
        const char* name;
        const char* caption;
        bool on;
    };
    const ItemDef items[] = {
        {&mnArch, "mnArch", "圧縮保存", false},
        {&mnRep, "mnRep", "置　換", false},
        {&mnListing, "mnListing", "URLリスト作成", false},
        {&GetRight1, "GetRight1", "GetRight", true},
        {&ReGet1, "ReGet1", "ReGet", true},
        {&Iria1, "Iria1", "Iria", true},
        {&Aria21, "Aria21", "aria2", true},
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
    GetRight1->setData(MenuTag(DLKind::GetRight));
    ReGet1->setData(MenuTag(DLKind::ReGet));
    Iria1->setData(MenuTag(DLKind::Iria));
    Aria21->setData(MenuTag(DLKind::Aria2));

    // Option items carry check marks; the marked ones start checked.
    for (QAction* a :
         {clipwhath, N10, GoTo1, Delete1, N13, N14, N9, N18, N17, mnLogOn, mnDlg1, mnDlg2, zedu6zlist}) {
        a->setCheckable(true);
    }
    for (QAction* a : {clipwhath, N14, N17, mnDlg1, mnDlg2}) a->setChecked(true);
    N14->setStatusTip(QStringLiteral("相対パスを自動変換します"));
    N14->setToolTip(QStringLiteral("相対パスを自動変換します"));
}

void TFmMein::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](QMenu* parent_menu, const char* name, const QString& title) {
        QMenu* m = parent_menu ? parent_menu->addMenu(title) : menuBar()->addMenu(title);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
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
    DownLoad1->addActions({GetRight1, ReGet1, Iria1, Aria21});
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
    BuildHelpMenu();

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
    ToolBar1->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    ToolBar1->addActions({BtOpen, btClose, BtNew, BtSave, btTag, btListing, btMakListOll, btUndo, btREP,
                          btCUT, btGetRight, btReGet, btIria, btAria2, btRenzoku, btReList, btStokIn,
                          btStokOut, btStokclr});
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbAllclear);
    ToolBar1->addSeparator();
    ToolBar1->addAction(btEND);
    for (QAction* a : ToolBar1->actions()) {
        if (QWidget* w = ToolBar1->widgetForAction(a); w && !a->isSeparator()) {
            w->setObjectName(a->property(kToolName).toString());
        }
    }
}

void TFmMein::BuildWorkspace() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    setCentralWidget(central);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    MakeLabel(Panel1, "LbSearch", QStringLiteral("検索文字"))->setGeometry(4, 8, 48, 17);
    Edit2 = MakeEdit(Panel1, "Edit2");
    Edit2->setGeometry(52, 5, 90, 21);
    MakeLabel(Panel1, "LbReplace", QStringLiteral("置換文字"))->setGeometry(148, 8, 48, 17);
    Edit3 = MakeEdit(Panel1, "Edit3");
    Edit3->setGeometry(196, 5, 90, 21);
    MakeLabel(Panel1, "LbBase", QStringLiteral("ベース"))->setGeometry(362, 8, 36, 17);
    Edit1 = MakeEdit(Panel1, "Edit1");
    btFromClip = MakeButton(Panel1, "btFromClip", QStringLiteral("From Clip"));

    HC1 = new QHeaderView(Qt::Horizontal, central);
    HC1->setObjectName(QStringLiteral("HC1"));
    header_model_ = new QStandardItemModel(0, 3, HC1);
    HC1->setModel(header_model_);
    HC1->setSectionsClickable(true);
    HC1->setSectionResizeMode(QHeaderView::Fixed);
    HC1->setStretchLastSection(false);
    HC1->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHeaderText(0, QString());
    SetHeaderText(1, QStringLiteral("変換オプション"));
    SetHeaderText(2, QString());

    work_area_ = new QWidget(central);
    work_area_->setObjectName(QStringLiteral("WorkArea"));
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
    connect(Btext, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Btext->viewport()->mapToGlobal(p)); });
    connect(Ctext, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Ctext->viewport()->mapToGlobal(p)); });
    // The pane relays the flag of whichever document it holds.
    connect(Btext, &QPlainTextEdit::modificationChanged, this, [this] { ShowTitle(); });

    QWidget* w = work_area_;
    CB1 = MakeCheckBox(w, "CB1", QStringLiteral("htm/html"));
    CB2 = MakeCheckBox(w, "CB2", QStringLiteral("GIF"));
    CB3 = MakeCheckBox(w, "CB3", QString());
    Edit4 = MakeEdit(w, "Edit4");
    LbOnly = MakeLabel(w, "LbOnly", QStringLiteral("のみ有効"));
    CB4 = MakeCheckBox(w, "CB4", QString());
    Edit5 = MakeEdit(w, "Edit5");
    LbAlso = MakeLabel(w, "LbAlso", QStringLiteral("も有効"));
    CB5 = MakeCheckBox(w, "CB5", QStringLiteral("全拡張子"));
    cbIMG = MakeCheckBox(w, "cbIMG", QStringLiteral("src= も抽出"));
    SpB3 = MakeButton(w, "SpB3", QStringLiteral("置き換え->"));
    SpB1 = MakeButton(w, "SpB1", QStringLiteral("<- 置き換え"));
    SpB2 = MakeButton(w, "SpB2", QStringLiteral("消去"));

    for (QWidget* w : std::initializer_list<QWidget*>{Btext, Ctext, Edit1, Edit2, Edit3}) {
        SetLook(w, Look::Locked);
        w->installEventFilter(this);
    }
    // Files dropped on a pane or a field open; the window sees them first.
    for (QWidget* w : std::initializer_list<QWidget*>{Btext->viewport(), Ctext->viewport(), Edit4, Edit5}) {
        w->installEventFilter(this);
    }
    Btext->clear();
    Ctext->clear();
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
}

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
    // 258 wide; narrower in a narrow window, so that panel 2 keeps room for
    // the live count.
    PB1->setMinimumWidth(100);
    PB1->setMaximumWidth(258);
    PB1->setMaximumHeight(15);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    bar->addWidget(PB1, 1);
    StatusPanel2 = new QLabel(bar);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    // Wide enough for the live count.
    StatusPanel2->setMinimumWidth(
        std::max(50, StatusPanel2->fontMetrics().horizontalAdvance(QStringLiteral("リスト予定 999999 件"))));
    bar->addWidget(StatusPanel2);
}

void TFmMein::OnTrigger(QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
}

void TFmMein::ConnectCommands() {
    OnTrigger(BtOpen, [this] { BtOpenClick(); });
    OnTrigger(btClose, [this] { btCloseClick(); });
    OnTrigger(BtNew, [this] { BtNewClick(); });
    OnTrigger(BtSave, [this] { BtSaveClick(); });
    OnTrigger(tbAllclear, [this] { tbAllclearClick(); });
    OnTrigger(btEND, [this] { mnEndClick(); });
    OnTrigger(btTag, [this] { btTagClick(); });
    OnTrigger(btListing, [this] { btListingClick(); });
    OnTrigger(mnListing, [this] { btListingClick(); });
    OnTrigger(btMakListOll, [this] { btMakListOllClick(); });
    OnTrigger(btUndo, [this] { btUndoClick(); });
    for (QAction* a : {btREP, mnRep, btCUT}) OnTrigger(a, [this, a] { btREPClick(a); });
    OnTrigger(HTML1, [this] { HTML1Click(); });
    struct PaneMenu {
        QPlainTextEdit* pane;
        QAction *undo, *cut, *copy, *paste;
    };
    for (PaneMenu m :
         {PaneMenu{Btext, Undo1, Cut1, Copy1, Paste1}, PaneMenu{Ctext, Undo2, Cut2, Copy2, Paste2}}) {
        OnTrigger(m.undo, [this, m] { PaneUndo(m.pane, m.undo); });
        OnTrigger(m.cut, [this, m] { PaneCut(m.pane, m.undo); });
        OnTrigger(m.copy, [this, m] { PaneCopy(m.pane); });
        OnTrigger(m.paste, [this, m] { PanePaste(m.pane, m.undo); });
    }
    OnTrigger(mnLogOpen, [this] { mnLogOpenClick(); });
    OnTrigger(mnLogDEL, [this] { mnLogDELClick(); });
    OnTrigger(zedu6zlist, [this] { zedu6zlistClick(); });
    // mnLogOn, mnDlg1 and mnDlg2 flip their own check marks.

    auto click = [this](QAbstractButton* b, std::function<void()> handler) {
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

}  // namespace kirrow::app
