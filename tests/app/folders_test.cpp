// Folders that follow the document: the open dialog starts where documents
// were last opened from (the home folder at first), every save dialog in the
// document's own folder; aria2's download folder is a Linux path.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

#include "dialogs/link_option.h"
#include "dialogs/radio_group.h"
#include "dialogs/tfm_down.h"
#include "fixture.h"
#include "platform/archiver.h"

using kirrow::dialogs::TFmDown;
using kirrow::test::Ui;
using kirrow::test::Window;

namespace {

const std::string kUrls = "http://host/a/p1.jpg\r\nhttp://host/a/p2.jpg\r\n";

using Step = std::function<void(Window&)>;

// Opens the download-destination dialog for `kind`, fills it, presses 作成.
void MakeJob(Window& t, QAction* kind, const QString& folder, const QString& subfolder = {}) {
    t.platform.modal_scripts.push_back([=](QDialog* d) {
        auto* down = qobject_cast<TFmDown*>(d);
        QVERIFY(down);
        down->Edit1->setText(folder);
        if (!subfolder.isEmpty()) {
            down->RG2->Item(2)->click();
            down->Edit5->setText(subfolder);
        }
        down->Button2->click();
    });
    t.Trigger(kind);
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class FoldersTest : public QObject {
    Q_OBJECT

private slots:
    // A first start opens in the home folder, not the settings folder; at
    // exit the folder documents were last opened from is kept for the next.
    void OpenDialogStartsAtHomeThenWhereLastOpened() {
        QTemporaryDir settings, home, docs;
        qputenv("KIRROW_HOME", settings.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());
        kirrow::platform::ScriptedPlatform platform;
        QString page = docs.filePath("page.html");
        {
            kirrow::app::TFmMein w(platform);
            platform.open_replies.push_back({false, {}, {}});
            Ui(w)->BtOpen->trigger();
            QCOMPARE(platform.open_runs.back().initial_dir, home.path());
            QFile(page).open(QIODevice::WriteOnly);
            platform.open_replies.push_back({true, {page}, {}});
            Ui(w)->BtOpen->trigger();
            // Saved elsewhere: the open dialog still starts where it opened from.
            Ui(w)->Save1.file_name = home.filePath("list.lst");
        }
        kirrow::app::TFmMein w(platform);
        platform.open_replies.push_back({false, {}, {}});
        Ui(w)->BtOpen->trigger();
        QCOMPARE(platform.open_runs.back().initial_dir, docs.path() + "/");
    }

    // Document, link page and archive: each save dialog starts in the
    // document's own folder, not where the last run saved.
    void SaveDialogsStartInTheDocumentsFolder_data() {
        QTest::addColumn<Step>("save");
        QTest::newRow("document") << Step([](Window& t) { t.Trigger(t.ui->BtSave); });
        QTest::newRow("link page") << Step([](Window& t) {
            t.platform.modal_scripts.push_back([](QDialog* d) {
                QTest::mouseClick(qobject_cast<kirrow::dialogs::TFmLinkOption*>(d)->Button1, Qt::LeftButton);
            });
            t.Trigger(t.ui->HTML1);
        });
        QTest::newRow("archive") << Step([](Window& t) {
            if (!t.ui->Archive->ArchiverPresent()) QSKIP("the jlha archiver is not installed");
            t.Trigger(t.ui->mnArch);
        });
    }
    void SaveDialogsStartInTheDocumentsFolder() {
        QFETCH(Step, save);
        Window t;
        QDir(t.files.path()).mkdir("docs");
        t.ui->Save1.initial_dir = t.home.path();  // as an earlier run left it
        t.Open(t.File("docs/urls.lst", kUrls));
        t.platform.save_replies.push_back({false, {}, {}});
        save(t);
        QCOMPARE(t.platform.save_runs.size(), size_t(1));
        QCOMPARE(t.platform.save_runs.back().initial_dir, t.files.filePath("docs"));
    }

    // A new document is in the folder last opened from.
    void NewDocumentSavesWhereLastOpened() {
        Window t;
        t.ui->Open1.initial_dir = t.files.path();
        t.New();
        t.TypeSource("x\n");
        t.platform.save_replies.push_back({false, {}, {}});
        t.Trigger(t.ui->BtSave);
        QCOMPARE(t.platform.save_runs.back().initial_dir, t.files.path());
    }

    // Each manager keeps its own download folder and sub-folder: aria2 is
    // not handed GetRight's D:\dl and pics\2027.
    void EachManagerKeepsItsFolders() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        MakeJob(t, t.ui->btGetRight, "D:\\dl", "pics\\2027");
        QVERIFY(t.Source().contains("File: D:\\dl\\pics\\2027\\p1.jpg"));
        t.Trigger(t.ui->btUndo);
        QString shown_folder = "unset", shown_sub = "unset";
        t.platform.modal_scripts.push_back([&](QDialog* d) {
            auto* down = qobject_cast<TFmDown*>(d);
            shown_folder = down->Edit1->text();
            shown_sub = down->Edit5->text();
            down->Button3->click();
        });
        t.Trigger(t.ui->btAria2);
        QCOMPARE(shown_folder, QString());
        QCOMPARE(shown_sub, QString());
    }

    // The download dialog's fields, each manager's folders apart, come back
    // at the next start.
    void DownloadFieldsKeptAcrossRuns() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        t.platform.modal_scripts.push_back([](QDialog* d) {
            auto* down = qobject_cast<TFmDown*>(d);
            down->Edit1->setText("D:\\dl");
            down->RG2->Item(2)->click();
            down->Edit5->setText("pics\\2027");
            down->cbDanOnly->click();
            down->RG1->Item(1)->click();
            down->Edit2->setText("pic");
            down->Edit3->setText("7");
            down->CheckBox1->click();
            down->Button3->click();
        });
        t.Trigger(t.ui->btGetRight);
        t.platform.modal_scripts.push_back([](QDialog* d) {
            qobject_cast<TFmDown*>(d)->Edit1->setText("~/dl");
            qobject_cast<TFmDown*>(d)->Button3->click();
        });
        t.Trigger(t.ui->btAria2);
        t.w.reset();
        t.w = std::make_unique<kirrow::app::TFmMein>(t.platform);
        t.ui = Ui(t.w);
        t.Open(t.File("urls.lst", kUrls));
        QStringList shown;
        auto look = [&](QDialog* d) {
            auto* down = qobject_cast<TFmDown*>(d);
            shown << down->Edit1->text() + "|" + down->Edit5->text() + "|" +
                         QString::number(down->RG2->ItemIndex()) + QString::number(down->RG1->ItemIndex()) +
                         "|" + down->Edit2->text() + down->Edit3->text() + "|" +
                         QString::number(down->cbDanOnly->isChecked()) +
                         QString::number(down->CheckBox1->isChecked()) + "|" + down->Label5->text();
            down->Button3->click();
        };
        t.platform.modal_scripts.push_back(look);
        t.Trigger(t.ui->btAria2);
        t.platform.modal_scripts.push_back(look);
        t.Trigger(t.ui->btGetRight);
        QCOMPARE(shown, (QStringList{"~/dl||21|pic7|11|段目", "D:\\dl|pics\\2027|21|pic7|11|段目"}));
    }

