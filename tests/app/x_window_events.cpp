// The window as a user meets it on a real X display with a window manager:
// drops dragged from a second program (x_drag_source), the window manager's
// close request (x_close_window) and its ping (x_ping_window). Runs under
// x_session.sh; the window is in this process so the test can look inside.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <optional>

#include "dialogs/tfm_down.h"
#include "platform/qt_platform.h"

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
    if (name == QLatin1String("Edit2")) return win.ui->Edit2;
    if (name == QLatin1String("Edit3")) return win.ui->Edit3;
    return nullptr;
}

// The text of every field a drop could have typed into.
QString AllFieldText(Window& win) {
    return win.Source() + win.Result() + win.ui->Edit1->text() + win.ui->Edit2->text() +
           win.ui->Edit3->text();
}

QString WindowId(QWidget* w) { return QString::number(w->winId()); }

// Real pointer and keys through xdotool, the event loop going meanwhile.
int Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000)) return -1;
    while (p.state() != QProcess::NotRunning) QTest::qWait(20);
    return p.exitCode();
}

// A click at `where` in the widget, its centre by default.
void ClickInto(QWidget* w, std::optional<QPoint> where = std::nullopt) {
    QPoint at = w->mapToGlobal(where.value_or(w->rect().center()));
    QCOMPARE(Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}), 0);
    QCOMPARE(Xdotool({"click", "1"}), 0);
}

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
        for (const char* t : {"middle", "Btext", "Ctext", "Edit1", "Edit2", "Edit3"}) {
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

    // Files dropped on a modified document ask as closing does; Cancel keeps
    // the document, No replaces it.
    void DropOnModified_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("cancel") << int(kirrow::platform::Answer::Cancel) << false;
        QTest::newRow("no") << int(kirrow::platform::Answer::No) << true;
    }
    void DropOnModified() {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.New();
        QString name = win.ui->CurrentFileName;
        win.TypeSource(QStringLiteral("unsaved"));
        win.platform.answers.push_back(static_cast<kirrow::platform::Answer>(answer));
        QString path = win.File("page.html", kPage);
        QCOMPARE(DragOnto(win.ui->Btext, {path}), 0);
        QTRY_VERIFY(!win.platform.messages.empty());
        QCOMPARE(win.LastMessage().text, QStringLiteral("文書は保存されていません。変更を保存しますか？"));
        if (replaced) {
            QTRY_COMPARE(win.ui->CurrentFileName, path);
            QCOMPARE(win.Source(), QString::fromStdString(kPage).replace("\r\n", "\n"));
        } else {
            QTest::qWait(200);
            QCOMPARE(win.ui->CurrentFileName, name);
            QCOMPARE(win.Source(), QStringLiteral("unsaved"));
        }
    }

    // The base can be typed before extracting: after opening a document, and
    // after a click into the field at start; the focus stays in the field.
    void BaseTypedFirst_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("document open") << true;
        QTest::newRow("click at start") << false;
    }
    void BaseTypedFirst() {
        QFETCH(bool, open);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        if (open) win.Open(win.File("page.html", kPage));
        ClickInto(win.ui->Edit1);
        QTRY_COMPARE(QApplication::focusWidget(), win.ui->Edit1);
        QCOMPARE(Xdotool({"type", "--delay", "20", "http://srv.example/"}), 0);
        QTRY_COMPARE(win.ui->Edit1->text(), QStringLiteral("http://srv.example/"));
        QCOMPARE(QApplication::focusWidget(), win.ui->Edit1);
        QCOMPARE(win.ui.LookOf(win.ui->Edit1), kirrow::app::Look::Active);
        // "From Clip" now takes the clipboard's first line.
        win.platform.clipboard.SetText(QStringLiteral("srv.example/base/\nsecond"));
        win.ui->btFromClip->click();
        QCOMPARE(win.ui->Edit1->text(), QStringLiteral("srv.example/base/"));
    }

    // The desktop's keys as a user presses them: new, typing, save, close,
    // open, the manual on F1, quit.
    void StandardKeys() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        ClickInto(win.ui->Ctext);  // the window has the keyboard
        QCOMPARE(Xdotool({"key", "ctrl+n"}), 0);
        QTRY_VERIFY(win.ui->btClose->isEnabled());
        ClickInto(win.ui->Btext);
        QCOMPARE(Xdotool({"type", "--delay", "20", "http://srv.example/a.jpg"}), 0);
        QTRY_VERIFY(win.w->isWindowModified());
        QString saved = win.files.filePath("saved.txt");
        win.platform.save_replies.push_back({true, {saved}, {}});
        QCOMPARE(Xdotool({"key", "ctrl+s"}), 0);
        QTRY_VERIFY(QFileInfo::exists(saved));
        QTRY_VERIFY(!win.w->isWindowModified());
        QCOMPARE(Xdotool({"key", "ctrl+w"}), 0);
        QTRY_VERIFY(!win.ui->btClose->isEnabled());
        win.platform.open_replies.push_back({true, {saved}, {}});
        QCOMPARE(Xdotool({"key", "ctrl+o"}), 0);
        QTRY_COMPARE(win.ui->CurrentFileName, saved);
        QCOMPARE(Xdotool({"key", "F1"}), 0);
        QTRY_COMPARE(win.platform.opened_files.size(), 1);
        QVERIFY(win.platform.opened_files.front().endsWith(QLatin1String("kirrow.1")));
        QCOMPARE(Xdotool({"key", "ctrl+q"}), 0);
        QTRY_VERIFY(!win.w->isVisible());
        QVERIFY(win.platform.messages.empty());
        QCOMPARE(win.platform.unscripted, 0);
    }

    // What a user sets stays set: boxes clicked and a field typed into, the
    // window closed by the window manager, the program started again.
    void SettingsKeptAcrossRuns() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        // On the check mark, at the box's left edge.
        ClickInto(win.ui->CB2, QPoint(6, win.ui->CB2->height() / 2));
        ClickInto(win.ui->cbIMG, QPoint(6, win.ui->cbIMG->height() / 2));
        QTRY_VERIFY(win.ui->CB2->isChecked() && win.ui->cbIMG->isChecked());
        ClickInto(win.ui->Edit5);
        QCOMPARE(Xdotool({"type", "--delay", "20", "webp"}), 0);
        QTRY_COMPARE(win.ui->Edit5->text(), QStringLiteral("webp"));
        QCOMPARE(RunTool(QStringLiteral("x_close_window"), {QStringLiteral("Kirrow " KIRROW_VERSION)}), 0);
        QTRY_VERIFY(!win.w->isVisible());
        win.w.reset();  // the program ends: the settings are written
        win.w = std::make_unique<kirrow::app::TFmMein>(win.platform);
        win.ui = kirrow::test::Ui(win.w);
        win.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QVERIFY(win.ui->CB2->isChecked() && win.ui->cbIMG->isChecked() && !win.ui->CB1->isChecked());
        QCOMPARE(win.ui->Edit5->text(), QStringLiteral("webp"));
    }

    // aria2's download folder typed as a user types it: a Windows folder is
    // refused with what to type, "~/dl" is the home folder's dl.
    void Aria2FolderTyped() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.Open(win.File("urls.lst", "http://srv.example/a.jpg\r\n"));
        bool refused = false;
        win.platform.modal_scripts.push_back([&](QDialog* d) {
            auto* down = qobject_cast<kirrow::dialogs::TFmDown*>(d);
            QVERIFY(QTest::qWaitForWindowExposed(down));
            ClickInto(down->Edit1);
            QCOMPARE(Xdotool({"type", "--delay", "20", "D:\\dl"}), 0);
            QTRY_COMPARE(down->Edit1->text(), QStringLiteral("D:\\dl"));
            ClickInto(down->Button2);
            QTRY_VERIFY(!win.platform.messages.empty());
            refused = down->isVisible() &&
                      win.LastMessage().text.startsWith(QStringLiteral("aria2 のダウンロード先フォルダは"));
            down->Edit1->clear();
            ClickInto(down->Edit1);
            QCOMPARE(Xdotool({"type", "--delay", "20", "~/dl"}), 0);
            QTRY_COMPARE(down->Edit1->text(), QStringLiteral("~/dl"));
            ClickInto(down->Button2);
            QTRY_VERIFY(!down->isVisible());
        });
        win.Trigger(win.ui->btAria2);
        QVERIFY(refused);
        QCOMPARE(win.Source(), "http://srv.example/a.jpg\n  dir=" + QDir::homePath() + "/dl/\n");
    }

    // The desktop's file dialog in its detail view: each column as wide as
    // its text, where the window manager's frame and the real fonts left the
    // size cut to "1,0…tes".
    void FileDialogColumnsFit() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QTemporaryDir dir;
        QFile sized(dir.filePath("a-page-of-some-size.html"));
        QVERIFY(sized.open(QIODevice::WriteOnly));
        sized.write(QByteArray(1023, 'x'));
        sized.close();
        kirrow::platform::QtPlatform desktop;
        kirrow::platform::FileDialogState state;
        state.filter = QStringLiteral("全てのファイル(*.*)|*.*");
        state.initial_dir = dir.path();
        bool fits = false;
        QTimer::singleShot(300, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->setViewMode(QFileDialog::Detail);
            auto* tree = d->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(tree);
            auto fit = [&] {
                if (tree->model()->rowCount(tree->rootIndex()) == 0) return false;
                QModelIndex row = tree->model()->index(0, 0, tree->rootIndex());
                for (int c = 1; c < tree->header()->count(); ++c) {
                    QString text = row.siblingAtColumn(c).data().toString();
                    if (tree->columnWidth(c) < tree->fontMetrics().horizontalAdvance(text)) return false;
                }
                return true;
            };
            fits = QTest::qWaitFor(fit, 5000);
            d->reject();
        });
        QVERIFY(!desktop.RunOpenDialog(win.w.get(), state));
        QVERIFY(fits);
    }

    // Esc pressed on the keyboard while a big page is extracted stops the
    // work and says so in the status bar.
    void EscapeSaysStopped() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        std::string page = "<html><body>\r\n";
        for (int i = 0; page.size() < 24u * 1024 * 1024; ++i) {
            page += "<a href=\"img/p" + std::to_string(i) + ".jpg\">link</a>\r\n";
        }
        win.Open(win.File("big.html", page));
        page.clear();
        win.Trigger(win.ui->btTag);
        win.ui->Edit1->setText(kShortcutAddress);
        QString source = win.Source();
        ClickInto(win.ui->Edit2);  // the keyboard in the window
        QProcess key;
        QObject::connect(win.w.get(), &kirrow::app::TFmMein::workStarted, [&] {
            key.start(QStringLiteral("xdotool"), {"key", "Escape"});
        });
        // A listing that ended before the key came is taken back and tried again.
        for (int tries = 0; tries < 3 && win.ui->StatusPanel0->text() != QStringLiteral("中止しました");
             ++tries) {
            if (win.Source() != source) win.Trigger(win.ui->btUndo);
            win.Trigger(win.ui->btListing);
            key.waitForFinished(5000);
            QVERIFY(win.ui.WaitIdle());
        }
        QCOMPARE(win.ui->StatusPanel0->text(), QStringLiteral("中止しました"));
        QVERIFY(win.Source() == source);  // nothing of the listing applied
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
    // once; a modified one, or a listing never saved, asks as the end
    // command does, and Cancel keeps the window open. The request finds the
    // window by the program's name at the end of its title.
    void CloseRequest_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("unmodified") << "unmodified";
        QTest::newRow("modified") << "modified";
        QTest::newRow("listed") << "listed";
    }
    void CloseRequest() {
        QFETCH(QString, state);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QString kept;
        if (state == QLatin1String("listed")) {
            win.Open(win.File("page.html", kPage));
            win.ui->Edit1->setText(kShortcutAddress);
            win.Trigger(win.ui->btMakListOll);
            QCOMPARE(win.w->windowTitle(), QStringLiteral("page.lst[*] - Kirrow " KIRROW_VERSION));
            QVERIFY(win.w->isWindowModified());
            kept = win.Source();
        } else {
            win.New();
            if (state == QLatin1String("modified")) win.TypeSource(kept = QStringLiteral("unsaved"));
        }
        win.platform.answers.push_back(kirrow::platform::Answer::Cancel);
        QCOMPARE(RunTool(QStringLiteral("x_close_window"), {QStringLiteral("Kirrow " KIRROW_VERSION)}), 0);
        if (state == QLatin1String("unmodified")) {
            QTRY_VERIFY(!win.w->isVisible());
            QVERIFY(win.platform.messages.empty());
            return;
        }
        QTRY_VERIFY(!win.platform.messages.empty());
        QCOMPARE(win.LastMessage().text, QStringLiteral("文書は保存されていません。変更を保存しますか？"));
        QTest::qWait(200);
        QVERIFY(win.w->isVisible());
        QCOMPARE(win.Source(), kept);
    }

    // The program's boxes and dialogs on the display: their hints to the
    // window manager (_MOTIF_WM_HINTS, read once the window is managed) ask
    // for a title and a close box, and for no minimise or maximise button
    // or function; being of a fixed size, they get no maximise from openbox
    // either. The main window, which has both, shows that all this is read.
    // (openbox takes neither buttons nor functions from the hints: it still
    // frames a dialog with its minimise button.)
    void DialogsWithoutMinimiseOrMaximise_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sized");
        QTest::newRow("message box") << "message box" << false;
        QTest::newRow("download destination") << "download destination" << false;
        QTest::newRow("sequential names") << "sequential names" << false;
        QTest::newRow("main window") << "main window" << true;
    }
    void DialogsWithoutMinimiseOrMaximise() {
        QFETCH(QString, shown);
        QFETCH(bool, sized);
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QString props;
        auto read = [&](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // The allowed actions are set once the window manager manages the window.
            QTRY_VERIFY2(
                kirrow::test::RunProgram(QStringLiteral("xprop"),
                                         {"-id", WindowId(w), "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS"},
                                         &props) == 0 &&
                    props.contains(QLatin1String("_NET_WM_ACTION_CLOSE")),
                qPrintable(props));
        };
        if (shown == QLatin1String("message box")) {
            kirrow::platform::QtPlatform desktop;
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                QWidget* box = QApplication::activeModalWidget();
                read(box);
                box->close();
            });
            kirrow::platform::Message m;
            m.caption = QStringLiteral("Kirrow");
            m.text = QStringLiteral("対象文字が未入力です");
            m.buttons = kirrow::platform::kOk;
            desktop.ShowMessage(win.w.get(), m);
        } else if (shown != QLatin1String("main window")) {
            bool down = shown == QLatin1String("download destination");
            win.Open(win.File("urls.lst", "http://srv.example/a.jpg\r\n"));
            win.platform.modal_scripts.push_back([&](QDialog* d) {
                read(d);
                d->reject();
            });
            win.Trigger(down ? win.ui->btGetRight : win.ui->btRenzoku);
            QCOMPARE(win.platform.modal_runs, QStringList{down ? "FmDown" : "FmRenzoku"});
        } else {
            read(win.w.get());
        }
        // flags, functions, decorations, ...
        QRegularExpressionMatch hints =
            QRegularExpression(
                QStringLiteral("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (\\w+), (\\w+), (\\w+)"))
                .match(props);
        QVERIFY2(hints.hasMatch(), qPrintable(props));
        uint functions = hints.captured(2).toUInt(nullptr, 0),
             decorations = hints.captured(3).toUInt(nullptr, 0);
        const uint kFuncMinimise = 0x8, kFuncMaximise = 0x10, kFuncClose = 0x20;
        const uint kDecorTitle = 0x8, kDecorMinimise = 0x20, kDecorMaximise = 0x40;
        QVERIFY2(functions & kFuncClose, qPrintable(props));
        QVERIFY2(decorations & kDecorTitle, qPrintable(props));
        QCOMPARE(bool(decorations & kDecorMinimise), sized);
        QCOMPARE(bool(decorations & kDecorMaximise), sized);
        QCOMPARE(bool(functions & kFuncMinimise), sized);
        QCOMPARE(bool(functions & kFuncMaximise), sized);
        QCOMPARE(props.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")), sized);
        QCOMPARE(props.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT")), sized);
    }

    // Not a check: with KIRROW_SHOTS set, pictures of the real screen with a
    // document open and with none, to look at.
    void Screenshots() {
        QString dir = qEnvironmentVariable("KIRROW_SHOTS");
        if (dir.isEmpty()) QSKIP("KIRROW_SHOTS is not set");
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.w->move(40, 40);
        QTest::qWait(500);
        auto shoot = [&](const QString& name) {
            QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            QRect frame = win.w->frameGeometry().adjusted(-10, -10, 10, 10);
            QVERIFY(shot.copy(frame).save(dir + u'/' + name));
        };
        shoot(QStringLiteral("window-no-document.png"));
        win.Open(win.File("page.html", kPage));
        win.ui->Edit1->setText(QStringLiteral("http://srv.example/gallery/"));
        QTest::qWait(500);
        shoot(QStringLiteral("window-document-open.png"));
        // The desktop's open dialog in its detail view, with a file whose
        // size and date must show whole.
        win.File("a-page-of-some-size.html", std::string(1023, 'x'));
        kirrow::platform::QtPlatform desktop;
        kirrow::platform::FileDialogState state;
        state.filter = QStringLiteral("全てのファイル(*.*)|*.*");
        state.initial_dir = win.files.path();
        QTimer::singleShot(800, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            d->setViewMode(QFileDialog::Detail);
            QTimer::singleShot(800, d, [&, d] {
                QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
                shot.copy(d->frameGeometry().adjusted(-10, -10, 10, 10))
                    .save(dir + QStringLiteral("/open-dialog.png"));
                d->reject();
            });
        });
        desktop.RunOpenDialog(win.w.get(), state);
    }

    // The window answers the window manager's ping while idle.
    void PingWhileIdle() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        QString out;
        QCOMPARE(RunTool(QStringLiteral("x_ping_window"), {WindowId(win.w.get()), "--count", "5"}, &out), 0);
        QVERIFY2(out.contains(QLatin1String("pings 5 answered 5")), qPrintable(out));
    }

    // The window answers the ping throughout open, extraction and listing of
    // a big page: each reply within a second, where a window that works on
    // its GUI thread stays silent for seconds.
    void PingWhileWorking() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        std::string page = "<html><body>\r\n";
        for (int i = 0; page.size() < 24u * 1024 * 1024; ++i) {
            page += "<p>説明 " + std::to_string(i) + "</p><a href=\"img/p" + std::to_string(i % 40000) +
                    ".jpg\">link</a>\r\n";
        }
        QString path = win.File("big.html", page + "</body></html>\r\n");
        page.clear();
        QProcess ping;
        ping.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ping.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/x_ping_window"),
            {WindowId(win.w.get()), "--for", "600", "--interval", "50", "--timeout", "1000", "--quiet"});
        QVERIFY(ping.waitForStarted(5000));
        win.Open(path);
        win.Trigger(win.ui->btTag);
        win.ui->Edit1->setText(kShortcutAddress);
        win.Trigger(win.ui->btListing);
        QVERIFY(win.ui->CurrentFileName.endsWith(QLatin1String(".lst")));
        QCOMPARE(win.ui->Btext->document()->blockCount(), 40001);
        win.platform.answers.push_back(kirrow::platform::Answer::No);  // the list is not kept
        win.w->close();
        QVERIFY(QTest::qWaitFor([&] { return ping.state() == QProcess::NotRunning; }, 20000));
        QString out = QString::fromUtf8(ping.readAllStandardOutput());
        QVERIFY2(ping.exitCode() == 0, qPrintable(out));
    }
};

QTEST_MAIN(XWindowEvents)
#include "x_window_events.moc"
