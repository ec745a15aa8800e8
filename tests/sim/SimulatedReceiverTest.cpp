/*
 * Drives a simulated receiver and transmitter through the ConnectedLink fixture, which pairs a
 * link object with a simulated receiver (f.rx) and a virtual clock. Each test talks to the
 * simulation only through the link's feature-report and EEPROM/RF calls, then checks the firmware
 * or transmitter state directly through f.rx. Time moves only when f.clock.sleep is called, so
 * bind windows and transcript times are deterministic: the transcripts show each set at 0 and its
 * get 16 ms later. Only the last test lets the platform pick its transport from the environment,
 * because that choice is made once per process.
 */
#include "tests/devicelink/LinkFixture.h"

#include "sim/SimRegistration.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

using devicelink::Command;
using devicelink::CommandReport;
using devicelink::commandRequest;
using devicelink::rfRequest;
using testsupport::ConnectedLink;
using ::testing::ElementsAre;

namespace {

// Answers come back in the same buffer as the request. A failed exchange is recorded as a test
// failure, but the buffer is still returned, so callers check its contents themselves.
CommandReport exchange(ConnectedLink& f, CommandReport request)
{
    EXPECT_TRUE(f.link.setGetFeature(request));
    return request;
}

// A set with no get, for commands whose effect is checked on the firmware rather than in an
// answer.
void send(ConnectedLink& f, const CommandReport& request) { EXPECT_TRUE(f.link.setFeature(request)); }

TEST(SimulatedBind, CompletesAfterItsTimeAndChangesTheBoundId)
{
    // Each row gives who presses keys, whether the transmitter has power, and how long virtual
    // time runs after StartSoftBind. It also gives the IDs BindStatus should then report and
    // whether the bind window should still be open.
    struct Case {
        const char* name;
        sim::BindTarget target;
        bool transmitterOn;
        std::uint32_t waitMs;
        std::uint8_t mouseId, keyboardId;
        bool stillOpen;
    };
    // The first row waits 2983 ms, and its get lands 16 ms later, at 2999. That is one short of
    // the 3000 the bind needs, so the mouse ID is still 0x21. A finished mouse bind steps 0x21 to
    // 0x22, and a keyboard bind steps 0x42 to 0x43. With no power, or with nobody pressing keys,
    // the IDs stay unchanged.
    const Case cases[] = {
        {"mouse, just before (the get comes 16 ms after)", sim::BindTarget::Mouse, true, 2983, 0x21, 0x42, true},
        {"mouse", sim::BindTarget::Mouse, true, 3000, 0x22, 0x42, false},
        {"keyboard", sim::BindTarget::Keyboard, true, 3000, 0x21, 0x43, false},
        {"transmitter off", sim::BindTarget::Mouse, false, 5000, 0x21, 0x42, true},
        {"nobody presses keys: the window closes", sim::BindTarget::Nobody, true, 30000, 0x21, 0x42, false},
    };
    for (const Case& c : cases) {
        // A fresh fixture per row, so a finished bind never carries into the next case.
        ConnectedLink f;
        // The target and power are set before StartSoftBind, so the window opens with them in
        // place.
        f.rx.firmware().bindTarget = c.target;
        f.rx.transmitter().powered = c.transmitterOn;
        send(f, commandRequest(Command::StartSoftBind));
        EXPECT_TRUE(f.rx.firmware().bindWindowOpen()) << c.name;
        f.clock.sleep(c.waitMs);
        const CommandReport status = exchange(f, commandRequest(Command::BindStatus));
        EXPECT_TRUE(devicelink::bindStatusValid(status.span())) << c.name;
        EXPECT_EQ(devicelink::bindStatusOf(status.span()).mouseId, c.mouseId) << c.name;
        EXPECT_EQ(devicelink::bindStatusOf(status.span()).keyboardId, c.keyboardId) << c.name;
        EXPECT_EQ(f.rx.firmware().bindWindowOpen(), c.stillOpen) << c.name;
    }
}

// With two queued targets, two binds in a row take them in order. Each ID steps once, and the
// queue ends empty.
TEST(SimulatedBind, UpcomingBindsTakeTurns)
{
    ConnectedLink f;
    f.rx.firmware().upcomingBinds = {sim::BindTarget::Mouse, sim::BindTarget::Keyboard};
    for (int bind = 0; bind < 2; ++bind) {
        send(f, commandRequest(Command::StartSoftBind));
        // The full 3000 ms lets each bind finish before the next StartSoftBind.
        f.clock.sleep(3000);
        (void)exchange(f, commandRequest(Command::BindStatus));
    }
    EXPECT_EQ(f.rx.firmware().mouseId, 0x22);
    EXPECT_EQ(f.rx.firmware().keyboardId, 0x43);
    EXPECT_TRUE(f.rx.firmware().upcomingBinds.empty());
}

// The keyboard ID comes from nextKeyboardId. The EEPROM words checked below must each hold a byte
// and its complement.
TEST(SimulatedBind, AKeyboardBindFillsTheKeyboardWordsInByteAndComplementForm)
{
    ConnectedLink f;
    f.rx.firmware().bindTarget = sim::BindTarget::Keyboard;
    f.rx.firmware().nextKeyboardId = 0x77;
    send(f, commandRequest(Command::StartSoftBind));
    f.clock.sleep(3000);
    EXPECT_EQ(devicelink::bindStatusOf(exchange(f, commandRequest(Command::BindStatus)).span()).keyboardId, 0x77);
    for (int word : {43, 44, 45, 48, 49, 50}) {
        const int v = f.link.ReadEepromWord(word);
        // The high byte must be the low byte with every bit flipped; for example, 0x8877 passes
        // because 0x77 ^ 0xFF is 0x88.
        EXPECT_EQ(v >> 8, (v & 0xFF) ^ 0xFF) << word;
    }
}

TEST(SimulatedBind, AnInvalidChannelMakesTheStatusInvalid)
{
    for (std::uint8_t channel : {std::uint8_t{0x01}, std::uint8_t{0x53}}) {
        // A fresh fixture per channel, since each case changes the firmware's channel before the
        // first query.
        ConnectedLink f;
        f.rx.firmware().channel = channel;
        EXPECT_FALSE(devicelink::bindStatusValid(exchange(f, commandRequest(Command::BindStatus)).span()));
    }
}

TEST(SimulatedSpecialCommands, ShowTheLinkState)
{
    for (bool on : {true, false}) {
        ConnectedLink f;
        f.rx.transmitter().powered = on;
        // Two identical queries: the only difference allowed between them is byte 1, which may
        // change only while the transmitter is powered.
        const CommandReport a = exchange(f, commandRequest(Command::SpecialCommand, 1));
        const CommandReport b = exchange(f, commandRequest(Command::SpecialCommand, 1));
        EXPECT_TRUE(devicelink::hasValidStatus(a.span()));
        EXPECT_EQ(a[1] != b[1], on) << "the mouse serial moves only while linked";
        EXPECT_EQ(a[0], 0x50);
        EXPECT_EQ(a[6], 0x10);
        // Sub-command 4 reports kLinkUpMouse in byte 1 when linked and 0x00 otherwise.
        const CommandReport probe = exchange(f, commandRequest(Command::SpecialCommand, 4));
        EXPECT_EQ(probe[1], on ? devicelink::kLinkUpMouse : 0x00);
    }
}

TEST(SimulatedReceiverCommands, ActOnTheirTables)
{
    ConnectedLink f;
    auto& fw = f.rx.firmware();
    send(f, commandRequest(Command::DeviceType, 1));
    EXPECT_EQ(fw.deviceType, 1);
    send(f, commandRequest(Command::RficWrite, 0x01, 0x1B));
    // RficRead puts the value in byte 1, while DirectRegRead below puts it in byte 0.
    EXPECT_EQ(exchange(f, commandRequest(Command::RficRead, 0x01))[1], 0x1B);
    send(f, commandRequest(Command::DirectRegWrite, 0x40, 0x99));
    EXPECT_EQ(exchange(f, commandRequest(Command::DirectRegRead, 0x40))[0], 0x99);
    send(f, commandRequest(Command::ReloadParameter));
    send(f, commandRequest(Command::JumpToPor));
    send(f, commandRequest(Command::UpdateCustKey));
    EXPECT_TRUE(devicelink::hasValidStatus(exchange(f, commandRequest(Command::ClosePob)).span()));
    EXPECT_TRUE(devicelink::hasValidStatus(exchange(f, commandRequest(Command::Query0A)).span()));
    // Each counting command was sent once, so each counter must read exactly 1.
    EXPECT_EQ(fw.reloads, 1);
    EXPECT_EQ(fw.jumpToPors, 1);
    EXPECT_EQ(fw.custKeyUpdates, 1);
    EXPECT_EQ(fw.closePobs, 1);
    EXPECT_EQ(fw.queries0A, 1);
    // Unknown opcodes and wrong fixed operands do nothing and answer nothing.
    EXPECT_FALSE(devicelink::hasValidStatus(exchange(f, devicelink::commandRequest(0x55)).span()));
    send(f, devicelink::commandRequest(0x0F, 0xCC, 0x33, 0x56));
    // The reload counter staying at 1 is how this ignored request is detected.
    EXPECT_EQ(fw.reloads, 1);
}

TEST(SimulatedTransmitter, RegisterTablesReadBackWhatWasWritten)
{
    struct Case {
        std::uint8_t write, read;
        // A pointer to member lets one loop check each of the four transmitter tables.
        std::array<std::uint8_t, 256> sim::SimulatedTransmitter::*table;
    };
    const Case cases[] = {
        {0x22, 0x25, &sim::SimulatedTransmitter::indexRegisters},
        {0x23, 0x26, &sim::SimulatedTransmitter::directRegisters},
        {0x27, 0x28, &sim::SimulatedTransmitter::rficRegisters},
        {0x29, 0x2A, &sim::SimulatedTransmitter::sensorRegisters},
    };
    for (const Case& c : cases) {
        ConnectedLink f;
        f.link.RfWrite(c.write, 0x12, 0x34);
        // The same index (0x12) and value (0x34) are used for every write/read opcode pair.
        EXPECT_EQ((f.rx.transmitter().*c.table)[0x12], 0x34) << int(c.write);
        EXPECT_EQ(f.link.RfRead(c.read, 0x12), 0x34) << int(c.read);
    }
}

TEST(SimulatedTransmitter, TakesEepromWritesOnlyInAccess)
{
    ConnectedLink f;
    auto& tx = f.rx.transmitter();
    f.link.RfWrite(0x21, 0x08, 0x42);
    // Outside access mode the write is dropped, and the cell keeps its erased value 0xFF.
    EXPECT_EQ(tx.eeprom[0x08], 0xFF);
    f.link.RfEnterAccess(true);
    EXPECT_TRUE(tx.inAccess);
    EXPECT_TRUE(tx.ledOn);
    f.link.RfWrite(0x21, 0x08, 0x42);
    EXPECT_EQ(f.link.RfRead(0x24, 0x08), 0x42);
    f.link.RfLeaveAccess();
    EXPECT_FALSE(tx.inAccess);
    f.link.RfEnterAccess(false);
    f.link.RfWrite(0x23, 0xFF, 0x3C); // jump to POR leaves access
    EXPECT_FALSE(tx.inAccess);
    EXPECT_EQ(tx.jumpToPorCount, 1);
    // Opcode 0x2F takes its operand as the CPI level: 0x02 gives 2.
    f.link.RfWrite(0x2F, 0x02, 0xCC);
    EXPECT_EQ(tx.cpiLevel, 2);
    EXPECT_EQ(f.link.RfRead(0x2A, 0x00), 0x11) << "the sensor's ID";
}

TEST(SimulatedReceiverCommands, TransfersOfAnotherReportIdAreRefused)
{
    // A get-only read whose buffer still holds data in byte 0 instead of the
    // report ID, and a request built without it, never reach the receiver.
    ConnectedLink f;
    // 0x0606 makes the answer's byte 0 read 06 instead of the report ID, so reusing that buffer
    // for a get must be refused.
    f.rx.firmware().eeprom[6] = 0x0606;
    CommandReport stale = exchange(f, commandRequest(Command::EepromRead, 6)); // 06 06 .. CC
    EXPECT_FALSE(f.link.getFeature(stale));
    CommandReport noId = commandRequest(Command::DeviceType, 2);
    // With byte 0 cleared, the set must fail and leave deviceType at its initial 0.
    noId[0] = 0x00;
    EXPECT_FALSE(f.link.setFeature(noId));
    EXPECT_EQ(f.rx.firmware().deviceType, 0);
    // Only the first exchange reaches the receiver. The stale get and the set without an ID are
    // both logged as failed.
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 03 06 00 00 00 00 00 00", "16 get 06 06 00 00 00 00 00 CC 00",
                                       "16 get failed", "16 set 00 17 3C 5A 02 00 00 00 00 failed"));
}