    // aria2's folder must be an absolute Linux path: anything else is
    // refused in the dialog with what to type; "~/" is the home folder.
    void Aria2FolderIsALinuxPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<QString>("dir");  // the entries' dir=, empty when refused
        QTest::newRow("drive letter") << "D:\\dl"
                                      << ""
                                      << "";
        QTest::newRow("backslash") << "/srv\\dl"
                                   << ""
                                   << "";
        QTest::newRow("relative") << "dl/pics"
                                  << ""
                                  << "";
        QTest::newRow("sub-folder with backslash") << "/srv/dl"
                                                   << "pics\\2027"
                                                   << "";
        QTest::newRow("absolute") << "/srv/dl"
                                  << ""
                                  << "/srv/dl";
        QTest::newRow("absolute with sub-folder") << "/srv/dl"
                                                  << "pics/2027"
                                                  << "/srv/dl/pics/2027";
        QTest::newRow("home") << "~/dl"
                              << ""
                              << "HOME/dl";
    }
    void Aria2FolderIsALinuxPath() {
        QFETCH(QString, folder);
        QFETCH(QString, subfolder);
        QFETCH(QString, dir);
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        bool stayed_open = false;
        QString said;
        t.platform.modal_scripts.push_back([&](QDialog* d) {
            auto* down = qobject_cast<TFmDown*>(d);
            down->Edit1->setText(folder);
            if (!subfolder.isEmpty()) {
                down->RG2->Item(2)->click();
                down->Edit5->setText(subfolder);
            }
            down->Button2->click();
            stayed_open = down->isVisible();
            if (!t.platform.messages.empty()) said = t.LastMessage().text;
        });
        t.Trigger(t.ui->btAria2);
        if (dir.isEmpty()) {
            QVERIFY(stayed_open);
            QVERIFY2(said.startsWith(QStringLiteral("aria2 のダウンロード先フォルダは Linux の絶対パスで")),
                     qPrintable(said));
            QCOMPARE(t.Source(), QString::fromStdString(kUrls).replace("\r\n", "\n"));
        } else {
            dir.replace("HOME", QDir::homePath());
            QVERIFY2(t.Source().contains("  dir=" + dir + "/\n"), qPrintable(t.Source()));
            QVERIFY(t.platform.messages.empty());
        }
    }
};

QTEST_MAIN(FoldersTest)
#include "folders_test.moc"
