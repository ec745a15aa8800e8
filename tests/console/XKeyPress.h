#pragma once
// A key pressed and released on an X window through the X server, as a keyboard
// would deliver it, for tests that run on a virtual X display. Kept apart from
// the tests because Xlib's macros clash with Qt's and GoogleTest's names.

namespace testsupport {

// Sends the key of the X keysym (press, then release) to the window and waits
// until the server has delivered both. False when no display can be opened.
bool sendXKey(unsigned long window, unsigned long keysym);

// The keysym of the PageDown key (XK_Next).
unsigned long pageDownKeysym();
// The keysym of the Enter key (XK_Return).
unsigned long returnKeysym();

// A mapped window of the display whose name (WM_NAME) is name, searched from
// the root down; 0 when there is none.
unsigned long findMappedXWindow(const char* name);

// A viewable window, wider than a dialog, of the process with this ID (as the
// window's _NET_WM_PID says); 0 when there is none (yet).
unsigned long findXWindow(long pid);

// Gives the window the input focus, as a window manager does when the operator
// clicks it; the program sees its window activated.
bool focusXWindow(unsigned long window);

} // namespace testsupport