TEST(SimulatedPlug, ReplugGivesANewInterfaceAndKeepsTheEeprom)
{
    ConnectedLink f;
    f.link.WriteEepromWord(1, 0x4242);
    send(f, commandRequest(Command::StartSoftBind));
    // The command path is captured before the unplug so the replugged interface can be told apart.
    const std::string before = f.rx.commandPath();
    const int oldHandle = f.link.DeviceHandle;
    f.rx.unplug();
    platform::HidAttributes attributes;
    EXPECT_FALSE(f.rx.attributes(oldHandle, attributes));
    f.rx.plug();
    EXPECT_NE(f.rx.commandPath(), before);
    EXPECT_FALSE(f.rx.attributes(oldHandle, attributes)) << "an old handle stays dead";
    // The stale handle is closed before reconnecting, so the link opens the new interface.
    f.link.closeDevice();
    ASSERT_TRUE(f.connect());
    // The EEPROM survives the replug, but the bind window opened earlier does not.
    EXPECT_EQ(f.link.ReadEepromWord(1), 0x4242);
    EXPECT_FALSE(f.rx.firmware().bindWindowOpen()) << "power cycle";
}

TEST(SimulatedTranscript, AppendsEveryReportToItsFileAsItHappens)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("sim.log").toStdString();
    {
        // A line written before the transcript is attached; it must still be first afterwards,
        // which shows appendTo keeps existing content.
        std::ofstream(file) << "earlier\n";
    }
    ConnectedLink f;
    ASSERT_TRUE(f.rx.transcript().appendTo(file));
    f.rx.firmware().eeprom[2] = 0x0102;
    EXPECT_EQ(f.link.ReadEepromWord(2), 0x0102);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Each report is in the file by the time the read returns, without the transcript being closed
    // first.
    EXPECT_THAT(lines, ElementsAre("earlier", "0 set 01 03 02 00 00 00 00 00 00", "16 get 01 02 00 00 00 00 00 CC 00"));
}

