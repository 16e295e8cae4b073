// A second program that drags something onto a window over real XDND, as a
// file manager or a browser does: it shows a small window, presses the mouse
// on it (through xdotool, so the X server sees real pointer events), starts a
// QDrag there, moves the pointer to the target point and releases it.
// Usage: x_drag_source --to X,Y [--at X,Y] [--text TEXT | --url URL | FILE...]
//   FILE...     local files, as text/uri-list (a file manager's drag)
//   --url URL   a web address, as text/uri-list and text (a browser's link)
//   --text TEXT plain text
// Prints "dropped copy|move|link" or "refused"; exit 0 when the target took
// the drop, 1 when it refused it, 2 on bad usage or when nothing happened.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

struct Options {
    QPoint to{-1, -1};
    QPoint at{-1, -1};
    QString text;
    QString url;
    QStringList files;
};

bool ParsePoint(const QString& s, QPoint& p) {
    const QStringList xy = s.split(QLatin1Char(','));
    bool ok_x = false, ok_y = false;
    if (xy.size() == 2) p = QPoint(xy[0].toInt(&ok_x), xy[1].toInt(&ok_y));
    return ok_x && ok_y;
}

bool Parse(const QStringList& args, Options& o) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        bool has_value = i + 1 < args.size();
        if (a == QLatin1String("--to") && has_value) {
            if (!ParsePoint(args[++i], o.to)) return false;
        } else if (a == QLatin1String("--at") && has_value) {
            if (!ParsePoint(args[++i], o.at)) return false;
        } else if (a == QLatin1String("--text") && has_value) {
            o.text = args[++i];
        } else if (a == QLatin1String("--url") && has_value) {
            o.url = args[++i];
        } else if (!a.startsWith(QLatin1String("--"))) {
            o.files << QFileInfo(a).absoluteFilePath();
        } else {
            return false;
        }
    }
    int kinds = int(!o.text.isEmpty()) + int(!o.url.isEmpty()) + int(!o.files.isEmpty());
    return o.to.x() >= 0 && kinds == 1;
}

QMimeData* MakeMime(const Options& o) {
    auto* mime = new QMimeData;
    if (!o.files.isEmpty()) {
        QList<QUrl> urls;
        for (const QString& f : o.files) urls << QUrl::fromLocalFile(f);
        mime->setUrls(urls);
    } else if (!o.url.isEmpty()) {
        mime->setUrls({QUrl(o.url)});
        mime->setText(o.url);
    } else {
        mime->setText(o.text);
    }
    return mime;
}

const char* ActionName(Qt::DropAction a) {
    switch (a) {
        case Qt::CopyAction:
            return "copy";
        case Qt::MoveAction:
            return "move";
        case Qt::LinkAction:
            return "link";
        default:
            return nullptr;
    }
}

class Source : public QWidget {
public:
    explicit Source(const Options& o) : o_(o) {
        setWindowTitle(QStringLiteral("kirrow drag source"));
        setFixedSize(100, 100);
        setAutoFillBackground(true);
    }

    // Press, travel in steps so the target sees XdndPosition on its way,
    // wait for its answer, release.
    void Drive() {
        QStringList args{"mousemove", "--sync", "--window", QString::number(winId()),
                         "50",        "50",     "sleep",    "0.2",
                         "mousedown", "1",      "sleep",    "0.3"};
        QPoint from = mapToGlobal(QPoint(50, 50));
        const int steps = 12;
        for (int k = 1; k <= steps; ++k) {
            QPoint p = from + (o_.to - from) * k / steps;
            args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep"
                 << "0.05";
        }
        args << "sleep"
             << "0.5"
             << "mouseup"
             << "1";
        xdotool_.setProcessChannelMode(QProcess::ForwardedChannels);
        xdotool_.start(QStringLiteral("xdotool"), args);
    }
    // The target fetches the data after the drop: keep serving it a while
    // after the pointer is released.
    void ExitAfterRelease(int code) {
        auto quit = [code] { QTimer::singleShot(2000, qApp, [code] { QCoreApplication::exit(code); }); };
        if (xdotool_.state() == QProcess::NotRunning) {
            quit();
        } else {
            connect(&xdotool_, &QProcess::finished, this, quit);
        }
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (started_) return;
        started_ = true;
        auto* drag = new QDrag(this);
        drag->setMimeData(MakeMime(o_));
        Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const char* name = ActionName(result);
        std::printf("%s%s\n", name ? "dropped " : "refused", name ? name : "");
        std::fflush(stdout);
        ExitAfterRelease(name ? 0 : 1);
    }

private:
    Options o_;
    QProcess xdotool_;
    bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Options o;
    if (!Parse(app.arguments(), o)) {
        std::fprintf(stderr,
                     "usage: x_drag_source --to X,Y [--at X,Y] [--text TEXT | --url URL | FILE...]\n");
        return 2;
    }
    Source source(o);
    QRect screen = app.primaryScreen()->geometry();
    source.move(o.at.x() >= 0 ? o.at : QPoint(screen.right() - 130, screen.top() + 30));
    source.show();
    QTimer::singleShot(500, &source, [&source] { source.Drive(); });
    // Nothing pressed the window, or the drag never ended.
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "x_drag_source: no drop within 30 s\n");
        QCoreApplication::exit(2);
    });
    return app.exec();
}
