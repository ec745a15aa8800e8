#include "XKeyPress.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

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

} // namespace testsupport
