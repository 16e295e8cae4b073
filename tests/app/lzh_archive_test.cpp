// The archiver of the compressed save without the window: the archive's
// name, packing with the real archiver, and its failures.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/archiver.h"
#include "platform/scripted_platform.h"
#include "text/errors.h"
#include "window/lzh_archive.h"

using kirrow::app::LzhArchive;

// The naming test is a plain path calculation; the packing test runs the installed jlha and is
// skipped after the detection check where there is none.
class LzhArchiveTest : public QObject {
    Q_OBJECT

private slots:
    void ArchiveName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("archive");  // empty: refused
        QTest::newRow("extension replaced") << "/d/list.lst"
                                            << "/d/list.lzh";
        QTest::newRow("no extension") << "/d/list"
                                      << "/d/list.lzh";
        // The dot belongs to the folder: cutting at the last dot of the whole path would give
        // /d.lzh.
        QTest::newRow("dot in a folder") << "/d.x/list"
                                         << "/d.x/list.lzh";
        // Replacing the extension would give back the input, so the archive would overwrite the
        // file it packs.
        QTest::newRow("the archive itself") << "/d/list.lzh"
                                            << "";
    }
    void ArchiveName() {
        QFETCH(QString, file);
        QFETCH(QString, archive);
        if (archive.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(kirrow::WordedError, LzhArchive::ArchiveOf(file));
        } else {
            QCOMPARE(LzhArchive::ArchiveOf(file), archive);
        }
    }

    void PacksWithTheBusyCursor() {
        kirrow::platform::ScriptedPlatform platform;
        LzhArchive archive(platform);
        // Compared before the skip, so that detection is also checked on a machine without the
        // archiver.
        archive.Detect();
        QCOMPARE(archive.ArchiverPresent(), kirrow::platform::ArchiverAvailable());
        if (!archive.ArchiverPresent()) QSKIP("the jlha archiver is not installed");
        QTemporaryDir dir;
        QString file = dir.filePath("list.lst");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("http://a/b.jpg\r\n");
        // Closing flushes the buffered bytes; the archiver reads the file from the disk.
        f.close();
        archive.Pack(dir.filePath("list.lzh"), file);
        QVERIFY(QFileInfo(dir.filePath("list.lzh")).size() > 0);
        QVERIFY(QFile::exists(file));
        // One Pack makes two calls that balance: the cursor is set and taken back.
        QCOMPARE(platform.busy_calls, 2);
        QCOMPARE(platform.busy_depth, 0);
        // A file that is not there: the archiver's report as the error.
        QVERIFY_THROWS_EXCEPTION(kirrow::WordedError,
                                 archive.Pack(dir.filePath("x.lzh"), dir.filePath("gone")));
        // Pack left by an exception this time, and the busy cursor must be taken back on that path
        // too.
        QCOMPARE(platform.busy_depth, 0);
    }
};

QTEST_MAIN(LzhArchiveTest)
#include "lzh_archive_test.moc"
