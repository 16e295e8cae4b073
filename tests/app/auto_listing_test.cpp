// The automatic listing mode: the names looked for, the candidate rule that
// keeps the search inside the folder, the run on a copied address, and the
// mode items with their picker.
#include <QDir>

#include "rules/saved_page.h"
#include "dialogs/tfm_down.h"
#include "fixture.h"
#include "picker_script.h"
#include "text/errors.h"

using kirrow::app::Look;
using kirrow::platform::MsgKind;
using kirrow::test::CancelPicker;
using kirrow::test::PickFolder;
using kirrow::test::Ui;
using kirrow::test::Window;

namespace {

// One link to a file beside the page and one into a subfolder, both relative, so that the lists
// show whether they were joined to the copied address.
const std::string kPage = "<a href=\"a.jpg\">a</a>\r\n<a href=\"sub/b.jpg\">b</a>\r\n";

// A window in the automatic mode over the folder `auto` of its files.
struct AutoWindow : Window {
    // Kept with its slash at the end, so tests can put a file name straight after it.
    QString folder;
    AutoWindow() {
        QDir(files.path()).mkdir("auto");
        folder = files.filePath("auto") + "/";
        // The folder is set before the mode is switched on, because switching on without one would
        // bring up the picker.
        Ui(w)->AutoList->SetAutoFolder(folder);
        Trigger(Ui(w)->N9);
    }
    QString Page(const QString& name, const std::string& bytes = kPage) {
        return File("auto/" + name, bytes);
    }
    // Copying is what starts a run. The tests look at the window right after this call, so the run
    // is over when it returns.
    void Copy(const QString& address) { platform.clipboard.SetText(address); }
};

}  // namespace

// Most tests here follow one pattern: put pages in the folder, copy an address, then check what
// the run took, what it reported and which files are left. The tests at the end cover the menu
// items, where the mode numbers and the count of picker runs are what matters.
class AutoListingTest : public QObject {
    Q_OBJECT

private slots:
    void FindsCandidatesInOrder() {
        AutoWindow t;
        using kirrow::app::FindSavedPage;
        QCOMPARE(FindSavedPage(t.folder, "page", ".html"), QString());
        // The candidates are put in place from the last to the first, so each new file must win
        // over the one found before it.
        QString second = t.Page("page(1).htm");
        QCOMPARE(FindSavedPage(t.folder, "page", ".html"), second);
        QString first = t.Page("page.htm");
        QCOMPARE(FindSavedPage(t.folder, "page", ".html"), first);
        QDir(t.folder).mkdir("page.html");  // a folder is no saved page
        QCOMPARE(FindSavedPage(t.folder, "page", ".html"), first);
        // Without a folder nothing is found; an empty folder name must not turn into a search of
        // the current directory.
        QCOMPARE(FindSavedPage(QString(), "page", ".htm"), QString());
    }

    void CopiedAddressIsListed() {
        AutoWindow t;
        QString path = t.Page("page.html");
        t.ui->Edit1->setText("old");
        t.Copy("http://host/dir/page.html");
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://host/dir/page.html"));
        QCOMPARE(t.Result(), QStringLiteral("a.jpg\nsub/b.jpg\n"));
        QCOMPARE(t.Source(), QStringLiteral("http://host/dir/a.jpg\nhttp://host/dir/sub/b.jpg\n"));
        // The entry for the page ends in a semicolon, and the page is now the document's source,
        // open to the disposal chosen in the menu.
        QCOMPARE(t.ui->Disposal->SourceFiles(), path + ";");
        QCOMPARE(t.ui->CurrentFileName, t.folder + "page.lst");
        QCOMPARE(t.ui.LookOf(t.ui->Btext), Look::Active);
        QVERIFY(t.platform.messages.empty());
        QVERIFY(QFile::exists(path));
    }

    void OpenDocumentIsReplacedWithoutDisposal() {
        AutoWindow t;
        QString old_doc = t.File("old.html", "<p>");
        t.Open(old_doc);
        // With deletion chosen, an ordinary disposal of the old document would remove old.html.
        // The run must replace it without doing so.
        t.ui->Delete1->trigger();
        t.TypeSource("changed\n");
        QString page = t.Page("page.htm");
        t.Copy("http://host/page.html");
        // Only the new page is listed. If old.html were still here, a later disposal would take it
        // along.
        QCOMPARE(t.ui->Disposal->SourceFiles(), page + ";");
        QVERIFY(QFile::exists(old_doc));
        // No dialog came up without a scripted reply, so the changed text was replaced without a
        // question.
        QCOMPARE(t.platform.unscripted, 0);
    }

