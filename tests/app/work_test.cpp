// Commands that work off the GUI thread: the result is applied once the
// work ends, Esc stops it with the workspace as before, the commands that
// touch the panes wait meanwhile, and a close request asks to stop first.
#include <QDialog>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>

#include <functional>

#include "fixture.h"

using kirrow::platform::Answer;
using kirrow::test::Window;

namespace {

// Out of order for a sort that ignores case, as extracted and as listed.
const std::string kPage =
    "<html><body>\r\n<a href=\"B.png\">b</a>\r\n<a href=\"a.jpg\">a</a>\r\n<img "
    "src=\"c.gif\">\r\n</body></html>\r\n";

// Everything a stopped command must leave as it was.
struct Workspace {
    QString source, result, header, current, save_name, sources, undo_text;
    int filter = 0;
    bool modified = false, undo = false, pane_undo = false;
    QList<bool> enabled;

    static Workspace Of(Window& t) {
        Workspace s{t.Source(),
                    t.Result(),
                    t.Header(0),
                    t.ui->CurrentFileName,
                    t.ui->Save1.file_name,
                    t.ui->Disposal->SourceFiles(),
                    QString::fromStdString(t.ui->UndoList.GetText()),
                    t.ui->Save1.filter_index,
                    t.ui->Btext->document()->isModified(),
                    t.ui->btUndo->isEnabled(),
                    t.ui->Btext->document()->isUndoAvailable(),
                    {}};
        for (QAction* a : t.ui->ToolBar1->actions()) s.enabled << a->isEnabled();
        return s;
    }
    bool operator==(const Workspace&) const = default;
};

// A page opened, extracted and listed: every pane, name and the undo copy set.
struct Listed : Window {
    Listed() {
        Open(File("page.html", kPage));
        Trigger(ui->btTag);
        ui->Edit1->setText("http://srv.example/g/index.html");
        Trigger(ui->btListing);
        ui->Edit2->setText("a.jpg");
        ui->Edit3->setText("z.jpg");
    }
    // Runs `command`, calling `meanwhile` once its work has started.
    void WhileWorking(const std::function<void()>& command, const std::function<void()>& meanwhile) {
        QMetaObject::Connection c = QObject::connect(w.get(), &kirrow::app::TFmMein::workStarted, meanwhile);
        command();
        QObject::disconnect(c);
        QVERIFY(ui.WaitIdle());
    }
};

using Command = std::function<void(Listed&)>;

void AddCommands() {
    QTest::addColumn<Command>("command");
    // Run on the listed page before the workspace is taken.
    QTest::addColumn<Command>("prepare");
    QTest::newRow("open") << Command([](Listed& t) {
        // A modified document or an unsaved result asks first: "いいえ" replaces
        // it without saving.
        if (t.ui->Btext->document()->isModified() || t.ui->ResultUnsaved) {
            t.platform.answers.push_back(kirrow::platform::Answer::No);
        }
        QString other = t.File("other.html", kPage);
        t.w->Run([&] { t.ui.DropDst1FileDrop({other}); });
    }) << Command();
    QTest::newRow("extract") << Command([](Listed& t) { t.Trigger(t.ui->btTag); }) << Command();
    QTest::newRow("list") << Command([](Listed& t) { t.Trigger(t.ui->btListing); }) << Command();
    QTest::newRow("extract and list")
        << Command([](Listed& t) { t.Trigger(t.ui->btMakListOll); }) << Command();
    QTest::newRow("replace") << Command([](Listed& t) { t.Trigger(t.ui->btREP); }) << Command();
    QTest::newRow("delete") << Command([](Listed& t) { t.Trigger(t.ui->btCUT); }) << Command();
    QTest::newRow("relist") << Command([](Listed& t) { t.Trigger(t.ui->btReList); }) << Command();
    QTest::newRow("undo") << Command([](Listed& t) { t.Trigger(t.ui->btUndo); }) << Command();
    // A listing sorts its URLs: the source is typed out of order first.
    QTest::newRow("sort source") << Command([](Listed& t) { t.w->Run([&] { t.ui.HC1SectionClick(0); }); })
                                 << Command([](Listed& t) { t.TypeSource("b\nA\nc\n"); });
    QTest::newRow("sort result") << Command([](Listed& t) { t.w->Run([&] { t.ui.HC1SectionClick(2); }); })
                                 << Command();
    QTest::newRow("SpB3") << Command([](Listed& t) { t.ui->SpB3->click(); }) << Command();
    QTest::newRow("SpB1") << Command([](Listed& t) { t.ui->SpB1->click(); }) << Command();
    QTest::newRow("clip input") << Command([](Listed& t) {
        t.Trigger(t.ui->N10);
        t.platform.clipboard.SetText("http://srv.example/next.html");
    }) << Command();
    QTest::newRow("link page") << Command([](Listed& t) {
        t.platform.modal_scripts.push_back([](QDialog*) {});
        t.platform.save_replies.push_back({true, {t.files.filePath("links.html")}, {}});
        t.Trigger(t.ui->HTML1);
    }) << Command();
}

}  // namespace

