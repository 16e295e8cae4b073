// The program's own files beside it: the settings, the control file and the
// conversion log, when a link or a FIFO stands where the file is expected,
// and the bytes the log receives from decoded addresses.
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "fixture.h"

using kirrow::platform::MsgKind;
using kirrow::test::Ui;
using kirrow::test::Window;

namespace {

// A program folder, a user's home and a folder outside both.
struct Folders {
    QTemporaryDir program, home, outside;
    kirrow::platform::ScriptedPlatform platform;
    // Initialised before the constructor's body changes HOME, so it holds the value that the
    // destructor puts back.
    QByteArray old_home = qgetenv("HOME");

    Folders() {
        qputenv("KIRROW_HOME", program.path().toUtf8());
        qputenv("HOME", program.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());
    }
    ~Folders() { qputenv("HOME", old_home); }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    // The window works with this object's platform, so a test declares its Folders before the
    // window: locals go in reverse order, the window first.
    std::unique_ptr<kirrow::app::TFmMein> Start() {
        auto w = std::make_unique<kirrow::app::TFmMein>(platform);
        w->show();
        return w;
    }
    QString Own(const QString& name) const { return program.filePath(name); }
};

void Put(const QString& path, const std::string& bytes) {
    // A fresh temporary folder has no .config/kirrow or kept in it, and opening a file for writing
    // does not make its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed check returns from Put only: the failure is recorded, but the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

bool IsFifo(const QString& path) {
    struct stat st {};
    // lstat neither opens the file nor follows a link, so the check cannot block on the FIFO, and
    // a link to a FIFO does not count as one.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Ends the test program when a step blocks: opening a FIFO waits for its
// other end for ever.
class Watchdog {
public:
    // The handler may interrupt any code, so it uses only write and _exit, which are allowed in a
    // signal handler. It ends the whole program with code 3, so no later test runs. A process has
    // a single alarm: a second Watchdog made while one is alive would replace its time.
    explicit Watchdog(unsigned seconds) {
        std::signal(SIGALRM, [](int) {
            static const char kText[] = "blocked on a FIFO\n";
            [[maybe_unused]] ssize_t n = ::write(2, kText, sizeof kText - 1);
            ::_exit(3);
        });
        ::alarm(seconds);
    }
    // Cancels the pending alarm, so the limit covers just the scope that the object lives in.
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// Settings that must survive: after a write through a link the target still has to start with
// these bytes.
const std::string kOther = "[Other]\r\nkeep=1\r\n";

// Where the link in the program folder points. Writing is expected to go through for Home and
// ProgramFolder, and to be refused for Outside and Dangling.
enum class Target { Outside, Home, ProgramFolder, Dangling };

QString TargetPath(const Folders& f, Target target, const QString& name) {
    switch (target) {
        case Target::Outside:
            return f.outside.filePath(name);
        case Target::Home:
            return f.home.filePath(".config/kirrow/" + name);
        case Target::ProgramFolder:
            return f.program.filePath("kept/" + name);
        case Target::Dangling:
            break;
    }
    // The prefix gives a path that no test creates, so the link to it stays dangling.
    return f.outside.filePath("gone-" + name);
}

void AddLinkRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("written");
    // Two names by four targets give eight rows; both files follow the same rule about where a
    // link may lead.
    for (QString name : {QStringLiteral("kirrow.ini"), QStringLiteral("LogFile.txt")}) {
        QByteArray n = name.toUtf8();
        QTest::newRow(n + " outside") << name << Target::Outside << false;
        QTest::newRow(n + " into the home") << name << Target::Home << true;
        QTest::newRow(n + " into the program folder") << name << Target::ProgramFolder << true;
        QTest::newRow(n + " dangling") << name << Target::Dangling << false;
    }
}

}  // namespace

class OwnFilesTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Links ----

    // The settings are written at exit, the log when a line is logged.
    void WriteThroughALink_data() { AddLinkRows(); }
    void WriteThroughALink() {
        QFETCH(QString, name);
        QFETCH(Target, target);
        QFETCH(bool, written);
        const bool log = name == QLatin1String("LogFile.txt");
        const std::string old = log ? "old\r\n" : kOther;
        Folders f;
        QString there = TargetPath(f, target, name);
        if (target != Target::Dangling) Put(there, old);
        // The first argument is the target, the second the name of the link.
        QVERIFY(QFile::link(there, f.Own(name)));
        auto w = f.Start();
        if (log) {
            Ui(w)->mnLogOn->setChecked(true);
            w->Run([&] { Ui(w).WriteLog(QStringLiteral(" line")); });
        }
        // Destroying the window writes the settings, so it has to come before the checks.
        w.reset();
        // Holds for every row: saving by putting a new file in place of the old one would turn the
        // link into a plain file.
        QVERIFY(QFileInfo(f.Own(name)).isSymLink());
        if (written) {
            QVERIFY(f.platform.messages.empty());
            std::string bytes = Window::Read(there);
            QVERIFY(bytes.starts_with(old));
            // The logged text is " line", so the colon before it comes from what the log puts in
            // front. The settings row looks for a section that the old content did not have.
            QVERIFY(log ? bytes.ends_with(": line\r\n") : bytes.find("[Dialog]\r\n") != std::string::npos);
        } else {
            QCOMPARE(f.platform.messages.size(), size_t(1));
            QCOMPARE(f.platform.messages.back().kind, MsgKind::Error);
            QCOMPARE(f.platform.messages.back().text,
                     (log ? QStringLiteral("ﾌｧｲﾙ ") : QString()) + f.Own(name) + " に書き込めません");
            // A refused write must not create the missing target of a dangling link, nor change
            // the content of an existing one.
            QCOMPARE(QFile::exists(there), target != Target::Dangling);
            if (target != Target::Dangling) QCOMPARE(Window::Read(there), old);
        }
    }

    // The control file is read and then deleted: deleting a link removes the
    // link, whatever it points to.
    void ControlFileLinkGoesAlone() {
        Folders f;
        QString there = f.outside.filePath("kirrow.ctr");
        Put(there, "false\r\n/docs\r\n");
        QVERIFY(QFile::link(there, f.Own("kirrow.ctr")));
        auto w = f.Start();
        // Shows that the content was read through the link before the link was removed.
        QVERIFY(!Ui(w)->clipwhath->isChecked());
        QVERIFY(!QFileInfo(f.Own("kirrow.ctr")).isSymLink());
        QCOMPARE(Window::Read(there), std::string("false\r\n/docs\r\n"));
    }

    // ---- What the log receives ----

    // A copied address whose page is not found: the name looked for is the
    // decoded address, whose control bytes the log gets as %XX, so that one
    // log line stays one line.
    void LogEscapesDecodedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("logged");  // the line's end
        QTest::newRow("NUL") << QStringLiteral("http://h/a%00b.html")
                             << QByteArray("  a%00b.html NOT FOUND\r\n");
        QTest::newRow("line break") << QStringLiteral("http://h/a%0D%0Ab.html")
                                    << QByteArray("  a%0D%0Ab.html NOT FOUND\r\n");
        QTest::newRow("tab") << QStringLiteral("http://h/a%09.html")
                             << QByteArray("  a%09.html NOT FOUND\r\n");
        // %E7%94%BB is 画 in UTF-8 and %25 is the percent sign. Neither holds a control byte, so
        // both are logged decoded, and a % in the log is not always the start of an escape.
        QTest::newRow("text kept") << QStringLiteral("http://h/%E7%94%BB%25.html")
                                   << QByteArray("  画%.html NOT FOUND\r\n");
    }
    void LogEscapesDecodedAddresses() {
        QFETCH(QString, address);
        QFETCH(QByteArray, logged);
        Folders f;
        auto w = f.Start();
        Ui(w)->mnLogOn->setChecked(true);
        // Nothing was put into this folder, so the page of each row is looked for in vain.
        Ui(w)->AutoList->SetAutoFolder(f.outside.path() + "/");
        Ui(w)->Edit1->setText(address);
        w->Run([&] { Ui(w).RunAutoListing(); });
        QByteArray log = QByteArray::fromStdString(Window::Read(f.Own("LogFile.txt")));
        // Counts the line ends of the whole file: a decoded %0D%0A written raw would make two.
        QCOMPARE(log.count("\r\n"), 1);
        QVERIFY2(log.endsWith(logged), log.constData());
    }

