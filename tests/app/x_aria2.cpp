// "aria2へ送信" as a user meets it on a real X display: the dialog's button
// clicked by xdotool sends the list to the user's aria2 (the token from a
// file named in the settings), the files arrive in their folders, the status
// bar counts them and the log names the one that failed; with nothing
// answering, the window starts an aria2c of its own (a free port, the token
// in a file of mode 0600, not on its command line) and stops it when it ends,
// asking first while downloads run; a send whose connection broke goes on
// with "残りを送信" and adds no entry twice. With KIRROW_SHOT set, the dialog is
// saved there as a PNG before the click. Runs under x_aria2.sh.
#include <signal.h>
#include <sys/stat.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>

#include "aria2/rpc.h"
#include "aria2/transport.h"
#include "dialogs/radio_group.h"
#include "dialogs/tfm_down.h"
#include "fixture.h"
#include "x_process.h"

namespace {

using kirrow::test::Window;

QString Env(const char* name) { return qEnvironmentVariable(name); }

int ClickOn(QWidget* w) {
    QPoint at = w->mapToGlobal(w->rect().center());
    return kirrow::test::RunProgram(
        QStringLiteral("xdotool"),
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

std::string Ini(const QString& address, const QString& token_file) {
    return ("[Log]\r\nOnOff=1\r\n[Aria2]\r\nAddress=" + address + "\r\nTokenFile=" + token_file + "\r\n")
        .toStdString();
}

// The list of the files under `base`, each on its line.
QString List(const QString& base, const QStringList& paths) {
    QString text;
    for (const QString& p : paths) text += base + u'/' + p + u'\n';
    return text;
}

// The dialog's answer: the download folder, sub-folders from one URL level,
// and a real click on "aria2へ送信".
void SendTo(Window& win, const QString& folder) {
    win.platform.modal_scripts.push_back([folder](QDialog* d) {
        auto* down = qobject_cast<kirrow::dialogs::TFmDown*>(d);
        QVERIFY(down);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(down->Button4->isVisible());
        QCOMPARE(down->Button4->text(), QStringLiteral("aria2へ送信"));
        down->Edit1->setText(folder);
        down->RG2->SetItemIndex(1);
        down->RG2Click();
        if (QByteArray shot = qgetenv("KIRROW_SHOT"); !shot.isEmpty()) {
            QTest::qWait(300);  // let the window manager's frame settle
            QRect frame = d->frameGeometry();
            QVERIFY(
                d->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(shot));
        }
        QCOMPARE(ClickOn(down->Button4), 0);
        QTRY_VERIFY(!d->isVisible());
    });
    win.Trigger(win.ui->btAria2);
}

bool Alive(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

std::string Token() {
    std::string token = Window::Read(Env("KIRROW_TEST_TOKEN_FILE"));
    return token.substr(0, token.find('\n'));
}

// Every URI the aria2 at `url` holds (active, waiting, stopped), sorted; empty
// while it does not answer.
QStringList HeldUris(const QString& url) {
    using kirrow::aria2::Json;
    kirrow::aria2::Client client({url.toStdString(), Token()}, kirrow::aria2::HttpTransport());
    QStringList uris;
    try {
        Json keys = Json::array({"files"});
        for (auto& outcome : client.MultiCall({{"aria2.tellActive", Json::array({keys})},
                                               {"aria2.tellWaiting", Json::array({0, 1000, keys})},
                                               {"aria2.tellStopped", Json::array({0, 1000, keys})}})) {
            for (const Json& d : outcome.result) {
                QStringList own;  // each download once, whatever its tries
                for (const Json& f : d["files"])
                    for (const Json& u : f["uris"])
                        own << QString::fromStdString(u["uri"].get<std::string>());
                own.removeDuplicates();
                uris += own;
            }
        }
    } catch (const kirrow::aria2::Unreachable&) {
        return {};
    }
    uris.sort();
    return uris;
}

}  // namespace

class XAria2 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void SendsToTheUsersAria2() {
        Window win(Ini(Env("KIRROW_TEST_ARIA2"), Env("KIRROW_TEST_TOKEN_FILE")));
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        const QString base = Env("KIRROW_TEST_WWW_BASE");
        const QString list = List(base, {"f1/p1.jpg", "f1/p2.jpg", "f1/p3.jpg", "f1/missing.jpg", "f2/p1.jpg",
                                         "f2/p2.jpg", "f2/p3.jpg"});
        win.Open(win.File("pics.lst", list.toStdString()));
        const QString out = Env("KIRROW_TEST_OUT") + "/user";
        SendTo(win, out);
        QTRY_COMPARE_WITH_TIMEOUT(win.ui->StatusAria2->text(), QStringLiteral("aria2: 完了 6 件、失敗 1 件"),
                                  30000);
        for (QString f : {"f1/p1.jpg", "f1/p3.jpg", "f2/p2.jpg"}) {
            QCOMPARE(Window::Read(out + u'/' + f), Window::Read(Env("KIRROW_TEST_WWW_DIR") + u'/' + f));
        }
        QCOMPARE(QDir(out + "/f1").entryList(QDir::Files).size(), 3);
        QCOMPARE(QDir(out + "/f2").entryList(QDir::Files).size(), 3);
        // The document stays the list; the log names the failed download.
        QCOMPARE(win.Source(), list);
        std::string log = Window::Read(win.ui->LogFileName);
        QVERIFY2(log.find("aria2 失敗: " + (base + "/f1/missing.jpg").toStdString() + ": エラー 3") !=
                     std::string::npos,
                 log.c_str());
        std::string token = Window::Read(Env("KIRROW_TEST_TOKEN_FILE"));
        token = token.substr(0, token.find('\n'));
        QVERIFY(log.find(token) == std::string::npos);
        for (const auto& m : win.platform.messages) QVERIFY(!m.text.contains(QString::fromStdString(token)));
        QVERIFY(!win.ui->Aria2->OwnRunning());
        QVERIFY(!win.ui->mnAria2Rest->isEnabled());
    }

    void StartsAndStopsItsOwnAria2() {
        Window win(Ini(Env("KIRROW_TEST_NO_ARIA2"), QString()));
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.Open(win.File(
            "held.lst",
            List(Env("KIRROW_TEST_HELD_BASE"), {"f1/p1.jpg", "f1/p2.jpg", "f2/p1.jpg"}).toStdString()));
        win.platform.answers.push_back(kirrow::platform::Answer::Yes);  // start aria2?
        SendTo(win, Env("KIRROW_TEST_OUT") + "/own");
        QTRY_VERIFY_WITH_TIMEOUT(
            win.ui->StatusAria2->text().startsWith(QStringLiteral("aria2: 0/3 ファイル")), 20000);
        QVERIFY(win.platform.messages.front().text.contains(QStringLiteral("aria2 を起動して送りますか？")));
        QVERIFY(win.platform.messages.front().text.contains(Env("KIRROW_TEST_NO_ARIA2")));

        const qint64 pid = win.ui->Aria2->OwnPid();
        QVERIFY(Alive(pid));
        QVERIFY(win.ui->Aria2->OwnAddress().startsWith("http://127.0.0.1:"));
        const QString conf = win.ui->Aria2->OwnConfPath();
        struct stat st;
        QCOMPARE(::stat(conf.toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        std::string secret = Window::Read(conf);
        QVERIFY(secret.starts_with("rpc-secret="));
        std::string token = secret.substr(11, secret.find('\n') - 11);
        QCOMPARE(token.size(), 32u);
        std::string cmdline = Window::Read(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QVERIFY(cmdline.find("--rpc-listen-all=false") != std::string::npos);
        QVERIFY(cmdline.find(("--conf-path=" + conf).toStdString()) != std::string::npos);
        QVERIFY(cmdline.find(token) == std::string::npos);

        // Ending while the downloads run asks first; "no" keeps the window.
        std::size_t asked = win.platform.messages.size();
        win.platform.answers.push_back(kirrow::platform::Answer::No);
        QVERIFY(!win.w->close());
        QCOMPARE(win.platform.messages.size(), asked + 1);
        QVERIFY(win.platform.messages.back().text.contains(QStringLiteral("3 件終わっていません")));
        QVERIFY(Alive(pid));
        win.platform.answers.push_back(kirrow::platform::Answer::Yes);
        QVERIFY(win.w->close());
        win.w.reset();
        QTRY_VERIFY(!Alive(pid));
        QVERIFY(!QFile::exists(conf));
    }

    void TheRestAfterABrokenSend() {
        Window win(Ini(Env("KIRROW_TEST_PROXY"), Env("KIRROW_TEST_TOKEN_FILE")) + "StartOwn=0\r\n");
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        const QStringList files = {"f1/p1.jpg", "f1/p2.jpg", "f2/p3.jpg"};
        win.Open(win.File("held.lst", List(Env("KIRROW_TEST_HELD_BASE"), files).toStdString()));
        SendTo(win, Env("KIRROW_TEST_OUT") + "/rest");
        // aria2 took the entries, then went away before it answered.
        QTRY_VERIFY_WITH_TIMEOUT(win.ui->mnAria2Rest->isEnabled(), 20000);
        QVERIFY(win.platform.messages.back().text.contains(QStringLiteral("aria2c --enable-rpc")));

        QFile command_file(Env("KIRROW_TEST_B2_COMMAND"));
        QVERIFY(command_file.open(QIODevice::ReadOnly));
        QStringList command = QString::fromUtf8(command_file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QProcess again;
        again.start(command.takeFirst(), command);
        QVERIFY(again.waitForStarted());
        QStringList expected;
        for (const QString& f : files) expected << Env("KIRROW_TEST_HELD_BASE") + u'/' + f;
        QTRY_COMPARE_WITH_TIMEOUT(HeldUris(Env("KIRROW_TEST_B2")), expected, 20000);

        win.ui->Aria2->settings.address = Env("KIRROW_TEST_B2");
        win.Trigger(win.ui->mnAria2Rest);
        QTRY_VERIFY_WITH_TIMEOUT(
            win.ui->StatusAria2->text().startsWith(QStringLiteral("aria2: 0/3 ファイル")), 20000);
        QVERIFY(!win.ui->mnAria2Rest->isEnabled());
        QCOMPARE(HeldUris(Env("KIRROW_TEST_B2")), expected);  // none twice
        win.w.reset();
        again.terminate();
        QVERIFY(again.waitForFinished());
    }
};

QTEST_MAIN(XAria2)
#include "x_aria2.moc"
