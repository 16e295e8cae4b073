// Sends _NET_WM_PING to a window, as a window manager does to find hung
// programs, and measures how long each reply takes: the reply comes from the
// program's event loop, so the time is how long that loop was busy.
// Usage: x_ping_window TITLE|ID [--count N] [--for SECONDS] [--interval MS]
//                      [--timeout MS] [--quiet]
// Stops early when the window goes away. Prints one line per ping (unless
// --quiet) and a summary:
//   pings N answered M max T ms mean T ms
// Exit 0 when every ping was answered, 1 when one was not, 2 on bad usage.
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "x_window_find.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string which;
    int count = 1;
    double for_seconds = 0;
    int interval_ms = 100;
    int timeout_ms = 5000;
    bool quiet = false;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool has_value = i + 1 < argc;
        if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--count" && has_value) {
            o.count = std::atoi(argv[++i]);
        } else if (a == "--for" && has_value) {
            o.for_seconds = std::atof(argv[++i]);
        } else if (a == "--interval" && has_value) {
            o.interval_ms = std::atoi(argv[++i]);
        } else if (a == "--timeout" && has_value) {
            o.timeout_ms = std::atoi(argv[++i]);
        } else if (o.which.empty() && a.rfind("--", 0) != 0) {
            o.which = a;
        } else {
            return false;
        }
    }
    return !o.which.empty() && o.count > 0 && o.timeout_ms > 0;
}

bool x_error = false;
int NoteError(Display*, XErrorEvent*) {
    x_error = true;
    return 0;
}

// Whether the window is still there (it goes when its program ends).
bool Exists(Display* display, Window window) {
    x_error = false;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    return !x_error;
}

constexpr double kGone = -2;

// Waits for the reply carrying `stamp`: its delay in ms, -1 on timeout,
// kGone when the window went away meanwhile.
double AwaitReply(Display* display, Window window, Atom protocols, Atom ping, long stamp,
                  Clock::time_point sent, int timeout_ms) {
    auto deadline = sent + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == ClientMessage && e.xclient.message_type == protocols &&
                static_cast<Atom>(e.xclient.data.l[0]) == ping && e.xclient.data.l[1] == stamp) {
                return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return -1;
        if (!Exists(display, window)) return kGone;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::min<long long>(left, 50)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: x_ping_window TITLE|ID [--count N] [--for SECONDS] [--interval MS] "
                     "[--timeout MS] [--quiet]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_ping_window: no display\n");
        return 2;
    }
    Window window = kirrow::xtest::WaitForWindow(display, o.which, 20, "x_ping_window");
    if (!window) return 1;
    Window root = DefaultRootWindow(display);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The reply goes to the root window; listening there needs no redirect.
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);

    std::vector<double> replies;
    int sent = 0;
    auto start = Clock::now();
    auto more = [&] {
        if (o.for_seconds > 0)
            return std::chrono::duration<double>(Clock::now() - start).count() < o.for_seconds;
        return sent < o.count;
    };
    XSetErrorHandler(NoteError);
    while (more() && Exists(display, window)) {
        long stamp = ++sent;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = static_cast<long>(window);
        auto at = Clock::now();
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        double ms = AwaitReply(display, window, protocols, ping, stamp, at, o.timeout_ms);
        if (ms == kGone) {
            --sent;
            break;
        }
        if (ms >= 0) replies.push_back(ms);
        if (!o.quiet) {
            if (ms >= 0) {
                std::printf("ping %ld: %.1f ms\n", stamp, ms);
            } else {
                std::printf("ping %ld: no reply in %d ms\n", stamp, o.timeout_ms);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(o.interval_ms));
    }
    double max = replies.empty() ? 0 : *std::max_element(replies.begin(), replies.end());
    double sum = 0;
    for (double r : replies) sum += r;
    std::printf("pings %d answered %zu max %.1f ms mean %.1f ms\n", sent, replies.size(), max,
                replies.empty() ? 0 : sum / static_cast<double>(replies.size()));
    std::fflush(stdout);
    XCloseDisplay(display);
    return static_cast<int>(replies.size()) == sent ? 0 : 1;
}
