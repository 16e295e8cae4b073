// The stock without the window: entries, recall and the line count.
#include <QTest>

#include "window/stock.h"

using kirrow::app::Stock;

// Follows text through the stock: Add stores it with CR LF line ends, Recalled joins the entries
// with LF, and AppendTo puts such text after a pane's own. LineCount gives the size of the result.
class StockEntriesTest : public QObject {
    Q_OBJECT

private slots:
    void EntriesKeepCrLfAndRecallKeepsThem() {
        Stock stock;
        QVERIFY(stock.IsEmpty());
        stock.Add("u1\nu2\n");
        stock.Add("u3\n");
        stock.Add("");  // an empty pane is an entry too
        QCOMPARE(stock.Entries().Count(), 3);
        QCOMPARE(stock.Entries().Get(0), std::string("u1\r\nu2\r\n"));
        // Each entry is followed by one extra break: "u1\nu2\n" gains a blank line, "u3\n"
        // another, and the empty entry is a single break.
        QCOMPARE(stock.Recalled(), QStringLiteral("u1\nu2\n\nu3\n\n\n"));
        QCOMPARE(stock.Recalled(), stock.Recalled());  // a recall empties nothing
        stock.Clear();
        QVERIFY(stock.IsEmpty());
        QCOMPARE(stock.Recalled(), QString());
    }

    void AppendedAfterTheLastLine_data() {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty pane") << ""
                                    << "r1\nr2\n\n"
                                    << 3;
        QTest::newRow("pane ending in a break") << "a\n"
                                                << "a\nr1\nr2\n\n"
                                                << 4;
        // A break is added first, so r1 does not join the line "a". One more always follows the
        // appended text, hence 4 lines.
        QTest::newRow("pane without a last break") << "a"
                                                   << "a\nr1\nr2\n\n"
                                                   << 4;
    }
    void AppendedAfterTheLastLine() {
        QFETCH(QString, pane);
        QFETCH(QString, after);
        QFETCH(int, lines);
        QString text = Stock::AppendTo(pane, "r1\nr2\n");
        QCOMPARE(text, after);
        QCOMPARE(Stock::LineCount(text), qsizetype(lines));
    }

    void LineCount() {
        QCOMPARE(Stock::LineCount(""), qsizetype(0));
        QCOMPARE(Stock::LineCount("a"), qsizetype(1));
        // A final break ends its line and does not start another.
        QCOMPARE(Stock::LineCount("a\n"), qsizetype(1));
        QCOMPARE(Stock::LineCount("a\n\n"), qsizetype(2));
    }
};

// Only text is handled, so no GUI application is needed.
QTEST_GUILESS_MAIN(StockEntriesTest)
#include "stock_entries_test.moc"
