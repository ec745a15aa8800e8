/*
 * Drives the DeviceLink primitives against a simulated receiver on a simulated clock, and checks
 * each primitive's return value, its CommandFailed flag, the time it takes and the transcript
 * lines it leaves, written as "ms set|get bytes". Each test builds a fresh ConnectedLink, injects
 * faults through the receiver's countdowns or the transmitter's settings, and then makes one call
 * or a short run of calls. Cases run under the bind build, the standard build or both, because the
 * builds differ in the set-to-get pause, the RF retry count, the write preparation and the test
 * for a present device.
 */
#include "tests/devicelink/LinkFixture.h"

#include "platform/Clock.h"

#include <functional>

using devicelink::kBindBuild;
using devicelink::kStandardBuild;
using testsupport::ConnectedLink;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Read, write and RF request lines as the transcript shows them.
constexpr const char* kNoAnswer = "01 00 00 00 00 00 00 00 00"; // a get before any answer is ready
// Prefixes a transcript line with its time, so at(16, "get ...") gives "16 get ...".
std::string at(std::uint32_t ms, const std::string& rest) { return std::to_string(ms) + " " + rest; }

// The word comes back in answer bytes 0 and 1 with CC in byte 7 as its valid status, so 0xFFFF is
// a real value and stays apart from the -1 failure result; the get follows the set after the bind
// build's 16 ms pause.
TEST(ReadEepromWord, AWordOfFFFFIsNotMinusOne)
{
    ConnectedLink f;
    f.rx.firmware().eeprom[5] = 0xFFFF;
    EXPECT_EQ(f.link.ReadEepromWord(5), 0xFFFF);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 03 05 00 00 00 00 00 00", "16 get FF FF 00 00 00 00 00 CC 00"));
}

// Each invalid status (00 instead of CC in byte 7) costs one more exchange, up to five, with no
// extra pause between tries: try t sets at 16t and gets at 16t+16, so the fifth sets at 64 and
// gets at 80.
TEST(ReadEepromWord, RetriesUntilTheStatusIsValidThenGivesUp)
{
    struct Case {
        int withheld;
        int expected;
        std::uint8_t failed;
        int tries;
    };
    // Withholding 4 statuses makes the fifth try the first valid one; withholding 5 leaves all
    // five invalid, so the read gives -1 and sets CommandFailed.
    for (const Case c : {Case{0, 0x1234, 0, 1}, Case{4, 0x1234, 0, 5}, Case{5, -1, 1, 5}}) {
        ConnectedLink f;
        f.rx.firmware().eeprom[9] = 0x1234;
        f.rx.faults().withholdStatus = sim::Countdown::times(c.withheld);
        EXPECT_EQ(f.link.ReadEepromWord(9), c.expected) << c.withheld;
        EXPECT_EQ(f.link.CommandFailed, c.failed) << c.withheld;
        std::vector<std::string> expected;
        for (int t = 0; t < c.tries; ++t) {
            const bool valid = t >= c.withheld;
            expected.push_back(at(16 * t, "set 01 03 09 00 00 00 00 00 00"));
            expected.push_back(at(16 * t + 16, valid ? "get 12 34 00 00 00 00 00 CC 00" : "get 12 34 00 00 00 00 00 00 00"));
        }
        EXPECT_THAT(f.lines(), ElementsAreArray(expected)) << c.withheld;
    }
}

// A failed set or get is not retried: a set failure ends the call at 0 ms, a get failure after the
// 16 ms pause.
TEST(ReadEepromWord, AFailedTransferEndsAtOnce)
{
    for (bool failSet : {true, false}) {
        ConnectedLink f;
        (failSet ? f.rx.faults().failSets : f.rx.faults().failGets) = sim::Countdown::times(1);
        EXPECT_EQ(f.link.ReadEepromWord(3), -1);
        EXPECT_EQ(f.link.CommandFailed, 1);
        if (failSet)
            EXPECT_THAT(f.lines(), ElementsAre("0 set 01 03 03 00 00 00 00 00 00 failed"));
        else
            EXPECT_THAT(f.lines(), ElementsAre("0 set 01 03 03 00 00 00 00 00 00", "16 get failed"));
    }
}

// The read-back starts 20 ms after the write and its get comes 16 ms later, so a first-try match
// ends at 36 ms.
TEST(WriteEepromWord, AMatchOnTheFirstTrySendsOneWriteAndOneRead)
{
    ConnectedLink f;
    f.link.WriteEepromWord(5, 0x1234);
    EXPECT_EQ(f.rx.firmware().eeprom[5], 0x1234);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 04 05 12 34 00 00 00 00", "20 set 01 03 05 00 00 00 00 00 00",
                                       "36 get 12 34 00 00 00 00 00 CC 00"));
}

