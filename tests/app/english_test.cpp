// The window in English (run with KIRROW_LANG=en): the main captions and
// messages, Qt's own texts and the font.
#include <QApplication>
#include <QFontDatabase>

#include "fixture.h"
#include "window/app_setup.h"

using kirrow::platform::MsgKind;
using kirrow::test::Window;

class EnglishTest : public QObject {
    Q_OBJECT

private slots:
    void LanguageFromTheEnvironment() { QCOMPARE(kirrow::UserLanguage(), kirrow::Language::English); }

    void QtsOwnTextsAndTheDesktopFont() {
        QFont before = QApplication::font();
        kirrow::app::SetUpApplication(*qApp);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
        QCOMPARE(QApplication::font(), before);  // a backslash stays a backslash
    }

    // Messages of the core and of the window, as the user meets them.
    void Messages() {
        struct Case {
            const char* what;
            std::function<void(Window&)> act;
            QString text;
        } cases[] = {
            {"a core error",
             [](Window& t) {
                 QString shortcut = t.File("one.URL", "[InternetShortcut]\r\n");
                 t.w->Run([&] { t.ui.DropDst1FileDrop({shortcut}); });
             },
             "The list index is out of range."},
        };
        for (const Case& c : cases) {
            Window t;
            c.act(t);
            QVERIFY2(!t.platform.messages.empty(), c.what);
            QCOMPARE(t.LastMessage().text, c.text);
        }
    }
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
