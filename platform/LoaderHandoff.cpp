/*
 * Opens its own connection to the X display and walks the window tree down from the root, looking
 * for a window whose class hint and either title property match the loader's; the first match gets
 * the new title in both title properties. While it searches and writes, X errors go to a handler
 * that ignores them, and the previous handler is restored afterwards.
 */
#include "platform/LoaderHandoff.h"

#include "platform/Log.h"

#ifdef PAIRLINE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>
#endif

namespace platform {

#ifdef PAIRLINE_HAVE_X11
namespace {

// Windows come and go while we look; a window that vanished is just not the loader.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Owns one display connection and closes it on destruction; get() is null when the display could
// not be opened.
class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_;
};

bool hasClass(Display* d, Window w)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return false;
    // res_class may be absent; both strings are freed whether or not they match.
    const bool match = hint.res_class && std::strcmp(hint.res_class, LoaderWindowClass) == 0;
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return match;
}

std::optional<std::string> textProperty(Display* d, Window w, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for at most 4096 bytes (1024 32-bit units); a longer title comes back cut and so never
    // matches.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return std::nullopt;
    std::optional<std::string> text;
    // Only 8-bit data counts as text; other formats give nothing, but the data is still freed.
    if (format == 8)
        text.emplace(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
}

bool hasTitle(Display* d, Window w, Atom netWmName)
{
    for (Atom property : {Atom{XA_WM_NAME}, netWmName}) {
        const auto title = textProperty(d, w, property);
        if (title && *title == LoaderWindowTitle)
            return true;
    }
    return false;
}

// The top-level windows: the root's children and, under a window manager that
// puts each client into a frame, the frames' children.
Window findLoader(Display* d, Window parent, Atom netWmName, int depth)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count))
        return 0;
    std::vector<Window> list(children, children + count);
    if (children)
        XFree(children);
    // Topmost first, as the stacking order lists them last.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (hasClass(d, *it) && hasTitle(d, *it, netWmName))
            return *it;
    // Each level is checked whole before descending. From the root with depth 2, the root's
    // children, their children and their grandchildren are checked.
    if (depth > 0)
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (const Window w = findLoader(d, *it, netWmName, depth - 1))
                return w;
    return 0;
}

} // namespace

bool setLoaderTitle(const std::string& title)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Connection c;
    Display* d = c.get();
    if (!d)
        return false;
    // A window that vanishes mid-search would otherwise raise an error through the default
    // handler.
    auto* previous = XSetErrorHandler(ignoreXErrors);
    const Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Window loader = findLoader(d, DefaultRootWindow(d), netWmName, 2);
    if (loader) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(title.c_str());
        const int length = static_cast<int>(title.size());
        XChangeProperty(d, loader, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
        XChangeProperty(d, loader, netWmName, utf8, 8, PropModeReplace, bytes, length);
        // Waits until the server has both changes before the handler is restored and the
        // connection closed.
        XSync(d, False);
    }
    XSetErrorHandler(previous);
    if (!loader)
        qCInfo(lcPlatform) << "no loader window" << LoaderWindowTitle << "on the display";
    return loader != 0;
}
#else
bool setLoaderTitle(const std::string&)
{
    qCInfo(lcPlatform) << "no X display support: the loader's window is not looked for";
    return false;
}
#endif

} // namespace platform
