// Where the settings live: KIRROW_HOME, a portable copy's own folder, or the
// user's configuration folder; through real folders in a temporary tree.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "rules/program_folder.h"

using kirrow::app::FolderPlaces;
using kirrow::app::ProgramFolderOf;

namespace {

// A cell names a folder under the temporary root; "" is unset, "~" stands
// for a relative path.
QString Place(const QTemporaryDir& root, const QString& cell) {
    // An empty cell stays an empty string and is not joined to the root, so that ProgramFolderOf
    // sees the place as unset.
    if (cell.isEmpty()) return {};
    if (cell == QLatin1String("~")) return QStringLiteral("relative/config");
    return root.path() + QLatin1Char('/') + cell;
}

}  // namespace

// Each row builds a fresh temporary tree, describes it in a FolderPlaces and compares the folder
// that ProgramFolderOf picks. The order under test is KIRROW_HOME, then the program's own folder
// if kirrow.ini is a file there, then XDG_CONFIG_HOME, then .config in the home folder; the last
// two get a kirrow folder of their own.
class ProgramFolderTest : public QObject {
    Q_OBJECT

private slots:
    void ChoosesTheFolder_data() {
        QTest::addColumn<QString>("kirrow_home");
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("beside_exe");  // what stands as bin/kirrow.ini: "", "file", "folder"
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed: the configuration folder") << ""
                                                             << "xdg"
                                                             << ""
                                                             << "xdg/kirrow";
        QTest::newRow("portable copy: beside the program") << ""
                                                           << "xdg"
                                                           << "file"
                                                           << "bin";
        // Existence alone is not enough: a folder of that name leaves the copy counted as
        // installed.
        QTest::newRow("a folder named kirrow.ini is no ini") << ""
                                                             << "xdg"
                                                             << "folder"
                                                             << "xdg/kirrow";
        QTest::newRow("no XDG_CONFIG_HOME: ~/.config") << ""
                                                       << ""
                                                       << ""
                                                       << "home/.config/kirrow";
        // The relative path is passed over as if the variable were unset, so the settings do not
        // depend on the current directory.
        QTest::newRow("relative XDG_CONFIG_HOME is ignored") << ""
                                                             << "~"
                                                             << ""
                                                             << "home/.config/kirrow";
        // Every place is filled in here, even the ini beside the program, so the row shows that
        // KIRROW_HOME is looked at first.
        QTest::newRow("KIRROW_HOME over everything") << "mine"
                                                     << "xdg"
                                                     << "file"
                                                     << "mine";
        // None of the three levels exists beforehand, so the whole path has to be created.
        QTest::newRow("KIRROW_HOME made when missing") << "a/b/c"
                                                       << ""
                                                       << ""
                                                       << "a/b/c";
        // The result is compared as text, so "mine/" must come back as "mine".
        QTest::newRow("KIRROW_HOME without its trailing slash") << "mine/"
                                                                << ""
                                                                << ""
                                                                << "mine";
    }
    void ChoosesTheFolder() {
        QFETCH(QString, kirrow_home);
        QFETCH(QString, xdg);
        QFETCH(QString, beside_exe);
        QFETCH(QString, expected);
        QTemporaryDir root;
        // Only bin and home are made in advance. The xdg and KIRROW_HOME folders are left out, so
        // the call itself has to create them.
        QVERIFY(QDir(root.path()).mkpath("bin"));
        QVERIFY(QDir(root.path()).mkpath("home"));
        QString ini = root.filePath("bin/kirrow.ini");
        // An empty file will do, since what counts is that it exists, not what it says.
        if (beside_exe == "file") {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (beside_exe == "folder") {
            // Makes a folder whose own name is kirrow.ini.
            QVERIFY(QDir().mkpath(ini));
        }
        // Filled by position: KIRROW_HOME, the program's folder, XDG_CONFIG_HOME, the home folder.
        // All are strings, so a swapped pair would still compile.
        FolderPlaces places{Place(root, kirrow_home), root.filePath("bin"), Place(root, xdg),
                            root.filePath("home")};
        QString folder = ProgramFolderOf(places);
        QCOMPARE(folder, root.filePath(expected));
        // The folder must exist on return, not just be named. The count after this allows in bin
        // only the ini the test put there, so the call may leave nothing else beside the program.
        QVERIFY(QFileInfo(folder).isDir());
        // Only the portable copy writes beside the program.
        QCOMPARE(QDir(root.filePath("bin")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
                 beside_exe.isEmpty() ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "program_folder_test.moc"
