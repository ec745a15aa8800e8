/*
 * Drives TxLinkPoll against a simulated receiver through a fake window view. Station builds the
 * connected link, a disabled timer whose ticks call poll.tick, and the flags the poll reads and
 * writes (linkPollHold, unitDone, loaderMode). FakeLinkView sends its commands to the same
 * simulated link, so the receiver's transcript records every set with its virtual time in
 * milliseconds. The CheckTxLink tests call the check directly and read the view's fields
 * afterwards. The timer tests enable the timer and advance the virtual clock, optionally with
 * extra timers that stand in for a run starting or the window activating.
 */
#include "console_std/TxLinkPoll.h"
#include "console/EngineeringCommands.h"
#include "tests/devicelink/LinkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace console_std;
using ::testing::ElementsAre;

namespace {

// The window's side of the check over plain fields; the commands go to the
// simulated receiver as the window's handlers send them.
class FakeLinkView : public TxLinkView {
public:
    // The link lives in the ConnectedLink base, which is built before any member, so the reference
    // is valid when the view is created.
    explicit FakeLinkView(devicelink::DeviceLink& link) : link_(link) {}

    // Public fields: tests set what the window reports and read what the poll changed.
    bool chooser = false;
    std::uint8_t sc01_01 = 0; // edtSC01_01
    std::uint8_t sensorAddress = 0x55;
    bool lamp = false;
    std::string text = "Mouse TX Not Ready";
    bool writeBlocked = false;
    int runs = 0;
    std::function<void()> onRun;

    bool chooserShowing() override { return chooser; }
    bool devicePresent() override { return link_.devicePresent(); }
    // The status byte is byte 1 of the special command's answer; when the query fails the last
    // value is kept, so a failing link gives two equal readings.
    std::uint8_t linkStatusByte() override
    {
        if (const auto answer = console::specialCommand(link_, devicelink::kSpecialLinkStatus))
            sc01_01 = (*answer)[1];
        return sc01_01;
    }
    void leaveAccess() override { link_.RfLeaveAccess(); }
    void enterAccessWithoutLed() override { link_.RfEnterAccess(false); }
    // sensorAddress starts at 0x55 so that clearing it to 0 is visible.
    void clearSensorAddress() override { sensorAddress = 0; }
    void showTxLink(bool linked) override
    {
        lamp = linked;
        text = linked ? "Mouse TX Ready" : "Mouse TX Not Ready";
    }
    bool txLampOn() override { return lamp; }
    bool settingsWriteBlocked() override { return writeBlocked; }
    // Counts runs and lets a test act as Go would, for example holding the poll.
    void startRun() override
    {
        ++runs;
        if (onRun)
            onRun();
    }

private:
    devicelink::DeviceLink& link_;
};

struct Station : testsupport::ConnectedLink {
    Station() : ConnectedLink(devicelink::kStandardBuild)
    {
        // The timer stays off until a test enables it; each tick runs one poll step.
        timer.setEnabled(false);
        timer.setInterval(TxLinkPoll::PollIntervalMs);
        timer.setOnTimer([this] { poll.tick(); });
    }
    // The sets sent, as "<ms> <opcode> <byte 4>".
    std::vector<std::string> sets()
    {
        // Each set becomes its time, opcode and byte 4 in two-digit upper-case hex; for example a
        // set at 0 ms with bytes[1] 0x14 and bytes[4] 0x01 gives "0 14 01".
        std::vector<std::string> out;
        for (const auto& e : rx.transcript().entries())
            if (e.isSet)
                out.push_back(QStringLiteral("%1 %2 %3")
                                  .arg(e.timeMs)
                                  .arg(e.bytes[1], 2, 16, QLatin1Char('0'))
                                  .arg(e.bytes[4], 2, 16, QLatin1Char('0'))
                                  .toUpper()
                                  .toStdString());
        return out;
    }

