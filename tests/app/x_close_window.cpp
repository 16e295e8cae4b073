// Waits for a top-level X window with the given title (or takes its id) and
// asks it to close (WM_DELETE_WINDOW), as a window manager's close box does.
// Usage: x_close_window TITLE|ID [SECONDS]. Exit 0 when the request was sent.
#include <chrono>
#include <thread>

#include "x_window_find.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x_close_window TITLE|ID [SECONDS]\n");
        return 2;
    }
    std::string which = argv[1];
    int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_close_window: no display\n");
        return 2;
    }
    Window window = kirrow::xtest::WaitForWindow(display, which, seconds, "x_close_window");
    if (!window) return 1;
    // Let the program finish mapping and painting before it is asked to close.
    if (!kirrow::xtest::ParseId(which)) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    std::printf("closed \"%s\"\n", which.c_str());
    return 0;
}
