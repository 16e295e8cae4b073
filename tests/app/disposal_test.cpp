// Disposal of a closed document's source files, on real files: delete,
// move, the same-path case, replacing, and moves to another file system.
#include <QDateTime>
#include <QDir>

#include <sys/stat.h>

#include "fault_fs.h"
#include "fixture.h"
#include "picker_script.h"
#include "rules/file_ops.h"

using kirrow::test::Window;

namespace {

// Compares the device numbers that stat() reports for the two paths. A path that cannot be stat'ed
// also gives false, which reads as another device, so the callers check isValid() of the temporary
// folder first.
bool SameDevice(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// Hidden entries are listed too, so a temporary copy left under a dot name makes a comparison with
// just "page.html" fail. Sorting by name keeps the order fixed.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// Creates or truncates the file; the QFile destructor flushes and closes it, so the bytes can be
// read as soon as this returns. QVERIFY returns from this helper only, with the test marked as
// failed.
void Put(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A move folder on the same file system as the sources, or on /dev/shm; null
// with the reason when /dev/shm is no other file system.
std::unique_ptr<QTemporaryDir> MoveFolder(bool other_device, const Window& t, const char** why) {
    auto dir = other_device ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kirrow-test-XXXXXX"))
                            : std::make_unique<QTemporaryDir>();
    // The device is compared with that of t.files, where the tests put their sources, since only a
    // different one makes the move cross file systems.
    if (other_device && (!dir->isValid() || SameDevice(dir->path(), t.files.path()))) {
        *why = "no second file system at /dev/shm";
        return nullptr;
    }
    return dir;
}

// A move folder (on /dev/shm when asked) that already holds an older
// "page.html", set as the window's move folder.
std::unique_ptr<QTemporaryDir> MoveFolderWithOlderCopy(bool other_device, Window& t, const char** why) {
    auto dir = MoveFolder(other_device, t, why);
    if (!dir) return nullptr;
    Put(dir->filePath("page.html"), "older");
    t.ui->Disposal->SetMoveFolder(dir->path() + "/");
    return dir;
}

// Opens page.html (holding `text`) from the files' folder, to be moved on
// closing into a move folder that holds an older copy of it; null (with
// `why`) when such a folder cannot be had.
std::unique_ptr<QTemporaryDir> OpenPageToMove(bool other_device, Window& t, const char* text, QString* page,
                                              const char** why) {
    auto old = MoveFolderWithOlderCopy(other_device, t, why);
    if (!old) return nullptr;
    t.ui->GoTo1->trigger();
    *page = t.File("page.html", text);
    t.Open(*page);
    return old;
}

// The move folder on the sources' file system, and on another one.
void AddFileSystemRows() {
    QTest::addColumn<bool>("other_device");
    QTest::newRow("same file system") << false;
    QTest::newRow("another file system") << true;
}

// Opens two files together, as the open dialog returns them.
void OpenTwo(Window& t, const QString& a, const QString& b) {
    t.platform.open_replies.push_back({true, {a, b}, {}});
    t.Trigger(t.ui->BtOpen);
}

}  // namespace

class DisposalTest : public QObject {
    Q_OBJECT

private slots:
    void DeleteBothSourceFiles() {
        Window t;
        t.ui->Delete1->trigger();
        QString a = t.File("a.html", "a"), b = t.File("b.html", "b");
        OpenTwo(t, a, b);
        QCOMPARE(t.ui->Disposal->SourceFiles(), a + ";" + b + ";");
        t.Trigger(t.ui->btClose);
        QVERIFY(!QFile::exists(a) && !QFile::exists(b));
        QVERIFY(t.ui->Disposal->SourceFiles().isEmpty());
        QVERIFY(t.platform.messages.empty());
    }

    void DeleteLeavesFoldersAndIsSilent() {
        Window t;
        t.ui->Delete1->trigger();
        QDir(t.files.path()).mkdir("dir.html");
        QString gone = t.files.filePath("gone.html");
        t.ui->Disposal->SetSourceFiles(t.files.filePath("dir.html") + ";" + gone + "; ;");
        t.ui.CloseDocument();
        QVERIFY(QFileInfo(t.files.filePath("dir.html")).isDir());
        QVERIFY(t.platform.messages.empty());
    }

    void WalkOverThePaths() {
        Window t;
        t.ui->Delete1->trigger();
        QString a = t.File("a", "a"), b = t.File("b", "b"), c = t.File("c", "c");
        // An empty path does nothing and the walk goes on; paths are not
        // trimmed; a blank rest ends the walk.
        t.ui->Disposal->SetSourceFiles(a + ";;" + b + "; " + c + ";  ");
        t.ui.CloseDocument();
        QVERIFY(!QFile::exists(a) && !QFile::exists(b));
        QVERIFY(QFile::exists(c));
    }

    void MoveReplacesOlderCopy() {
        Window t;
        QTemporaryDir old;
        QString there = old.filePath("page.html");
        {
            QFile f(there);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        t.ui->Disposal->SetMoveFolder(old.path() + "/");
        t.ui->GoTo1->trigger();
        QString page = t.File("page.html", "newer");
        t.Open(page);
        t.Trigger(t.ui->btClose);
        QVERIFY(!QFile::exists(page));
        QCOMPARE(Window::Read(there), std::string("newer"));
        QCOMPARE(Names(old.path()), QStringList{"page.html"});
    }

    void FileAlreadyInMoveFolderStays() {
        Window t;
        t.ui->Disposal->SetMoveFolder(t.files.path() + "/");
        t.ui->GoTo1->trigger();
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.Trigger(t.ui->btClose);
        QCOMPARE(Window::Read(page), std::string("x"));
        // Spelled differently, still the same file.
        t.ui->Disposal->SetSourceFiles(t.files.path() + "/./page.html;");
        t.ui.CloseDocument();
        QCOMPARE(Window::Read(page), std::string("x"));
    }

    void MoveWithoutFolderMovesNothing() {
        Window t;
        kirrow::test::CancelPicker(t.platform);
        t.Trigger(t.ui->GoTo1);
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.Trigger(t.ui->btClose);
        QVERIFY(QFile::exists(page));
    }

    void MoveToAnotherFileSystem() {
        QTemporaryDir shm(QStringLiteral("/dev/shm/kirrow-test-XXXXXX"));
        Window t;
        if (!shm.isValid() || SameDevice(shm.path(), t.files.path())) {
            QSKIP("no second file system at /dev/shm");
        }
        QString there = shm.filePath("page.html");
        {
            QFile f(there);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        QString page = t.File("page.html", "newer\r\n");
        QDateTime stamp = QDateTime::fromSecsSinceEpoch(1000000000);
        {
            QFile f(page);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        t.ui->Disposal->SetMoveFolder(shm.path() + "/");
        t.ui->GoTo1->trigger();
        t.Open(page);
        t.Trigger(t.ui->btClose);
        QVERIFY(!QFile::exists(page));
        QCOMPARE(Window::Read(there), std::string("newer\r\n"));
        QCOMPARE(QFileInfo(there).lastModified(), stamp);
        QCOMPARE(Names(shm.path()), QStringList{"page.html"});
    }

    void FailedMoveLeavesTheSource_data() { AddFileSystemRows(); }
    void FailedMoveLeavesTheSource() {
        QFETCH(bool, other_device);
        QTemporaryDir shm(QStringLiteral("/dev/shm/kirrow-test-XXXXXX"));
        QTemporaryDir same;
        Window t;
        QString folder = other_device ? shm.path() : same.path();
        if (other_device && (!shm.isValid() || SameDevice(shm.path(), t.files.path()))) {
            QSKIP("no second file system at /dev/shm");
        }
        // A folder of the file's name is in the way: neither rename nor copy can replace it.
        QDir(folder).mkpath("page.html/inner");
        QString page = t.File("page.html", "keep");
        QVERIFY(!kirrow::platform::MoveFileReplacing(page, folder + "/page.html"));
        QCOMPARE(Window::Read(page), std::string("keep"));
        QVERIFY(QFileInfo(folder + "/page.html/inner").isDir());
        QCOMPARE(Names(folder), QStringList{"page.html"});
    }

    // A source that is gone by the time the document closes: the file of its
    // name in the move folder is no older copy to replace, and stays.
    void GoneSourceLeavesTheMoveFolderAlone_data() { AddFileSystemRows(); }
    void GoneSourceLeavesTheMoveFolderAlone() {
        QFETCH(bool, other_device);
        Window t;
        QString page;
        const char* why = nullptr;
        auto old = OpenPageToMove(other_device, t, "x", &page, &why);
        if (!old) QSKIP(why);
        QVERIFY(QFile::remove(page));
        t.Trigger(t.ui->btClose);
        QCOMPARE(Window::Read(old->filePath("page.html")), std::string("older"));
        QCOMPARE(Names(old->path()), QStringList{"page.html"});
        QVERIFY(t.ui->Disposal->SourceFiles().isEmpty());
        QVERIFY(t.platform.messages.empty());
    }

    // A source whose folder refuses changes (for root too: see LockedFolder):
    // it stays whole, silently.
    void LockedSourceStays_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("other_device");
        QTest::newRow("delete") << 1 << false;
        QTest::newRow("move") << 2 << false;
        QTest::newRow("move to another file system") << 2 << true;
    }
    void LockedSourceStays() {
        QFETCH(int, mode);
        QFETCH(bool, other_device);
        // Across file systems the move copies first; a source that cannot be
        // removed must not leave a copy behind.
        Window t;
        const char* why = nullptr;
        auto old = MoveFolderWithOlderCopy(other_device, t, &why);
        if (!old) QSKIP(why);
        t.Trigger(mode == 1 ? t.ui->Delete1 : t.ui->GoTo1);
        QDir(t.files.path()).mkdir("src");
        QString page = t.File("src/page.html", "source");
        t.Open(page);
        kirrow::test::LockedFolder lock(t.files.filePath("src"));
        if (!lock.locked()) QSKIP(kirrow::test::LockedFolder::WhyNot());
        qInfo("folder locked by %s", lock.WayName());
        t.Trigger(t.ui->btClose);
        QCOMPARE(Window::Read(page), std::string("source"));
        QVERIFY(t.ui->Disposal->SourceFiles().isEmpty());
        QVERIFY(t.platform.messages.empty());
        QCOMPARE(Names(old->path()), QStringList{"page.html"});
        QCOMPARE(Window::Read(old->filePath("page.html")), std::string("older"));
    }

    // A move folder that refuses changes: the source and the older copy stay.
    void LockedMoveFolderTakesNothing_data() { AddFileSystemRows(); }
    void LockedMoveFolderTakesNothing() {
        QFETCH(bool, other_device);
        Window t;
        QString page;
        const char* why = nullptr;
        auto old = OpenPageToMove(other_device, t, "source", &page, &why);
        if (!old) QSKIP(why);
        kirrow::test::LockedFolder lock(old->path());
        if (!lock.locked()) QSKIP(kirrow::test::LockedFolder::WhyNot());
        qInfo("folder locked by %s", lock.WayName());
        t.Trigger(t.ui->btClose);
        QCOMPARE(Window::Read(page), std::string("source"));
        QCOMPARE(Window::Read(old->filePath("page.html")), std::string("older"));
        QCOMPARE(Names(old->path()), QStringList{"page.html"});
        QVERIFY(t.platform.messages.empty());
    }

    // A link in the move folder with the document's name is an entry to
    // replace, not a way out: the file it points to stays as it was.
    void MoveReplacesALinkNotItsTarget_data() { AddFileSystemRows(); }
    void MoveReplacesALinkNotItsTarget() {
        QFETCH(bool, other_device);
        Window t;
        const char* why = nullptr;
        auto dir = MoveFolder(other_device, t, &why);
        if (!dir) QSKIP(why);
        QTemporaryDir outside;
        QString victim = outside.filePath("victim.txt");
        Put(victim, "outside");
        QVERIFY(QFile::link(victim, dir->filePath("page.html")));
        t.ui->Disposal->SetMoveFolder(dir->path() + "/");
        t.ui->GoTo1->trigger();
        QString page = t.File("page.html", "newer");
        t.Open(page);
        t.Trigger(t.ui->btClose);
        QCOMPARE(Window::Read(victim), std::string("outside"));
        QString there = dir->filePath("page.html");
        QVERIFY(!QFileInfo(there).isSymLink());
        QCOMPARE(Window::Read(there), std::string("newer"));
        QVERIFY(!QFile::exists(page));
        QCOMPARE(Names(dir->path()), QStringList{"page.html"});
    }

    void EndingTheProgramKeepsSourceFiles() {
        Window t;
        t.ui->Delete1->trigger();
        QString page = t.File("page.html", "x");
        t.Open(page);
        // Destroys the window with the document still open and Delete1 on; this must not count as
        // closing the document.
        t.w.reset();
        QVERIFY(QFile::exists(page));
    }

    void ClearAllAfterCloseDisposesNothing() {
        Window t;
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.Trigger(t.ui->btClose);
        // Delete1 comes on only after the page was closed, so that close leaves the file. What
        // clear all then disposes of must not include a path from the earlier document.
        t.ui->Delete1->trigger();
        t.New();
        t.platform.answers.push_back(kirrow::platform::Answer::Yes);
        t.Trigger(t.ui->tbAllclear);
        QVERIFY(QFile::exists(page));
    }
};

QTEST_MAIN(DisposalTest)
#include "disposal_test.moc"
