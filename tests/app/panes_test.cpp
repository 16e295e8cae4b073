// Pane tools: copying between the panes, clearing, sorting, the context
// menus and the one-level undo.
#include <QApplication>
#include <QClipboard>
#include <QTextCursor>

#include "fixture.h"

using kirrow::test::Window;

class PanesTest : public QObject {
    Q_OBJECT

private slots:
    void UndoOfEmptySourceGivesOneEmptyLine() {
        Window t;
        t.New();
        t.w->SaveUndo();
        QVERIFY(t.w->btUndo->isEnabled() && t.w->mnUndo->isEnabled());
        t.TypeSource("changed");
        t.Trigger(t.w->btUndo);
        QCOMPARE(t.Source(), QStringLiteral("\n"));
        QVERIFY(!t.w->btUndo->isEnabled() && !t.w->mnUndo->isEnabled());
        QVERIFY(!t.w->Btext->document()->isModified());
    }

    void UndoRestoresTextNameAndType() {
        Window t;
        QString page = t.File("page.html", "<a href=\"a.jpg\">\n");
        t.Open(page);
        t.w->Edit1->setText("http://srv.example/");
        t.Trigger(t.w->btMakListOll);
        QCOMPARE(t.Source(), QStringLiteral("http://srv.example/a.jpg\n"));
        QCOMPARE(t.Header(0), t.files.filePath("page.lst"));
        QCOMPARE(t.w->Save1.filter_index, 2);
        t.Trigger(t.w->mnUndo);
        QCOMPARE(t.Source(), QStringLiteral("<a href=\"a.jpg\">\n"));
        QCOMPARE(t.w->Save1.file_name, page);
        QCOMPARE(t.w->Save1.filter_index, 1);
        QCOMPARE(t.Header(0), page);
        // The document name itself stays what the listing made it.
        QCOMPARE(t.w->CurrentFileName, t.files.filePath("page.lst"));
    }

    void SortIgnoresCase() {
        Window t;
        t.New();
        t.w->Btext->setPlainText("b\nA\nc");
        t.w->HC1SectionClick(0);
        QCOMPARE(t.Source(), QStringLiteral("A\nb\nc\n"));
        QVERIFY(!t.w->Btext->document()->isModified());
        t.w->Ctext->setPlainText("z\nY\n");
        t.w->HC1SectionClick(2);
        QCOMPARE(t.Result(), QStringLiteral("Y\nz\n"));
    }

    void SortByClickingTheHeader() {
        Window t;
        t.w->Ctext->setPlainText("b\na\n");
        QRect section(t.w->HC1->sectionViewportPosition(2), 0, t.w->HC1->sectionSize(2), t.w->HC1->height());
        QTest::mouseClick(t.w->HC1->viewport(), Qt::LeftButton, {}, section.center());
        QCOMPARE(t.Result(), QStringLiteral("a\nb\n"));
    }

    void MiddleSectionChangesNothing() {
        Window t;
        t.w->Btext->setPlainText("b\na");
        t.w->Ctext->setPlainText("d\nc");
        t.w->HC1SectionClick(1);
        QCOMPARE(t.Source(), QStringLiteral("b\na"));
        QCOMPARE(t.Result(), QStringLiteral("d\nc"));
    }

    void CopyResultToSource() {
        Window t;
        t.Click(t.w->SpB1);
        QCOMPARE(t.w->LookOf(t.w->Btext), kirrow::app::Look::Locked);
        t.w->Ctext->setPlainText("r1\nr2\n");
        t.Click(t.w->SpB1);
        QCOMPARE(t.Source(), QStringLiteral("r1\nr2\n"));
        QCOMPARE(t.w->LookOf(t.w->Btext), kirrow::app::Look::Active);
        QVERIFY(t.w->Btext->document()->isModified());
        QVERIFY(!t.w->btTag->isEnabled());
    }

    void CopySourceToResult() {
        Window t;
        t.Click(t.w->SpB3);
        QVERIFY(!t.w->btListing->isEnabled());
        t.w->Btext->setPlainText("s\n");
        t.Click(t.w->SpB3);
        QCOMPARE(t.Result(), QStringLiteral("s\n"));
        QVERIFY(t.w->btListing->isEnabled() && t.w->mnListing->isEnabled());
        QVERIFY(t.w->Cut2->isEnabled());
    }

    void ClearResult() {
        Window t;
        t.w->EnableResultPane(true);
        t.Click(t.w->SpB2);  // empty: nothing changes
        QVERIFY(t.w->btListing->isEnabled() && t.w->mnListing->isEnabled());
        t.w->Ctext->setPlainText("x");
        t.Click(t.w->SpB2);
        QCOMPARE(t.Result(), QString());
        QVERIFY(!t.w->btListing->isEnabled() && !t.w->Paste2->isEnabled());
        QCOMPARE(t.w->LookOf(t.w->Edit1), kirrow::app::Look::Inactive);
    }

    void ContextMenuEditing() {
        Window t;
        t.New();
        t.w->Btext->setPlainText("hello world");
        QTextCursor c = t.w->Btext->textCursor();
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor);
        t.w->Btext->setTextCursor(c);
        t.Trigger(t.w->Copy1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
        QVERIFY(!t.w->Undo1->isEnabled());
        t.Trigger(t.w->Cut1);
        QCOMPARE(t.Source(), QStringLiteral(" world"));
        QVERIFY(t.w->Undo1->isEnabled());
        QVERIFY(t.w->Btext->document()->isModified());
        t.Trigger(t.w->Undo1);
        QCOMPARE(t.Source(), QStringLiteral("hello world"));
        QVERIFY(!t.w->Undo1->isEnabled());
        t.w->Btext->moveCursor(QTextCursor::End);
        t.Trigger(t.w->Paste1);
        QCOMPARE(t.Source(), QStringLiteral("hello worldhello"));
        QVERIFY(t.w->Undo1->isEnabled());
        QVERIFY(!t.w->Undo2->isEnabled());
    }
};

QTEST_MAIN(PanesTest)
#include "panes_test.moc"
