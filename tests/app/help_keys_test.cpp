// The desktop's standard keys for the document commands, the help menu (the
// manual on F1, the version and licence), and files the desktop has no
// program for.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "fixture.h"

using kirrow::platform::MsgKind;
using kirrow::test::Window;

Q_DECLARE_METATYPE(QKeySequence::StandardKey)

class HelpKeysTest : public QObject {
    Q_OBJECT

private slots:
    // The platform decides the keys; each command has the desktop's own.
    void StandardKeys_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence::StandardKey>("key");
        QTest::newRow("new") << "BtNew" << QKeySequence::New;
        QTest::newRow("open") << "BtOpen" << QKeySequence::Open;
        QTest::newRow("save") << "BtSave" << QKeySequence::Save;
        QTest::newRow("close") << "btClose" << QKeySequence::Close;
        QTest::newRow("quit") << "btEND" << QKeySequence::Quit;
        QTest::newRow("manual") << "mnManual" << QKeySequence::HelpContents;
    }
    void StandardKeys() {
        QFETCH(QString, command);
        QFETCH(QKeySequence::StandardKey, key);
        Window t;
        QAction* a = t.Command(command);
        QVERIFY(a);
        QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        // Where the platform has no quit key, Linux desktops' own.
        if (keys.isEmpty() && key == QKeySequence::Quit) keys = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
        QVERIFY(!keys.isEmpty());
        QCOMPARE(a->shortcuts(), keys);
    }

    // The workspace undo takes no key from the panes: Ctrl+Z undoes the
    // typing in the pane, and "元に戻す" stays where it was in the menu.
    void PanesKeepTheirUndo() {
        Window t;
        QVERIFY(t.ui->btUndo->shortcuts().isEmpty());
        QCOMPARE(t.ui->Edit6->actions().front(), t.ui->mnUndo);
        t.New();
        t.ui->Btext->setFocus();
        QTest::keyClicks(t.ui->Btext, "abc");
        QCOMPARE(t.Source(), QStringLiteral("abc"));
        QTest::keySequence(t.ui->Btext, QKeySequence::Undo);
        QCOMPARE(t.Source(), QString());
        QTest::keySequence(t.ui->Btext, QKeySequence::Redo);
        QCOMPARE(t.Source(), QStringLiteral("abc"));
    }

    void HelpMenu() {
        Window t;
        QCOMPARE(t.w->menuBar()->actions().back(), t.ui->Help1->menuAction());
        QCOMPARE(t.ui->Help1->title(), QStringLiteral("ヘルプ(&H)"));
        QCOMPARE(t.ui->mnManual->text(), QStringLiteral("マニュアル"));
        QCOMPARE(t.ui->mnAbout->text(), QStringLiteral("Kirrowについて"));
        t.Trigger(t.ui->mnAbout);
        const auto& m = t.LastMessage();
        QCOMPARE(m.caption, QStringLiteral("Kirrowについて"));
        QCOMPARE(m.kind, MsgKind::Notice);
        QVERIFY(m.text.startsWith(QStringLiteral("Kirrow " KIRROW_VERSION "\n")));
        QVERIFY(m.text.contains(QStringLiteral("MIT License")));
    }

    // The manual made beside the program opens through the platform; where
    // the desktop has nothing to open it with, a box says where it is.
    void ManualOpensOrSaysWhere() {
        Window t;
        QString manual =
            QFileInfo(QCoreApplication::applicationDirPath() + "/man/kirrow.1").canonicalFilePath();
        QVERIFY2(!manual.isEmpty(), "the build makes man/kirrow.1 beside the program");
        t.Trigger(t.ui->mnManual);
        QCOMPARE(t.platform.opened_files, QStringList{manual});
        QVERIFY(t.platform.messages.empty());
        t.platform.can_open_files = false;
        t.Trigger(t.ui->mnManual);
        QCOMPARE(t.LastMessage().kind, MsgKind::Notice);
        QVERIFY2(t.LastMessage().text.contains(manual), qPrintable(t.LastMessage().text));
    }

    // "ログファイルを開く" says which file it could not open, and why.
    void LogWithoutProgramSaysSo() {
        Window t("[Log]\r\nOnOff=1\r\n");
        t.ui.WriteLog(" line");
        t.Trigger(t.ui->mnLogOpen);
        QCOMPARE(t.platform.opened_files, QStringList{t.ui->LogFileName});
        QVERIFY(t.platform.messages.empty());
        t.platform.can_open_files = false;
        t.Trigger(t.ui->mnLogOpen);
        QCOMPARE(t.LastMessage().text, "ログファイル " + t.ui->LogFileName +
                                           " を開くプログラムがありません（この種類のファイルに既定のプログラ"
                                           "ムが登録されていません）。");
    }
};

QTEST_MAIN(HelpKeysTest)
#include "help_keys_test.moc"
