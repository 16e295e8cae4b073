// Commands over the core: tag extraction, URL listing with its boxes,
// replace and delete.
#include <QProgressBar>
#include <QTextCursor>

#include "fixture.h"

using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// The leading space is part of the text. NothingToExtract compares it after "Error!!" in the
// result pane, by itself in the message box and after the base address in the log, so trimming it
// here breaks all three.
const QString kNoLinks = QStringLiteral(" リスト化に有効なファイル名が見つかりません");
const QString kNoUrls = QStringLiteral("リスト化対象の拡張子がありませんでした");

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows that its
// namesake fetches. Each test builds its own Window, so options, panes and recorded messages do
// not carry over from one test to the next. Commands run through Trigger, and the checks then read
// the panes, the status texts, the log file and the messages that t.platform recorded instead of
// showing.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void ExtractLinks() {
        Window t;
        t.New();
        // The second tag is in capitals with blanks round its "=", and the first link comes twice.
        // The result must hold y.jpg as well, keep document order and keep the repeated x.html,
        // because extraction does not remove duplicates; listing does that later.
        t.TypeSource(
            "<a href=\"x.html\">Link</a>\n<A HREF = \"y.jpg\">\n<img src=\"a.gif\">\n<a href=\"x.html\">\n");
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.Result(), QStringLiteral("x.html\ny.jpg\nx.html\n"));
        QVERIFY(t.ui->btListing->isEnabled() && t.ui->mnListing->isEnabled());
        QCOMPARE(t.ui.LookOf(t.ui->Ctext), kirrow::app::Look::Active);
        QCOMPARE(t.ui->PB1->value(), 0);
        // Busy calls must have been made, yet the depth must be back at zero, or the window would
        // stay in its busy state after the command.
        QCOMPARE(t.platform.busy_depth, 0);
        QVERIFY(t.platform.busy_calls >= 2);
        QVERIFY(t.platform.messages.empty());
        QVERIFY(t.ui->Btext->document()->isModified());  // untouched
        // With the box ticked the image source joins the links at its place in the document,
        // between y.jpg and the second x.html, not at the end.
        t.ui->cbIMG->setChecked(true);
        t.Trigger(t.ui->mnTag);
        QCOMPARE(t.Result(), QStringLiteral("x.html\ny.jpg\na.gif\nx.html\n"));
    }

    // The extraction begun while a page opens serves only the page as opened:
    // whatever changed before "タグ抽出" gives what extracting afresh gives.
    void ExtractionAfterOpen_data() {
        // The word in "change" selects a branch in ExtractionAfterOpen. The empty string of the
        // first row matches none of them, so that row extracts the page exactly as it was opened.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("base");
        const QString own = "http://srv.example/p/index.html";
        QTest::newRow("nothing") << ""
                                 << "a.jpg\nx.html\n"
                                 << own;
        QTest::newRow("source edited") << "edit"
                                       << "a.jpg\nx.html\nnew.png\n"
                                       << own;
        QTest::newRow("src box") << "img"
                                 << "a.jpg\nb.gif\nx.html\n"
                                 << own;
        QTest::newRow("base typed") << "base"
                                    << "a.jpg\nx.html\n"
                                    << "http://typed.example/";
        QTest::newRow("result font") << "font"
                                     << "a.jpg\nx.html\n"
                                     << own;
        // The second page has no "saved from" comment, so the base must be empty. An address or a
        // link left over from the first page would show here.
        QTest::newRow("opened again") << "reopen"
                                      << "c.png\n"
                                      << "";
    }
    void ExtractionAfterOpen() {
        QFETCH(QString, change);
        QFETCH(QString, result);
        QFETCH(QString, base);
        Window t;
        t.Open(t.File("page.html",
                      "<!-- saved from url=(0031)http://srv.example/p/index.html -->\r\n"
                      "<a href=\"a.jpg\"><img src=\"b.gif\">\r\n<a href=\"x.html\">\r\n"));
        if (change == "edit") {
            // The edit goes through a cursor of its own on the document, so the text changes
            // without a key press in the pane.
            QTextCursor end(t.ui->Btext->document());
            end.movePosition(QTextCursor::End);
            end.insertText("<a href=\"new.png\">\n");
        } else if (change == "img") {
            t.ui->cbIMG->setChecked(true);
        } else if (change == "base") {
            t.ui->Edit1->setText("http://typed.example/");
        } else if (change == "font") {
            QFont bigger = t.ui->Ctext->font();
            // The size is raised relative to the current one, so the font differs whatever the
            // default is. The last check of this test then needs the result document to carry the
            // new font, which a document prepared before the change would not.
            bigger.setPointSize(bigger.pointSize() + 4);
            t.ui->Ctext->setFont(bigger);
        } else if (change == "reopen") {
            t.Trigger(t.ui->btClose);
            t.Open(t.File("other.html", "<a href=\"c.png\">\r\n"));
        }
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.Result(), result);
        QCOMPARE(t.ui->Edit1->text(), base);
        if (change == "font") QCOMPARE(t.ui->Ctext->document()->defaultFont(), t.ui->Ctext->font());
    }

    // A page whose text cannot be written back in its code page is refused
    // as before, though its own bytes could have been extracted.
    void ExtractionAfterOpenOfUnwritablePage() {
        Window t;
        // A hexadecimal escape takes in every hex digit that follows, and the dot ends it here. A
        // name starting with a digit or with a to f would need a split literal. The second link is
        // plain ASCII, so an empty result shows that the whole page is refused, not just the one
        // line.
        t.Open(t.File("page.html", "<a href=\"\x85\x40.jpg\">\r\n<a href=\"b.jpg\">\r\n"));
        t.Trigger(t.ui->btTag);
        QVERIFY(t.Result().isEmpty());
        QCOMPARE(t.LastMessage().text, QStringLiteral("Shift-JIS で表せない文字があるため処理できません。"));
    }

    // Closing the window while an extraction begun at opening still works.
    void CloseWhileExtractionAheadWorks() {
        // The page grows to at least 4 << 20 = 4194304 bytes, to give the extraction enough work
        // to be still running when the window goes. The rounds repeat this because the timing
        // varies. There is no comparison: the test passes if destroying the window neither crashes
        // nor hangs.
        std::string page;
        for (int i = 0; page.size() < (4u << 20); ++i)
            page += "<a href=\"p" + std::to_string(i) + ".jpg\">\r\n";
        for (int round = 0; round < 3; ++round) {
            Window t;
            t.Open(t.File("big.html", page));
            t.w.reset();
        }
    }

    void NothingToExtract() {
        Window t;
        // Logging is switched on before the command so that the failure leaves a line in the log
        // to read back.
        t.ui->mnLogOn->trigger();
        t.New();
        t.ui->Edit1->setText("http://base/");
        t.TypeSource("<p>none</p>\n");
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.Result(), "Error!!" + kNoLinks + "\n");
        QVERIFY(t.ui->btListing->isEnabled());
        const auto& m = t.LastMessage();
        QCOMPARE(m.text, kNoLinks);
        QCOMPARE(m.kind, MsgKind::Notice);
        QCOMPARE(m.caption, QStringLiteral("Kirrow"));
        QCOMPARE(m.buttons, kirrow::platform::kOk);
        QCOMPARE(m.pos, t.ui.NoticePosition());
        QString log = QString::fromUtf8(Window::Read(t.ui->LogFileName));
        // Only the end of the log is compared, so whatever stands before ": Error" in the line is
        // left open.
        QVERIFY2(log.endsWith(": Error http://base/" + kNoLinks + "\r\n"), qPrintable(log));
        // Without the dialog option only the pane and the log report it.
        t.ui->mnDlg1->trigger();
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.platform.messages.size(), size_t(1));
    }

    // With an empty source the command returns before it does anything: the old result stays, no
    // busy call is made and listing stays disabled. Text put into the result pane directly does
    // not enable listing, which is why other tests call EnableResultPane.
    void EmptySourceExtractsNothing() {
        Window t;
        t.New();
        t.ui->Ctext->setPlainText("keep\n");
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.Result(), QStringLiteral("keep\n"));
        QVERIFY(!t.ui->btListing->isEnabled());
        QCOMPARE(t.platform.busy_calls, 0);
    }

    void ListWorkedExample() {
        Window t;
        t.ui->mnLogOn->trigger();
        t.Open(t.File("index.htm", "<p>"));
        t.ui->Ctext->setPlainText("a.jpg\nb.JPEG\nc.gif\nd.html\ne\na.jpg\n");
        t.ui.EnableResultPane(true);
        t.ui->Edit1->setText("http://srv.example/p/index.html");
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.Source(), QStringLiteral("http://srv.example/p/a.jpg\nhttp://srv.example/p/b.JPEG\n"));
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = 2"));
        QCOMPARE(t.ui->CurrentFileName, t.files.filePath("index.lst"));
        QCOMPARE(t.Header(0), t.files.filePath("index.lst"));
        QCOMPARE(t.ui->Save1.filter_index, 2);
        QVERIFY(t.ui->btUndo->isEnabled());
        QVERIFY(!t.ui->Btext->document()->isModified());
        QString log = QString::fromUtf8(Window::Read(t.ui->LogFileName));
        QVERIFY2(log.endsWith(":        http://srv.example/p/index.html 2個のデータをリスト化\r\n"),
                 qPrintable(log));
        QCOMPARE(t.Result(), QStringLiteral("a.jpg\nb.JPEG\nc.gif\nd.html\ne\na.jpg\n"));
    }

    void NothingToList() {
        Window t;
        t.ui->mnLogOn->trigger();
        t.New();
        t.ui->Edit1->setText("http://srv.example/");
        t.ui->Ctext->setPlainText("a.png\n");
        t.ui.EnableResultPane(true);
        t.Trigger(t.ui->mnListing);
        // The failure text replaces the source, and the document is still renamed to .lst with a
        // count of 0, just as after a successful listing.
        QCOMPARE(t.Source(), kNoUrls + "\n");
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = 0"));
        QVERIFY(t.ui->CurrentFileName.endsWith("新規文書.lst"));
        QCOMPARE(t.LastMessage().text, kNoUrls);
        QCOMPARE(t.LastMessage().kind, MsgKind::Notice);
        QString log = QString::fromUtf8(Window::Read(t.ui->LogFileName));
        // The blank after "Error" is the full-width one here, while the extraction failure in
        // NothingToExtract logs an ordinary space. The two texts must stay different.
        QVERIFY2(log.endsWith(": Error　http://srv.example/" + kNoUrls + "\r\n"), qPrintable(log));
        t.ui->mnDlg2->trigger();
        t.Trigger(t.ui->mnListing);
        QCOMPARE(t.platform.messages.size(), size_t(1));
    }

    // The checks run in a fixed order. Two empty panes end the command silently, then a ticked CB3
    // without an extension stops it with a notice, then a missing base raises a question. Both
    // later faults are present at the first notice, and it is still the last message, so the
    // question did not follow it.
    void ListingChecks() {
        Window t;
        t.New();
        t.Trigger(t.ui->btMakListOll);  // both panes empty: nothing at all
        QVERIFY(t.platform.messages.empty());
        QVERIFY(!t.ui->btUndo->isEnabled());
        t.ui->Ctext->setPlainText("a.jpg\n");
        t.ui.EnableResultPane(true);
        t.ui->CB3->setChecked(true);
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.LastMessage().text, QStringLiteral("指定拡張子が未入力です。"));
        QCOMPARE(t.LastMessage().kind, MsgKind::Notice);
        QCOMPARE(t.Source(), QString());
        t.ui->CB3->setChecked(false);
        // The answer has to be queued before the command runs, because the question is asked and
        // answered inside Trigger. "No" must leave the source and the undo alone; "Yes" lists the
        // name without a base in front.
        t.platform.answers = {Answer::No};
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.LastMessage().text,
                 QStringLiteral("ベースアドレスが入力されていません。このまま処理してかまいませんか？"));
        QCOMPARE(t.LastMessage().kind, MsgKind::Warning);
        QCOMPARE(t.LastMessage().buttons, kirrow::platform::kYes | kirrow::platform::kNo);
        QCOMPARE(t.LastMessage().pos, t.ui.DialogPosition());
        QCOMPARE(t.Source(), QString());
        QVERIFY(!t.ui->btUndo->isEnabled());
        t.platform.answers = {Answer::Yes};
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.Source(), QStringLiteral("a.jpg\n"));
    }

    // The bad escape shows up only once listing has begun, so the undo is already enabled when the
    // error comes. The source and the document name must still be the old ones.
    void InvalidEscapeStopsListing() {
        Window t;
        t.New();
        t.TypeSource("before\n");
        t.ui->Ctext->setPlainText("a.jpg\n");
        t.ui.EnableResultPane(true);
        t.ui->Edit1->setText("http://srv.example/%zz/");
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(t.LastMessage().text, QStringLiteral("'$zz' は整数ではありません"));
        QCOMPARE(t.Source(), QStringLiteral("before\n"));
        QVERIFY(t.ui->btUndo->isEnabled());
        QVERIFY(t.ui->CurrentFileName.endsWith("新規文書.txt"));
    }

    void ExtractAndListAtOnce() {
        Window t;
        t.New();
        t.ui->Edit1->setText("http://srv.example/");
        // The links are given as b, C, a and expected as a, b, C. The list is sorted without
        // regard to case; by character code C.jpg would come first.
        t.TypeSource("<a href=\"b.jpg\"><a href=\"C.jpg\"><a href=\"a.jpg\">\n");
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(
            t.Source(),
            QStringLiteral("http://srv.example/a.jpg\nhttp://srv.example/b.jpg\nhttp://srv.example/C.jpg\n"));
    }

    void ExtractAndListStopsWhenNothingExtracted() {
        Window t;
        t.New();
        t.ui->mnDlg1->trigger();
        t.ui->CB5->setChecked(true);
        // The failure line would pass the all-extensions filter with this base.
        t.ui->Edit1->setText("http://srv.example/");
        t.TypeSource("<p>no links</p>\n");
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(t.Source(), QStringLiteral("<p>no links</p>\n"));
        QVERIFY(t.Result().startsWith("Error!!"));
        QVERIFY(!t.ui->btUndo->isEnabled());
        QVERIFY(t.ui->CurrentFileName.endsWith("新規文書.txt"));
    }

    // With nothing to extract from, the combined command goes on to list what the result pane
    // already holds. It needs no EnableResultPane call, unlike the separate listing command.
    void ExtractAndListOnEmptySourceListsResult() {
        Window t;
        t.New();
        t.ui->Edit1->setText("http://srv.example/");
        t.ui->Ctext->setPlainText("x.jpg\n");
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(t.Source(), QStringLiteral("http://srv.example/x.jpg\n"));
    }

    void Cp932Document() {
        Window t;
        // <a href="表.jpg"> in CP932; 0x5C is the second byte of 表.
        t.Open(t.File("sjis.html", "<a href=\"\x95\x5c.jpg\">\x93\xfa</a>\r\n"));
        t.ui->Edit1->setText("http://srv.example/");
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(t.Source(), QStringLiteral("http://srv.example/表.jpg\n"));
        // The empty reply accepts the name the save dialog proposes, so the file lands in
        // sjis.lst. The save must write the code page the document was opened in, with CRLF line
        // ends, although the pane shows plain newlines.
        t.platform.save_replies.push_back({});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(Window::Read(t.files.filePath("sjis.lst")),
                 std::string("http://srv.example/\x95\x5c.jpg\r\n"));
    }

    // CB1, CB2 and CB4 can be ticked together, while CB3 and CB5 each stand alone. Ticking CB1
    // after CB3 also empties Edit4. The test clicks the boxes as a user would, because the order
    // of clicks decides what is cleared.
    void BoxHandlers() {
        Window t;
        auto w = t.ui;
        w->Edit4->setText("png");
        t.Click(w->CB3);
        t.Click(w->CB1);
        QVERIFY(w->CB1->isChecked() && !w->CB3->isChecked());
        QCOMPARE(w->Edit4->text(), QString());
        t.Click(w->CB2);
        QVERIFY(w->CB1->isChecked() && w->CB2->isChecked());
        t.Click(w->CB4);
        QVERIFY(w->CB4->isChecked());
        QVERIFY(w->CB1->isChecked() && w->CB2->isChecked());
        t.Click(w->CB5);
        QVERIFY(w->CB5->isChecked() && !w->CB1->isChecked() && !w->CB2->isChecked() && !w->CB4->isChecked());
        t.Click(w->CB3);
        QVERIFY(w->CB3->isChecked() && !w->CB5->isChecked());
        t.Click(w->CB3);  // unchecking does nothing more
        QVERIFY(!w->CB3->isChecked());
    }

    void Replace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("del");
        QTest::addColumn<QString>("expected");
        // The match takes the first two letters and the search goes on behind it, so the third "a"
        // stays: "b" plus "a". The final newline is added by the command.
        QTest::newRow("no overlap") << "aaa"
                                    << "aa"
                                    << "b" << false << "ba\n";
        // Each "a" of the original is replaced once, giving four letters. A search that went back
        // into the inserted text would find new matches without end.
        QTest::newRow("inserted text not searched") << "aa"
                                                    << "a"
                                                    << "aa" << false << "aaaa\n";
        QTest::newRow("case sensitive") << "href HREF"
                                        << "HREF"
                                        << "x" << false << "href x\n";
        QTest::newRow("delete to empty line") << "abc"
                                              << "abc"
                                              << "" << true << "\n";
        // An empty line already in the source is dropped even though nothing matches, whereas the
        // row above keeps a line that only became empty through the deletion.
        QTest::newRow("empty lines dropped") << "a\n\nb\n"
                                             << "z"
                                             << "y" << false << "a\nb\n";
        // The blank belongs to the search text. If it were trimmed, the "a" of "ab" would match as
        // well.
        QTest::newRow("trailing blank") << "a b ab"
                                        << "a "
                                        << "-" << false << "-b ab\n";
        QTest::newRow("japanese") << "日本日本"
                                  << "本"
                                  << "x" << false << "日x日x\n";
    }
    void Replace() {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(bool, del);
        QFETCH(QString, expected);
        Window t;
        t.New();
        t.TypeSource(text);
        t.ui->Edit2->setText(search);
        t.ui->Edit3->setText(replacement);
        t.Trigger(del ? t.ui->btCUT : t.ui->btREP);
        QCOMPARE(t.Source(), expected);
        QVERIFY(t.ui->btUndo->isEnabled());
        // The undo gives back the text with a final newline even where the row had none.
        t.Trigger(t.ui->btUndo);
        QCOMPARE(t.Source(), text.endsWith('\n') ? text : text + "\n");
    }

    void ReplaceChecks() {
        Window t;
        t.New();
        t.Trigger(t.ui->mnRep);  // empty source: no message
        QVERIFY(t.platform.messages.empty());
        t.TypeSource("abc\n");
        t.ui->Edit2->setText("b");
        t.Trigger(t.ui->mnRep);
        QCOMPARE(t.LastMessage().text, QStringLiteral("対象文字が未入力です"));
        QCOMPARE(t.LastMessage().kind, MsgKind::Notice);
        QCOMPARE(t.LastMessage().pos, t.ui.NoticePosition());
        QCOMPARE(t.Source(), QStringLiteral("abc\n"));
        QVERIFY(!t.ui->btUndo->isEnabled());
        t.Trigger(t.ui->mnDel);  // deleting needs no replacement
        QCOMPARE(t.Source(), QStringLiteral("ac\n"));
        t.ui->Edit2->clear();
        t.Trigger(t.ui->btCUT);
        // The two messages are the missing replacement and, now, the empty search text. The
        // deletion in between added none.
        QCOMPARE(t.platform.messages.size(), size_t(2));
    }
};

// The class is declared in a .cpp file, so the moc output must be included after it for its slots
// to be found.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
