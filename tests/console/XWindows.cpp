/*
 * Lets tests drive a program on a virtual X display through one shared Xlib connection: key
 * presses, typed text and left-button clicks are synthesized with XSendEvent, and windows are
 * found by a depth-first walk from the root. The walk (find, then findBelow) takes a predicate on
 * display, window and title, so the public finders differ only in that predicate and in depth: 64
 * levels, or 1 for the root's direct children. Titles come from _NET_WM_NAME with WM_NAME as
 * fallback, and ownership from _NET_WM_PID. Every entry point yields false or 0 when no display
 * opens, and the senders finish with XSync.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>

namespace testsupport {

namespace {

// One connection for the whole test program: a virtual X server resets when its
// last client leaves, and a program starting at that moment cannot connect.
Display* connection()
{
    // Opened on the first call from the DISPLAY variable and never closed; a null result stays
    // null, so every later call fails too.
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// The key of the keysym pressed and released with the modifiers of state held.
bool sendKey(Display* display, Window window, KeySym keysym, unsigned int state)
{
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = 0;
    key.time = CurrentTime;
    key.same_screen = True;
    // state carries modifier bits such as ShiftMask; the receiver sees them as held during press
    // and release, and no separate Shift key event is sent.
    key.state = state;
    key.keycode = XKeysymToKeycode(display, keysym);
    key.type = KeyPress;
    XEvent event{};
    event.xkey = key;
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    // No XSync here: callers send a batch of keys and sync once. Keycode 0 means the keysym has no
    // key in the current mapping.
    return key.keycode != 0;
}

} // namespace

bool sendXKey(unsigned long window, unsigned long keysym)
{
    Display* display = connection();
    if (!display)
        return false;
    const bool sent = sendKey(display, window, keysym, 0);
    XSync(display, False);
    return sent;
}

bool typeXText(unsigned long window, const std::string& text)
{
    Display* display = connection();
    if (!display)
        return false;
    bool sent = true;
    for (const char c : text) {
        // Latin-1 characters are their own keysyms; a capital is its small letter's key with Shift.
        const bool capital = c >= 'A' && c <= 'Z';
        // The cast keeps bytes above 127 positive, so they map to keysyms 0x80 to 0xFF rather than
        // a sign-extended value. For example 'Q' becomes keysym 'q' sent with ShiftMask.
        const KeySym keysym = static_cast<unsigned char>(capital ? c - 'A' + 'a' : c);
        // The call comes before && sent, so every character is still sent after a failure, while
        // one unmapped character makes the whole result false.
        sent = sendKey(display, window, keysym, capital ? ShiftMask : 0) && sent;
    }
    XSync(display, False);
    return sent;
}

bool clickXWindow(unsigned long window, int x, int y, int clicks)
{
    Display* display = connection();
    if (!display)
        return false;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    // Button events carry root coordinates as well; if the translation fails they stay 0.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    // The clicks of one call a few milliseconds apart by their time stamps, so
    // they count as one multiple click; the next call's come a second later.
    static Time time = 1;
    // time starts at 1. A first call of two clicks gets press and release times 1011, 1021, 1031
    // and 1041; the next call starts from 1041 + 1000 = 2041, so its first press is 2051.
    time += 1000;
    for (int i = 0; i < clicks; ++i) {
        XButtonEvent button{};
        button.display = display;
        button.window = window;
        button.root = DefaultRootWindow(display);
        button.time = time += 10;
        button.x = x;
        button.y = y;
        button.x_root = rootX;
        button.y_root = rootY;
        button.button = Button1;
        button.same_screen = True;
        button.type = ButtonPress;
        XEvent event{};
        event.xbutton = button;
        XSendEvent(display, window, True, ButtonPressMask, &event);
        event.xbutton.type = ButtonRelease;
        // The release reports Button1 as held, the state just before the event, as X reports it.
        event.xbutton.state = Button1Mask;
        event.xbutton.time = time += 10;
        XSendEvent(display, window, True, ButtonReleaseMask, &event);
    }
    XSync(display, False);
    // True once the events are sent; only a missing display yields false.
    return true;
}

unsigned long pageDownKeysym() { return XK_Next; }

unsigned long returnKeysym() { return XK_Return; }

unsigned long tabKeysym() { return XK_Tab; }

unsigned long spaceKeysym() { return XK_space; }

unsigned long escapeKeysym() { return XK_Escape; }

namespace {

// The window's title: its UTF-8 name, else its plain name.
std::string titleOf(Display* display, Window w)
{
    // only_if_exists is False, so these atoms are created when absent and the lookup below still
    // works before any client has set such a property.
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // long_length is in 32-bit units, so at most 4096 bytes of the title are read.
    if (XGetWindowProperty(display, w, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    // An empty _NET_WM_NAME falls back to WM_NAME as well.
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

using Match = std::function<bool(Display*, Window, const std::string& title)>;

// The first window below parent (depth first, down to depth levels) that matches.
XWindowFound findBelow(Display* display, Window parent, int depth, const Match& match)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XWindowFound found;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return found;
    // The loop stops at the first match; a matching window is not searched below, and a
    // non-matching one is descended into before its next sibling while depth is above 1. With
    // depth 1 only direct children of parent are tried.
    for (unsigned int i = 0; i < count && !found.window; ++i) {
        const std::string title = titleOf(display, children[i]);
        if (match(display, children[i], title))
            found = {children[i], title};
        else if (depth > 1)
            found = findBelow(display, children[i], depth - 1, match);
    }
    if (children)
        XFree(children);
    return found;
}

XWindowFound find(int depth, const Match& match)
{
    Display* display = connection();
    if (!display)
        return {};
    return findBelow(display, DefaultRootWindow(display), depth, match);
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

} // namespace

unsigned long findMappedXWindow(const char* name, bool prefix)
{
    return find(64, [name, prefix](Display* display, Window w, const std::string& title) {
               XWindowAttributes attributes{};
               // rfind(name, 0) == 0 holds exactly when the title starts with name.
               const bool named = prefix ? title.rfind(name, 0) == 0 : title == name;
               return named && XGetWindowAttributes(display, w, &attributes)
                      && attributes.map_state == IsViewable;
           })
        .window;
}

XWindowFound findXWindowByTitlePrefix(const std::string& prefix)
{
    // Only the root's direct children are tried, and the whole record, title included, is
    // returned.
    return find(1, [&prefix](Display*, Window, const std::string& title) { return title.rfind(prefix, 0) == 0; });
}

unsigned long findXWindow(long pid)
{
    return find(64, [pid](Display* display, Window w, const std::string&) {
               XWindowAttributes attributes{};
               return pidOf(display, w) == pid && XGetWindowAttributes(display, w, &attributes)
                      && attributes.map_state == IsViewable && attributes.width > 200;
           })
        .window;
}

unsigned long findOtherXWindow(long pid, unsigned long except)
{
    return find(64, [pid, except](Display* display, Window w, const std::string&) {
               XWindowAttributes attributes{};
               // No width limit here, so a dialog qualifies; except leaves out the window already
               // known.
               return w != except && pidOf(display, w) == pid && XGetWindowAttributes(display, w, &attributes)
                      && attributes.map_state == IsViewable;
           })
        .window;
}

bool focusXWindow(unsigned long window)
{
    Display* display = connection();
    if (!display)
        return false;
    XWindowAttributes attributes{};
    // The X server rejects XSetInputFocus on a window that is not viewable, so such a window is
    // reported with false before anything is sent.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    return true;
}

} // namespace testsupport
