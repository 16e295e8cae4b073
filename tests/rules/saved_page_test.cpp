// The names the automatic listing looks for from a copied address, and the
// rule that keeps every candidate a plain file name.
#include <QTest>

#include "rules/saved_page.h"
#include "text/code_page.h"

// One table follows an address through SavedPageNameOf, which splits it into name and extension,
// and on through SavedPageCandidates, which turns those into file names to look for in order. The
// other table checks IsPlainFileName, which tells whether a name stays within its folder.
class SavedPageTest : public QObject {
    Q_OBJECT

private slots:
    void NamesFromAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("page") << "http://host/dir/page.html"
                              << "page"
                              << ".html" << QStringList{"page.html", "page.htm", "page(1).htm"};
        // With no file name in the address the last folder gives the name. With no extension,
        // .html and .htm are tried, and 無題.htm takes the place of the numbered copy.
        QTest::newRow("folder") << "http://host/dir/"
                                << "dir"
                                << "" << QStringList{"dir.html", "dir.htm", "無題.htm"};
        // An address with only a host uses the host as name, its dots turned to underscores so
        // that ".c" is not taken for an extension.
        QTest::newRow("host only") << "http://a.b.c/"
                                   << "a_b_c"
                                   << "" << QStringList{"a_b_c.html", "a_b_c.htm", "無題.htm"};
        // This extension gets its own list: the .htm names come first, then the full name with
        // .htm added, then the name as it stands. Its capitals are kept.
        QTest::newRow("phtml") << "http://host/a/item.PHTML"
                               << "item"
                               << ".PHTML"
                               << QStringList{"item.htm", "item(1).htm", "item.PHTML.htm", "item.PHTML"};
        QTest::newRow("escape") << "http://host/my%20page.html"
                                << "my page"
                                << ".html" << QStringList{"my page.html", "my page.htm", "my page(1).htm"};
        QTest::newRow("no extension") << "http://host/d.v2/page"
                                      << "page"
                                      << "" << QStringList{"page.html", "page.htm", "無題.htm"};
        // Only the last dot splits the name, so "x.tar" keeps its own dot in each candidate.
        QTest::newRow("two dots") << "http://host/x.tar.gz"
                                  << "x.tar"
                                  << ".gz" << QStringList{"x.tar.gz", "x.tar.htm", "x.tar(1).htm"};
        // The bytes 93 FA 96 7B are not valid UTF-8, yet they decode to 日本 although the test
        // passes Utf8 as the code page.
        QTest::newRow("Shift-JIS escapes") << "http://host/%93%FA%96%7B.html"
                                           << "日本"
                                           << ".html" << QStringList{"日本.html", "日本.htm", "日本(1).htm"};
        // For .htm the first two candidates are the same name; the list is not cleared of
        // duplicates.
        QTest::newRow("UTF-8 escapes") << "http://host/%E6%97%A5.htm"
                                       << "日"
                                       << ".htm" << QStringList{"日.htm", "日.htm", "日(1).htm"};
    }
    void NamesFromAddress() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QStringList, candidates);
        auto page = kirrow::app::SavedPageNameOf(address.toStdString(), kirrow::CodePage::Utf8);
        QCOMPARE(page.name, name);
        QCOMPARE(page.ext, ext);
        QCOMPARE(kirrow::app::SavedPageCandidates(page.name, page.ext), candidates);
        // Each dot becomes an underscore of its own, so two in a row give two and are not merged.
        QCOMPARE(kirrow::app::DotsToUnderscores("a.b..c"), QStringLiteral("a_b__c"));
    }

    void OnlyPlainNamesAreCandidates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("name") << "page.html" << true;
        // Only the exact names "." and ".." are refused; dots at the front of a longer name are
        // allowed.
        QTest::newRow("dots inside") << "..htm" << true;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("self") << "." << false;
        QTest::newRow("slash") << "../victim.html" << false;
        // The backslash is refused as well as the slash, on every platform the test runs on.
        QTest::newRow("backslash") << "a\\b.html" << false;
        // Joined from pieces because a plain C string would end at the zero character and leave
        // just "a".
        QTest::newRow("nul") << QString("a") + QChar(u'\0') + "b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void OnlyPlainNamesAreCandidates() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(kirrow::app::IsPlainFileName(name), plain);
    }
};

QTEST_GUILESS_MAIN(SavedPageTest)
#include "saved_page_test.moc"
