#pragma once
// Virtual time for tests. Time moves only when the code under test sleeps or the
// test runs the message loop (runFor / runUntil); timers fire only where they
// would in the program: in processMessages and in the test's message loop.

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace platform {

class VirtualClock : public Clock {
public:
    VirtualClock();
    ~VirtualClock() override;

    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(now_); }
    void sleep(std::uint32_t ms) override;
    void processMessages() override;
    std::unique_ptr<TimerBackend> createTimerBackend() override;

    // The message loop of the program, for the test: advances to now + ms,
    // firing each timer as it comes due, in order of due time (ties in the order
    // the timers were started).
    void runFor(std::uint64_t ms);
    // Runs the message loop until done() holds (checked after each fired timer)
    // or limitMs have passed; returns done().
    bool runUntil(const std::function<bool()>& done, std::uint64_t limitMs);

    std::uint64_t now() const { return now_; }
    // Sets the start of time, so tests can cover the tick count's wrap.
    void setNow(std::uint64_t ms) { now_ = ms; }
    // Also handle pending Qt events in processMessages and the loop (widget tests).
    void setPumpQtEvents(bool on) { pumpQt_ = on; }
    std::size_t activeTimers() const;

private:
    friend class VirtualTimerBackend;
    struct Entry {
        std::uint64_t due = 0;
        std::uint32_t interval = 0;
        std::uint64_t order = 0;
        std::function<void()> fire;
    };
    std::uint64_t add(std::uint32_t interval, std::function<void()> fire);
    void remove(std::uint64_t id);
    std::uint32_t remainingMs(std::uint64_t id) const;
    // Fires every timer due at or before now_ once; returns whether any fired.
    bool fireDue();
    void pumpQt();

    std::uint64_t now_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    bool pumpQt_ = false;
    std::map<std::uint64_t, Entry> timers_;
};

// Installs a clock for the lifetime of the object (tests).
class ScopedClock {
public:
    explicit ScopedClock(Clock& c);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

} // namespace platform
