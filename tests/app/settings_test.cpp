// Settings: the profile-file rules, the ini file read at start and written at
// exit, and the control file, through real files in a temporary program folder.
#include <QTemporaryDir>

#include <memory>

#include "fixture.h"
#include "rules/ini_file.h"

using kirrow::platform::IniFile;
using kirrow::platform::MsgKind;
using kirrow::test::Ui;
using kirrow::test::Window;

namespace {

// A bare file name: the tests put a folder and a slash before it to get the path expected in
// Save1.file_name.
const QString kNewDoc = QStringLiteral("新規文書.txt");

// A program folder that outlives its windows, for runs one after another.
struct Home {
    // Deleted with its contents when the Home goes. A window writes kirrow.ini as it is destroyed,
    // so declare windows after their Home; they then go first.
    QTemporaryDir dir;
    // Handed to each window that Start makes, so its messages can still be read after the window
    // is gone.
    kirrow::platform::ScriptedPlatform platform;

    // Both variables name the same temporary folder, which keeps the user's real home out of the
    // runs.
    Home() {
        qputenv("KIRROW_HOME", dir.path().toUtf8());
        qputenv("HOME", dir.path().toUtf8());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Opening for writing empties a file that exists, and without text mode the CR LF pairs reach
    // the disk unchanged. A failed QVERIFY here leaves only this helper: the test is marked failed
    // but runs on.
    void Put(const QString& name, const std::string& bytes) const {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string Ini() const { return Window::Read(Path("kirrow.ini")); }
    // The environment belongs to the whole process, so it is set again before each window in case
    // something changed it since the constructor. The caller owns the window; destroying it is
    // what stands for the program's exit and writes the ini file.
    std::unique_ptr<kirrow::app::TFmMein> Start() {
        qputenv("KIRROW_HOME", dir.path().toUtf8());
        qputenv("HOME", dir.path().toUtf8());
        auto w = std::make_unique<kirrow::app::TFmMein>(platform);
        w->show();
        return w;
    }
};

// Gives the rows the exact type of their column. Qt Test streams a plain literal as a QString,
// which QFETCH would refuse as a QByteArray.
QByteArray IniBytes(const std::string& text) { return QByteArray::fromStdString(text); }

}  // namespace

// Checks settings at two levels. The first tests put bytes in a file and read or write them
// through IniFile alone; the later ones start whole windows on a Home folder and compare their
// state with the files. There a run is the life of one window: files must be in place before
// Start, and the ini file is looked at only after the window is destroyed.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Profile-file rules ----

