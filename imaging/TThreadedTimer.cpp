#include "imaging/TThreadedTimer.h"

#include "imaging/EOutOfResources.h"
#include "imaging/ExceptionReport.h"
#include "imaging/TTimerThread.h"

#include <limits>

namespace {

// The platform timer counts its interval in a signed int; it refuses any longer one.
constexpr std::uint32_t kLongestWindowTimerInterval = std::numeric_limits<int>::max();

} // namespace

TThreadedTimer::TThreadedTimer(QObject* owner, std::shared_ptr<imaging::TimerSleeper> sleeper)
    : QObject(owner), thread_(std::make_unique<TTimerThread>(this, 1000, std::move(sleeper)))
{
    // No window is made and the thread stays parked: without a handler nothing runs.
}

TThreadedTimer::~TThreadedTimer()
{
    destroying_.store(true);
    enabled_.store(false);
    {
        std::lock_guard lock(handlerMutex_);
        onTimer_ = nullptr;
    }
    // Tell the thread to end before waiting for it: it wakes from its sleep or park
    // at once, and a tick it handed to the UI thread is withdrawn unrun.
    thread_->Terminate();
    thread_.reset();
    releaseWindow();
}

void TThreadedTimer::setEnabled(bool on)
{
    if (on == enabled_.load())
        return;
    enabled_.store(on);
    ApplySettings();
}

void TThreadedTimer::setInterval(std::uint32_t ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    ApplySettings();
}

void TThreadedTimer::setThreaded(bool on)
{
    if (on == threaded_)
        return;
    threaded_ = on;
    ApplySettings();
}

void TThreadedTimer::setThreadPriority(TThreadPriority p)
{
    if (p == priority_)
        return;
    priority_ = p;
    if (threaded_)
        ApplySettings();
}

bool TThreadedTimer::hasOnTimer() const
{
    std::lock_guard lock(handlerMutex_);
    return static_cast<bool>(onTimer_);
}

void TThreadedTimer::setOnTimer(TNotifyEvent handler)
{
    bool assignmentChanged;
    {
        std::lock_guard lock(handlerMutex_);
        assignmentChanged = static_cast<bool>(onTimer_) != static_cast<bool>(handler);
        onTimer_ = std::move(handler);
    }
    if (assignmentChanged)
        ApplySettings();
}

void TThreadedTimer::Tick()
{
    if (!enabled_.load() || destroying_.load())
        return;
    TNotifyEvent handler;
    {
        std::lock_guard lock(handlerMutex_);
        handler = onTimer_;
    }
    if (handler)
        handler(this);
}

void TThreadedTimer::SyncCall(const std::function<void()>& method)
{
    if (!thread_ || !thread_->isWorkerThread() || thread_->Terminated()) {
        method();
        return;
    }
    thread_->Synchronize(method);
}

bool TThreadedTimer::windowTimerRunning() const
{
    return window_ && window_->hasOnTimer() && window_->enabled() && window_->interval() != 0;
}

void TThreadedTimer::releaseWindow()
{
    if (window_) {
        window_->setOnTimer(nullptr);
        window_.reset();
    }
}

void TThreadedTimer::ApplySettings()
{
    const bool runs = interval_ != 0 && enabled_.load() && hasOnTimer();
    if (threaded_) {
        releaseWindow();
        thread_->Suspend();
        thread_->setInterval(interval_);
        if (runs) {
            thread_->setPriority(priority_);
            thread_->Resume();
        }
        return;
    }

    thread_->Suspend();
    if (window_)
        window_->setOnTimer(nullptr);
    else
        window_ = std::make_unique<platform::Timer>();
    if (!runs)
        return;
    if (interval_ > kLongestWindowTimerInterval)
        throw imaging::EOutOfResources("Not enough timers available");
    window_->setInterval(interval_);
    window_->setOnTimer([this] {
        // As the window procedure does: a failing tick goes to the application's
        // exception handling and the window timer keeps running.
        try {
            Tick();
        } catch (...) {
            imaging::reportException(this, std::current_exception());
        }
    });
}
