// The clipboard watch without the window: which copies it hands on, and how,
// and a copy that waits while the window works.
#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include "platform/clipboard.h"
#include "window/clipboard_watch.h"

using kirrow::app::ClipboardWatch;
using kirrow::platform::ScriptedClipboard;

namespace {

// Runs the clipboard watch on a scripted clipboard with two bare actions in place of the menu, and
// records its signals with spies. A copied page address leaves through AddressCopied, or through
// LineCopied while clipboard input is on. The `busy` flag stands in for a working window: copies
// made then wait until TakeWaiting is called.
struct Fixture {
    ScriptedClipboard clipboard;
    QAction watch, input;
    bool busy = false;
    // The member order counts: the watch is built from the clipboard, the actions and the flag,
    // and the spies need the finished watch.
    ClipboardWatch clip{clipboard, &watch, &input, [this] { return busy; }};
    QSignalSpy addresses{&clip, &ClipboardWatch::AddressCopied};
    QSignalSpy lines{&clip, &ClipboardWatch::LineCopied};
    Fixture() {
        for (QAction* a : {&watch, &input}) a->setCheckable(true);
        watch.setChecked(true);
    }
    QStringList Addresses() const {
        QStringList got;
        for (const QList<QVariant>& call : addresses) got << call.at(0).toString();
        return got;
    }
};

}  // namespace

class ClipboardWatchTest : public QObject {
    Q_OBJECT

private slots:
    void PageAddressesOnly_data() {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("handed");  // empty: not handed on
        QTest::newRow("page") << "http://host/a.html"
                              << "http://host/a.html";
        QTest::newRow("first line only") << "  HTTP://host/\r\nmore"
                                         << "  HTTP://host/";
        QTest::newRow("a picture's address") << "http://host/a.jpg"
                                             << "";
        QTest::newRow("no http") << "ftp://host/a.html"
                                 << "";
        // 12 characters of address and 500 letters make 512, which is already refused.
        QTest::newRow("too long") << "http://host/" + QString(500, u'a') << "";
    }
    void PageAddressesOnly() {
        QFETCH(QString, copied);
        QFETCH(QString, handed);
        Fixture f;
        f.clipboard.SetText(copied);
        QCOMPARE(f.Addresses(), handed.isEmpty() ? QStringList() : QStringList{handed});
        QCOMPARE(f.lines.size(), 0);
    }

    void WatchOffOrNoText() {
        Fixture f;
        f.clipboard.SetNonText();
        // Two cases in a row: no text with the watch on, then a good address with the watch off.
        f.watch.setChecked(false);
        f.clipboard.SetText("http://host/a.html");
        QCOMPARE(f.addresses.size(), 0);
    }

    void ClipInputGivesLines() {
        Fixture f;
        f.clip.ToggleInput();
        QVERIFY(f.clip.ClipInput() && f.input.isChecked());
        f.clipboard.SetText("http://host/a.html\nx");
        QCOMPARE(f.lines.size(), 1);
        QCOMPARE(f.lines.at(0).at(0).toString(), QStringLiteral("http://host/a.html"));
        QCOMPARE(f.addresses.size(), 0);
        f.clip.ToggleInput();
        QVERIFY(!f.clip.ClipInput() && !f.input.isChecked());
    }

    // Copies made while the window works: the last is taken once, after it.
    void WaitsWhileBusy() {
        Fixture f;
        f.busy = true;
        f.clipboard.SetText("http://host/1.html");
        f.clipboard.SetText("http://host/2.html");
        QCOMPARE(f.addresses.size(), 0);
        f.busy = false;
        // TakeWaiting just schedules the hand-over, so the spy is still empty right after it and
        // QTRY_COMPARE lets the event loop run. The first address was replaced by the second and
        // never arrives.
        f.clip.TakeWaiting();
        QCOMPARE(f.addresses.size(), 0);  // after the event loop turns
        QTRY_COMPARE(f.Addresses(), QStringList{"http://host/2.html"});
        f.clip.TakeWaiting();  // nothing waits any more
        // Gives a wrongly repeated hand-over the time to show up before the count is checked.
        QTest::qWait(10);
        QCOMPARE(f.addresses.size(), 1);
    }

    void FromClip() {
        Fixture f;
        QVERIFY(!f.clip.FirstLine());
        f.clipboard.SetText("a\r\nb");
        // value_or turns a missing line into a failed comparison instead of reading an empty
        // optional.
        QCOMPARE(f.clip.FirstLine().value_or("none"), QStringLiteral("a"));
    }
};

QTEST_MAIN(ClipboardWatchTest)
#include "clipboard_watch_test.moc"