    // ---- FIFOs ----

    void SettingsFifoCountsAsMissing() {
        Folders f;
        QVERIFY(::mkfifo(QFile::encodeName(f.Own("kirrow.ini")).constData(), 0600) == 0);
        {
            // Covers both the reading at the start and the writing when the window goes; the inner
            // scope then stops the alarm before the checks.
            Watchdog watchdog(20);
            auto w = f.Start();
            QVERIFY(Ui(w)->mnLogOn->isChecked());  // the default
            w.reset();
        }
        QVERIFY(IsFifo(f.Own("kirrow.ini")));
        // The one message comes from the write at exit; reading the FIFO as missing settings is
        // silent.
        QCOMPARE(f.platform.messages.size(), size_t(1));
        QCOMPARE(f.platform.messages.back().text, f.Own("kirrow.ini") + " に書き込めません");
    }

    void ControlFifoCountsAsMissing() {
        Folders f;
        Put(f.Own("kirrow.ini"), "[ClipBord]\r\nCheck=0\r\n");
        QVERIFY(::mkfifo(QFile::encodeName(f.Own("kirrow.ctr")).constData(), 0600) == 0);
        // Declared before the window, so it is destroyed after it and still guards the closing.
        Watchdog watchdog(20);
        auto w = f.Start();
        QVERIFY(!Ui(w)->clipwhath->isChecked());  // from the ini file
        // A control file that was read is deleted; the FIFO counts as missing and therefore stays.
        QVERIFY(IsFifo(f.Own("kirrow.ctr")));
    }

    void LogFifoIsSkipped() {
        Folders f;
        QVERIFY(::mkfifo(QFile::encodeName(f.Own("LogFile.txt")).constData(), 0600) == 0);
        auto w = f.Start();
        Ui(w)->mnLogOn->setChecked(true);
        {
            // Only the logging step is under the limit, since that is where the log would be
            // opened.
            Watchdog watchdog(20);
            w->Run([&] { Ui(w).WriteLog(QStringLiteral(" line")); });
        }
        // Unlike a link that is refused, a FIFO in place of the log is passed over without a
        // message.
        QVERIFY(f.platform.messages.empty());
        QVERIFY(IsFifo(f.Own("LogFile.txt")));
    }
};

QTEST_MAIN(OwnFilesTest)
#include "own_files_test.moc"
