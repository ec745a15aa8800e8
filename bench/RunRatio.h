#pragma once
// Measures one production run per iteration on the real clock and reports its
// time against the floor the protocol prescribes for it, which the caller works
// out from the protocol's own rules (never from what our code asked for, so that
// an extra wait, retry or tick raises the ratio): "floor_ms" that floor,
// "requested_ms" the sleeps our code asked for, "virtual_ms" the same run on
// virtual time (our waits without the operating system), "ratio" real time over
// the floor, "oversleep_ms" how late the operating system woke the sleeps and
// "own_ratio" the ratio without that lateness: what our code adds.

#include "bench/OversleepClock.h"
#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// Station: made after the clock it runs on is installed; run() does one run and
// returns whether it passed.
template <class Station>
void measureRunRatio(benchmark::State& state, double floorMs)
{
    double onVirtualTime = 0;
    {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        Station st;
        const std::uint64_t start = clock.now();
        if (st.run())
            onVirtualTime = static_cast<double>(clock.now() - start);
    }
    if (onVirtualTime <= 0) {
        state.SkipWithError("the run did not pass on virtual time");
        return;
    }
    OversleepClock clock(platform::clock());
    platform::ScopedClock scoped(clock);
    double measuredMs = 0;
    int runs = 0;
    for (auto _ : state) {
        Station st;
        const auto start = std::chrono::steady_clock::now();
        const bool passed = st.run();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        if (!passed)
            state.SkipWithError("the run did not pass");
        measuredMs += took.count();
        ++runs;
    }
    state.counters["floor_ms"] = floorMs;
    state.counters["requested_ms"] = clock.requestedMs / runs;
    state.counters["virtual_ms"] = onVirtualTime;
    state.counters["ratio"] = measuredMs / runs / floorMs;
    state.counters["oversleep_ms"] = clock.oversleepMs / runs;
    state.counters["own_ratio"] = (measuredMs - clock.oversleepMs) / runs / floorMs;
}

// main() of a run benchmark: the real clock's timers and message pump are Qt's.
inline int runBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
