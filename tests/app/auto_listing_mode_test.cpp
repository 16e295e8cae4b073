// The automatic listing mode without the window: its items, the folder's
// picker, and the saved file found for a copied address.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "text/errors.h"
#include "window/auto_listing.h"

using kirrow::app::AutoListing;

namespace {

// Stands in for the window: plain actions as the menu items and a lambda as the folder picker. The
// actions are declared ahead of mode because it is given their addresses and members are built in
// the order of declaration.
struct Fixture {
    QAction off, list, stock, folder;
    QString answer;  // the picker's folder; empty cancels
    int picks = 0;
    AutoListing mode{{&off, &list, &stock, &folder}, [this](const QString& caption, QString& chosen) {
                         ++picks;
                         // A wrong caption counts as a cancel, so it shows up in the tests as a
                         // folder that was not set.
                         if (caption != QStringLiteral("作業用フォルダの選択") || answer.isEmpty())
                             return false;
                         chosen = answer;
                         return true;
                     }};
    Fixture() {
        // An action that is not checkable ignores setChecked, so this comes before the off item is
        // checked as the starting state.
        for (QAction* a : {&off, &list, &stock}) a->setCheckable(true);
        off.setChecked(true);
    }
    bool Only(const QAction& on) const {
        // The three flags are added up as numbers: the sum must be 1 and the checked item the one
        // asked for.
        int checked = off.isChecked() + list.isChecked() + stock.isChecked();
        return checked == 1 && on.isChecked();
    }
};

}  // namespace

class AutoListingModeTest : public QObject {
    Q_OBJECT

private slots:
    void Items() {
        Fixture f;
        f.mode.Choose(&f.list);  // no folder: the picker, cancelled
        QVERIFY(f.Only(f.off) && !f.mode.IsOn());
        QCOMPARE(f.folder.text(), AutoListing::kFolderCaption);
        // The spaces around the answer are there on purpose: the folder is trimmed and gets a
        // slash at its end, so it becomes "/srv/w/".
        f.answer = " /srv/w ";
        f.mode.Choose(&f.stock);
        QVERIFY(f.Only(f.stock) && f.mode.IsOn() && f.mode.Stocks());
        QCOMPARE(f.mode.AutoFolder(), QStringLiteral("/srv/w/"));
        QCOMPARE(f.folder.text(), AutoListing::kFolderCaption + "/srv/w/");
        f.mode.Choose(&f.list);  // from one variant to the other: no picker
        // Choosing the item that is already checked changes nothing and does not switch the mode
        // off.
        f.mode.Choose(&f.list);
        QVERIFY(f.Only(f.list) && f.mode.IsOn() && !f.mode.Stocks());
        f.mode.TurnOff();
        QVERIFY(f.Only(f.off));
        f.answer.clear();
        QVERIFY(!f.mode.ChooseFolder());  // a cancel keeps the folder
        QCOMPARE(f.mode.AutoFolder(), QStringLiteral("/srv/w/"));
        f.mode.Choose(&f.list);  // a folder is set: no picker
        // The picker ran for the cancelled first choice, for the stock item and for ChooseFolder;
        // the other choices found a folder already set.
        QCOMPARE(f.picks, 3);
    }

    void Find_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("file");  // the one file in the folder
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::newRow("page") << "http://host/dir/page.html"
                              << "page.html" << true << "page.html";
        // The name stays page.html although the file found is page.htm: it comes from the address,
        // not from the disk.
        QTest::newRow("second candidate") << "http://host/dir/page.html"
                                          << "page.htm" << true << "page.html";
        // An address ending in a slash is also looked for as 無題.htm, while the name shown is made
        // from the last folder, dir.
        QTest::newRow("folder address") << "http://host/dir/"
                                        << "無題.htm" << true << "dir.html";
        // With no path at all the host gives the name, its dots turned into underscores.
        QTest::newRow("host only") << "http://a.b.c/"
                                   << "a_b_c.htm" << true << "a_b_c.html";
        QTest::newRow("decoded") << "http://host/my%20page.html"
                                 << "my page.html" << true << "my page.html";
        QTest::newRow("nothing") << "http://host/x/"
                                 << "other.html" << false << "x.html";
    }
    void Find() {
        QFETCH(QString, address);
        QFETCH(QString, file);
        QFETCH(bool, found);
        QFETCH(QString, name);
        Fixture f;
        QTemporaryDir dir;
        // Opening for writing creates the empty file, and the temporary object closes it again at
        // once. Find needs it only to exist.
        QFile(dir.filePath(file)).open(QIODevice::WriteOnly);
        f.mode.SetAutoFolder(dir.path() + "/");
        AutoListing::Search search = f.mode.Find(address);
        QCOMPARE(search.found, found ? dir.path() + "/" + file : QString());
        QCOMPARE(search.name, name);
        if (!found) {
            QCOMPARE(f.mode.NotFoundNotice(search), "File  " + dir.path() +
                                                        "/x.html が見つかりません。\r\n\r\n"
                                                        "このファイルの自動処理を中止します。");
            QCOMPARE(AutoListing::NotFoundLog(address, search),
                     QStringLiteral(" 自動実行Error http://host/x/  x.html NOT FOUND"));
        }
    }

    void BadEscapeThrows() {
        Fixture f;
        // The letters zz are no hexadecimal digits, so decoding throws and no search result comes
        // back.
        QVERIFY_THROWS_EXCEPTION(kirrow::ConvertError, f.mode.Find("http://host/%zz.html"));
    }
};

QTEST_MAIN(AutoListingModeTest)
#include "auto_listing_mode_test.moc"
