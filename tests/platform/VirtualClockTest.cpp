#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ScopedClock;
using platform::Timer;
using platform::VirtualClock;

namespace {

struct VirtualClockTest : ::testing::Test {
    VirtualClock vc;
    ScopedClock scope{vc};
};

TEST_F(VirtualClockTest, SleepAdvancesTimeWithoutFiringTimers)
{
    Timer t;
    int fired = 0;
    t.setInterval(10);
    t.setOnTimer([&] { ++fired; });
    platform::sleepMs(35);
    EXPECT_EQ(platform::tickCount(), 35u);
    EXPECT_EQ(fired, 0);
    // Overdue expiries collapse into one tick, as pending timer messages do.
    platform::processMessages();
    EXPECT_EQ(fired, 1);
    vc.runFor(5); // next due at 40
    EXPECT_EQ(fired, 2);
}

TEST_F(VirtualClockTest, TimersFireInDueOrderAndNestInsideMessageProcessing)
{
    std::vector<std::string> log;
    Timer slow, fast;
    slow.setInterval(1000);
    fast.setInterval(250);
    int depth = 0;
    slow.setOnTimer([&] {
        log.push_back("slow@" + std::to_string(vc.now()));
        if (depth++ == 0) {
            // A long handler that waits in a message-processing loop lets other
            // timers run inside it, and its own timer too.
            for (int i = 0; i < 12; ++i) {
                platform::sleepMs(100);
                platform::processMessages();
            }
            log.push_back("slow-end@" + std::to_string(vc.now()));
        }
        --depth;
    });
    fast.setOnTimer([&] { log.push_back("fast@" + std::to_string(vc.now())); });
    vc.runFor(1000);
    // Both are due at 1000; the one started first fires first. Inside it, the
    // fast timer's missed expiries collapse, and its period keeps its phase.
    const std::vector<std::string> want = {
        "fast@250", "fast@500", "fast@750", "slow@1000", "fast@1100", "fast@1300",
        "fast@1500", "fast@1800", "slow@2000", "fast@2000", "slow-end@2200"};
    EXPECT_EQ(log, want);
}

TEST_F(VirtualClockTest, TimerRulesOfTheComponent)
{
    Timer t;
    int fired = 0;
    t.setInterval(100);
    vc.runFor(500);
    EXPECT_EQ(fired, 0) << "no handler, no ticks";
    t.setOnTimer([&] { ++fired; });
    vc.runFor(150);
    EXPECT_EQ(fired, 1);
    t.setInterval(200); // restarts the period from now (650)
    vc.runFor(199);
    EXPECT_EQ(fired, 1);
    vc.runFor(1);
    EXPECT_EQ(fired, 2);
    t.setEnabled(false);
    vc.runFor(1000);
    EXPECT_EQ(fired, 2);
    t.setEnabled(true);
    t.setInterval(0);
    vc.runFor(1000);
    EXPECT_EQ(fired, 2);
}

TEST_F(VirtualClockTest, HandlerMayStopOrDestroyTimers)
{
    auto other = std::make_unique<Timer>();
    Timer first;
    int otherFired = 0;
    first.setInterval(100);
    other->setInterval(100);
    first.setOnTimer([&] { other.reset(); });
    other->setOnTimer([&] { ++otherFired; });
    vc.runFor(300);
    EXPECT_EQ(otherFired, 0);
    EXPECT_EQ(vc.activeTimers(), 1u);
}

TEST_F(VirtualClockTest, RunUntilStopsWhenDone)
{
    Timer t;
    int fired = 0;
    t.setInterval(1000);
    t.setOnTimer([&] { ++fired; });
    EXPECT_TRUE(vc.runUntil([&] { return fired == 3; }, 10000));
    EXPECT_EQ(vc.now(), 3000u);
    EXPECT_FALSE(vc.runUntil([&] { return fired == 100; }, 2500));
    EXPECT_EQ(vc.now(), 5500u);
}

TEST_F(VirtualClockTest, TickCountWrapsAt32Bits)
{
    vc.setNow(0xFFFFFFF0ull);
    platform::sleepMs(0x20);
    EXPECT_EQ(platform::tickCount(), 0x10u);
}

} // namespace
