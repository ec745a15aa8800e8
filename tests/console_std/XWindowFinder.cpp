/*
 * Finds top-level X windows by title and gives one the input focus. Each function opens its own
 * display connection and closes it before returning, so none keeps X state between calls. Titles
 * come from the UTF-8 window-manager name, with the plain window name used when that is empty.
 */
#include "XWindowFinder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testsupport {

namespace {

std::string titleOf(Display* display, Window w)
{
    // Reads up to 1024 32-bit units, that is at most 4096 bytes of the UTF-8 name.
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, w, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        // For 8-bit data count is the number of bytes, so the title is copied with its exact
        // length.
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

} // namespace

XWindowFound findXWindowByTitlePrefix(const std::string& prefix)
{
    XWindowFound found;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n)) {
        // Stops at the first child, in the order XQueryTree returns them, whose title matches.
        for (unsigned int i = 0; i < n && !found.window; ++i) {
            const std::string title = titleOf(display, children[i]);
            // rfind at position 0 is a starts-with test; an empty prefix matches the first child.
            if (title.rfind(prefix, 0) == 0)
                found = {children[i], title};
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

} // namespace testsupport

namespace testsupport {

// Without a window manager nobody activates a new window; the input focus is
// what activates it for the program. Only a viewable window can take it.
bool focusXWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XWindowAttributes attributes{};
    // A window that is not mapped and viewable cannot take the focus, so nothing is sent and false
    // is returned.
    const bool viewable = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    if (viewable) {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        // Sync makes the raise and focus reach the server before the connection is closed.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return viewable;
}

} // namespace testsupport