// PAIRLINE_HID=sim: the platform's transport is a plugged-in receiver whose
// reports go to PAIRLINE_SIM_TRANSCRIPT. The platform chooses its transport once
// per process, so this is the only test here that lets it choose.
TEST(SimRegistration, TheEnvironmentChoosesTheSimulator)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("transcript.txt").toStdString();
    // The variables are set before registration so the platform's one-time choice sees them.
    setenv("PAIRLINE_HID", "sim", 1);
    setenv("PAIRLINE_SIM_TRANSCRIPT", file.c_str(), 1);
    sim::registerWithPlatform();
    platform::setHidTransport(nullptr);
    platform::VirtualClock clock;
    // With a virtual clock in scope, the transcript times start at 0.
    platform::ScopedClock scoped{clock};

    // The simulated receiver shows up as two interfaces.
    EXPECT_EQ(devicelink::PresentHidInterfaces([](int, int) { return true; }).size(), 2u);
    int version = 0;
    int handle = -1;
    ASSERT_TRUE(devicelink::FindHidDevice(0x1BCF, 0x053A, version, handle));
    devicelink::CommandReport status = commandRequest(Command::BindStatus);
    ASSERT_TRUE(devicelink::HidSetGetFeature(handle, status));
    EXPECT_TRUE(devicelink::bindStatusValid(status.span()));
    // The handle is closed before the variables are cleared.
    platform::hidTransport().close(handle);
    unsetenv("PAIRLINE_HID");
    unsetenv("PAIRLINE_SIM_TRANSCRIPT");

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Both enumerations come at time 0, before the BindStatus set and its answer 16 ms later.
    EXPECT_THAT(lines, ElementsAre("0 enumerate", "0 enumerate", "0 set 01 09 00 00 00 00 00 00 00",
                                   "16 get 20 21 42 00 00 00 00 CC 00"));
}

} // namespace
