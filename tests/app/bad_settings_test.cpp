// Settings files the program did not write: truncated and garbled ini files,
// very long values, control files of odd shapes. The start never fails, no
// message shows, whatever cannot be read keeps its default, and the exit
// writes a whole ini file again.
#include <QTemporaryDir>

#include <memory>

#include "fixture.h"
#include "rules/ini_file.h"

using kirrow::platform::IniFile;
using kirrow::test::Ui;
using kirrow::test::Window;

namespace {

// Starts the main window on settings files laid in a temporary home folder and compares what its
// widgets show with a start that finds no such files. Home owns the folder and the scripted
// platform; Shown is a comparable snapshot of the widgets. The ini tests that compare whole states
// go through StartAndRestart, which destroys the window so that the exit writes the ini file, then
// starts on that file again. The control-file tests start the window themselves. A Home has to be
// declared before the window made from it, so that folder and platform outlive the exit.
struct Home {
    QTemporaryDir dir;
    kirrow::platform::ScriptedPlatform platform;

    QString Path(const QString& name) const { return dir.filePath(name); }
    // Opened without QIODevice::Text and written by length, so CR, LF and NUL bytes reach the disk
    // exactly as given. A failed QVERIFY leaves just this helper; the calling test runs on, marked
    // as failed.
    void Put(const QString& name, const std::string& bytes) const {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::unique_ptr<kirrow::app::TFmMein> Start() {
        // Environment variables belong to the whole process, so they are set again at every start;
        // otherwise a start could read the folder of an earlier test.
        qputenv("KIRROW_HOME", dir.path().toUtf8());
        qputenv("HOME", dir.path().toUtf8());
        auto w = std::make_unique<kirrow::app::TFmMein>(platform);
        w->show();
        return w;
    }
};

// What a start shows of the stored settings.
struct Shown {
    bool dlg1, dlg2, log, watch, zedu6z;
    int mode;
    QSize size;
    QString current, to_move, auto_folder;

