/*
 * Keeps one program-wide exception handler behind a mutex and sends each reported exception to it,
 * or to the log when none is set; aborts are dropped.
 */
#include "imaging/ExceptionReport.h"

#include "imaging/GraphicErrors.h"
#include "imaging/ImagingLog.h"

#include <mutex>
#include <string>

namespace imaging {
namespace {

std::mutex handlerMutex;
ExceptionHandler& installedHandler()
{
    static ExceptionHandler h;
    return h;
}

} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    std::lock_guard lock(handlerMutex);
    installedHandler() = std::move(handler);
}

void reportException(QObject* sender, std::exception_ptr error)
{
    std::string what = "unknown exception";
    try {
        // Rethrowing only serves to read the exception's type and message; an exception not
        // derived from std::exception keeps the generic text.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // The handler is copied under the lock and called outside it, so the handler may itself call
    // setExceptionHandler without deadlocking.
    ExceptionHandler h;
    {
        std::lock_guard lock(handlerMutex);
        h = installedHandler();
    }
    if (h)
        h(sender, error);
    else
        qCWarning(lcImaging, "Timer tick failed: %s", what.c_str());
}

} // namespace imaging
