// The background-job runner: work runs off the GUI thread; its result, its
// exception, a cancel and its progress come back on the GUI thread.
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>

#include "rules/background_job.h"
#include "convert/extract.h"

using kirrow::app::BackgroundJob;
using kirrow::app::JobControl;

namespace {

// Each test starts work on a BackgroundJob and then runs the GUI thread's event loop until the
// job's finished signal arrives, because callbacks and progress are delivered there. StartRow
// serves the tests that need a certain kind of work: its callbacks record the outcome, the thread
// and the number of calls in a Seen, which the test reads afterwards. The other tests cover
// progress, a second start, work without a result, a core function and a job destroyed early.
// Where timing matters, an atomic flag or a promise holds the worker back until the test has made
// its move.
enum class Outcome { None, Done, Failed, Cancelled };

// What the callbacks saw, and on which thread.
struct Seen {
    Outcome outcome = Outcome::None;
    std::string value;
    std::string error;
    bool on_gui_thread = false;
    // Counted so that a job reporting two outcomes, say an error after its cancel, is caught even
    // if the last one is the expected one.
    int calls = 0;
};

// Needs the application object to exist, which QTEST_GUILESS_MAIN creates before the tests run.
bool OnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// How a row's work behaves once it runs.
enum class Work { Returns, Throws, ReturnsAfterCancel, ThrowsCancelled, ThrowsAfterCancel };

// Starts a job that behaves as `work`; cancels it once it waits for that.
bool StartRow(BackgroundJob& job, Work work, Seen& seen, std::atomic<bool>& worker_off_gui) {
    // Holds the caller's Seen by reference, so that object must live for as long as a callback can
    // still come.
    auto note = [&seen](Outcome o) {
        seen.outcome = o;
        seen.on_gui_thread = OnGuiThread();
        ++seen.calls;
    };
    return job.Start(
        [work, &worker_off_gui](JobControl& c) -> std::string {
            // Set as the first step of the work, so it tells both that the worker has begun and
            // that it is not on the GUI thread. It is atomic because the test reads it from the
            // other thread.
            worker_off_gui = !OnGuiThread();
            switch (work) {
                case Work::Returns:
                    return "lines";
                case Work::Throws:
                    throw std::runtime_error("disk full");
                // Polls until the cancel is seen and then returns normally; the value "partial"
                // must be dropped. Without a cancel this work would never end.
                case Work::ReturnsAfterCancel:
                    while (!c.Cancelled()) QThread::msleep(1);
                    return "partial";
                case Work::ThrowsCancelled:
                    // The loop has no exit but the exception that ThrowIfCancelled raises.
                    for (;;) {
                        c.ThrowIfCancelled();
                        QThread::msleep(1);
                    }
                case Work::ThrowsAfterCancel:
                    while (!c.Cancelled()) QThread::msleep(1);
                    // An ordinary error raised after the cancel, which must still be reported as
                    // Cancelled and not as Failed.
                    throw std::runtime_error("broken off");
            }
            return {};
        },
        [&seen, note](std::string v) {
            note(Outcome::Done);
            seen.value = std::move(v);
        },
        [&seen, note](std::exception_ptr e) {
            note(Outcome::Failed);
            // An exception_ptr cannot be read directly; rethrowing it is the way to its message.
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                seen.error = x.what();
            }
        },
        [note] { note(Outcome::Cancelled); });
}

}  // namespace

