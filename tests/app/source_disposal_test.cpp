// The source-file disposal without the window: its mode items, the move
// folder's picker, and what a close does to the files.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "window/source_disposal.h"

using kirrow::app::FolderPicker;
using kirrow::app::OpeMode;
using kirrow::app::SourceDisposal;

namespace {

// The four items and a disposal over them whose picker gives `answer` (or
// cancels when it is empty), counting its runs.
struct Fixture {
    QAction keep, remove, move, folder;
    QString answer;
    QStringList captions;
    SourceDisposal disposal{{&keep, &remove, &move, &folder},
                            [this](const QString& caption, QString& chosen) {
                                captions << caption;
                                if (answer.isEmpty()) return false;
                                chosen = answer;
                                return true;
                            }};
    QTemporaryDir dir;

    Fixture() {
        for (QAction* a : {&keep, &remove, &move}) a->setCheckable(true);
    }
    QString File(const QString& name, const QByteArray& bytes = "page") {
        QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
};

}  // namespace

class SourceDisposalTest : public QObject {
    Q_OBJECT

private slots:
    void ModeItems() {
        Fixture f;
        f.disposal.Restore(OpeMode::Keep, {});
        QVERIFY(f.keep.isChecked() && !f.remove.isChecked() && !f.move.isChecked());
        f.disposal.Choose(OpeMode::Move);  // no move folder: the picker, cancelled
        QCOMPARE(f.captions, QStringList{"移動先フォルダの選択"});
        QCOMPARE(f.disposal.OpeMord(), OpeMode::Move);
        QVERIFY(f.move.isChecked() && !f.keep.isChecked());
        QVERIFY(f.disposal.ToMove().isEmpty());
        QCOMPARE(f.folder.text(), SourceDisposal::kFolderCaption);
        f.disposal.Choose(OpeMode::Move);  // already the mode: no picker
        QCOMPARE(f.captions.size(), 1);
        f.disposal.Choose(OpeMode::Delete);
        QVERIFY(f.remove.isChecked() && !f.move.isChecked());

        f.answer = "  /srv/old  ";
        f.disposal.ChooseMoveFolder();
        QCOMPARE(f.disposal.ToMove(), QStringLiteral("/srv/old/"));
        QCOMPARE(f.folder.text(), SourceDisposal::kFolderCaption + "/srv/old/");
        f.answer.clear();
        f.disposal.ChooseMoveFolder();  // cancelled: the folder stays
        QCOMPARE(f.disposal.ToMove(), QStringLiteral("/srv/old/"));
        f.disposal.Choose(OpeMode::Keep);
        f.disposal.Choose(OpeMode::Move);  // a folder is set: no picker
        QCOMPARE(f.captions.size(), 3);
    }

    void CloseDisposesOnceAndForgets_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("with_folder");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("moved");
        QTest::newRow("keep") << 0 << true << true << false;
        QTest::newRow("delete") << 1 << true << false << false;
        QTest::newRow("move") << 2 << true << false << true;
        QTest::newRow("move without a folder") << 2 << false << true << false;
        QTest::newRow("any other value moves") << 7 << true << false << true;
    }
    void CloseDisposesOnceAndForgets() {
        QFETCH(int, mode);
        QFETCH(bool, with_folder);
        QFETCH(bool, kept);
        QFETCH(bool, moved);
        Fixture f;
        QString a = f.File("w/a.html");
        QString b = f.File("w/b b.html");
        f.File("old/a.html", "older");
        f.disposal.Restore(static_cast<OpeMode>(mode), with_folder ? f.dir.filePath("old") + "/" : QString());
        f.disposal.SetSources({a, b});
        QCOMPARE(f.disposal.SourceFiles(), a + ";" + b + ";");
        f.disposal.Close();
        QVERIFY(f.disposal.SourceFiles().isEmpty());
        QCOMPARE(QFile::exists(a), kept);
        QCOMPARE(QFile::exists(b), kept);
        QCOMPARE(f.Read(f.dir.filePath("old/a.html")), moved ? QByteArray("page") : QByteArray("older"));
        QCOMPARE(QFile::exists(f.dir.filePath("old/b b.html")), moved);
        // Closed once: a file of the same name put back stays.
        f.File("w/a.html");
        f.disposal.Close();
        QVERIFY(QFile::exists(a));
    }

    // Empty paths, blanks between the separators and a missing file: the walk
    // goes on, silently, as long as something but blanks follows.
    void SourceListWalk() {
        Fixture f;
        QString a = f.File("a.htm");
        QString b = f.File("b.htm");
        QString c = f.File("c.htm");
        f.disposal.Restore(OpeMode::Delete, {});
        f.disposal.SetSourceFiles(a + ";;" + f.dir.filePath("gone.htm") + ";" + b + "; " + c + ";  ");
        f.disposal.Close();
        QVERIFY(!QFile::exists(a) && !QFile::exists(b));
        QVERIFY(QFile::exists(c));  // " c.htm" names another file
    }
};

QTEST_MAIN(SourceDisposalTest)
#include "source_disposal_test.moc"
