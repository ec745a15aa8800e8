#pragma once
// A stand-in for the production loader on an X display, for the tests.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <string>

namespace testsupport {

// A stand-in for the production loader: a top-level window with the loader's
// class and title, or with another class or title.
class StandInWindow {
public:
    StandInWindow(Display* d, const char* cls, const char* title, bool netNameOnly = false) : d_(d)
    {
        w_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 50, 0, 0, 0);
        XClassHint hint{const_cast<char*>("loader"), const_cast<char*>(cls)};
        XSetClassHint(d, w_, &hint);
        const auto* bytes = reinterpret_cast<const unsigned char*>(title);
        const int length = static_cast<int>(std::string(title).size());
        if (!netNameOnly)
            XChangeProperty(d, w_, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
        XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                        PropModeReplace, bytes, length);
        XMapWindow(d, w_);
        XSync(d, False);
    }
    ~StandInWindow() { XDestroyWindow(d_, w_); XSync(d_, False); }

    std::optional<std::string> property(const char* name) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom atom = std::string(name) == "WM_NAME" ? XA_WM_NAME : XInternAtom(d_, name, False);
        if (XGetWindowProperty(d_, w_, atom, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data)
                != Success
            || !data)
            return std::nullopt;
        std::string text(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return text;
    }

private:
    Display* d_;
    Window w_;
};

} // namespace testsupport
