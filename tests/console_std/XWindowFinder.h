#pragma once
// Top-level X windows by title, for tests that start a program on a virtual X
// display. Kept apart from the tests because Xlib's macros clash with Qt's and
// GoogleTest's names.

#include <string>

namespace testsupport {

struct XWindowFound {
    unsigned long window = 0; // 0: none
    std::string title;
};

// The first top-level window whose title (the UTF-8 name, else the plain name)
// begins with prefix.
XWindowFound findXWindowByTitlePrefix(const std::string& prefix);

// Gives the window the input focus, as a window manager does when it shows;
// false while it is not viewable yet.
bool focusXWindow(unsigned long window);

} // namespace testsupport
