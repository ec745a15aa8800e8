/*
 * Tests the threaded timer in its three ways of ticking: sleeping on its own thread with ticks
 * handed to the UI thread, ticking on that worker thread when SyncEvent is off, and window mode
 * from the platform timer. The manual sleeper reports each sleep the thread asks for and lets the
 * test finish them one at a time. `pumpUntil` processes UI events until a tick has landed. An
 * exception handler installed for each test collects what ticks throw. The tests cover when the
 * thread runs, how setting changes restart or keep a sleep, exception handling, `SyncCall`,
 * destruction in every thread state, real-time ticking and window mode.
 */
#include "imaging/GraphicErrors.h"
#include "imaging/EOutOfResources.h"
#include "imaging/ExceptionReport.h"
#include "imaging/TThreadedTimer.h"
#include "imaging/TTimerThread.h"

#include "ManualTimerSleeper.h"
#include "PumpUntil.h"

#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using State = TTimerThread::State;

namespace {

struct ThreadedTimerTest : ::testing::Test {
    std::shared_ptr<ManualTimerSleeper> sleeper = std::make_shared<ManualTimerSleeper>();
    // Held in a `unique_ptr` so tests can destroy the timer at chosen moments with `reset`.
    std::unique_ptr<TThreadedTimer> timer = std::make_unique<TThreadedTimer>(nullptr, sleeper);
    std::atomic<int> ticks{0};
    // Exceptions that ticks report through the handler installed in SetUp.
    std::vector<std::exception_ptr> reported;

    void SetUp() override
    {
        imaging::setExceptionHandler(
            [this](QObject*, std::exception_ptr e) { reported.push_back(e); });
    }
    void TearDown() override
    {
        // The timer is destroyed while the handler still points at this fixture; only afterwards
        // is the global handler cleared.
        timer.reset();
        imaging::setExceptionHandler(nullptr);
    }

