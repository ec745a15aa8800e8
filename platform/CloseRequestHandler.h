#pragma once
// Turns a request to close the program (SIGTERM, as another instance or the
// session sends it) into an orderly close on the UI thread, so that the program
// saves its settings like when its window is closed. The signal handler only
// writes a byte to a pipe; a socket notifier on the other end runs the handler
// from the event loop.
//
// One handler is installed at a time; destroying it restores the previous action.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class CloseRequestHandler {
public:
    // Create on the UI thread; onClose runs there, once per burst of requests.
    explicit CloseRequestHandler(std::function<void()> onClose);
    ~CloseRequestHandler();
    CloseRequestHandler(const CloseRequestHandler&) = delete;
    CloseRequestHandler& operator=(const CloseRequestHandler&) = delete;

    // False when the pipe or the signal action could not be set up.
    bool installed() const { return installed_; }

private:
    void drain();

    std::function<void()> onClose_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool installed_ = false;
};

} // namespace platform
