#include "tests/devicelink/LinkFixture.h"

#include "platform/Clock.h"

using devicelink::kBindBuild;
using devicelink::kStandardBuild;
using testsupport::ConnectedLink;
using testsupport::gets;
using testsupport::setsOf;
using ::testing::ElementsAre;

namespace {

constexpr std::uint8_t kWrite = devicelink::opcode::kRfEepromWrite;
constexpr std::uint8_t kRead = devicelink::opcode::kRfEepromRead;
constexpr std::uint8_t kAccess = devicelink::opcode::kRfEnterAccess;

struct InAccess : ConnectedLink {
    explicit InAccess(const devicelink::LinkProfile& p = kBindBuild) : ConnectedLink(p)
    {
        rx.transmitter().inAccess = true;
    }
};

TEST(RfAccess, AcknowledgedAtTheFirstPoll)
{
    ConnectedLink f;
    EXPECT_TRUE(f.link.RfAccess());
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_TRUE(f.rx.transmitter().inAccess);
    EXPECT_FALSE(f.rx.transmitter().ledOn);
    EXPECT_THAT(f.lines(), ElementsAre("8 set 01 2B AA 5A 33 00 00 00 00", "66 get 00 00 00 00 2B 5A 00 CC 00"));
}

TEST(RfAccess, AcknowledgedOnlyInTheLastAttemptIsASuccess)
{
    ConnectedLink f;
    f.rx.faults().ackNever = sim::Countdown::times(4, kAccess);
    EXPECT_TRUE(f.link.RfAccess());
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_EQ(setsOf(f.rx, kAccess), 5);
    // Each unacknowledged attempt: 8 ms, the write, 50 ms, five polls 8 ms apart.
    EXPECT_EQ(f.lines().back(), "458 get 00 00 00 00 2B 5A 00 CC 00");
}

TEST(RfAccess, NeverAcknowledgedSetsCommandFailed)
{
    for (bool transmitterOff : {false, true}) {
        ConnectedLink f;
        if (transmitterOff)
            f.rx.transmitter().powered = false;
        else
            f.rx.faults().ackNever = sim::Countdown::always(kAccess);
        EXPECT_FALSE(f.link.RfAccess());
        EXPECT_EQ(f.link.CommandFailed, 1);
        EXPECT_EQ(setsOf(f.rx, kAccess), 5);
        EXPECT_EQ(gets(f.rx), 25);
        EXPECT_EQ(f.clock.now(), 490u);
    }
}

TEST(RfEepromWrite, AcknowledgedAtTheFirstPollReadsNothingBack)
{
    InAccess f;
    f.link.RfEepromWrite(0x10, 0x5A);
    EXPECT_EQ(f.rx.transmitter().eeprom[0x10], 0x5A);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_THAT(f.lines(), ElementsAre("8 set 01 21 AA 10 5A 00 00 00 00", "40 get 00 00 00 00 21 10 00 CC 00"));
}

TEST(RfEepromWrite, AcknowledgedAtTheThirdPoll)
{
    InAccess f;
    f.rx.faults().ackDelayMs = 50; // ready at 8 + 2 + 50 = 60 ms
    f.link.CommandFailed = 1;      // left as it was
    f.link.RfEepromWrite(0x7F, 0x01);
    EXPECT_EQ(f.link.CommandFailed, 1);
    EXPECT_THAT(f.lines(), ElementsAre("8 set 01 21 AA 7F 01 00 00 00 00", "40 get 01 00 00 00 00 00 00 00 00",
                                       "50 get 01 00 00 00 00 00 00 00 00", "60 get 00 00 00 00 21 7F 00 CC 00"));
}

TEST(RfEepromWrite, AnAnswerThatEchoesAnotherWriteIsNoAcknowledgement)
{
    struct Case {
        sim::Countdown sim::Faults::*fault;
        const char* firstPoll;
    };
    for (const Case c : {Case{&sim::Faults::ackEchoesOtherOpcode, "40 get 00 00 00 00 22 10 00 CC 00"},
                         Case{&sim::Faults::ackEchoesOtherAddress, "40 get 00 00 00 00 21 11 00 CC 00"}}) {
        InAccess f;
        f.rx.faults().*c.fault = sim::Countdown::times(1, kWrite);
        f.link.RfEepromWrite(0x10, 0x5A);
        // All 16 polls see a valid status but not this write's echo, so the byte
        // is read back; it matches and the write ends.
        EXPECT_EQ(f.lines().at(1), c.firstPoll);
        EXPECT_EQ(gets(f.rx), 16 + 1);
        EXPECT_EQ(setsOf(f.rx, kRead), 1);
        EXPECT_EQ(setsOf(f.rx, kWrite), 1);
        EXPECT_EQ(f.link.CommandFailed, 0);
    }
}

TEST(RfEepromWrite, WithoutAcknowledgementAMatchingReadBackEndsTheWrite)
{
    InAccess f;
    f.rx.faults().ackNever = sim::Countdown::times(1, kWrite);
    f.link.RfEepromWrite(0x20, 0x33);
    // No acknowledgement: the byte is read back, matches, and the write ends.
    EXPECT_EQ(setsOf(f.rx, kWrite), 1);
    EXPECT_EQ(setsOf(f.rx, kRead), 1);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_EQ(f.lines().back(), "216 get 33 00 00 00 00 00 00 CC 00");
}

TEST(RfEepromWrite, AReadBackThatDiffersReentersAccessAndWritesAgain)
{
    InAccess f;
    f.rx.faults().ackNever = sim::Countdown::times(1, kWrite);
    f.rx.faults().corruptReadBacks = sim::Countdown::times(1, kRead);
    f.link.RfEepromWrite(0x05, 0x5A);
    // Read-backs: 0xA5 (differs), 0x5A (matches, but the pass stays marked); access;
    // the second write is acknowledged, and the marked outer pass runs once more.
    EXPECT_EQ(setsOf(f.rx, kRead), 2);
    EXPECT_EQ(setsOf(f.rx, kAccess), 1);
    EXPECT_EQ(setsOf(f.rx, kWrite), 3);
    EXPECT_EQ(f.link.CommandFailed, 0);
}

TEST(RfEepromWrite, AnAcknowledgementCountsOnlyForItsOwnWrite)
{
    // Write 1 is not acknowledged and its read-back differs once (the pass stays
    // marked); write 2 is acknowledged; the marked pass runs again, and its write
    // 3, no longer acknowledged, is read back rather than taken as acknowledged.
    InAccess f;
    f.rx.faults().ackNever = sim::Countdown::times(1, kWrite);
    f.rx.faults().corruptReadBacks = sim::Countdown::times(1, kRead);
    platform::Timer quiet; // runs in the poll's message pump after write 2's acknowledgement
    quiet.setInterval(1);
    quiet.setOnTimer([&] {
        if (setsOf(f.rx, kWrite) == 2)
            f.rx.faults().ackNever = sim::Countdown::always(kWrite);
    });
    f.link.RfEepromWrite(0x05, 0x5A);
    EXPECT_EQ(setsOf(f.rx, kWrite), 3);
    EXPECT_EQ(setsOf(f.rx, kRead), 3) << "write 3 is read back";
    EXPECT_EQ(setsOf(f.rx, kAccess), 1);
    EXPECT_EQ(f.link.CommandFailed, 0);
}

TEST(RfEepromWrite, FailsOnlyWhenTheLastWriteDidNotArrive)
{
    struct Case {
        int dropped; // writes the transmitter never takes
        int writes;
        std::uint8_t failed;
    };
    // 20 dropped: four whole outer passes differ, the fifth is acknowledged at once.
    // 24 dropped: the last pass's last write is acknowledged, so the byte is in place
    // although that pass differed earlier.
    for (const Case c : {Case{0, 1, 0}, Case{5, 6, 0}, Case{20, 21, 0}, Case{24, 25, 0}, Case{25, 25, 1}}) {
        InAccess f;
        f.rx.faults().dropTxEepromWrites = sim::Countdown::times(c.dropped);
        f.link.RfEepromWrite(0x30, 0x00);
        EXPECT_EQ(setsOf(f.rx, kWrite), c.writes) << c.dropped;
        EXPECT_EQ(setsOf(f.rx, kAccess), std::min(c.dropped, 25)) << c.dropped;
        EXPECT_EQ(f.link.CommandFailed, c.failed) << c.dropped;
    }
}

TEST(RfEepromWrite, WithoutAcknowledgementOrTransmitterEveryPassRuns)
{
    InAccess f;
    f.rx.transmitter().powered = false;
    f.link.RfEepromWrite(0x00, 0xFF);
    EXPECT_EQ(setsOf(f.rx, kWrite), 25);
    EXPECT_EQ(f.link.CommandFailed, 1);
}

TEST(RfEepromWrite, StandardBuildEndsOnlyAtTheAcknowledgementOfThisWrite)
{
    // An answer that is no acknowledgement of this write is a failed poll: the
    // byte is read back over RF and the next poll follows, within 31 a write.
    struct Case {
        const char* what;
        void (*fault)(sim::Faults&);
        std::vector<std::string> lines;
        std::uint8_t failed;
    };
    const Case cases[] = {
        {"acknowledged at the first poll", [](sim::Faults&) {},
         {"8 set 01 21 AA 10 5A 00 00 00 00", "32 get 00 00 00 00 21 10 00 CC 00"}, 0},
        {"no acknowledgement: the empty answer is a failed poll",
         [](sim::Faults& x) { x.ackNever = sim::Countdown::times(1, kWrite); },
         {"8 set 01 21 AA 10 5A 00 00 00 00", "32 get 01 00 00 00 00 00 00 00 00",
          "32 set 01 24 AA 10 00 00 00 00 00", "40 get 5A 00 00 00 00 00 00 CC 00"}, 0},
        // The failures of the tries before do not outlive the acknowledgement.
        {"the first write's send refused: the next attempt's acknowledgement counts",
         [](sim::Faults& x) { x.failSets = sim::Countdown::times(1, kWrite); },
         {"8 set 01 21 AA 10 5A 00 00 00 00 failed", "32 get 01 00 00 00 00 00 00 00 00"}, 0},
        {"a read-back between the polls fails: a later acknowledgement counts",
         [](sim::Faults& x) {
             x.ackNever = sim::Countdown::times(1, kWrite);
             x.withholdStatus = sim::Countdown::times(30, kRead);
         },
         {"8 set 01 21 AA 10 5A 00 00 00 00", "32 get 01 00 00 00 00 00 00 00 00"}, 0},
        {"an echo of another address never ends the write",
         [](sim::Faults& x) { x.ackEchoesOtherAddress = sim::Countdown::always(kWrite); }, {}, 1},
        {"an echo of another opcode never ends the write",
         [](sim::Faults& x) { x.ackEchoesOtherOpcode = sim::Countdown::always(kWrite); }, {}, 1},
    };
    for (const Case& c : cases) {
        InAccess f{kStandardBuild};
        c.fault(f.rx.faults());
        f.link.RfEepromWrite(0x10, 0x5A);
        EXPECT_EQ(f.link.CommandFailed, c.failed) << c.what;
        if (c.failed) {
            // Three attempts of 31 polls, each failed poll followed by a read-back.
            EXPECT_EQ(setsOf(f.rx, kWrite), 3) << c.what;
            EXPECT_EQ(setsOf(f.rx, kRead), 93) << c.what;
            EXPECT_EQ(gets(f.rx), 93 + 93) << c.what;
            continue;
        }
        // The first lines; the polls go on after a read-back until one acknowledges.
        const auto lines = f.lines();
        ASSERT_GE(lines.size(), c.lines.size()) << c.what;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(c.lines.size())), c.lines)
            << c.what;
    }
}