Q_DECLARE_METATYPE(Command)

class WorkTest : public QObject {
    Q_OBJECT

private slots:
    void ResultAppliedWhenDone_data() { AddCommands(); }
    void ResultAppliedWhenDone() {
        QFETCH(Command, command);
        QFETCH(Command, prepare);
        Listed t;
        if (prepare) prepare(t);
        Workspace before = Workspace::Of(t);
        QSignalSpy finished(t.w.get(), &kirrow::app::TFmMein::workFinished);
        QSignalSpy moves(t.ui->PB1, &QProgressBar::valueChanged);
        command(t);
        QVERIFY(moves.count() > 0);
        // The link page is made, then written once its name is chosen.
        QCOMPARE(finished.count(), QTest::currentDataTag() == QByteArray("link page") ? 2 : 1);
        QVERIFY(!t.ui.Working());
        QVERIFY(!(Workspace::Of(t) == before) || QTest::currentDataTag() == QByteArray("relist"));
        QCOMPARE(t.ui->PB1->value(), 0);
        QVERIFY(!t.ui->btStop->isEnabled());
    }

    // Esc while the command works: nothing of it shows, names, flags and
    // undo included.
    void EscRestoresEverything_data() { AddCommands(); }
    void EscRestoresEverything() {
        QFETCH(Command, command);
        QFETCH(Command, prepare);
        Listed t;
        if (prepare) prepare(t);
        t.ui->Btext->document()->setModified(true);
        Workspace before = Workspace::Of(t);
        QSignalSpy finished(t.w.get(), &kirrow::app::TFmMein::workFinished);
        bool shown = false;
        t.WhileWorking([&] { command(t); },
                       [&] {
                           shown = t.w->findChild<QToolButton*>("StopButton")->isVisibleTo(t.w.get());
                           QTest::keyClick(t.ui->Btext, Qt::Key_Escape);
                       });
        QVERIFY(shown);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(Workspace::Of(t), before);
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("中止しました"));
        // Only the open of another document asks about the modified one.
        QCOMPARE(t.platform.messages.size(), QTest::currentDataTag() == QByteArray("open") ? 1u : 0u);
    }

    // "中止" in the job-file dialog's work: the dialog stays open, nothing
    // is made, the document is as it was.
    void StopInJobDialog() {
        Listed t;
        Workspace before = Workspace::Of(t);
        bool open_meanwhile = false;
        t.platform.modal_scripts.push_back([&](QDialog* d) {
            d->findChild<QLineEdit*>("Edit1")->setText("/dl/");
            t.WhileWorking([&] { d->findChild<QPushButton*>("Button2")->click(); },
                           [&] {
                               open_meanwhile = d->isVisible();
                               t.ui->btStop->trigger();
                           });
            QVERIFY(d->isVisible());
        });
        t.Trigger(t.ui->btGetRight);
        QVERIFY(open_meanwhile);
        QCOMPARE(Workspace::Of(t), before);
        QVERIFY(t.platform.messages.empty());
    }

    // An edited pane too big to convert in place is converted on the
    // worker before the job dialog opens: Esc then stops the command before
    // the dialog shows, and the document is as it was.
    void BigEditedPaneConvertedOnWorker() {
        Listed t;
        t.TypeSource(QStringLiteral("http://srv.example/a/picture.jpg\n").repeated(40000));
        Workspace before = Workspace::Of(t);
        int started = 0;
        t.WhileWorking([&] { t.Trigger(t.ui->btGetRight); },
                       [&] {
                           ++started;
                           QTest::keyClick(t.ui->Btext, Qt::Key_Escape);
                       });
        QCOMPARE(started, 1);
        QVERIFY(t.platform.modal_runs.isEmpty());
        QCOMPARE(Workspace::Of(t), before);
        // Unstopped, the dialog gets the whole text.
        t.platform.modal_scripts.push_back([&](QDialog* d) {
            d->findChild<QLineEdit*>("Edit1")->setText("/dl/");
            d->findChild<QPushButton*>("Button2")->click();
        });
        t.Trigger(t.ui->btGetRight);
        QCOMPARE(t.ui->Btext->document()->blockCount(), 3 * 40000 + 1);
        QVERIFY(t.Source().startsWith("URL: http://srv.example/a/picture.jpg\n"));
    }

    // A pane filled off the GUI thread scrolls, edits and undoes as one
    // whose text was set in place.
    void FilledPaneActsAsSet() {
        Window t;
        std::string page;
        for (int i = 0; i < 400; ++i) {
            page +=
                "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7) * 20, 'x') + "\r\n";
        }
        t.Open(t.File("lines.txt", page));
        QPlainTextEdit* pane = t.ui->Btext;
        QTest::qWait(20);
        auto bars = [&] {
            return QList<int>{pane->verticalScrollBar()->maximum(), pane->horizontalScrollBar()->maximum()};
        };
        QList<int> filled = bars();
        QString text = t.Source();
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(pane, "typed");
        QVERIFY(t.Source().endsWith("typed"));
        QVERIFY(pane->document()->isModified());
        pane->undo();
        QCOMPARE(t.Source(), text);
        pane->setPlainText(text);
        QTest::qWait(20);
        QCOMPARE(filled, bars());
    }

    // While a command works the commands over the panes and the document
    // are off and the panes take no typing; afterwards all is as it was.
    void CommandsWaitWhileWorking() {
        Listed t;
        Workspace before = Workspace::Of(t);
        QList<QAction*> tools = t.ui->ToolBar1->actions();
        bool any_on = true, typed = true, stop_on = false;
        t.WhileWorking(
            [&] { t.Trigger(t.ui->btTag); },
            [&] {
                any_on = std::any_of(tools.begin(), tools.end(), [](QAction* a) { return a->isEnabled(); }) ||
                         t.ui->mnRep->isEnabled() || t.ui->mnListing->isEnabled() ||
                         t.ui->SpB1->isEnabled() || t.ui->SpB3->isEnabled() || t.ui->Paste1->isEnabled();
                QTest::keyClicks(t.ui->Btext, "typed");
                typed = t.Source().contains("typed");
                stop_on = t.ui->btStop->isEnabled();
            });
        QVERIFY(!any_on);
        QVERIFY(!typed);
        QVERIFY(stop_on);
        QCOMPARE(Workspace::Of(t).enabled, before.enabled);
        QVERIFY(!t.ui->Btext->isReadOnly());
    }

    // The close request while a command works asks to stop it: yes stops it
    // and closes with nothing applied, no lets it finish.
    void CloseWhileWorking_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("stop and close") << Answer::Yes << true;
        QTest::newRow("keep working") << Answer::No << false;
    }
    void CloseWhileWorking() {
        QFETCH(Answer, answer);
        QFETCH(bool, closed);
        Listed t;
        t.ui->Ctext->clear();
        // Then the listing, never saved, is asked about: not saved.
        t.platform.answers = {answer, Answer::No};
        t.WhileWorking([&] { t.Trigger(t.ui->btTag); }, [&] { t.w->close(); });
        QTest::qWait(50);
        QVERIFY(!t.platform.messages.empty());
        QVERIFY(t.platform.messages.front().text.contains(QStringLiteral("中止")));
        QCOMPARE(t.w->isVisible(), !closed);
        QCOMPARE(t.Result().isEmpty(), closed);
    }
};

QTEST_MAIN(WorkTest)
#include "work_test.moc"