// The prepare command goes out once before the first write, even though the dropped write forces a
// second one. The 8 ms set-to-get pause puts the first get at 28, the rewrite follows at once, and
// the run ends at 56.
TEST(WriteEepromWord, StandardBuildPreparesOnceAndPausesEightMs)
{
    ConnectedLink f{kStandardBuild};
    f.rx.faults().dropEepromWrites = sim::Countdown::times(1);
    f.link.WriteEepromWord(60, 0xA55A);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_EQ(f.rx.firmware().prepareWrites, 1);
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 01 07 08 05 00 00 00 00", "0 set 01 04 3C A5 5A 00 00 00 00",
                                       "20 set 01 03 3C 00 00 00 00 00 00", "28 get 00 00 00 00 00 00 00 CC 00",
                                       "28 set 01 04 3C A5 5A 00 00 00 00", "48 set 01 03 3C 00 00 00 00 00 00",
                                       "56 get A5 5A 00 00 00 00 00 CC 00"));
}

TEST(WriteEepromWord, AFailedReadBackCountsAsFFFF)
{
    // 0xFFFF "matches" the failed read and ends after one try; any other value retries.
    struct Case {
        std::uint16_t value;
        const char* write;
        int tries;
    };
    // Both cases set CommandFailed. While every get fails, each try repeats a 36 ms cycle: the
    // write at 36t, the read-back set at 36t+20 and the failed get at 36t+36.
    for (const Case c : {Case{0xFFFF, "set 01 04 02 FF FF 00 00 00 00", 1}, Case{0x1234, "set 01 04 02 12 34 00 00 00 00", 5}}) {
        ConnectedLink f;
        f.rx.faults().failGets = sim::Countdown::always();
        f.link.WriteEepromWord(2, c.value);
        EXPECT_EQ(f.link.CommandFailed, 1) << c.value;
        std::vector<std::string> expected;
        for (int t = 0; t < c.tries; ++t) {
            expected.push_back(at(36 * t, c.write));
            expected.push_back(at(36 * t + 20, "set 01 03 02 00 00 00 00 00 00"));
            expected.push_back(at(36 * t + 36, "get failed"));
        }
        EXPECT_THAT(f.lines(), ElementsAreArray(expected)) << c.value;
    }
}

// Each dropped write costs one more write, up to five, at 36 ms per write and read-back: 1 dropped
// gives 2 writes and 72 ms; 4 gives 5 writes that still end in a match; 5 gives 5 writes, 180 ms
// and CommandFailed.
TEST(WriteEepromWord, ReadBackThatKeepsDifferingFailsAfterTheRetries)
{
    for (int dropped : {1, 4, 5}) {
        ConnectedLink f;
        f.rx.faults().dropEepromWrites = sim::Countdown::times(dropped);
        f.link.WriteEepromWord(8, 0x0102);
        const int writes = std::min(dropped + 1, 5);
        EXPECT_EQ(testsupport::setsOf(f.rx, devicelink::opcode::kEepromWrite), writes) << dropped;
        EXPECT_EQ(f.link.CommandFailed, dropped >= 5 ? 1 : 0) << dropped;
        EXPECT_EQ(f.clock.now(), 36u * writes) << dropped;
    }
}

TEST(WriteEepromWord, AFailedWriteStopsAtOnce)
{
    ConnectedLink f;
    f.rx.faults().failSets = sim::Countdown::times(1);
    f.link.WriteEepromWord(8, 0x0102);
    EXPECT_EQ(f.link.CommandFailed, 1);
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 04 08 01 02 00 00 00 00 failed"));
}

// SendCommand refuses when either current ID is 0, even with an open handle, and then sends
// nothing and leaves CommandFailed at 0. With both IDs it sends one set without a get, which the
// simulated firmware counts as a reload.
TEST(SendCommand, NeedsBothCurrentIdsWhateverTheHandle)
{
    for (devicelink::VidPid ids : {devicelink::VidPid{0, sim::kReceiverProductId}, devicelink::VidPid{sim::kReceiverVendorId, 0}}) {
        ConnectedLink f;
        f.link.CurrentVidPid = ids;
        EXPECT_FALSE(f.link.SendCommand(0x0F, 0xCC, 0x33, 0x55));
        EXPECT_TRUE(f.lines().empty());
        EXPECT_EQ(f.link.CommandFailed, 0);
    }
    ConnectedLink f;
    EXPECT_TRUE(f.link.SendCommand(0x0F, 0xCC, 0x33, 0x55));
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 0F CC 33 55 00 00 00 00"));
    EXPECT_EQ(f.rx.firmware().reloads, 1);
}

