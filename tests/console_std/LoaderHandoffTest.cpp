#include "platform/LoaderHandoff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#ifdef PAIRLINE_TEST_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

#ifdef PAIRLINE_TEST_X11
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

TEST(LoaderHandoff, SetsBothTitlesOfTheLoaderWindowOnly)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "runs on a virtual X display (test_console_std_loader_x11)";
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* what;
        const char* cls;
        const char* title;
        bool netNameOnly;
        bool found;
    };
    const Case cases[] = {
        {"the loader", "TApplication", "TRNX MFP Loader", false, true},
        {"the loader titled by _NET_WM_NAME only", "TApplication", "TRNX MFP Loader", true, true},
        {"another program's window with the loader's title", "Other", "TRNX MFP Loader", false, false},
        {"a TApplication window with another title", "TApplication", "Other Loader", false, false},
    };
    for (const Case& c : cases) {
        for (const char* verdict : {"PASS", "FAIL"}) {
            StandInWindow w(d, c.cls, c.title, c.netNameOnly);
            EXPECT_EQ(platform::setLoaderTitle(verdict), c.found) << c.what;
            const std::string expected = c.found ? verdict : c.title;
            EXPECT_EQ(w.property("_NET_WM_NAME"), expected) << c.what;
            if (c.found || !c.netNameOnly) {
                EXPECT_EQ(w.property("WM_NAME"), expected) << c.what;
            }
        }
    }
    XCloseDisplay(d);
}
#endif

TEST(LoaderHandoff, WithoutADisplayNothingIsSet)
{
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    for (const char* display : {"", ":987654"}) {
        ::setenv("DISPLAY", display, 1);
        EXPECT_FALSE(platform::setLoaderTitle("PASS")) << display;
    }
    if (old)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

} // namespace
