// The run benchmarks' floors against the run logic on virtual time, where the
// operating system's late wake-ups are made up by the clock: a floor must be the
// shortest run the protocol allows for the product, so that no lateness brings a
// run below it, and some lateness reaches it.
#include "bench/BindRun.h"
#include "bench/StdRun.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

// Virtual time whose sleeps each wake up late by what lateness() says for the
// n-th sleep (counted from 0) of the length asked for.
class LateClock : public platform::VirtualClock {
public:
    std::function<std::uint32_t(int n, std::uint32_t ms)> lateness;
    std::uint64_t addedMs = 0;

    void sleep(std::uint32_t ms) override
    {
        const std::uint32_t late = lateness ? lateness(sleeps_++, ms) : 0;
        addedMs += late;
        VirtualClock::sleep(ms + late);
    }

private:
    int sleeps_ = 0;
};

// One run of a station on its own late clock: its length in ms, or -1 when it
// did not pass.
template <class Station, class... A>
double runLate(const std::function<std::uint32_t(int, std::uint32_t)>& lateness, std::uint64_t* added,
               const std::function<void(Station&)>& setUp, A&&... a)
{
    LateClock clock;
    clock.lateness = lateness;
    platform::ScopedClock scoped(clock);
    Station st(std::forward<A>(a)...);
    if (setUp)
        setUp(st);
    const std::uint64_t start = clock.now();
    const bool passed = st.run();
    if (added)
        *added = clock.addedMs;
    return passed ? static_cast<double>(clock.now() - start) : -1;
}

// The bench's products and the edges of the floors' word counts.
console::ProductSettings bindProduct()
{
    console::ProductSettings s;
    s.parameters.powerSaving = console::PowerSaving::WakeByButtons;
    s.parameters.stageCount = 3;
    s.parameters.batteryIndex = 1;
    s.customKey1Index = 7;
    s.customKey2Index = 8;
    s.productName = "Wireless Optical Mouse";
    return s;
}

console_std::StdProductSettings stdProduct()
{
    console_std::StdProductSettings s;
    s.customKey1Index = 7;
    s.customKey2Index = 8;
    s.batteryIndex = 1;
    s.productName = "Wireless Optical Mouse";
    return s;
}

// Lateness of a few ms on every sleep, as a busy machine gives.
std::function<std::uint32_t(int, std::uint32_t)> randomLateness(unsigned seed, std::uint32_t maxMs)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine, maxMs](int, std::uint32_t) {
        return std::uniform_int_distribution<std::uint32_t>(0, maxMs)(*engine);
    };
}

TEST(BindRunFloor, IsTheShortestRunOverWakeUpLateness)
{
    using bench::bindrun::QuietStation;
    struct Case {
        const char* what;
        console::ProductSettings product;
        std::uint32_t bindDurationMs;
    };
    console::ProductSettings bare = bindProduct();
    bare.customKey1Index = -1;
    bare.customKey2Index = -1;
    bare.productName = "  ";
    console::ProductSettings longName = bindProduct();
    longName.productName = std::string(50, 'N');
    const Case cases[] = {
        {"the bench's product", bindProduct(), 3000},
        {"no custom keys, a blank name", bare, 3000},
        {"a name longer than the 46 characters written", longName, 3000},
        {"bound before the first tick", bindProduct(), 500},
        {"bound between two ticks", bindProduct(), 2500},
        {"bound just after a tick falls due", bindProduct(), 3001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double floor = bench::bindrun::runFloorMs(c.product, c.bindDurationMs);
        const std::function<void(QuietStation&)> setUp = [&c](QuietStation& st) {
            st.device.rx.firmware().bindDurationMs = c.bindDurationMs;
        };
        // The first sleep of Go's wait loop wakes up late: by 0 to 99 ms, onto
        // every time within one of its sleeps; by up to the whole bind, in steps
        // of 25 ms, over the ticks that fall due meanwhile; and onto each
        // millisecond around the bind's end, where a tick that fell due just
        // before it is delayed to in the shortest run.
        std::vector<std::uint32_t> lateness;
        for (std::uint32_t late = 0; late < 100; ++late)
            lateness.push_back(late);
        for (std::uint32_t late = 100; late <= c.bindDurationMs + 100; late += 25)
            lateness.push_back(late);
        for (std::uint32_t wake = c.bindDurationMs - 2; wake <= c.bindDurationMs + 2; ++wake)
            if (wake >= bench::bindrun::kWaitStepMs)
                lateness.push_back(wake - static_cast<std::uint32_t>(bench::bindrun::kWaitStepMs));
        double shortest = 1e9;
        for (std::uint32_t late : lateness) {
            bool first = true;
            const double ms = runLate<QuietStation>(
                [&](int, std::uint32_t asked) {
                    const bool step = asked == bench::bindrun::kWaitStepMs && first;
                    first = first && !step;
                    return step ? late : 0u;
                },
                nullptr, setUp, c.product);
            ASSERT_GT(ms, 0) << "the run did not pass with " << late << " ms late";
            EXPECT_GE(ms, floor) << late << " ms late";
            shortest = std::min(shortest, ms);
        }
        EXPECT_EQ(shortest, floor);
    }
}

TEST(BindRunFloor, NoLateWakeUpsGoBelowIt)
{
    using bench::bindrun::QuietStation;
    const double floor = bench::bindrun::runFloorMs(bindProduct(), 3000);
    // On time, Go's wait meets every tick when it falls due: the run takes its floor.
    const double onTime = runLate<QuietStation>({}, nullptr, {}, bindProduct());
    EXPECT_EQ(onTime, floor);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const double ms = runLate<QuietStation>(randomLateness(seed, 3), nullptr, {}, bindProduct());
        ASSERT_GT(ms, 0) << "seed " << seed;
        EXPECT_GE(ms, floor) << "seed " << seed;
    }
}

// Nothing in the standard run waits for a timer: on time it takes its floor, and
// every late wake-up adds to it.
TEST(StdRunFloor, IsTheRunOnTimeAndLatenessAddsToIt)
{
    using bench::stdrun::QuietStation;
    struct Case {
        const char* what;
        console_std::StdProductSettings product;
        bool serialNumbers;
    };
    console_std::StdProductSettings bare = stdProduct();
    bare.customKey1Index = -1;
    bare.customKey2Index = -1;
    bare.productName = "   ";
    bare.resetRf = false;
    console_std::StdProductSettings fullPower = stdProduct();
    fullPower.productName = std::string(50, 'N');
    fullPower.rfPowerItem = 0; // no power reset after the pass
    fullPower.batteryIndex = -1;
    const Case cases[] = {
        {"the bench's product", stdProduct(), true},
        {"no custom keys, a blank name, no serial numbers, no power reset", bare, false},
        {"a long name, full RF power", fullPower, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double floor = bench::stdrun::runFloorMs(c.product, c.serialNumbers, c.serialNumbers);
        EXPECT_EQ(runLate<QuietStation>({}, nullptr, {}, c.product, c.serialNumbers), floor);
        for (unsigned seed = 1; seed <= 5; ++seed) {
            std::uint64_t added = 0;
            const double ms = runLate<QuietStation>(randomLateness(seed, 3), &added, {}, c.product, c.serialNumbers);
            EXPECT_EQ(ms, floor + static_cast<double>(added)) << "seed " << seed;
        }
    }
}

} // namespace
