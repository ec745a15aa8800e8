#include "ProductionFixture.h"

#include <gtest/gtest.h>

using namespace testsupport;
using console::BindPicture;
using console::ResultLabel;
using sim::BindTarget;

namespace {

// Changes the receiver's bound IDs at a moment of its own, as a transmitter
// binding outside the receiver's bind logic would.
class IdChangeAt {
public:
    IdChangeAt(sim::ReceiverFirmware& fw, std::uint32_t atMs, int mouseDelta, int keyboardDelta)
    {
        timer_.setEnabled(false);
        timer_.setInterval(atMs);
        timer_.setOnTimer([this, &fw, mouseDelta, keyboardDelta] {
            timer_.setEnabled(false);
            fw.mouseId = static_cast<std::uint8_t>(fw.mouseId + mouseDelta);
            fw.keyboardId = static_cast<std::uint8_t>(fw.keyboardId + keyboardDelta);
        });
        timer_.setEnabled(true);
    }

private:
    platform::Timer timer_;
};

TEST(SoftBind, DecisionByWhichIdChanged)
{
    struct Case {
        const char* what;
        int mouseDelta, keyboardDelta;
        std::uint32_t atMs;
        ResultLabel label;
        Label shown;
        int ticks;
    };
    const Case cases[] = {
        {"only the mouse ID", 1, 0, 2500, ResultLabel::Mouse, MousePass, 3},
        {"only the keyboard ID", 0, 1, 2500, ResultLabel::Keyboard, KeyboardPass, 3},
        {"both IDs", 1, 1, 2500, ResultLabel::Mouse, ConnectFail, 9},
        {"neither ID", 0, 0, 2500, ResultLabel::Mouse, ConnectFail, 9},
        {"the mouse ID just before the last tick", 1, 0, 8500, ResultLabel::Mouse, MousePass, 9},
    };
    for (const Case& c : cases) {
        Station st;
        st.rx.firmware().bindTarget = BindTarget::Nobody;
        IdChangeAt change(st.rx.firmware(), c.atMs, c.mouseDelta, c.keyboardDelta);
        st.softBind.start();
        ASSERT_TRUE(st.softBind.running()) << c.what;
        EXPECT_EQ(st.window.picture, BindPicture::Binding) << c.what;
        EXPECT_EQ(st.window.softBindCaption, "Connecting...") << c.what;
        EXPECT_EQ(st.window.goCaption, "Setting and Connecting...") << c.what;
        ASSERT_TRUE(st.runBind()) << c.what;
        EXPECT_EQ(st.softBind.SoftBindTick, c.ticks) << c.what;
        EXPECT_EQ(st.window.result(c.label), c.shown) << c.what;
        EXPECT_EQ(st.window.results.size(), 1u) << c.what;
        EXPECT_EQ(st.window.picture, BindPicture::Connected) << c.what;
        EXPECT_EQ(st.window.softBindCaption, "Connect") << c.what;
        EXPECT_EQ(st.window.goCaption, "Setting and Connect") << c.what;
        if (c.shown == MousePass || c.shown == KeyboardPass) {
            // The new IDs are what the next bind compares against.
            EXPECT_EQ(st.softBind.SavedMouseId, st.rx.firmware().mouseId) << c.what;
            EXPECT_EQ(st.softBind.SavedKeyboardId, st.rx.firmware().keyboardId) << c.what;
        }
    }
}

TEST(SoftBind, StartSendsStatusPairThenBindCommandAndTicksPoll)
{
    Station st;
    st.window.bindOnly = true;
    st.softBind.start();
    EXPECT_EQ(st.window.goCaption, "Connecting...");
    ASSERT_TRUE(st.runBind());
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), MousePass);
    EXPECT_EQ(st.window.goCaption, "Connect");

    const std::string status = "09 00 00 00";
    const std::string probe = "14 FF AA 04";
    // The sim completes a mouse bind 3 s after 08 00 01: ticks 1 and 2 see the
    // link up but no change, tick 3 sees the new mouse ID.
    std::vector<std::string> expected = {status, status, "08 00 01 00"};
    for (int tick = 1; tick <= 3; ++tick) {
        expected.insert(expected.end(), {status, status, probe});
    }
    EXPECT_EQ(st.sets(), expected);
    EXPECT_EQ(st.window.sc04[1], devicelink::kLinkUpMouse);
    EXPECT_EQ(st.softBind.SoftBindTick, 3);
}

