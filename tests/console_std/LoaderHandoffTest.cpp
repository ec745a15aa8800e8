/*
 * Checks platform::setLoaderTitle. On an X display, a window is built for each case with a chosen
 * class and title, and the call must rename only a window whose class and title both match,
 * setting _NET_WM_NAME and WM_NAME to the verdict. Without a usable display the call must return
 * false. The X case is compiled only with PAIRLINE_TEST_X11 and skipped when DISPLAY is unset.
 */
#include "platform/LoaderHandoff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#ifdef PAIRLINE_TEST_X11
#include "tests/console_std/StandInLoaderWindow.h"
#endif

namespace {

#ifdef PAIRLINE_TEST_X11
using testsupport::StandInWindow;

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
            // A fresh window for each verdict, so FAIL is never checked against a title that PASS
            // already changed.
            StandInWindow w(d, c.cls, c.title, c.netNameOnly);
            EXPECT_EQ(platform::setLoaderTitle(verdict), c.found) << c.what;
            const std::string expected = c.found ? verdict : c.title;
            EXPECT_EQ(w.property("_NET_WM_NAME"), expected) << c.what;
            // A window titled only through _NET_WM_NAME and left alone has no WM_NAME to compare.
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
    // DISPLAY is put back, or removed when it was unset, so later tests see the environment as it
    // was.
    if (old)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

} // namespace