    platform::Timer timer;
    std::uint8_t linkPollHold = 1;
    std::uint8_t unitDone = 0;
    bool loaderMode = false;
    // Members are declared so that the view and every flag exist before poll, which takes all of
    // them when it is constructed.
    FakeLinkView view{link};
    TxLinkPoll poll{view, timer, linkPollHold, unitDone, loaderMode};
};

// Two answers that differ count as linked: the lamp comes on, the hold is cleared and the sensor
// address is left alone.
TEST(CheckTxLink, LinkedTransmitterTwoQueriesThatDiffer)
{
    Station st;
    EXPECT_TRUE(st.poll.CheckTxLink());
    // Special command 1: set, get 8 ms later, 2 ms pause; the second 24 ms after.
    EXPECT_THAT(st.lines(), ElementsAre("0 set 01 14 FF AA 01 00 00 00 00", "8 get 50 01 00 03 05 07 10 CC 00",
                                        "34 set 01 14 FF AA 01 00 00 00 00", "42 get 50 02 00 03 05 07 10 CC 00"));
    EXPECT_TRUE(st.view.lamp);
    EXPECT_EQ(st.view.text, "Mouse TX Ready");
    EXPECT_EQ(st.linkPollHold, 0);
    EXPECT_EQ(st.view.sensorAddress, 0x55);
}

TEST(CheckTxLink, TransmitterOffOneAccessCycleThenNotReady)
{
    struct Case {
        const char* what;
        std::function<void(Station&)> disturb;
        bool linked;
    };
    // Each case is a different way for the link to be down; all must end with the same unlinked
    // state.
    const Case cases[] = {
        {"switched off", [](Station& s) { s.rx.transmitter().powered = false; }, false},
        {"not paired", [](Station& s) { s.rx.firmware().paired = false; }, false},
        // Failed queries leave the field as it was: two equal values.
        {"every query fails", [](Station& s) { s.rx.faults().failSets = sim::Countdown::always(0x14); }, false},
    };
    for (const Case& c : cases) {
        Station st;
        c.disturb(st);
        st.view.lamp = true;
        EXPECT_EQ(st.poll.CheckTxLink(), c.linked) << c.what;
        EXPECT_FALSE(st.view.lamp) << c.what;
        EXPECT_EQ(st.view.text, "Mouse TX Not Ready") << c.what;
        // An unlinked result clears the sensor address.
        EXPECT_EQ(st.view.sensorAddress, 0) << c.what;
        EXPECT_EQ(st.linkPollHold, 0) << c.what;
        EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kRfLeaveAccess), 1) << c.what;
        EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kRfEnterAccess), 1) << c.what;
    }
    // The order and pauses: two queries, leave, 50 ms, enter, 50 ms, two queries.
    Station st;
    st.rx.transmitter().powered = false;
    st.poll.CheckTxLink();
    const auto sets = st.sets();
    // Two queries, a leave-access, an enter-access, and two more queries make six sets.
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[0], "0 14 01");
    EXPECT_EQ(sets[1], "34 14 01");
    EXPECT_THAT(sets[2], ::testing::EndsWith(" 2C 00"));
    EXPECT_THAT(sets[3], ::testing::EndsWith(" 2B 33"));
    EXPECT_THAT(sets[4], ::testing::EndsWith(" 14 01"));
    EXPECT_THAT(sets[5], ::testing::EndsWith(" 14 01"));
}

// While the chooser shows, the check returns false before sending anything or touching the lamp,
// the text or the hold.
TEST(CheckTxLink, WhileTheChooserShowsNothingIsSentOrChanged)
{
    Station st;
    st.view.chooser = true;
    st.view.lamp = true;
    st.view.text = "Mouse TX Ready";
    EXPECT_FALSE(st.poll.CheckTxLink());
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    EXPECT_TRUE(st.view.lamp);
    EXPECT_EQ(st.view.text, "Mouse TX Ready");
    EXPECT_EQ(st.linkPollHold, 1);
}

TEST(CheckTxLink, WithoutADeviceTheLampGoesOffAndNothingIsSent)
{
    Station st;
    // Clearing the VID/PID leaves no device present: the lamp goes off and the hold is cleared
    // without a command.
    st.link.CurrentVidPid = {};
    st.view.lamp = true;
    EXPECT_FALSE(st.poll.CheckTxLink());
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    EXPECT_FALSE(st.view.lamp);
    EXPECT_EQ(st.linkPollHold, 0);
}

