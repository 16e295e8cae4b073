// Which copied texts the clipboard watch takes as a page address.
#include <QTest>

#include "rules/clip_watch.h"

// Two tables check the clipboard rule, one for the whole decision of IsPageAddress and one for
// TextExt, which finds a text's extension. Their rows match: the odd extensions that TextExt
// returns explain why some addresses are taken.
class ClipWatchTest : public QObject {
    Q_OBJECT

private slots:
    void PageAddressTest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("page") << "http://host/page.html" << true;
        QTest::newRow("https") << "https://host/a" << true;
        QTest::newRow("upper case, blanks in front") << "  HTTP://host/a.cgi" << true;
        QTest::newRow("picture, upper case") << "http://host/pic.JPG" << false;
        // The line break stays part of the extension, so ".jpg\r\n" is not recognised as a picture
        // and the text is taken.
        QTest::newRow("picture then line break") << "http://host/pic.jpg\r\n" << true;
        QTest::newRow("host only: the colon is last") << "http://host/" << true;
        // The extension found here is ".old/page", which is no refused type.
        QTest::newRow("dot in a folder") << "http://host/dir.old/page" << true;
        QTest::newRow("archive") << "http://host/a.lzh" << false;
        QTest::newRow("mpeg") << "http://host/v.mpeg" << false;
        QTest::newRow("not http") << "ftp://host/a.html" << false;
        QTest::newRow("text") << "hello" << false;
        QTest::newRow("empty") << "" << false;
        // The limit includes 500: the prefix has 7 bytes, and 7 + 493 = 500. The next row has one
        // byte more and is refused.
        QTest::newRow("500 bytes") << "http://" + QString(493, 'a') << true;
        QTest::newRow("501 bytes") << "http://" + QString(494, 'a') << false;
        // 247 double-byte characters: 494 bytes in Shift-JIS, more in UTF-8.
        QTest::newRow("500 Shift-JIS bytes") << "http:/" + QString(247, u'日') << true;
    }
    void PageAddressTest() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QCOMPARE(kirrow::app::IsPageAddress(text), taken);
    }

    // The search goes back from the end to the last dot and gives up at a colon or backslash. A
    // slash does not stop it, so a dot in a folder's name can begin the "extension", and the whole
    // rest of the text is returned with it.
    void TextExtension_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ext");
        QTest::newRow("name") << "http://h/a.html"
                              << ".html";
        QTest::newRow("colon last") << "http://h"
                                    << "";
        QTest::newRow("slash does not stop") << "http://h/d.old/page"
                                             << ".old/page";
        QTest::newRow("backslash stops") << "c:\\d.x\\page"
                                         << "";
        QTest::newRow("line break kept") << "http://h/a.jpg\n"
                                         << ".jpg\n";
    }
    void TextExtension() {
        QFETCH(QString, text);
        QFETCH(QString, ext);
        QCOMPARE(kirrow::app::TextExt(text), ext);
    }
};

QTEST_GUILESS_MAIN(ClipWatchTest)
#include "clip_watch_test.moc"
