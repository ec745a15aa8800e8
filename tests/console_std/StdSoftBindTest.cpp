/*
 * Drives StdSoftBind against a simulated connected receiver in standard-build mode. FakeBindView
 * records every call the bind makes to its view. Station wires a timer whose firing runs one bind
 * tick, and it owns the tick counter, the saved IDs and the keyboard bind mode that the bind reads
 * and writes by reference. A test calls start(), then runs virtual time until the bind switches
 * the timer off. It then compares the recorded view calls, tick count and saved IDs with what the
 * firmware was set up to do.
 */
#include "console_std/StdSoftBind.h"
#include "console/EngineeringCommands.h"
#include "console_std/StdTextKeys.h"
#include "tests/devicelink/LinkFixture.h"

#include <gtest/gtest.h>

#include <vector>

using console::BindPicture;
using namespace console_std;
using sim::BindTarget;

namespace {

// Stands in for the window. Each override only stores what it was told, so tests can compare the
// sequence of captions, dialogs, failures and debug lines afterwards.
class FakeBindView : public StdBindView {
public:
    FakeBindView(devicelink::DeviceLink& link, platform::Timer& softBindTimer) : link_(link), timer_(softBindTimer) {}

    int resets = 0;
    BindPicture picture = BindPicture::Connected;
    std::uint8_t softBindCaption = stdkey::SoftBindIdle;
    std::vector<std::uint8_t> dialogs;
    bool linkPoll = true;
    std::vector<QString> debug;
    // Kept apart from dialogs so a test can tell a failure written to the result line from one
    // shown as a dialog.
    std::vector<std::uint8_t> failures; // on the result line

    void resetDeviceUi() override
    {
        ++resets;
        // Turning the timer off is what runBind waits for, so a reset also ends the bind loop.
        timer_.setEnabled(false);
        linkPoll = false;
        picture = BindPicture::NoDevice;
        softBindCaption = stdkey::SoftBindIdle;
    }
    std::optional<std::array<std::uint8_t, 7>> probeLink() override
    {
        // The probe goes over the simulated link, so the firmware's linkUpByte decides what the
        // bind sees as "linked".
        return console::specialCommand(link_, devicelink::kSpecialBindingStatus);
    }
    void showBindPicture(BindPicture p) override { picture = p; }
    void setSoftBindCaption(std::uint8_t key) override { softBindCaption = key; }
    void showBindDialog(std::uint8_t textKey) override { dialogs.push_back(textKey); }
    void setLinkPollEnabled(bool on) override { linkPoll = on; }
    void addDebugLine(const QString& line) override { debug.push_back(line); }
    void showBindFailure(std::uint8_t textKey) override { failures.push_back(textKey); }

private:
    devicelink::DeviceLink& link_;
    platform::Timer& timer_;
};

// Members are declared so that timer, tick, the saved IDs and the mode exist before view and
// softBind, which take references to them.
struct Station : testsupport::ConnectedLink {
    Station() : ConnectedLink(devicelink::kStandardBuild)
    {
        // The timer stays off here so nothing ticks before start().
        timer.setEnabled(false);
        timer.setInterval(StdSoftBind::TickIntervalMs);
        timer.setOnTimer([this] { softBind.tick(); });
    }
    // Runs the message loop until the bind has ended (timer off), at most 20 s.
    bool runBind()
    {
        // Returns false if the timer is still on after 20000 ms of virtual time, which the tests
        // treat as a hung bind.
        return clock.runUntil([this] { return !timer.enabled(); }, 20000);
    }

