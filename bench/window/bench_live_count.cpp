// Times the window's live count on a big result pane: typing into the base
// field (the cost of each key while the count is on), then, once the typing
// stops, how long until status panel 2 shows the new count, and the longest
// stall of the event loop meanwhile (the largest gap between ticks of a
// 10 ms timer). Runs offscreen unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_live_count [LINKS...]   (default 100000 1000000)
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "window/fm_mein.h"
#include "platform/scripted_platform.h"
#include "../../tests/app/window_access.h"

using kirrow::test::Ui;

namespace {

QString MakeLinks(long count) {
    QString links;
    links.reserve(count * 24);
    for (long i = 0; i < count; ++i) {
        links +=
            QStringLiteral("img/p%1%2\n").arg(i).arg(i % 3 ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    }
    return links;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {100000, 1000000};
    QTemporaryDir dir;
    qputenv("KIRROW_HOME", dir.path().toUtf8());

    for (long links : sizes) {
        kirrow::platform::ScriptedPlatform platform;
        kirrow::app::TFmMein w(platform);
        w.show();
        auto ui = Ui(w);
        ui->Ctext->setPlainText(MakeLinks(links));
        ui.EnableResultPane(true);
        if (!QTest::qWaitFor([&] { return !ui->ListCount->Pending(); }, 600000)) return 1;

        // The typing: each key's handling, the count on.
        const QString typed = QStringLiteral("http://srv.example/gallery/");
        QElapsedTimer key;
        qint64 slowest_key = 0, all_keys = 0;
        for (QChar c : typed) {
            key.start();
            QTest::keyClick(ui->Edit1, c.toLatin1());
            slowest_key = std::max(slowest_key, key.elapsed());
            all_keys += key.elapsed();
        }
        // From the last key to the count shown, with the longest stall.
        QElapsedTimer wall, since_tick;
        wall.start();
        since_tick.start();
        qint64 stall = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] { stall = std::max(stall, since_tick.restart()); });
        tick.start(10);
        bool shown = QTest::qWaitFor([&] { return !ui->ListCount->Pending(); }, 600000);
        qint64 to_count = wall.elapsed();
        tick.stop();
        std::printf(
            "%ld links (%lld characters): %lld keys %lld ms in all, slowest %lld ms; count shown %lld ms "
            "after the last key (%s), longest stall %lld ms; %d counts\n",
            links, static_cast<long long>(ui->Ctext->document()->characterCount()),
            static_cast<long long>(typed.size()), static_cast<long long>(all_keys),
            static_cast<long long>(slowest_key), static_cast<long long>(to_count),
            shown ? qPrintable(ui->StatusPanel2->text()) : "not shown", static_cast<long long>(stall),
            ui->ListCount->Runs());
        std::fflush(stdout);
    }
    return 0;
}
