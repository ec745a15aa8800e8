/*
 * Tests Go and RunGate on a Station with a simulated receiver and virtual time. Each test sets the
 * fake window's controls and the simulator's bind targets or faults, runs go.run() to its end,
 * then checks the result labels, the elapsed text, the detection switches and the sets recorded in
 * the receiver's transcript. Sets are compared as the opcode-and-operand strings that
 * Station::sets produces. Timers on the same clock make a second Go, an unplug or RunGate calls
 * happen in the middle of a run.
 */
#include "ProductionFixture.h"
#include "console/RunGate.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testsupport;
using console::ResultLabel;
using sim::BindTarget;

namespace {

int countOf(const std::vector<std::string>& sets, const std::string& line)
{
    // Counts exact matches; a line can repeat.
    return static_cast<int>(std::count(sets.begin(), sets.end(), line));
}

TEST(Go, ModesAndKeyboardBindMatrix)
{
    struct Case {
        bool bindOnly, keyboardBind, kbdMse;
        int binds;
        bool configures;
    };
    // binds is how many binds start, 1 for the mouse or 2 with the keyboard; configures is whether
    // Set TX runs. For example, {false, true, false}, setting and bind on a mouse-only product,
    // gives one bind despite the keyboard box.
    const Case cases[] = {
        {true, false, false, 1, false},
        {true, false, true, 1, false},
        {true, true, false, 2, false}, // bind only: the keyboard bind runs even for a mouse-only receiver
        {true, true, true, 2, false},
        {false, false, true, 1, true},
        {false, true, false, 1, true}, // setting and bind: only for keyboard-and-mouse products
        {false, true, true, 2, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.bindOnly ? "bind only" : "setting and bind") +
                                 (c.keyboardBind ? ", keyboard bind" : "") + (c.kbdMse ? ", keyboard+mouse" : "");
        Station st;
        // The simulator binds the mouse and then the keyboard, so a second bind also passes.
        st.rx.firmware().upcomingBinds = {BindTarget::Mouse, BindTarget::Keyboard};
        st.window.bindOnly = c.bindOnly;
        st.window.keyboardBind = c.keyboardBind;
        st.window.kbdMse = c.kbdMse;
        // Matches the receiver type to the product.
        st.window.settings.mouseOnly = !c.kbdMse;
        st.go.run();
        EXPECT_FALSE(st.softBind.running()) << what;
        EXPECT_EQ(st.rx.firmware().bindsStarted, c.binds) << what;
        EXPECT_EQ(st.window.result(ResultLabel::Mouse), MousePass) << what;
        EXPECT_EQ(st.window.result(ResultLabel::Keyboard), c.binds == 2 ? KeyboardPass : Label{}) << what;
        const auto sets = st.sets();
        // A configuring run sends the first of these twice and the second once; a bind-only run
        // sends neither.
        EXPECT_EQ(countOf(sets, "0F CC 33 55"), c.configures ? 2 : 0) << what;
        EXPECT_EQ(countOf(sets, "19 00 E9 40"), c.configures ? 1 : 0) << what;
        EXPECT_EQ(countOf(sets, "08 00 01 00"), c.binds) << what;
        EXPECT_FALSE(st.window.elapsed.empty()) << what;
        EXPECT_TRUE(st.window.detectionEnabled) << what;
        // Detection is switched off when the run starts and on again when it ends: two switches.
        EXPECT_EQ(st.window.detectionSwitches, 2) << what;
    }
}

TEST(Go, WholeSettingAndBindRunAsTranscript)
{
    Station st;
    st.go.run();
    const auto sets = st.sets();
    // Set TX first, the bind after the second reload and nothing of Set TX after it.
    const auto secondReload = std::find(std::find(sets.begin(), sets.end(), "0F CC 33 55") + 1, sets.end(),
                                        "0F CC 33 55");
    ASSERT_NE(secondReload, sets.end());
    const std::vector<std::string> bindPart(secondReload + 1, sets.end());
    // Two "09 00 00 00" sets, the bind, then three sets for each of three ticks: 12 entries.
    std::vector<std::string> expected = {"09 00 00 00", "09 00 00 00", "08 00 01 00"};
    for (int tick = 1; tick <= 3; ++tick)
        expected.insert(expected.end(), {"09 00 00 00", "09 00 00 00", "14 FF AA 04"});
    EXPECT_EQ(bindPart, expected);
    EXPECT_EQ(std::vector<std::string>(sets.begin(), sets.begin() + 4),
              (std::vector<std::string>{"19 00 E9 40", "19 01 20 00", "19 02 00 00", "19 03 00 00"}));
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), MousePass);

    // Time from the start: Set TX's transfers and waits, then the bind, whose
    // ticks each run when they fall due, a tick interval apart from the bind
    // command; the run ends with the deciding third tick's last answer.
    std::vector<std::uint32_t> bindSetTimes;
    for (const auto& e : st.rx.transcript().entries())
        if (e.isSet && (!bindSetTimes.empty() || (e.bytes[1] == devicelink::opcode::kBind && e.bytes[3] == 0x01)))
            bindSetTimes.push_back(e.timeMs);
    ASSERT_EQ(bindSetTimes.size(), 10u);
    const std::uint32_t bindStart = bindSetTimes[0];
    for (int tick = 1; tick <= 3; ++tick)
        EXPECT_EQ(bindSetTimes[3 * tick - 2], bindStart + tick * console::SoftBind::TickIntervalMs)
            << "tick " << tick;
    const std::uint32_t elapsed = static_cast<std::uint32_t>(st.clock.now());
    EXPECT_EQ(st.window.elapsed, console::elapsedText(elapsed));
    EXPECT_EQ(elapsed, st.rx.transcript().entries().back().timeMs);
}

