// Results are never lost on close: a source text a command made and that
// was not saved since is asked about as a modified document is, by every way
// out of it; a save, the LZH save and the stock count as saved, an opened
// file is no result. The title shows the document and whether it is unsaved.
#include <QDir>

#include <functional>

#include "dialogs/tfm_down.h"
#include "fixture.h"
#include "platform/archiver.h"

using kirrow::platform::Answer;
using kirrow::test::Window;

namespace {

const std::string kPage = "<a href=\"b.jpg\">b</a>\r\n<a href=\"a.jpg\">a</a>\r\n";
const std::string kUrls = "http://host/a/p2.jpg\r\nhttp://host/a/p1.jpg\r\n";
const QString kAskSave = QStringLiteral("文書は保存されていません。変更を保存しますか？");

using Step = std::function<void(Window&)>;

// The page opened and listed: a result never saved.
void ListPage(Window& t) {
    t.Open(t.File("page.html", kPage));
    t.ui->Edit1->setText("http://srv.example/g/");
    t.Trigger(t.ui->btMakListOll);
}

void MakeJob(Window& t) {
    t.Open(t.File("urls.lst", kUrls));
    t.platform.modal_scripts.push_back([](QDialog* d) {
        auto* down = qobject_cast<kirrow::dialogs::TFmDown*>(d);
        down->Edit1->setText("D:\\dl");
        down->Button2->click();
    });
    t.Trigger(t.ui->btGetRight);
}

void AutoListing(Window& t, QAction* mode) {
    QDir(t.files.path()).mkdir("auto");
    t.File("auto/page.html", kPage);
    t.ui->AutoList->SetAutoFolder(t.files.filePath("auto") + "/");
    t.Trigger(mode);
    t.platform.clipboard.SetText("http://srv.example/g/page.html");
}

// Closes the window by its close box, "いいえ" to a question; how many boxes
// that showed, or -1 when the window stayed.
int QuestionsOnClose(Window& t) {
    size_t before = t.platform.messages.size();
    t.platform.answers.push_back(Answer::No);
    t.w->close();
    if (t.w->isVisible()) return -1;
    return static_cast<int>(t.platform.messages.size() - before);
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class UnsavedResultsTest : public QObject {
    Q_OBJECT

private slots:
    // Each command's result: not modified, yet asked about; Cancel keeps it.
    void ResultsAreAskedAbout_data() {
        QTest::addColumn<Step>("make");
        QTest::newRow("extract and list") << Step(ListPage);
        QTest::newRow("job file") << Step(MakeJob);
        QTest::newRow("re-list") << Step([](Window& t) {
            MakeJob(t);
            t.Trigger(t.ui->btStokIn);  // the job is stocked, then recalled as a new document
            t.Trigger(t.ui->btStokOut);
            t.Trigger(t.ui->btReList);
        });
        QTest::newRow("replace") << Step([](Window& t) {
            t.Open(t.File("urls.lst", kUrls));
            t.ui->Edit2->setText("p1");
            t.ui->Edit3->setText("q1");
            t.Trigger(t.ui->btREP);
        });
        QTest::newRow("sort") << Step([](Window& t) {
            t.Open(t.File("urls.lst", kUrls));
            t.w->Run([&] { t.ui.HC1SectionClick(0); });
        });
        QTest::newRow("automatic listing") << Step([](Window& t) { AutoListing(t, t.ui->N9); });
    }
    void ResultsAreAskedAbout() {
        QFETCH(Step, make);
        Window t;
        make(t);
        QVERIFY(t.ui->ResultUnsaved);
        QVERIFY(!t.ui->Btext->document()->isModified());
        QVERIFY(t.w->isWindowModified());
        QString text = t.Source();
        t.platform.answers.push_back(Answer::Cancel);
        t.w->close();
        QVERIFY(t.w->isVisible());
        QCOMPARE(t.LastMessage().text, kAskSave);
        QCOMPARE(t.Source(), text);
        QCOMPARE(QuestionsOnClose(t), 1);
        QCOMPARE(t.platform.unscripted, 0);
    }

    // Every way out of the document asks about the result.
    void EveryWayOutAsks_data() {
        QTest::addColumn<Step>("leave");
        QTest::addColumn<bool>("warned_first");  // "全て消去" warns before
        QTest::newRow("close box") << Step([](Window& t) { t.w->close(); }) << false;
        QTest::newRow("終　了") << Step([](Window& t) { t.Trigger(t.ui->btEND); }) << false;
        QTest::newRow("閉じる") << Step([](Window& t) { t.Trigger(t.ui->mnClose); }) << false;
        QTest::newRow("全て消去") << Step([](Window& t) { t.Trigger(t.ui->tbAllclear); }) << true;
        QTest::newRow("drop") << Step([](Window& t) {
            QString other = t.File("other.txt", "x\r\n");
            t.w->Run([&] { t.ui.DropDst1FileDrop({other}); });
        }) << false;
    }
    void EveryWayOutAsks() {
        QFETCH(Step, leave);
        QFETCH(bool, warned_first);
        Window t;
        ListPage(t);
        QString list = t.Source();
        if (warned_first) t.platform.answers.push_back(Answer::Yes);
        t.platform.answers.push_back(Answer::Cancel);
        size_t before = t.platform.messages.size();
        leave(t);
        QCOMPARE(t.platform.messages.size(), before + (warned_first ? 2 : 1));
        QCOMPARE(t.LastMessage().text, kAskSave);
        QVERIFY(t.w->isVisible());
        QCOMPARE(t.Source(), list);
        QVERIFY(t.ui->btClose->isEnabled());
        QCOMPARE(t.platform.unscripted, 0);
    }

    // What counts as saved, and what as opened: nothing is asked.
    void SavedOrOpenedIsNotAsked_data() {
        QTest::addColumn<Step>("make");
        QTest::newRow("saved") << Step([](Window& t) {
            ListPage(t);
            t.platform.save_replies.push_back({true, {t.files.filePath("page.lst")}, {}});
            t.Trigger(t.ui->BtSave);
        });
        QTest::newRow("stocked") << Step([](Window& t) {
            ListPage(t);
            t.Trigger(t.ui->btStokIn);
        });
        QTest::newRow("automatic listing into the stock")
            << Step([](Window& t) { AutoListing(t, t.ui->N18); });
        QTest::newRow("opened") << Step([](Window& t) { t.Open(t.File("urls.lst", kUrls)); });
        QTest::newRow("dropped") << Step([](Window& t) {
            QString path = t.File("urls.lst", kUrls);
            t.w->Run([&] { t.ui.DropDst1FileDrop({path}); });
        });
        QTest::newRow("listing undone") << Step([](Window& t) {
            ListPage(t);
            t.Trigger(t.ui->btUndo);
        });
        QTest::newRow("closed without saving") << Step([](Window& t) {
            ListPage(t);
            t.platform.answers.push_back(Answer::No);
            t.Trigger(t.ui->btClose);
            t.New();
        });
    }
    void SavedOrOpenedIsNotAsked() {
        QFETCH(Step, make);
        Window t;
        make(t);
        QVERIFY(!t.ui->ResultUnsaved);
        QVERIFY(!t.w->isWindowModified());
        QCOMPARE(QuestionsOnClose(t), 0);
        t.platform.answers.clear();
        QCOMPARE(t.platform.unscripted, 0);
    }

    // The LZH save counts as saved; the modified flag stays as it was.
    void LzhSaveCountsAsSaved() {
        if (!kirrow::platform::ArchiverAvailable()) QSKIP("the jlha archiver is not installed");
        Window t;
        ListPage(t);
        t.platform.save_replies.push_back({true, {t.files.filePath("page.lst")}, {}});
        t.Trigger(t.ui->mnArch);
        QVERIFY(QFile::exists(t.files.filePath("page.lzh")));
        QVERIFY(!t.ui->ResultUnsaved);
        QCOMPARE(QuestionsOnClose(t), 0);
    }

    // Edits before a command stay unsaved after its undo.
    void UndoKeepsEditsUnsaved() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        t.TypeSource("http://host/z.jpg\n");
        t.w->Run([&] { t.ui.HC1SectionClick(0); });  // one line: the same text, no result
        t.ui->Edit2->setText("z");
        t.ui->Edit3->setText("y");
        t.Trigger(t.ui->btREP);
        t.Trigger(t.ui->btUndo);
        QCOMPARE(t.Source(), QStringLiteral("http://host/z.jpg\n"));
        QVERIFY(t.w->isWindowModified());
        QCOMPARE(QuestionsOnClose(t), 1);
    }

    // The title: the document's name, "*" while unsaved, the program's name and version.
    void Title() {
        Window t;
        const QString program = QStringLiteral("Kirrow " KIRROW_VERSION);
        QCOMPARE(t.w->windowTitle(), program);
        QString page = t.File("gallery.html", kPage);
        t.Open(page);
        QCOMPARE(t.w->windowTitle(), "gallery.html[*] - " + program);
        QVERIFY(!t.w->isWindowModified());
        t.TypeSource("x\n");
        QVERIFY(t.w->isWindowModified());
        t.platform.save_replies.push_back({true, {page}, {}});
        t.Trigger(t.ui->BtSave);
        QVERIFY(!t.w->isWindowModified());
        t.TypeSource(QString::fromStdString(kPage));
        t.ui->Btext->document()->setModified(false);
        t.ui->Edit1->setText("http://srv.example/g/");
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(t.w->windowTitle(), "gallery.lst[*] - " + program);  // the list's proposed name
        QVERIFY(t.w->isWindowModified());
        t.Trigger(t.ui->btStokIn);
        QCOMPARE(t.w->windowTitle(), program);
        QVERIFY(!t.w->isWindowModified());
    }
};

QTEST_MAIN(UnsavedResultsTest)
#include "unsaved_results_test.moc"