    // The braces fill the fields by position, so their order has to match the declarations.
    // Reading the widgets also catches a setting that was read but not applied.
    static Shown Of(const kirrow::app::TFmMein& w) {
        return {Ui(w)->mnDlg1->isChecked(),
                Ui(w)->mnDlg2->isChecked(),
                Ui(w)->mnLogOn->isChecked(),
                Ui(w)->clipwhath->isChecked(),
                Ui(w)->zedu6zlist->isChecked(),
                static_cast<int>(Ui(w)->Disposal->OpeMord()),
                w.size(),
                Ui(w)->Current,
                Ui(w)->Disposal->ToMove(),
                Ui(w)->AutoList->AutoFolder()};
    }
    bool operator==(const Shown&) const = default;
};

// A literal's bytes, NULs included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, hence N - 1. Giving the length keeps what stands behind
    // an inner NUL, where a plain char pointer would end.
    return QByteArray(text, N - 1);
}

// Strings are cut to 60 characters so that a folder of 1023 bytes does not flood the failure text.
// They go into one arg call together, so a percent sign and digit inside a folder name is not
// taken for a place marker.
QString Describe(const Shown& s) {
    return QString(
               "dlg %1%2 log %3 watch %4 zedu6z %5 mode %6 size %7x%8 current '%9' move '%10' "
               "auto '%11'")
        .arg(s.dlg1)
        .arg(s.dlg2)
        .arg(s.log)
        .arg(s.watch)
        .arg(s.zedu6z)
        .arg(s.mode)
        .arg(s.size.width())
        .arg(s.size.height())
        .arg(s.current.left(60), s.to_move.left(60), s.auto_folder.left(60));
}

// The keys the exit writes.
const char* const kWritten[][2] = {
    {"Dialog", "1"},          {"Dialog", "2"},     {"Form", "Top"},     {"Form", "Left"},
    {"Form", "Width"},        {"Form", "Height"},  {"Log", "OnOff"},    {"ClipBord", "Check"},
    {"Folder", "Current"},    {"Zedu6z", "Check"}, {"File", "OpeMord"}, {"Folder", "ToMove"},
    {"Folder", "AutoFolder"},
};

// Starts on the files as they are, checks the start, ends the run, checks
// the ini file it wrote and that the next start shows the same.
Shown StartAndRestart(Home& h) {
    Shown first;
    {
        // Leaving the inner block destroys the window, and that exit writes the ini file which the
        // checks below read. `first` stands outside because it is needed after the window is gone.
        auto w = h.Start();
        first = Shown::Of(*w);
    }
    // The test macros contain a plain return, which a function returning Shown does not allow, so
    // the checks sit in lambdas. A failure therefore ends the lambda and not StartAndRestart.
    [&] {
        if (!h.platform.messages.empty()) QFAIL(qPrintable(h.platform.messages.front().text));
        IniFile ini(h.Path("kirrow.ini"));
        for (auto [section, key] : kWritten) QVERIFY2(ini.Has(section, key), key);
    }();
    auto again = h.Start();
    Shown second = Shown::Of(*again);
    second.current = first.current;  // written with a trailing "/"
    [&] { QVERIFY2(second == first, qPrintable(Describe(second) + " / " + Describe(first))); }();
    return first;
}

// A start in an empty folder gives the built-in values. `current` in the result names a folder
// that is deleted with this Home, so the tests replace it in their expected value before they
// compare.
Shown Defaults() {
    Home h;
    auto w = h.Start();
    return Shown::Of(*w);
}

// Eleven settings, whose order is what `read` in TruncatedIni counts: Dialog 1 and 2, then Top,
// Left, Width, Height, then Log, ClipBord, Current, Zedu6z and OpeMord. Reordering the text would
// shift those counts. Line ends take two bytes, which the offsets of the rows rely on.
const std::string kFull =
    "[Dialog]\r\n1=0\r\n2=0\r\n[Form]\r\nTop=40\r\nLeft=30\r\nWidth=700\r\nHeight=500\r\n"
    "[Log]\r\nOnOff=0\r\n[ClipBord]\r\nCheck=0\r\n[Folder]\r\nCurrent=/srv/docs/\r\n"
    "[Zedu6z]\r\nCheck=1\r\n[File]\r\nOpeMord=1\r\n";

}  // namespace

class BadSettingsTest : public QObject {
    Q_OBJECT

    Shown defaults_;

private slots:
    void initTestCase() { defaults_ = Defaults(); }

