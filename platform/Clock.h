#pragma once
// Time, waits, timers and the message pump of the program.
//
// Every wait, pause, tick count and timer of the system goes through the current
// Clock, so the same code runs on the steady clock and Qt's event loop in the
// programs, and on virtual time in the tests (3000 ms time-outs and 1000 ms bind
// ticks then take no real time and always happen in the same order).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class TimerBackend;

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start, wrapping at 2^32 like a tick count.
    virtual std::uint32_t tickCount() = 0;
    // Blocks the calling thread for ms milliseconds. Nothing else of the UI thread
    // runs meanwhile: no timer fires inside a sleep.
    virtual void sleep(std::uint32_t ms) = 0;
    // Handles what is pending for the UI thread: window events and the timers that
    // have come due. Handlers of those may run re-entrantly from inside the caller.
    virtual void processMessages() = 0;

    virtual std::unique_ptr<TimerBackend> createTimerBackend() = 0;
};

// The clock in force; the real one unless a test installed another.
Clock& clock();
// Installs c (not owned) as the clock in force; nullptr restores the real clock.
void setClock(Clock* c);

// Shorthands for the three calls every wait loop makes.
inline std::uint32_t tickCount() { return clock().tickCount(); }
inline void sleepMs(std::uint32_t ms) { clock().sleep(ms); }
inline void processMessages() { clock().processMessages(); }

// What a Timer needs from its clock.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    // Starts (or restarts from now) a periodic timer, or stops it with interval 0.
    virtual void start(std::uint32_t intervalMs, std::function<void()> fire) = 0;
    virtual void stop() = 0;
    // Milliseconds until the running timer's next tick falls due (0 when it is
    // due or overdue); nothing when it is stopped.
    virtual std::optional<std::uint32_t> remainingMs() const = 0;
};

// A periodic timer with the rules of the class library's timer component: it runs
// while Enabled, Interval is non-zero and an OnTimer handler is set; changing the
// interval or enabling it again restarts the period from now. A handler that
// processes messages can be entered again by the next tick of its own timer.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::uint32_t interval() const { return interval_; }
    void setInterval(std::uint32_t ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    void setOnTimer(std::function<void()> handler);
    bool hasOnTimer() const { return static_cast<bool>(onTimer_); }
    // Milliseconds until the next tick falls due; nothing while the timer does not
    // run. A wait for a tick can then sleep until the tick and meet it when due.
    std::optional<std::uint32_t> msToNextTick() const { return backend_->remainingMs(); }

private:
    void update();

    std::uint32_t interval_ = 1000;
    bool enabled_ = true;
    std::function<void()> onTimer_;
    std::unique_ptr<TimerBackend> backend_;
};

} // namespace platform