    void StockVariantStocksAndDisposes() {
        AutoWindow t;
        t.Trigger(t.ui->N18);
        QVERIFY(t.ui->N18->isChecked() && !t.ui->N9->isChecked() && !t.ui->N17->isChecked());
        t.ui->Delete1->trigger();
        QString one = t.Page("one.html");
        QString two = t.Page("two.html", "<a href=\"c.jpg\">c</a>\r\n");
        t.Copy("http://host/one.html");
        t.Copy("http://host/two.html");
        // Each copied address adds one entry, in the order of copying, and the second does not
        // overwrite the first.
        QCOMPARE(t.ui->TheStock.Entries().Count(), 2);
        QCOMPARE(QString::fromStdString(t.ui->TheStock.Entries().Get(0)),
                 QStringLiteral("http://host/a.jpg\r\nhttp://host/sub/b.jpg\r\n"));
        QCOMPARE(QString::fromStdString(t.ui->TheStock.Entries().Get(1)),
                 QStringLiteral("http://host/c.jpg\r\n"));
        // The list has gone into the stock, so the source pane is left empty and inactive for the
        // next address.
        QVERIFY(t.Source().isEmpty());
        QCOMPARE(t.ui.LookOf(t.ui->Btext), Look::Inactive);
        QVERIFY(t.ui->btStokOut->isEnabled());
        // In this variant the pages are disposed of as soon as their links are stocked, with no
        // close needed; in CopiedAddressIsListed the page stays.
        QVERIFY(!QFile::exists(one) && !QFile::exists(two));
    }

    void NotFound() {
        AutoWindow t;
        // The log is switched on before the address is copied, or the line checked below would not
        // be written.
        t.ui->mnLogOn->trigger();
        t.Copy("http://host/x/");
        QCOMPARE(t.platform.messages.size(), size_t(1));
        const auto& m = t.LastMessage();
        QCOMPARE(m.kind, MsgKind::Notice);
        QCOMPARE(m.pos, t.ui.NoticePosition());
        QCOMPARE(m.text, "File  " + t.folder +
                             "x.html が見つかりません。\r\n\r\nこのファイルの自動処理を中止します。");
        QString log = QString::fromUtf8(Window::Read(t.ui->LogFileName));
        QVERIFY2(log.endsWith(": 自動実行Error http://host/x/  x.html NOT FOUND\r\n"), qPrintable(log));
        QVERIFY(t.ui->CurrentFileName.isEmpty());
    }

    void AddressCannotReachOutsideTheFolder_data() {
        QTest::addColumn<QString>("address");
        // Decoded, the last part reads "../victim.html". The slash appears only after decoding, so
        // splitting the address at its slashes does not remove it.
        QTest::newRow("escaped slashes") << "http://host/..%2Fvictim.html";
        QTest::newRow("escaped backslash") << "http://host/..%5Cvictim.html";
        QTest::newRow("deep") << "http://host/..%2Fx%2Fvictim.html";
        // Here the last part is ".." itself, with no file name behind it.
        QTest::newRow("parent itself") << "http://host/a/..";
    }
    void AddressCannotReachOutsideTheFolder() {
        QFETCH(QString, address);
        AutoWindow t;
        // Deletion is switched on so that a page wrongly taken from outside would be at risk, not
        // merely listed.
        t.ui->Delete1->trigger();
        // The pages really exist one level above the folder and in x beside it, so "not found" can
        // only come from the names being refused, not from missing files.
        QString victim = t.File("victim.html", kPage);
        QDir(t.files.path()).mkpath("x");
        QString deep = t.File("x/victim.html", kPage);
        t.Copy(address);
        QCOMPARE(t.platform.messages.size(), size_t(1));
        QVERIFY(t.LastMessage().text.contains(" が見つかりません。"));
        QVERIFY(t.ui->CurrentFileName.isEmpty());
        QVERIFY(t.ui->Disposal->SourceFiles().isEmpty());
        QVERIFY(QFile::exists(victim) && QFile::exists(deep));
    }

    void BadEscapeStopsTheRun() {
        AutoWindow t;
        t.Copy("http://host/%zz.html");
        // The field takes the address before the run decodes it, so the address stays visible
        // although the run stops.
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://host/%zz.html"));
        QCOMPARE(t.platform.messages.size(), size_t(1));
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QVERIFY2(t.LastMessage().text.contains("は整数ではありません"), qPrintable(t.LastMessage().text));
        QVERIFY(t.ui->CurrentFileName.isEmpty());
    }

