// Layouts that fit the language: no caption of the window or of a dialog is
// cut (each control at least as wide as its text asks), in Japanese and in
// English at 1x and 2x (ctest runs it in each; KIRROW_LANG, QT_SCALE_FACTOR).
// With KIRROW_SHOTS=DIR set it leaves a picture of each in DIR.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include "dialogs/link_option.h"
#include "dialogs/tfm_down.h"
#include "dialogs/tfm_renzoku.h"
#include "fixture.h"
#include "platform/folder_picker.h"
#include "window/app_setup.h"

using kirrow::test::Window;

namespace {

// Controls of a size of their own whose text is the same in both languages:
// "From Clip" keeps its 60 pixels beside the base field.
const QStringList kOwnSize = {QStringLiteral("btFromClip")};

// The controls whose text does not fit them: "name: text (width < needed)".
QStringList CutTexts(QWidget* root) {
    QStringList cut;
    auto check = [&](QWidget* w, const QString& text, int needed) {
        if (!w->isVisibleTo(root) || text.isEmpty() || w->width() >= needed) return;
        if (kOwnSize.contains(w->objectName())) return;
        cut << QStringLiteral("%1: %2 (%3 < %4)").arg(w->objectName(), text).arg(w->width()).arg(needed);
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QString text = label->buddy() ? QString(label->text()).remove(QLatin1Char('&')) : label->text();
            if (!label->wordWrap() && label->pixmap().isNull())
                check(w, text, label->fontMetrics().horizontalAdvance(text));
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            check(w, static_cast<QAbstractButton*>(w)->text(), w->sizeHint().width());
        } else if (auto* tool = qobject_cast<QToolButton*>(w);
                   tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) {
            continue;  // its text is the hint
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A push button's own minimum width is the style's, not its text's.
            QString text = QString(button->text()).remove(QLatin1Char('&'));
            check(w, text, button->fontMetrics().horizontalAdvance(text) + 8);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            check(w, box->title(), box->fontMetrics().horizontalAdvance(box->title()) + 16);
        }
    }
    return cut;
}

void Shot(QWidget* w, const QString& name) {
    QString dir = qEnvironmentVariable("KIRROW_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QString tag =
        QStringLiteral("%1-%2x").arg(qEnvironmentVariable("KIRROW_LANG", "ja")).arg(w->devicePixelRatioF());
    w->grab().save(QDir(dir).filePath(name + QLatin1Char('-') + tag + QStringLiteral(".png")));
}

void Fits(QWidget* w, const QString& name) {
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Shot(w, name);
    QStringList cut = CutTexts(w);
    QVERIFY2(cut.isEmpty(), qPrintable(name + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
}

const std::string kUrls = "http://host/a/b/c/p1.jpg\r\nhttp://host/a/b/c/p2.jpg\r\n";

}  // namespace

class LayoutFitTest : public QObject {
    Q_OBJECT

private slots:
    // The fonts and translations the program has.
    void initTestCase() { kirrow::app::SetUpApplication(*qApp); }

    void MainWindow() {
        Window t;
        Fits(t.w.get(), "window-empty");
        t.Open(t.File("page.html", "<a href=\"a.jpg\">a</a>"));
        Fits(t.w.get(), "window-document");
        t.Trigger(t.ui->mnFilters);
        Fits(t.w.get(), "window-filters");
    }

    void Dialogs() {
        Window t;
        t.Open(t.File("urls.lst", kUrls));
        bool seen = false;
        auto fits = [&](const QString& name) {
            return [&seen, name](QDialog* d) {
                seen = true;
                Fits(d, name);
            };
        };
        t.platform.modal_scripts.push_back(fits("download-create"));
        t.Trigger(t.ui->btGetRight);
        QVERIFY(seen);
        seen = false;
        t.platform.modal_scripts.push_back(fits("sequential-names"));
        t.Trigger(t.ui->btRenzoku);
        QVERIFY(seen);
        seen = false;
        t.platform.modal_scripts.push_back(fits("link-text"));
        t.Trigger(t.ui->HTML1);
        QVERIFY(seen);

        kirrow::platform::FolderPicker picker;
        picker.show();
        Fits(&picker, "folder-picker");
    }
};

QTEST_MAIN(LayoutFitTest)
#include "layout_fit_test.moc"
