// The clipboard watch on a real X display: another program (xclip) sets the
// clipboard, and every change reaches the window exactly once; the window's
// own copy counts too. Runs under Xvfb (x_clipboard_watch.sh).
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "window/fm_mein.h"
#include "platform/scripted_platform.h"
#include "window_access.h"

using kirrow::test::Ui;

namespace {

// The scripted platform, but with the display's clipboard.
class XPlatform : public kirrow::platform::ScriptedPlatform {
public:
    kirrow::platform::Clipboard& SystemClipboard() override { return Platform::SystemClipboard(); }
};

// Sets the clipboard from another process and waits until it holds it.
bool CopyFromOutside(const QString& text) {
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-i"});
    if (!xclip.waitForStarted(10000)) return false;
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    return xclip.waitForFinished(10000) && xclip.exitCode() == 0;
}

}  // namespace

class XClipboardWatch : public QObject {
    Q_OBJECT

private slots:
    void EveryChangeOnce() {
        QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
        QTemporaryDir home;
        XPlatform platform;
        qputenv("KIRROW_HOME", home.path().toUtf8());
        kirrow::app::TFmMein w(platform);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Watch registered: nothing has happened yet.
        QCOMPARE(platform.raised, 0);
        QVERIFY(Ui(w)->Edit1->text().isEmpty());

        // Plain watch: each outside copy brings the window forward once.
        QVERIFY(CopyFromOutside("http://host/first.html"));
        QTRY_COMPARE_WITH_TIMEOUT(Ui(w)->Edit1->text(), QStringLiteral("http://host/first.html"), 20000);
        QVERIFY(CopyFromOutside("http://host/second.html"));
        QTRY_COMPARE_WITH_TIMEOUT(Ui(w)->Edit1->text(), QStringLiteral("http://host/second.html"), 20000);
        QCOMPARE(platform.raised, 2);

        // Clipboard input: each change appends one line, the same text twice too.
        Ui(w)->BtNew->trigger();
        int raised = platform.raised;
        Ui(w)->N10->trigger();
        QVERIFY(Ui(w)->ClipWatch->ClipInput());
        QStringList copies = {"http://host/a.html", "http://host/b.html", "http://host/b.html"};
        int n = 0;
        for (const QString& c : copies) {
            QVERIFY(CopyFromOutside(c));
            ++n;
            QTRY_COMPARE_WITH_TIMEOUT(Ui(w)->Btext->toPlainText().count('\n'), n, 20000);
        }
        // The window's own copy is a change like any other.
        Ui(w)->Ctext->setPlainText("http://host/own.html");
        Ui(w).EnableResultPane(true);
        Ui(w)->Ctext->selectAll();
        Ui(w)->Copy2->trigger();
        ++n;
        QTRY_COMPARE_WITH_TIMEOUT(Ui(w)->Btext->toPlainText().count('\n'), n, 20000);
        // A last copy from outside: once it has arrived, any doubled event
        // before it would have arrived as well.
        QVERIFY(CopyFromOutside("http://host/end.html"));
        ++n;
        QTRY_COMPARE_WITH_TIMEOUT(Ui(w)->Btext->toPlainText().count('\n'), n, 20000);
        QTest::qWait(300);
        QCOMPARE(Ui(w)->Btext->toPlainText(),
                 QStringLiteral("http://host/a.html\nhttp://host/b.html\nhttp://host/b.html\n"
                                "http://host/own.html\nhttp://host/end.html\n"));
        QCOMPARE(platform.raised, raised);
    }
};

QTEST_MAIN(XClipboardWatch)
#include "x_clipboard_watch.moc"
