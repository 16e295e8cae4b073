// Every file the window replaces or appends to, on a file system that is
// full: texts small enough that Qt would write them only when the file is
// closed. Each time the old file stays whole, no temporary file is left, and
// the error shows.
#include <QDir>

#include <fcntl.h>
#include <unistd.h>

#include "dialogs/link_option.h"
#include "fault_fs.h"
#include "fixture.h"
#include "platform/archiver.h"

using kirrow::platform::MsgKind;
using kirrow::test::SmallFileSystem;
using kirrow::test::Ui;
using kirrow::test::Window;

namespace {

// Each test mounts its own small file system, puts old bytes on it through the window or directly,
// and only then takes the remaining room with Fill, so that the write under test is what meets the
// full disk. It then compares the message recorded by the scripted platform, the raw bytes of the
// file and the names left in the folder. Where mounting is not allowed, the tests are skipped with
// this text instead of failing.
constexpr const char* kCannotMount = "cannot mount a small tmpfs here (needs the right to mount)";

QStringList Names(const QString& folder) {
    // Hidden is part of the filter so that a temporary file with a leading dot is seen too;
    // sorting by name lets the result be compared with a fixed list.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// The file is closed when f goes out of scope, so the bytes are written out before a later Fill
// takes the room. A failed check returns from this helper only, not from the test that called it.
void Put(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Fills the file system with one file until a write fails, then gives back
// `pages` pages of 4 KiB.
void Fill(const SmallFileSystem& disk, int pages = 0) {
    QByteArray path = QFile::encodeName(disk.filePath(".filler"));
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(fd >= 0);
    const std::string block(4096, 'f');
    // Counts what was really written: a short write adds its n bytes and the loop goes on until
    // write returns 0 or -1.
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
    // Rounds down to a whole page before giving pages back, and never goes below zero. With size
    // 61440 and pages 1, the filler is cut to 57344 bytes.
    QVERIFY(::ftruncate(fd, std::max<off_t>(0, size / 4096 * 4096 - pages * 4096)) == 0);
    ::close(fd);
}

// Works on its own copy of the list. The filler is the one extra name the tests expect, so
// whatever else remains must be a file the window left.
QStringList WithoutFiller(QStringList names) {
    names.removeAll(".filler");
    return names;
}

// A window whose program folder (settings, log) is `folder`.
std::unique_ptr<kirrow::app::TFmMein> Start(kirrow::platform::ScriptedPlatform& platform,
                                            const QString& folder) {
    // Set before the window is built, so that its construction already sees this folder. The
    // variable stays set for the process until the next Start overwrites it.
    qputenv("KIRROW_HOME", folder.toUtf8());
    auto w = std::make_unique<kirrow::app::TFmMein>(platform);
    w->show();
    return w;
}

}  // namespace

// In each test the disk is declared before the window, so the window is destroyed while the file
// system still exists. Replies and modal scripts are queued before the command that uses them,
// because the command runs to its end inside Trigger.
class FullDiskTest : public QObject {
    Q_OBJECT

private slots:
    // The document, and a job file made by the download-destination dialog,
    // are saved the same way.
    void DocumentKeepsItsOldBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("document") << "a.txt"
                                  << "a new line\n";
        QTest::newRow("job file") << "a.grx"
                                  << "URL: http://h/a.jpg\nFile: D:\\dl\\a.jpg\n\n";
    }
    void DocumentKeepsItsOldBytes() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        SmallFileSystem disk(64);
        if (!disk.mounted()) QSKIP(kCannotMount);
        const std::string old = "old line 1\r\nold line 2\r\n";
        QString path = disk.filePath(name);
        Put(path, old);
        Window t;
        t.Open(path);
        t.TypeSource(text);
        // Comes after opening and typing, which must still succeed; only the save meets the full
        // disk.
        Fill(disk);
        t.platform.save_replies.push_back({});
        t.Trigger(t.ui->BtSave);
        QVERIFY(!t.platform.messages.empty());
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(t.LastMessage().text, "ﾌｧｲﾙ " + path + " を作成できません");
        QCOMPARE(Window::Read(path), old);
        // The list must hold this one name: a leftover temporary file would add a second.
        QCOMPARE(WithoutFiller(Names(disk.path())), QStringList{name});
        // The failed save must not mark the document as saved, or the typed text would no longer
        // count as a change.
        QVERIFY(t.ui->Btext->document()->isModified());
    }

    void SettingsAtExitKeepTheirOldBytes() {
        SmallFileSystem disk(64);
        if (!disk.mounted()) QSKIP(kCannotMount);
        const std::string old = "[Log]\r\nOnOff=0\r\n[ClipBord]\r\nCheck=0\r\n";
        QString ini = disk.filePath("kirrow.ini");
        Put(ini, old);
        kirrow::platform::ScriptedPlatform platform;
        auto w = Start(platform, disk.path());
        Fill(disk);
        // Destroying the window writes the settings. It is done here by hand so that the message
        // can be checked while the platform still exists.
        w.reset();
        QCOMPARE(platform.messages.size(), size_t(1));
        QCOMPARE(platform.messages.back().text, ini + " に書き込めません");
        QCOMPARE(Window::Read(ini), old);
        QCOMPARE(WithoutFiller(Names(disk.path())), QStringList{"kirrow.ini"});
    }

