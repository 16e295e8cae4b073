// Times the window on a big page: open, extract, list, with the panes and
// the progress bar updating as they do for the user. Runs offscreen.
// Usage: bench_window [MEGABYTES]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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

    QElapsedTimer all;
    all.start();
    QElapsedTimer step;
    step.start();
    platform.open_replies.push_back({true, {path}, {}});
    Ui(w)->BtOpen->trigger();
    qint64 open_ms = step.restart();
    Ui(w)->btTag->trigger();
    qint64 extract_ms = step.restart();
    Ui(w)->Edit1->setText("http://srv.example/gallery/index.html");
    Ui(w)->btListing->trigger();
    qint64 list_ms = step.restart();
    QCoreApplication::processEvents();
    qint64 total_ms = all.elapsed();

    std::printf(
        "page %.1f MB: open %lld ms, extract %lld ms (%d progress moves), list %lld ms, "
        "total %lld ms; %d result lines, %d URLs\n",
        megabytes, static_cast<long long>(open_ms), static_cast<long long>(extract_ms), moves,
        static_cast<long long>(list_ms), static_cast<long long>(total_ms),
        Ui(w)->Ctext->document()->blockCount() - 1, Ui(w)->Btext->document()->blockCount() - 1);
    return platform.messages.empty() ? 0 : 1;
}