TEST(Go, FailedKeyboardBindLeavesTheMousePassStanding)
{
    Station st;
    st.rx.firmware().upcomingBinds = {BindTarget::Mouse, BindTarget::Nobody};
    st.window.bindOnly = true;
    st.window.keyboardBind = true;
    st.go.run();
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), MousePass);
    EXPECT_EQ(st.window.result(ResultLabel::Keyboard), ConnectFail);
    // The keyboard bind used up every tick before failing.
    EXPECT_EQ(st.softBind.SoftBindTick, console::SoftBind::TickLimit);
}

TEST(Go, ProductNotConfiguredIsShownInRedAndNotBound)
{
    Station st;
    // Dropped EEPROM writes make Set TX fail, so no bind starts and bind status is never asked.
    st.rx.faults().dropEepromWrites = sim::Countdown::times(5, devicelink::opcode::kEepromWrite);
    st.go.run();
    EXPECT_EQ(st.window.result(ResultLabel::Mouse),
              (Label{console::SetTxRun::FailedText, console::labelcolour::Fail}));
    EXPECT_EQ(st.rx.firmware().bindsStarted, 0);
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kBindStatus), 0);
    EXPECT_FALSE(st.window.elapsed.empty());
    EXPECT_TRUE(st.window.detectionEnabled);

    // A parameter word the receiver refused leaves the mouse settings unwritten.
    Station refused;
    refused.rx.faults().failSets = sim::Countdown::times(1, devicelink::opcode::kParameterWord);
    refused.go.run();
    EXPECT_EQ(refused.window.result(ResultLabel::Mouse),
              (Label{console::SetTxRun::FailedText, console::labelcolour::Fail}));
    EXPECT_EQ(refused.rx.firmware().bindsStarted, 0);

    // A vendor ID with no product ID is refused as half an ID.
    Station half;
    half.window.settings.vendorId = 0x1BCF;
    half.go.run();
    EXPECT_EQ(half.window.result(ResultLabel::Mouse),
              (Label{console::SetTxRun::HalfIdResultText, console::labelcolour::Fail}));
    EXPECT_EQ(half.rx.firmware().bindsStarted, 0);
}