    void ReadsIntegersAndBooleans_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("integer");   // with the default 7
        QTest::addColumn<bool>("boolean");  // with the default true
        QTest::newRow("decimal") << IniBytes("42") << 42 << true;
        QTest::newRow("zero") << IniBytes("0") << 0 << false;
        QTest::newRow("negative") << IniBytes("-3") << -3 << true;
        QTest::newRow("two is true") << IniBytes("2") << 2 << true;
        QTest::newRow("hex") << IniBytes("0x1F") << 31 << true;
        QTest::newRow("hex capital X") << IniBytes("0X10") << 16 << true;
        QTest::newRow("hex zero") << IniBytes("0x0") << 0 << false;
        QTest::newRow("bare 0x is no number") << IniBytes("0x") << 7 << true;
        // The true comes from the default, not from the word: a value that is no number gives 7
        // and true alike.
        QTest::newRow("word") << IniBytes("yes") << 7 << true;
        QTest::newRow("trailing letters") << IniBytes("12a") << 7 << true;
        QTest::newRow("empty") << IniBytes("") << 7 << true;
        // Beyond the largest 32-bit int, 2147483647, the default is returned, not a wrapped or
        // clamped number.
        QTest::newRow("too big") << IniBytes("99999999999") << 7 << true;
        QTest::newRow("quoted") << IniBytes("\"5\"") << 5 << true;
    }
    void ReadsIntegersAndBooleans() {
        QFETCH(QByteArray, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        Home h;
        h.Put("a.ini", "[S]\r\nk=" + value.toStdString() + "\r\n");
        IniFile ini(h.Path("a.ini"));
        QCOMPARE(ini.ReadInteger("S", "k", 7), integer);
        QCOMPARE(ini.ReadBool("S", "k", true), boolean);
        // A missing key and a missing section both give the caller's default.
        QCOMPARE(ini.ReadInteger("S", "missing", 7), 7);
        QCOMPARE(ini.ReadBool("Other", "k", false), false);
    }

    void ReadsNamesLooselyAndStrings() {
        Home h;
        // The line for current ends in a lone CR, so the next key is found only if a CR by itself
        // ends a line. Blanks stand inside the brackets and around the equals sign to show that
        // they are trimmed.
        h.Put("a.ini",
              "; a comment\r\n[ folder ]\n  current = /home/x/ \r"
              "Quoted=' keep me '\r\n[Other]\r\ncurrent=no\r\n");
        IniFile ini(h.Path("a.ini"));
        // The same key under [Other] holds "no", so a search that ignored sections could return
        // the wrong value.
        QCOMPARE(ini.ReadString("Folder", "Current", "d"), QStringLiteral("/home/x/"));
        // The quotes are removed but the blanks inside them stay.
        QCOMPARE(ini.ReadString("FOLDER", "quoted", "d"), QStringLiteral(" keep me "));
        QCOMPARE(ini.ReadString("Folder", "none", "d"), QStringLiteral("d"));
        // A UTF-8 byte order mark comes before the first section. If it were read as part of that
        // line, [Log] would not be found and the default true would come back.
        h.Put("b.ini", "\xEF\xBB\xBF[Log]\r\nOnOff=0\r\n");
        QCOMPARE(IniFile(h.Path("b.ini")).ReadBool("Log", "OnOff", true), false);
    }

    void StringsInShiftJisAndUtf8() {
        Home h;
        // 日本 in Shift-JIS, then in UTF-8.
        h.Put("a.ini", "[F]\r\nsjis=/d/\x93\xfa\x96\x7b/\r\nutf8=/d/\xe6\x97\xa5\xe6\x9c\xac/\r\n");
        // One file holds both encodings, so the choice has to be made for each value, not once for
        // the file.
        IniFile ini(h.Path("a.ini"));
        QCOMPARE(ini.ReadString("F", "sjis", ""), QStringLiteral("/d/日本/"));
        QCOMPARE(ini.ReadString("F", "utf8", ""), QStringLiteral("/d/日本/"));
    }

    void StringsStopAt1023Bytes() {
        Home h;
        // 1022 ASCII bytes, then a double-byte character across the limit.
        std::string value(1022, 'a');
        h.Put("a.ini", "[F]\r\nlong=" + value + "\x93\xfa" + "zz\r\nfit=" + value + "b\r\n");
        IniFile ini(h.Path("a.ini"));
        // The first 1023 bytes would end in half of the double-byte character. That half is
        // dropped too, leaving 1022 characters.
        QCOMPARE(ini.ReadString("F", "long", ""), QString::fromStdString(value));
        // Here 1022 + 1 = 1023 bytes, exactly the limit, so nothing is cut.
        QCOMPARE(ini.ReadString("F", "fit", "").size(), 1023);
    }

    void WritesValuesThatReadBackUnchanged_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("path") << QStringLiteral("/home/u/保存/");
        // Must come back as empty, not as the "x" the read below passes as default: a key with no
        // value is still present.
        QTest::newRow("empty") << QString();
        // Reading trims outer blanks and removes a pair of quotes, so this row and the next
        // survive only if writing protects them.
        QTest::newRow("blanks at the ends") << QStringLiteral("  /a b/  ");
        QTest::newRow("in quotes") << QStringLiteral("\"/q/\"");
        QTest::newRow("not Shift-JIS") << QStringLiteral("/home/u/😀/");
        // Only the first equals sign on the line may split key from value, and the semicolon must
        // not start a comment.
        QTest::newRow("equals and semicolon") << QStringLiteral("/a=b;c/");
        // ﾃｩ is C3 A9 in Shift-JIS, which is also é in UTF-8.
        QTest::newRow("Shift-JIS that reads as UTF-8") << QStringLiteral("/home/u/ﾃｩ/");
        // Converting to Shift-JIS drops U+FEFF.
        QTest::newRow("zero-width no-break space") << QStringLiteral("/home/u\uFEFF/");
        QTest::newRow("zero-width no-break space first") << QStringLiteral("\uFEFF/home/u/");
    }
    void WritesValuesThatReadBackUnchanged() {
        QFETCH(QString, value);
        Home h;
        IniFile out(h.Path("a.ini"));
        out.WriteString("Folder", "Current", value);
        out.Save();
        // A second IniFile reads the value, so it has to have gone through the file and not just
        // through memory.
        QCOMPARE(IniFile(h.Path("a.ini")).ReadString("Folder", "Current", "x"), value);
    }