TEST(TxLinkPollTimer, HeldOrDoneTicksDoNothingAndKeepTheTimer)
{
    // Any held or done flag makes a tick idle, yet the timer stays enabled for later ticks.
    for (const auto& [hold, done] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        Station st;
        st.linkPollHold = static_cast<std::uint8_t>(hold);
        st.unitDone = static_cast<std::uint8_t>(done);
        st.timer.setEnabled(true);
        st.clock.runFor(1000);
        EXPECT_TRUE(st.rx.transcript().entries().empty());
        EXPECT_TRUE(st.timer.enabled());
    }
}

TEST(TxLinkPollTimer, EachTickChecksWaitsAHundredMillisecondsAndRearms)
{
    Station st;
    st.linkPollHold = 0;
    st.timer.setEnabled(true);
    st.clock.runFor(1000);
    // A linked check takes 44 ms and the settling 100 ms; the next tick is 250 ms
    // after the timer came on again: ticks at 250, 644 and so on.
    std::vector<std::string> starts;
    for (const auto& s : st.sets())
        starts.push_back(s);
    // At least the two queries of the first tick and two of the second.
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(starts[0], "250 14 01");
    EXPECT_EQ(starts[1], "284 14 01");
    EXPECT_EQ(starts[2], "644 14 01");
    EXPECT_TRUE(st.view.lamp);
    EXPECT_TRUE(st.timer.enabled());
}

TEST(TxLinkPollTimer, ARunStartedDuringTheWaitStopsThePoll)
{
    Station st;
    st.linkPollHold = 0;
    platform::Timer go;
    // Fires at 324 ms, after the first check ends at 294 ms and before its 100 ms wait ends at 394
    // ms.
    go.setInterval(250 + 44 + 30); // inside the 100 ms wait of the first tick
    go.setOnTimer([&] {
        go.setEnabled(false);
        st.linkPollHold = 1; // what Go does at its start
    });
    st.timer.setEnabled(true);
    st.clock.runFor(3000);
    EXPECT_FALSE(st.timer.enabled());
    // Only the first check's two queries went out; the hold set during the wait stopped the poll
    // and disabled its timer.
    EXPECT_EQ(testsupport::setsOf(st.rx, 0x14), 2);
}

TEST(TxLinkPollTimer, LoaderModeStartsTheRunOnTheFirstLinkedTickOnceTheWindowWasActivated)
{
    struct Case {
        const char* what;
        bool loaderMode;
        std::uint32_t transmitterOnAtMs;
        std::uint32_t activatedAtMs;
        int runs;
        std::uint32_t firstRunAfterMs;
    };
    const Case cases[] = {
        {"transmitter on late", true, 2000, 0, 1, 2000},
        {"window activated late", true, 0, 3000, 1, 3000},
        {"not in loader mode", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Station st;
        st.linkPollHold = 0;
        st.loaderMode = c.loaderMode;
        // The transmitter is powered from the start only when its switch-on time is 0.
        st.rx.transmitter().powered = c.transmitterOnAtMs == 0;
        // writeBlocked stands for the window not yet activated; it clears at activatedAtMs.
        st.view.writeBlocked = c.activatedAtMs != 0;
        std::uint64_t runAt = 0;
        st.view.onRun = [&] {
            if (runAt == 0)
                runAt = st.clock.now();
            st.linkPollHold = 1; // Go holds the poll
            st.timer.setEnabled(false);
        };
        platform::Timer on, activate;
        on.setInterval(std::max<std::uint32_t>(c.transmitterOnAtMs, 1));
        on.setOnTimer([&] {
            on.setEnabled(false);
            st.rx.transmitter().powered = true;
        });
        activate.setInterval(std::max<std::uint32_t>(c.activatedAtMs, 1));
        activate.setOnTimer([&] {
            activate.setEnabled(false);
            st.view.writeBlocked = false;
        });
        st.timer.setEnabled(true);
        st.clock.runFor(6000);
        EXPECT_EQ(st.view.runs, c.runs) << c.what;
        if (c.runs) {
            EXPECT_GE(runAt, c.firstRunAfterMs) << c.what;
            // The first run must come within 700 ms after the later of the two events.
            EXPECT_LT(runAt, c.firstRunAfterMs + 700) << c.what;
        }
    }
}

} // namespace