class BackgroundJobTest : public QObject {
    Q_OBJECT

private slots:
    // The enums travel through the table as int, a type QTest columns know without registration,
    // and Outcomes casts them back.
    void Outcomes_data() {
        QTest::addColumn<int>("work");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, Work w, bool cancel, Outcome o, const char* text) {
            QTest::newRow(name) << int(w) << cancel << int(o) << QString::fromUtf8(text);
        };
        row("result", Work::Returns, false, Outcome::Done, "lines");
        row("exception", Work::Throws, false, Outcome::Failed, "disk full");
        row("cancel, work returns", Work::ReturnsAfterCancel, true, Outcome::Cancelled, "");
        row("cancel, work throws JobCancelled", Work::ThrowsCancelled, true, Outcome::Cancelled, "");
        row("cancel wins over a later error", Work::ThrowsAfterCancel, true, Outcome::Cancelled, "");
    }
    void Outcomes() {
        QFETCH(int, work);
        QFETCH(bool, cancel);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        BackgroundJob job;
        // Set up before Start, so that the signal cannot be missed however quickly the work ends.
        QSignalSpy finished(&job, &BackgroundJob::finished);
        Seen seen;
        std::atomic<bool> worker_off_gui{false};
        QVERIFY(StartRow(job, Work(work), seen, worker_off_gui));
        // Holds even for work that returns at once: no events have been processed since Start, so
        // the outcome has not yet been delivered.
        QVERIFY(job.Running());
        if (cancel) job.Cancel();
        // Runs the event loop in which the callbacks arrive; the ten seconds are only an upper
        // limit.
        QVERIFY(finished.wait(10000));
        QCOMPARE(int(seen.outcome), outcome);
        QCOMPARE(seen.calls, 1);
        QVERIFY(seen.on_gui_thread);
        QVERIFY(worker_off_gui);
        QVERIFY(!job.Running());
        // For a cancelled row the expected text is empty, which shows that the worker's "partial"
        // never reached the done callback.
        QCOMPARE(QString::fromStdString(outcome == int(Outcome::Failed) ? seen.error : seen.value), text);
        QCOMPARE(finished.count(), 1);
    }

    // Progress arrives in order on the GUI thread, coalesced, ending at 100,
    // and before the job's outcome.
    void ProgressOnGuiThread() {
        BackgroundJob job;
        QList<int> values;
        bool all_on_gui = true;
        bool after_done = false;
        bool done = false;
        connect(&job, &BackgroundJob::progress, this, [&](int p) {
            values << p;
            all_on_gui = all_on_gui && OnGuiThread();
            after_done = after_done || done;
        });
        QSignalSpy finished(&job, &BackgroundJob::finished);
        // 200001 reports for 101 possible percentages, about 2000 for each step, so passing every
        // report on would break the limit on values.size() below.
        const std::size_t total = 200000;
        QVERIFY(job.Start(
            [total](JobControl& c) {
                // The loop includes i == total, which gives the final 100.
                for (std::size_t i = 0; i <= total; ++i) c.Progress(i, total);
                return 0;
            },
            [&done](int) { done = true; }, [](std::exception_ptr) {}));
        QVERIFY(finished.wait(10000));
        QVERIFY(done);
        QVERIFY(all_on_gui);
        QVERIFY(!after_done);
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.last(), 100);
        QVERIFY(values.size() <= 101);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
    }

    // One job at a time; a callback may start the next one.
    void OneAtATime() {
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::finished);
        std::atomic<bool> release{false};
        int second = 0;
        // Keeps the first job running until release is set, so the refused Start below is sure to
        // meet a busy job.
        auto wait_release = [&release](JobControl&) {
            while (!release) QThread::msleep(1);
            return 1;
        };
        QVERIFY(job.Start(
            wait_release,
            [&](int) {
                // Started from inside the first job's done callback, so the runner must already
                // count itself free when it calls back.
                QVERIFY(job.Start([](JobControl&) { return 2; }, [&second](int v) { second = v; },
                                  [](std::exception_ptr) {}));
            },
            [](std::exception_ptr) {}));
        // Refused because the first job still waits. Its work must never run, which is why second
        // ends as 2 and not 3.
        QVERIFY(!job.Start([](JobControl&) { return 3; }, [&second](int v) { second = v; },
                           [](std::exception_ptr) {}));
        release = true;
        // finished comes once for each job that was accepted, hence two; the macro keeps
        // processing events while it waits.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
        QCOMPARE(second, 2);
    }

    // Work that returns nothing still reports done.
    void VoidWork() {
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::finished);
        bool done = false;
        // For void work the done callback takes no argument. The cancel callback may be left out,
        // as here.
        QVERIFY(job.Start([](JobControl&) {}, [&done] { done = true; }, [](std::exception_ptr) {}));
        QVERIFY(finished.wait(10000));
        QVERIFY(done);
    }

    // A core function with a progress callback: reported, and cancellable
    // through it without a change to the core.
    void CoreFunction_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("runs to its end") << false;
        QTest::newRow("cancelled midway") << true;
    }
    void CoreFunction() {
        QFETCH(bool, cancel);
        std::string page;
        // Builds at least 4 MiB (4 << 20 = 4194304 bytes) of links, giving the extraction enough
        // input to report progress on the way.
        for (int i = 0; page.size() < (4u << 20); ++i)
            page += "<a href=\"p" + std::to_string(i) + ".jpg\">x</a>\r\n";
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::finished);
        QList<int> values;
        connect(&job, &BackgroundJob::progress, this, [&](int p) { values << p; });
        std::size_t links = 0;
        bool was_cancelled = false;
        // The work waits until the cancel has been asked, so that no report can come first.
        std::promise<void> go;
        // A shared_future can be copied, so the work keeps its own handle to the gate.
        std::shared_future<void> gate = go.get_future().share();
        QVERIFY(job.Start(
            [&page, gate](JobControl& c) {
                gate.wait();
                // Reporter gives the core function its progress callback, and the cancel also
                // travels through it: the call is left at a report, so no link count is returned.
                return kirrow::ExtractLinks(page, false, kirrow::CodePage::Cp932, c.Reporter()).size();
            },
            [&links](std::size_t n) { links = n; }, [](std::exception_ptr) {},
            [&was_cancelled] { was_cancelled = true; }));
        // Asked before the work begins, the cancel is seen at the core's first report.
        if (cancel) job.Cancel();
        go.set_value();
        QVERIFY(finished.wait(30000));
        // In the cancelled row no progress at all may arrive, since the cancel was asked before
        // the gate opened.
        QCOMPARE(values.isEmpty(), cancel);
        QCOMPARE(was_cancelled, cancel);
        QCOMPARE(links > 0, !cancel);
    }

    // Going away while the work runs stops it and calls back nothing.
    void DestroyedWhileRunning() {
        // Declared outside the inner block so that both outlive the job, whose callbacks and work
        // refer to them.
        Seen seen;
        std::atomic<bool> worker_off_gui{false};
        {
            BackgroundJob job;
            QVERIFY(StartRow(job, Work::ThrowsCancelled, seen, worker_off_gui));
            // Waits until the work is really running; otherwise the job might be destroyed before
            // its worker had begun.
            QTRY_VERIFY(worker_off_gui);
        }
        // Runs whatever was still queued for the GUI thread when the job went away, so a late
        // callback would show up in the count.
        QCoreApplication::processEvents();
        QCOMPARE(seen.calls, 0);
    }
};

QTEST_GUILESS_MAIN(BackgroundJobTest)
#include "background_job_test.moc"
