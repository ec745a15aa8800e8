#pragma once
// The real clock for benchmarks, keeping how long each sleep overran what was
// asked for (the operating system wakes a sleeper late, more on a busy machine)
// and how much sleep was asked for in all.

#include "platform/Clock.h"

#include <chrono>
#include <memory>

namespace bench {

class OversleepClock : public platform::Clock {
public:
    explicit OversleepClock(platform::Clock& real) : real_(real) {}
    std::uint32_t tickCount() override { return real_.tickCount(); }
    void sleep(std::uint32_t ms) override
    {
        const auto start = std::chrono::steady_clock::now();
        real_.sleep(ms);
        const std::chrono::duration<double, std::milli> slept = std::chrono::steady_clock::now() - start;
        oversleepMs += slept.count() - ms;
        requestedMs += ms;
    }
    void processMessages() override { real_.processMessages(); }
    std::unique_ptr<platform::TimerBackend> createTimerBackend() override { return real_.createTimerBackend(); }

    double oversleepMs = 0;
    double requestedMs = 0;

private:
    platform::Clock& real_;
};

} // namespace bench
