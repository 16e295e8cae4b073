// Times the real window on a big page: open, extract, list, each started
// from the event loop as a click would be. For each step: its wall time
// (start to visible result) and the longest stall of the event loop while it
// ran (the largest gap between ticks of a 10 ms timer). Works on any Qt
// platform: offscreen by default, the X display under run.sh.
// Usage: bench_window [MEGABYTES]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "app/fm_mein.h"
#include "platform/scripted_platform.h"
#include "../../tests/app/window_access.h"

using kirrow::test::Ui;

namespace {

// About one link per 120 bytes, Japanese text between them.
std::string MakePage(std::size_t bytes) {
    std::string page = "<html><body>\r\n";
    for (std::size_t i = 0; page.size() < bytes; ++i) {
        page += "<p>写真 " + std::to_string(i) + " の説明です</p><a href=\"img/p" +
                std::to_string(i % 50000) + (i % 3 ? ".jpg" : ".png") + "\">link</a>\r\n";
    }
    return page + "</body></html>\r\n";
}

struct Timing {
    qint64 wall_ms = -1;  // -1: the step did not finish in time
    qint64 stall_ms = 0;
};

// Starts `start` from the event loop and spins it until `done` holds, with a
// 10 ms timer measuring the longest gap between its ticks. A step that works
// off the GUI thread finishes when its result shows, as for the user.
Timing RunStep(const std::function<void()>& start, const std::function<bool()>& done) {
    Timing t;
    QEventLoop loop;
    QElapsedTimer wall;
    QElapsedTimer since_tick;
    bool started = false;
    auto check = [&] {
        if (started && done()) {
            t.wall_ms = wall.elapsed();
            loop.quit();
        }
    };
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        t.stall_ms = std::max(t.stall_ms, since_tick.restart());
        check();
    });
    QTimer::singleShot(0, [&] {
        since_tick.start();
        tick.start();
        wall.start();
        started = true;
        start();
        check();
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    // The gap still open when the step finished inside `start`.
    t.stall_ms = std::max(t.stall_ms, since_tick.elapsed());
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    QTemporaryDir dir;
    qputenv("KIRROW_HOME", dir.path().toUtf8());
    QString path = dir.filePath("page.html");
    {
        std::string page = MakePage(static_cast<std::size_t>(megabytes * 1024 * 1024));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(page.data(), static_cast<qint64>(page.size()));
    }

    kirrow::platform::ScriptedPlatform platform;
    kirrow::app::TFmMein w(platform);
    w.show();
    int moves = 0;
    QObject::connect(Ui(w)->PB1, &QProgressBar::valueChanged, [&] { ++moves; });
    // Let the window map and paint before the clock starts.
    RunStep([] {},
            [start = QDateTime::currentMSecsSinceEpoch()] {
                return QDateTime::currentMSecsSinceEpoch() - start > 500;
            });

    struct Step {
        const char* name;
        std::function<void()> start;
        std::function<bool()> done;
    };
    const Step steps[] = {
        {"open",
         [&] {
             platform.open_replies.push_back({true, {path}, {}});
             Ui(w)->BtOpen->trigger();
         },
         [&] { return Ui(w)->CurrentFileName == path && !Ui(w)->Btext->document()->isEmpty(); }},
        {"extract", [&] { Ui(w)->btTag->trigger(); },
         [&] { return Ui(w)->Ctext->document()->blockCount() > 1; }},
        {"list",
         [&] {
             Ui(w)->Edit1->setText("http://srv.example/gallery/index.html");
             Ui(w)->btListing->trigger();
         },
         [&] { return Ui(w)->CurrentFileName.endsWith(QLatin1String(".lst")); }},
    };
    std::printf("page %.1f MB on %s:", megabytes, qPrintable(QGuiApplication::platformName()));
    qint64 total = 0, longest = 0;
    bool all_done = true;
    for (const Step& s : steps) {
        Timing t = RunStep(s.start, s.done);
        all_done = all_done && t.wall_ms >= 0;
        total += t.wall_ms;
        longest = std::max(longest, t.stall_ms);
        std::printf(" %s %lld ms (stall %lld ms),", s.name, static_cast<long long>(t.wall_ms),
                    static_cast<long long>(t.stall_ms));
    }
    std::printf(" total %lld ms, longest stall %lld ms; %d progress moves, %d result lines, %d URLs\n",
                static_cast<long long>(total), static_cast<long long>(longest), moves,
                Ui(w)->Ctext->document()->blockCount() - 1, Ui(w)->Btext->document()->blockCount() - 1);
    std::fflush(stdout);
    return all_done && platform.messages.empty() ? 0 : 1;
}