    void WritingKeepsOtherLinesAndOrder() {
        Home h;
        h.Put("a.ini", "; mine\r\n[Form]\r\nTop=1\r\n\r\n[Extra]\r\nk=v\r\n");
        IniFile ini(h.Path("a.ini"));
        ini.WriteInteger("Form", "Top", 5);
        ini.WriteInteger("Form", "Left", 6);
        ini.WriteBool("Log", "OnOff", true);
        ini.Save();
        // Top is changed in place. The new key Left goes after the last key of [Form], before the
        // blank line, and the new section [Log] goes to the end of the file.
        QCOMPARE(Window::Read(h.Path("a.ini")), std::string("; mine\r\n[Form]\r\nTop=5\r\nLeft=6\r\n\r\n"
                                                            "[Extra]\r\nk=v\r\n[Log]\r\nOnOff=1\r\n"));
    }

    // ---- Start and exit ----

    void FirstStart() {
        // With neither kirrow.ini nor a control file in the folder, the window shows the built-in
        // settings.
        Home h;
        auto w = h.Start();
        QVERIFY(Ui(w)->mnDlg1->isChecked());
        QVERIFY(Ui(w)->mnDlg2->isChecked());
        QVERIFY(Ui(w)->mnLogOn->isChecked());
        QVERIFY(Ui(w)->clipwhath->isChecked());
        QVERIFY(!Ui(w)->zedu6zlist->isChecked());
        QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), 0);
        QVERIFY(Ui(w)->N13->isChecked());
        QVERIFY(!Ui(w)->Delete1->isChecked() && !Ui(w)->GoTo1->isChecked());
        QVERIFY(Ui(w)->Disposal->ToMove().isEmpty() && Ui(w)->AutoList->AutoFolder().isEmpty());
        QCOMPARE(Ui(w)->N23->text(), QStringLiteral("移動時に使うフォルダの指定:"));
        QCOMPARE(Ui(w)->N21->text(), QStringLiteral("自動実行フォルダの指定 ： "));
        // The folder has no slash at its end here, yet the exit writes Current with one; the
        // expected text below adds it.
        QCOMPARE(Ui(w)->Current, h.dir.path());
        QCOMPARE(Ui(w)->Save1.file_name, h.dir.path() + "/" + kNewDoc);
        QCOMPARE(Ui(w)->Open1.initial_dir, h.dir.path());
        QCOMPARE(Ui(w)->LogFileName, h.dir.path() + "/LogFile.txt");
        QVERIFY(Ui(w)->N17->isChecked() && Ui(w)->N14->isChecked() && !Ui(w)->ClipWatch->ClipInput());
        // The placement is read while the window exists, because the desktop may choose it and the
        // ini text must hold the same numbers.
        int top = w->y(), left = w->x(), width = w->width(), height = w->height();
        // Destroying the window writes the ini file, so this has to come before the file is read.
        w.reset();
        // The whole file is compared, byte for byte. A new setting, another default or another
        // order of writing needs a change here.
        std::string expected =
            "[Dialog]\r\n1=1\r\n2=1\r\n[Form]\r\nTop=" + std::to_string(top) +
            "\r\nLeft=" + std::to_string(left) + "\r\nWidth=" + std::to_string(width) +
            "\r\nHeight=" + std::to_string(height) +
            "\r\n[Log]\r\nOnOff=1\r\n[ClipBord]\r\nCheck=1\r\n[Folder]\r\n"
            "Current=" +
            h.dir.path().toStdString() +
            "/\r\nToMove=\r\nAutoFolder=\r\n[Zedu6z]\r\nCheck=0\r\n"
            "[File]\r\nOpeMord=0\r\n[Template]\r\nLast=\r\n"
            "[Filters]\r\nCB1=0\r\nCB2=0\r\nCB3=0\r\nCB4=0\r\nCB5=0\r\ncbIMG=0\r\nOnly=\r\n"
            "Also=\r\n[FilterBar]\r\nShown=0\r\nExclude=\r\nMatch=\r\nSkip=\r\nSameHost=0\r\n"
            "[Down]\r\nSort=0\r\nLevels=1\r\nLevelOnly=0\r\nNaming=0\r\nBaseName=\r\nStart=\r\n"
            "NumberFirst=0\r\n[Address]\r\nUserAgent=\r\nTimeout=30\r\nMaxSize=256\r\nCookies=\r\n"
            "[Aria2]\r\nAddress=\r\nTokenFile=\r\nStartOwn=1\r\n";
        QCOMPARE(h.Ini(), expected);
        QVERIFY(h.platform.messages.empty());
    }

    void SettingsComeBack() {
        Home h;
        // Declared outside the first run's block because the second start needs the move and
        // automatic folders to exist still.
        QTemporaryDir move_to, auto_dir, docs;
        {
            auto w = h.Start();
            // Each trigger flips an item: the first three start checked and go off, zedu6zlist
            // starts unchecked and goes on.
            Ui(w)->mnDlg1->trigger();
            Ui(w)->mnLogOn->trigger();
            Ui(w)->clipwhath->trigger();
            Ui(w)->zedu6zlist->trigger();
            w->move(30, 40);
            w->resize(700, 500);
            // The folder is set before GoTo1 is triggered; choosing to move with no folder set
            // would open the folder picker.
            Ui(w)->Disposal->SetMoveFolder(move_to.path() + "/");
            Ui(w)->GoTo1->trigger();
            Ui(w)->AutoList->SetAutoFolder(auto_dir.path() + "/");
            // The two names point to different folders on purpose. The next run gets docs, so the
            // stored folder follows Open1.initial_dir and not the save name.
            Ui(w)->Save1.file_name = docs.path() + "/elsewhere/page.lst";
            Ui(w)->Open1.initial_dir = docs.path();  // the folder documents were last opened from
        }
        // The first window was destroyed at the end of the block, so its settings are on disk by
        // now.
        auto w = h.Start();
        QVERIFY(!Ui(w)->mnDlg1->isChecked());
        QVERIFY(Ui(w)->mnDlg2->isChecked());
        QVERIFY(!Ui(w)->mnLogOn->isChecked());
        QVERIFY(!Ui(w)->clipwhath->isChecked());
        QVERIFY(Ui(w)->zedu6zlist->isChecked());
        QCOMPARE(w->pos(), QPoint(30, 40));
        QCOMPARE(w->size(), QSize(700, 500));
        QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), 2);
        QVERIFY(Ui(w)->GoTo1->isChecked() && !Ui(w)->N13->isChecked());
        QCOMPARE(Ui(w)->Disposal->ToMove(), move_to.path() + "/");
        QCOMPARE(Ui(w)->N23->text(), "移動時に使うフォルダの指定:" + move_to.path() + "/");
        QCOMPARE(Ui(w)->AutoList->AutoFolder(), auto_dir.path() + "/");
        QCOMPARE(Ui(w)->N21->text(), "自動実行フォルダの指定 ： " + auto_dir.path() + "/");
        // The slash was added on writing; initial_dir was set without one.
        QCOMPARE(Ui(w)->Current, docs.path() + "/");
        QCOMPARE(Ui(w)->Save1.file_name, docs.path() + "/" + kNewDoc);
        QCOMPARE(Ui(w)->Open1.initial_dir, docs.path() + "/");
        // Not stored: the automatic mode, clipboard input.
        QVERIFY(Ui(w)->N17->isChecked() && !Ui(w)->ClipWatch->ClipInput());
    }

    void DisposalModeNeedsItsFolder_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("folder_exists");
        QTest::addColumn<bool>("folder_given");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("checked");
        // Deleting needs the move folder as well: stored mode 1 with an empty ToMove starts as 0,
        // the keep mode.
        QTest::newRow("delete without folder") << 1 << false << false << 0 << "N13";
        QTest::newRow("move to a removed folder") << 2 << false << true << 0 << "N13";
        QTest::newRow("delete with folder") << 1 << true << true << 1 << "Delete1";
        // Mode 3 belongs to none of the three items. It is kept as stored, and no item is checked.
        QTest::newRow("unknown mode stays") << 3 << true << true << 3 << "";
    }
    void DisposalModeNeedsItsFolder() {
        QFETCH(int, stored);
        QFETCH(bool, folder_exists);
        QFETCH(bool, folder_given);
        QFETCH(int, mode);
        QFETCH(QString, checked);
        Home h;
        // The gone folder is never created. For example, stored mode 2 with ToMove ending in
        // /gone/ gives mode 0 and an empty ToMove.
        QString folder = folder_exists ? h.dir.path() + "/" : h.dir.path() + "/gone/";
        std::string to_move = folder_given ? folder.toStdString() : std::string();
        h.Put("kirrow.ini", "[File]\r\nOpeMord=" + std::to_string(stored) + "\r\n[Folder]\r\nToMove=" +
                                to_move + "\r\nAutoFolder=" + h.dir.path().toStdString() + "/gone/\r\n");
        auto w = h.Start();
        QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), mode);
        QCOMPARE(Ui(w)->Disposal->ToMove(), folder_exists ? folder : QString());
        // AutoFolder names a missing folder in every row, so it is dropped whatever the mode.
        QCOMPARE(Ui(w)->AutoList->AutoFolder(), QString());
        // Joining the names of all checked items also catches two items checked at once.
        QStringList marks;
        for (QAction* a : {Ui(w)->N13, Ui(w)->Delete1, Ui(w)->GoTo1})
            if (a->isChecked()) marks << a->objectName();
        QCOMPARE(marks.join(","), checked);
    }

    void CurrentFolderShapes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("save_name");
        QTest::newRow("with slash") << "/srv/docs/"
                                    << "/srv/docs/" + kNewDoc;
        QTest::newRow("without slash") << "/srv/docs"
                                       << "/srv/docs/" + kNewDoc;
        // A slash goes before the name when the folder does not end in one, so an empty folder
        // gives "/" and the name.
        QTest::newRow("empty") << ""
                               << "/" + kNewDoc;
    }
    void CurrentFolderShapes() {
        QFETCH(QString, stored);
        QFETCH(QString, save_name);
        Home h;
        h.Put("kirrow.ini", "[Folder]\r\nCurrent=" + stored.toStdString() + "\r\n");
        auto w = h.Start();
        QCOMPARE(Ui(w)->Save1.file_name, save_name);
        // Only the save name gets the added slash; the open dialog's folder is taken as stored.
        QCOMPARE(Ui(w)->Open1.initial_dir, stored);
    }

    void BadPlacementIsIgnored() {
        Home h;
        h.Put("kirrow.ini", "[Form]\r\nWidth=0\r\nHeight=-5\r\nTop=-90000\r\nLeft=-90000\r\n");
        auto w = h.Start();
        // 649 is the built-in width, used here in place of the stored 0.
        QCOMPARE(w->width(), 649);
        QVERIFY(w->x() > -90000);
    }

    void ExitWriteFailure() {
        Home h;
        QDir(h.dir.path()).mkdir("kirrow.ini");  // nothing can be written there
        // The window is made and destroyed in one statement, a start followed at once by an exit.
        h.Start().reset();
        // One message for the whole run: the start meets the same folder in place of the file and
        // says nothing.
        QCOMPARE(h.platform.messages.size(), size_t(1));
        const auto& m = h.platform.messages.back();
        QCOMPARE(m.kind, MsgKind::Error);
        QCOMPARE(m.text, h.Path("kirrow.ini") + " に書き込めません");
        QVERIFY(QFileInfo(h.Path("kirrow.ini")).isDir());
        // The listing also shows that the failed write left no other file behind.
        QStringList left = QDir(h.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        QCOMPARE(left, QStringList{"kirrow.ini"});
    }

    // ---- Control file ----

    void ControlFileReplacesIni() {
        Home h;
        QTemporaryDir move_to;
        // These values differ from what the window must show below, so any of them getting through
        // would be seen.
        h.Put("kirrow.ini",
              "[Log]\r\nOnOff=1\r\n[Form]\r\nWidth=900\r\n[Dialog]\r\n1=0\r\n"
              "[Folder]\r\nAutoFolder=" +
                  h.dir.path().toStdString() + "/\r\n");
        // One value to a line, known by position: clipboard check, current folder, zedu6z check,
        // disposal mode, move folder. " TRUE " shows that blanks and case do not matter.
        h.Put("kirrow.ctr", "false\r\n/srv/ctl\r\n TRUE \r\n2\r\n" + move_to.path().toStdString() + "/\r\n");
        {
            auto w = h.Start();
            // The file is gone after the start that read it, so it applies to one start only.
            QVERIFY(!QFile::exists(h.Path("kirrow.ctr")));
            QVERIFY(!Ui(w)->clipwhath->isChecked());
            QVERIFY(Ui(w)->zedu6zlist->isChecked());
            QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), 2);
            QVERIFY(Ui(w)->GoTo1->isChecked());
            QCOMPARE(Ui(w)->Disposal->ToMove(), move_to.path() + "/");
            QCOMPARE(Ui(w)->Current, QStringLiteral("/srv/ctl"));
            QCOMPARE(Ui(w)->Save1.file_name, "/srv/ctl/" + kNewDoc);
            // The built-in state for what the control file does not carry.
            QVERIFY(!Ui(w)->mnLogOn->isChecked());
            QVERIFY(Ui(w)->mnDlg1->isChecked() && Ui(w)->mnDlg2->isChecked());
            QCOMPARE(w->width(), 649);
            QVERIFY(Ui(w)->AutoList->AutoFolder().isEmpty());
            // The captions lack the colon that a start without a control file gives them, even
            // though a move folder is set.
            QCOMPARE(Ui(w)->N23->text(), QStringLiteral("移動時に使うフォルダの指定"));
            QCOMPARE(Ui(w)->N21->text(), QStringLiteral("自動実行フォルダの指定"));
        }
        // Read after the block has destroyed the window. The defaults passed below differ from the
        // expected values, so a missing key fails the test.
        IniFile ini(h.Path("kirrow.ini"));
        QCOMPARE(ini.ReadBool("ClipBord", "Check", true), false);
        QCOMPARE(ini.ReadBool("Log", "OnOff", true), false);
        QCOMPARE(ini.ReadInteger("File", "OpeMord", 0), 2);
        QCOMPARE(ini.ReadString("Folder", "ToMove", ""), move_to.path() + "/");
        QCOMPARE(ini.ReadString("Folder", "Current", ""), QStringLiteral("/srv/ctl/"));
        QCOMPARE(ini.ReadString("Folder", "AutoFolder", "x"), QString());
    }

    void ControlFileMoveFolderMustExist() {
        Home h;
        // The lines end in a bare LF here. Mode 2 with a missing folder falls back to 0, the same
        // rule as for the ini file.
        h.Put("kirrow.ctr", "a\n/x\n\n2\n" + h.dir.path().toStdString() + "/gone/\n");
        auto w = h.Start();
        QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), 0);
        QVERIFY(Ui(w)->Disposal->ToMove().isEmpty());
        QVERIFY(Ui(w)->N13->isChecked());
    }
};

// Creates the application object that the widgets need before any test runs.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
