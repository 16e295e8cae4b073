// A link dragged from a second program (x_drag_source, as a browser drags
// one: text/uri-list and text) over real XDND: released on the tool bar the
// window fetches the page from the test web server and opens it; released
// on the source pane it is text, as before. Runs under x_session.sh.
#include <QApplication>
#include <QToolBar>

#include "fixture.h"
#include "test_server.h"
#include "x_process.h"

namespace {

using kirrow::test::Window;

// Drags the link `address` from x_drag_source onto the centre of `target`.
int DragLinkOnto(QWidget* target, const QString& address) {
    const QPoint to = target->mapToGlobal(target->rect().center());
    return kirrow::test::RunProgram(
        QCoreApplication::applicationDirPath() + QStringLiteral("/x_drag_source"),
        {"--to", QStringLiteral("%1,%2").arg(to.x()).arg(to.y()), "--url", address});
}

}  // namespace

class XAddressDrop : public QObject {
    Q_OBJECT

    std::unique_ptr<kirrow::test::TestServer> server_;
    QString Url(const char* path) const { return QString::fromStdString(server_->Url(path)); }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        kirrow::test::DropProxies();
        server_ = std::make_unique<kirrow::test::TestServer>();
    }
    void cleanupTestCase() { server_.reset(); }

    void ALinkOnTheToolBarOpensThePage() {
        Window t;
        QVERIFY(QTest::qWaitForWindowExposed(t.w.get()));
        QCOMPARE(DragLinkOnto(t.ui->ToolBar1, Url("/redirect/1")), 0);
        QTRY_VERIFY_WITH_TIMEOUT(t.Source().contains(QStringLiteral("<a href=\"a.jpg\">")), 20000);
        QVERIFY(t.ui.WaitIdle());
        QCOMPARE(t.ui->CurrentFileName, kirrow::app::JoinPath(t.ui->Current, QStringLiteral("page.html")));
        QCOMPARE(t.ui->Edit1->text(), Url("/page.html"));
        QVERIFY(t.platform.messages.empty());
    }

    void ALinkOnThePaneIsText() {
        Window t;
        QVERIFY(QTest::qWaitForWindowExposed(t.w.get()));
        t.New();
        const QString name = t.ui->CurrentFileName;
        QCOMPARE(DragLinkOnto(t.ui->Btext, Url("/page.html")), 0);
        QTRY_COMPARE(t.Source(), Url("/page.html"));
        QTest::qWait(200);
        QCOMPARE(t.ui->CurrentFileName, name);
    }
};

QTEST_MAIN(XAddressDrop)
#include "x_address_drop.moc"