// Opcode 19 sends the index and the word once. The refused first call sets CommandFailed, and the
// second call runs at the same 0 ms with no pause; its success does not clear the flag.
TEST(WriteParameterWord, SendsOnceWithoutReadBackAndAFailedSendCounts)
{
    ConnectedLink f;
    f.rx.faults().failSets = sim::Countdown::times(1);
    f.link.WriteParameterWord(2, 0xABCD);
    f.link.WriteParameterWord(3, 0x0102);
    EXPECT_EQ(f.link.CommandFailed, 1) << "a refused parameter word is a failed command, not retried";
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 19 02 AB CD 00 00 00 00 failed", "0 set 01 19 03 01 02 00 00 00 00"));
    EXPECT_EQ(f.rx.firmware().parameterWords[3], 0x0102);
}

// Without a device the primitives send nothing: readers give -1, and all but
// SendCommand set CommandFailed. RfWrite still waits its 8 ms.
TEST(Primitives, WithoutADeviceSendNothing)
{
    // Each case wraps one primitive as a call returning an int, together with the result, the
    // CommandFailed value and the milliseconds elapsed that it must show.
    struct Case {
        const char* name;
        std::function<int(devicelink::DeviceLink&)> call;
        int result;
        std::uint8_t failed;
        std::uint32_t elapsed;
    };
    const Case cases[] = {
        {"SendCommand", [](auto& l) { return l.SendCommand(0x0E, 0x55, 0xAA, 0xCC) ? 1 : 0; }, 0, 0, 0},
        {"WriteParameterWord", [](auto& l) { l.WriteParameterWord(0, 1); return 0; }, 0, 1, 0},
        {"WriteEepromWord", [](auto& l) { l.WriteEepromWord(0, 1); return 0; }, 0, 1, 0},
        {"ReadEepromWord", [](auto& l) { return l.ReadEepromWord(0); }, -1, 1, 0},
        {"RfRead", [](auto& l) { return l.RfRead(0x24, 0); }, -1, 1, 0},
        {"RfWrite", [](auto& l) { l.RfWrite(0x23, 0xFF, 0x3D); return 0; }, 0, 1, 8},
        {"RfEnterAccess", [](auto& l) { l.RfEnterAccess(false); return 0; }, 0, 0, 0},
        {"RfLeaveAccess", [](auto& l) { l.RfLeaveAccess(); return 0; }, 0, 0, 0},
    };
    for (const devicelink::LinkProfile* profile : {&kBindBuild, &kStandardBuild}) {
        for (const Case& c : cases) {
            ConnectedLink f{*profile};
            // What "no device" is differs by build; clear both.
            f.link.closeDevice();
            f.link.CurrentVidPid = {};
            EXPECT_EQ(c.call(f.link), c.result) << c.name;
            EXPECT_EQ(f.link.CommandFailed, c.failed) << c.name;
            EXPECT_EQ(f.clock.now(), c.elapsed) << c.name;
            EXPECT_TRUE(f.lines().empty()) << c.name;
        }
    }
}

