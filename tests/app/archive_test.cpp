// The compressed save with the real archiver; archives are checked with a
// second, independent LZH reader.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "fixture.h"
#include "platform/archiver.h"

using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// Runs the checking reader with an argument list; its standard output.
QByteArray Lhasa(const QStringList& args) {
    // When lhasa cannot start, takes over a minute or ends with an error, the text returned is one
    // that matches no listing or content the tests expect, so the failure shows up in their
    // comparisons.
    QProcess p;
    p.start(QStringLiteral("lhasa"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return "lhasa failed";
    return p.readAllStandardOutput();
}

// The names of the members, from the reader's quiet listing.
QStringList Members(const QString& archive) {
    QStringList names;
    for (const QByteArray& line : Lhasa({"lq", archive}).split('\n')) {
        // The name is what follows the last space of the line, so this works only for members
        // without spaces in their names.
        if (!line.isEmpty()) names << QString::fromLatin1(line.split(' ').last());
    }
    return names;
}

QStringList Names(const QString& folder) {
    // Hidden files are included so that leftovers of the archiver would be seen, and sorting by
    // name gives a fixed order to compare with.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

void SaveAs(Window& t, const QString& path) {
    // The reply has to be waiting before the item is triggered, as the save dialog asks for it in
    // there.
    t.platform.save_replies.push_back({true, {path}, {}});
    t.Trigger(t.ui->mnArch);
}

}  // namespace

// These tests drive the menu item with scripted save dialogs, then check the list file, the
// archive beside it and what else lies in the folder.
class ArchiveTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A skip in initTestCase skips all tests of the class, so a machine without the programs
        // reports no failures.
        if (!kirrow::platform::ArchiverAvailable()) QSKIP("the jlha archiver is not installed");
        if (QStandardPaths::findExecutable("lhasa").isEmpty()) QSKIP("lhasa is not installed");
    }

    void CreatedThenReplaced() {
        Window t;
        QVERIFY(t.ui->Archive->ArchiverPresent());
        t.New();
        QVERIFY(t.ui->mnArch->isEnabled());
        QString name = t.ui->CurrentFileName;
        t.TypeSource("http://a/b.jpg\n");
        QString list = t.files.filePath("list.lst");
        QString archive = t.files.filePath("list.lzh");
        // A file of the user's that an archiver might take for its backup.
        t.File("list.bak", "mine");
        SaveAs(t, list);
        QVERIFY2(t.platform.messages.empty(),
                 qPrintable(t.platform.messages.empty() ? QString() : t.LastMessage().text));
        // The line feed of the editor is written as CR LF, in the list file and in the archived
        // copy alike.
        QCOMPARE(Window::Read(list), std::string("http://a/b.jpg\r\n"));
        QCOMPARE(Members(archive), QStringList{"list.lst"});
        QCOMPARE(Lhasa({"pq", archive}), QByteArray("http://a/b.jpg\r\n"));
        // The modified flag keeps its value; name, header and source files stay.
        QVERIFY(t.ui->Btext->document()->isModified());
        QCOMPARE(t.ui->CurrentFileName, name);
        QCOMPARE(t.Header(0), name);

        t.TypeSource("http://a/c.jpg\nhttp://a/d.jpg\n");
        // The flag was set during the first save. Clearing it here shows that a save leaves it
        // alone in either state.
        t.ui->Btext->document()->setModified(false);
        SaveAs(t, list);
        QVERIFY(!t.ui->Btext->document()->isModified());
        // The second save replaces the member: the archive does not collect a copy for each save.
        QCOMPARE(Members(archive), QStringList{"list.lst"});
        QCOMPARE(Lhasa({"pq", archive}), QByteArray("http://a/c.jpg\r\nhttp://a/d.jpg\r\n"));
        QCOMPARE(Names(t.files.path()), (QStringList{"list.bak", "list.lst", "list.lzh"}));
        QCOMPARE(Window::Read(t.files.filePath("list.bak")), std::string("mine"));
    }

    void NameWithoutExtension() {
        Window t;
        t.New();
        t.TypeSource("x\n");
        SaveAs(t, t.files.filePath("list"));
        QCOMPARE(Window::Read(t.files.filePath("list")), std::string("x\r\n"));
        QCOMPARE(Members(t.files.filePath("list.lzh")), QStringList{"list"});
    }

    void JapaneseNameIsKeptInShiftJis() {
        Window t;
        t.New();
        t.TypeSource("x\n");
        SaveAs(t, t.files.filePath("日本.lst"));
        std::string bytes = Window::Read(t.files.filePath("日本.lzh"));
        // The bytes 93 FA 96 7B are 日本 in Shift_JIS. They are sought in the raw archive, so the
        // result does not depend on how the reader prints names.
        QVERIFY(bytes.find("\x93\xfa\x96\x7b.lst") != std::string::npos);
        QCOMPARE(Lhasa({"pq", t.files.filePath("日本.lzh")}), QByteArray("x\r\n"));
    }

    void CancelledOrSameNameWritesNothing() {
        Window t;
        t.New();
        t.TypeSource("x\n");
        t.platform.save_replies.push_back({false, {}, {}});
        t.Trigger(t.ui->mnArch);
        QVERIFY(Names(t.files.path()).isEmpty());
        // With the extension .lzh the list and its archive would be the same file, so the save
        // ends in an error before anything is written.
        SaveAs(t, t.files.filePath("old.lzh"));
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QVERIFY(Names(t.files.path()).isEmpty());
    }
};

QTEST_MAIN(ArchiveTest)
#include "archive_test.moc"
