#pragma once
// Measures production runs on the real clock against the floor the protocol
// prescribes for them, which the caller works out from the protocol's own rules
// (never from what our code asked for, so that an extra wait, retry or tick
// raises the ratio; see BindRun.h and StdRun.h).
//
// Each iteration runs every contender once, in turn, on the same product and the
// same simulated receiver firmware: the run logic behind a window that shows
// nothing, and the program's real main window. The order changes from one
// iteration to the next, so a slow spell of the machine falls on both alike.
// Counters, each with the contender's prefix ("" for the window-less run,
// "window_" for the real window), medians over the iterations:
// - "ratio": real time over the floor; "ratio_max" the worst run.
// - "work_ms": the time the run spent outside its sleeps (our code, the
//   simulator's transfers, the window), and "own_ratio" the floor plus that time
//   over the floor: what our code adds when every wait is met exactly, whatever
//   the machine's load does to wake-ups.
// - "messages_ms": the part of it spent in the message pump (repaints, timers;
//   the sleeps of the handlers it ran excluded) over "message_calls" calls.
// - "oversleep_ms": how late the operating system woke the sleeps;
//   "requested_ms": the sleeps our code asked for.
// - "virtual_ms": the same run on virtual time (our waits without the operating
//   system).
// "window_over_quiet" is the median within each iteration of the window's time
// over the window-less one's; "floor_ms" the floor.

#include "bench/OversleepClock.h"
#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A station ready to run: made after the clock it runs on is installed, and
// before the run's time starts.
class RunStation {
public:
    virtual ~RunStation() = default;
    // One run; whether it passed.
    virtual bool run() = 0;
};

template <class S>
class RunStationOf : public RunStation {
public:
    template <class... A>
    explicit RunStationOf(A&&... a) : station(std::forward<A>(a)...)
    {
    }
    bool run() override { return station.run(); }
    S station;
};

struct Contender {
    std::string prefix;
    std::function<std::unique_ptr<RunStation>()> make;
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The contender's run on virtual time, in ms; 0 when it did not pass.
inline double runOnVirtualTime(const Contender& c)
{
    platform::VirtualClock clock;
    clock.setPumpQtEvents(true);
    platform::ScopedClock scoped(clock);
    const auto st = c.make();
    const std::uint64_t start = clock.now();
    return st->run() ? static_cast<double>(clock.now() - start) : 0;
}

inline void measureRunRatios(benchmark::State& state, double floorMs, const std::vector<Contender>& contenders)
{
    struct Samples {
        double virtualMs = 0;
        std::vector<double> ms, workMs, messagesMs, messageCalls, oversleepMs, requestedMs;
    };
    std::vector<Samples> samples(contenders.size());
    for (std::size_t i = 0; i < contenders.size(); ++i) {
        samples[i].virtualMs = runOnVirtualTime(contenders[i]);
        if (samples[i].virtualMs <= 0) {
            state.SkipWithError(("the " + contenders[i].prefix + "run did not pass on virtual time").c_str());
            return;
        }
    }
    OversleepClock clock(platform::clock());
    platform::ScopedClock scoped(clock);
    std::size_t iteration = 0;
    for (auto _ : state) {
        double iterationMs = 0;
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            const std::size_t i = (k + iteration) % contenders.size();
            const auto st = contenders[i].make();
            const OversleepClock before = clock;
            const auto start = std::chrono::steady_clock::now();
            const bool passed = st->run();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (!passed)
                state.SkipWithError(("the " + contenders[i].prefix + "run did not pass").c_str());
            const double overslept = clock.oversleepMs - before.oversleepMs;
            const double requested = clock.requestedMs - before.requestedMs;
            samples[i].ms.push_back(took.count());
            samples[i].workMs.push_back(took.count() - requested - overslept);
            samples[i].messagesMs.push_back(clock.messagesMs - before.messagesMs);
            samples[i].messageCalls.push_back(static_cast<double>(clock.messageCalls - before.messageCalls));
            samples[i].oversleepMs.push_back(overslept);
            samples[i].requestedMs.push_back(requested);
            iterationMs += took.count();
        }
        state.SetIterationTime(iterationMs / 1000.0);
        ++iteration;
    }
    state.counters["floor_ms"] = floorMs;
    for (std::size_t i = 0; i < contenders.size(); ++i) {
        const std::string& p = contenders[i].prefix;
        const Samples& s = samples[i];
        if (s.ms.empty())
            continue;
        state.counters[p + "ratio"] = median(s.ms) / floorMs;
        state.counters[p + "ratio_max"] = *std::max_element(s.ms.begin(), s.ms.end()) / floorMs;
        state.counters[p + "work_ms"] = median(s.workMs);
        state.counters[p + "own_ratio"] = (floorMs + median(s.workMs)) / floorMs;
        state.counters[p + "messages_ms"] = median(s.messagesMs);
        state.counters[p + "message_calls"] = median(s.messageCalls);
        state.counters[p + "oversleep_ms"] = median(s.oversleepMs);
        state.counters[p + "requested_ms"] = median(s.requestedMs);
        state.counters[p + "virtual_ms"] = s.virtualMs;
    }
    if (contenders.size() == 2 && !samples[0].ms.empty() && samples[0].ms.size() == samples[1].ms.size()) {
        std::vector<double> over;
        for (std::size_t k = 0; k < samples[0].ms.size(); ++k)
            over.push_back(samples[1].ms[k] / samples[0].ms[k]);
        state.counters[contenders[1].prefix + "over_quiet"] = median(over);
    }
}

} // namespace bench
