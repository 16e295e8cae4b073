// Finds a top-level X window by its title (or takes "0x..."/decimal as its
// id), waiting for it to appear: shared by the X probes of the window tests.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace kirrow::xtest {

inline std::string TitleOf(Display* display, Window window) {
    Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count, &rest,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The title itself, or a document's name before it ("page.html - Kirrow 1.16").
inline bool TitleMatches(const std::string& shown, const std::string& title) {
    if (shown == title) return true;
    std::string tail = " - " + title;
    return shown.size() > tail.size() && shown.compare(shown.size() - tail.size(), tail.size(), tail) == 0;
}

inline Window FindByTitle(Display* display, Window window, const std::string& title) {
    if (TitleMatches(TitleOf(display, window), title)) return window;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = FindByTitle(display, children[i], title);
    if (children) XFree(children);
    return found;
}

// A window id given as a number, or 0 when `text` is a title.
inline Window ParseId(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    char* end = nullptr;
    unsigned long id = std::strtoul(text.c_str(), &end, 0);
    return *end == '\0' ? static_cast<Window>(id) : 0;
}

// The window named by `which` (title or id), waiting up to `seconds` for a
// title to appear; 0 (with a message) when there is none.
inline Window WaitForWindow(Display* display, const std::string& which, int seconds, const char* tool) {
    if (Window id = ParseId(which)) return id;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Window window = 0;
    while (!(window = FindByTitle(display, DefaultRootWindow(display), which))) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "%s: no window titled \"%s\"\n", tool, which.c_str());
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return window;
}

}  // namespace kirrow::xtest
