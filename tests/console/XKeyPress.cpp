#include "XKeyPress.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace testsupport {

bool sendXKey(unsigned long window, unsigned long keysym)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = 0;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, keysym);
    key.type = KeyPress;
    XEvent event{};
    event.xkey = key;
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return key.keycode != 0;
}

unsigned long pageDownKeysym() { return XK_Next; }

unsigned long returnKeysym() { return XK_Return; }

namespace {

Window findMapped(Display* display, Window window, const char* name)
{
    XWindowAttributes attributes{};
    char* windowName = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable
        && XFetchName(display, window, &windowName) && windowName) {
        const bool match = std::strcmp(windowName, name) == 0;
        XFree(windowName);
        if (match)
            return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findMapped(display, children[i], name);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

unsigned long findMappedXWindow(const char* name)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const Window found = findMapped(display, DefaultRootWindow(display), name);
    XCloseDisplay(display);
    return found;
}

} // namespace testsupport
