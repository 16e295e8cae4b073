// Saving a document when the disk refuses it: the folder became read-only,
// the folder is gone, the file system is full. Each time the old file stays
// whole, the error shows, and the document stays modified and open.
#include <QDir>

#include "fault_fs.h"
#include "fixture.h"

using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

const std::string kOld = "old line 1\r\nold line 2\r\n";

// Text larger than any of the small file systems below.
QString BigText() {
    // 39 characters by 8000 are 312000, far above the 16384 bytes that the file size test allows.
    return QString(QStringLiteral("new text, long enough to fill the disk\n")).repeated(8000);
}

// Hidden entries are listed too, so a temporary file left by a failed save would show up even with
// a leading dot. Sorting by name fixes the order for the comparison.
QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// How the failed save is asked for.
enum class Via { Save, Close, End };

// Asks for the save in one of three ways, then checks the error and that the window kept its
// document. A failed check returns from here, and the calling test still goes on to its checks of
// the disk.
void SaveAndExpectFailure(Window& t, const QString& path, Via via) {
    QString text = t.Source();
    // Earlier messages go, so that one found below belongs to this save.
    t.platform.messages.clear();
    t.platform.save_replies.push_back({});  // confirms the proposed name
    switch (via) {
        case Via::Save:
            t.Trigger(t.ui->BtSave);
            break;
        case Via::Close:
            t.platform.answers.push_back(Answer::Yes);
            t.Trigger(t.ui->btClose);
            break;
        case Via::End:
            t.platform.answers.push_back(Answer::Yes);
            t.Trigger(t.ui->mnEnd);
            break;
    }
    QVERIFY(!t.platform.messages.empty());
    const auto& m = t.LastMessage();
    QCOMPARE(m.kind, MsgKind::Error);
    QCOMPARE(m.text, "ﾌｧｲﾙ " + path + " を作成できません");
    QVERIFY(t.ui->Btext->document()->isModified());
    // The document is still there: a failed save stops the close and the end.
    QCOMPARE(t.Source(), text);
    QCOMPARE(t.ui->CurrentFileName, path);
    QVERIFY(t.w->isVisible());
    QVERIFY(t.ui->btClose->isEnabled());
}

// docs/a.txt (holding kOld) opened and changed in the source pane, unsaved;
// its path.
QString OpenChangedInFolder(Window& t) {
    QDir(t.files.path()).mkdir("docs");
    QString path = t.File("docs/a.txt", kOld);
    t.Open(path);
    t.TypeSource("changed\n");
    return path;
}

}  // namespace

// QTest keeps the values of a column as QVariant, for which Via is declared a metatype. The macro
// must stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(Via)

class SaveFaultsTest : public QObject {
    Q_OBJECT

    static void AddVias() {
        QTest::addColumn<Via>("via");
        QTest::newRow("save") << Via::Save;
        QTest::newRow("save on close") << Via::Close;
        QTest::newRow("save on end") << Via::End;
    }

private slots:
    void FolderBecameReadOnly_data() { AddVias(); }
    void FolderBecameReadOnly() {
        QFETCH(Via, via);
        Window t;
        QString folder = t.files.filePath("docs");
        QString path = OpenChangedInFolder(t);
        kirrow::test::LockedFolder lock(folder);
        if (!lock.locked()) QSKIP(kirrow::test::LockedFolder::WhyNot());
        qInfo("folder locked by %s", lock.WayName());
        SaveAndExpectFailure(t, path, via);
        QCOMPARE(Window::Read(path), kOld);
        QCOMPARE(Names(folder), QStringList{"a.txt"});
    }

    void FolderReplacedByAFile_data() { AddVias(); }
    void FolderReplacedByAFile() {
        QFETCH(Via, via);
        Window t;
        QString folder = t.files.filePath("docs");
        QString path = OpenChangedInFolder(t);
        QVERIFY(QDir(t.files.path()).rename("docs", "moved-away"));
        t.File("docs", "a file where the folder was");
        SaveAndExpectFailure(t, path, via);
        QCOMPARE(Window::Read(t.files.filePath("moved-away/a.txt")), kOld);
        QCOMPARE(Window::Read(folder), std::string("a file where the folder was"));
        QCOMPARE(Names(t.files.path()), (QStringList{"docs", "moved-away"}));
    }

    void FileSystemFull_data() { AddVias(); }
    void FileSystemFull() {
        QFETCH(Via, via);
        // Declared before the window, so the file system outlives the window that works on it.
        kirrow::test::SmallFileSystem disk(64);
        if (!disk.mounted()) QSKIP("cannot mount a small tmpfs here (needs the right to mount)");
        Window t;
        QString path = disk.filePath("a.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kOld.data(), static_cast<qint64>(kOld.size()));
        }
        t.Open(path);
        t.TypeSource(BigText());
        SaveAndExpectFailure(t, path, via);
        QCOMPARE(Window::Read(path), kOld);
        QCOMPARE(Names(disk.path()), QStringList{"a.txt"});
        // With room again, the same document saves.
        t.TypeSource("short\n");
        t.platform.save_replies.push_back({});
        t.Trigger(t.ui->BtSave);
        // The failed save leaves nothing that blocks the next one. The line break of the pane is
        // written as CR LF.
        QCOMPARE(Window::Read(path), std::string("short\r\n"));
        QVERIFY(!t.ui->Btext->document()->isModified());
    }

    void WriteBeyondFileSizeLimit_data() { AddVias(); }
    void WriteBeyondFileSizeLimit() {
        QFETCH(Via, via);
        Window t;
        QString path = t.File("a.txt", kOld);
        t.Open(path);
        t.TypeSource(BigText());
        {
            // The limit covers the save and its checks and ends with the block, so reading the
            // files back does not run under it.
            kirrow::test::FileSizeLimit limit(16 * 1024);
            QVERIFY(limit.set());
            SaveAndExpectFailure(t, path, via);
        }
        QCOMPARE(Window::Read(path), kOld);
        QCOMPARE(Names(t.files.path()), QStringList{"a.txt"});
    }
};

QTEST_MAIN(SaveFaultsTest)
#include "save_faults_test.moc"
