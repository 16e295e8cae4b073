// The window in English (run with KIRROW_LANG=en): the main captions and
// messages, Qt's own texts and the font.
#include <QApplication>
#include <QFontDatabase>

#include <QMenu>

#include "dialogs/radio_group.h"
#include "dialogs/tfm_down.h"
#include "dialogs/tfm_renzoku.h"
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

    // The main captions: menus, items with their mnemonics, hints, fields.
    void Captions() {
        Window t;
        auto menu = [&](const char* name) { return t.w->findChild<QMenu*>(name)->title(); };
        auto action = [&](const char* name) { return t.w->findChild<QAction*>(name); };
        const QList<QPair<QString, QString>> cases = {
            {menu("File1"), "&File"},
            {menu("Edit6"), "&Edit"},
            {menu("N2"), "&Convert"},
            {menu("N7"), "&Options"},
            {menu("Help1"), "&Help"},
            {action("mnOpen")->text(), "&Open"},
            {action("mnSave")->text(), "&Save"},
            {action("mnEnd")->text(), "&Quit"},
            {action("mnGetRight")->text(), "&GetRight Job"},
            {action("mnRenzoku")->text(), "N&umbered Names"},
            {action("HTML1")->text(), "Link &Page"},
            {action("Paste1")->text(), "&Paste"},
            {t.ui->BtOpen->toolTip(), "Open a File"},
            {t.ui->btRenzoku->toolTip(), "Numbered Names"},  // a hint without the mnemonic
            {t.ui->HC1->model()->headerData(1, Qt::Horizontal).toString(), "Options"},
            {t.ui->CB5->text(), "&All"},
            {t.ui->SpB2->text(), "Clear"},
        };
        for (const auto& [got, want] : cases) QCOMPARE(got, want);
    }

    void DialogCaptions() {
        Window t;
        t.Open(t.File("urls.lst", "http://host/a/p1.jpg\r\n"));
        QStringList seen;
        t.platform.modal_scripts.push_back([&](QDialog* d) {
            auto* down = qobject_cast<kirrow::dialogs::TFmDown*>(d);
            seen << d->windowTitle() << down->Button2->text() << down->Button3->text() << down->RG2->title();
        });
        t.Trigger(t.ui->btGetRight);
        t.platform.modal_scripts.push_back([&](QDialog* d) {
            auto* seq = qobject_cast<kirrow::dialogs::TFmRenzoku*>(d);
            seen << d->windowTitle() << seq->Button1->text();
        });
        t.Trigger(t.ui->btRenzoku);
        QCOMPARE(seen, (QStringList{"Create GetRight Job File", "&Create", "Canc&el", "Sort into folders",
                                    "Numbered File Names", "&Create"}));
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
            {"a question of the window",
             [](Window& t) {
                 t.platform.answers.push_back(kirrow::platform::Answer::No);
                 t.Open(t.File("urls.lst", "http://host/a.jpg\r\n"));
                 t.Trigger(t.ui->tbAllclear);
             },
             "The clipboard data and the list will all be cleared."},
            {"a check before listing",
             [](Window& t) {
                 t.New();
                 t.ui->Ctext->setPlainText("a.jpg\n");
                 t.ui.EnableResultPane(true);
                 t.ui->CB3->setChecked(true);
                 t.Trigger(t.ui->btListing);
             },
             "Enter the extensions."},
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