    void LinkPageKeepsItsOldBytes() {
        SmallFileSystem disk(64);
        if (!disk.mounted()) QSKIP(kCannotMount);
        const std::string old = "<html>old page</html>\r\n";
        QString page = disk.filePath("links.html");
        Put(page, old);
        Window t;
        t.New();
        t.TypeSource("http://srv.example/p/a.jpg\n");
        Fill(disk);
        // Runs while the dialog is open and presses its button, since the modal dialog holds up
        // Trigger until it closes. A failed check in here leaves only the lambda.
        t.platform.modal_scripts.push_back([](QDialog* d) {
            auto* dialog = qobject_cast<kirrow::dialogs::TFmLinkOption*>(d);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        });
        // Names the existing page, so the command has to replace it, not make a new file.
        t.platform.save_replies.push_back({true, {page}, {}});
        t.Trigger(t.ui->HTML1);
        QVERIFY(!t.platform.messages.empty());
        QCOMPARE(t.LastMessage().text, "ﾌｧｲﾙ " + page + " を作成できません");
        QCOMPARE(Window::Read(page), old);
        QCOMPARE(WithoutFiller(Names(disk.path())), QStringList{"links.html"});
    }

    // Room for the text file, none for the archive: a new archive is not
    // made, an old one stays as it was.
    void ArchiveKeepsItsOldBytes_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("new archive") << false;
        QTest::newRow("old archive") << true;
    }
    void ArchiveKeepsItsOldBytes() {
        QFETCH(bool, replaced);
        if (!kirrow::platform::ArchiverAvailable()) QSKIP("the jlha archiver is not installed");
        SmallFileSystem disk(256);
        if (!disk.mounted()) QSKIP(kCannotMount);
        QString text = disk.filePath("list.txt");
        QString archive = disk.filePath("list.lzh");
        Window t;
        t.New();
        // The first run, with room to spare, makes the archive whose bytes must survive. It has to
        // finish without a message and leave a file that is not empty, or the later comparison
        // would prove nothing.
        if (replaced) {
            t.TypeSource("http://a/old.jpg\n");
            t.platform.save_replies.push_back({true, {text}, {}});
            t.Trigger(t.ui->mnArch);
            QVERIFY(t.platform.messages.empty());
            QVERIFY(QFileInfo(archive).size() > 0);
        }
        const std::string old = replaced ? Window::Read(archive) : std::string();
        t.TypeSource("http://a/new.jpg\n");
        // One page is enough for the 18 bytes of the new list, but leaves nothing for the archive.
        Fill(disk, 1);
        t.platform.save_replies.push_back({true, {text}, {}});
        t.Trigger(t.ui->mnArch);
        QVERIFY(!t.platform.messages.empty());
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(Window::Read(text), std::string("http://a/new.jpg\r\n"));
        // Names come sorted, so list.lzh goes in front of list.txt. In the "new archive" row it is
        // missing from the list, which makes a half-written archive a failure.
        QStringList want{"list.txt"};
        if (replaced) {
            want.prepend("list.lzh");
            QCOMPARE(Window::Read(archive), old);
        }
        QCOMPARE(WithoutFiller(Names(disk.path())), want);
    }

    void LogLineIsRefusedAloud() {
        SmallFileSystem disk(64);
        if (!disk.mounted()) QSKIP(kCannotMount);
        // A whole page, so that a line more needs a new one.
        const std::string old(4096, 'l');
        QString log = disk.filePath("LogFile.txt");
        Put(log, old);
        Put(disk.filePath("kirrow.ini"), "[Log]\r\nOnOff=1\r\n");
        kirrow::platform::ScriptedPlatform platform;
        auto w = Start(platform, disk.path());
        Fill(disk);
        w->Run([&] { Ui(w).WriteLog(QStringLiteral(" a line")); });
        QCOMPARE(platform.messages.size(), size_t(1));
        QCOMPARE(platform.messages.back().kind, MsgKind::Error);
        QCOMPARE(platform.messages.back().text, "ﾌｧｲﾙ " + log + " に書き込めません");
        // The length is compared as well, so not even a part of the line may have been appended.
        QCOMPARE(Window::Read(log), old);
        // Drops the log error, so that the empty list at the end speaks for the write at exit
        // alone.
        platform.messages.clear();
        ::unlink(QFile::encodeName(disk.filePath(".filler")).constData());
        w.reset();  // with room again, the settings are written
        QVERIFY(platform.messages.empty());
    }
};

// Makes the main function with a QApplication; the moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(FullDiskTest)
#include "full_disk_test.moc"