    // Installing a handler is one of the three conditions that release the parked thread.
    void count() { timer->setOnTimer([this](QObject*) { ++ticks; }); }
    // Lets the nth sleep pass and waits until its tick has run on the UI thread.
    void tickAfterSleep(std::size_t n)
    {
        // Snapshot taken before releasing the sleep, so exactly one new tick is awaited.
        const int before = ticks;
        sleeper->pass(n);
        ASSERT_TRUE(pumpUntil([&] { return ticks == before + 1; }));
    }
    // Waits until the thread is parked again and nothing it queued is left.
    void settleParked()
    {
        ASSERT_TRUE(timer->thread().waitForState(State::Parked));
        // Delivers anything the thread queued before it parked, so later counts are not disturbed
        // by it.
        QCoreApplication::processEvents();
    }
};

TEST_F(ThreadedTimerTest, ThreadRunsOnlyWithIntervalEnabledAndHandler)
{
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_TRUE(timer->SyncEvent());
    EXPECT_TRUE(timer->Threaded());
    EXPECT_EQ(timer->ThreadPriority(), TThreadPriority::tpNormal);
    EXPECT_TRUE(timer->thread().Suspended()) << "created parked: no handler yet";

    struct Case {
        std::uint32_t interval;
        bool enabled;
        bool handler;
        bool runs;
    };
    // Rows apply on top of one another. The thread runs only with a non-zero interval, Enabled on
    // and a handler set; 1 ms is the smallest interval that runs.
    const Case cases[] = {
        {1000, true, true, true},  {0, true, true, false},    {250, false, true, false},
        {250, true, false, false}, {0, false, false, false}, {1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.enabled << " " << c.handler);
        timer->setInterval(c.interval);
        timer->setEnabled(c.enabled);
        if (c.handler)
            count();
        else
            timer->setOnTimer(nullptr);
        EXPECT_EQ(timer->thread().Suspended(), !c.runs);
        // The thread's own interval follows each setting even while it stays parked.
        EXPECT_EQ(timer->thread().Interval(), c.interval) << "copied in while parked";
    }
}

TEST_F(ThreadedTimerTest, TicksRunOnTheUiThreadOneIntervalAfterRelease)
{
    std::thread::id tickThread;
    timer->setInterval(250);
    timer->setOnTimer([&](QObject* sender) {
        // The sender passed to the handler is the timer itself.
        EXPECT_EQ(sender, timer.get());
        tickThread = std::this_thread::get_id();
        ++ticks;
    });
    // `waitForSleep(n)` returns the length the nth sleep asked for.
    ASSERT_EQ(sleeper->waitForSleep(1), 250u);
    EXPECT_EQ(ticks, 0) << "no tick before the first interval has passed";
    tickAfterSleep(1);
    EXPECT_EQ(tickThread, std::this_thread::get_id());
    ASSERT_EQ(sleeper->waitForSleep(2), 250u);
    tickAfterSleep(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ThreadedTimerTest, IntervalChangeAbandonsTheSleepAndAppliesFromTheNext)
{
    count();
    ASSERT_EQ(sleeper->waitForSleep(1), 1000u);
    // The change abandons the running 1000 ms sleep and starts a fresh 100 ms one.
    timer->setInterval(100);
    ASSERT_EQ(sleeper->waitForSleep(2), 100u) << "released again with a fresh sleep";
    sleeper->pass(1); // too late: that sleep was abandoned
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    tickAfterSleep(2);
    EXPECT_EQ(sleeper->waitForSleep(3), 100u);
}

TEST_F(ThreadedTimerTest, DisablingParksTheThreadAndASleepingTickNeverFires)
{
    count();
    ASSERT_TRUE(sleeper->waitForSleep(1));
    // Disabling parks the thread at once; the sleep in progress must then never produce a tick.
    timer->setEnabled(false);
    EXPECT_TRUE(timer->thread().Suspended());
    settleParked();
    sleeper->pass(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    // One sleep in total shows the thread did not sleep again while parked.
    EXPECT_EQ(sleeper->sleeps(), 1u) << "a parked thread does not sleep";

    timer->setEnabled(true);
    ASSERT_TRUE(sleeper->waitForSleep(2));
    tickAfterSleep(2);
}

TEST_F(ThreadedTimerTest, UnchangedSettingsAndHandlerSwapsLeaveTheSleepRunning)
{
    count();
    ASSERT_TRUE(sleeper->waitForSleep(1));
    // Setting every value to what it already is, and swapping the handler, must not park and
    // release the thread; the running sleep delivers its tick to the new handler.
    timer->setInterval(1000);
    timer->setEnabled(true);
    timer->setThreaded(true);
    timer->setThreadPriority(TThreadPriority::tpNormal);
    int other = 0;
    timer->setOnTimer([&](QObject*) { ++other; });
    sleeper->pass(1);
    ASSERT_TRUE(pumpUntil([&] { return other == 1; }));
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(sleeper->waitForSleep(2));
    EXPECT_EQ(sleeper->sleeps(), 2u) << "no park and release in between";
}

TEST_F(ThreadedTimerTest, PriorityIsKeptAndHandedToTheThreadAtRelease)
{
    count();
    timer->setThreadPriority(TThreadPriority::tpHigher);
    // In threaded mode a new priority reaches the thread at once.
    EXPECT_EQ(timer->thread().Priority(), TThreadPriority::tpHigher);
    timer->setThreaded(false);
    timer->setThreadPriority(TThreadPriority::tpIdle);
    // In window mode the priority is only stored, and it reaches the thread when threaded mode is
    // switched back on.
    EXPECT_EQ(timer->thread().Priority(), TThreadPriority::tpHigher)
        << "window mode: nothing applied until threaded again";
    timer->setThreaded(true);
    EXPECT_EQ(timer->thread().Priority(), TThreadPriority::tpIdle);
}

TEST_F(ThreadedTimerTest, TickOnTheWorkerThreadReportsItsExceptionAndKeepsTicking)
{
    // With SyncEvent off, the handler runs on the worker thread itself.
    timer->setSyncEvent(false);
    std::atomic<int> tries{0};
    std::thread::id tickThread;
    timer->setOnTimer([&](QObject*) {
        tickThread = std::this_thread::get_id();
        if (++tries == 1)
            throw std::runtime_error("sensor read failed");
        throw imaging::EAbort();
    });
    ASSERT_TRUE(sleeper->waitForSleep(1));
    sleeper->pass(1);
    ASSERT_TRUE(sleeper->waitForSleep(2)) << "the thread keeps running";
    EXPECT_NE(tickThread, std::this_thread::get_id());
    sleeper->pass(2);
    ASSERT_TRUE(sleeper->waitForSleep(3));
    EXPECT_EQ(tries, 2);
    // The runtime error is reported; the EAbort thrown by the second tick is not. The thread goes
    // on to a third sleep.
    ASSERT_EQ(reported.size(), 1u) << "EAbort is dropped silently";
    EXPECT_THROW(std::rethrow_exception(reported[0]), std::runtime_error);
}

TEST_F(ThreadedTimerTest, RaisingSynchronisedTickEndsTheThreadButLeavesTheTimerSound)
{
    timer->setOnTimer([&](QObject*) {
        ++ticks;
        throw std::runtime_error("boom");
    });
    ASSERT_TRUE(sleeper->waitForSleep(1));
    sleeper->pass(1);
    ASSERT_TRUE(pumpUntil([&] { return ticks == 1; }));
    // An exception from a tick run on the UI thread ends the worker thread and is kept as its
    // fatal exception.
    ASSERT_TRUE(timer->thread().waitForState(State::Ended));
    EXPECT_TRUE(timer->thread().FatalException());
    // The timer still holds its (ended) thread: changing settings and calling
    // through it touch a live object, and no tick comes any more.
    timer->setInterval(50);
    timer->setEnabled(false);
    timer->setEnabled(true);
    bool direct = false;
    // Even with the thread ended, `SyncCall` on the UI thread runs its callable directly.
    timer->SyncCall([&] { direct = true; });
    EXPECT_TRUE(direct);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    // No further sleep was ever requested, so no tick can follow.
    EXPECT_EQ(sleeper->sleeps(), 1u);
}

TEST_F(ThreadedTimerTest, SyncCallRunsOnTheUiThreadFromAWorkerTick)
{
    timer->setSyncEvent(false);
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    timer->setOnTimer([&](QObject*) {
        // From the worker this waits until the UI thread has run the callable; `pumpUntil` lets
        // the UI thread deliver it.
        timer->SyncCall([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    ASSERT_TRUE(sleeper->waitForSleep(1));
    sleeper->pass(1);
    ASSERT_TRUE(pumpUntil([&] { return returned.load(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    bool direct = false;
    timer->SyncCall([&] { direct = true; }); // from the UI thread: at once
    EXPECT_TRUE(direct);
}

// Destruction in each state of the thread must neither hang nor touch freed
// memory (run under ASan and TSan), and a tick queued for the UI thread must not
// run once its timer is gone.
TEST_F(ThreadedTimerTest, DestroyWhileParked)
{
    // An interval of 0 keeps the thread parked even with a handler set.
    timer->setInterval(0);
    count();
    ASSERT_TRUE(timer->thread().waitForState(State::Parked));
    timer.reset();
}

TEST_F(ThreadedTimerTest, DestroyWhileSleeping)
{
    count();
    ASSERT_TRUE(sleeper->waitForSleep(1));
    ASSERT_TRUE(timer->thread().waitForState(State::Sleeping));
    timer.reset();
}

TEST_F(ThreadedTimerTest, DestroyWithATickQueuedForTheUiThread)
{
    count();
    ASSERT_TRUE(sleeper->waitForSleep(1));
    sleeper->pass(1);
    ASSERT_TRUE(timer->thread().waitForState(State::Synchronizing));
    timer.reset();
    // The call queued before destruction has been withdrawn, so delivering it does not run the
    // handler.
    QCoreApplication::processEvents(); // delivers the withdrawn call
    EXPECT_EQ(ticks, 0);
}

TEST_F(ThreadedTimerTest, DestroyFromInsideItsOwnTick)
{
    timer->setOnTimer([&](QObject*) {
        ++ticks;
        // The `unique_ptr` is reset from within the tick itself; the timer must end without
        // hanging and without touching freed memory after the handler returns.
        timer.reset();
    });
    ASSERT_TRUE(sleeper->waitForSleep(1));
    sleeper->pass(1);
    ASSERT_TRUE(pumpUntil([&] { return ticks == 1; }));
    EXPECT_FALSE(timer);
}

TEST_F(ThreadedTimerTest, DestroyWhileTickingOnTheWorkerThread)
{
    timer->setSyncEvent(false);
    // `unique_ptr::reset` stores null before deleting the old timer, so the tick reaches the timer
    // through this saved pointer.
    TThreadedTimer* raw = timer.get();
    std::atomic<bool> inTick{false};
    std::atomic<bool> sawEnabled{true};
    timer->setOnTimer([&](QObject*) {
        inTick = true;
        // The destructor clears the handler first and then has to wait for us.
        while (raw->hasOnTimer())
            std::this_thread::yield();
        // The destructor has disabled the timer before clearing the handler, so the tick sees
        // Enabled off.
        sawEnabled = raw->Enabled();
    });
    ASSERT_TRUE(sleeper->waitForSleep(1));
    sleeper->pass(1);
    while (!inTick)
        std::this_thread::yield();
    timer.reset();
    EXPECT_FALSE(sawEnabled);
}

TEST(ThreadedTimerSteadyClock, TicksInRealTimeAndEndsPromptlyWhileSleeping)
{
    int ticks = 0;
    {
        // Uses the real clock and sleeper: 2 ms ticks arrive in real time.
        TThreadedTimer timer;
        timer.setInterval(2);
        timer.setOnTimer([&](QObject*) { ++ticks; });
        ASSERT_TRUE(pumpUntil([&] { return ticks >= 3; }));
        // A one-hour sleep then begins; leaving the scope must cut it short.
        timer.setInterval(60 * 60 * 1000);
        ASSERT_TRUE(timer.thread().waitForState(State::Sleeping));
    } // must not wait the hour out
    EXPECT_GE(ticks, 3);
}

struct WindowTimerTest : ThreadedTimerTest {
    // The base's TearDown destroys the timer before these members go, so no window timer outlives
    // the installed clock.
    platform::VirtualClock vc;
    platform::ScopedClock scope{vc};
};

TEST_F(WindowTimerTest, WindowModeTicksFromThePlatformTimerWithTheThreadParked)
{
    count();
    timer->setThreaded(false);
    EXPECT_TRUE(timer->thread().Suspended());
    EXPECT_TRUE(timer->hasWindow());
    timer->setInterval(250);
    vc.runFor(1000);
    // At 250 ms per tick, 1000 ms of virtual time gives 4 window ticks.
    EXPECT_EQ(ticks, 4);
    timer->setEnabled(false);
    EXPECT_FALSE(timer->windowTimerRunning());
    // Disabling stops the platform timer but keeps the window.
    EXPECT_TRUE(timer->hasWindow());
    vc.runFor(1000);
    EXPECT_EQ(ticks, 4);

    timer->setEnabled(true);
    timer->setThreaded(true);
    EXPECT_FALSE(timer->hasWindow()) << "back to the thread: window released";
    EXPECT_FALSE(timer->thread().Suspended());
    vc.runFor(1000);
    // Back on the thread, ticks come only from released sleeps, and virtual time adds none.
    EXPECT_EQ(ticks, 4);
}

TEST_F(WindowTimerTest, WindowTickExceptionIsReportedAndTheTimerKeepsRunning)
{
    timer->setThreaded(false);
    timer->setInterval(100);
    timer->setOnTimer([&](QObject*) {
        ++ticks;
        throw std::runtime_error("boom");
    });
    vc.runFor(300);
    // Each of the 300 / 100 = 3 ticks throws; every exception is reported, and the timer keeps
    // running.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(WindowTimerTest, RefusedWindowTimerRaisesOutOfResources)
{
    count();
    timer->setThreaded(false);
    // One past `int`'s maximum, which the platform timer refuses.
    const std::uint32_t tooLong = std::uint32_t(std::numeric_limits<int>::max()) + 1;
    try {
        timer->setInterval(tooLong);
        FAIL() << "no exception";
    } catch (const imaging::EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Not enough timers available");
    }
    // The refused interval is still stored, and the timer stays in window mode with no running
    // timer.
    EXPECT_EQ(timer->Interval(), tooLong);
    EXPECT_TRUE(timer->hasWindow());
    EXPECT_FALSE(timer->windowTimerRunning()) << "stays in window mode without a timer";
    timer->setInterval(10);
    // A valid 10 ms interval starts the window timer again and yields one tick.
    vc.runFor(10);
    EXPECT_EQ(ticks, 1);
}

} // namespace
