#pragma once
// The widget library reaches the accessibility bus through the user's session
// bus the first time a widget changes (while the windows are being built), and
// waits there until the session bus has answered: where none runs, until an
// attempt to start one has failed. SessionBusWarmUp makes that same connection
// on a thread of its own as soon as the application object exists, so that the
// wait overlaps the building of the windows; the widget library then finds the
// connection made (or found missing) and goes on at once.

#include <thread>

namespace platform {

class SessionBusWarmUp {
public:
    // Create after the application object.
    SessionBusWarmUp();
    // Waits for the attempt to end.
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

private:
    std::thread thread_;
};

} // namespace platform