// Other handlers run only where a primitive processes pending messages: never
// between the set and the get of one exchange, never before a failed transfer
// ends the primitive. A 1 ms timer notes each pump that comes after time moved,
// with the number of transfers made by then ("time:transfers").
TEST(Primitives, ProcessMessagesWhereTheProtocolSaysAndNowhereElse)
{
    using Link = devicelink::DeviceLink;
    // pumps lists, in order, the "time:transfers" notes the timer must leave during the call.
    struct Case {
        const char* name;
        const devicelink::LinkProfile* profile;
        std::function<void(ConnectedLink&)> setUp;
        std::function<void(Link&)> call;
        std::vector<std::string> pumps;
    };
    const auto none = [](ConnectedLink&) {};
    const auto noDevice = [](ConnectedLink& f) {
        f.link.closeDevice();
        f.link.CurrentVidPid = {};
    };
    // For example, "1:0" then "37:3" means the write pumps before its first transfer, then once
    // more after the read-back's get, when three transfers have been made.
    const Case cases[] = {
        {"SendCommand", &kBindBuild, none, [](Link& l) { (void)l.SendCommand(0x0F, 0xCC, 0x33, 0x55); }, {}},
        {"WriteParameterWord: first", &kBindBuild, none, [](Link& l) { l.WriteParameterWord(1, 2); }, {"1:0"}},
        {"WriteEepromWord: first, then the read-back's", &kBindBuild, none, [](Link& l) { l.WriteEepromWord(1, 0); },
         {"1:0", "37:3"}},
        {"WriteEepromWord without a device: first", &kBindBuild, noDevice, [](Link& l) { l.WriteEepromWord(1, 0); },
         {"1:0"}},
        {"ReadEepromWord: after each exchange", &kBindBuild,
         [](ConnectedLink& f) { f.rx.faults().withholdStatus = sim::Countdown::times(2); },
         [](Link& l) { (void)l.ReadEepromWord(1); }, {"17:2", "33:4", "49:6"}},
        {"ReadEepromWord: not after a failed exchange", &kBindBuild,
         [](ConnectedLink& f) { f.rx.faults().failGets = sim::Countdown::times(1); },
         [](Link& l) { (void)l.ReadEepromWord(1); }, {}},
        {"ReadEepromWord without a device", &kBindBuild, noDevice, [](Link& l) { (void)l.ReadEepromWord(1); }, {}},
        {"RfRead: after each exchange", &kBindBuild, [](ConnectedLink& f) { f.rx.transmitter().powered = false; },
         [](Link& l) { (void)l.RfRead(0x24, 1); }, {"17:2", "33:4", "49:6", "65:8", "81:10"}},
        {"RfWrite", &kBindBuild, none, [](Link& l) { l.RfWrite(0x29, 1, 2); }, {}},
        {"RfAccess: after each poll", &kBindBuild, none, [](Link& l) { (void)l.RfAccess(); }, {"67:2"}},
        {"RfEepromWrite: after each poll that read", &kBindBuild,
         [](ConnectedLink& f) {
             f.rx.transmitter().inAccess = true;
             f.rx.faults().failGets = sim::Countdown::times(1);
         },
         [](Link& l) { l.RfEepromWrite(0x10, 0x20); }, {"51:3"}},
        {"RfEepromWrite, standard build: before each poll", &kStandardBuild,
         [](ConnectedLink& f) { f.rx.transmitter().inAccess = true; }, [](Link& l) { l.RfEepromWrite(0x10, 0x20); },
         {"33:1"}},
    };
    for (const Case& c : cases) {
        ConnectedLink f{*c.profile};
        c.setUp(f);
        std::vector<std::string> pumps;
        platform::Timer timer;
        timer.setInterval(1);
        // Notes the clock and the transcript length each time the timer fires; the timer fires
        // only where the call processes messages.
        timer.setOnTimer([&] {
            pumps.push_back(std::to_string(f.clock.now()) + ":" + std::to_string(f.rx.transcript().entries().size()));
        });
        // Moving the clock 1 ms makes the timer due before the call, which is why each noted time
        // is 1 ms past the transcript's time for the same point.
        f.clock.sleep(1);
        c.call(f.link);
        EXPECT_THAT(pumps, ElementsAreArray(c.pumps)) << c.name;
    }
}

TEST(Primitives, TheDevicePresentTestDiffersByBuild)
{
    // Bind build: the handle decides; standard build: the IDs decide.
    ConnectedLink bind;
    bind.link.CurrentVidPid = {};
    // With the IDs cleared, the bind build still reads through its handle and gets the simulated
    // EEPROM's 0 without failing.
    EXPECT_EQ(bind.link.ReadEepromWord(1), 0);
    EXPECT_EQ(bind.link.CommandFailed, 0);

    ConnectedLink standard{kStandardBuild};
    standard.link.CurrentVidPid = {};
    EXPECT_EQ(standard.link.ReadEepromWord(1), -1);
    EXPECT_EQ(standard.link.CommandFailed, 1);
    EXPECT_TRUE(standard.lines().empty());
}

// RfRead sends opcode 24 with AA and the address, and the transmitter's byte comes back in answer
// byte 0.
TEST(RfRead, AnswersFromByteZero)
{
    ConnectedLink f;
    f.rx.transmitter().eeprom[0x10] = 0x5A;
    EXPECT_EQ(f.link.RfRead(0x24, 0x10), 0x5A);
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 24 AA 10 00 00 00 00 00", "16 get 5A 00 00 00 00 00 00 CC 00"));
}

// With no answer, the bind build makes 5 tries of 16 ms and the standard build 30 tries of 8 ms,
// so the last get lands at 80 and at 240 ms.
TEST(RfRead, ATransmitterThatNeverAnswersEndsAfterTheRetries)
{
    struct Case {
        const devicelink::LinkProfile* profile;
        int tries;
        std::uint32_t pause;
    };
    for (const Case c : {Case{&kBindBuild, 5, 16}, Case{&kStandardBuild, 30, 8}}) {
        ConnectedLink f{*c.profile};
        f.rx.transmitter().powered = false;
        EXPECT_EQ(f.link.RfRead(0x2A, 0), -1);
        EXPECT_EQ(f.link.CommandFailed, 1);
        EXPECT_EQ(testsupport::setsOf(f.rx, 0x2A), c.tries);
        EXPECT_EQ(f.lines().back(), at(c.tries * c.pause, std::string("get ") + kNoAnswer));
    }
}