    // Each row cuts kFull (plus folder keys) short at one place.
    void TruncatedIni_data() {
        QTest::addColumn<int>("keep");         // bytes of kFull kept
        QTest::addColumn<QByteArray>("tail");  // bytes after them
        QTest::addColumn<int>("read");         // settings read before the cut, in file order
        // Offset of a text in kFull, so a row cuts right before it; an added number keeps that
        // many bytes more. at("Top=40") + 4 keeps "Top=" and drops the value, at("[Log]") + 3 ends
        // in "[Lo".
        auto at = [](const char* text) { return static_cast<int>(kFull.find(text)); };
        QByteArray none;
        QTest::newRow("empty file") << 0 << none << 0;
        QTest::newRow("inside the first section name") << 4 << none << 0;
        QTest::newRow("inside a key") << at("2=0") << none << 1;
        QTest::newRow("after an equals sign") << at("Top=40") + 4 << none << 2;
        QTest::newRow("inside a section name") << at("[Log]") + 3 << none << 6;
        QTest::newRow("no line end at the end") << at("[ClipBord]") - 2 << none << 7;
        QTest::newRow("all but the last line end") << int(kFull.size()) - 2 << none << 11;
        // "Current=" is 8 bytes long, so the tail becomes its value. The two bytes after the slash
        // form 日 in Shift-JIS, the last is the first half of another character. `read` stays 8,
        // because the test checks this folder on its own.
        QTest::newRow("cut inside a double-byte character")
            << at("Current=") + 8 << QByteArray("/\x93\xfa\x96") << 8;
    }
    void TruncatedIni() {
        QFETCH(int, keep);
        QFETCH(QByteArray, tail);
        QFETCH(int, read);
        Home h;
        h.Put("kirrow.ini", kFull.substr(0, static_cast<std::size_t>(keep)) + tail.toStdString());
        Shown got = StartAndRestart(h);
        // Settings in the order the file holds them, with the full file's values.
        Shown full{false, false, false, false, true, 1, QSize(700, 500), "/srv/docs/", "", ""};
        Shown want = defaults_;
        want.current = h.dir.path();  // the program's folder
        if (read > 0) want.dlg1 = full.dlg1;
        if (read > 1) want.dlg2 = full.dlg2;
        // Top and Left (2, 3) are checked by the restart only; a lone width
        // or height keeps the other's default.
        if (read > 4) want.size.setWidth(full.size.width());
        if (read > 5) want.size.setHeight(full.size.height());
        if (read > 6) want.log = full.log;
        if (read > 7) want.watch = full.watch;
        if (read > 8) want.current = full.current;
        if (read > 9) want.zedu6z = full.zedu6z;
        // The delete mode needs a move folder, which kFull does not give.
        want.mode = 0;
        if (QTest::currentDataTag() == QByteArray("cut inside a double-byte character")) {
            QVERIFY(got.current.startsWith(QStringLiteral("/日")));
            QVERIFY(got.current.size() <= 3);
            want.current = got.current;
        }
        QVERIFY2(got == want, qPrintable(Describe(got) + " / " + Describe(want)));
    }

    void GarbageValues_data() {
        QTest::addColumn<QByteArray>("value");
        for (const char* v : {"abc", "0x", "0x1g", "1e3", "--1", "+", " 1 2", "\x81", "\x81\x40", "\xff\xfe",
                              "99999999999", "0x123456789", "\"", "\"1", "'1\"", "\x01\x02", "\x1b[0m"}) {
            QTest::newRow(v) << QByteArray(v);
        }
        QTest::newRow("nul inside") << QByteArray("1\0x", 3);
    }
    void GarbageValues() {
        QFETCH(QByteArray, value);
        std::string v = value.toStdString();
        std::string ini;
        std::string section;
        for (auto [s, k] : kWritten) {
            // A header is written when the section changes. kWritten comes to Folder twice with
            // others between, so the file gets two [Folder] sections: Current in the first, ToMove
            // and AutoFolder in the second.
            if (section != s) ini += "[" + std::string(s) + "]\r\n";
            section = s;
            ini += std::string(k) + "=" + v + "\r\n";
        }
        Home h;
        h.Put("kirrow.ini", ini);
        Shown got = StartAndRestart(h);
        Shown want = defaults_;
        want.current = got.current;  // a string takes any text
        QVERIFY2(got == want, qPrintable(Describe(got) + " / " + Describe(want)));
        QVERIFY(!got.current.contains(u'\r') && !got.current.contains(u'\n'));
    }

