// Pages opened from their address: the menu item and its dialog, a link
// dropped on the window, the document they make, the error box, the stop,
// and the settings kept in the ini file; against the test web server.
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <unistd.h>

#include "dialogs/address_dialog.h"
#include "fixture.h"
#include "test_server.h"
#include "window/address_open.h"

namespace {

using kirrow::app::AddressOpen;
using kirrow::dialogs::TFmAddress;
using kirrow::test::Window;

// Plays the user on the address dialog: types the address (and the
// settings, when given) and opens it.
std::function<void(QDialog*)> TypeAddress(const QString& address,
                                          std::function<void(TFmAddress*)> more = {}) {
    // The address and the extra step are captured by value, because the script is only stored here
    // and runs later, when the menu item brings the dialog up and the arguments of this call are
    // gone.
    return [address, more](QDialog* d) {
        auto* dialog = qobject_cast<TFmAddress*>(d);
        // A failed check returns from this lambda only: the test is marked as failed, nothing is
        // typed or clicked, and the code that triggered the dialog carries on.
        QVERIFY(dialog);
        dialog->EdAddress->setText(address);
        // The settings have to be filled in before the click on BtOk, as the click is what hands
        // the fields over.
        if (more) more(dialog);
        dialog->BtOk->click();
    };
}

// A drag of `address` as a browser gives a link, released over `at` (window coordinates).
bool DropLink(Window& t, const QString& address, QPoint at) {
    // The events keep only a pointer to the MIME data. It can live on the stack because sendEvent
    // delivers at once and returns after the handler is done.
    QMimeData mime;
    // The link travels both as a URL and as plain text, so a field that takes dropped text has
    // something to take as well.
    mime.setUrls({QUrl(address)});
    mime.setText(address);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, {});
    // Both events go to the window itself and not to the child under the point, so the position is
    // what tells a drop on a field from one on the tool bar.
    QCoreApplication::sendEvent(t.w.get(), &enter);
    // A refused enter ends the drag, as Qt sends no drop to a target that did not accept it. False
    // therefore means that either the enter or the drop was refused.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(t.w.get(), &drop);
    return drop.isAccepted();
}

// The middle of the widget in window coordinates, as DropLink needs it. The window must be an
// ancestor of the widget, which mapTo requires.
QPoint CentreOf(Window& t, QWidget* w) { return w->mapTo(t.w.get(), w->rect().center()); }

}  // namespace

// Qt Test runs the private slots as tests: initTestCase first, cleanupTestCase last, and a slot
// ending in _data ahead of its namesake to supply the rows. The tests share one server, while
// those that need a window make their own, so no document, message or setting passes from one test
// to the next.
class AddressOpenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kirrow::test::TestServer> server_;
    // Needs server_, so it works only from initTestCase to cleanupTestCase. Rows may call it too,
    // since the _data slots run after initTestCase.
    QString Url(const char* path) const { return QString::fromStdString(server_->Url(path)); }

    // Opens `address` through the menu item and its dialog.
    void OpenThroughMenu(Window& t, const QString& address) {
        // The script is queued first because the dialog runs inside Trigger. The fetch ends in
        // there too, so callers look at the window right after this call without waiting.
        t.platform.modal_scripts.push_back(TypeAddress(address));
        t.Trigger(t.ui->mnOpenAddress);
    }

