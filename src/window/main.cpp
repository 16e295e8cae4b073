// kirrow: the window. Files named on the command line open as a drop would.
#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "window/app_setup.h"
#include "window/fm_mein.h"
#include "kirrow_version.h"
#include "platform/qt_platform.h"

namespace {

constexpr const char kUsage[] =
    "usage: kirrow [options] [--] [FILE...]\n"
    "Opens the window that turns saved web pages into download lists;\n"
    "each FILE opens as if it were dropped on the window.\n"
    "\n"
    "options:\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "  --              every argument after it is a FILE\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are taken as well.\n"
    "\n"
    "Settings: kirrow.ini in $KIRROW_HOME when set, else beside the program when a\n"
    "kirrow.ini stands there, else in $XDG_CONFIG_HOME/kirrow (~/.config/kirrow).\n"
    "The batch command is kirrow-cli; see kirrow(1) and kirrow-cli(1).\n";

// --help and --version are answered before Qt starts: no window, no display.
std::optional<int> AnswerBeforeStart(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--version" || arg == "-V") {
            std::fputs("kirrow " KIRROW_VERSION "\n", stdout);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    return std::nullopt;
}

constexpr const char kNoDisplay[] = "kirrow: no display: start it in a desktop session, or use kirrow-cli\n";

// Whether Qt is left to find its display: one is named (DISPLAY,
// WAYLAND_DISPLAY, -display) or a platform is chosen (QT_QPA_PLATFORM,
// -platform), as Qt's own options allow.
bool DisplayNamed(int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-platform" || arg == "-display" || arg.starts_with("-platform=")) return true;
    }
    return false;
}

// A display that was named but cannot be reached ends Qt with a fatal
// message and an abort: said as the missing display is, with exit 2.
QtMessageHandler qt_handler = nullptr;

void NoDisplayIsFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(2);
    }
    if (qt_handler) qt_handler(type, context, message);
}

// What Qt left of the command line: the files, or nothing for an unknown option.
std::optional<QStringList> FileArguments(const QStringList& args) {
    QStringList files;
    bool options_end = false;
    for (const QString& arg : args) {
        if (!options_end && arg == QLatin1String("--")) {
            options_end = true;
        } else if (!options_end && arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "kirrow: unknown option %s\n(kirrow --help lists the options)\n",
                         qPrintable(arg));
            return std::nullopt;
        } else {
            files << arg;
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status = AnswerBeforeStart(argc, argv)) return *status;
    if (!DisplayNamed(argc, argv)) {
        std::fputs(kNoDisplay, stderr);
        return 2;
    }
    qt_handler = qInstallMessageHandler(NoDisplayIsFatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(qt_handler);
    std::optional<QStringList> files = FileArguments(app.arguments().mid(1));
    if (!files) return 2;
    kirrow::app::SetUpApplication(app);
    kirrow::platform::QtPlatform platform;
    kirrow::app::TFmMein window(platform);
    window.show();
    if (!files->isEmpty()) window.Run([&] { window.OpenAtStart(*files); });
    return app.exec();
}
