// The stock: stocking closes the document, recalling appends every stocked
// document, emptying asks first.
#include "fixture.h"

using kirrow::app::Look;
using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// Stocking closes the document and leaves the pane inactive, so each text needs a new document
// first.
void StockText(Window& t, const QString& text) {
    t.New();
    t.TypeSource(text);
    t.Trigger(t.ui->btStokIn);
}

}  // namespace

// Drives the stock through the window's buttons, with the scripted platform answering its
// questions. Stocking fills the stock and closes the document, recall writes to the pane and
// leaves the stock as it was, and only the confirmed clear empties it; the buttons' enabled state
// follows.
class StockTest : public QObject {
    Q_OBJECT

private slots:
    void StockInClosesTheDocument() {
        Window t;
        QVERIFY(!t.ui->btStokOut->isEnabled() && !t.ui->btStokclr->isEnabled());
        StockText(t, "u1\nu2\n");
        QCOMPARE(t.ui->TheStock.Entries().Count(), 1);
        QCOMPARE(t.ui->TheStock.Entries().Get(0), std::string("u1\r\nu2\r\n"));
        QVERIFY(t.Source().isEmpty());
        QCOMPARE(t.ui.LookOf(t.ui->Btext), Look::Inactive);
        QVERIFY(!t.ui->btStokIn->isEnabled());
        QVERIFY(t.ui->btStokOut->isEnabled() && t.ui->btStokclr->isEnabled());
        QVERIFY(t.platform.messages.empty());  // no question about saving
    }

    void RecallIntoEmptyPaneMakesNewDocument() {
        Window t;
        StockText(t, "u1\nu2\n");
        StockText(t, "u3\n");
        t.ui->Open1.initial_dir = t.files.path();
        t.Trigger(t.ui->btStokOut);
        // The entries give "u1\nu2\n\n" and "u3\n\n", and appending adds a last break: 3 + 2 + 1 =
        // 6 lines.
        QCOMPARE(t.Source(), QStringLiteral("u1\nu2\n\nu3\n\n\n"));
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = 6"));
        QCOMPARE(t.ui->CurrentFileName, t.files.path() + "/新規文書.txt");
        QCOMPARE(t.ui.LookOf(t.ui->Btext), Look::Active);
        // Recall into an empty pane counts as a fresh document, not a change; the second recall
        // below does set the modified flag.
        QVERIFY(!t.ui->Btext->document()->isModified());
        QVERIFY(t.ui->Disposal->SourceFiles().isEmpty());
        // The stock stays: a second recall appends the same documents again.
        t.Trigger(t.ui->btStokOut);
        QCOMPARE(t.Source(), QStringLiteral("u1\nu2\n\nu3\n\n\nu1\nu2\n\nu3\n\n\n"));
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = 12"));
        QVERIFY(t.ui->Btext->document()->isModified());
    }

    void RecallJoinsOpenDocument() {
        Window t;
        StockText(t, "u3\n");
        QString doc = t.File("doc.txt", "a\r\nb");
        t.Open(doc);
        t.TypeSource("a\nb");  // no line break after the last line
        t.Trigger(t.ui->btStokOut);
        // One break closes "b", then come "u3\n\n" and the final break, 5 lines in all. The open
        // document keeps its file name.
        QCOMPARE(t.Source(), QStringLiteral("a\nb\nu3\n\n\n"));
        QCOMPARE(t.ui->CurrentFileName, doc);
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = 5"));
    }

    void StockOfEmptyPane() {
        Window t;
        StockText(t, "");
        QCOMPARE(t.ui->TheStock.Entries().Count(), 1);
        t.ui->Open1.initial_dir = t.files.filePath("gone");  // no such folder
        t.Trigger(t.ui->btStokOut);
        // One break for the empty entry and one for the appending.
        QCOMPARE(t.Source(), QStringLiteral("\n\n"));
        // Since the dialog's folder does not exist, the new document is named in the home folder.
        QCOMPARE(t.ui->CurrentFileName, t.home.path() + "/新規文書.txt");
    }

    void EmptyingAsksFirst() {
        Window t;
        StockText(t, "u1\n");
        // Answers are queued before the trigger, as the question is asked while it runs.
        t.platform.answers.push_back(Answer::Cancel);
        t.Trigger(t.ui->btStokclr);
        const auto& m = t.LastMessage();
        QCOMPARE(m.text, QStringLiteral("ストックデータを消去します"));
        QCOMPARE(m.kind, MsgKind::Warning);
        QCOMPARE(m.buttons, kirrow::platform::kOk | kirrow::platform::kCancel);
        QCOMPARE(m.pos, t.ui.DialogPosition());
        QCOMPARE(t.ui->TheStock.Entries().Count(), 1);
        QVERIFY(t.ui->btStokOut->isEnabled() && t.ui->btStokclr->isEnabled());
        t.platform.answers.push_back(Answer::Ok);
        t.Trigger(t.ui->btStokclr);
        QCOMPARE(t.ui->TheStock.Entries().Count(), 0);
        QVERIFY(!t.ui->btStokOut->isEnabled() && !t.ui->btStokclr->isEnabled());
    }

    void StockingDisposesOfSourceFilesOnce() {
        Window t;
        QTemporaryDir old;
        // Set before the mode item is triggered, so no folder picker is needed.
        t.ui->Disposal->SetMoveFolder(old.path() + "/");
        t.ui->GoTo1->trigger();
        QString page = t.File("page.html", "x\r\n");
        t.Open(page);
        t.Trigger(t.ui->btStokIn);
        // Stocking closes the document, and that close already moves the page.
        QVERIFY(!QFile::exists(page));
        QVERIFY(QFile::exists(old.filePath("page.html")));
        t.ui->Open1.initial_dir = t.files.path();
        t.Trigger(t.ui->btStokOut);
        // The recalled text has no source files, so this close must leave the moved page alone.
        t.Trigger(t.ui->btClose);
        QVERIFY(QFile::exists(old.filePath("page.html")));
    }
};

QTEST_MAIN(StockTest)
#include "stock_test.moc"
