// Times the real window on a big page (open, extract, list) and on a URL
// list of the same size (open, header sort, SpB3, SpB1, clipboard input, the
// link page, a job file), each step started from the event loop as a click
// would be. For each step: its wall time (start to visible result) and the
// longest stall of the event loop while it ran (the largest gap between
// ticks of a 10 ms timer). Works on any Qt
// platform: offscreen by default, the X display under run.sh.
// Usage: bench_window [MEGABYTES]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "window/fm_mein.h"
#include "dialogs/tfm_down.h"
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

void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A URL list of about `bytes`, one address a line, none twice.
std::string MakeList(std::size_t bytes) {
    std::string list;
    for (std::size_t i = 0; list.size() < bytes; ++i) {
        list += "http://srv.example/gallery/" + std::to_string(i * 7919 % 1000003) + "/p" +
                std::to_string(i) + ".jpg\r\n";
    }
    return list;
}

struct Step {
    const char* name;
    std::function<void()> start;
    std::function<bool()> done;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    auto size = static_cast<std::size_t>(megabytes * 1024 * 1024);
    QTemporaryDir dir;
    qputenv("KIRROW_HOME", dir.path().toUtf8());
    QString path = dir.filePath("page.html");
    QString list_path = dir.filePath("urls.lst");
    WriteFile(path, MakePage(size));
    WriteFile(list_path, MakeList(size));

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

    auto idle = [&] { return !Ui(w).Working(); };
    auto open = [&](const QString& file) {
        // An open document is closed first, unsaved.
        if (Ui(w)->btClose->isEnabled()) {
            if (Ui(w)->Btext->document()->isModified())
                platform.answers.push_back(kirrow::platform::Answer::No);
            Ui(w)->btClose->trigger();
        }
        platform.open_replies.push_back({true, {file}, {}});
        Ui(w)->BtOpen->trigger();
    };
    auto opened = [&](const QString& file) {
        return [&, file] { return Ui(w)->CurrentFileName == file && !Ui(w)->Btext->document()->isEmpty(); };
    };
    const QString kClipped = QStringLiteral("http://srv.example/next.html");
    const QString link_page = dir.filePath("mkLink.html");
    // The page's steps, then the pane tools, clipboard input, the link page
    // and a job file on a URL list of the same size.
    const Step page_steps[] = {
        {"open", [&] { open(path); }, opened(path)},
        {"extract", [&] { Ui(w)->btTag->trigger(); },
         [&] { return Ui(w)->Ctext->document()->blockCount() > 1; }},
        {"list",
         [&] {
             Ui(w)->Edit1->setText("http://srv.example/gallery/index.html");
             Ui(w)->btListing->trigger();
         },
         [&] { return Ui(w)->CurrentFileName.endsWith(QLatin1String(".lst")); }},
    };
    const Step list_steps[] = {
        {"open list", [&] { open(list_path); }, opened(list_path)},
        {"sort source", [&] { Ui(w).HC1SectionClick(0); }, idle},
        {"SpB3", [&] { Ui(w)->SpB3->click(); }, idle},
        {"sort result", [&] { Ui(w).HC1SectionClick(2); }, idle},
        {"SpB1", [&] { Ui(w)->SpB1->click(); }, idle},
        {"clip input",
         [&] {
             if (!Ui(w)->N10->isChecked()) Ui(w)->N10->trigger();
             platform.clipboard.SetText(kClipped);
         },
         [&] { return idle() && Ui(w)->Btext->document()->lastBlock().previous().text() == kClipped; }},
        {"link page",
         [&] {
             platform.modal_scripts.push_back([](QDialog*) {});
             platform.save_replies.push_back({true, {link_page}, {}});
             Ui(w)->HTML1->trigger();
         },
         [&] { return idle() && QFileInfo(link_page).size() > 0; }},
        {"job file",
         [&] {
             platform.modal_scripts.push_back([&](QDialog* d) {
                 auto* down = qobject_cast<kirrow::dialogs::TFmDown*>(d);
                 down->Edit1->setText(dir.filePath("dl/"));
                 down->Button2->click();
             });
             Ui(w)->btGetRight->trigger();
         },
         [&] { return idle() && Ui(w)->CurrentFileName.endsWith(QLatin1String(".grx")); }},
    };
    bool all_done = true;
    auto run = [&](const char* what, const auto& steps) {
        std::printf("%s %.1f MB on %s:", what, megabytes, qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);
        qint64 total = 0, longest = 0;
        for (const Step& s : steps) {
            Timing t = RunStep(s.start, s.done);
            all_done = all_done && t.wall_ms >= 0;
            total += t.wall_ms;
            longest = std::max(longest, t.stall_ms);
            std::printf(" %s %lld ms (stall %lld ms),", s.name, static_cast<long long>(t.wall_ms),
                        static_cast<long long>(t.stall_ms));
            std::fflush(stdout);
        }
        std::printf(
            " total %lld ms, longest stall %lld ms; %d progress moves, %d result lines, %d source lines\n",
            static_cast<long long>(total), static_cast<long long>(longest), moves,
            Ui(w)->Ctext->document()->blockCount() - 1, Ui(w)->Btext->document()->blockCount() - 1);
        std::fflush(stdout);
        moves = 0;
    };
    run("page", page_steps);
    run("list", list_steps);
    if (!platform.messages.empty())
        std::printf("unexpected message: %s\n", qPrintable(platform.messages.back().text));
    return all_done && platform.messages.empty() ? 0 : 1;
}
