// The clipboard watch, clipboard input and "From Clip", with a scripted
// clipboard.
#include "rules/clip_watch.h"
#include "fixture.h"

using kirrow::app::Look;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

// Drives the main window through a scripted clipboard and checks the ways by which copied text
// reaches it. The watch puts the first line of a page address into Edit1 and raises the window;
// clipboard input also appends that line to the source pane, without raising; the button takes the
// first line of any text. Each test builds its own Window, where the watch starts switched on. The
// checks follow the copy at once, with no event loop between.
class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void CopiedAddressGoesToBase() {
        Window t;
        t.platform.clipboard.SetText("  HTTP://host/a.cgi");
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("  HTTP://host/a.cgi"));
        QCOMPARE(t.platform.raised, 1);
        QVERIFY(t.Source().isEmpty());
        QVERIFY(t.ui->CurrentFileName.isEmpty());
        QVERIFY(t.platform.messages.empty());
    }

    void FirstChangeIsNotDropped() {
        Window t;
        t.platform.clipboard.SetText("http://host/one.html");
        t.platform.clipboard.SetText("http://host/two.html");
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://host/two.html"));
        QCOMPARE(t.platform.raised, 2);
    }

    void OnlyTheFirstLineIsPasted() {
        Window t;
        t.platform.clipboard.SetText("http://host/pic.jpg\r\nmore");
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://host/pic.jpg"));
    }

    // The three copies fail for different reasons: a picture's extension in capitals, no address,
    // no text. The last one is a page address, so nothing but the switched-off watch can stop it.
    void IgnoredChangesTouchNothing() {
        Window t;
        t.ui->Edit1->setText("keep");
        t.platform.clipboard.SetText("http://host/pic.JPG");
        t.platform.clipboard.SetText("plain words");
        t.platform.clipboard.SetNonText();
        t.ui->clipwhath->trigger();  // the watch off
        QVERIFY(!t.ui->clipwhath->isChecked());
        t.platform.clipboard.SetText("http://host/page.html");
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("keep"));
        QCOMPARE(t.platform.raised, 0);
    }

    void ClipboardInputAppendsLines() {
        Window t;
        t.New();
        // Counted after New, so the later comparison covers just the copies made during clipboard
        // input.
        int raised = t.platform.raised;
        t.Trigger(t.ui->N10);
        QVERIFY(t.ui->ClipWatch->ClipInput());
        QVERIFY(t.ui->N10->isChecked());
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("クリップボードからのリスト化実行中"));
        t.platform.clipboard.SetText("http://host/a.html");
        t.platform.clipboard.SetText("http://host/pic.gif");  // not a page
        t.platform.clipboard.SetText("http://host/b.html\nx");
        QCOMPARE(t.Source(), QStringLiteral("http://host/a.html\nhttp://host/b.html\n"));
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://host/b.html"));
        QVERIFY(t.ui->Btext->document()->isModified());
        QCOMPARE(t.platform.raised, raised);
        t.Trigger(t.ui->N10);
        QVERIFY(!t.ui->ClipWatch->ClipInput() && !t.ui->N10->isChecked());
        QCOMPARE(t.ui->StatusPanel0->text(), QString());
    }

    // Closing the document does not switch clipboard input off, as its status text shows, yet the
    // copy goes neither to the source pane nor to Edit1. The Inactive look marks the difference
    // from the next test, where the Locked look at start does accept lines.
    void ClipboardInputAfterCloseAppendsNothing() {
        Window t;
        t.New();
        t.Trigger(t.ui->N10);
        t.Trigger(t.ui->btClose);
        QCOMPARE(t.ui.LookOf(t.ui->Btext), Look::Inactive);
        // Closing keeps only texts that do not begin with "Li"; this one does not.
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("クリップボードからのリスト化実行中"));
        t.platform.clipboard.SetText("http://host/a.html");
        QVERIFY(t.Source().isEmpty());
        QCOMPARE(t.ui->Edit1->text(), QString());
    }

    void ClipboardInputAtStartAppends() {
        Window t;
        t.Trigger(t.ui->N10);
        QCOMPARE(t.ui.LookOf(t.ui->Btext), Look::Locked);
        t.platform.clipboard.SetText("http://host/a.html");
        QCOMPARE(t.Source(), QStringLiteral("http://host/a.html\n"));
    }

    void FromClip() {
        Window t;
        t.platform.clipboard.SetNonText();
        // Locked look: nothing at all.
        t.ui->btFromClip->click();
        QVERIFY(t.platform.messages.empty());
        // The source and the tag command bring Edit1 into its Active look, which the button needs;
        // before that, the same click gave not even a notice.
        t.New();
        t.TypeSource("<a href=\"x.html\">x</a>\n");
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.ui.LookOf(t.ui->Edit1), Look::Active);
        t.ui->Edit1->setText("before");
        t.ui->btFromClip->click();
        QCOMPARE(t.platform.messages.size(), size_t(1));
        const auto& m = t.LastMessage();
        QCOMPARE(m.text, QStringLiteral("クリップボードに文字が入っていません"));
        QCOMPARE(m.kind, MsgKind::Notice);
        QCOMPARE(m.pos, t.ui.NoticePosition());
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("before"));
        // No tests of its own: any text, up to its first line break.
        t.ui->clipwhath->trigger();
        t.platform.clipboard.SetText("some words\r\nnext");
        t.ui->btFromClip->click();
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("some words"));
    }
};

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
