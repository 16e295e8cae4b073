// The link page command and its option dialog.
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>

#include "dialogs/link_option.h"
#include "fixture.h"

using kirrow::dialogs::TFmLinkOption;
using kirrow::test::Window;

namespace {

// Plays the dialog: checks it opens with "ファイル名のみ", picks `item` and
// presses OK, or leaves it to be closed by its close box when item is -1.
std::function<void(QDialog*)> Choose(int item, bool* opened_with_file_name = nullptr) {
    // The lambda copies `item` and the pointer, so the bool behind the pointer must still exist
    // when the window runs the dialog.
    return [=](QDialog* d) {
        auto* dialog = qobject_cast<TFmLinkOption*>(d);
        // A failed check in here leaves the lambda only; the failure is recorded and the test
        // function goes on.
        QVERIFY2(dialog, qPrintable(d->objectName()));
        // Read before SetItemIndex below, otherwise it would show the test's own choice.
        if (opened_with_file_name) *opened_with_file_name = dialog->ItemIndex() == 0;
        if (item < 0) return;
        dialog->SetItemIndex(item);
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    };
}

}  // namespace

// Apart from Dialog, which builds the option dialog directly, the cases queue their scripted
// answers first and then trigger HTML1. The option dialog takes its script before the save dialog
// takes its reply, and the trigger comes back when the work has ended, so results can be checked
// right after it.
class LinkPageTest : public QObject {
    Q_OBJECT

private slots:
    void Dialog() {
        // 7 is the index of neither item: the dialog still has to open with item 0, and the 1
        // checked at the end must have been written by the dialog.
        int mode = 7;
        TFmLinkOption dialog(nullptr, mode);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("表示文字設定"));
        QCOMPARE(dialog.size(), QSize(237, 151));
        QCOMPARE(dialog.RadioGroup1->title(), QStringLiteral("リンク部分に表示する文字"));
        QCOMPARE(dialog.Item0->text(), QStringLiteral("ファイル名のみ"));
        QCOMPARE(dialog.Item1->text(), QStringLiteral("URL全体"));
        QCOMPARE(dialog.Button1->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog.RadioGroup1->geometry(), QRect(24, 16, 185, 81));
        QCOMPARE(dialog.Button1->geometry(), QRect(80, 112, 75, 25));
        QCOMPARE(dialog.ItemIndex(), 0);
        dialog.Item1->setChecked(true);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QCOMPARE(mode, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void Page() {
        Window t;
        t.New();
        // The second line has no scheme and must stay out of the page. The same text is compared
        // again below, since the command must leave the source as it was.
        t.TypeSource("http://srv.example/p/a.jpg\nimg/b.jpg\nURL: http://srv.example/a&b.jpg\n");
        QString target = t.files.filePath("links.html");
        bool fresh = false;
        t.platform.modal_scripts.push_back(Choose(0, &fresh));
        t.platform.save_replies.push_back({true, {target}, {}});
        t.Trigger(t.ui->HTML1);
        QVERIFY(fresh);
        // These are the values the save dialog was opened with. The name picked in it, links.html,
        // is found in Save1 afterwards.
        QCOMPARE(t.platform.save_runs.back().filter_index, 6);
        QCOMPARE(t.platform.save_runs.back().file_name, QStringLiteral("mkLink.html"));
        std::string page = Window::Read(target);
        QVERIFY2(page.starts_with("<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>\r\n<A "
                                  "HREF=\"http://srv.example/p/a.jpg\">a.jpg</A><br>\r\n"),
                 page.c_str());
        QVERIFY(page.ends_with("</BODY></HTML>\r\n"));
        QVERIFY(page.find("img/b.jpg") == std::string::npos);
        QCOMPARE(t.Source(),
                 QStringLiteral("http://srv.example/p/a.jpg\nimg/b.jpg\nURL: http://srv.example/a&b.jpg\n"));
        QCOMPARE(t.ui->Save1.file_name, target);
    }

    // LinkTextMode keeps the 1 of the first run. The second dialog shows item 0 again, but closing
    // it by its close box does not apply that item, so the page still has the whole address as its
    // link text.
    void WholeUrlChoiceStaysAfterCloseBox() {
        Window t;
        t.New();
        t.TypeSource("http://srv.example/p/a.jpg\n");
        QString target = t.files.filePath("mkLink.html");
        t.platform.modal_scripts.push_back(Choose(1));
        t.platform.save_replies.push_back({true, {target}, {}});
        t.Trigger(t.ui->HTML1);
        QCOMPARE(t.ui->LinkTextMode, 1);
        bool fresh = false;
        t.platform.modal_scripts.push_back(Choose(-1, &fresh));
        t.platform.save_replies.push_back({true, {target}, {}});
        t.Trigger(t.ui->HTML1);
        QVERIFY(fresh);
        QCOMPARE(Window::Read(target),
                 std::string("<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>\r\n<A "
                             "HREF=\"http://srv.example/p/a.jpg\">"
                             "http://srv.example/p/a.jpg</A><br>\r\n</BODY></HTML>\r\n"));
    }

    // The option dialog is accepted, but the save dialog's reply starts with false: no file
    // appears, and giving up is not reported as an error.
    void CancelWritesNothing() {
        Window t;
        t.New();
        t.TypeSource("http://srv.example/a.jpg\n");
        t.platform.modal_scripts.push_back(Choose(0));
        t.platform.save_replies.push_back({false, {}, {}});
        t.Trigger(t.ui->HTML1);
        QCOMPARE(QDir(t.files.path()).entryList(QDir::Files), QStringList());
        QVERIFY(t.platform.messages.empty());
    }

    // The page is written on the worker: stopped while writing, or refused
    // by the disk, it leaves no file (nor a temporary one); a stopped write
    // also keeps the save name as it was, a refused one says so.
    void UnwrittenPageLeavesNoFile_data() {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("stopped") << true;
        QTest::newRow("folder gone") << false;
    }
    void UnwrittenPageLeavesNoFile() {
        QFETCH(bool, stopped);
        Window t;
        t.New();
        t.TypeSource("http://srv.example/p/a.jpg\n");
        // A copy, so that the state before the command can be compared with Save1 after it.
        kirrow::platform::FileDialogState before = t.ui->Save1;
        // Nothing creates the folder "gone", so the file cannot be opened there.
        QString target = t.files.filePath(stopped ? "links.html" : "gone/links.html");
        t.platform.modal_scripts.push_back(Choose(0));
        t.platform.save_replies.push_back({true, {target}, {}});
        int started = 0;
        // Stopping from the signal's handler hits the writing at its start, whatever the speed of
        // the worker.
        QObject::connect(t.w.get(), &kirrow::app::TFmMein::workStarted, [&] {
            // The second work is the writing ("中止": the dialogs had the focus).
            if (++started == 2 && stopped) t.ui->btStop->trigger();
        });
        t.Trigger(t.ui->HTML1);
        // A folder that is gone is found when the file is opened, before the writing.
        QCOMPARE(started, stopped ? 2 : 1);
        // Hidden files are listed too, so that a temporary file with a leading dot would be
        // noticed; joined to one string, a failure prints the names.
        QCOMPARE(QDir(t.files.path()).entryList(QDir::Files | QDir::Hidden).join(u','), QString());
        if (stopped) {
            QVERIFY(t.platform.messages.empty());
            QCOMPARE(t.ui->Save1.file_name, before.file_name);
            QCOMPARE(t.ui->Save1.filter_index, before.filter_index);
        } else {
            QCOMPARE(t.LastMessage().text, "ﾌｧｲﾙ " + target + " を作成できません");
            QCOMPARE(t.LastMessage().kind, kirrow::platform::MsgKind::Error);
        }
        QVERIFY(!t.ui.Working());
    }

    void EmptySourceStillShowsTheDialog() {
        Window t;
        t.New();
        t.platform.modal_scripts.push_back(Choose(0));
        t.Trigger(t.ui->HTML1);
        QCOMPARE(t.platform.modal_runs, QStringList{"FmLinkOption"});
        QVERIFY(t.platform.save_runs.empty());
    }
};

QTEST_MAIN(LinkPageTest)
#include "link_page_test.moc"
