// The main window's controls, captions, menus, enabled states, layout, looks
// and reporting.
#include <QApplication>
#include <QFontDatabase>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

#include "window/app_setup.h"
#include "fixture.h"
#include "text/errors.h"

using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// The strongest colour in a picture (0 grey .. 255 pure colour).
int MaxSaturation(const QImage& image) {
    // Transparent pixels count here too, and so does the ground behind a drawing: on a grabbed
    // button a tinted background raises the result just as the icon does. An empty image gives 0.
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, QColor(image.pixel(x, y)).hsvSaturation());
    }
    return most;
}

}  // namespace

// The test runner calls the slots in the order they stand, and a slot named with "_data" supplies
// the rows for its namesake. The tests that need a main window build their own Window, so no
// document, look or answer carries over from one to the next.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void TitleAndToolBar() {
        Window t;
        QCOMPARE(t.w->windowTitle(), QStringLiteral("Kirrow 1.16"));
        // Two lists read side by side: entry i of both describes action i of the bar, and "-"
        // stands for a separator in either. A button added to the bar needs an entry at the same
        // place in both.
        const QStringList names = {
            "BtOpen",       "btClose", "BtNew",      "BtSave",   "btTag",      "btListing",
            "btMakListOll", "btUndo",  "btREP",      "btCUT",    "btGetRight", "btReGet",
            "btIria",       "btAria2", "btRenzoku",  "btReList", "btStokIn",   "btStokOut",
            "btStokclr",    "-",       "tbAllclear", "-",        "btEND"};
        const QStringList hints = {"ファイルを開く",
                                   "ファイルを閉じる",
                                   "新規作成",
                                   "保存",
                                   "HREFタグ抽出",
                                   "URLリスト作成",
                                   "抽出と同時にリスト作成",
                                   "元に戻す",
                                   "置換",
                                   "削除",
                                   "GetRightファイル作成",
                                   "ReGetファイル作成",
                                   "iriaファイル作成",
                                   "aria2ファイル作成",
                                   "連続ファイル名作成",
                                   "再リストファイル化",
                                   "文書をストックして閉じる",
                                   "ストックから読み出す",
                                   "ストックを空にする",
                                   "-",
                                   "全て消去",
                                   "-",
                                   "終　了"};
        QList<QAction*> actions = t.ui->ToolBar1->actions();
        // Must come before the loop: a failed QCOMPARE leaves the test, so the index below never
        // runs past the actions.
        QCOMPARE(actions.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            if (names[i] == "-") {
                QVERIFY(actions[i]->isSeparator());
                continue;
            }
            // The name is looked up on the button widget that the bar made for the action, not on
            // the action; this is also what lets findChild below find it among the window's
            // widgets.
            QCOMPARE(t.ui->ToolBar1->widgetForAction(actions[i])->objectName(), names[i]);
            QCOMPARE(actions[i]->toolTip(), hints[i]);
            QVERIFY2(!actions[i]->icon().isNull(), qPrintable(names[i]));
            // With no document open just these three commands are usable; the other 18 buttons
            // start disabled.
            bool on = names[i] == "BtOpen" || names[i] == "BtNew" || names[i] == "btEND";
            QCOMPARE(actions[i]->isEnabled(), on);
            QVERIFY(t.w->findChild<QWidget*>(names[i]));
        }
        // The numbers the job-file actions carry as data are pinned one by one, as they are no
        // running count: 5 is followed by 7, so they cannot be derived from the order on the bar.
        QCOMPARE(t.ui->btGetRight->data().toInt(), 3);
        QCOMPARE(t.ui->btReGet->data().toInt(), 4);
        QCOMPARE(t.ui->btIria->data().toInt(), 5);
        QCOMPARE(t.ui->btAria2->data().toInt(), 7);
    }

    // Works on the application object itself, so whatever it sets there stays in force for the
    // tests that run after it.
    void JapaneseDialogsAndFont() {
        kirrow::app::SetUpApplication(*qApp);
        // translate() hands back its source text when no translator knows it, so a differing
        // answer proves that a translation of Qt's own dialogs is loaded.
        QVERIFY(QCoreApplication::translate("QFileDialog", "Save As") != QStringLiteral("Save As"));
        // The font is checked just where it is installed; elsewhere the test rests on the
        // translation alone.
        if (QFontDatabase::families().contains("IPAPGothic")) {
            QCOMPARE(QApplication::font().family(), QStringLiteral("IPAPGothic"));
            QCOMPARE(QApplication::font().pixelSize(), 12);
        }
    }

    void IriaIconFollowsZedu6z() {
        Window t;
        // Taken before the trigger, because the option swaps the icon of the same action. Both
        // states are compared as images, since comparing QImages compares their pixels.
        QImage before = t.ui->btIria->icon().pixmap(16, 16).toImage();
        t.ui->zedu6zlist->trigger();
        // trigger() flips a checkable action, so this also shows that the option was off at the
        // start.
        QVERIFY(t.ui->zedu6zlist->isChecked());
        QImage after = t.ui->btIria->icon().pixmap(16, 16).toImage();
        QVERIFY(before != after);
    }

    void MainMenu() {
        Window t;
        // Each menu as "name caption" lines, "-" for a separator, "  " nesting.
        std::function<QStringList(QMenu*, QString)> dump = [&](QMenu* m, QString indent) {
            // Returns the lines of one menu in the order shown, and calls itself for submenus. It
            // is a std::function captured by reference because a lambda has no name to call itself
            // by.
            QStringList out;
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) {
                    out << indent + "-";
                    continue;
                }
                QString mark = a->isCheckable() && a->isChecked() ? " ✓" : "";
                // An entry shows its own state, not that of the menu above it: DownLoad1 is off,
                // yet its four entries are listed without "off".
                QString off = a->isEnabled() ? "" : " off";
                out << indent + a->objectName() + " " + a->text() + mark + off;
                // The submenu's lines follow their parent directly, two spaces deeper: "  N12 ..."
                // at the first level is followed by "    GoTo1 ...".
                if (a->menu()) out += dump(a->menu(), indent + "  ");
            }
            return out;
        };
        QStringList all;
        // The captions on the bar are listed without marks, so a menu disabled as a whole would
        // not show here. Every entry of the bar is expected to have a menu, which is passed on
        // without a check.
        for (QAction* a : t.w->menuBar()->actions()) {
            all << a->objectName() + " " + a->text();
            all += dump(a->menu(), "  ");
        }
        // The state right after start, with no document: a new entry, a changed default tick or a
        // different enabled state must be entered here at its exact place, since the order is
        // compared too.
        const QStringList expected = {"File1 ファイル(&F)",
                                      "  mnOpen 開　く",
                                      "  mnOpenAddress アドレスから開く",
                                      "  mnClose 閉じる off",
                                      "  mnNew 新規作成",
                                      "  mnSave 保　存 off",
                                      "  mnArch 圧縮保存 off",
                                      "  -",
                                      "  mnEnd 終　了",
                                      "Edit6 編　集(&E)",
                                      "  mnUndo 元に戻す off",
                                      "  -",
                                      "  mnRep 置　換 off",
                                      "  mnDel 削　除 off",
                                      "N2 変　換(&T)",
                                      "  mnTag タグ抽出 off",
                                      "  mnListing URLリスト作成 off",
                                      "  -",
                                      "  mnGetRight GetRightファイル作成 off",
                                      "  mnReGet ReGetファイル作成 off",
                                      "  mniria Iriaファイル作成 off",
                                      "  mnAria2 aria2ファイル作成 off",
                                      "  mnAria2Rest 残りを送信 off",
                                      "  -",
                                      "  DownLoad1 DLファイル名変更 off",
                                      "    GetRight1 GetRight",
                                      "    ReGet1 ReGet",
                                      "    Iria1 Iria",
                                      "    Aria21 aria2",
                                      "  mnRenzoku 連続ファイル名作成 off",
                                      "  mnReList 再リストファイル化 off",
                                      "  -",
                                      "  HTML1 リンクHTML作成 off",
                                      "N7 オプション(&O)",
                                      "  clipwhath クリップボード監視 ✓",
                                      "  N10 クリップボード入力",
                                      "  N12 変換元ファイル処理",
                                      "    GoTo1 移動",
                                      "    Delete1 削除",
                                      "    N13 未処理 ✓",
                                      "    -",
                                      "    N23 移動時に使うフォルダの指定:",
                                      "  N14 相対パス自動処理 ✓",
                                      "  mnFilters リスト化フィルタ",
                                      "  -",
                                      "  N15 リスト化自動実行",
                                      "    N9 有効（作成のみ）",
                                      "    N18 有効（作成後ストックへ）",
                                      "    N17 無効 ✓",
                                      "    -",
                                      "    N21 自動実行フォルダの指定 ： ",
                                      "  -",
                                      "  mnLogfile 変換ログファイル",
                                      "    mnLogOn 変換ログを記録",
                                      "    -",
                                      "    mnLogOpen ログファイルを開く",
                                      "    mnLogDEL ログファイルの消去",
                                      "  -",
                                      "  N25 ダイアログボックス",
                                      "    mnDlg1 リスト化ファイル名なし ✓",
                                      "    mnDlg2 有効拡張子なし ✓",
                                      "  -",
                                      "  zedu6zlist Zedu6z以前のリスト作成",
                                      "  -",
                                      "  mnAria2Start aria2が応答しなければ起動する ✓",
                                      "Help1 ヘルプ(&H)",
                                      "  mnManual マニュアル",
                                      "  -",
                                      "  mnAbout Kirrowについて"};
        QCOMPARE(all, expected);
        QCOMPARE(t.ui->N14->toolTip(), QStringLiteral("相対パスを自動変換します"));
        QCOMPARE(t.ui->N15->menuAction()->toolTip(), QStringLiteral("リスト作成の自動処理モードです"));
        // The popup has no nesting and gets a simpler dump that leaves out ticks. Of its entries
        // just Undo1 is off before a document is open.
        QStringList popup;
        for (QAction* a : t.ui->PopupMenu1->actions())
            popup << (a->isSeparator() ? "-"
                                       : a->objectName() + " " + a->text() + (a->isEnabled() ? "" : " off"));
        QCOMPARE(popup, (QStringList{"Undo1 元に戻す off", "-", "Cut1 切り取り", "Copy1 コピー",
                                     "Paste1 張り付け"}));
    }

    void MnemonicOpensMenu() {
        Window t;
        // Key events reach the menu bar's mnemonic in an active window, so activation is awaited
        // first. The "(&F)" in the caption is what makes Alt+F the key.
        t.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.w.get()));
        QTest::keyClick(t.w.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(t.ui->File1->isVisible());
        // An open popup holds mouse and keyboard, so it is closed before the window goes away.
        t.ui->File1->close();
    }

    void OtherControls() {
        Window t;
        // Through this accessor "->" reaches the controls and "." the few routines it forwards,
        // hence w->CB1 but w.LookOf() below.
        auto w = t.ui;
        QCOMPARE(w->CB1->text(), QStringLiteral("htm/html"));
        QCOMPARE(w->CB2->text(), QStringLiteral("GIF"));
        QCOMPARE(w->CB5->text(), QStringLiteral("全拡張子"));
        QCOMPARE(w->cbIMG->text(), QStringLiteral("src= も抽出"));
        QCOMPARE(w->LbOnly->text(), QStringLiteral("のみ有効"));
        QCOMPARE(w->LbAlso->text(), QStringLiteral("も有効"));
        QCOMPARE(w->SpB3->text(), QStringLiteral("置き換え->"));
        QCOMPARE(w->SpB1->text(), QStringLiteral("<- 置き換え"));
        QCOMPARE(w->SpB2->text(), QStringLiteral("消去"));
        QCOMPARE(w->btFromClip->text(), QStringLiteral("From Clip"));
        QCOMPARE(t.Header(1), QStringLiteral("変換オプション"));
        QCOMPARE(t.Header(0), QString());
        QCOMPARE(w->PB1->value(), 0);
        QCOMPARE(w->Btext->lineWrapMode(), QPlainTextEdit::NoWrap);
        for (auto* b : {w->CB1, w->CB2, w->CB3, w->CB4, w->CB5, w->cbIMG}) QVERIFY(!b->isChecked());
        // The element type is written out because the controls are of different classes, from
        // which the loop could not deduce a common one.
        for (QWidget* c : std::initializer_list<QWidget*>{w->Btext, w->Ctext, w->Edit1, w->Edit2, w->Edit3})
            QCOMPARE(w.LookOf(c), kirrow::app::Look::Locked);
    }

    void NewDocumentSwitchesCommands() {
        Window t;
        auto w = t.ui;
        // The folder of the open dialog decides where a new document is placed, so it is set
        // before New().
        w->Open1.initial_dir = t.files.path();
        t.New();
        // One path must appear in three places: as the current file, as the caption over the
        // source pane and as the name the save dialog proposes.
        QCOMPARE(w->CurrentFileName, t.files.path() + "/新規文書.txt");
        QCOMPARE(t.Header(0), w->CurrentFileName);
        QCOMPARE(w->Save1.file_name, w->CurrentFileName);
        QCOMPARE(w.LookOf(w->Btext), kirrow::app::Look::Active);
        QCOMPARE(w.LookOf(w->Edit2), kirrow::app::Look::Active);
        // The commands are sampled from buttons and menus alike. DownLoad1 is a menu, so its state
        // is read from its menuAction().
        for (QAction* a : {w->btClose, w->mnClose, w->BtSave, w->btTag, w->btREP, w->mnDel, w->btIria,
                           w->DownLoad1->menuAction(), w->btStokIn, w->btMakListOll, w->HTML1, w->tbAllclear})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // A second document cannot be opened or begun while one is open. btListing stays off as
        // well, although btMakListOll, which extracts and lists in one go, is on.
        for (QAction* a : {w->BtNew, w->BtOpen, w->mnNew, w->mnOpen, w->btListing})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // Depends on the machine: with no archiver present the entry must stay off, so the
        // expectation is asked for and not fixed.
        QCOMPARE(w->mnArch->isEnabled(), w->Archive->ArchiverPresent());
        QCOMPARE(t.platform.raised, 1);
        QVERIFY(!w->Btext->document()->isModified());
    }

    void NewInMissingFolderUsesProgramFolder() {
        Window t;
        // The folder is never created, so the new document has to fall back to the program's
        // folder, which the fixture keeps in t.home.
        t.ui->Open1.initial_dir = t.files.path() + "/gone";
        t.New();
        QCOMPARE(t.ui->CurrentFileName, t.home.path() + "/新規文書.txt");
    }

    void CloseKeepsOtherStatusText() {
        Window t;
        t.New();
        // Two rounds with different texts: this one does not come from a listing and must survive
        // the close, while the listing count of the second round must be cleared.
        t.ui->StatusPanel0->setText("クリップボードからのリスト化実行中");
        t.Trigger(t.ui->btClose);
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("クリップボードからのリスト化実行中"));
        t.New();
        t.ui->StatusPanel0->setText("Listing Count = 3");
        t.Trigger(t.ui->btClose);
        QCOMPARE(t.ui->StatusPanel0->text(), QString());
        // A closed document leaves the pane Inactive, not Locked as it was before the first
        // document.
        QCOMPARE(t.ui.LookOf(t.ui->Btext), kirrow::app::Look::Inactive);
        QVERIFY(t.ui->BtNew->isEnabled());
        QVERIFY(!t.ui->btUndo->isEnabled());
    }

    void NarrowWindowSnapsBack() {
        Window t;
        t.w->resize(500, 400);
        // The request for 500 is widened to 649. There the parts have their base widths: 273 for
        // either pane and 95 for the middle column, 641 together.
        QCOMPARE(t.w->frameGeometry().width(), 649);
        QCOMPARE(t.ui->Btext->width(), 273);
        QCOMPARE(t.ui->Ctext->width(), 273);
        QCOMPARE(t.ui->HC1->sectionSize(0), 273);
        QCOMPARE(t.ui->HC1->sectionSize(1), 95);
    }

    void WideWindowMovesTheMiddle() {
        Window t;
        t.w->resize(845, 500);
        // Read back after the resize, since the window may not take exactly the size asked for.
        int client = t.w->width();
        // What either pane gains over its base width once the middle column's 95 is taken off. For
        // a client width of 845: (845 - 95) / 2 - 273 = 375 - 273 = 102. The division drops an odd
        // pixel, so 846 gives 102 as well.
        int d = (client - 95) / 2 - 273;
        // The top row is not split in two and takes the whole gain: 845 - 649 = 196, which makes
        // Edit1 369 wide and puts btFromClip at 773. The two offsets have different zero points,
        // so one cannot be worked out by halving the other.
        int e = client - 649;
        QCOMPARE(t.ui->Btext->width(), 273 + d);
        QCOMPARE(t.ui->Ctext->width(), 273 + d);
        // QRect::right() is the last column inside the rectangle, hence the 1: the pane ends flush
        // with the central widget.
        QCOMPARE(t.ui->Ctext->geometry().right(), t.w->centralWidget()->width() - 1);
        // The middle column moves as a block: its controls keep their distances and shift by the
        // pane's gain, here to 280 + 102 = 382.
        QCOMPARE(t.ui->CB1->x(), 280 + d);
        QCOMPARE(t.ui->SpB1->x(), 280 + d);
        QCOMPARE(t.ui->Edit4->x(), 296 + d);
        QCOMPARE(t.ui->LbOnly->x(), 297 + d);
        QCOMPARE(t.ui->SpB2->x(), 312 + d);
        QCOMPARE(t.ui->HC1->sectionSize(2), 273 + d);
        QCOMPARE(t.ui->Edit1->width(), 173 + e);
        QCOMPARE(t.ui->btFromClip->x(), 577 + e);
    }

    void LockedLookPassesFocusOn() {
        Window t;
        t.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.w.get()));
        // The pane is still Locked here and hands the focus on to SpB2. hasFocus() is true just in
        // an active window, hence the wait above.
        t.ui->Ctext->setFocus();
        QTRY_VERIFY(t.ui->SpB2->hasFocus());
        // After a clear the result pane has the inactive look and takes the focus.
        t.ui->Ctext->setPlainText("x");
        t.Click(t.ui->SpB2);
        QCOMPARE(t.ui.LookOf(t.ui->Ctext), kirrow::app::Look::Inactive);
        t.ui->Ctext->setFocus();
        QTRY_VERIFY(t.ui->Ctext->hasFocus());
    }

    // The base field is ready once a document is open (opened or new), and
    // after a click into it at start; the keyboard alone still passes over it.
    void BaseReadyBeforeExtracting_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("new") << "new";
        QTest::newRow("open") << "open";
        QTest::newRow("click") << "click";
    }
    void BaseReadyBeforeExtracting() {
        QFETCH(QString, how);
        Window t;
        t.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.w.get()));
        // The same call is made twice: before the field is ready the focus moves on to SpB2,
        // afterwards it must stay. The Tab reason stands for the keyboard, as opposed to the click
        // below.
        t.ui->Edit1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(t.ui->SpB2->hasFocus());
        // Exactly one of the three applies in a row, and all three must lead to the same look.
        if (how == "new") t.New();
        if (how == "open") t.Open(t.File("page.html", "<a href=x.jpg>"));
        if (how == "click") QTest::mouseClick(t.ui->Edit1, Qt::LeftButton);
        QCOMPARE(t.ui.LookOf(t.ui->Edit1), kirrow::app::Look::Active);
        t.ui->Edit1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(t.ui->Edit1->hasFocus());
        QTest::keyClicks(t.ui->Edit1, "http://h/");
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://h/"));
        t.platform.clipboard.SetText("srv/base/\nsecond");
        t.ui->btFromClip->click();
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("srv/base/"));
    }

    // A disabled tool button is drawn greyed, an enabled one in colour.
    void DisabledButtonsGreyed() {
        Window t;
        QVERIFY(QTest::qWaitForWindowExposed(t.w.get()));
        int enabled = 0, disabled = 0;
        for (QAction* a : t.ui->ToolBar1->actions()) {
            if (a->isSeparator()) continue;
            // The button is grabbed as drawn, background and all. The limits leave a gap on
            // purpose: a value from 40 to 100 fails for either state.
            int most = MaxSaturation(t.ui->ToolBar1->widgetForAction(a)->grab().toImage());
            QVERIFY2(a->isEnabled() ? most > 100 : most < 40,
                     qPrintable(a->objectName() + ": " + QString::number(most)));
            ++(a->isEnabled() ? enabled : disabled);
        }
        // Guards the loop against passing with too few buttons seen: 3 + 18 are the 21 buttons
        // left when the two separators are taken from the bar's 23 entries.
        QCOMPARE(enabled, 3);
        QCOMPARE(disabled, 18);
    }

    // At its smallest the window cuts off no control; a smaller stored size
    // is not taken.
    void SmallestSizeCutsNothingOff_data() {
        // One row starts from a stored size that is too small, the other shrinks a window that
        // started without one; both must end at the same lower bound.
        QTest::addColumn<std::string>("ini");
        QTest::addColumn<bool>("shrink");
        QTest::newRow("stored size below it")
            << std::string("[Log]\r\nOnOff=0\r\n[Form]\r\nWidth=300\r\nHeight=200\r\n") << false;
        QTest::newRow("shrunk by the user") << std::string("[Log]\r\nOnOff=0\r\n") << true;
    }
    void SmallestSizeCutsNothingOff() {
        QFETCH(std::string, ini);
        QFETCH(bool, shrink);
        Window t(ini);
        QVERIFY(QTest::qWaitForWindowExposed(t.w.get()));
        if (shrink) t.w->resize(1, 1);
        // Lets the pending layout and resize events run, as the geometry read below would
        // otherwise be out of date.
        QApplication::processEvents();
        QSize smallest = t.w->minimumSizeHint();
        // Makes the check below mean something: a tiny hint would let any size pass, and the
        // stored height of 200 has to lie under it.
        QVERIFY(smallest.height() > 300);
        QVERIFY2(t.w->width() >= smallest.width() && t.w->height() >= smallest.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(t.w->width()).arg(t.w->height())));
        for (QWidget* c : t.w->findChildren<QWidget*>()) {
            // Menus and other popups are children as well but have a place of their own on the
            // screen, and hidden controls cannot be cut off.
            if (c->isWindow() || !c->isVisible()) continue;
            QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(c->objectName()));
        }
        // A tool bar that is too narrow hides the buttons that do not fit, and the loop above
        // skips hidden widgets; so their visibility is checked here.
        for (QAction* a : t.ui->ToolBar1->actions()) {
            if (!a->isSeparator())
                QVERIFY2(t.ui->ToolBar1->widgetForAction(a)->isVisible(), qPrintable(a->objectName()));
        }
    }

    void LooksDiffer() {
        Window t;
        // Must be read first: the Locked look is the one at start, and EnableResultPane() moves
        // the pane between the other two.
        QColor locked = t.ui->Ctext->palette().color(QPalette::Base);
        t.ui.EnableResultPane(true);
        QColor active = t.ui->Ctext->palette().color(QPalette::Base);
        t.ui.EnableResultPane(false);
        QColor inactive = t.ui->Ctext->palette().color(QPalette::Base);
        QVERIFY(locked != active && active != inactive && locked != inactive);
    }

    void MessagePositions() {
        Window t;
        t.w->move(100, 50);
        t.w->resize(800, 600);
        // Positions count from the outer frame, whose size the window system decides, so it is
        // read back. For a frame at (100, 50) of 800 by 600 the dialog goes to (300, 250) and the
        // notice to (260, 200).
        QRect f = t.w->frameGeometry();
        QCOMPARE(t.ui.DialogPosition(), QPoint(f.left() + f.width() / 4, f.top() + f.height() / 3));
        QCOMPARE(t.ui.NoticePosition(), QPoint(f.left() + f.width() / 5, f.top() + f.height() / 4));
    }

    void LogOffWritesNothing() {
        Window t;
        t.ui.WriteLog(" hello");
        // While logging is off the file is not even created.
        QVERIFY(!QFile::exists(t.ui->LogFileName));
    }

    void LogLines() {
        Window t;
        QCOMPARE(t.ui->LogFileName, t.home.path() + "/LogFile.txt");
        t.ui->mnLogOn->trigger();
        t.ui.WriteLog(" one");
        t.ui.WriteLog(" two");
        QString log = QString::fromUtf8(Window::Read(t.ui->LogFileName));
        // Anchored at both ends, so the second write must add to the first and nothing else may be
        // in the file. The hour may have one digit, and the space before "one" belongs to the
        // message passed in.
        QRegularExpression line(
            "^\\d{4}/\\d\\d/\\d\\d \\d{1,2}:\\d\\d:\\d\\d: one\r\n"
            "\\d{4}/\\d\\d/\\d\\d \\d{1,2}:\\d\\d:\\d\\d: two\r\n$");
        QVERIFY2(line.match(log).hasMatch(), qPrintable(log));
    }

    void LogFailureShowsError() {
        Window t;
        t.ui->mnLogOn->trigger();
        // The folder does not exist, so the log cannot be opened for writing. The name is changed
        // after logging is on and before the command that writes to it.
        t.ui->LogFileName = t.files.path() + "/missing/LogFile.txt";
        t.New();
        t.TypeSource("no links here\n");
        t.Trigger(t.ui->btTag);
        // Exactly one box: a notice from the command after the error would make it two.
        QCOMPARE(t.platform.messages.size(), size_t(1));
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(t.LastMessage().caption, QStringLiteral("ｴﾗｰ"));
        QVERIFY(t.LastMessage().text.contains("LogFile.txt"));
        // The command stopped after the result line: no notice, pane not enabled.
        QVERIFY(t.Result().startsWith("Error!!"));
        QVERIFY(!t.ui->btListing->isEnabled());
    }

    void LogOpenAndDelete() {
        Window t;
        // Without a log file both commands do nothing and show nothing, not even the question
        // before deleting.
        t.ui->mnLogOpen->trigger();
        t.ui->mnLogDEL->trigger();
        QVERIFY(t.platform.opened_files.isEmpty());
        QVERIFY(t.platform.messages.empty());
        t.File("x", "");
        // The log is put in place by a copy, as t.File() writes into the folder of test documents.
        // QFile::copy() does not overwrite, which is no matter here since no log exists yet.
        QFile::copy(t.files.filePath("x"), t.ui->LogFileName);
        t.ui->mnLogOpen->trigger();
        QCOMPARE(t.platform.opened_files, QStringList{t.ui->LogFileName});
        // Assigned, not appended, so exactly this answer is waiting when the question comes.
        t.platform.answers = {Answer::No};
        t.ui->mnLogDEL->trigger();
        QVERIFY(QFile::exists(t.ui->LogFileName));
        QCOMPARE(t.LastMessage().text, QStringLiteral("ログファイルを削除します。"));
        QCOMPARE(t.LastMessage().kind, MsgKind::Warning);
        QCOMPARE(t.LastMessage().caption, QStringLiteral("警告"));
        QCOMPARE(t.LastMessage().buttons, kirrow::platform::kYes | kirrow::platform::kNo);
        QCOMPARE(t.LastMessage().pos, t.ui.DialogPosition());
        t.platform.answers = {Answer::Yes};
        t.ui->mnLogDEL->trigger();
        QVERIFY(!QFile::exists(t.ui->LogFileName));
    }

    void UnhandledErrorKeepsState() {
        Window t;
        t.ui->Edit1->setText("http://before/");
        // A shortcut with its section heading but no line after it: reading the address from it
        // fails with the index error expected below.
        QString shortcut = t.File("one.URL", "[InternetShortcut]\r\n");
        // The handler is called directly, so it goes through Run(), which turns the error into a
        // message box; the test can then look at the box and at what was left untouched.
        t.w->Run([&] { t.ui.DropDst1FileDrop({shortcut}); });
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(t.LastMessage().text, QStringLiteral("インデックスがリストの範囲を超えています"));
        QCOMPARE(t.LastMessage().buttons, kirrow::platform::kOk);
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://before/"));
    }
};

// Creates the QApplication that the widgets and qApp need and runs the slots. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
