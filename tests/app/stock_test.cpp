// The stock: stocking closes the document, recalling appends every stocked
// document, emptying asks first.
#include "fixture.h"

using kirrow::app::Look;
using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

void StockText(Window& t, const QString& text) {
    t.New();
    t.TypeSource(text);
    t.Trigger(t.w->btStokIn);
}

}  // namespace

class StockTest : public QObject {
    Q_OBJECT

private slots:
    void StockInClosesTheDocument() {
        Window t;
        QVERIFY(!t.w->btStokOut->isEnabled() && !t.w->btStokclr->isEnabled());
        StockText(t, "u1\nu2\n");
        QCOMPARE(t.w->StockList.Count(), 1);
        QCOMPARE(t.w->StockList.Get(0), std::string("u1\r\nu2\r\n"));
        QVERIFY(t.Source().isEmpty());
        QCOMPARE(t.w->LookOf(t.w->Btext), Look::Inactive);
        QVERIFY(!t.w->btStokIn->isEnabled());
        QVERIFY(t.w->btStokOut->isEnabled() && t.w->btStokclr->isEnabled());
        QVERIFY(t.platform.messages.empty());  // no question about saving
    }

    void RecallIntoEmptyPaneMakesNewDocument() {
        Window t;
        StockText(t, "u1\nu2\n");
        StockText(t, "u3\n");
        t.w->Open1.initial_dir = t.files.path();
        t.Trigger(t.w->btStokOut);
        QCOMPARE(t.Source(), QStringLiteral("u1\nu2\n\nu3\n\n\n"));
        QCOMPARE(t.w->StatusPanel0->text(), QStringLiteral("Listing Count = 6"));
        QCOMPARE(t.w->CurrentFileName, t.files.path() + "/新規文書.txt");
        QCOMPARE(t.w->LookOf(t.w->Btext), Look::Active);
        QVERIFY(!t.w->Btext->document()->isModified());
        QVERIFY(t.w->SourceFiles.isEmpty());
        // The stock stays: a second recall appends the same documents again.
        t.Trigger(t.w->btStokOut);
        QCOMPARE(t.Source(), QStringLiteral("u1\nu2\n\nu3\n\n\nu1\nu2\n\nu3\n\n\n"));
        QCOMPARE(t.w->StatusPanel0->text(), QStringLiteral("Listing Count = 12"));
        QVERIFY(t.w->Btext->document()->isModified());
    }

    void RecallJoinsOpenDocument() {
        Window t;
        StockText(t, "u3\n");
        QString doc = t.File("doc.txt", "a\r\nb");
        t.Open(doc);
        t.TypeSource("a\nb");  // no line break after the last line
        t.Trigger(t.w->btStokOut);
        QCOMPARE(t.Source(), QStringLiteral("a\nb\nu3\n\n\n"));
        QCOMPARE(t.w->CurrentFileName, doc);
        QCOMPARE(t.w->StatusPanel0->text(), QStringLiteral("Listing Count = 5"));
    }

    void StockOfEmptyPane() {
        Window t;
        StockText(t, "");
        QCOMPARE(t.w->StockList.Count(), 1);
        t.w->Open1.initial_dir = t.files.filePath("gone");  // no such folder
        t.Trigger(t.w->btStokOut);
        QCOMPARE(t.Source(), QStringLiteral("\n\n"));
        QCOMPARE(t.w->CurrentFileName, t.home.path() + "/新規文書.txt");
    }

    void EmptyingAsksFirst() {
        Window t;
        StockText(t, "u1\n");
        t.platform.answers.push_back(Answer::Cancel);
        t.Trigger(t.w->btStokclr);
        const auto& m = t.LastMessage();
        QCOMPARE(m.text, QStringLiteral("ストックデータを消去します"));
        QCOMPARE(m.kind, MsgKind::Warning);
        QCOMPARE(m.buttons, kirrow::platform::kOk | kirrow::platform::kCancel);
        QCOMPARE(m.pos, t.w->DialogPosition());
        QCOMPARE(t.w->StockList.Count(), 1);
        QVERIFY(t.w->btStokOut->isEnabled() && t.w->btStokclr->isEnabled());
        t.platform.answers.push_back(Answer::Ok);
        t.Trigger(t.w->btStokclr);
        QCOMPARE(t.w->StockList.Count(), 0);
        QVERIFY(!t.w->btStokOut->isEnabled() && !t.w->btStokclr->isEnabled());
    }

    void StockingDisposesOfSourceFilesOnce() {
        Window t;
        QTemporaryDir old;
        t.w->ToMove = old.path() + "/";
        t.w->GoTo1->trigger();
        QString page = t.File("page.html", "x\r\n");
        t.Open(page);
        t.Trigger(t.w->btStokIn);
        QVERIFY(!QFile::exists(page));
        QVERIFY(QFile::exists(old.filePath("page.html")));
        t.w->Open1.initial_dir = t.files.path();
        t.Trigger(t.w->btStokOut);
        t.Trigger(t.w->btClose);
        QVERIFY(QFile::exists(old.filePath("page.html")));
    }
};

QTEST_MAIN(StockTest)
#include "stock_test.moc"
