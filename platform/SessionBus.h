#pragma once
// The widget library reaches the accessibility bus through the user's session
// bus the first time a widget changes (while the windows are being built), and
// waits there until the session bus has answered. SessionBusWarmUp makes that
// same connection on a thread of its own as soon as the application object
// exists, so that the wait overlaps the building of the windows; the widget
// library then finds the connection made (or found missing) and goes on at once.
//
// Only where the bus's address is known: without one the D-Bus library searches
// for a bus by starting a helper process, and a process forked while the main
// thread is busy building windows can inherit a lock that thread held (under the
// sanitizers it then never runs its helper, and the window never shows). There
// the widget library makes its own attempt, while the main thread waits for it.

#include <thread>

namespace platform {

class SessionBusWarmUp {
public:
    // Create after the application object: the first thread that touches the
    // widget library's objects becomes its main thread.
    SessionBusWarmUp();
    // Waits for the attempt to end.
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

    // Whether the session bus can be reached without a search: an address in
    // DBUS_SESSION_BUS_ADDRESS, or the user's bus socket "bus" in XDG_RUNTIME_DIR.
    static bool addressKnown();

private:
    std::thread thread_;
};

} // namespace platform