    platform::Timer timer;
    // Counted by StdSoftBind through its reference, so tests can see how many ticks ran before the
    // end.
    int tick = 0;
    std::uint8_t savedMouse = 0, savedKeyboard = 0;
    int keyboardBindMode = 0;
    FakeBindView view{link, timer};
    StdSoftBind softBind{link, view, timer, tick, savedMouse, savedKeyboard, keyboardBindMode};
};

TEST(StdSoftBind, HowABindEnds)
{
    struct Case {
        const char* what;
        int keyboardMode;
        BindTarget binder;
        std::uint32_t bindAfterMs; // from the bind start
        std::uint8_t probeByte;    // special command 4 byte 1 while linked
        int ticks;
        std::vector<std::uint8_t> dialogs;
        bool pollAfter;
        bool idsTaken; // the saved IDs follow the receiver's
        bool keyboardSeen = false; // what a keyboard-bind wait is told
    };
    // The start reads one status pair 10 ms apart (ends at 26 ms) and then opens
    // the bind window; tick n reads its statuses at 26 + 1000 n ms.
    const Case cases[] = {
        {"mouse binds", 0, BindTarget::Mouse, 3000, 0xBB, 3, {stdkey::ConnectSuccess}, true, true},
        {"mouse binds on the sixteenth tick", 0, BindTarget::Mouse, 16000, 0x33, 16, {stdkey::ConnectSuccess}, true, true},
        {"nobody binds", 0, BindTarget::Nobody, 3000, 0xBB, 16, {stdkey::ConnectFail}, true, true},
        {"bound, but special command 4 never says so", 0, BindTarget::Mouse, 3000, 0x11, 16,
         {stdkey::ConnectFail}, true, false},
        {"keyboard bind, the keyboard binds", 1, BindTarget::Keyboard, 3000, 0xBB, 3, {}, false, true, true},
        {"keyboard bind, only the mouse binds", 1, BindTarget::Mouse, 3000, 0xBB, 16, {}, true, false},
    };
    for (const Case& c : cases) {
        Station st;
        auto& fw = st.rx.firmware();
        fw.bindTarget = c.binder;
        fw.bindDurationMs = c.bindAfterMs;
        fw.linkUpByte = c.probeByte;
        st.keyboardBindMode = c.keyboardMode;
        st.softBind.start();
        ASSERT_TRUE(st.softBind.running()) << c.what;
        EXPECT_FALSE(st.view.linkPoll) << c.what;
        EXPECT_EQ(st.view.picture, BindPicture::Binding) << c.what;
        EXPECT_EQ(st.view.softBindCaption, stdkey::SoftBindRunning) << c.what;
        ASSERT_TRUE(st.runBind()) << c.what;
        EXPECT_EQ(st.tick, c.ticks) << c.what;
        EXPECT_EQ(st.view.dialogs, c.dialogs) << c.what;
        EXPECT_EQ(st.view.linkPoll, c.pollAfter) << c.what;
        EXPECT_EQ(st.view.picture, BindPicture::Connected) << c.what;
        EXPECT_EQ(st.view.softBindCaption, stdkey::SoftBindIdle) << c.what;
        EXPECT_EQ(st.view.resets, 0) << c.what;
        // The saved IDs match the firmware's only when the bind copied them from the receiver.
        EXPECT_EQ(st.savedMouse == fw.mouseId && st.savedKeyboard == fw.keyboardId, c.idsTaken) << c.what;
        EXPECT_EQ(st.softBind.keyboardBindSeen(), c.keyboardSeen) << c.what;
    }
}

TEST(StdSoftBind, StatusPairsThatNeverAgreeEndTheStartOrTheTickInTheNoDeviceView)
{
    // Start: the receiver names no valid channel; 19 pairs, then nothing is sent.
    {
        Station st;
        st.rx.firmware().channel = 0x53;
        st.softBind.start();
        EXPECT_FALSE(st.softBind.running());
        EXPECT_EQ(st.view.resets, 1);
        // Each attempt reads one status pair, so the receiver sees twice the attempt count of
        // status reads before start gives up.
        EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kBindStatus), 2 * StdSoftBind::StatusAttempts);
        EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kBind), 0);
        EXPECT_EQ(st.rx.firmware().bindsStarted, 0);
        EXPECT_EQ(st.view.failures, std::vector<std::uint8_t>{stdkey::ConnectFail});
    }
    // A tick: the receiver stops answering in the middle of the bind. Connect's
    // bind says so on the result line; the keyboard bind leaves that to Go's FAIL.
    for (int keyboardMode : {0, 1}) {
        Station st;
        st.keyboardBindMode = keyboardMode;
        st.rx.firmware().bindTarget = BindTarget::Nobody;
        st.softBind.start();
        // After 2500 ms, ticks 1 and 2 (1026 and 2026 ms) have run normally. Every status read
        // from here on fails, so tick 3 at 3026 ms is the one that resets the view.
        st.clock.runFor(2500);
        st.rx.faults().failGets = sim::Countdown::always(devicelink::opcode::kBindStatus);
        ASSERT_TRUE(st.runBind());
        EXPECT_EQ(st.tick, 3);
        EXPECT_EQ(st.view.resets, 1);
        EXPECT_EQ(st.view.picture, BindPicture::NoDevice);
        EXPECT_TRUE(st.view.dialogs.empty());
        EXPECT_EQ(st.view.failures,
                  keyboardMode == 0 ? std::vector<std::uint8_t>{stdkey::ConnectFail} : std::vector<std::uint8_t>{});
    }
    // A pair with one failed read is no agreement; the next pair is tried.
    {
        Station st;
        // Only the first status read fails. That spoils the first pair, so the second pair is
        // read, making 4 reads in all.
        st.rx.faults().failGets = sim::Countdown::times(1, devicelink::opcode::kBindStatus);
        st.softBind.start();
        EXPECT_TRUE(st.softBind.running()); // the second pair agreed
        EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kBindStatus), 4);
    }
}

// The IDs are written in lower-case hex while channel 0x21 appears as decimal 33. With the bind at
// 1500 ms, tick 2 at 2026 ms is the first after it, so only its two lines show mouse ID 2b.
TEST(StdSoftBind, DebugLinesNameTickIdsAndChannel)
{
    Station st;
    auto& fw = st.rx.firmware();
    fw.mouseId = 0x2A;
    fw.keyboardId = 0x4B;
    fw.channel = 0x21;
    fw.bindDurationMs = 1500;
    st.softBind.start();
    ASSERT_TRUE(st.runBind());
    EXPECT_EQ(st.view.debug, (std::vector<QString>{
                                 QStringLiteral("**0--preMseID-2a--preKbdID-4b--channel-33"),
                                 QStringLiteral("*1*1--NowMseID-2a--NowKbdID-4b--channel-33"),
                                 QStringLiteral("*2*1--NowMseID-2a--NowKbdID-4b--channel-33"),
                                 QStringLiteral("*1*2--NowMseID-2b--NowKbdID-4b--channel-33"),
                                 QStringLiteral("*2*2--NowMseID-2b--NowKbdID-4b--channel-33"),
                             }));
}

TEST(StdSoftBind, WithoutADeviceNothingIsSentAndATickStopsTheTimer)
{
    Station st;
    // Clearing the current VID/PID leaves the bind with no device, so start() sends nothing.
    st.link.CurrentVidPid = {};
    st.softBind.start();
    EXPECT_FALSE(st.softBind.running());
    EXPECT_FALSE(st.view.linkPoll);
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    // The timer is switched on by hand to show that a tick without a device counts itself, turns
    // the timer off and still sends nothing.
    st.timer.setEnabled(true);
    st.clock.runFor(1000);
    EXPECT_EQ(st.tick, 1);
    EXPECT_FALSE(st.timer.enabled());
    EXPECT_TRUE(st.rx.transcript().entries().empty());
}

} // namespace