    void BadEscapesStopTheRun_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // The message quotes a dollar sign and up to two characters after the percent sign, as
        // many as there are: "%zz" gives '$zz' and a percent sign at the very end gives '$' alone.
        QTest::newRow("escape at the end") << "http://host/page.html%"
                                           << "'$' は整数ではありません";
        // The digit 2 would be a number by itself, but an escape needs two digits.
        QTest::newRow("one digit at the end") << "http://host/page%2"
                                              << "'$2' は整数ではありません";
        QTest::newRow("not hex") << "http://host/%g0.html"
                                 << "'$g0' は整数ではありません";
        // Read as a signed number, "-1" would pass, so a sign has to be refused in an escape.
        QTest::newRow("sign") << "http://host/%-1.html"
                              << "'$-1' は整数ではありません";
        // The last part, page.html, is sound and exists in the folder. The bad escape in the part
        // before it still stops the run.
        QTest::newRow("in the folder") << "http://host/%zz/page.html"
                                       << "'$zz' は整数ではありません";
    }
    void BadEscapesStopTheRun() {
        QFETCH(QString, address);
        QFETCH(QString, message);
        AutoWindow t;
        t.ui->Delete1->trigger();
        // The page exists, so a run that ignored the bad escape would find and list it, and the
        // checks below would fail.
        QString page = t.Page("page.html");
        t.Copy(address);
        QCOMPARE(t.ui->Edit1->text(), address);
        QCOMPARE(t.platform.messages.size(), size_t(1));
        QCOMPARE(t.LastMessage().kind, MsgKind::Error);
        QCOMPARE(t.LastMessage().text, message);
        QVERIFY(t.ui->CurrentFileName.isEmpty() && t.ui->Disposal->SourceFiles().isEmpty());
        QVERIFY(t.Source().isEmpty() && t.Result().isEmpty());
        QVERIFY(QFile::exists(page));
    }

    // Escaped dots, slashes and NUL bytes: whatever the address decodes to,
    // only files inside the folder are taken.
    void EscapesStayInsideTheFolder_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("taken");  // the page found in the folder, or empty
        QTest::newRow("escaped parent") << "http://host/%2E%2E"
                                        << "";
        QTest::newRow("escaped parent and slash") << "http://host/%2e%2e%2fvictim.html"
                                                  << "";
        QTest::newRow("half escaped") << "http://host/.%2E%2Fvictim.html"
                                      << "";
        QTest::newRow("two levels up") << "http://host/..%2F..%2Fvictim.html"
                                       << "";
        QTest::newRow("escaped backslash") << "http://host/%2E%2E%5Cvictim.html"
                                           << "";
        // The dots are a part of their own and only the last part of the address is used, so the
        // page inside the folder is taken and not the one above it.
        QTest::newRow("parent then name") << "http://host/../victim.html"
                                          << "victim.html";
        // The NUL byte at the end does not hinder the search: the name before it is looked for and
        // found.
        QTest::newRow("nul after the extension") << "http://host/victim.html%00"
                                                 << "victim.html";
        // The byte must not simply drop out, as the two halves would then join to victim.html,
        // which exists.
        QTest::newRow("nul in the name") << "http://host/vic%00tim.html"
                                         << "";
        QTest::newRow("nul alone") << "http://host/%00"
                                   << "";
    }
    void EscapesStayInsideTheFolder() {
        QFETCH(QString, address);
        QFETCH(QString, taken);
        AutoWindow t;
        // The folder two levels down, with pages of the same name above it.
        QDir(t.files.path()).mkpath("up/auto");
        // This replaces the folder set by AutoWindow. With two levels above it, both
        // "../victim.html" and "../../victim.html" are real files.
        t.ui->AutoList->SetAutoFolder(t.files.filePath("up/auto") + "/");
        t.ui->Delete1->trigger();
        QString outside = t.File("up/victim.html", kPage);
        QString far_outside = t.File("victim.html", kPage);
        QString inside = t.File("up/auto/victim.html", kPage);
        t.Copy(address);
        // Checked once here for the run itself and again after closing, since deletion is on and
        // takes place at either point.
        QVERIFY(QFile::exists(outside) && QFile::exists(far_outside));
        if (taken.isEmpty()) {
            QCOMPARE(t.platform.messages.size(), size_t(1));
            QVERIFY2(t.LastMessage().text.contains(" が見つかりません。"), qPrintable(t.LastMessage().text));
            QVERIFY(t.ui->CurrentFileName.isEmpty() && t.ui->Disposal->SourceFiles().isEmpty());
        } else {
            // The folder part must be the automatic folder itself, so a page of the same name
            // further up would not match.
            QCOMPARE(t.ui->Disposal->SourceFiles(), t.ui->AutoList->AutoFolder() + taken + ";");
            QVERIFY(t.platform.messages.empty());
        }
        // Closing disposes of the document's own source only.
        t.platform.answers.push_back(kirrow::platform::Answer::No);
        // With nothing taken there is no document and the close item is off. The answer queued
        // above is for a question that closing may ask.
        if (t.ui->btClose->isEnabled()) t.Trigger(t.ui->btClose);
        QVERIFY(QFile::exists(outside) && QFile::exists(far_outside));
        // The page inside is gone exactly when it was taken: deletion has to work, but only on the
        // document's own source.
        QCOMPARE(QFile::exists(inside), taken.isEmpty());
    }

    // Addresses up to the watch's 500 bytes: names longer than a file name
    // may be are not found, long names and deep folders that exist are.
    void LongAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("page");  // the file in the folder, or empty
        // The name has 480 + 5 = 485 bytes, more than the 255 that common file systems allow, so
        // the search has to end as "not found" and not as an error.
        QTest::newRow("name too long for a file") << "http://host/" + QString(480, u'n') + ".html"
                                                  << "";
        // 250 letters and ".html" make 255 bytes, the usual limit for one name.
        QTest::newRow("longest file name")
            << "http://host/" + QString(250, u'n') + ".html" << QString(250, u'n') + ".html";
        // The 240 folders take up 480 bytes of the address but play no part in the search, where
        // only p.html counts.
        QTest::newRow("many folders") << "http://host/" + QString("d/").repeated(240) + "p.html"
                                      << "p.html";
        // Nine characters of address make one character of the name: 53 * 9 = 477, with the rest
        // 494 bytes in all. The file name has 53 * 3 + 5 = 164 bytes.
        QTest::newRow("UTF-8 escapes")
            << "http://host/" + QString("%E6%97%A5").repeated(53) + ".html" << QString(53, u'日') + ".html";
        // The bytes 93 FA are the same character in Shift_JIS, so the decoder has to tell the two
        // encodings apart. The name grows to 80 * 3 + 4 = 244 bytes on disk, still within the
        // limit.
        QTest::newRow("Shift-JIS escapes")
            << "http://host/" + QString("%93%FA").repeated(80) + ".htm" << QString(80, u'日') + ".htm";
        // Without a path the host becomes the name, and 490 letters are too many for a file.
        QTest::newRow("long host only") << "http://" + QString(490, u'h') + "/"
                                        << "";
    }
    void LongAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, page);
        // Guards the rows themselves: an address over the limit would test the watch and not the
        // search.
        QVERIFY(address.toUtf8().size() <= 500);
        AutoWindow t;
        QString path = page.isEmpty() ? QString() : t.Page(page);
        // Makes sure the file system took the long name, so that a later "not found" cannot be
        // blamed on a file never created.
        QVERIFY(page.isEmpty() || QFile::exists(path));
        t.ui->mnLogOn->trigger();
        t.Copy(address);
        QCOMPARE(t.ui->Edit1->text(), address);
        if (page.isEmpty()) {
            QCOMPARE(t.platform.messages.size(), size_t(1));
            QCOMPARE(t.LastMessage().kind, MsgKind::Notice);
            QVERIFY(t.LastMessage().text.endsWith(
                " が見つかりません。\r\n\r\nこのファイルの自動処理を中止します。"));
            QVERIFY(QString::fromUtf8(Window::Read(t.ui->LogFileName)).contains(" NOT FOUND\r\n"));
            QVERIFY(t.ui->CurrentFileName.isEmpty());
        } else {
            QVERIFY(t.platform.messages.empty());
            QCOMPARE(t.ui->Disposal->SourceFiles(), path + ";");
            QCOMPARE(t.Result(), QStringLiteral("a.jpg\nsub/b.jpg\n"));
            // Only the end is compared, because the address in front of it differs from row to
            // row.
            QVERIFY(t.Source().endsWith("/sub/b.jpg\n"));
        }
    }

    void ModeOffListsNothing() {
        AutoWindow t;
        t.Trigger(t.ui->N17);
        QVERIFY(t.ui->N17->isChecked() && !t.ui->N9->isChecked());
        t.Page("page.html");
        t.Copy("http://host/page.html");
        QVERIFY(t.ui->CurrentFileName.isEmpty());
        // The address still goes into the field: switching the mode off stops the listing, not the
        // watch on the clipboard.
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://host/page.html"));
    }

    // ---- Mode items ----

    void SwitchingOnAsksForTheFolder() {
        // A plain Window and not AutoWindow, since the test needs a start without a folder.
        Window t;
        QString caption;
        CancelPicker(t.platform, &caption);
        t.Trigger(t.ui->N9);
        QCOMPARE(caption, QStringLiteral("作業用フォルダの選択"));
        QCOMPARE(t.platform.modal_runs, QStringList{"BD1"});
        QCOMPARE(t.ui->FmDown->BD1->windowTitle(), QStringLiteral("フォルダの参照"));
        // A cancelled picker leaves the mode without a folder to work on, so the check goes back
        // to the off item.
        QVERIFY(t.ui->N17->isChecked() && !t.ui->N9->isChecked());
        QVERIFY(t.ui->AutoList->AutoFolder().isEmpty());
        QCOMPARE(t.ui->N21->text(), QStringLiteral("自動実行フォルダの指定 ： "));

        PickFolder(t.platform, t.files.path());
        t.Trigger(t.ui->N18);
        QVERIFY(t.ui->N18->isChecked() && !t.ui->N9->isChecked() && !t.ui->N17->isChecked());
        // The picker gives the path without a slash at its end, and the mode adds it.
        QCOMPARE(t.ui->AutoList->AutoFolder(), t.files.path() + "/");
        QCOMPARE(t.ui->N21->text(), "自動実行フォルダの指定 ： " + t.files.path() + "/");

        // From one variant to the other, and a click on the checked one: no picker.
        t.Trigger(t.ui->N9);
        t.Trigger(t.ui->N9);
        QVERIFY(t.ui->N9->isChecked() && !t.ui->N18->isChecked() && !t.ui->N17->isChecked());
        t.Trigger(t.ui->N17);
        t.Trigger(t.ui->N17);
        QVERIFY(t.ui->N17->isChecked() && !t.ui->N9->isChecked());
        // The two runs are the cancelled one and the one that picked the folder; the four clicks
        // after them asked nothing.
        QCOMPARE(t.platform.modal_runs.size(), 2);
        QCOMPARE(t.platform.unscripted, 0);
    }

    void FolderItemKeepsOldFolderOnCancel() {
        Window t;
        // The folder need not exist for this: the test only follows the stored text and the
        // caption.
        t.ui->AutoList->SetAutoFolder("/srv/old/");
        CancelPicker(t.platform);
        t.Trigger(t.ui->N21);
        QCOMPARE(t.ui->AutoList->AutoFolder(), QStringLiteral("/srv/old/"));
        QCOMPARE(t.ui->N21->text(), QStringLiteral("自動実行フォルダの指定 ： /srv/old/"));
    }

    void DisposalItems() {
        Window t;
        QString caption;
        CancelPicker(t.platform, &caption);
        t.Trigger(t.ui->GoTo1);
        QCOMPARE(caption, QStringLiteral("移動先フォルダの選択"));
        // The move mode stays chosen although its picker was cancelled and no folder is set. The
        // automatic listing differs: there a cancel goes back to off.
        QCOMPARE(static_cast<int>(t.ui->Disposal->OpeMord()), 2);
        QVERIFY(t.ui->GoTo1->isChecked() && !t.ui->N13->isChecked() && !t.ui->Delete1->isChecked());
        QVERIFY(t.ui->Disposal->ToMove().isEmpty());
        t.Trigger(t.ui->GoTo1);  // already the mode: stays, no picker
        QVERIFY(t.ui->GoTo1->isChecked());
        t.Trigger(t.ui->Delete1);
        QCOMPARE(static_cast<int>(t.ui->Disposal->OpeMord()), 1);
        QVERIFY(t.ui->Delete1->isChecked() && !t.ui->GoTo1->isChecked());
        t.Trigger(t.ui->N13);
        QCOMPARE(static_cast<int>(t.ui->Disposal->OpeMord()), 0);
        QVERIFY(t.ui->N13->isChecked() && !t.ui->Delete1->isChecked());
        PickFolder(t.platform, t.files.path());
        t.Trigger(t.ui->N23);
        QCOMPARE(t.ui->Disposal->ToMove(), t.files.path() + "/");
        QCOMPARE(t.ui->N23->text(), "移動時に使うフォルダの指定:" + t.files.path() + "/");
        // Naming the folder for moves through N23 does not change the mode, which is still 0 from
        // N13.
        QCOMPARE(static_cast<int>(t.ui->Disposal->OpeMord()), 0);
        t.Trigger(t.ui->GoTo1);  // a move folder is set: no picker
        // The two runs are the cancelled one at the start and the one from N23. The second click
        // on GoTo1 asked nothing, as the mode was already on, and the last one found a folder set.
        QCOMPARE(t.platform.modal_runs.size(), 2);
    }
};

QTEST_MAIN(AutoListingTest)
#include "auto_listing_test.moc"
