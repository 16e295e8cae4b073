// Disposal of a closed document's source files, on real files: delete,
// move, the same-path case, replacing, and moves to another file system.
#include <QDateTime>
#include <QDir>

#include <sys/stat.h>

#include "fixture.h"
#include "picker_script.h"
#include "platform/file_ops.h"

using kirrow::test::Window;

namespace {

bool SameDevice(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden,
                                  QDir::Name);
}

// Opens two files together, as the open dialog returns them.
void OpenTwo(Window& t, const QString& a, const QString& b) {
    t.platform.open_replies.push_back({true, {a, b}, {}});
    t.Trigger(t.w->BtOpen);
}

}  // namespace

class DisposalTest : public QObject {
    Q_OBJECT

private slots:
    void DeleteBothSourceFiles() {
        Window t;
        t.w->Delete1->trigger();
        QString a = t.File("a.html", "a"), b = t.File("b.html", "b");
        OpenTwo(t, a, b);
        QCOMPARE(t.w->SourceFiles, a + ";" + b + ";");
        t.Trigger(t.w->btClose);
        QVERIFY(!QFile::exists(a) && !QFile::exists(b));
        QVERIFY(t.w->SourceFiles.isEmpty());
        QVERIFY(t.platform.messages.empty());
    }

    void DeleteLeavesFoldersAndIsSilent() {
        Window t;
        t.w->Delete1->trigger();
        QDir(t.files.path()).mkdir("dir.html");
        QString gone = t.files.filePath("gone.html");
        t.w->SourceFiles = t.files.filePath("dir.html") + ";" + gone + "; ;";
        t.w->CloseDocument();
        QVERIFY(QFileInfo(t.files.filePath("dir.html")).isDir());
        QVERIFY(t.platform.messages.empty());
    }

    void WalkOverThePaths() {
        Window t;
        t.w->Delete1->trigger();
        QString a = t.File("a", "a"), b = t.File("b", "b"), c = t.File("c", "c");
        // An empty path does nothing and the walk goes on; paths are not
        // trimmed; a blank rest ends the walk.
        t.w->SourceFiles = a + ";;" + b + "; " + c + ";  ";
        t.w->CloseDocument();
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
        t.w->ToMove = old.path() + "/";
        t.w->GoTo1->trigger();
        QString page = t.File("page.html", "newer");
        t.Open(page);
        t.Trigger(t.w->btClose);
        QVERIFY(!QFile::exists(page));
        QCOMPARE(Window::Read(there), std::string("newer"));
        QCOMPARE(Names(old.path()), QStringList{"page.html"});
    }

    void FileAlreadyInMoveFolderStays() {
        Window t;
        t.w->ToMove = t.files.path() + "/";
        t.w->GoTo1->trigger();
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.Trigger(t.w->btClose);
        QCOMPARE(Window::Read(page), std::string("x"));
        // Spelled differently, still the same file.
        t.w->SourceFiles = t.files.path() + "/./page.html;";
        t.w->CloseDocument();
        QCOMPARE(Window::Read(page), std::string("x"));
    }

    void MoveWithoutFolderMovesNothing() {
        Window t;
        kirrow::test::CancelPicker(t.platform);
        t.Trigger(t.w->GoTo1);
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.Trigger(t.w->btClose);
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
        t.w->ToMove = shm.path() + "/";
        t.w->GoTo1->trigger();
        t.Open(page);
        t.Trigger(t.w->btClose);
        QVERIFY(!QFile::exists(page));
        QCOMPARE(Window::Read(there), std::string("newer\r\n"));
        QCOMPARE(QFileInfo(there).lastModified(), stamp);
        QCOMPARE(Names(shm.path()), QStringList{"page.html"});
    }

    void FailedMoveLeavesTheSource_data() {
        QTest::addColumn<bool>("other_device");
        QTest::newRow("same file system") << false;
        QTest::newRow("another file system") << true;
    }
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

    void EndingTheProgramKeepsSourceFiles() {
        Window t;
        t.w->Delete1->trigger();
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.w.reset();
        QVERIFY(QFile::exists(page));
    }

    void ClearAllAfterCloseDisposesNothing() {
        Window t;
        QString page = t.File("page.html", "x");
        t.Open(page);
        t.Trigger(t.w->btClose);
        t.w->Delete1->trigger();
        t.New();
        t.platform.answers.push_back(kirrow::platform::Answer::Yes);
        t.Trigger(t.w->tbAllclear);
        QVERIFY(QFile::exists(page));
    }
};

QTEST_MAIN(DisposalTest)
#include "disposal_test.moc"
