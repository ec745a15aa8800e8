#pragma once
// Windows and keys of the X server, for tests that run a program on a virtual X
// display: a key pressed and released as a keyboard would deliver it, and
// windows found by their title. Kept apart from the tests because Xlib's macros
// clash with Qt's and GoogleTest's names.

#include <string>

namespace testsupport {

// Sends the key of the X keysym (press, then release) to the window and waits
// until the server has delivered both. False when no display can be opened.
bool sendXKey(unsigned long window, unsigned long keysym);

// Types the text (letters, digits and the like; capitals with Shift held) into
// the window's focused control, key by key as sendXKey does.
bool typeXText(unsigned long window, const std::string& text);

// Clicks the left mouse button at x, y of the window, clicks times in a row
// (2: a double-click), and waits until the server has delivered every event.
bool clickXWindow(unsigned long window, int x, int y, int clicks = 1);

// The keysym of the PageDown key (XK_Next).
unsigned long pageDownKeysym();
// The keysym of the Enter key (XK_Return).
unsigned long returnKeysym();
// The keysyms of Tab, the space bar and Escape.
unsigned long tabKeysym();
unsigned long spaceKeysym();
unsigned long escapeKeysym();

struct XWindowFound {
    unsigned long window = 0; // 0: none
    std::string title;
};

// A mapped window of the display whose title is name (or, with prefix, begins
// with it), searched from the root down; 0 when there is none.
unsigned long findMappedXWindow(const char* name, bool prefix = false);

// The first top-level window whose title begins with prefix.
XWindowFound findXWindowByTitlePrefix(const std::string& prefix);

// The main window of the process: mapped, wider than a dialog, owned by pid
// (_NET_WM_PID); 0 when there is none yet.
unsigned long findXWindow(long pid);
// A viewable window of the process other than except: a dialog over its main
// window; 0 when there is none.
unsigned long findOtherXWindow(long pid, unsigned long except);
// Raises the window and gives it the input focus, as a window manager does when
// it shows; false while it is not viewable yet.
bool focusXWindow(unsigned long window);

} // namespace testsupport
