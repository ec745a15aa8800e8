#pragma once
// The widget library reaches the accessibility bus through the user's session
// bus the first time a widget changes (while the windows are being built), and
// waits there until the session bus has answered: where none runs, until an
// attempt to start one has failed. SessionBusWarmUp makes that same connection
// on a thread of its own from the program's first line, so that the wait
// overlaps the start of the application object and the building of the windows;
// the widget library then finds the connection made (or found missing) and goes
// on at once.

#include <thread>

namespace platform {

class SessionBusWarmUp {
public:
    // Create before the application object.
    SessionBusWarmUp();
    // Waits for the attempt to end; call it before the application object goes.
    void wait();
    // Waits as wait() does.
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

private:
    std::thread thread_;
};

} // namespace platform
