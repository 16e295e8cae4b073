// Pane tools: copying between the panes, clearing, sorting, the context
// menus and the one-level undo.
#include <QApplication>
#include <QClipboard>
#include <QTextCursor>

#include "fixture.h"

using kirrow::test::Window;

// Each test makes its own Window. Text set in Btext is read back by Source(), text set in Ctext by
// Result(); t.ui-> reaches the widgets, t.ui. the handlers called directly.
class PanesTest : public QObject {
    Q_OBJECT

private slots:
    void UndoOfEmptySourceGivesOneEmptyLine() {
        Window t;
        t.New();
        // Saved while the source is empty; the undo below brings that back as one line break, not
        // as an empty string.
        t.ui.SaveUndo();
        QVERIFY(t.ui->btUndo->isEnabled() && t.ui->mnUndo->isEnabled());
        t.TypeSource("changed");
        t.Trigger(t.ui->btUndo);
        QCOMPARE(t.Source(), QStringLiteral("\n"));
        // There is one level: undoing uses it up and turns both controls off.
        QVERIFY(!t.ui->btUndo->isEnabled() && !t.ui->mnUndo->isEnabled());
        // The text was unmodified when it was saved, and that state comes back with it, although
        // text was typed in between.
        QVERIFY(!t.ui->Btext->document()->isModified());
    }

    void UndoRestoresTextNameAndType() {
        Window t;
        QString page = t.File("page.html", "<a href=\"a.jpg\">\n");
        t.Open(page);
        t.ui->Edit1->setText("http://srv.example/");
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(t.Source(), QStringLiteral("http://srv.example/a.jpg\n"));
        QCOMPARE(t.Header(0), t.files.filePath("page.lst"));
        QCOMPARE(t.ui->Save1.filter_index, 2);
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = 1"));
        t.Trigger(t.ui->mnUndo);
        QCOMPARE(t.ui->StatusPanel0->text(), QString());  // the undone listing is no longer reported
        QCOMPARE(t.Source(), QStringLiteral("<a href=\"a.jpg\">\n"));
        QCOMPARE(t.ui->Save1.file_name, page);
        QCOMPARE(t.ui->Save1.filter_index, 1);
        QCOMPARE(t.Header(0), page);
        // The document name itself stays what the listing made it.
        QCOMPARE(t.ui->CurrentFileName, t.files.filePath("page.lst"));
    }

    // Undo after a drop on an open document brings back the text and the
    // document the drop replaced: its name, code page and source files.
    void UndoAfterDropBringsBackTheDocument() {
        Window t;
        QString a = t.File("a.txt", "\x93\xfa\x96\x7b\r\n");  // 日本, CP932
        t.Open(a);
        t.TypeSource(QStringLiteral("日本\ntyped\n"));
        QString b = t.File("b.txt", "\xC3\xA9\r\n");  // é, UTF-8
        // The typed line makes the document modified, so the drop asks first. No goes on without
        // saving; the answer must be queued before the drop needs it.
        t.platform.answers.push_back(kirrow::platform::Answer::No);
        t.w->Run([&] { t.ui.DropDst1FileDrop({b}); });
        QCOMPARE(t.Source(), QStringLiteral("é\n"));
        QCOMPARE(t.ui->DocCodePage, kirrow::CodePage::Utf8);
        QVERIFY(t.ui->btUndo->isEnabled());
        t.Trigger(t.ui->btUndo);
        QCOMPARE(t.Source(), QStringLiteral("日本\ntyped\n"));
        QCOMPARE(t.ui->CurrentFileName, a);
        QCOMPARE(t.Header(0), a);
        QCOMPARE(t.ui->Save1.file_name, a);
        QCOMPARE(t.ui->DocCodePage, kirrow::CodePage::Cp932);
        // The list ends each name with a semicolon, even a single one.
        QCOMPARE(t.ui->Disposal->SourceFiles(), a + ";");
        QVERIFY(t.w->isWindowModified());  // the typed text was never saved
        // Accepts the save dialog without giving a name, so the proposed one is used, which is a
        // again.
        t.platform.save_replies.push_back({true, {}, {}});
        t.Trigger(t.ui->BtSave);
        // Proves that the code page came back and not just its label: 日本 is written as the four
        // CP932 bytes it was read from, while the dropped file's UTF-8 would take six.
        QCOMPARE(Window::Read(a), std::string("\x93\xfa\x96\x7b\r\ntyped\r\n"));
    }

    void SortIgnoresCase() {
        Window t;
        t.New();
        t.ui->Btext->setPlainText("b\nA\nc");
        t.ui.HC1SectionClick(0);
        // The input had no line break at its end; sorting writes one after each line, the last
        // included.
        QCOMPARE(t.Source(), QStringLiteral("A\nb\nc\n"));
        QVERIFY(!t.ui->Btext->document()->isModified());
        t.ui->Ctext->setPlainText("z\nY\n");
        // Section 0 sorts the source and section 2 the result; section 1, between them, sorts
        // neither.
        t.ui.HC1SectionClick(2);
        QCOMPARE(t.Result(), QStringLiteral("Y\nz\n"));
    }

