// The window as a user meets it on a real X display with a window manager:
// drops dragged from a second program (x_drag_source), the window manager's
// close request (x_close_window) and its ping (x_ping_window). Runs under
// x_session.sh; the window is in this process so the test can look inside.
#include <QCheckBox>
#include <QProcess>

#include "fixture.h"
#include "x_process.h"

namespace {

using kirrow::test::Window;

const std::string kPage = "<html><body><a href=\"a.jpg\">a</a></body></html>\r\n";
const char* const kShortcutAddress = "http://srv.example/gallery/index.html";

// Runs one of the X tools beside this test, keeping this process's event loop
// going (the window must answer XDND and the window manager meanwhile).
// Returns its exit code, -1 when it did not end in time.
int RunTool(const QString& tool, const QStringList& args, QString* out = nullptr) {
    return kirrow::test::RunProgram(QCoreApplication::applicationDirPath() + u'/' + tool, args, out);
}

// Drags `what` (files, or --text/--url and its value) onto the centre of `target`.
int DragOnto(QWidget* target, const QStringList& what) {
    QPoint to = target->mapToGlobal(target->rect().center());
    return RunTool(QStringLiteral("x_drag_source"),
                   QStringList{"--to", QStringLiteral("%1,%2").arg(to.x()).arg(to.y())} + what);
}

QWidget* Target(Window& win, const QString& name) {
    if (name == QLatin1String("middle")) return win.ui->CB1;
    if (name == QLatin1String("Btext")) return win.ui->Btext;
    if (name == QLatin1String("Ctext")) return win.ui->Ctext;
    if (name == QLatin1String("Edit1")) return win.ui->Edit1;
    return nullptr;
}

// The text of every field a drop could have typed into.
QString AllFieldText(Window& win) {
    return win.Source() + win.Result() + win.ui->Edit1->text() + win.ui->Edit2->text() +
           win.ui->Edit3->text();
}

QString WindowId(QWidget* w) { return QString::number(w->winId()); }

}  // namespace

class XWindowEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // Local files dropped anywhere open as a document; a .URL sets the base
    // only. No drop of a local file types its address.
    void DropOpens_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("shortcut");
        for (const char* t : {"middle", "Btext", "Ctext", "Edit1"}) {
            QTest::addRow("%s", t) << QString::fromLatin1(t) << false;
            QTest::addRow("%s .URL", t) << QString::fromLatin1(t) << true;
        }
    }
    void DropOpens() {
        QFETCH(QString, target);
        QFETCH(bool, shortcut);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QString path =
            shortcut
                ? win.File("page.URL", std::string("[InternetShortcut]\r\nURL=") + kShortcutAddress + "\r\n")
                : win.File("page.html", kPage);
        QCOMPARE(DragOnto(Target(win, target), {path}), 0);
        QVERIFY2(!AllFieldText(win).contains(QLatin1String("file:")),
                 qPrintable("a field got the text: " + AllFieldText(win)));
        if (shortcut) {
            QTRY_COMPARE(win.ui->Edit1->text(), QString::fromLatin1(kShortcutAddress));
            QVERIFY(win.ui->CurrentFileName.isEmpty());
            QCOMPARE(win.Source(), QString());
        } else {
            QTRY_COMPARE(win.ui->CurrentFileName, path);
            QCOMPARE(win.Source(), QString::fromStdString(kPage).replace("\r\n", "\n"));
        }
    }

    // Text and web addresses still drop as text where they are released.
    void TextDropsAsText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << "--text"
                              << "ダウンロード";
        QTest::newRow("web address") << "--url"
                                     << "http://srv.example/a.zip";
    }
    void TextDropsAsText() {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.New();
        QString name = win.ui->CurrentFileName;
        QCOMPARE(DragOnto(win.ui->Btext, {kind, value}), 0);
        QTRY_COMPARE(win.Source(), value);
        QCOMPARE(win.ui->CurrentFileName, name);
    }

    // The window manager's close request: an unmodified document ends at
    // once; a modified one asks as the end command does, and Cancel keeps
    // the window open.
    void CloseRequest_data() {
        QTest::addColumn<bool>("modified");
        QTest::newRow("unmodified") << false;
        QTest::newRow("modified") << true;
    }
    void CloseRequest() {
        QFETCH(bool, modified);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.New();
        if (modified) win.TypeSource(QStringLiteral("unsaved"));
        win.platform.answers.push_back(kirrow::platform::Answer::Cancel);
        QCOMPARE(RunTool(QStringLiteral("x_close_window"), {WindowId(win.w.get())}), 0);
        if (!modified) {
            QTRY_VERIFY(!win.w->isVisible());
            QVERIFY(win.platform.messages.empty());
            return;
        }
        QTRY_VERIFY(!win.platform.messages.empty());
        QCOMPARE(win.LastMessage().text, QStringLiteral("文書は保存されていません。変更を保存しますか？"));
        QTest::qWait(200);
        QVERIFY(win.w->isVisible());
        QCOMPARE(win.Source(), QStringLiteral("unsaved"));
    }

    // The window answers the window manager's ping while idle.
    void PingWhileIdle() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QString out;
        QCOMPARE(RunTool(QStringLiteral("x_ping_window"), {WindowId(win.w.get()), "--count", "5"}, &out), 0);
        QVERIFY2(out.contains(QLatin1String("pings 5 answered 5")), qPrintable(out));
    }
};

QTEST_MAIN(XWindowEvents)
#include "x_window_events.moc"