TEST(SoftBind, StartWithoutAgreeingStatusResetsAndSendsNothing)
{
    Station st;
    st.rx.firmware().channel = 0x01; // outside 2..0x52: never valid
    // The start's status loop processes no messages: a timer due meanwhile waits.
    int otherTicks = 0;
    platform::Timer other;
    other.setEnabled(false);
    other.setInterval(1);
    other.setOnTimer([&] { ++otherTicks; });
    other.setEnabled(true);
    st.softBind.start();
    EXPECT_GT(st.clock.now(), 1u);
    EXPECT_EQ(otherTicks, 0);
    EXPECT_FALSE(st.softBind.running());
    EXPECT_EQ(st.window.resets, 1);
    EXPECT_EQ(st.window.picture, BindPicture::NoDevice);
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), ConnectFail);
    EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kBindStatus), 18);
    EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kBind), 0);
}

TEST(SoftBind, StatusThatStopsAgreeingMidBindIsDeviceLoss)
{
    Station st;
    st.rx.firmware().bindTarget = BindTarget::Nobody;
    st.softBind.start();
    st.clock.runUntil([&] { return st.softBind.SoftBindTick == 2; }, 5000);
    st.rx.firmware().channel = 0x00;
    ASSERT_TRUE(st.runBind());
    EXPECT_EQ(st.softBind.SoftBindTick, 3);
    EXPECT_EQ(st.window.resets, 1);
    // Cut short, the bind says so, and Go offers the mode's run again.
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), ConnectFail);
    EXPECT_EQ(st.window.goCaption, "Setting and Connect");
    EXPECT_TRUE(st.softBind.lostDevice());
    EXPECT_EQ(st.window.picture, BindPicture::NoDevice);
}

TEST(SoftBind, WithoutDeviceNothingStarts)
{
    Station st;
    st.link.DeviceHandle = -1;
    st.softBind.SoftBindTick = 5;
    st.softBind.start();
    EXPECT_FALSE(st.softBind.running());
    EXPECT_EQ(st.softBind.SoftBindTick, 0);
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    EXPECT_EQ(st.window.resets, 0);
}

// A receiver that answers slowly makes a tick outlast the 1000 ms interval; the
// tick processes messages in its probes, so the next tick fires inside it. That
// one must not count, or the count passes 9 undecided and the bind never ends.
TEST(SoftBind, NestedTickIsNotCountedAndTheBindEndsAtItsLimit)
{
    Station st;
    st.rx.transmitter().powered = false; // no link: ten probes every tick
    st.rx.faults().transferDelayMs = 40;
    int deepest = 0;
    int depth = 0;
    st.tmrSoftBind.setOnTimer([&] {
        ++depth;
        deepest = std::max(deepest, depth);
        st.softBind.tick();
        --depth;
    });
    st.softBind.start();
    const std::uint64_t started = st.clock.now();
    ASSERT_TRUE(st.runBind(60000));
    EXPECT_GE(deepest, 2) << "the slow receiver should let a tick fire inside a tick";
    // Nine counted ticks: a nested one counted too would end the bind early.
    EXPECT_GE(st.clock.now() - started, 9u * console::SoftBind::TickIntervalMs);
    EXPECT_EQ(st.softBind.SoftBindTick, console::SoftBind::TickLimit);
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), ConnectFail);
}

// A probe whose answer never becomes valid leaves the fields as they were; the
// link is then down, whatever the previous probe showed.
TEST(SoftBind, ProbeWithoutValidAnswerIsLinkDown)
{
    Station st;
    st.rx.firmware().bindTarget = BindTarget::Nobody;
    st.softBind.start();
    ASSERT_TRUE(st.clock.runUntil([&] { return st.softBind.SoftBindTick == 1; }, 5000));
    ASSERT_EQ(st.window.sc04[1], devicelink::kLinkUpMouse);
    // From now on the mouse ID has changed but no probe gets an answer.
    st.rx.firmware().mouseId = 0x77;
    st.rx.faults().withholdStatus = sim::Countdown::always(devicelink::opcode::kDirectRegRead);
    ASSERT_TRUE(st.runBind());
    EXPECT_EQ(st.window.sc04[1], devicelink::kLinkUpMouse); // the field still shows the old probe
    EXPECT_EQ(st.window.result(ResultLabel::Mouse), ConnectFail);
}

} // namespace
