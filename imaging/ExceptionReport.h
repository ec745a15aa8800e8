#pragma once
// Where exceptions go that escape a handler run by the timer outside any caller
// who could catch them (a tick on the worker thread, a window-timer tick).

#include <exception>
#include <functional>

class QObject;

namespace imaging {

// sender: the object whose handler raised it (the timer, or null for its thread).
using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

// The program-wide exception event; an empty handler restores the default, which
// writes the message to the log. May be called from the timer's worker thread.
void setExceptionHandler(ExceptionHandler handler);

// EAbort is dropped silently; anything else goes to the exception event.
void reportException(QObject* sender, std::exception_ptr error);

} // namespace imaging