TEST(Go, SecondGoWhileRunningIsIgnored)
{
    Station st;
    st.window.bindOnly = true;
    int pressed = 0;
    platform::Timer key;
    key.setEnabled(false);
    // Presses Go every 1500 ms of virtual time while the run goes on; each nested run() must be
    // ignored, leaving one bind and two detection switches.
    key.setInterval(1500);
    key.setOnTimer([&] {
        ++pressed;
        st.go.run();
    });
    key.setEnabled(true);
    st.go.run();
    key.setEnabled(false);
    EXPECT_GE(pressed, 1);
    EXPECT_EQ(st.rx.firmware().bindsStarted, 1);
    EXPECT_EQ(st.window.detectionSwitches, 2);
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), MousePass);
    EXPECT_FALSE(st.go.running());
}

TEST(Go, RunWithoutDeviceEnds)
{
    for (bool bindOnly : {true, false}) {
        Station st;
        st.link.closeDevice();
        // With no device open and no VID/PID, nothing reaches the receiver.
        st.link.CurrentVidPid = {};
        st.window.bindOnly = bindOnly;
        st.go.run();
        EXPECT_TRUE(st.rx.transcript().entries().empty());
        EXPECT_FALSE(st.softBind.running());
        if (bindOnly) {
            // One pause of the wait loop; the prompt stays.
            EXPECT_EQ(st.window.result(ResultLabel::Mouse), MousePrompt);
            EXPECT_EQ(st.window.elapsed, "0.100");
        } else {
            EXPECT_EQ(st.window.result(ResultLabel::Mouse).colour, console::labelcolour::Fail);
        }
        EXPECT_TRUE(st.window.detectionEnabled);
    }
}

TEST(Go, ReceiverLostDuringTheBindEndsTheRun)
{
    Station st;
    st.window.bindOnly = true;
    // The receiver never binds, so without the unplug at 1500 ms the bind would run to its tick
    // limit; losing the device resets the UI once and shows Connect Fail.
    st.rx.firmware().bindTarget = BindTarget::Nobody;
    platform::Timer pull;
    pull.setEnabled(false);
    pull.setInterval(1500);
    pull.setOnTimer([&] {
        pull.setEnabled(false);
        st.rx.unplug();
    });
    pull.setEnabled(true);
    st.go.run();
    EXPECT_EQ(st.window.resets, 1);
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), ConnectFail);
    EXPECT_EQ(st.window.goCaption, "Connect");
    EXPECT_FALSE(st.window.elapsed.empty());
    EXPECT_TRUE(st.window.detectionEnabled);
}

// One run at a time: a run started in the middle of another is refused and
// sends nothing, and what waits for the station to be idle (a close) runs right
// after the run's end, not before.
TEST(RunGate, ASecondRunIsRefusedAndWhatWaitsRunsAfterTheRunsEnd)
{
    Station st;
    st.window.bindOnly = true;
    console::RunGate gate;
    int closed = 0;
    bool passedWhenClosed = false;
    bool secondStarted = false;
    int clicks = 0;
    // A click through the guard runs only while the gate is idle; click(1) during the run is
    // dropped, not deferred, so clicks reaches 2 only from click(2).
    const auto click = gate.guarded([&clicks](int n) { clicks += n; });
    platform::Timer ask;
    ask.setEnabled(false);
    ask.setInterval(1500);
    ask.setOnTimer([&] {
        ask.setEnabled(false);
        EXPECT_TRUE(gate.busy());
        EXPECT_FALSE(gate.run([&] {
            secondStarted = true;
            st.go.run();
        }));
        click(1);
        // Deferred while busy, then run after the run's end, when the result is already shown and
        // the gate is idle.
        gate.whenIdle([&] {
            ++closed;
            passedWhenClosed = st.window.result(ResultLabel::Mouse) == MousePass && !gate.busy();
        });
        EXPECT_EQ(closed, 0);
    });
    ask.setEnabled(true);
    // run() returns true when it started the work, false when another run held the gate.
    EXPECT_TRUE(gate.run([&] { st.go.run(); }));
    EXPECT_FALSE(secondStarted);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(st.rx.firmware().bindsStarted, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(passedWhenClosed);
    // Idle, it runs at once, and so does a click.
    gate.whenIdle([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    click(2);
    EXPECT_EQ(clicks, 2);
}

} // namespace
