// The dialogs: download destination (create and modify) with its folder
// picker, re-listing, and the sequential file names.
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>
#include <optional>

#include "dialogs/radio_group.h"
#include "dialogs/tfm_down.h"
#include "dialogs/tfm_renzoku.h"
#include "fixture.h"
#include "platform/folder_picker.h"
#include "platform/scripted_platform.h"

using kirrow::dialogs::TFmDown;
using kirrow::dialogs::TFmRenzoku;
using kirrow::platform::FolderPicker;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// Opens the program's dialogs and presses their buttons from scripts, since a modal dialog would
// otherwise hold the test until a user closes it. A test queues a script with Script, then
// triggers the command that opens the dialog; the scripted platform hands the shown dialog to the
// next script in the queue. Checks inside a script see the open dialog, checks after the trigger
// see what the window made of the result. The scripts run during the trigger, so they may use the
// test's local variables by reference. Queue order must match the order in which dialogs open.
const std::string kUrls = "http://host/a/b/c/p1.jpg\r\nhttp://host/a/b/c/p2.jpg\r\n";
// The second URL has no folders and another extension, though both files lie in one folder. So a
// rename has to leave the folder alone and take the extension entry by entry.
const std::string kGetRightJob =
    "URL: http://host/b/c/p1.jpg\r\nFile: D:\\dl\\b\\c\\p1.jpg\r\n\r\n"
    "URL: http://host/p2.gif\r\nFile: D:\\dl\\b\\c\\p2.gif\r\n\r\n";

// Runs `f` on the next dialog of type D that is shown modally.
template <typename D>
void Script(Window& t, std::function<void(D*)> f) {
    // `f` is captured by value because the script runs later, when the parameter of this call is
    // gone. Pushing to the back keeps the queue in opening order, also for a picker script queued
    // while a dialog's script is running.
    t.platform.modal_scripts.push_back([f](QDialog* d) {
        auto* dialog = qobject_cast<D*>(d);
        // A dialog of another type gives a null pointer. The check then names the dialog that did
        // open and returns before `f` could use the pointer.
        QVERIFY2(dialog, qPrintable(d->objectName()));
        f(dialog);
    });
}

// Colours are compared by name, so a mismatch prints readable values. White and Grey below come
// from the application palette, so the tests hold under any colour scheme in which the two roles
// differ.
QString Base(QLineEdit* e) { return e->palette().color(QPalette::Base).name(); }
QString White() { return QApplication::palette().color(QPalette::Base).name(); }
QString Grey() { return QApplication::palette().color(QPalette::Button).name(); }

// A plain notice of a dialog: no kind, the program's title, OK, centred.
void IsCentredNotice(const kirrow::platform::Message& m, const QString& text) {
    // A failed check returns from this helper, not from the script that called it, so later steps
    // of the script still run.
    QCOMPARE(m.text, text);
    QCOMPARE(m.kind, MsgKind::Notice);
    QCOMPARE(m.caption, QStringLiteral("Kirrow"));
    QCOMPARE(m.buttons, kirrow::platform::kOk);
    QVERIFY(m.centre_on_screen);
}

// The fields of the worked example: D:\dl, two URL levels, new names pic01...
void FillWorkedExample(TFmDown* d, const QString& folder) {
    d->Edit1->setText(folder);
    // Clicked like a user would, so the dialog's own enable rules run before the field that
    // depends on them is filled.
    d->RG2->Item(1)->click();
    d->Edit4->setText("2");
    d->RG1->Item(1)->click();
    d->Edit2->setText("pic");
    d->Edit3->setText("01");
}

}  // namespace

