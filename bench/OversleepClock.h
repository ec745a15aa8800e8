#pragma once
// The real clock for benchmarks, keeping how long each sleep overran what was
// asked for (the operating system wakes a sleeper late, more on a busy machine),
// how much sleep was asked for in all, and how long the message pump took
// besides the sleeps of the handlers it ran (a window's repaints run there).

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
        sleptMs_ += slept.count();
        oversleepMs += slept.count() - ms;
        requestedMs += ms;
    }
    void processMessages() override
    {
        if (depth_++ > 0) {
            real_.processMessages();
            --depth_;
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const double sleptBefore = sleptMs_;
        real_.processMessages();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        messagesMs += took.count() - (sleptMs_ - sleptBefore);
        ++messageCalls;
        --depth_;
    }
    std::unique_ptr<platform::TimerBackend> createTimerBackend() override { return real_.createTimerBackend(); }

    double oversleepMs = 0;
    double requestedMs = 0;
    double messagesMs = 0;
    long messageCalls = 0;

private:
    platform::Clock& real_;
    double sleptMs_ = 0;
    int depth_ = 0;
};

} // namespace bench
