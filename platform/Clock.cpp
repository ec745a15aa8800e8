#include "platform/Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <thread>

#include <sys/prctl.h>

namespace platform {
namespace {

// QTimer fires from the event loop of the thread that owns it, which is where
// the program expects its timers: in the message loop and in processMessages.
class QtTimerBackend : public TimerBackend {
public:
    QtTimerBackend()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fire_)
                fire_();
        });
    }
    void start(std::uint32_t intervalMs, std::function<void()> fire) override
    {
        fire_ = std::move(fire);
        timer_.start(static_cast<int>(intervalMs));
    }
    void stop() override { timer_.stop(); }
    std::optional<std::uint32_t> remainingMs() const override
    {
        const int ms = timer_.remainingTime();
        if (ms < 0)
            return std::nullopt;
        return static_cast<std::uint32_t>(ms);
    }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

class RealClock : public Clock {
public:
    std::uint32_t tickCount() override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleep(std::uint32_t ms) override
    {
        // The protocol's pauses are its floor; the default 50 us timer slack makes
        // every one of the thousands of pauses of a run wake later than asked.
        thread_local const bool tightSlack = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        (void)tightSlack;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void processMessages() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    std::unique_ptr<TimerBackend> createTimerBackend() override
    {
        return std::make_unique<QtTimerBackend>();
    }
};

RealClock& realClock()
{
    static RealClock c;
    return c;
}

Clock* installed = nullptr;

} // namespace

Clock& clock() { return installed ? *installed : realClock(); }

void setClock(Clock* c) { installed = c; }

Clock* installedClockForScope() { return installed; }

Timer::Timer() : backend_(clock().createTimerBackend()) {}

Timer::~Timer()
{
    if (backend_)
        backend_->stop();
}

void Timer::setInterval(std::uint32_t ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    update();
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    update();
}

void Timer::setOnTimer(std::function<void()> handler)
{
    onTimer_ = std::move(handler);
    update();
}

void Timer::update()
{
    backend_->stop();
    if (enabled_ && interval_ != 0 && onTimer_) {
        // The handler is looked up at each tick, so replacing it needs no restart
        // of a running period elsewhere; the copy keeps a handler alive while it runs
        // even if it replaces itself.
        backend_->start(interval_, [this] {
            auto handler = onTimer_;
            if (handler)
                handler();
        });
    }
}

} // namespace platform