    // Width has 102400 digits and keeps its default. Current is cut to the slash and 1022 letters.
    // ToMove begins with a folder that exists but names one below it that does not, so it stays
    // empty and OpeMord=2 falls back with it. AutoFolder names the existing folder and is taken.
    void HundredKilobyteValues() {
        QTemporaryDir folder;
        std::string existing = folder.path().toStdString() + "/";
        std::string long_text(100 * 1024, 'v');
        std::string digits(100 * 1024, '7');
        std::string unknown = "Unknown=" + std::string(100 * 1024, 'u');
        Home h;
        h.Put("kirrow.ini", "[Form]\r\nWidth=" + digits + "\r\n[Folder]\r\nCurrent=/" + long_text +
                                "\r\nToMove=" + existing + long_text + "\r\nAutoFolder=" + existing + "\r\n" +
                                unknown + "\r\n[File]\r\nOpeMord=2\r\n[" + long_text + "]\r\n");
        Shown got = StartAndRestart(h);
        Shown want = defaults_;
        // Strings stop at 1023 bytes; a 1023-byte folder does not exist.
        want.current = QString::fromStdString("/" + long_text.substr(0, 1022));
        want.auto_folder = folder.path() + "/";
        QVERIFY2(got == want, qPrintable(Describe(got) + " / " + Describe(want)));
        // Lines the program does not know are kept whole.
        std::string written = Window::Read(h.Path("kirrow.ini"));
        // Searching with the line end included proves that all 102400 letters came through; the
        // cut at 1023 bytes applies to values that are read, not to lines passed on.
        QVERIFY(written.find(unknown + "\r\n") != std::string::npos);
        QVERIFY(written.find("[" + long_text + "]\r\n") != std::string::npos);
    }

    // An editor's byte-order mark is kept, and what follows it stays as it was,
    // even a second mark.
    void ByteOrderMarks() {
        const std::string head = "\xEF\xBB\xBF\xEF\xBB\xBFmine=1\r\n";
        Home h;
        h.Put("kirrow.ini", head + "[Log]\r\nOnOff=0\r\n");
        for (int run = 0; run < 2; ++run) {
            auto w = h.Start();
            QVERIFY(!Ui(w)->mnLogOn->isChecked());
            w.reset();
            QVERIFY(Window::Read(h.Path("kirrow.ini")).starts_with(head + "[Log]\r\nOnOff=0\r\n"));
        }
        QVERIFY(h.platform.messages.empty());
    }

    // ---- Control file ----

