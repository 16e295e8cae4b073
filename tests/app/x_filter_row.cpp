// The filter row and the live count as a user meets them on a real X
// display with a window manager: the options menu clicked open, the row's
// item clicked, a word typed into a field and a box clicked, each by xdotool;
// the count in status panel 2 follows. With KIRROW_SHOT set, the window is
// saved there as a PNG once the row is shown. Runs under x_session.sh.
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "window/link_filter_panel.h"
#include "fixture.h"
#include "x_process.h"

namespace {

using kirrow::test::Window;

const std::string kPage =
    "<!-- saved from url=(0031)http://srv.example/p/index.html -->\r\n"
    "<html><body><a href=\"a.jpg\">a</a> <a href=\"b.png\">b</a> <a href=\"thumb/c.jpg\">c</a>\r\n"
    "<a href=\"http://other.example/d.jpg\">d</a> <a href=\"AD/e.jpg\">e</a></body></html>\r\n";

int Xdo(const QStringList& args) { return kirrow::test::RunProgram(QStringLiteral("xdotool"), args); }

int ClickAt(QPoint global) {
    return Xdo(
        {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}
int ClickOn(QWidget* w, QPoint at) { return ClickAt(w->mapToGlobal(at)); }
int ClickOn(QWidget* w) { return ClickOn(w, w->rect().center()); }

// The live count as the window says it in the language of the run.
QString CountOf(int n) {
    return QCoreApplication::translate("kirrow::app::TFmMein", "リスト予定 %1 件").arg(n);
}

}  // namespace

class XFilterRow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void RowFromMenuAndLiveCount() {
        Window win;
        QVERIFY(QTest::qWaitForWindowExposed(win.w.get()));
        win.Open(win.File("page.html", kPage));
        QCOMPARE(ClickOn(win.ui->ToolBar1->widgetForAction(win.ui->btTag)), 0);
        QTRY_COMPARE(win.ui->Edit1->text(), QStringLiteral("http://srv.example/p/index.html"));
        QTRY_COMPARE(win.ui->StatusPanel2->text(), CountOf(4));

        QMenuBar* bar = win.w->menuBar();
        QCOMPARE(ClickOn(bar, bar->actionGeometry(win.ui->N7->menuAction()).center()), 0);
        QTRY_VERIFY(win.ui->N7->isVisible());
        QCOMPARE(ClickOn(win.ui->N7, win.ui->N7->actionGeometry(win.ui->mnFilters).center()), 0);
        QTRY_VERIFY(win.ui->FilterBar1->isVisible());
        QVERIFY(win.ui->mnFilters->isChecked());

        auto* words = win.ui->FilterPanel->findChild<QLineEdit*>("EdExclude");
        QCOMPARE(ClickOn(words), 0);
        QTRY_VERIFY(words->hasFocus());
        QCOMPARE(Xdo({"type", "--delay", "40", "thumb"}), 0);
        QTRY_COMPARE(words->text(), QStringLiteral("thumb"));
        QTRY_COMPARE(win.ui->StatusPanel2->text(), CountOf(3));

        auto* same_host = win.ui->FilterPanel->findChild<QCheckBox*>("CBSameHost");
        QCOMPARE(ClickOn(same_host, QPoint(8, same_host->height() / 2)), 0);
        QTRY_VERIFY(same_host->isChecked());
        QTRY_COMPARE(win.ui->StatusPanel2->text(), CountOf(2));

        if (QByteArray shot = qgetenv("KIRROW_SHOT"); !shot.isEmpty()) {
            QTest::qWait(300);  // let the window manager's frame settle
            QRect frame = win.w->frameGeometry();
            QPixmap picture =
                win.w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            QVERIFY(picture.save(QString::fromLocal8Bit(shot), "PNG"));
        }

        // The listing makes what the count said.
        win.Trigger(win.ui->btListing);
        QCOMPARE(win.Source(), QStringLiteral("http://srv.example/p/a.jpg\nhttp://srv.example/p/AD/e.jpg\n"));
    }
};

QTEST_MAIN(XFilterRow)
#include "x_filter_row.moc"