// Each test has its own window or its own dialogs, so remembered folders, names and templates
// start fresh. Tests about remembering open a dialog several times inside one window for that
// reason.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // ---- TFmDown ----

    void DownControlsAndEnableRules() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        // One opening walks through the captions, the state at creation and then every choice of
        // both radio groups. The steps build on each other: each click starts from the state the
        // one before left.
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("GetRight用ダウンロードファイル作成"));
            QCOMPARE(d->Label1->text(), QStringLiteral("ダウンロード先フォルダ"));
            QCOMPARE(d->Button1->text(), QStringLiteral("選択"));
            QCOMPARE(d->RG2->title(), QStringLiteral("振り分けフォルダ"));
            QCOMPARE(d->RG2->Item(2)->text(), QStringLiteral("任意作成"));
            QCOMPARE(d->Label4->text(), QStringLiteral("作成フォルダは URL 下から"));
            QCOMPARE(d->Label7->text(), QStringLiteral("（xx\\xx\\のように \\ で区切って複数可）"));
            QCOMPARE(d->RG1->Item(2)->text(), QStringLiteral("任意の文字・数字をデフォルトに追加する"));
            QCOMPARE(d->CheckBox1->text(), QStringLiteral("数字を基本文字列の前にする"));
            QCOMPARE(d->Button2->text(), QStringLiteral("作　成"));
            QCOMPARE(d->Button3->text(), QStringLiteral("キャンセル"));
            // The widget can be found under the name of its member, which the failure texts with
            // objectName and the list of modal runs count on.
            QCOMPARE(d->findChild<QLineEdit*>("Edit4"), d->Edit4);
            QCOMPARE(d->BD1->windowTitle(), QStringLiteral("フォルダの参照"));
            QCOMPARE(d->BD1->OkButton->text(), QStringLiteral("&OK"));
            QCOMPARE(d->BD1->CancelButton->text(), QStringLiteral("キャンセル(&C)"));

            // At creation: default names, no sort folders.
            QCOMPARE(d->RG1->ItemIndex(), 0);
            QCOMPARE(d->RG2->ItemIndex(), 0);
            QCOMPARE(d->Edit4->text(), QStringLiteral("1"));
            QVERIFY(!d->CheckBox1->isChecked() && !d->cbDanOnly->isChecked());
            // The list type is written out because the widgets have different classes, from which
            // the compiler could not deduce a common one.
            for (QWidget* w : std::initializer_list<QWidget*>{d->Edit2, d->Edit3, d->CheckBox1, d->Label2,
                                                              d->Label3, d->Label4, d->Label5, d->Edit4,
                                                              d->Label6, d->Label7, d->Edit5}) {
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            }
            QCOMPARE(Base(d->Edit2), Grey());
            QVERIFY(d->Edit1->isEnabled() && d->Button2->isEnabled() && d->cbDanOnly->isEnabled());
            QCOMPARE(Base(d->Edit1), White());

            // Items 1 and 2 of RG1 open the text and number fields, item 0 shuts them again. The
            // background has to follow the enabled state, hence the colour checks beside it.
            d->RG1->Item(1)->click();
            QVERIFY(d->Edit2->isEnabled() && d->Edit3->isEnabled() && d->CheckBox1->isEnabled());
            QVERIFY(d->Label2->isEnabled() && d->Label3->isEnabled());
            QCOMPARE(Base(d->Edit3), White());
            d->RG1->Item(2)->click();
            QVERIFY(d->Edit2->isEnabled());
            d->RG1->Item(0)->click();
            QVERIFY(!d->Edit2->isEnabled() && !d->CheckBox1->isEnabled());
            QCOMPARE(Base(d->Edit3), Grey());

            // The two sort-folder fields exclude each other: item 1 opens Edit4 for a number of
            // levels, item 2 opens Edit5 for a free name, item 0 shuts both. cbDanOnly stays
            // usable throughout.
            d->RG2->Item(1)->click();
            QVERIFY(d->Label4->isEnabled() && d->Label5->isEnabled() && d->Edit4->isEnabled());
            QVERIFY(!d->Label6->isEnabled() && !d->Label7->isEnabled() && !d->Edit5->isEnabled());
            QCOMPARE(Base(d->Edit4), White());
            d->RG2->Item(2)->click();
            QVERIFY(!d->Edit4->isEnabled() && d->Edit5->isEnabled() && d->Label7->isEnabled());
            QCOMPARE(Base(d->Edit4), Grey());
            QVERIFY(d->cbDanOnly->isEnabled());
            d->RG2->Item(0)->click();
            QVERIFY(!d->Edit5->isEnabled() && !d->Edit4->isEnabled());

            // The box changes the unit behind the number, from a count of levels to one particular
            // level, and a second click changes it back.
            QCOMPARE(d->Label5->text(), QStringLiteral("段分"));
            d->cbDanOnly->click();
            QCOMPARE(d->Label5->text(), QStringLiteral("段目"));
            d->cbDanOnly->click();
            QCOMPARE(d->Label5->text(), QStringLiteral("段分"));
            d->Button3->click();
            QVERIFY(!d->isVisible());
        });
        t.Trigger(t.ui->btGetRight);
        QCOMPARE(t.platform.modal_runs, QStringList{"FmDown"});
        // An empty queue proves that the script ran; without this, a dialog that did not open
        // would let the test pass with none of its checks made.
        QVERIFY(t.platform.modal_scripts.empty());
        QVERIFY(t.platform.messages.empty());
        QCOMPARE(t.Source(), QStringLiteral("http://host/a/b/c/p1.jpg\nhttp://host/a/b/c/p2.jpg\n"));
        QVERIFY(!t.ui->btUndo->isEnabled());
    }

    // Several fields are wrong at once, and a press reports just the first problem. Mending them
    // one by one therefore shows the order of the checks: start number, number of levels, free
    // folder name, destination folder. Edit1 stays empty to the end, so the last check has
    // something to find.
    void DownChecksInOrder() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        QString before = t.Source();
        Script<TFmDown>(t, [&](TFmDown* d) {
            auto press = [&](const QString& message) {
                // Counted before the click, so that a press giving two messages, or none, fails
                // even though LastMessage would look right.
                size_t n = t.platform.messages.size();
                d->Button2->click();
                QCOMPARE(t.platform.messages.size(), n + 1);
                IsCentredNotice(t.LastMessage(), message);
                QVERIFY(d->isVisible());
            };
            d->RG1->Item(1)->click();
            d->RG2->Item(1)->click();
            d->Edit4->setText("abc");
            press("付加する数字の初期値が未入力です。");
            // The field counts as filled here although it holds blanks, so the next check gets its
            // turn. The modify mode is stricter and refuses a single blank, as
            // ModifyMatchingDocument shows.
            d->Edit3->setText("  ");  // blanks count as filled
            press("振り分けフォルダ段数が不正値です。");
            // A negative number can be read as a number but gets the same answer as letters.
            d->Edit4->setText("-1");
            press("振り分けフォルダ段数が不正値です。");
            d->RG2->Item(2)->click();  // Edit4 is no longer looked at
            d->Edit5->setText("  ");
            press("任意のフォルダ名を入力して下さい。");
            d->Edit5->setText("sub");
            press("ダウンロードフォルダが選択されていません");
            d->Button3->click();
        });
        t.Trigger(t.ui->mnGetRight);
        QCOMPARE(t.Source(), before);
        QVERIFY(!t.ui->btUndo->isEnabled());
        QVERIFY(t.ui->CurrentFileName.endsWith("urls.lst"));
    }

    // The folder is filled in and the names are left at their default, so every field check passes
    // and the message can come just from the text, which holds no URL. The dialog stays open and
    // the document keeps its text and name.
    void DownNothingToMake() {
        Window t;
        t.Open(t.File("notes.txt", "no urls\r\nhere\r\n"));
        for (QAction* a : {t.ui->btGetRight, t.ui->btReGet}) {
            Script<TFmDown>(t, [&](TFmDown* d) {
                d->Edit1->setText("/tmp/dl");
                d->Button2->click();
                QVERIFY(!t.platform.messages.empty());
                IsCentredNotice(t.LastMessage(), "このテキストからは、DownLoadファイルは作成できません。");
                QVERIFY(d->isVisible());
            });
            t.Trigger(a);
        }
        QCOMPARE(t.platform.messages.size(), size_t(2));
        QCOMPARE(t.Source(), QStringLiteral("no urls\nhere\n"));
        QVERIFY(t.ui->CurrentFileName.endsWith("notes.txt"));
    }

    // Both values pass the check for a filled field and fail later, when the numbers are made.
    // 2147483647 is the largest 32-bit int: it would serve the first URL, but the second would
    // need 2147483648.
    void DownBadStartNumberKeepsDialogOpen_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "x1" << QStringLiteral("'x1' は整数ではありません");
        // Two URLs: the second number would pass the largest value.
        QTest::newRow("too large") << "2147483647" << QStringLiteral("付加する数字が大きすぎます");
    }
    void DownBadStartNumberKeepsDialogOpen() {
        QFETCH(QString, start);
        QFETCH(QString, message);
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        QString before = t.Source();
        Script<TFmDown>(t, [&](TFmDown* d) {
            // Everything else is valid, so the start number set on the next line is the one thing
            // that can fail.
            FillWorkedExample(d, "D:\\dl");
            d->Edit3->setText(start);
            d->Button2->click();
            QVERIFY(d->isVisible());
            // These failures come as errors, unlike the plain centred notices for empty or
            // impossible fields.
            QCOMPARE(t.LastMessage().kind, MsgKind::Error);
            QCOMPARE(t.LastMessage().text, message);
        });
        t.Trigger(t.ui->btGetRight);
        QCOMPARE(t.Source(), before);
        QVERIFY(t.ui->CurrentFileName.endsWith("urls.lst"));
    }

    // All rows make the same two entries from kUrls with the fields of FillWorkedExample, so they
    // differ just in what the manager's format asks for. `type` is the file type preselected for
    // saving, `ext` the extension that replaces .lst. The expected text has plain line feeds, as
    // the source pane shows it.
    void CreateEachKind_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("zedu6z");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("type");
        QTest::newRow("GetRight") << "btGetRight" << false << "D:\\dl"
                                  << "GetRight用ダウンロードファイル作成"
                                  << "URL: http://host/a/b/c/p1.jpg\nFile: D:\\dl\\b\\c\\pic01.jpg\n\n"
                                     "URL: http://host/a/b/c/p2.jpg\nFile: D:\\dl\\b\\c\\pic02.jpg\n\n"
                                  << ".grx" << 3;
        // The folder is given with its closing backslash here and without it in the other rows.
        // Both have to come out as D:\dl\b\c\, with no separator doubled or lost.
        QTest::newRow("ReGet") << "mnReGet" << false << "D:\\dl\\"
                               << "ReGet用ダウンロードファイル作成"
                               << "; Created by ReGet Pro version 1.4 (build 393)\n"
                                  ";\nInfo=\nStoreIn=D:\\dl\\b\\c\\\nSaveAs=pic01.jpg\nAdvanced=0\n"
                                  "Login=0\nPassword=\nUserName=\n_RemoteFileSize=-1\n_State=0\n"
                                  "_RealFileName=D:\\dl\\b\\c\\pic01.jpg\nURL=http://host/a/b/c/p1.jpg\n"
                                  ";\nInfo=\nStoreIn=D:\\dl\\b\\c\\\nSaveAs=pic02.jpg\nAdvanced=0\n"
                                  "Login=0\nPassword=\nUserName=\n_RemoteFileSize=-1\n_State=0\n"
                                  "_RealFileName=D:\\dl\\b\\c\\pic02.jpg\nURL=http://host/a/b/c/p2.jpg\n"
                               << ".wrg" << 4;
        QTest::newRow("Iria") << "btIria" << false << "D:\\dl"
                              << "Iria用ダウンロードファイル作成"
                              << "URL=http://host/a/b/c/p1.jpg\nFolder=D:\\dl\\b\\c\\\nSaveAs=pic01.jpg\n"
                                 "Date=\nID=0\n\n"
                                 "URL=http://host/a/b/c/p2.jpg\nFolder=D:\\dl\\b\\c\\\nSaveAs=pic02.jpg\n"
                                 "Date=\nID=0\n\n"
                              << ".iri" << 5;
        // The part of an entry that follows its URL line. The place marker stands behind "pic0",
        // so arg(1) gives pic01.jpg and arg(2) gives pic02.jpg.
        const QString iria6 =
            "Folder=D:\\dl\\b\\c\\\nSaveAs=pic0%1.jpg\nCRC=\nPriority=0\nTimerStartUse=0\n"
            "TimerEndUse=0\nTimerStartTime=0:00:00\nTimerEndTime=0:00:00\nIsOK=0\nCookieStr=\nID=0\n\n";
        // The same command as in the row above, from the menu, with the zedu6z option on: the
        // option alone decides for the longer entry, while caption, extension and file type stay
        // the same.
        QTest::newRow("Iria 6i") << "mniria" << true << "D:\\dl"
                                 << "Iria用ダウンロードファイル作成"
                                 << "URL=http://host/a/b/c/p1.jpg\n" + iria6.arg(1) +
                                        "URL=http://host/a/b/c/p2.jpg\n" + iria6.arg(2)
                                 << ".iri" << 5;
        // The folder parts from the URL are joined with "/" for this kind, and the job is a plain
        // text file, hence .txt and type 1.
        QTest::newRow("aria2") << "btAria2" << false << "/home/u/dl"
                               << "aria2用ダウンロードファイル作成"
                               << "http://host/a/b/c/p1.jpg\n  dir=/home/u/dl/b/c/\n  out=pic01.jpg\n"
                                  "http://host/a/b/c/p2.jpg\n  dir=/home/u/dl/b/c/\n  out=pic02.jpg\n"
                               << ".txt" << 1;
    }

    void CreateEachKind() {
        QFETCH(QString, action);
        QFETCH(bool, zedu6z);
        QFETCH(QString, folder);
        QFETCH(QString, caption);
        QFETCH(QString, job);
        QFETCH(QString, ext);
        QFETCH(int, type);
        Window t;
        // Switched before the dialog opens; the option belongs to the main window and is not a
        // field of the dialog.
        if (zedu6z) t.ui->zedu6zlist->trigger();
        QString path = t.File("urls.lst", kUrls);
        t.Open(path);
        t.TypeSource(t.Source());  // an unsaved edit: the new text clears the flag
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->windowTitle(), caption);
            FillWorkedExample(d, folder);
            d->Button2->click();
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Accepted));
        });
        t.Trigger(t.Command(action));
        QVERIFY(t.platform.messages.empty());
        QCOMPARE(t.Source(), job);
        // Minus 4 takes off ".lst". The job gets the list's folder and base name, so the save box
        // proposes it beside the list.
        QString name = path.left(path.size() - 4) + ext;
        QCOMPARE(t.ui->CurrentFileName, name);
        QCOMPARE(t.ui->Save1.file_name, name);
        QCOMPARE(t.Header(0), name);
        QCOMPARE(t.ui->Save1.filter_index, type);
        QVERIFY(!t.ui->Btext->document()->isModified());
        // What was made: two entries into one folder.
        QCOMPARE(t.ui->StatusPanel0->text(),
                 caption.left(caption.indexOf("用")) + "ファイル作成: 2 件（フォルダ 1）");
        // The undo brings the URL list and its name back.
        t.Trigger(t.ui->btUndo);
        // One undo step has to restore both text and name. With the text alone, saving would put
        // the URL list into a file with the job's extension.
        QCOMPARE(t.Source(), QStringLiteral("http://host/a/b/c/p1.jpg\nhttp://host/a/b/c/p2.jpg\n"));
        QCOMPARE(t.ui->Save1.file_name, path);
    }

    // Entries left their URLs' names that meet in one folder: the job is
    // written as it is and the status panel says how many.
    void SameNamesAreCounted() {
        // All three files go straight into the destination, since no sort folders are chosen. The
        // two pic.jpg meet there, and the report counts 1, the later one, because the first has
        // the name to itself.
        Window t;
        t.Open(
            t.File("urls.lst", "http://host/a/pic.jpg\r\nhttp://host/b/pic.jpg\r\nhttp://host/c/x.jpg\r\n"));
        Script<TFmDown>(t, [&](TFmDown* d) {
            d->Edit1->setText("/home/u/dl");
            d->RG2->Item(0)->click();
            d->RG1->Item(0)->click();
            d->Button2->click();
        });
        t.Trigger(t.ui->btAria2);
        // With default names no "out" line is written; the file keeps the name from its URL.
        QCOMPARE(t.Source(),
                 QStringLiteral("http://host/a/pic.jpg\n  dir=/home/u/dl/\nhttp://host/b/pic.jpg\n"
                                "  dir=/home/u/dl/\nhttp://host/c/x.jpg\n  dir=/home/u/dl/\n"));
        QCOMPARE(t.ui->StatusPanel0->text(),
                 QStringLiteral(
                     "aria2ファイル作成: 3 件（フォルダ 1）"
                     "　同じフォルダで先のエントリと同じ名前: 1 件（名前テンプレートで番号が付きます）"));
    }

    // `preview` is what Label9 shows after typing, worked out for the first URL. An empty `job`
    // marks a refused template: then `notice` is the message on the button press, and the preview
    // label shows that same text beforehand.
    void TemplateNaming_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("tpl");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("job");  // empty: refused with `notice`
        QTest::addColumn<QString>("notice");
        QTest::newRow("GetRight, folders and number")
            << "btGetRight"
            << "D:\\dl"
            << "*host*/*name*-*num*.*ext*"
            << "作成例：host\\p1-1.jpg"
            << "URL: http://host/a/b/c/p1.jpg\nFile: D:\\dl\\host\\p1-1.jpg\n\n"
               "URL: http://host/a/b/c/p2.jpg\nFile: D:\\dl\\host\\p2-2.jpg\n\n"
            << "";
        // The template has no word that differs between the URLs, so both entries would be
        // a/b/c/same.jpg. The later one gets "-2" before the extension and becomes same-2.jpg.
        QTest::newRow("aria2, names collide")
            << "btAria2"
            << "/home/u/dl"
            << "*dir*/same.*ext*"
            << "作成例：a/b/c/same.jpg"
            << "http://host/a/b/c/p1.jpg\n  dir=/home/u/dl/a/b/c/\n  out=same.jpg\n"
               "http://host/a/b/c/p2.jpg\n  dir=/home/u/dl/a/b/c/\n  out=same-2.jpg\n"
            << "";
        // Used twice in the row below, as preview and as notice, so the label and the message
        // cannot drift apart.
        const QString unknown =
            "テンプレートの *file* は使えません。使える語は *name* *ext* *num* *host* *dir* *date* です。";
        QTest::newRow("unknown token") << "mnReGet"
                                       << "D:\\dl"
                                       << "*file*" << unknown << "" << unknown;
        const QString empty = "ファイル名のテンプレートを入力して下さい。";
        QTest::newRow("empty template") << "btIria"
                                        << "D:\\dl"
                                        << "" << empty << "" << empty;
    }

    void TemplateNaming() {
        QFETCH(QString, action);
        QFETCH(QString, folder);
        QFETCH(QString, tpl);
        QFETCH(QString, preview);
        QFETCH(QString, job);
        QFETCH(QString, notice);
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        QString before = t.Source();
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->RG1->Item(3)->text(), QStringLiteral("テンプレート"));
            QVERIFY(!d->Edit6->isEnabled() && !d->Label8->isEnabled());
            d->Edit1->setText(folder);
            // Choosing the template item opens the fields and fills the preview at once. In the
            // row with the empty template no key is typed, and the label must still hold the hint.
            d->RG1->Item(3)->click();
            QVERIFY(d->Edit6->isEnabled() && d->Label8->isEnabled() && d->Label9->isEnabled());
            QCOMPARE(Base(d->Edit6), White());
            // Only the start of *num* goes with a template.
            QVERIFY(d->Edit3->isEnabled() && d->Label3->isEnabled());
            QVERIFY(!d->Edit2->isEnabled() && !d->CheckBox1->isEnabled() && !d->Label2->isEnabled());
            // Typed key by key, so the preview passes through half-written words such as "*na"
            // before it reaches the expected text.
            QTest::keyClicks(d->Edit6, tpl);
            QCOMPARE(d->Label9->text(), preview);
            d->Button2->click();
            // The dialog closes exactly when a job was made. A refused template leaves it open for
            // correction, and the script then has to cancel it.
            QCOMPARE(d->isVisible(), job.isEmpty());
            if (job.isEmpty()) d->Button3->click();
        });
        t.Trigger(t.Command(action));
        // Refusal must leave the source as it was, with one message; success must come without any
        // message.
        if (job.isEmpty()) {
            QCOMPARE(t.platform.messages.size(), size_t(1));
            IsCentredNotice(t.LastMessage(), notice);
            QCOMPARE(t.Source(), before);
        } else {
            QVERIFY(t.platform.messages.empty());
            QCOMPARE(t.Source(), job);
        }
    }

    // The template travels from the ini file into the field, from one opening to the next, and at
    // the exit back into the ini file. Both openings end with cancel, so keeping the text does not
    // depend on making a job.
    void TemplateKeptAndStored() {
        Window t("[Log]\r\nOnOff=0\r\n[Template]\r\nLast=*dir*/*name*\r\n");
        t.Open(t.File("urls.lst", kUrls));
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->Edit6->text(), QStringLiteral("*dir*/*name*"));
            d->Edit1->setText("/dl");
            // The preview takes the first URL: *dir* gives a/b/c and *name* gives p1. No extension
            // is added, because the template does not name one.
            d->RG1->Item(3)->click();
            QCOMPARE(d->Label9->text(), QStringLiteral("作成例：a/b/c/p1"));
            d->Edit6->clear();
            QTest::keyClicks(d->Edit6, "x/*num*");
            // The start number belongs to the preview too: "07" is taken with its leading zero,
            // and the label changes without a further key in Edit6.
            d->Edit3->setText("07");
            QCOMPARE(d->Label9->text(), QStringLiteral("作成例：x/07"));
            // Another way of naming clears the preview, but the template itself stays in the
            // field, as the second opening shows.
            d->RG1->Item(0)->click();
            QCOMPARE(d->Label9->text(), QString());
            d->Button3->click();
        });
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->Edit6->text(), QStringLiteral("x/*num*"));
            d->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
        t.Trigger(t.ui->btGetRight);
        // Destroying the window is what writes the ini file, so it has to happen before the file
        // is read.
        t.w.reset();
        QVERIFY(Window::Read(t.home.filePath("kirrow.ini")).find("[Template]\r\nLast=x/*num*\r\n") !=
                std::string::npos);
    }

    // The commands follow whether a document is open, not what it holds: after New they are
    // enabled although the pane is empty. Pressing them then is harmless, since the window looks
    // for lines before it opens a dialog.
    void JobCommandsFollowTheDocument() {
        Window t;
        QVERIFY(!t.ui->btAria2->isEnabled() && !t.ui->mnAria2->isEnabled());
        QCOMPARE(t.ui->btAria2->toolTip(), QStringLiteral("aria2ファイル作成"));
        QCOMPARE(t.ui->mnAria2->text(), QStringLiteral("aria2ファイル作成"));
        QCOMPARE(t.ui->mnAria2->data().toInt(), 7);
        QCOMPARE(t.ui->Aria21->text(), QStringLiteral("aria2"));
        QCOMPARE(t.ui->Aria21->data().toInt(), 7);
        QVERIFY(!t.ui->btAria2->icon().isNull());
        t.New();
        QVERIFY(t.ui->btAria2->isEnabled() && t.ui->mnAria2->isEnabled());
        // Without lines in the source pane nothing opens.
        for (QAction* a : {t.ui->btGetRight, t.ui->mnReGet, t.ui->btIria, t.ui->btAria2, t.ui->mnAria2,
                           t.ui->GetRight1, t.ui->ReGet1, t.ui->Iria1, t.ui->Aria21}) {
            t.Trigger(a);
        }
        // No script was queued either, so a dialog that opened in the loop would be listed here.
        QVERIFY(t.platform.modal_runs.isEmpty());
        t.Trigger(t.ui->btClose);
        QVERIFY(!t.ui->btAria2->isEnabled() && !t.ui->mnAria2->isEnabled());
        // Created once: the same dialogs serve every use.
        QCOMPARE(t.w->findChildren<TFmDown*>().size(), 1);
        // The search runs after many commands, so a dialog created anew at each use would show as
        // a higher count.
        QCOMPARE(t.w->findChildren<TFmRenzoku*>().size(), 1);
    }

    // Two kinds of memory are at work. The choices, meaning radio items and cbDanOnly, are shared
    // by all download managers. The folders in Edit1 and Edit5 are kept for each manager apart,
    // because a path that suits one need not suit another.
    void FieldsKeepTheirValues() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        Script<TFmDown>(t, [&](TFmDown* d) {
            d->Edit1->setText("/data/dl");
            d->RG2->Item(2)->click();
            d->Edit5->setText("x\\y");
            d->cbDanOnly->click();
            d->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
        // Another manager: the choices stay, the folders are its own.
        Script<TFmDown>(t, [&](TFmDown* d) {
            // The first opening for this manager: the destination and the free folder are empty,
            // while the choices made for the other one are already set.
            QCOMPARE(d->windowTitle(), QStringLiteral("ReGet用ダウンロードファイル作成"));
            QCOMPARE(d->Edit1->text(), QString());
            QCOMPARE(d->RG2->ItemIndex(), 2);
            QVERIFY(d->Edit5->isEnabled());  // the rule applied at opening
            QCOMPARE(d->Edit5->text(), QString());
            QCOMPARE(d->Label5->text(), QStringLiteral("段目"));
            d->Edit1->setText("E:\\reget");
            d->Button3->click();
        });
        t.Trigger(t.ui->btReGet);
        // The one dialog serves all managers and remembers which of them it was last opened for.
        QCOMPARE(t.ui->FmDown->DLKind, kirrow::DLKind::ReGet);
        // Back to the first: its folders as they were left.
        for (QAction* a : {t.ui->btGetRight, t.ui->btReGet}) {
            // The first round shows that the folders for GetRight survived the use for ReGet, the
            // second that returning to GetRight did not wipe those for ReGet. The action is copied
            // into the script because it decides which values to expect.
            Script<TFmDown>(t, [&, a](TFmDown* d) {
                bool getright = a == t.ui->btGetRight;
                QCOMPARE(d->Edit1->text(),
                         getright ? QStringLiteral("/data/dl") : QStringLiteral("E:\\reget"));
                QCOMPARE(d->Edit5->text(), getright ? QStringLiteral("x\\y") : QString());
                d->Button3->click();
            });
            t.Trigger(a);
        }
    }

    // ---- Modify mode ----

    void ModifyMatchingDocument() {
        // The extension .grx makes the document fit the command, so the dialog opens for renaming.
        // Folders are not changed in this mode, which is why the destination and both radio groups
        // are locked and just the name fields stay open.
        Window t;
        QString path = t.File("job.grx", kGetRightJob);
        t.Open(path);
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("GetRight用ダウンロードファイル修正"));
            QVERIFY(!d->Edit1->isEnabled());
            QCOMPARE(Base(d->Edit1), Grey());
            // The mode sets the groups itself, base text with number and no sort folders, and
            // these settings remain afterwards, as the last part of the test shows.
            QCOMPARE(d->RG1->ItemIndex(), 1);
            QCOMPARE(d->RG2->ItemIndex(), 0);
            QVERIFY(!d->RG1->isEnabled() && !d->RG2->isEnabled());
            QVERIFY(d->Edit2->isEnabled() && d->Edit3->isEnabled() && d->Button2->isEnabled());
            QCOMPARE(Base(d->Edit3), White());
            QVERIFY(!d->Edit5->isEnabled());
            d->Edit2->setText("new");
            // A single blank is refused like an empty field here, whereas the create mode lets
            // blanks through its first check.
            d->Edit3->setText(" ");
            d->Button2->click();
            IsCentredNotice(t.LastMessage(), "付加する数字の初期値が未入力です。");
            d->Edit3->setText("");
            d->Button2->click();
            IsCentredNotice(t.LastMessage(), "付加する数字の初期値が未入力です。");
            d->Edit3->setText("1");
            d->Button2->click();
            QVERIFY(!d->isVisible());
        });
        t.Trigger(t.ui->GetRight1);
        // The number runs over the entries while each keeps its own extension: new1.jpg, then
        // new2.gif. URL lines and folders are untouched.
        QCOMPARE(t.Source(), QStringLiteral("URL: http://host/b/c/p1.jpg\nFile: D:\\dl\\b\\c\\new1.jpg\n\n"
                                            "URL: http://host/p2.gif\nFile: D:\\dl\\b\\c\\new2.gif\n\n"));
        // Renaming edits the job in place, so the document keeps its file name, unlike creating a
        // job, which gives it a new extension.
        QCOMPARE(t.ui->CurrentFileName, path);
        QCOMPARE(t.ui->Save1.filter_index, 3);
        QVERIFY(t.ui->btUndo->isEnabled());

        // The box puts the number first.
        Script<TFmDown>(t, [&](TFmDown* d) {
            // "new" is still in Edit2 from the last opening, so just the number and the box are
            // set. The width of "08" is kept, which makes the names 08new and 09new.
            d->Edit3->setText("08");
            d->CheckBox1->click();
            d->Button2->click();
        });
        t.Trigger(t.ui->GetRight1);
        QVERIFY(t.Source().contains("File: D:\\dl\\b\\c\\08new.jpg\n"));
        QVERIFY(t.Source().contains("File: D:\\dl\\b\\c\\09new.gif\n"));

        // The next create-mode opening shows the choices of the modify mode.
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->RG1->ItemIndex(), 1);
            QCOMPARE(d->RG2->ItemIndex(), 0);
            QVERIFY(d->RG1->isEnabled() && d->RG2->isEnabled() && d->Edit1->isEnabled());
            QCOMPARE(Base(d->Edit1), White());
            d->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
    }

    // Each row starts from a job whose entry has a gap or a mismatch between old name, URL and
    // extension, to show where the new name gets its extension from. `entries` is the count in the
    // status report.
    void ModifyEachKind_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("entries");
        // SaveAs is empty and gets filled, and the file name at the end of _RealFileName has to
        // change with it, because the format stores the name in both places.
        QTest::newRow("ReGet") << "ReGet1"
                               << "job.wrg"
                               << ";\r\nInfo=\r\nStoreIn=D:\\dl\\\r\nSaveAs=\r\nAdvanced=0\r\n"
                                  "Login=0\r\nPassword=\r\nUserName=\r\n_RemoteFileSize=-1\r\n"
                                  "_State=0\r\n_RealFileName=D:\\dl\\p1.jpg\r\nURL=http://host/p1.jpg\r\n"
                               << ";\nInfo=\nStoreIn=D:\\dl\\\nSaveAs=new1.jpg\nAdvanced=0\n"
                                  "Login=0\nPassword=\nUserName=\n_RemoteFileSize=-1\n"
                                  "_State=0\n_RealFileName=D:\\dl\\new1.jpg\nURL=http://host/p1.jpg\n"
                               << "ReGet用ダウンロードファイル修正" << 4 << 1;
        // The old name ends in .jpg but the URL in .gz, and the new name follows the URL. Just the
        // part behind the last dot counts, so pack.tar.gz gives new1.gz and not new1.tar.gz.
        QTest::newRow("Iria") << "Iria1"
                              << "job.iri"
                              << "URL=http://host/pack.tar.gz\r\nFolder=D:\\dl\\\r\n"
                                 "SaveAs=pic01.jpg\r\nDate=\r\nID=0\r\n\r\n"
                              << "URL=http://host/pack.tar.gz\nFolder=D:\\dl\\\n"
                                 "SaveAs=new1.gz\nDate=\nID=0\n\n"
                              << "Iria用ダウンロードファイル修正" << 5 << 1;
        // aria2 input files are plain text documents.
        QTest::newRow("aria2") << "Aria21"
                               << "job.txt"
                               << "http://host/p1.jpg\n  dir=/dl\n  out=old.jpeg\nhttp://host/p2.png\n"
                               << "http://host/p1.jpg\n  dir=/dl\n  out=new1.jpeg\nhttp://host/p2.png\n"
                                  "  out=new2.png\n"
                               << "aria2用ダウンロードファイル修正" << 1 << 2;
    }

    void ModifyEachKind() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(QString, job);
        QFETCH(QString, renamed);
        QFETCH(QString, caption);
        QFETCH(int, type);
        QFETCH(int, entries);
        Window t;
        // The Iria 6i option plays no part in renaming.
        t.ui->zedu6zlist->trigger();
        // The file is written with CR LF where the row has it, while the pane and the expected
        // text use plain line feeds.
        t.Open(t.File(file, job.toStdString()));
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->windowTitle(), caption);
            d->Edit2->setText("new");
            d->Edit3->setText("1");
            d->Button2->click();
            QVERIFY(!d->isVisible());
        });
        t.Trigger(t.Command(action));
        QVERIFY(t.platform.messages.empty());
        QCOMPARE(t.Source(), renamed);
        QCOMPARE(t.ui->Save1.filter_index, type);
        QVERIFY(t.ui->CurrentFileName.endsWith(file));
        // The manager's name is cut out of the caption: everything before 用, so the aria2 row
        // expects "DLファイル名変更 (aria2): 2 件".
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("DLファイル名変更 (%1): %2 件")
                                                 .arg(caption.left(caption.indexOf("用")))
                                                 .arg(entries));
    }

    // An extension that does not fit the command does not keep the dialog from opening. It opens
    // with everything but cancel locked, after a notice that names both the extension and the
    // manager expected.
    void ModifyMismatchedDocument() {
        Window t;
        t.Open(t.File("index.lst", kUrls));
        QString before = t.Source();
        Script<TFmDown>(t, [&](TFmDown* d) {
            QVERIFY(!d->Button2->isEnabled());
            QVERIFY(d->Button3->isEnabled());
            for (QWidget* w : std::initializer_list<QWidget*>{d->Edit1, d->Button1, d->RG1, d->RG2, d->Edit2,
                                                              d->Edit3, d->cbDanOnly}) {
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            }
            d->Button3->click();
        });
        t.Trigger(t.ui->GetRight1);
        // Counted before the next commands, which add a notice each.
        QCOMPARE(t.platform.messages.size(), size_t(1));
        IsCentredNotice(t.LastMessage(),
                        "拡張子 .lst のファイルは、変換指定された GetRight ファイルではありません");
        Script<TFmDown>(t, [&](TFmDown* d) { d->Button3->click(); });
        t.Trigger(t.ui->Iria1);
        IsCentredNotice(t.LastMessage(),
                        "拡張子 .lst のファイルは、変換指定された iria ファイルではありません");
        Script<TFmDown>(t, [&](TFmDown* d) { d->Button3->click(); });
        t.Trigger(t.ui->Aria21);
        IsCentredNotice(t.LastMessage(),
                        "拡張子 .lst のファイルは、変換指定された aria2 ファイルではありません");
        QCOMPARE(t.Source(), before);

        // Create mode on the same document works again.
        Script<TFmDown>(t, [&](TFmDown* d) {
            // The lock belongs to one opening: the shared dialog must come back fully usable when
            // the next command is a creating one.
            QVERIFY(d->Button2->isEnabled() && d->Edit1->isEnabled() && d->Button1->isEnabled());
            d->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
    }

    // ---- Folder picker ----

    // The picker shows the whole file system: it opens at LastFolder when
    // that is set, else at the folder of the save name, and the user can go
    // up from there to the home folder and the root.
    void PickerStartsAtLastFolderOrSaveFolder() {
        Window t;
        QDir(t.files.path()).mkpath("dl/a");
        QDir(t.files.path()).mkpath("dl/b");
        QString docs = t.files.path();
        t.Open(t.File("urls.lst", kUrls));
        Script<TFmDown>(t, [&](TFmDown* d) {
            // Queued before Button1 is clicked, because the click opens the picker and returns
            // only when the picker is closed. The outer script is still running during that time.
            Script<FolderPicker>(t, [&](FolderPicker* p) {
                QCOMPARE(p->Tree->topLevelItemCount(), 1);
                QCOMPARE(p->Tree->topLevelItem(0)->text(0), QStringLiteral("/"));
                QCOMPARE(p->SelectedFolder(), docs);  // LastFolder is empty
                // Left climbs the tree one folder at a time, up to the root.
                p->Tree->setFocus();
                QStringList climbed{p->SelectedFolder()};
                // The limit of 64 ends the loop should the key stop having an effect; the
                // comparison after it then fails instead of hanging.
                for (int i = 0; i < 64 && climbed.back() != "/"; ++i) {
                    QTest::keyClick(p->Tree, Qt::Key_Left);
                    // A press of Left can also just fold the current folder without moving, so a
                    // step is noted when the selection really changes.
                    if (p->SelectedFolder() != climbed.back()) climbed << p->SelectedFolder();
                }
                QCOMPARE(climbed.back(), QStringLiteral("/"));
                // An absolute path has as many folders below the root as it has slashes, and the
                // root comes on top: /tmp/x with two slashes gives /tmp/x, /tmp and /, three
                // steps.
                QCOMPARE(climbed.size(), docs.count(u'/') + 1);
                QVERIFY(p->SelectFolder(QDir::homePath()));
                // A folder that does not exist is refused and the selection stays where it was,
                // which the next line checks.
                QVERIFY(!p->SelectFolder(docs + "/dl/none"));
                QCOMPARE(p->SelectedFolder(), QDir::homePath());
                // A closing slash is accepted on the way in but not part of what SelectedFolder
                // returns.
                QVERIFY(p->SelectFolder(docs + "/dl/b/"));
                QCOMPARE(p->SelectedFolder(), docs + "/dl/b");
                // One line up from dl/b is dl/a, so the folders of one level stand in order of
                // name.
                QTest::keyClick(p->Tree, Qt::Key_Up);
                QCOMPARE(p->SelectedFolder(), docs + "/dl/a");
                p->OkButton->click();
            });
            d->Button1->click();
            // The dialog adds the closing slash that the picker leaves out, to the field and to
            // LastFolder alike.
            QCOMPARE(d->Edit1->text(), docs + "/dl/a/");
            QCOMPARE(d->LastFolder, docs + "/dl/a/");

            // LastFolder is picked out; cancel changes nothing.
            Script<FolderPicker>(t, [&](FolderPicker* p) {
                QCOMPARE(p->SelectedFolder(), docs + "/dl/a");
                p->SelectFolder(docs + "/dl/b");
                p->CancelButton->click();
            });
            // Typed text that differs from LastFolder, so a cancel that wrongly copied the folder
            // into the field would be seen.
            d->Edit1->setText("typed");
            d->Button1->click();
            QCOMPARE(d->Edit1->text(), QStringLiteral("typed"));
            QCOMPARE(d->LastFolder, docs + "/dl/a/");
            d->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
        QCOMPARE(t.platform.modal_runs, (QStringList{"FmDown", "BD1", "BD1"}));

        // A LastFolder that is gone gives way to the save name's folder, here
        // that of a document elsewhere.
        QVERIFY(QDir(docs + "/dl/a").removeRecursively());
        t.Trigger(t.ui->btClose);
        QTemporaryDir other;
        QString elsewhere = other.filePath("far.lst");
        QFile f(elsewhere);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kUrls.data());
        // Closed before the program opens the file, so that the buffered bytes are on the disk.
        f.close();
        t.Open(elsewhere);
        Script<TFmDown>(t, [&](TFmDown* d) {
            Script<FolderPicker>(t, [&](FolderPicker* p) {
                // LastFolder still names the removed dl/a at this point. The picker has to pass
                // over it and use the folder of the document now open, not that of the first one.
                QCOMPARE(p->SelectedFolder(), other.path());
                p->CancelButton->click();
            });
            d->Button1->click();
            d->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
    }

    // ---- Re-listing ----

    void ReList() {
        // Turns a job back into a plain list of its URLs. The file lines are dropped, the
        // extension becomes .lst and the status panel counts the URLs, 2 here.
        Window t;
        QString path = t.File("job.grx", kGetRightJob);
        t.Open(path);
        t.Trigger(t.ui->btReList);
        QCOMPARE(t.Source(), QStringLiteral("http://host/b/c/p1.jpg\nhttp://host/p2.gif\n"));
        QCOMPARE(t.ui->CurrentFileName, path.left(path.size() - 4) + ".lst");
        QCOMPARE(t.Header(0), t.ui->CurrentFileName);
        QCOMPARE(t.ui->Save1.filter_index, 2);
        QVERIFY(t.ui->btUndo->isEnabled());
        QVERIFY(t.platform.messages.empty());
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("再リストファイル化: 2 件"));
        // The report goes with the document; the unsaved result is asked about.
        t.platform.answers.push_back(kirrow::platform::Answer::No);
        // Closing asks about the changed text, so the answer has to be in the queue before this
        // command runs.
        t.Trigger(t.ui->btClose);
        QCOMPARE(t.LastMessage().text, QStringLiteral("文書は保存されていません。変更を保存しますか？"));
        QCOMPARE(t.ui->StatusPanel0->text(), QString());
    }

    // The text looks a little like a job, with a section and a "File:" line, but holds no URL. The
    // document then keeps text, name and undo state.
    void ReListFindsNothing() {
        Window t;
        QString path = t.File("page.txt", "[InternetShortcut]\r\nFile: x\r\n");
        t.Open(path);
        t.Trigger(t.ui->mnReList);
        const auto& m = t.LastMessage();
        QCOMPARE(m.text, QStringLiteral("作成できませんでした"));
        QCOMPARE(m.kind, MsgKind::Notice);
        // This notice belongs to the main window, so it has the window's notice position and is
        // not centred like those of the dialogs.
        QCOMPARE(m.pos, t.ui.NoticePosition());
        QVERIFY(!m.centre_on_screen);
        QCOMPARE(t.Source(), QStringLiteral("[InternetShortcut]\nFile: x\n"));
        QCOMPARE(t.ui->CurrentFileName, path);
        QVERIFY(!t.ui->btUndo->isEnabled());
    }

    // ---- Without the window ----

    // The dialogs work on what they are lent: they show boxes on the host's
    // platform, run their buttons in its guard and hand back a result that
    // nothing has applied yet.
    void DialogsStandAlone() {
        kirrow::platform::ScriptedPlatform platform;
        int guarded = 0;
        // The guard has to call the command it is given, otherwise a button press would do
        // nothing. Counting the calls shows whether the dialog went through it.
        kirrow::dialogs::DialogHost host{platform, [&](const std::function<void()>& command) {
                                             ++guarded;
                                             command();
                                         }};
        // The text is shared and const, so the dialog can read the document but not change it; any
        // change comes back as a result.
        const kirrow::dialogs::DocumentView document{std::make_shared<const std::string>(kUrls),
                                                     kirrow::CodePage::Utf8, "/docs/urls.lst",
                                                     "/docs/urls.lst"};

        TFmDown down(host, nullptr);
        platform.modal_scripts.push_back([](QDialog* d) {
            auto* dialog = qobject_cast<TFmDown*>(d);
            QVERIFY(dialog);
            FillWorkedExample(dialog, "D:\\dl");
            dialog->Button2->click();
        });
        // The result is empty when the dialog was cancelled, so it is checked before it is used.
        // Its text has CR LF line ends, whereas the source pane in the other tests shows plain
        // line feeds.
        std::optional<kirrow::dialogs::JobResult> job = down.ShowModal(document);
        QVERIFY(job);
        QCOMPARE(QString::fromStdString(job->text),
                 QStringLiteral("URL: http://host/a/b/c/p1.jpg\r\nFile: D:\\dl\\b\\c\\pic01.jpg\r\n\r\n"
                                "URL: http://host/a/b/c/p2.jpg\r\nFile: D:\\dl\\b\\c\\pic02.jpg\r\n\r\n"));
        QCOMPARE(job->ext, QStringLiteral(".grx"));
        QCOMPARE(job->save_type, kirrow::SaveType::GetRight);
        // One press of the creating button went through the guard, and nothing else in that
        // opening did.
        QCOMPARE(guarded, 1);
        platform.modal_scripts.push_back([](QDialog* d) { qobject_cast<TFmDown*>(d)->Button3->click(); });
        QVERIFY(!down.ShowModal(document));

        TFmRenzoku renzoku(host, nullptr);
        platform.modal_scripts.push_back([](QDialog* d) {
            auto* dialog = qobject_cast<TFmRenzoku*>(d);
            QVERIFY(dialog);
            dialog->Edit1->setText("http://host/p/");
            dialog->Edit3->setText("1");
            dialog->Edit4->setText("2");
            dialog->Edit5->setText("jpg");
            dialog->Button1->click();
        });
        std::optional<kirrow::dialogs::SeqResult> seq = renzoku.ShowModal(document);
        QVERIFY(seq);
        // The list comes with plain line feeds, in contrast to the job text above. new_document is
        // false because appending is the preset choice, and the save name is handed back as it
        // came in.
        QCOMPARE(seq->lines, QStringLiteral("http://host/p/1.jpg\nhttp://host/p/2.jpg\n"));
        QVERIFY(!seq->new_document);
        QCOMPARE(seq->save_name, QStringLiteral("/docs/urls.lst"));
        QCOMPARE(platform.modal_runs, (QStringList{"FmDown", "FmDown", "FmRenzoku"}));
        // Zero means that each dialog shown found a script waiting for it.
        QCOMPARE(platform.unscripted, 0);
    }

    // ---- TFmRenzoku ----

    void SequentialWorkedExample() {
        Window t;
        t.New();
        QString name = t.ui->CurrentFileName;
        t.ui->Btext->setPlainText("keep\n");
        // Setting the text may leave the document marked as changed, so the mark is cleared first;
        // the later check then proves that appending sets it.
        t.ui->Btext->document()->setModified(false);
        Script<TFmRenzoku>(t, [&](TFmRenzoku* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("連続ファイル名の作成"));
            QCOMPARE(d->RG1->ItemIndex(), 1);
            QCOMPARE(d->RG1->Item(1)->text(), QStringLiteral("既存テキストに追加"));
            QVERIFY(d->CB2->isChecked());
            QCOMPARE(d->Label10->text(), QStringLiteral("\"*\" の置き換え値"));
            QCOMPARE(d->Button2->text(), QStringLiteral("ClipBored"));
            for (QLineEdit* e :
                 {d->Edit1, d->Edit2, d->Edit3, d->Edit4, d->Edit5, d->Edit6, d->Edit7, d->Edit8}) {
                QVERIFY(e->text().isEmpty());
            }
            // The asterisk runs from 01 to 02 and for each value the file number runs from 1 to 3,
            // so the list has 2 x 3 = 6 lines with the asterisk as the slower part. The numbers
            // stay one digit wide because the last one, 3, has one digit.
            d->Edit1->setText("http://host/gal*/");
            d->Edit6->setText("01");
            d->Edit7->setText("02");
            d->Edit2->setText("pic");
            d->Edit3->setText("1");
            d->Edit4->setText("3");
            d->Edit5->setText("jpg");
            d->Button1->click();
            QVERIFY(!d->isVisible());
        });
        t.Trigger(t.ui->btRenzoku);
        QCOMPARE(t.Source(), QStringLiteral("keep\n"
                                            "http://host/gal01/pic1.jpg\nhttp://host/gal01/pic2.jpg\n"
                                            "http://host/gal01/pic3.jpg\nhttp://host/gal02/pic1.jpg\n"
                                            "http://host/gal02/pic2.jpg\nhttp://host/gal02/pic3.jpg\n"));
        QVERIFY(t.ui->Btext->document()->isModified());
        QString lst = name.left(name.size() - 4) + ".lst";
        QCOMPARE(t.ui->Save1.file_name, lst);
        QCOMPARE(t.ui->Save1.filter_index, 2);
        QCOMPARE(t.Header(0), lst);
        // Appending changes just the name proposed for saving, and with it the header; the
        // document's own name stays. No undo step is made either.
        QCOMPARE(t.ui->CurrentFileName, name);
        QVERIFY(!t.ui->btUndo->isEnabled());
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("連続ファイル名作成: 6 件"));

        // As a new text, numbers to 10: the fields kept their values.
        Script<TFmRenzoku>(t, [&](TFmRenzoku* d) {
            QCOMPARE(d->Edit1->text(), QStringLiteral("http://host/gal*/"));
            // Item 0 replaces the text instead of adding to it, so "keep" and the first list must
            // be gone. With 01 as both start and end the asterisk has one value, and ten names
            // remain.
            d->RG1->Item(0)->click();
            d->Edit7->setText("01");
            d->Edit4->setText("10");
            d->Button1->click();
        });
        t.Trigger(t.ui->mnRenzoku);
        QStringList expected;
        for (int i = 1; i <= 10; ++i)
            expected << QString("http://host/gal01/pic%1.jpg").arg(i, 2, 10, QChar('0'));
        QCOMPARE(t.Source(), expected.join('\n') + '\n');
        // A new text counts as unchanged, unlike the appended one before.
        QVERIFY(!t.ui->Btext->document()->isModified());
        QCOMPARE(t.ui->Save1.file_name, lst);
    }

    // Each row breaks one rule and fills the rest correctly. The values for the asterisk may stay
    // empty when the URL has none, as the last three rows show.
    void SequentialMessages_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("message");
        QTest::newRow("two asterisks") << "http://h/*/*/"
                                       << "1"
                                       << "2"
                                       << "1"
                                       << "2"
                                       << "jpg"
                                       << "アスタリスクが複数あります。";
        QTest::newRow("bad asterisk value") << "http://h/*/"
                                            << "1"
                                            << ""
                                            << "1"
                                            << "2"
                                            << "jpg"
                                            << "アスタリスクの置き換え値に入力ミスがあります";
        // The same rule as for the file numbers below, applied to the asterisk values. The two
        // messages differ by their closing full stop, so the comparison also tells which check
        // spoke.
        QTest::newRow("asterisk order") << "http://h/*/"
                                        << "5"
                                        << "2"
                                        << "1"
                                        << "2"
                                        << "jpg"
                                        << "開始値は終了値より小さい値を入力して下さい。";
        QTest::newRow("missing field") << "http://h/"
                                       << ""
                                       << ""
                                       << "1"
                                       << "2"
                                       << ""
                                       << "入力されていない項目があります";
        QTest::newRow("number order") << "http://h/"
                                      << ""
                                      << ""
                                      << "3"
                                      << "2"
                                      << "jpg"
                                      << "開始値は終了値より小さい値を入力して下さい";
        QTest::newRow("not a number") << "http://h/"
                                      << ""
                                      << ""
                                      << "1"
                                      << "2a"
                                      << "jpg"
                                      << "'2a' は整数ではありません";
    }

    void SequentialMessages() {
        QFETCH(QString, url);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, ext);
        QFETCH(QString, message);
        Window t;
        t.New();
        t.ui->Btext->setPlainText("keep\n");
        // The dialog has to stay open after the message so that the user can correct the field,
        // hence the check before it is cancelled.
        Script<TFmRenzoku>(t, [&](TFmRenzoku* d) {
            d->Edit1->setText(url);
            d->Edit6->setText(from);
            d->Edit7->setText(to);
            d->Edit3->setText(first);
            d->Edit4->setText(last);
            d->Edit5->setText(ext);
            d->Button1->click();
            QVERIFY(d->isVisible());
            QCOMPARE(t.platform.messages.size(), size_t(1));
            QCOMPARE(t.LastMessage().text, message);
            // A text that is not a number comes as an error, the other rows as centred notices;
            // the row with "2a" is the one whose message holds this word.
            if (message.contains("整数")) {
                QCOMPARE(t.LastMessage().kind, MsgKind::Error);
            } else {
                IsCentredNotice(t.LastMessage(), message);
            }
            d->Button3->click();
        });
        t.Trigger(t.ui->btRenzoku);
        QCOMPARE(t.Source(), QStringLiteral("keep\n"));
        // The name still ends in .txt, so the change to .lst is made by a list that was really
        // written and not by a mere attempt.
        QVERIFY(t.ui->Save1.file_name.endsWith(".txt"));
    }

    void SequentialFieldHelpers() {
        Window t;
        t.New();
        Script<TFmRenzoku>(t, [&](TFmRenzoku* d) {
            d->Edit1->setText("http://host/img/pic012.jpg");
            d->Edit4->setText("9");
            // The button takes the URL apart: pic012.jpg gives the base text "pic" and the
            // extension "jpg". The digits are dropped and not copied to a number field, so Edit4
            // keeps its 9.
            d->SpeedButton1->click();
            QCOMPARE(d->Edit5->text(), QStringLiteral("jpg"));
            QCOMPARE(d->Edit2->text(), QStringLiteral("pic"));
            QCOMPARE(d->Edit4->text(), QStringLiteral("9"));
            QCOMPARE(d->Label8->text(), QStringLiteral("pic.jpg"));
            // The example's number is the first one the list writes: zero-filled
            // to the width of the last number while "番号の桁揃えをする" is ticked.
            d->Edit3->setText("001");
            // Start 001 with the last number 9 gives one digit, so the example reads pic1_s.jpg:
            // the width comes from the last number, not from how the start was typed. With 120 as
            // the last number it becomes pic001, with 10 it becomes pic01.
            d->Edit8->setText("_s");
            QCOMPARE(d->Label8->text(), QStringLiteral("pic1_s.jpg"));
            d->Edit4->setText("120");
            QCOMPARE(d->Label8->text(), QStringLiteral("pic001_s.jpg"));
            d->Edit3->setText("1");
            d->Edit4->setText("10");
            QCOMPARE(d->Label8->text(), QStringLiteral("pic01_s.jpg"));
            // Without the box the number stands as it is, with no zeros in front. The second click
            // below restores the filling for the steps that follow.
            d->CB2->click();
            QCOMPARE(d->Label8->text(), QStringLiteral("pic1_s.jpg"));
            d->CB2->click();
            d->Edit3->setText("x");
            QCOMPARE(d->Label8->text(), QStringLiteral("picx_s.jpg"));  // not a number: as typed

            // A URL without an extension leaves the fields alone.
            d->Edit1->setText("http://host/img/");
            d->SpeedButton1->click();
            QCOMPARE(d->Edit5->text(), QStringLiteral("jpg"));

            t.platform.clipboard.SetNonText();
            d->Button2->click();
            IsCentredNotice(t.LastMessage(), "クリップボードに文字が入っていません");
            QCOMPARE(d->Edit1->text(), QStringLiteral("http://host/img/"));
            t.platform.clipboard.SetText("http://h/x/a05.gif\nsecond line");
            // The button does two things at once: it takes the first line of the clipboard as the
            // URL and takes that URL apart, so a05.gif changes the base text to "a" and the
            // extension to "gif".
            d->Button2->click();
            QCOMPARE(d->Edit1->text(), QStringLiteral("http://h/x/a05.gif"));
            QCOMPARE(d->Edit5->text(), QStringLiteral("gif"));
            QCOMPARE(d->Edit2->text(), QStringLiteral("a"));

            d->Edit6->setText("1");
            d->Edit7->setText("2");
            // Clears the parts of the file name, that is base text, numbers, extension and suffix,
            // but leaves the URL and the asterisk values for the next list.
            d->btCLS->click();
            for (QLineEdit* e : {d->Edit2, d->Edit3, d->Edit4, d->Edit5, d->Edit8}) {
                QVERIFY(e->text().isEmpty());
            }
            QCOMPARE(d->Edit1->text(), QStringLiteral("http://h/x/a05.gif"));
            QCOMPARE(d->Edit6->text(), QStringLiteral("1"));
            // With all parts empty just the dot between name and extension is left of the example.
            QCOMPARE(d->Label8->text(), QStringLiteral("."));
            d->btAC->click();
            for (QLineEdit* e : {d->Edit1, d->Edit6, d->Edit7}) QVERIFY(e->text().isEmpty());
            d->Button3->click();
        });
        t.Trigger(t.ui->btRenzoku);
    }

    // Enter in a field of the download-destination dialog presses "作　成".
    void EnterMakesTheJob() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        Script<TFmDown>(t, [&](TFmDown* d) {
            d->activateWindow();
            // Focus and key presses need an active window, and activation can arrive later than
            // the call that asks for it.
            QVERIFY(QTest::qWaitForWindowActive(d));
            QVERIFY(d->Button2->isDefault());
            FillWorkedExample(d, "D:\\dl");
            d->Edit2->setFocus();
            // The key goes to the line edit, which does not use it up, and so reaches the dialog's
            // default button.
            QTest::keyClick(d->Edit2, Qt::Key_Return);
            QVERIFY(!d->isVisible());
        });
        t.Trigger(t.ui->btGetRight);
        QVERIFY(t.Source().startsWith("URL: http://host/a/b/c/p1.jpg\nFile: D:\\dl\\b\\c\\pic01.jpg\n"));
        QVERIFY(t.platform.messages.empty());
    }

    // The free sub-folder's hint names the separator of the kind's folders.
    void SubFolderHintFollowsTheKind_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("hint");
        QTest::newRow("GetRight") << "btGetRight"
                                  << "（xx\\xx\\のように \\ で区切って複数可）";
        QTest::newRow("aria2") << "btAria2"
                               << "（xx/xx/のように / で区切って複数可）";
        QTest::newRow("Iria") << "btIria"
                              << "（xx\\xx\\のように \\ で区切って複数可）";
    }
    void SubFolderHintFollowsTheKind() {
        QFETCH(QString, action);
        QFETCH(QString, hint);
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        // Opened first for the other separator.
        Script<TFmDown>(t, [&](TFmDown* d) { d->Button3->click(); });
        // The dialog is shared, so a first opening for a kind with the other separator leaves the
        // wrong hint behind. The second opening then has to replace it, which a fresh dialog could
        // not prove.
        t.Trigger(t.Command(action == "btAria2" ? "btGetRight" : "btAria2"));
        Script<TFmDown>(t, [&](TFmDown* d) {
            QCOMPARE(d->Label7->text(), hint);
            d->Button3->click();
        });
        t.Trigger(t.Command(action));
    }

    // The opposite of EnterMakesTheJob: here Enter walks from field to field and over the buttons,
    // without pressing them. That way a list is not started by a stray key.
    void EnterMovesTheFocus() {
        Window t;
        t.New();
        Script<TFmRenzoku>(t, [&](TFmRenzoku* d) {
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            d->Edit1->setFocus();
            QTest::keyClick(d->Edit1, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), d->Button2);
            // Button2 would paste from the clipboard or complain that it holds no text, so the
            // missing message below shows that it was not pressed.
            QTest::keyClick(d->Button2, Qt::Key_Enter);  // not pressed: the focus moves on
            QCOMPARE(d->focusWidget(), d->Edit6);
            QVERIFY(t.platform.messages.empty());
            d->Button1->setFocus();
            QTest::keyClick(d->Button1, Qt::Key_Return);
            // The fields are empty, so a press of this button would have brought a notice and
            // could not pass unseen.
            QVERIFY(d->focusWidget() != d->Button1);
            QVERIFY(t.platform.messages.empty());  // "作成開始" did not run
            QVERIFY(d->isVisible());
            d->Button3->click();
        });
        t.Trigger(t.ui->btRenzoku);
    }
};

// Makes the application object that widgets need and runs the private slots in the order of their
// declaration, a slot with a matching _data function once for each row. The include below brings
// in the code that moc writes for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