    void ControlFileShapes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("watch");
        QTest::addColumn<bool>("zedu6z");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("current");
        QTest::newRow("one line") << Bytes("false\r\n") << false << false << 0 << "";
        QTest::newRow("one line, no line end") << Bytes("false") << false << false << 0 << "";
        QTest::newRow("one empty line") << Bytes("\r\n") << true << false << 0 << "";
        QTest::newRow("two lines, no line end") << Bytes("x\r\n/d") << true << false << 0 << "/d";
        QTest::newRow("four lines, line 4 not a number")
            << Bytes("false\n/c\ntrue\nabc\n") << false << true << 0 << "/c";
        QTest::newRow("four lines, line 4 a number") << Bytes("a\r/c\r\r2\r") << true << false << 2 << "/c";
        QTest::newRow("line 4 with letters after the number")
            << Bytes("a\n/c\n\n1x\n\n") << true << false << 0 << "/c";
        QTest::newRow("line 4 too big") << Bytes("a\n/c\n\n99999999999\n\n") << true << false << 0 << "/c";
        QTest::newRow("line 4 blank") << Bytes("a\n/c\n\n \t \n\n") << true << false << 0 << "/c";
        QTest::newRow("six lines") << Bytes("a\n/f\ntrue\n1\n\nmore\n") << true << true << 1 << "/f";
        QTest::newRow("nul ends the text")
            << Bytes("false\n/g\0\ntrue\n1\n\n") << false << false << 0 << "/g";
        QTest::newRow("binary") << Bytes("\xff\xfe\x00\x01") << true << false << 0 << "";
        // 0x81 opens a double-byte character that a space cannot close, so it becomes one U+FFFD
        // and the space survives; 0xa0 becomes the second.
        QTest::newRow("invalid Shift-JIS")
            << Bytes("a\n/\x81\x20\xa0\n\n0\n\n") << true << false << 0 << "/\uFFFD \uFFFD";
        QTest::newRow("False is not false")
            << Bytes("False\r\n/a\r\ntrue\r\n0\r\n\r\n") << true << true << 0 << "/a";
        QTest::newRow("empty line 1") << Bytes("\r\n/a\r\n\r\n1\r\n\r\n") << true << false << 1 << "/a";
        QTest::newRow("line 5 empty keeps move") << Bytes("true\n\nfalse\n2\n\n") << true << false << 2 << "";
        QTest::newRow("three lines") << Bytes("false\r/b\rtrue\r") << false << true << 0 << "/b";
        QTest::newRow("four lines") << Bytes("x\n/c\nno\n1\n") << true << false << 1 << "/c";
        QTest::newRow("two lines") << Bytes("false\n/d\n") << false << false << 0 << "/d";
        QTest::newRow("empty file") << Bytes("") << true << false << 0 << "";
        QTest::newRow("line 4 not a number") << Bytes("a\n/e\ntrue\ntwo\n\n") << true << true << 0 << "/e";
        QTest::newRow("Shift-JIS folder")
            << Bytes("a\n/\x93\xfa\x96\x7b\n\n0\n\n") << true << false << 0 << "/日本";
    }
    void ControlFileShapes() {
        QFETCH(QByteArray, file);
        QFETCH(bool, watch);
        QFETCH(bool, zedu6z);
        QFETCH(int, mode);
        QFETCH(QString, current);
        Home h;
        // The ini file is not read in a run with a control file.
        h.Put("kirrow.ini", kFull + "[Folder]\r\nAutoFolder=" + h.dir.path().toStdString() + "/\r\n");
        h.Put("kirrow.ctr", file.toStdString());
        auto w = h.Start();
        // The start itself removes the control file, so it serves one run and the next start goes
        // back to the ini file.
        QVERIFY(!QFile::exists(h.Path("kirrow.ctr")));
        QCOMPARE(Ui(w)->clipwhath->isChecked(), watch);
        QCOMPARE(Ui(w)->zedu6zlist->isChecked(), zedu6z);
        QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), mode);
        QCOMPARE(Ui(w)->Current, current);
        QVERIFY(Ui(w)->Disposal->ToMove().isEmpty());
        // The built-in state for everything else.
        QVERIFY(Ui(w)->mnDlg1->isChecked() && Ui(w)->mnDlg2->isChecked());
        QVERIFY(!Ui(w)->mnLogOn->isChecked());
        QCOMPARE(w->size(), defaults_.size);
        QVERIFY(Ui(w)->AutoList->AutoFolder().isEmpty());
        QVERIFY(h.platform.messages.empty());
    }

    // The 1023-byte limit does not hold for control-file lines: the folder arrives whole, and
    // "true" counts behind 102400 blanks. The exit stores the folder in the ini file, and reading
    // it back from there cuts it.
    void ControlFileHundredKilobyteLines() {
        std::string folder = "/" + std::string(100 * 1024, 'c');
        Home h;
        h.Put("kirrow.ctr", std::string(100 * 1024, 'x') + "\r\n" + folder + "\r\n" +
                                std::string(100 * 1024, ' ') + "true\r\n" + std::string(100 * 1024, '1') +
                                "\r\n" + folder + "\r\n");
        {
            auto w = h.Start();
            QVERIFY(Ui(w)->clipwhath->isChecked());
            QVERIFY(Ui(w)->zedu6zlist->isChecked());
            QCOMPARE(Ui(w)->Current, QString::fromStdString(folder));
            QCOMPARE(static_cast<int>(Ui(w)->Disposal->OpeMord()), 0);  // the move folder does not exist
            QVERIFY(Ui(w)->Disposal->ToMove().isEmpty());
        }
        QVERIFY(h.platform.messages.empty());
        // The next start reads the ini file the exit wrote.
        auto w = h.Start();
        QCOMPARE(Ui(w)->Current, QString::fromStdString(folder.substr(0, 1023)));
        QVERIFY(Ui(w)->zedu6zlist->isChecked());
    }
};

QTEST_MAIN(BadSettingsTest)
#include "bad_settings_test.moc"
