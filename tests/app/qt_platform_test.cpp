// The desktop side as Qt draws it: the frames of message boxes and dialogs,
// and the type lists of the file dialogs.
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "dialogs/link_option.h"
#include "dialogs/tfm_down.h"
#include "dialogs/tfm_renzoku.h"
#include "fixture.h"
#include "platform/folder_picker.h"
#include "platform/qt_platform.h"

using kirrow::test::Window;
namespace platform = kirrow::platform;

namespace {

// Runs `play` on the modal dialog of type D once it shows.
template <typename D>
void WhenShown(std::function<void(D*)> play) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, play] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // A failed check in `play` leaves the dialog open: close it then.
            QTimer::singleShot(3000, d, [d] { QMetaObject::invokeMethod(d, "reject"); });
            play(d);
        }
    });
    timer->start();
}

// Title and close box; neither minimise nor maximise.
void HasDialogFrame(const QWidget* w) {
    Qt::WindowFlags f = w->windowFlags();
    QVERIFY2(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
             qPrintable(w->objectName()));
    QVERIFY2(f & Qt::WindowCloseButtonHint, qPrintable(w->objectName()));
    QCOMPARE(f & Qt::WindowType_Mask, Qt::Dialog);
}

const QString kOpenFilter = QStringLiteral(
    "HTML(*.htm,*.html,*.shtml)|*.htm;*.html;*.shtml|テキスト(*.txt)|*.txt|GetRight(*.grx)|*.grx|"
    "ReGet(*.wrg)|*.wrg|Iria(*.iri)|*.iri|全てのファイル(*.*)|*.*");

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void MessageBoxFrame() {
        platform::QtPlatform desktop;
        platform::Message m;
        m.text = QStringLiteral("文書は保存されていません。変更を保存しますか？");
        m.kind = platform::MsgKind::Confirmation;
        m.buttons = platform::kYes | platform::kNo | platform::kCancel;
        QStringList buttons;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            HasDialogFrame(box);
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            box->buttons().back()->click();
        });
        desktop.ShowMessage(nullptr, m);
        buttons.sort();
        QStringList expected{"はい(&Y)", "いいえ(&N)", "ｷｬﾝｾﾙ"};
        expected.sort();
        QCOMPARE(buttons, expected);
    }

    void ProgramDialogsFrame() {
        Window t;
        int mode = 0;
        kirrow::dialogs::TFmLinkOption link(t.w.get(), mode);
        for (const QWidget* d : std::initializer_list<const QWidget*>{
                 t.w->findChild<kirrow::dialogs::TFmDown*>(), t.w->findChild<kirrow::dialogs::TFmRenzoku*>(),
                 t.w->findChild<platform::FolderPicker*>(), &link}) {
            QVERIFY(d);
            HasDialogFrame(d);
        }
    }

    // Each type shows its name once ("HTML(*.htm,*.html,*.shtml)"), and
    // lists the files of its patterns; the chosen type comes back.
    void FileDialogTypes() {
        QTemporaryDir dir;
        QFile(dir.filePath("job.grx")).open(QIODevice::WriteOnly);
        platform::QtPlatform desktop;
        platform::FileDialogState state;
        state.filter = kOpenFilter;
        state.initial_dir = dir.path();
        QStringList shown;
        QStringList html_patterns, grx_patterns;
        WhenShown<QFileDialog>([&](QFileDialog* d) {
            HasDialogFrame(d);
            auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* model = d->findChild<QFileSystemModel*>();
            QVERIFY(types && model);
            for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
            html_patterns = model->nameFilters();
            types->setCurrentIndex(2);
            emit types->activated(2);
            grx_patterns = model->nameFilters();
            // Typed as a user would: the name in the file name field.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("job.grx"));
            QMetaObject::invokeMethod(d, "accept");
        });
        QVERIFY(desktop.RunOpenDialog(nullptr, state));
        QCOMPARE(shown, (QStringList{"HTML(*.htm,*.html,*.shtml)", "テキスト(*.txt)", "GetRight(*.grx)",
                                     "ReGet(*.wrg)", "Iria(*.iri)", "全てのファイル(*.*)"}));
        QCOMPARE(html_patterns, (QStringList{"*.htm", "*.html", "*.shtml"}));
        QCOMPARE(grx_patterns, QStringList{"*.grx"});
        QCOMPARE(state.filter_index, 3);
        QCOMPARE(state.file_name, dir.filePath("job.grx"));
    }
};

QTEST_MAIN(QtPlatformTest)
#include "qt_platform_test.moc"
