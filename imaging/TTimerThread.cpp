#include "imaging/TTimerThread.h"

#include "imaging/ExceptionReport.h"
#include "imaging/TThreadedTimer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <deque>

// A call handed to the UI thread. It is shared between the worker, which waits for
// it, and the queued event, which may still be delivered after the worker and its
// timer are gone; so it carries its own lock and is the only thing the event touches.
struct TTimerThread::PendingCall {
    std::mutex mutex;
    std::condition_variable cv;
    std::function<void()> method;
    bool withdrawn = false;
    bool done = false;
    std::exception_ptr error;

    void run()
    {
        std::function<void()> m;
        {
            std::lock_guard lock(mutex);
            if (withdrawn)
                return;
            m = std::move(method);
        }
        std::exception_ptr e;
        try {
            m();
        } catch (...) {
            e = std::current_exception();
        }
        std::lock_guard lock(mutex);
        error = e;
        done = true;
        cv.notify_all();
    }

    void withdraw()
    {
        std::lock_guard lock(mutex);
        withdrawn = true;
        cv.notify_all();
    }
};

namespace {

// Hands calls to the UI thread. The calls travel through our own locked queue and
// a pipe wakes the UI thread's event loop, which drains it through a socket
// notifier. Nothing Qt allocates crosses between the threads, and both the queue
// and the pipe are synchronisation the thread sanitizer can see.
class UiCallQueue {
public:
    static UiCallQueue& instance()
    {
        // Made by the first timer, on the UI thread, and kept for the program's life.
        static UiCallQueue* queue = new UiCallQueue;
        return *queue;
    }

    void post(std::shared_ptr<TTimerThread::PendingCall> call)
    {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        const char wake = 1;
        // A full pipe already holds a wake-up, so a refused write loses nothing.
        [[maybe_unused]] const ssize_t n = ::write(pipe_[1], &wake, 1);
    }

private:
    UiCallQueue()
    {
        if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0)
            qFatal("The timer cannot make its wake-up pipe");
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, [this] { drain(); });
    }

    void drain()
    {
        char buffer[64];
        while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
        }
        std::deque<std::shared_ptr<TTimerThread::PendingCall>> calls;
        {
            std::lock_guard lock(mutex_);
            calls.swap(calls_);
        }
        for (const auto& call : calls)
            call->run();
    }

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::mutex mutex_;
    std::deque<std::shared_ptr<TTimerThread::PendingCall>> calls_;
};

} // namespace

TTimerThread::TTimerThread(TThreadedTimer* owner, std::uint32_t interval,
                           std::shared_ptr<imaging::TimerSleeper> sleeper)
    : owner_(owner), sleeper_(sleeper ? std::move(sleeper) : imaging::steadyTimerSleeper()),
      interval_(interval)
{
    UiCallQueue::instance();
    std::lock_guard lock(mutex_);
    thread_ = std::thread([this] { Execute(); });
    id_ = thread_.get_id();
}

TTimerThread::~TTimerThread()
{
    Terminate();
    if (thread_.joinable())
        thread_.join();
}

void TTimerThread::Suspend()
{
    std::lock_guard lock(mutex_);
    if (!suspended_) {
        suspended_ = true;
        ++parkCount_;
        cv_.notify_all();
    }
}

void TTimerThread::Resume()
{
    std::lock_guard lock(mutex_);
    if (suspended_) {
        suspended_ = false;
        cv_.notify_all();
    }
}

bool TTimerThread::Suspended() const
{
    std::lock_guard lock(mutex_);
    return suspended_;
}

void TTimerThread::Terminate()
{
    std::lock_guard lock(mutex_);
    terminated_ = true;
    owner_ = nullptr;
    if (pending_)
        pending_->withdraw();
    cv_.notify_all();
}

bool TTimerThread::Terminated() const
{
    std::lock_guard lock(mutex_);
    return terminated_ || finished_;
}

bool TTimerThread::Finished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

std::uint32_t TTimerThread::Interval() const
{
    std::lock_guard lock(mutex_);
    return interval_;
}

void TTimerThread::setInterval(std::uint32_t ms)
{
    std::lock_guard lock(mutex_);
    interval_ = ms;
}

TThreadPriority TTimerThread::Priority() const
{
    std::lock_guard lock(mutex_);
    return priority_;
}

void TTimerThread::setPriority(TThreadPriority p)
{
    std::lock_guard lock(mutex_);
    priority_ = p;
}

std::exception_ptr TTimerThread::FatalException() const
{
    std::lock_guard lock(mutex_);
    return fatal_;
}

TTimerThread::State TTimerThread::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

bool TTimerThread::waitForState(State s, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state_ == s; });
}

void TTimerThread::setState(State s)
{
    state_ = s;
    cv_.notify_all();
}

bool TTimerThread::stopping() const { return terminated_ || owner_ == nullptr; }

void TTimerThread::Synchronize(const std::function<void()>& method)
{
    auto call = std::make_shared<PendingCall>();
    call->method = method;
    {
        std::lock_guard lock(mutex_);
        if (terminated_)
            return;
        pending_ = call;
        setState(State::Synchronizing);
    }
    UiCallQueue::instance().post(call);
    std::exception_ptr error;
    {
        std::unique_lock lock(call->mutex);
        call->cv.wait(lock, [&] { return call->done || call->withdrawn; });
        error = call->error;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
    }
    if (error)
        std::rethrow_exception(error);
}

void TTimerThread::Execute()
{
    std::unique_lock lock(mutex_);
    while (!terminated_) {
        if (suspended_)
            setState(State::Parked);
        cv_.wait(lock, [this] { return terminated_ || !suspended_; });
        if (stopping())
            continue;

        setState(State::Sleeping);
        const std::uint64_t park = parkCount_;
        const bool fullInterval = sleeper_->sleepFor(lock, cv_, interval_, [this, park] {
            return terminated_ || parkCount_ != park;
        });
        // Parked or told to end during the sleep: a release starts a fresh one.
        if (!fullInterval || stopping())
            continue;

        // The owner joins this thread before any of its members go, so the pointer
        // stays good for as long as the tick runs, even once Terminate cleared owner_.
        TThreadedTimer* owner = owner_;
        // Without the application object nothing runs on the UI thread any more;
        // the thread keeps sleeping until its timer ends it.
        if (!owner->Enabled() || QCoreApplication::instance() == nullptr)
            continue;
        if (owner->SyncEvent()) {
            lock.unlock();
            std::exception_ptr error;
            try {
                Synchronize([owner] { owner->Tick(); });
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            if (error) {
                // The tick was caught on the UI thread and raised again here, where
                // nothing catches it: the thread ends and ticks no more. Its timer
                // still holds it and ends it properly.
                fatal_ = error;
                break;
            }
        } else {
            setState(State::Ticking);
            lock.unlock();
            try {
                owner->Tick();
            } catch (...) {
                imaging::reportException(nullptr, std::current_exception());
            }
            lock.lock();
        }
    }
    finished_ = true;
    setState(State::Ended);
}
