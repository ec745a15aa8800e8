/*
 * Tests the console's engineering commands on a connected simulated receiver: the text and operand
 * rules, the transmitter EEPROM byte write with its passes, re-access and read-backs, the special
 * command, and the register reads and writes. Each test sets faults on the simulator, runs one
 * command and counts the sets of one opcode in the transcript with setsOf. InAccess starts with
 * the transmitter already in access.
 */
#include "console/EngineeringCommands.h"
#include "tests/devicelink/LinkFixture.h"

#include <QString>

using testsupport::ConnectedLink;
using testsupport::setsOf;

namespace {

constexpr std::uint8_t kWrite = devicelink::opcode::kRfEepromWrite;
constexpr std::uint8_t kRead = devicelink::opcode::kRfEepromRead;
constexpr std::uint8_t kAccess = devicelink::opcode::kRfEnterAccess;

struct InAccess : ConnectedLink {
    InAccess() { rx.transmitter().inAccess = true; }
    void write(std::uint8_t address, std::uint8_t data)
    {
        console::rfEepromByteWrite(link, address, [data] { return std::optional<std::uint8_t>(data); });
    }
};

TEST(EngineeringText, DisplayRules)
{
    EXPECT_EQ(console::rfReadText(0x0A), "0A");
    EXPECT_EQ(console::rfReadText(0xFF), "FF");
    // -1 prints as all 32 bits, not as one byte.
    EXPECT_EQ(console::rfReadText(-1), "FFFFFFFF");
    EXPECT_EQ(console::registerByteText(0x05), "05");
    // specialAnswerText drops the leading zero of 0x05 but keeps both digits of 0x00 and 0xBB.
    EXPECT_EQ(console::specialAnswerText(0x05), "5");
    EXPECT_EQ(console::specialAnswerText(0xBB), "BB");
    EXPECT_EQ(console::specialAnswerText(0x00), "00");
}

TEST(EngineeringOperand, OnlyAByteIsAnOperand)
{
    EXPECT_EQ(console::operandByte(0), 0);
    EXPECT_EQ(console::operandByte(0xFF), 0xFF);
    EXPECT_EQ(console::operandByte(0x100), std::nullopt);
    EXPECT_EQ(console::operandByte(-1), std::nullopt);
}

TEST(RfEepromByteWrite, AcknowledgedOnTheThirdPollReadsNothingBackAndKeepsTheFlag)
{
    // Runs once with the flag clear and once with it set, to show the write leaves CommandFailed
    // as it found it either way.
    for (std::uint8_t before : {0, 1}) {
        InAccess f;
        // The acknowledgement comes 50 ms late; it still counts, so no read-back is sent.
        f.rx.faults().ackDelayMs = 50;
        f.link.CommandFailed = before;
        f.write(0x7F, 0x01);
        EXPECT_EQ(f.link.CommandFailed, before);
        EXPECT_EQ(f.rx.transmitter().eeprom[0x7F], 0x01);
        EXPECT_EQ(setsOf(f.rx, kRead), 0);
        EXPECT_EQ(setsOf(f.rx, kWrite), 1);
        // The last exchange is a get carrying the write opcode 21 and address 7F with CC after
        // them, the same mark the acknowledgement watch further on looks for.
        EXPECT_EQ(f.lines().back(), "60 get 00 00 00 00 21 7F 00 CC 00");
    }
}

TEST(RfEepromByteWrite, FirstReadBackDiffersThenMatchesSoAccessIsEnteredAndTheByteWrittenAgain)
{
    InAccess f;
    // With writes never acknowledged, each one is judged by its read-back; one corrupted read-back
    // makes the first pass see a mismatch.
    f.rx.faults().ackNever = sim::Countdown::always(kWrite);
    f.rx.faults().corruptReadBacks = sim::Countdown::times(1, kRead);
    f.write(0x20, 0x33);
    // The pass that saw a differing read-back writes again after each re-access
    // until its passes are used up; the next pass reads back equal at once.
    EXPECT_EQ(setsOf(f.rx, kWrite), 5 + 1);
    EXPECT_EQ(setsOf(f.rx, kAccess), 5);
    EXPECT_EQ(f.link.CommandFailed, 0);
    EXPECT_EQ(f.rx.transmitter().eeprom[0x20], 0x33);
}

TEST(RfEepromByteWrite, NoAcknowledgementAndNoMatchInAnyPassFails)
{
    InAccess f;
    f.rx.faults().ackNever = sim::Countdown::always(kWrite);
    f.rx.faults().dropTxEepromWrites = sim::Countdown::always(kWrite);
    f.rx.transmitter().eeprom[0x20] = 0x00;
    f.write(0x20, 0x33);
    // 25 writes with five read-backs each make the 125 reads; the byte preset to 0x00 never reads
    // back as 0x33.
    EXPECT_EQ(setsOf(f.rx, kWrite), 25);
    EXPECT_EQ(setsOf(f.rx, kRead), 125);
    EXPECT_EQ(f.link.CommandFailed, 1);
}

TEST(RfEepromByteWrite, AnAcknowledgementCountsOnlyForItsOwnWrite)
{
    // Write 1: lost and not acknowledged, so it reads back wrong and the pass
    // re-enters access; write 2: acknowledged; the pass saw a mismatch, so the
    // next pass writes again; from then on the transmitter takes nothing. The
    // earlier acknowledgement must not make that last write a success.
    InAccess f;
    f.rx.faults().ackNever = sim::Countdown::times(1, kWrite);
    f.rx.faults().dropTxEepromWrites = sim::Countdown::times(1, kWrite);
    f.rx.transmitter().eeprom[0x40] = 0x00;
    // The 1 ms timer watches the transcript while the write runs. Once two writes went out and a
    // get of the write opcode shows CC at byte 7, it makes every later write lost and
    // unacknowledged and resets the byte, so only the stale acknowledgement could still pass the
    // write.
    bool broken = false;
    platform::Timer watch;
    watch.setInterval(1);
    watch.setOnTimer([&] {
        if (broken || setsOf(f.rx, kWrite) < 2)
            return;
        for (const auto& e : f.rx.transcript().entries()) {
            if (!e.isSet && e.bytes.size() > 7 && e.bytes[4] == kWrite && e.bytes[7] == 0xCC) {
                f.rx.faults().ackNever = sim::Countdown::always(kWrite);
                f.rx.faults().dropTxEepromWrites = sim::Countdown::always(kWrite);
                f.rx.transmitter().eeprom[0x40] = 0x00;
                broken = true;
            }
        }
    });
    watch.setEnabled(true);
    f.write(0x40, 0x77);
    ASSERT_TRUE(broken);
    EXPECT_GT(setsOf(f.rx, kWrite), 2);
    EXPECT_EQ(f.link.CommandFailed, 1);
}

TEST(RfEepromByteWrite, ALastPassAcknowledgedAfterAMismatchIsNoFailure)
{
    // Outer passes 1 to 4 see only lost, unacknowledged writes; pass 5's first
    // write is acknowledged.
    InAccess f;
    // 20 lost writes are four passes of five; the 21st, pass 5's first, is the one acknowledged.
    f.rx.faults().ackNever = sim::Countdown::times(20, kWrite);
    f.rx.faults().dropTxEepromWrites = sim::Countdown::times(20, kWrite);
    f.rx.transmitter().eeprom[0x41] = 0x00;
    f.write(0x41, 0x12);
    EXPECT_EQ(setsOf(f.rx, kWrite), 21);
    EXPECT_EQ(f.link.CommandFailed, 0);
}

TEST(RfEepromByteWrite, DataThatIsNoByteSendsNothingAndFails)
{
    InAccess f;
    console::rfEepromByteWrite(f.link, 0x10, [] { return std::optional<std::uint8_t>(); });
    EXPECT_EQ(setsOf(f.rx, kWrite), 0);
    EXPECT_EQ(f.link.CommandFailed, 1);
}

TEST(SpecialCommand, NoValidAnswerGivesNothing)
{
    ConnectedLink f;
    // Every answer withheld: five direct-register reads, then nothing.
    f.rx.faults().withholdStatus = sim::Countdown::always();
    EXPECT_EQ(console::specialCommand(f.link, 1), std::nullopt);
    EXPECT_EQ(setsOf(f.rx, devicelink::opcode::kDirectRegRead), 5);
}

TEST(SpecialCommand, AFailedExchangeEndsAtOnce)
{
    ConnectedLink f;
    // Only the first get fails, yet one read is all that goes out: a failed exchange is not
    // retried.
    f.rx.faults().failGets = sim::Countdown::times(1);
    EXPECT_EQ(console::specialCommand(f.link, 4), std::nullopt);
    EXPECT_EQ(setsOf(f.rx, devicelink::opcode::kDirectRegRead), 1);
}

TEST(RegisterReads, WithoutAValidAnswerCommandFailedAfterEveryTry)
{
    ConnectedLink f;
    f.rx.faults().withholdStatus = sim::Countdown::always();
    // Both reads give up after five tries each, and the flag is set after them.
    EXPECT_EQ(console::readDirectRegister(f.link, 0x10), std::nullopt);
    EXPECT_EQ(console::readRficRegister(f.link, 0x01), std::nullopt);
    EXPECT_EQ(f.link.CommandFailed, 1);
    EXPECT_EQ(setsOf(f.rx, devicelink::opcode::kDirectRegRead), 5);
    EXPECT_EQ(setsOf(f.rx, devicelink::opcode::kRficRead), 5);
}

TEST(RficWrite, SendsUntilOneSendSucceeds)
{
    ConnectedLink f;
    // Two refused sends, then the third lands: three sets, and the register holds 7.
    f.rx.faults().failSets = sim::Countdown::times(2);
    console::writeRficRegister(f.link, 0x05, 0x07);
    EXPECT_EQ(setsOf(f.rx, devicelink::opcode::kRficWrite), 3);
    EXPECT_EQ(f.rx.firmware().rficRegisters[0x05], 0x07);
}

} // namespace
