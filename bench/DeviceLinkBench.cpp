// The cost of our own code in a production run's EEPROM traffic: 64 verified
// receiver word writes and 128 acknowledged transmitter byte writes against the
// simulator on the real clock. The protocol's own waits are the floor; the
// "ratio" counter is measured time over that floor and should stay below 1.02.
// The operating system wakes a sleeper late by a fraction of a millisecond, more
// on a busy machine; "oversleep_ms" is that part of the time, and "own_ratio"
// the ratio without it: what our code adds.

#include "bench/OversleepClock.h"
#include "devicelink/DeviceLink.h"
#include "devicelink/HidDevices.h"
#include "platform/Clock.h"
#include "platform/VirtualClock.h" // ScopedClock
#include "platform/HidTransport.h"
#include "sim/SimulatedReceiver.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace devicelink;

constexpr int kWords = 64;
constexpr int kBytes = 128;

// Waits the protocol prescribes when every write is verified or acknowledged at once.
double floorMs(const LinkProfile& p)
{
    const double word = timing::kEepromReadBackDelayMs + p.hid.setGetPauseMs;
    const double firstPoll = p.rfEepromWrite == RfEepromWriteStyle::VerifiedWithAccess
                                 ? timing::kAckFirstPollDelayMs
                                 : timing::kPolledFirstPollDelayMs;
    const double byte = timing::kRfWritePauseMs + firstPoll;
    return kWords * word + kBytes * byte;
}

void eepromSequence(benchmark::State& state, const LinkProfile& profile)
{
    bench::OversleepClock clock(platform::clock());
    platform::ScopedClock scoped(clock);
    sim::SimulatedReceiver rx;
    rx.transmitter().inAccess = true;
    platform::setHidTransport(&rx);
    DeviceLink link(profile);
    int version = 0;
    if (!FindHidDevice(sim::kReceiverVendorId, sim::kReceiverProductId, version, link.DeviceHandle)) {
        state.SkipWithError("no simulated receiver");
        platform::setHidTransport(nullptr);
        return;
    }
    link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};

    double measuredMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int w = 0; w < kWords; ++w)
            link.WriteEepromWord(w, static_cast<std::uint16_t>(0x1234 + w + runs));
        for (int a = 0; a < kBytes; ++a)
            link.RfEepromWrite(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a ^ runs));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        measuredMs += took.count();
        ++runs;
        rx.transcript().clear();
    }
    if (link.CommandFailed)
        state.SkipWithError("a write was not verified");
    state.counters["floor_ms"] = floorMs(profile);
    state.counters["ratio"] = measuredMs / runs / floorMs(profile);
    state.counters["oversleep_ms"] = clock.oversleepMs / runs;
    state.counters["own_ratio"] = (measuredMs - clock.oversleepMs) / runs / floorMs(profile);
    platform::setHidTransport(nullptr);
}

void BM_BindBuildEepromWrites(benchmark::State& state) { eepromSequence(state, kBindBuild); }
void BM_StandardBuildEepromWrites(benchmark::State& state) { eepromSequence(state, kStandardBuild); }

BENCHMARK(BM_BindBuildEepromWrites)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardBuildEepromWrites)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