// A 17 ms reply delay misses the get that comes 16 ms after each set, so all five tries stay
// empty; a 16 ms delay is in time and returns 0xFF.
TEST(RfRead, ATransmitterThatAnswersTooLateCountsAsSilent)
{
    ConnectedLink f;
    f.rx.transmitter().replyDelayMs = 17; // one ms after the get
    EXPECT_EQ(f.link.RfRead(0x24, 0), -1);
    EXPECT_EQ(testsupport::setsOf(f.rx, 0x24), 5);
    f.rx.transmitter().replyDelayMs = 16;
    EXPECT_EQ(f.link.RfRead(0x24, 0), 0xFF);
}

TEST(RfRead, TheTryThatEndsAfter3000MsIsTheLast)
{
    // Every transfer blocks for the given time. A try that ends exactly 3000 ms
    // after the start is not yet the last; one that ends later is.
    struct Case {
        const char* name;
        std::uint32_t (*delay)(std::uint32_t pause);
        int tries;
    };
    // Each try ends 2·delay + pause after the previous one. With the bind build's 16 ms pause,
    // 1000 ms gives ends at 2016 and 4032. (3000−16)/2 = 1492 gives exactly 3000 and so a second
    // try. 1493 gives 3002, and no second try follows.
    const Case cases[] = {
        {"first try ends well before, second well after", [](std::uint32_t) -> std::uint32_t { return 1000; }, 2},
        {"first try ends at 3000 ms", [](std::uint32_t p) { return (3000 - p) / 2; }, 2},
        {"first try ends at 3002 ms", [](std::uint32_t p) { return (3000 - p) / 2 + 1; }, 1},
    };
    for (const devicelink::LinkProfile* profile : {&kBindBuild, &kStandardBuild}) {
        for (const Case& c : cases) {
            ConnectedLink f{*profile};
            f.rx.transmitter().powered = false;
            const std::uint32_t pause = profile->hid.setGetPauseMs;
            const std::uint32_t delay = c.delay(pause);
            f.rx.faults().transferDelayMs = delay;
            EXPECT_EQ(f.link.RfRead(0x24, 0), -1) << c.name;
            EXPECT_EQ(f.link.CommandFailed, 1) << c.name;
            std::vector<std::string> expected;
            // Each transfer blocks for delay, so a try's set is logged delay after the previous
            // end, and its get 2·delay + pause after that end.
            for (std::uint32_t t = 0, end = 0; t < static_cast<std::uint32_t>(c.tries); ++t) {
                expected.push_back(at(end + delay, "set 01 24 AA 00 00 00 00 00 00"));
                end += 2 * delay + pause;
                expected.push_back(at(end, std::string("get ") + kNoAnswer));
            }
            EXPECT_THAT(f.lines(), ElementsAreArray(expected)) << c.name;
        }
    }
}

// Unlike ReadEepromWord, RfRead counts a failed get as an unanswered try: after two failed gets,
// the third exchange reads 0x42 and CommandFailed stays 0.
TEST(RfRead, AFailedExchangeIsJustAnotherTry)
{
    ConnectedLink f;
    f.rx.faults().failGets = sim::Countdown::times(2);
    f.rx.transmitter().eeprom[3] = 0x42;
    EXPECT_EQ(f.link.RfRead(0x24, 3), 0x42);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_EQ(testsupport::setsOf(f.rx, 0x24), 3);
}

// RfWrite waits 8 ms before its only set and reads nothing back; the second call's refused set at
// 16 ms sets CommandFailed without a retry.
TEST(RfWrite, WaitsEightMsThenSendsOnce)
{
    ConnectedLink f;
    f.link.RfWrite(0x23, 0xFF, 0x3D);
    EXPECT_THAT(f.lines(), ElementsAre("8 set 01 23 AA FF 3D 00 00 00 00"));
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_EQ(f.rx.transmitter().fastReloadCount, 1);

    f.rx.faults().failSets = sim::Countdown::times(1);
    f.link.RfWrite(0x2F, 0x02, 0xCC);
    EXPECT_EQ(f.link.CommandFailed, 1);
    EXPECT_EQ(f.lines().back(), "16 set 01 2F AA 02 CC 00 00 00 00 failed");
}

} // namespace