private slots:
    void initTestCase() {
        kirrow::test::DropProxies();
        server_ = std::make_unique<kirrow::test::TestServer>(
            std::vector<std::string>{"--pages", KIRROW_TEST_PAGES});
    }
    void cleanupTestCase() { server_.reset(); }

    // The name is the last part of the path, once query and fragment are cut off and escapes
    // decoded. An empty last part gives index.html, a name without an extension gets .html, and an
    // extension that is there stays, even .php.
    void DocumentName_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << "http://h/gallery/"
                                << "index.html";
        QTest::newRow("host") << "http://h"
                              << "index.html";
        QTest::newRow("page") << "http://h/a/page.html"
                              << "page.html";
        // The slash inside the query is no path separator. Cutting at the last slash of the whole
        // address would give "2" here.
        QTest::newRow("query") << "http://h/a/page.html?x=1/2"
                               << "page.html";
        QTest::newRow("no extension") << "https://h/a/list?p=2"
                                      << "list.html";
        QTest::newRow("script") << "http://h/view.php"
                                << "view.php";
        // The three escapes are the UTF-8 bytes of one character, 日, so they have to be decoded
        // together and not one by one.
        QTest::newRow("escaped") << "http://h/%E6%97%A5.htm#top"
                                 << "日.htm";
    }
    void DocumentName() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(AddressOpen::DocumentName(address), name);
    }

    // The base is the address without its fragment, cut back to the folder when the last part has
    // no dot or when there is a query. A base given by the page itself goes before all this.
    void BaseField_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("base");
        QTest::newRow("page") << "http://h/a/page.html" << QString() << "http://h/a/page.html";
        QTest::newRow("folder") << "http://h/a/" << QString() << "http://h/a/";
        QTest::newRow("fragment") << "http://h/a/p.html#x" << QString() << "http://h/a/p.html";
        QTest::newRow("no dot") << "http://h/a/cookie" << QString() << "http://h/a/";
        // The cut is made at the last slash of the path. The slash in "d=x/y" must not count, or
        // the base would end as "p.html?d=x/".
        QTest::newRow("query") << "http://h/a/p.html?d=x/y" << QString() << "http://h/a/";
        QTest::newRow("own") << "http://h/a/"
                             << "http://other/b/"
                             << "http://other/b/";
    }
    void BaseField() {
        QFETCH(QString, address);
        QFETCH(QString, own);
        QFETCH(QString, base);
        QCOMPARE(AddressOpen::BaseField(address, own), base);
    }

    // Opened, not a result: named after the address in the settings'
    // folder, the base set to where the page came from after redirects.
    void OpensAPageFromTheMenu() {
        Window t;
        QCOMPARE(t.ui->mnOpenAddress->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QVERIFY(t.ui->File1->actions().contains(t.ui->mnOpenAddress));
        // The address typed and the address the page comes from differ here: the redirects end at
        // /page.html. The checks below tell which of the two is used for what.
        OpenThroughMenu(t, Url("/redirect/2"));
        QCOMPARE(t.platform.modal_runs, QStringList{"FmAddress"});
        QVERIFY2(t.Source().contains(QStringLiteral("<a href=\"a.jpg\">")), qPrintable(t.Source()));
        const QString name = kirrow::app::JoinPath(t.ui->Current, QStringLiteral("page.html"));
        QCOMPARE(t.ui->CurrentFileName, name);
        // The save dialog is offered the same path as the document name, in the folder held by
        // Current.
        QCOMPARE(t.ui->Save1.file_name, name);
        QCOMPARE(t.ui->Edit1->text(), Url("/page.html"));
        QVERIFY(!t.ui->ResultUnsaved);
        QVERIFY(!t.w->isWindowModified());
        QVERIFY(t.ui->btTag->isEnabled());
        // The typed address is the one remembered, while the base in Edit1 is the address after
        // the redirects.
        QCOMPARE(t.ui->FromAddress.last_address, Url("/redirect/2"));
        QVERIFY(t.platform.messages.empty());
        // The links come out as from a saved page.
        t.Trigger(t.ui->btMakListOll);
        // The list takes the place of the page in the source pane. The relative a.jpg is joined to
        // the base /page.html, whose last part is dropped, which gives /a.jpg on the server.
        QCOMPARE(t.Source(), Url("/a.jpg") + u'\n');
    }

    void ThePagesOwnAddressIsTheBase() {
        Window t;
        OpenThroughMenu(t, Url("/pages/own-base.html"));
        // The base comes from the page and points to another host, yet the document is still named
        // after the address it was fetched from.
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://other.example/dir/"));
        QCOMPARE(t.ui->CurrentFileName,
                 kirrow::app::JoinPath(t.ui->Current, QStringLiteral("own-base.html")));
    }

    // The code page of the label, or the page converted to UTF-8.
    void ReadsThePageInItsCodePage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cp");
        QTest::addColumn<QString>("text");
        // The document does not stay in EUC-JP: its code page is reported as UTF-8, and the
        // Japanese file name has to survive the conversion.
        QTest::newRow("EUC-JP converted") << "/pages/eucjp.html" << int(kirrow::CodePage::Utf8) << "日本.jpg";
        // The semicolon and the equals sign of the label are escaped as %3B and %3D, so that they
        // reach the server as part of the one value of type.
        QTest::newRow("Shift_JIS by the header")
            << "/pages/sjis-plain.html?type=text/html%3Bcharset%3DShift_JIS" << int(kirrow::CodePage::Cp932)
            << "日本.jpg";
        // The text expected is 日 in UTF-8 read as Shift_JIS: of the bytes E6 97 A5 the first two
        // give 譌 and the last gives ･. The row shows that the label decides, even where the bytes
        // would suit another code page.
        QTest::newRow("Shift_JIS by meta")
            << "/pages/meta-sjis.html" << int(kirrow::CodePage::Cp932) << "譌･.jpg";
    }
    void ReadsThePageInItsCodePage() {
        QFETCH(QString, path);
        QFETCH(int, cp);
        QFETCH(QString, text);
        Window t;
        // The temporary byte array lives until the end of the whole statement, so the pointer
        // taken from it is still valid while Url copies the text.
        OpenThroughMenu(t, Url(path.toUtf8().constData()));
        QCOMPARE(int(t.ui->DocCodePage), cp);
        QVERIFY2(t.Source().contains(text), qPrintable(t.Source()));
    }

    // The words of kirrow-cli in the error box; the open document stays.
    void AFailureIsShownInTheErrorBox_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("words");
        QTest::newRow("404") << Url("/status/404") << Url("/status/404") + ": 404 Not Found";
        QTest::newRow("500") << Url("/status/500") << Url("/status/500") + ": 500 Internal Server Error";
        // The server answers, but with JSON, so it is the content type that makes this a failure.
        QTest::newRow("not a page") << Url("/echo")
                                    << Url("/echo") + ": ページではありません (application/json)";
        QTest::newRow("redirect loop")
            << Url("/loop/a") << Url("/loop/a") + ": リダイレクトがループしています";
        // A label that names no known code page is an error; the page is not opened with a guessed
        // one.
        QTest::newRow("unknown label") << Url("/pages/links.html?type=text/html%3Bcharset%3Dx-kirrow")
                                       << "文字コード \"x-kirrow\" を読めません";
        QTest::newRow("not an address") << "ftp://127.0.0.1/x"
                                        << "ftp://127.0.0.1/x: http:// か https:// のアドレスではありません";
    }
    void AFailureIsShownInTheErrorBox() {
        QFETCH(QString, address);
        QFETCH(QString, words);
        Window t;
        // A document is opened first so that the failure has something it could wrongly replace.
        t.Open(t.File("kept.html", "<a href=\"k.jpg\">"));
        OpenThroughMenu(t, address);
        QCOMPARE(t.platform.messages.size(), std::size_t{1});
        QVERIFY2(t.LastMessage().text.contains(words), qPrintable(t.LastMessage().text));
        QCOMPARE(t.LastMessage().kind, kirrow::platform::MsgKind::Error);
        QVERIFY(t.ui->CurrentFileName.endsWith(QStringLiteral("kept.html")));
        // The line break at the end is not in the text given to File above; it belongs to the way
        // the source is read back.
        QCOMPARE(t.Source(), QStringLiteral("<a href=\"k.jpg\">\n"));
    }

    void TheTimeoutOfTheSettings() {
        Window t;
        // One second is set in the dialog so that the silent server is given up quickly.
        t.platform.modal_scripts.push_back(
            TypeAddress(Url("/silent"), [](TFmAddress* d) { d->SpTimeout->setValue(1); }));
        t.Trigger(t.ui->mnOpenAddress);
        QCOMPARE(t.platform.messages.size(), std::size_t{1});
        QCOMPARE(t.LastMessage().text, Url("/silent") + ": 1 秒のあいだ応答がありません");
        // The setting typed in the dialog is kept although the fetch itself failed.
        QCOMPARE(t.ui->FromAddress.settings.timeout, 1);
    }

    // "中止" while the server keeps silent: the window was live, nothing is
    // opened and nothing is reported.
    void TheStopEndsTheFetch() {
        Window t;
        bool live = false;
        // The timer has to be started before the menu item, since OpenThroughMenu returns only
        // when the fetch has ended. It fires from the event loop that runs during the fetch.
        QTimer::singleShot(300, [&] {
            // The state is read before the stop is triggered, because afterwards the work may
            // already be over.
            live = t.ui.Working() && t.ui->btStop->isEnabled();
            t.ui->btStop->trigger();
        });
        OpenThroughMenu(t, Url("/silent"));
        QVERIFY(live);
        QVERIFY(!t.ui.Working());
        QVERIFY(t.platform.messages.empty());
        QVERIFY(t.ui->CurrentFileName.isEmpty());
        QVERIFY(t.ui->mnOpenAddress->isEnabled());
    }

    // An unsaved document is asked about first; Cancel keeps it and fetches nothing.
    void UnsavedWorkIsAskedAboutFirst() {
        Window t;
        t.New();
        t.TypeSource(QStringLiteral("unsaved"));
        t.platform.answers.push_back(kirrow::platform::Answer::Cancel);
        OpenThroughMenu(t, Url("/page.html"));
        // Exactly one message, the question itself: had the page been opened after Cancel, the
        // text below would be gone.
        QCOMPARE(t.platform.messages.size(), std::size_t{1});
        QCOMPARE(t.LastMessage().kind, kirrow::platform::MsgKind::Confirmation);
        QCOMPARE(t.Source(), QStringLiteral("unsaved"));
    }

    // A link dropped outside the panes and fields opens; on a field it stays text.
    void ADroppedLinkOpens() {
        Window t;
        QVERIFY(DropLink(t, Url("/page.html"), CentreOf(t, t.ui->ToolBar1)));
        // Unlike the menu item, the drop may return before the page is there, so this check keeps
        // the events running until the text appears or the time is up.
        QTRY_VERIFY(t.Source().contains(QStringLiteral("a.jpg")));
        QCOMPARE(t.ui->CurrentFileName, kirrow::app::JoinPath(t.ui->Current, QStringLiteral("page.html")));
        QCOMPARE(t.ui->Edit1->text(), Url("/page.html"));
    }
    void ALinkOnAFieldIsText_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("Edit1") << "Edit1";
        QTest::newRow("Btext") << "Btext";
    }
    void ALinkOnAFieldIsText() {
        QFETCH(QString, target);
        Window t;
        // The text pane is a scroll area, and its viewport is the part that shows the text and
        // takes drops. The casts give both branches one type.
        QWidget* w = target == QLatin1String("Edit1") ? static_cast<QWidget*>(t.ui->Edit1)
                                                      : static_cast<QWidget*>(t.ui->Btext->viewport());
        QVERIFY(!DropLink(t, Url("/page.html"), CentreOf(t, w)));
        // An opening started by mistake would come later, as with the drop on the tool bar. The
        // short wait gives it time to show before the checks that nothing happened.
        QTest::qWait(50);
        QVERIFY(t.ui->CurrentFileName.isEmpty());
        QVERIFY(t.platform.messages.empty());
        // Other schemes are no page to open.
        QVERIFY(!DropLink(t, QStringLiteral("ftp://127.0.0.1/x"), CentreOf(t, t.ui->ToolBar1)));
    }

    // The user agent, timeout, size limit and cookies file are kept in the
    // ini file and sent with every page.
    void TheSettingsAreKept() {
        // The process number keeps test runs going on at the same time from using one another's
        // file.
        const QString cookies = QDir::temp().filePath(QStringLiteral("kirrow-cookies-%1.txt").arg(getpid()));
        {
            // The file is closed at the end of this block, so its text is on disk before the
            // window reads it.
            QFile f(cookies);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("# Netscape HTTP Cookie File\n127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\tkirrow\n");
        }
        // Declared out here because the text must outlast the window and its home folder.
        QString ini;
        {
            Window t;
            t.platform.modal_scripts.push_back(TypeAddress(Url("/cookie"), [&](TFmAddress* d) {
                d->EdAgent->setText(QStringLiteral("kirrow window test"));
                d->SpTimeout->setValue(7);
                d->SpSize->setValue(3);
                d->EdCookies->setText(cookies);
            }));
            t.Trigger(t.ui->mnOpenAddress);
            // The description may be evaluated even when the check passes, so LastMessage() is
            // called only if there is a message.
            QVERIFY2(t.platform.messages.empty(),
                     qPrintable(t.platform.messages.empty() ? QString() : t.LastMessage().text));
            QVERIFY(t.Source().contains(QStringLiteral("a.jpg")));
            t.w.reset();  // the settings are written as the window goes
            ini = QString::fromStdString(Window::Read(t.home.filePath("kirrow.ini")));
        }
        // Removed before the checks on the ini text, which leave the function when they fail.
        QFile::remove(cookies);
        QVERIFY2(ini.contains(QStringLiteral("[Address]")), qPrintable(ini));
        QVERIFY2(ini.contains(QStringLiteral("UserAgent=kirrow window test")), qPrintable(ini));
        QVERIFY(ini.contains(QStringLiteral("Timeout=7")));
        QVERIFY(ini.contains(QStringLiteral("MaxSize=3")));
        QVERIFY(ini.contains(QStringLiteral("Cookies=") + cookies));

        // The second window starts from the text the first one wrote, so the values below have
        // gone through the file and back.
        Window again(ini.toStdString());
        QCOMPARE(again.ui->FromAddress.settings.user_agent, QStringLiteral("kirrow window test"));
        QCOMPARE(again.ui->FromAddress.settings.timeout, 7);
        QCOMPARE(again.ui->FromAddress.settings.max_size, 3);
        // The cookies file was removed above, so its name is taken out of the settings before the
        // next fetch.
        again.ui->FromAddress.settings.cookies_file.clear();
        OpenThroughMenu(again, Url("/echo.html"));
        QVERIFY2(again.Source().contains(QStringLiteral("user-agent=kirrow window test")),
                 qPrintable(again.Source()));
        // 3 MB is the limit now.
        OpenThroughMenu(again, Url("/big?n=4000000"));
        // The size is counted in units of 1024 * 1024 bytes: 3 gives 3145728, which the 4000000
        // bytes asked for exceed. A setting of 4 would allow 4194304 and let them through.
        QVERIFY2(again.LastMessage().text.contains(QStringLiteral("3145728")),
                 qPrintable(again.LastMessage().text));
    }
};

QTEST_MAIN(AddressOpenTest)
#include "address_open_test.moc"