    void SortByClickingTheHeader() {
        Window t;
        t.ui->Ctext->setPlainText("b\na\n");
        // The section's rectangle in viewport coordinates. Its centre is clicked because a press
        // near a border could start resizing the section instead of sorting.
        QRect section(t.ui->HC1->sectionViewportPosition(2), 0, t.ui->HC1->sectionSize(2),
                      t.ui->HC1->height());
        QTest::mouseClick(t.ui->HC1->viewport(), Qt::LeftButton, {}, section.center());
        QCOMPARE(t.Result(), QStringLiteral("a\nb\n"));
    }

    void MiddleSectionChangesNothing() {
        Window t;
        t.ui->Btext->setPlainText("b\na");
        t.ui->Ctext->setPlainText("d\nc");
        t.ui.HC1SectionClick(1);
        QCOMPARE(t.Source(), QStringLiteral("b\na"));
        QCOMPARE(t.Result(), QStringLiteral("d\nc"));
    }

    void CopyResultToSource() {
        Window t;
        // The result is still empty, so there is nothing to copy and the source stays locked.
        t.Click(t.ui->SpB1);
        QCOMPARE(t.ui.LookOf(t.ui->Btext), kirrow::app::Look::Locked);
        t.ui->Ctext->setPlainText("r1\nr2\n");
        t.Click(t.ui->SpB1);
        QCOMPARE(t.Source(), QStringLiteral("r1\nr2\n"));
        QCOMPARE(t.ui.LookOf(t.ui->Btext), kirrow::app::Look::Active);
        // The copied text is in no file yet, so it has to count as a change.
        QVERIFY(t.ui->Btext->document()->isModified());
        QVERIFY(!t.ui->btTag->isEnabled());
    }

    void CopySourceToResult() {
        Window t;
        // With an empty source the copy does nothing, and listing from the result stays off.
        t.Click(t.ui->SpB3);
        QVERIFY(!t.ui->btListing->isEnabled());
        t.ui->Btext->setPlainText("s\n");
        t.Click(t.ui->SpB3);
        QCOMPARE(t.Result(), QStringLiteral("s\n"));
        QVERIFY(t.ui->btListing->isEnabled() && t.ui->mnListing->isEnabled());
        QVERIFY(t.ui->Cut2->isEnabled());
    }

    void ClearResult() {
        Window t;
        // Enabled by hand while the pane is empty, so that a clear which wrongly acted would show
        // as disabled controls.
        t.ui.EnableResultPane(true);
        t.Click(t.ui->SpB2);  // empty: nothing changes
        QVERIFY(t.ui->btListing->isEnabled() && t.ui->mnListing->isEnabled());
        t.ui->Ctext->setPlainText("x");
        t.Click(t.ui->SpB2);
        QCOMPARE(t.Result(), QString());
        QVERIFY(!t.ui->btListing->isEnabled() && !t.ui->Paste2->isEnabled());
        QCOMPARE(t.ui.LookOf(t.ui->Edit1), kirrow::app::Look::Inactive);
    }

    void ContextMenuEditing() {
        Window t;
        t.New();
        t.ui->Btext->setPlainText("hello world");
        QTextCursor c = t.ui->Btext->textCursor();
        c.setPosition(0);
        // KeepAnchor moves only the position, which selects characters 0 to 5, "hello".
        c.setPosition(5, QTextCursor::KeepAnchor);
        t.ui->Btext->setTextCursor(c);
        t.Trigger(t.ui->Copy1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
        // Copying changes no text, so there is nothing to undo; the cut below turns Undo1 on.
        QVERIFY(!t.ui->Undo1->isEnabled());
        t.Trigger(t.ui->Cut1);
        QCOMPARE(t.Source(), QStringLiteral(" world"));
        QVERIFY(t.ui->Undo1->isEnabled());
        QVERIFY(t.ui->Btext->document()->isModified());
        t.Trigger(t.ui->Undo1);
        QCOMPARE(t.Source(), QStringLiteral("hello world"));
        QVERIFY(!t.ui->Undo1->isEnabled());
        // Drops any selection and goes to the end, so that the paste appends "hello" and replaces
        // nothing.
        t.ui->Btext->moveCursor(QTextCursor::End);
        t.Trigger(t.ui->Paste1);
        QCOMPARE(t.Source(), QStringLiteral("hello worldhello"));
        QVERIFY(t.ui->Undo1->isEnabled());
        // Edits in Btext leave the other undo entry off.
        QVERIFY(!t.ui->Undo2->isEnabled());
    }
};

QTEST_MAIN(PanesTest)
#include "panes_test.moc"