TEST(RfEepromWrite, StandardBuildFailsWhenAllNinetyThreePollsFail)
{
    InAccess f{kStandardBuild};
    f.rx.faults().failGets = sim::Countdown::always();
    f.link.RfEepromWrite(0x10, 0x5A);
    EXPECT_EQ(f.link.CommandFailed, 1);
    EXPECT_EQ(setsOf(f.rx, kWrite), 3);
    // After each failed poll the byte is read over RF (30 tries, all failing).
    EXPECT_EQ(setsOf(f.rx, kRead), 93 * 30);
    EXPECT_EQ(gets(f.rx), 93 + 93 * 30);
}

TEST(RfEepromWrite, StandardBuildPollsAfterAFailedOneReadTheByteBack)
{
    InAccess f{kStandardBuild};
    f.rx.faults().failGets = sim::Countdown::times(1);
    f.link.RfEepromWrite(0x11, 0x22);
    EXPECT_EQ(f.link.CommandFailed, 0);
    const auto lines = f.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 5),
                ElementsAre("8 set 01 21 AA 11 22 00 00 00 00", "32 get failed", "32 set 01 24 AA 11 00 00 00 00 00",
                            "40 get 22 00 00 00 00 00 00 CC 00", "40 get 22 00 00 00 00 00 00 CC 00"));
    // The read-back's answer took the acknowledgement's place, and it is no
    // acknowledgement: the attempt's polls run out and the next attempt's write
    // is acknowledged at its first poll.
    EXPECT_EQ(setsOf(f.rx, kWrite), 2);
    EXPECT_EQ(setsOf(f.rx, kRead), 31);
    EXPECT_TRUE(lines.back().ends_with(" get 00 00 00 00 21 11 00 CC 00")) << lines.back();
}

} // namespace
