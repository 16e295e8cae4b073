// The live count: counted off the GUI thread once the changes pause, one
// count at a time, a count typed past dropped, the last state always shown.
#include <QLabel>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include "window/live_count.h"

using kirrow::app::LiveCount;

namespace {

// A count whose work shows the state it was made from; the work of the state
// `held` waits on the worker until `held` changes.
struct Counter {
    QLabel label;
    int state = 0;
    std::atomic<int> started{0};
    std::atomic<int> held{-1};
    std::atomic<bool> off_gui{true};
    bool empty = false;
    std::unique_ptr<LiveCount> count;

    Counter() {
        count = std::make_unique<LiveCount>(
            [this]() -> LiveCount::Work {
                if (empty) return {};
                int s = state;
                return [this, s] {
                    if (QThread::currentThread() == QCoreApplication::instance()->thread()) off_gui = false;
                    ++started;
                    while (held == s) QThread::msleep(1);
                    return LiveCount::Shown{QString::number(s), QStringLiteral("tip %1").arg(s)};
                };
            },
            &label);
    }
    // A failed check must not leave a count held for the runner to wait on.
    ~Counter() { held = -1; }
    void Change(int to) {
        state = to;
        count->Changed();
    }
    bool Settled() {
        return QTest::qWaitFor([this] { return !count->Pending(); }, 10000);
    }
};

}  // namespace

class LiveCountTest : public QObject {
    Q_OBJECT

private slots:
    // Changes without a pause between them are counted once, in their last state.
    void BurstIsCountedOnce() {
        Counter c;
        for (int i = 1; i <= 20; ++i) c.Change(i);
        QVERIFY(c.Settled());
        QCOMPARE(c.count->Runs(), 1);
        QCOMPARE(c.label.text(), QStringLiteral("20"));
        QCOMPARE(c.label.toolTip(), QStringLiteral("tip 20"));
        QVERIFY(c.off_gui);
    }

    // A change while a count works: that count is dropped, the new state is
    // counted after it.
    void CountTypedPastIsDropped() {
        Counter c;
        c.held = 1;
        c.Change(1);
        QVERIFY(QTest::qWaitFor([&] { return c.started == 1; }, 10000));
        c.Change(2);
        // Long enough for the pause after the change to end while the first count is held.
        QTest::qWait(2 * LiveCount::DelayMs(0));
        c.held = 2;  // the first ends, the second waits
        QVERIFY(QTest::qWaitFor([&] { return c.started == 2; }, 10000));
        QCoreApplication::processEvents();
        QCOMPARE(c.label.text(), QString());  // the first was never shown
        c.held = -1;
        QVERIFY(c.Settled());
        QCOMPARE(c.count->Runs(), 2);
        QCOMPARE(c.label.text(), QStringLiteral("2"));
    }

    // Nothing to count (an empty result pane) blanks what was shown.
    void NothingToCountBlanks() {
        Counter c;
        c.Change(7);
        QVERIFY(c.Settled());
        QCOMPARE(c.label.text(), QStringLiteral("7"));
        c.empty = true;
        c.Change(8);
        QVERIFY(c.Settled());
        QCOMPARE(c.label.text(), QString());
        QCOMPARE(c.label.toolTip(), QString());
    }

    // Going away while a count works waits for it and shows nothing after.
    void GoesAwayWhileCounting() {
        Counter c;
        c.held = 3;
        c.Change(3);
        QVERIFY(QTest::qWaitFor([&] { return c.started == 1; }, 10000));
        std::atomic<int>* held = &c.held;
        std::unique_ptr<QThread> release(QThread::create([held] {
            QThread::msleep(50);
            *held = -1;
        }));
        release->start();
        c.count.reset();
        release->wait();
        QCoreApplication::processEvents();
        QCOMPARE(c.label.text(), QString());
    }
};

QTEST_MAIN(LiveCountTest)
#include "live_count_test.moc"
