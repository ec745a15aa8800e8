/*
 * Drives windows of a virtual X display from tests through one shared Xlib connection: synthetic
 * key press and release pairs go out with XSendEvent, focus is given by raising the window and
 * calling XSetInputFocus, and windows are found by walking the window tree from the root. Searches
 * go depth first and stop at the first hit, matching either an exact WM_NAME on a viewable window
 * or the _NET_WM_PID property of a viewable window wider than 200 pixels. Every entry point
 * returns false or 0 when the display cannot be opened, and the ones that send requests end with
 * XSync.
 */
#include "XKeyPress.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cstring>

namespace testsupport {

namespace {

// One connection for the whole test program: a virtual X server resets when its
// last client leaves, and a program starting at that moment cannot connect.
Display* display()
{
    // Opened on the first call from the DISPLAY variable and never closed; a null result stays
    // null for the rest of the process, so every later call fails too.
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

} // namespace

bool sendXKey(unsigned long window, unsigned long keysym)
{
    Display* display = testsupport::display();
    if (!display)
        return false;
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = 0;
    key.time = CurrentTime;
    key.same_screen = True;
    // A keysym with no key in the server's current keyboard mapping yields keycode 0; the events
    // are still sent, but the return value reports false.
    key.keycode = XKeysymToKeycode(display, keysym);
    key.type = KeyPress;
    XEvent event{};
    event.xkey = key;
    // propagate True lets the event travel up to an ancestor that selects key events when the
    // window itself does not; the same event is reused for the release with only its type changed.
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    // Waits until the server has processed both send requests, so the events are queued for the
    // program before the test goes on.
    XSync(display, False);
    return key.keycode != 0;
}

unsigned long pageDownKeysym() { return XK_Next; }

unsigned long returnKeysym() { return XK_Return; }

namespace {

// Tests the window itself before its children, so an ancestor with the name wins over a
// descendant; a window that is not viewable or has no WM_NAME is skipped, but its children are
// still searched.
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
    // XQueryTree fails for a window destroyed meanwhile; that branch then just yields 0.
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findMapped(display, children[i], name);
        if (children)
            XFree(children);
    }
    return found;
}

// The process that owns a top-level window, as the window says (_NET_WM_PID).
long pidOf(Display* display, Window window)
{
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", True);
    if (wmPid == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success && data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

Window findIn(Display* display, Window parent, long pid)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // The width test keeps small windows of the same process, such as dialogs, out; a child
        // that does not match is searched below before its next sibling.
        if (pidOf(display, children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable && attributes.width > 200)
            found = children[i];
        if (!found)
            found = findIn(display, children[i], pid);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

unsigned long findMappedXWindow(const char* name)
{
    Display* display = testsupport::display();
    if (!display)
        return 0;
    return findMapped(display, DefaultRootWindow(display), name);
}

unsigned long findXWindow(long pid)
{
    Display* display = testsupport::display();
    if (!display)
        return 0;
    const Window found = findIn(display, DefaultRootWindow(display), pid);
    return found;
}

bool focusXWindow(unsigned long window)
{
    Display* display = testsupport::display();
    if (!display)
        return false;
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    return true;
}

} // namespace testsupport
