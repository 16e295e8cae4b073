// Documents: open, drop, save, close, clear all, end, and code pages.
#include <sys/stat.h>

#include <new>

#include "fixture.h"

using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// Both code pages' traps sit in this sample: the second byte of 表 (0x95 0x5C) has the value of an
// ASCII backslash, so code that looks at single bytes would misread the link. It ends in CR LF, so
// opening adds no line end and a save can be compared byte for byte. When editing, remember that a
// hex escape swallows any hex digit that follows it.
const std::string kCp932Page =
    "<p>\x93\xfa\x96\x7b\x8c\xea</p>\r\n<a href=\"\x95\x5c.jpg\">x</a>\r\n";  // 日本語, 表.jpg

}  // namespace

// Runs documents through a real window and real files, with the dialogs played from queues in the
// fixture's platform. Replies and answers have to be queued before the action that asks for them;
// afterwards a test reads the recorded messages, the window's state and the bytes on disk. Each
// test builds its own Window, so no document, queue or folder carries over from one to the next.
class DocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void OpenOneFile() {
        Window t;
        QString path = t.File("page.html", "a\r\nb\r\n");
        t.Open(path);
        QCOMPARE(t.Source(), QStringLiteral("a\nb\n"));
        QCOMPARE(t.ui->CurrentFileName, path);
        // The list of source files ends every path with a semicolon, even when there is only one.
        QCOMPARE(t.ui->Disposal->SourceFiles(), path + ";");
        QCOMPARE(t.Header(0), path);
        QCOMPARE(t.ui->Open1.initial_dir, t.files.path());
        QVERIFY(!t.ui->Btext->document()->isModified());
        QVERIFY(t.platform.open_runs.back().multi_select);
        QCOMPARE(t.platform.open_runs.back().filter_index, 1);
        QVERIFY(t.platform.open_runs.back().filter.startsWith("HTML(*.htm,*.html,*.shtml)|"));
    }

    // Any line ends show as one break each, every line ended; saving writes CR LF.
    void OpenEndsEveryLine_data() {
        // The columns are the bytes on disk, the text shown after opening, and the bytes written
        // when that text is saved unchanged.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        // Lone CR, lone LF and CR LF each count as one break, and the unended "d" gains one, so
        // four lines are shown and four CR LF pairs are saved.
        QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << "a\nb\nc\nd\n"
                               << QByteArray("a\r\nb\r\nc\r\nd\r\n");
        QTest::newRow("cr at the end") << QByteArray("x\r") << "x\n" << QByteArray("x\r\n");
        // Reads as CR LF, CR, CR LF: three breaks. Taking the middle CR as a break of its own must
        // not split the pair after it.
        QTest::newRow("empty lines") << QByteArray("\r\n\r\r\n") << "\n\n\n" << QByteArray("\r\n\r\n\r\n");
        QTest::newRow("no line end") << QByteArray("\xE6\x97\xA5") << "日\n"
                                     << QByteArray("\xE6\x97\xA5\r\n");
        // The breaks are converted between two-byte characters, and the text goes back out in
        // CP932, not UTF-8.
        QTest::newRow("cp932") << QByteArray("\x93\xfa\r\x96\x7b") << "日\n本\n"
                               << QByteArray("\x93\xfa\r\n\x96\x7b\r\n");
    }
    void OpenEndsEveryLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        Window t;
        t.Open(t.File("a.txt", bytes.toStdString()));
        QCOMPARE(t.Source(), shown);
        QString path = t.files.filePath("saved.txt");
        // A reply holds whether the dialog was accepted, the chosen files, and the file types
        // picked while it was open. Saving under a second name keeps the opened file out of the
        // comparison.
        t.platform.save_replies.push_back({true, {path}, {}});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(QByteArray::fromStdString(Window::Read(path)), saved);
    }

    void NulBytesInHtmlAndText() {
        Window t;
        // The explicit length of 6 is needed: built from the bare literal, the string would stop
        // at the NUL and hold only "x".
        t.Open(t.File("a.html", std::string("x\0y\r\nz", 6)));
        QCOMPARE(t.Source(), QStringLiteral("x y\nz\n"));
        t.Trigger(t.ui->btClose);
        t.Open(t.File("a.txt", std::string("x\0y\r\nz", 6)));
        // In a text file the NUL ends the content, so "y" and "z" are lost, whereas the HTML page
        // above shows it as a space and reads on.
        QCOMPARE(t.Source(), QStringLiteral("x\n"));
    }

    void TinyHtmlIsUnreadable() {
        Window t;
        t.Open(t.File("a.htm", "x"));
        // The notice becomes the document's text, with a line end like any other opened content;
        // it is not looked for among the messages.
        QCOMPARE(t.Source(), QStringLiteral("当該ファイルは正常に読み出せません\n"));
    }

    void MissingFileBecomesEmptyDocument() {
        Window t;
        QString path = t.files.filePath("gone.txt");
        t.Open(path);
        QCOMPARE(t.platform.messages.size(), size_t(1));
        const auto& m = t.LastMessage();
        QCOMPARE(m.kind, MsgKind::Error);
        QCOMPARE(m.buttons, kirrow::platform::kYes);
        QCOMPARE(m.pos, t.ui.DialogPosition());
        QCOMPARE(
            m.text,
            QStringLiteral(
                "指定ファイル "
                "gone."
                "txtは保存の途中でした。処理により当該ファイルは失われたため、再度保存を実行してください。"));
        QCOMPARE(t.Source(), QString());
        // The document is empty but still takes the missing file's name.
        QCOMPARE(t.ui->CurrentFileName, path);
        // The busy state has to be left on the failing path too, or the window would stay busy
        // after the message.
        QCOMPARE(t.platform.busy_depth, 0);
    }

    void FifoIsRefusedWithoutWaiting() {
        Window t;
        QString path = t.files.filePath("fifo.txt");
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        t.Open(path);  // no writer: a blocking open would never return
        QCOMPARE(t.platform.messages.size(), size_t(1));
        // A FIFO gets the same message as a missing file, although its name exists in the folder.
        QVERIFY(t.LastMessage().text.startsWith(QStringLiteral("指定ファイル fifo.txtは保存の途中でした。")));
        QCOMPARE(t.Source(), QString());
    }

    void HugePageIsRefused() {
        Window t;
        QString path = t.File("huge.html", "");
        // 5 << 30 is 5,368,709,120 bytes, above the 4 GB limit. The qint64 is needed because the
        // shift would overflow a 32-bit int.
        QVERIFY(QFile::resize(path, qint64{5} << 30));  // sparse: no disk used
        t.Open(path);
        QCOMPARE(t.LastMessage().text, "ﾌｧｲﾙ " + path + " は 4 GB を超えるため読み込めません");
        QCOMPARE(t.Source(), QString());
    }

    // Opening several files is all or nothing: b.txt can be read, but the failure of the huge page
    // must leave the text, the source list and the code page of the open document as they were.
    void FailedFileAmongSeveralKeepsTheDocument() {
        Window t;
        QString path = t.File("a.txt", "\xE6\x97\xA5\r\n");  // UTF-8
        t.Open(path);
        QString huge = t.File("huge.html", "");
        QVERIFY(QFile::resize(huge, qint64{5} << 30));
        // The drop goes through Run so that a failure thrown inside it ends as a message, as the
        // allocation test below shows for bad_alloc.
        t.w->Run([&] { t.ui.DropDst1FileDrop({t.File("b.txt", "b"), huge}); });
        QCOMPARE(t.LastMessage().text, "ﾌｧｲﾙ " + huge + " は 4 GB を超えるため読み込めません");
        QCOMPARE(t.Source(), QStringLiteral("日\n"));
        QCOMPARE(t.ui->Disposal->SourceFiles(), path + ";");
        QCOMPARE(t.ui->DocCodePage, kirrow::CodePage::Utf8);
    }

    void FailedAllocationHasItsOwnMessage() {
        Window t;
        t.Open(t.File("a.txt", "a\r\n"));
        // The exception must not escape from Run; it becomes an error message and the open
        // document survives.
        t.w->Run([] { throw std::bad_alloc(); });
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(t.LastMessage().text, QStringLiteral("メモリが足りません。処理を中止しました。"));
        QCOMPARE(t.Source(), QStringLiteral("a\n"));
    }

    void LfLinesSaveWithCrLf() {
        Window t;
        QString path = t.File("a.txt", "a\nb");
        t.Open(path);
        QCOMPARE(t.Source(), QStringLiteral("a\nb\n"));
        // A default reply accepts the dialog with the name it offers, so the file is written back
        // over itself.
        t.platform.save_replies.push_back({});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(Window::Read(path), std::string("a\r\nb\r\n"));
    }

    void SaveKeepsBytesAndCodePage_data() {
        // Each row ends in CR LF, because opening would otherwise add a line end and the saved
        // bytes would differ. The BOM row also shows that the mark is written back.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cp932") << "sjis.html" << QByteArray::fromStdString(kCp932Page);
        QTest::newRow("utf8 with bom") << "bom.txt" << QByteArray("\xEF\xBB\xBFh\xC3\xA9\r\n");
        QTest::newRow("utf8") << "u.txt" << QByteArray("\xE6\x97\xA5\r\nx\r\n");
        QTest::newRow("ascii") << "a.lst" << QByteArray("http://a/b.jpg\r\n");
    }
    void SaveKeepsBytesAndCodePage() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        Window t;
        QString path = t.File(name, bytes.toStdString());
        t.Open(path);
        // A new name makes sure the bytes compared were written by this save and are not those of
        // the original.
        QString saved = t.files.filePath("saved-" + name);
        t.platform.save_replies.push_back({true, {saved}, {}});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(QByteArray::fromStdString(Window::Read(saved)), bytes);
    }

    void Cp932IsDecodedForDisplay() {
        Window t;
        t.Open(t.File("sjis.html", kCp932Page));
        QVERIFY(t.Source().contains(QStringLiteral("日本語")));
        QVERIFY(t.Source().contains(QStringLiteral("表.jpg")));
        QCOMPARE(t.ui->DocCodePage, kirrow::CodePage::Cp932);
    }

    void UnencodableCp932OffersUtf8() {
        Window t;
        QString path = t.File("sjis.txt", kCp932Page);
        t.Open(path);
        // The emoji has no CP932 code, so this text cannot be saved in the page's own code page.
        t.TypeSource(QStringLiteral("日本語 \U0001F600\n"));
        t.platform.save_replies.push_back({});
        // Declining UTF-8 must write nothing and leave the document marked as modified, so the
        // change can still be saved later.
        t.platform.answers = {Answer::No};
        t.Trigger(t.ui->BtSave);
        QCOMPARE(t.LastMessage().kind, MsgKind::Confirmation);
        QCOMPARE(Window::Read(path), kCp932Page);
        QVERIFY(t.ui->Btext->document()->isModified());
        // The second attempt opens the save dialog again, so it needs a reply of its own besides
        // the answer.
        t.platform.save_replies.push_back({});
        t.platform.answers = {Answer::Yes};
        t.Trigger(t.ui->BtSave);
        // The whole text is now UTF-8, including the characters CP932 could have held.
        QCOMPARE(Window::Read(path), std::string("日本語 \U0001F600\r\n"));
        QVERIFY(!t.ui->Btext->document()->isModified());
    }

    void FailedSaveKeepsFlag() {
        Window t;
        t.Open(t.File("a.txt", "a\r\n"));
        t.TypeSource("changed\n");
        t.platform.save_replies.push_back({true, {t.files.filePath("no/such/folder/a.txt")}, {}});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QVERIFY(t.LastMessage().text.contains("を作成できません"));
        // If the flag were cleared here, closing would not ask and the edit would be lost.
        QVERIFY(t.ui->Btext->document()->isModified());
    }

    void SaveReplacesWholeFile() {
        Window t;
        QString path = t.File("a.txt", "old old old old\r\n");
        t.Open(path);
        // The new content is 5 bytes against the old 17, so a write that did not replace the whole
        // file would leave a tail of the old text.
        t.TypeSource("new\n");
        t.platform.save_replies.push_back({});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(Window::Read(path), std::string("new\r\n"));
        // No temporary file stays behind.
        QCOMPARE(QDir(t.files.path()).entryList(QDir::Files), QStringList{"a.txt"});
    }

    void DropSortedFiles() {
        Window t;
        QString b = t.File("b.txt", "y");
        QString a = t.File("a.txt", "x");
        // The files are passed in reverse order on purpose: the result must be sorted by name, and
        // the first after sorting gives the document its name.
        t.w->OpenAtStart({b, a});
        // With several files each one is followed by an extra empty line, so "x" becomes "x\n\n";
        // a file opened alone gets just its line end.
        QCOMPARE(t.Source(), QStringLiteral("x\n\ny\n\n"));
        QCOMPARE(t.ui->CurrentFileName, a);
        QCOMPARE(t.ui->Disposal->SourceFiles(), a + ";" + b + ";");
        QVERIFY(!t.ui->Btext->document()->isModified());
    }

    void DropShortcutSetsBase() {
        Window t;
        t.ui->Btext->setPlainText("keep");
        // The spaces before the key and after the address are part of the test: neither may end up
        // in the base field.
        QString url = t.File("site.url", "[InternetShortcut]\r\n  URL=http://srv.example/p/ \r\n");
        t.ui.DropDst1FileDrop({url});
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://srv.example/p/"));
        QCOMPARE(t.ui.LookOf(t.ui->Edit1), kirrow::app::Look::Active);
        // A shortcut only sets the base; it is not opened as a document, so the text stays and no
        // file name is set.
        QCOMPARE(t.Source(), QStringLiteral("keep"));
        QCOMPARE(t.ui->CurrentFileName, QString());
    }

    // A drop replaces the open document; unsaved changes are asked about
    // first, as closing does (Cancel keeps the document, Yes saves it).
    void DropReplacesOpenDocument_data() {
        QTest::addColumn<bool>("edited");
        // Answers travel as ints in the test data and are cast back to Answer below. An empty list
        // means no question may be asked.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("unmodified: no question") << false << QList<int>{} << true;
        QTest::newRow("modified, no") << true << QList<int>{int(Answer::No)} << true;
        QTest::newRow("modified, cancel") << true << QList<int>{int(Answer::Cancel)} << false;
        QTest::newRow("modified, yes: saved") << true << QList<int>{int(Answer::Yes)} << true;
    }
    void DropReplacesOpenDocument() {
        QFETCH(bool, edited);
        QFETCH(QList<int>, answers);
        QFETCH(bool, replaced);
        Window t;
        QString one = t.File("one.txt", "1");
        t.Open(one);
        if (edited) t.TypeSource("edited");
        for (int a : answers) t.platform.answers.push_back(static_cast<Answer>(a));
        // Queued in every row, but needed only where Yes leads on to the save dialog. The empty
        // file list accepts the offered name, so the edit goes back into one.txt.
        t.platform.save_replies.push_back({true, {}, {}});
        QString two = t.File("two.txt", "2");
        t.ui.DropDst1FileDrop({two});
        QCOMPARE(t.platform.messages.size(), size_t(answers.size()));
        if (edited)
            QCOMPARE(t.LastMessage().text, QStringLiteral("文書は保存されていません。変更を保存しますか？"));
        QCOMPARE(t.Source(), replaced ? QStringLiteral("2\n") : QStringLiteral("edited"));
        QCOMPARE(t.ui->Disposal->SourceFiles(), (replaced ? two : one) + ";");
        bool saved = !answers.isEmpty() && answers.front() == int(Answer::Yes);
        // The saved text has no CR LF at its end: line ends are completed on opening, not on
        // saving, and typed text is written with just the breaks it has.
        QCOMPARE(Window::Read(one), std::string(saved ? "edited" : "1"));
        QCOMPARE(t.platform.unscripted, 0);
    }

    void SaveTypeFollowsName() {
        Window t;
        t.Open(t.File("index.html", "x"));
        // Switches to type 2 and then cancels. The suggested name has to follow the type even
        // though nothing is saved: index.html becomes index.lst.
        t.platform.save_replies.push_back({false, {}, {2}});
        t.Trigger(t.ui->BtSave);
        const auto& shown = t.platform.save_runs.back();
        QCOMPARE(shown.filter_index, 6);
        QCOMPARE(shown.default_ext, QStringLiteral("htm"));
        QVERIFY(shown.overwrite_prompt);
        QCOMPARE(t.ui->Save1.file_name, t.files.filePath("index.lst"));
        QCOMPARE(t.ui->Save1.default_ext, QStringLiteral("lst"));
        t.platform.save_replies.push_back({false, {}, {7}});
        t.Trigger(t.ui->BtSave);
        // Type 7 has no extension of its own, so index.lst loses "lst" but keeps the dot.
        QCOMPARE(t.ui->Save1.file_name, t.files.filePath("index."));
    }

    void CloseAsksWhenModified() {
        Window t;
        t.Open(t.File("a.txt", "a"));
        t.TypeSource("b");
        t.platform.answers = {Answer::Cancel};
        t.Trigger(t.ui->btClose);
        const auto& m = t.LastMessage();
        QCOMPARE(m.text, QStringLiteral("文書は保存されていません。変更を保存しますか？"));
        QCOMPARE(m.kind, MsgKind::Confirmation);
        QCOMPARE(m.caption, QStringLiteral("確認"));
        QCOMPARE(m.buttons, kirrow::platform::kYes | kirrow::platform::kNo | kirrow::platform::kCancel);
        QCOMPARE(t.Source(), QStringLiteral("b"));
        QVERIFY(t.ui->btClose->isEnabled());
        // Yes and then cancelling the save dialog stops too.
        t.platform.answers = {Answer::Yes};
        // Yes only leads to the save dialog; if that is cancelled nothing has been saved, so
        // closing must stop or the edit would be lost.
        t.platform.save_replies.push_back({false, {}, {}});
        t.Trigger(t.ui->btClose);
        QCOMPARE(t.Source(), QStringLiteral("b"));
        t.platform.answers = {Answer::No};
        t.Trigger(t.ui->btClose);
        QCOMPARE(t.Source(), QString());
        // Closing also empties the source list, so a later close has no old files left to dispose
        // of.
        QCOMPARE(t.ui->Disposal->SourceFiles(), QString());
        QVERIFY(t.ui->BtOpen->isEnabled());
    }

    void ClearAll() {
        Window t;
        t.New();
        // No must leave the document open, which the still enabled close button shows.
        t.platform.answers = {Answer::No};
        t.Trigger(t.ui->tbAllclear);
        QCOMPARE(t.LastMessage().text, QStringLiteral("クリップボードデータとリストデータを全消去します。"));
        QCOMPARE(t.LastMessage().kind, MsgKind::Warning);
        QVERIFY(t.ui->btClose->isEnabled());
        t.platform.answers = {Answer::Yes};
        t.Trigger(t.ui->tbAllclear);
        QVERIFY(!t.ui->btClose->isEnabled());
        QVERIFY(t.ui->tbAllclear->isEnabled());  // the result pane was empty
        t.New();
        // With text in the result pane, clearing empties both panes and disables the command; the
        // first round had only a document to clear.
        t.ui->Ctext->setPlainText("r");
        t.platform.answers = {Answer::Yes};
        t.Trigger(t.ui->tbAllclear);
        QCOMPARE(t.Result(), QString());
        QVERIFY(!t.ui->tbAllclear->isEnabled());
        QVERIFY(!t.ui->btListing->isEnabled());
    }

    // The end command and the window's close request ask the same one
    // question, and only about unsaved changes; Cancel keeps the window.
    void EndAsksOnlyWhenModified_data() {
        QTest::addColumn<bool>("end_command");
        QTest::addColumn<bool>("edited");
        // An answer of -1 stands for no question expected, so nothing is queued in that row.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        // Both ways of ending run through the same three cases, giving six rows whose names carry
        // the way used.
        for (bool end : {true, false}) {
            const char* how = end ? "end command" : "close request";
            QTest::addRow("%s, unmodified", how) << end << false << -1 << true;
            QTest::addRow("%s, cancel", how) << end << true << int(Answer::Cancel) << false;
            QTest::addRow("%s, no", how) << end << true << int(Answer::No) << true;
        }
    }
    void EndAsksOnlyWhenModified() {
        QFETCH(bool, end_command);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        Window t;
        t.New();
        if (edited) t.TypeSource("x");
        if (answer >= 0) t.platform.answers = {static_cast<Answer>(answer)};
        if (end_command) {
            t.Trigger(t.ui->mnEnd);
        } else {
            // close() sends the widget a close event, which the window can refuse; that is how
            // Cancel keeps it visible.
            t.w->close();
        }
        QCOMPARE(t.w->isVisible(), !closed);
        QCOMPARE(t.platform.messages.size(), size_t(edited ? 1 : 0));
        QCOMPARE(t.platform.unscripted, 0);
    }

    void NewDocumentIsUtf8() {
        Window t;
        // The CP932 page is opened first so that its code page would show up if closing or
        // starting a new document failed to reset it.
        t.Open(t.File("sjis.html", kCp932Page));
        t.Trigger(t.ui->btClose);
        t.New();
        QCOMPARE(t.ui->DocCodePage, kirrow::CodePage::Utf8);
    }
};

// Supplies a main that creates the application object and runs the private slots. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
