/*
 * Routes SIGTERM to the UI thread: the signal handler writes one byte into a non-blocking pipe,
 * and a QSocketNotifier on the read end calls drain from the event loop. The pipe ends and the
 * previous action live in file-scope globals so that the handler can reach them, which is also why
 * a second handler is refused while readEnd is set.
 */
#include "platform/CloseRequestHandler.h"

#include "platform/Log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Written by the signal handler, so plain globals of async-signal-safe types.
volatile sig_atomic_t writeEnd = -1;
int readEnd = -1;
struct sigaction previousAction {};

extern "C" void onCloseSignal(int)
{
    // Restoring errno keeps the write from changing what the interrupted code reads.
    const int savedErrno = errno;
    const char byte = 1;
    // Non-blocking: when the pipe is full a request is already pending.
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

CloseRequestHandler::CloseRequestHandler(std::function<void()> onClose) : onClose_(std::move(onClose))
{
    if (readEnd >= 0) {
        qCWarning(lcPlatform) << "a close-request handler is already installed";
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcPlatform) << "cannot create the close-request pipe" << std::strerror(errno);
        return;
    }
    readEnd = fds[0];
    writeEnd = fds[1];
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // On failure both ends are closed and reset to -1, so a later construction can try again.
    if (::sigaction(SIGTERM, &action, &previousAction) != 0) {
        qCWarning(lcPlatform) << "cannot catch SIGTERM" << std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        readEnd = -1;
        writeEnd = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
    installed_ = true;
}

CloseRequestHandler::~CloseRequestHandler()
{
    if (!installed_)
        return;
    ::sigaction(SIGTERM, &previousAction, nullptr);
    notifier_.reset();
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = -1;
    writeEnd = -1;
}

void CloseRequestHandler::drain()
{
    char buffer[64];
    // Empties every pending byte and stops once read returns nothing more, since the end is
    // non-blocking, so a burst of signals runs onClose once.
    while (::read(readEnd, buffer, sizeof buffer) > 0) {
    }
    qCInfo(lcPlatform) << "asked to close";
    if (onClose_)
        onClose_();
}

} // namespace platform
