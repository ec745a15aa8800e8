/*
 * Tests the standard Set TX run end to end on StdStation and the simulator's virtual clock. A full
 * pass is checked both by device contents and by its exact timed command transcript. Failures and
 * refused units must leave the number generators where they were, while a byte acknowledged on a
 * later try must pass just like a clean run. Further tests pin the sensor-code caching, the
 * ten-check link limit, the RF power reset, the result log, the keyboard bind wait, battery and
 * option staging by phase, the RF chip register retry timing, and the RFID pair encoding.
 */
#include "StdRunFixture.h"

#include "console_std/RfidPair.h"
#include "tests/console/Later.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fstream>
#include <functional>
#include <optional>

using namespace stdtest;
using console_std::RfidPair;

namespace {

// Used both to withhold the sensor read's status and to count how many sensor reads a run sent.
constexpr std::uint8_t kSensorRead = devicelink::opcode::kRfSensorRead;

// A whole unit: both images land in the devices, the pair passes, the generators
// move on.
TEST(StdSetTx, AWholeRunConfiguresBothDevicesAndPasses)
{
    StdStation st;
    // The fills mark untouched memory: addresses the run must not write still hold 0xEE or 0xEEEE
    // afterwards.
    st.rx.transmitter().eeprom.fill(0xEE);
    st.rx.firmware().eeprom.fill(0xEEEE);
    // A known value for the battery stage to read back from the receiver before staging word 47.
    st.rx.firmware().eeprom[47] = 0x9F60;
    // The run is expected to write bytes 0..5 of this serial to transmitter addresses 0x78..0x7D,
    // and bytes 0..1 to receiver word 60.
    const auto snToday = st.gens.txSerial->TakeSN();
    st.setTx.run();

    EXPECT_EQ(st.state.RunPassed, 1);
    EXPECT_EQ(st.window.result, (Shown{"PASS", 0xFF0000}));
    EXPECT_EQ(st.link.CommandFailed, 0);
    EXPECT_EQ(st.state.SettingsPhase, 0);
    EXPECT_EQ(st.state.SensorOptionCode, 0x91u); // the simulated mouse's sensor 0x11

    // R = 0x300101, T = 0x400101: bit 7 set in the top bytes, check bytes after them.
    const auto& tx = st.rx.transmitter().eeprom;
    // Worked check bytes: 0xC0 ^ 0x01 ^ 0x01 ^ 0xFF = 0x3F and 0xB0 ^ 0x01 ^ 0x01 ^ 0xFF = 0x4F,
    // which are the bytes sent to addresses 0x0B and 0x0F in the transcript test. Each option
    // occupies a byte followed by its complement.
    const std::vector<std::pair<int, int>> txBytes = {
        {8, 0xC0},  {9, 0x01},  {10, 0x01}, {11, 0xC0 ^ 0x01 ^ 0x01 ^ 0xFF},
        {12, 0xB0}, {13, 0x01}, {14, 0x01}, {15, 0xB0 ^ 0x01 ^ 0x01 ^ 0xFF},
        {18, 0xCC}, {19, 0x33}, // L+R switch off
        {20, 0x55}, {21, 0xAA}, // wake-up by motion and buttons
        {22, 0x3C}, {23, 0xC3}, // power saving off
        {24, 0x55}, {25, 0xAA}, // power-on auto connecting always off
        {26, 0x20}, {27, 0xDF}, // 2.0 V
        {28, 0x00}, {29, 0xFF}, // no L+R+M binding
        {0x7E, 0xFF}, {0x7F, 0xFF},
    };
    for (const auto& [address, value] : txBytes)
        EXPECT_EQ(tx[static_cast<std::size_t>(address)], value) << "transmitter byte " << address;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tx[static_cast<std::size_t>(0x78 + i)], snToday.bytes[static_cast<std::size_t>(i)]) << i;
    // These addresses fall outside every staged range, so they keep the 0xEE fill.
    for (int address : {0, 7, 16, 17, 30, 0x77})
        EXPECT_EQ(tx[static_cast<std::size_t>(address)], 0xEE) << "never written: " << address;

    const auto& words = st.rx.firmware().eeprom;
    // Each receiver word pairs a byte with its complement. For example, word 0 = 0xB04F holds the
    // receiver's top RFID byte 0xB0 and 0x4F, and word 51 = 0xC03F holds the transmitter's 0xC0
    // and 0x3F.
    const std::vector<std::pair<int, int>> rxWords = {
        {0, 0xB04F}, {1, 0x01FE}, {2, 0x01FE}, {51, 0xC03F}, {52, 0x01FE}, {53, 0x01FE},
        {43, 0}, {44, 0}, {45, 0}, {48, 0}, {49, 0}, {50, 0},
        {46, 0x916E}, {47, 0x3FC0}, // 0x20 with the receiver's low bits 0x1F
        {56, 0x5AA5}, {57, 0x38C7}, {58, 0x0FF0}, {15, 0}, {16, 0}, {17, 0}, {18, 0},
        {63, 0x0000},
    };
    for (const auto& [word, value] : rxWords)
        EXPECT_EQ(words[static_cast<std::size_t>(word)], value) << "receiver word " << word;
    // Word 60 holds the first two serial bytes, high byte first. Words 61 and 62 hold the fixed
    // part 0x4142 and the increment value 1 seeded by OwnedGenerators.
    EXPECT_EQ(words[60], snToday.bytes[0] * 256 + snToday.bytes[1]);
    EXPECT_EQ(words[61], 0x4142);
    EXPECT_EQ(words[62], 0x0001);
    // These words are never staged, so they keep the fill.
    for (int word : {54, 55, 59})
        EXPECT_EQ(words[static_cast<std::size_t>(word)], 0xEEEE) << "never written: " << word;

    // The transmitter reloaded twice, the receiver twice; the RF power back to full.
    EXPECT_EQ(st.rx.transmitter().fastReloadCount, 2);
    EXPECT_EQ(st.rx.firmware().reloads, 2);
    EXPECT_EQ(st.rx.transmitter().rficRegisters[1], 0x1B);
    EXPECT_EQ(st.rx.firmware().rficRegisters[1], 0x1B);
    EXPECT_FALSE(st.rx.transmitter().inAccess);

    // The dongle text is the receiver RFID in six hex digits.
    EXPECT_EQ(st.window.dongle, "300101");
    EXPECT_EQ(st.window.txSerial, snToday.text.toStdString());
    EXPECT_EQ(st.window.progress, 20);
    EXPECT_TRUE(st.window.image1);
    EXPECT_FALSE(st.window.image2);
    // The history keeps every shown result in order, so index 1 is the second message of the run.
    EXPECT_EQ(st.window.results.at(1), (Shown{"Move", 0x00FF00}));
    EXPECT_EQ(st.window.numberingShown, 1);
    // The last staged byte is what the RF EEPROM fields show.
    EXPECT_EQ(st.rfEepromAddr, 0x7F);

    // The generators moved on past what this unit took.
    EXPECT_EQ(st.gens.txSerial->IncCurrentSN(), 1);
    EXPECT_EQ(st.gens.rxSerial->IncNextSN(), 2);
    EXPECT_EQ(st.gens.rxRfid->IncCurrentRFID(), 0x300101);
    EXPECT_EQ(st.gens.txRfid->IncCurrentRFID(), 0x400101);
    // One past the RFID this unit took.
    EXPECT_EQ(st.gens.rxRfid->PeekNextRFID(), 0x300102);
}

// The run as the receiver sees it, on virtual time: every command but the reads
// (word read-backs, polls, link checks) and the preparation before each word write.
TEST(StdSetTx, WholeRunTranscript)
{
    StdStation st;
    st.setTx.run();
    ASSERT_EQ(st.state.RunPassed, 1);
    std::vector<std::string> commands;
    // Each kept set becomes "time opcode b2 b3 b4", with the time in virtual milliseconds.
    // Comparing whole strings therefore checks pacing as well as content and order.
    for (const auto& e : st.rx.transcript().entries()) {
        const std::uint8_t op = e.bytes[1];
        if (!e.isSet || op == 0x03 || op == 0x14 || op == 0x24 || (op == 0x01 && e.bytes[2] == 0x07))
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%u %02X %02X %02X %02X", e.timeMs, op, e.bytes[2], e.bytes[3], e.bytes[4]);
        commands.emplace_back(text);
    }
    // Serial numbers: the date word of the day, then 4142 and 0001.
    const auto sn = st.gens.txSerial->TakeSN();
    char date[2][24];
    std::snprintf(date[0], sizeof date[0], "846 21 AA 78 %02X", sn.bytes[0]);
    std::snprintf(date[1], sizeof date[1], "878 21 AA 79 %02X", sn.bytes[1]);
    char rxDate[24];
    std::snprintf(rxDate, sizeof rxDate, "2108 04 3C %02X %02X", sn.bytes[0], sn.bytes[1]);
    // The pacing is part of the expectation. Transmitter bytes go out 32 ms apart (206, 238, …,
    // 814, then 846 and 878 for the date bytes). Receiver words go out 28 ms apart (1296, 1324, …,
    // 2192).
    const std::vector<std::string> expected = {
        "8 2B AA 5A 33",
        "58 07 01 03 00",
        "66 2B AA 5A 33",
        "116 2A AA 00 00",
        "132 2F AA 00 CC",
        "148 2B AA 5A 33",
        "206 21 AA 08 C0",
        "238 21 AA 09 01",
        "270 21 AA 0A 01",
        "302 21 AA 0B 3F",
        "334 21 AA 0C B0",
        "366 21 AA 0D 01",
        "398 21 AA 0E 01",
        "430 21 AA 0F 4F",
        "462 21 AA 12 CC",
        "494 21 AA 13 33",
        "526 21 AA 14 55",
        "558 21 AA 15 AA",
        "590 21 AA 16 3C",
        "622 21 AA 17 C3",
        "654 21 AA 18 55",
        "686 21 AA 19 AA",
        "718 21 AA 1A 20",
        "750 21 AA 1B DF",
        "782 21 AA 1C 00",
        "814 21 AA 1D FF",
        date[0],
        date[1],
        "910 21 AA 7A 41",
        "942 21 AA 7B 42",
        "974 21 AA 7C 00",
        "1006 21 AA 7D 01",
        "1038 21 AA 7E FF",
        "1070 21 AA 7F FF",
        "1102 23 AA FF 3D",
        "1160 23 AA FF 3D",
        "1218 2C AA 00 00",
        "1268 08 0B 00 00",
        "1268 08 0B 00 00",
        "1268 04 3F 00 00",
        "1296 04 00 B0 4F",
        "1324 04 01 01 FE",
        "1352 04 02 01 FE",
        "1380 04 03 23 DC",
        "1408 04 04 02 FD",
        "1436 04 05 8A 75",
        "1464 04 06 01 FE",
        "1492 04 0F 00 00",
        "1520 04 10 00 00",
        "1548 04 11 00 00",
        "1576 04 12 00 00",
        "1604 04 13 0C F3",
        "1632 04 14 4D 6F",
        "1660 04 15 75 73",
        "1688 04 16 65 00",
        "1716 04 2B 00 00",
        "1744 04 2C 00 00",
        "1772 04 2D 00 00",
        "1800 04 2E 91 6E",
        "1828 04 2F 20 DF",
        "1856 04 30 00 00",
        "1884 04 31 00 00",
        "1912 04 32 00 00",
        "1940 04 33 C0 3F",
        "1968 04 34 01 FE",
        "1996 04 35 01 FE",
        "2024 04 38 5A A5",
        "2052 04 39 38 C7",
        "2080 04 3A 0F F0",
        rxDate,
        "2136 04 3D 41 42",
        "2164 04 3E 00 01",
        "2192 04 3F 00 00",
        "2220 0F CC 33 55",
        "2270 0F CC 33 55",
        "2372 2B AA 5A 33",
        "2430 27 AA 01 1B",
        "2450 07 01 1B 00",
        "2458 2C AA 00 00",
    };
    // Any extra, missing or reordered command, or a changed gap between commands, fails this
    // comparison.
    EXPECT_EQ(commands, expected);
}

TEST(StdSetTx, FailuresLeaveTheGeneratorsWhereTheyWere)
{
    struct Case {
        const char* what;
        void (*fault)(StdStation&);
        std::uint32_t sensorCode; // after the run
    };
    // The first three faults strike after the sensor was read, so its code stays 0x91. Only the
    // powered-off transmitter leaves it at 0.
    const Case cases[] = {
        {"transmitter EEPROM bytes never acknowledged",
         [](StdStation& s) { s.rx.faults().dropTxEepromWrites = sim::Countdown::always(); }, 0x91},
        {"a receiver word that never reads back",
         [](StdStation& s) { s.rx.faults().dropEepromWrites = sim::Countdown::always(); }, 0x91},
        {"the battery level's read of word 47 fails",
         [](StdStation& s) { s.rx.faults().withholdStatus = sim::Countdown::always(devicelink::opcode::kEepromRead); },
         0x91},
        {"transmitter switched off: the sensor read fails and leaves the code undetermined",
         [](StdStation& s) { s.rx.transmitter().powered = false; }, 0},
    };
    // Each case gets a fresh station, so one fault never carries into the next case.
    for (const Case& c : cases) {
        StdStation st;
        c.fault(st);
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, 0) << c.what;
        EXPECT_EQ(st.window.result, (Shown{"FAIL", 0x0000FF})) << c.what;
        EXPECT_EQ(st.state.SensorOptionCode, c.sensorCode) << c.what;
        // These are the seeded positions, whereas after a pass IncNextSN is 2 and IncCurrentRFID
        // is the RFID used. Numbering is never shown, and the settings phase still returns to 0.
        EXPECT_EQ(st.gens.txSerial->IncNextSN(), 1) << c.what;
        EXPECT_EQ(st.gens.rxRfid->IncCurrentRFID(), 0) << c.what;
        EXPECT_EQ(st.window.numberingShown, 0) << c.what;
        EXPECT_EQ(st.state.SettingsPhase, 0) << c.what;
    }
}

// A transmitter byte whose first tries failed and whose later try was
// acknowledged is written: the unit passes with both devices holding what a run
// without the fault leaves, and the generators move on as after any pass.
TEST(StdSetTx, ATransmitterByteAcknowledgedOnALaterTryPasses)
{
    constexpr std::uint8_t kWrite = devicelink::opcode::kRfEepromWrite;
    // A clean run serves as the reference: its write count, both devices' contents and the
    // generators' positions are what each faulty run must match, apart from its extra writes.
    StdStation clean;
    clean.setTx.run();
    ASSERT_EQ(clean.state.RunPassed, 1);

    struct Case {
        const char* what;
        std::function<void(StdStation&, std::optional<testsupport::Later>&)> fault;
    };
    const Case cases[] = {
        // Its polls and their read-backs over RF fail until the transmitter is
        // back; the attempt after that is acknowledged.
        {"the transmitter off at the third byte for a second",
         [](StdStation& s, std::optional<testsupport::Later>& later) {
             s.rx.faults().txOffBeforeSet = {3, kWrite};
             later.emplace(1000, [&s] { s.rx.transmitter().powered = true; });
         }},
        {"the first byte's send refused",
         [](StdStation& s, std::optional<testsupport::Later>&) {
             s.rx.faults().failSets = sim::Countdown::times(1, kWrite);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdStation st;
        // Declared after st, so it is destroyed first; its action holds a reference to st.
        std::optional<testsupport::Later> later;
        c.fault(st, later);
        st.setTx.run();
        // The fault hit: a byte was sent again.
        EXPECT_GT(testsupport::setsOf(st.rx, kWrite), testsupport::setsOf(clean.rx, kWrite));
        EXPECT_EQ(st.state.RunPassed, 1);
        EXPECT_EQ(st.window.result, (Shown{"PASS", 0xFF0000}));
        // Both whole memories must equal the clean run's, so a retried byte may leave no trace
        // except the extra send.
        EXPECT_EQ(st.rx.transmitter().eeprom, clean.rx.transmitter().eeprom);
        EXPECT_EQ(st.rx.firmware().eeprom, clean.rx.firmware().eeprom);
        EXPECT_EQ(st.gens.rxRfid->IncCurrentRFID(), clean.gens.rxRfid->IncCurrentRFID());
        EXPECT_EQ(st.gens.txSerial->IncCurrentSN(), clean.gens.txSerial->IncCurrentSN());
    }
}

TEST(StdSetTx, SensorOptionCodeIsReadOnceAndAgainAfterAFailedRead)
{
    struct Case {
        std::uint8_t sensorId;
        std::uint16_t word46;
    };
    // Sensor ids 0x11 and 0x29 both give word 46 = 0x916E, while 0x30 gives 0x9D62.
    for (const Case c : {Case{0x11, 0x916E}, Case{0x29, 0x916E}, Case{0x30, 0x9D62}}) {
        StdStation st;
        // The first run's read fails: FAIL, the code stays undetermined.
        st.rx.faults().withholdStatus = sim::Countdown::always(kSensorRead);
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, 0);
        EXPECT_EQ(st.state.SensorOptionCode, 0u);

        // With the fault removed, the second run reads the sensor again because the code is still
        // 0 after the failed read.
        st.rx.faults().withholdStatus = {};
        st.rx.transmitter().sensorRegisters[0] = c.sensorId;
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, 1) << int(c.sensorId);
        EXPECT_EQ(st.rx.firmware().eeprom[46], c.word46) << int(c.sensorId);

        // Later runs reuse it, even with another transmitter.
        st.rx.transmitter().sensorRegisters[0] = c.sensorId == 0x30 ? 0x11 : 0x30;
        st.rx.transcript().clear();
        st.setTx.run();
        EXPECT_EQ(testsupport::setsOf(st.rx, kSensorRead), 0);
        EXPECT_EQ(st.rx.firmware().eeprom[46], c.word46);
    }
}

TEST(StdSetTx, LinkCheckPassesOnTheTenthCheckAndFailsAfterTenSilentOnes)
{
    struct Case {
        int silent;
        std::uint8_t passed;
        int checks;
    };
    // The cases pin the limit. No silent checks means one check; nine silent checks pass on the
    // tenth check; ten silent checks fail after exactly ten, with no eleventh.
    for (const Case c : {Case{0, 1, 1}, Case{9, 1, 10}, Case{10, 0, 10}}) {
        StdStation st;
        st.window.silentLinkChecks = c.silent;
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, c.passed) << c.silent;
        EXPECT_EQ(st.window.linkChecks, c.checks) << c.silent;
    }
}

TEST(StdSetTx, RfPowerAndItsResetAfterAPass)
{
    struct Case {
        int item;
        bool resetRf;
        std::uint8_t duringRun; // receiver RF chip register 1 as step 2 writes it
        bool reset;             // both back at 0x1B after the PASS
    };
    // Items 0–3 give the receiver register 0x1B, 0x13, 0x0B and 0x03, and item 7 gives the same as
    // item 3. The reset to 0x1B happens in the cases with resetRf on and item other than 0.
    const Case cases[] = {{0, true, 0x1B, false}, {1, true, 0x13, true}, {2, false, 0x0B, false},
                          {3, true, 0x03, true},  {7, true, 0x03, true}};
    for (const Case c : cases) {
        StdStation st;
        st.window.settings.rfPowerItem = c.item;
        st.window.settings.resetRf = c.resetRf;
        // A value the run would never write, so a reset to 0x1B can be told apart from a register
        // left untouched.
        st.rx.transmitter().rficRegisters[1] = 0x44;
        st.setTx.run();
        ASSERT_EQ(st.state.RunPassed, 1);
        const auto sets = st.sets();
        char first[16];
        std::snprintf(first, sizeof first, "07 01 %02X 00", c.duringRun);
        // The first RF chip register write matches this set. It appears among the sets even if the
        // register is set again later.
        EXPECT_NE(std::find(sets.begin(), sets.end(), std::string(first)), sets.end()) << c.item;
        EXPECT_EQ(st.rx.transmitter().rficRegisters[1], c.reset ? 0x1B : 0x44) << c.item;
        // Without the reset, the receiver keeps the run's value and the transmitter keeps 0x44.
        EXPECT_EQ(st.rx.firmware().rficRegisters[1], c.reset ? 0x1B : c.duringRun) << c.item;
    }
}

TEST(StdSetTx, TransmitterSerialNumberOffLeavesItsBytesAndTheLogFieldEmpty)
{
    StdStation st;
    st.gens.txSerial->SetIsSN(false);
    st.rx.transmitter().eeprom.fill(0xEE);
    st.state.LogSwitch = true;
    // The directory is named per process, so concurrent test processes do not share a log.
    const auto dir = std::filesystem::temp_directory_path() / ("stdrun-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    st.setTx.setLogDirectory(dir);
    st.setTx.run();
    ASSERT_EQ(st.state.RunPassed, 1);
    for (int address = 0x78; address <= 0x7F; ++address)
        EXPECT_EQ(st.rx.transmitter().eeprom[static_cast<std::size_t>(address)], 0xEE) << address;
    EXPECT_EQ(st.window.txSerial, "");

    // The file is named after the day of the station's fixed clock.
    std::ifstream log(dir / "Log" / "2026-12-12.txt");
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    // The fields are: timestamp, dongle text, receiver serial with its dashes removed, then an
    // empty transmitter serial field because serial numbers were switched off.
    EXPECT_EQ(line, "2026-12-12 08:30:05,300101," + [&] {
        std::string rxSn = st.window.rxSerial;
        std::erase(rxSn, '-');
        return rxSn;
    }() + ",");
    std::filesystem::remove_all(dir);
}

TEST(StdSetTx, ResultLogOnlyWhileSwitchedOnAndOnlyForAPass)
{
    const auto dir = std::filesystem::temp_directory_path() / ("stdrun-nolog-" + std::to_string(::getpid()));
    struct Case {
        bool logSwitch;
        bool pass;
        int lines;
    };
    for (const Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        // Cleared for each case, so the lines counted come from this case's run only.
        std::filesystem::remove_all(dir);
        StdStation st;
        st.state.LogSwitch = c.logSwitch;
        st.setTx.setLogDirectory(dir);
        // Ten silent link checks are enough to fail the run, as the link-check test shows.
        if (!c.pass)
            st.window.silentLinkChecks = 10;
        st.setTx.run();
        std::ifstream log(dir / "Log" / "2026-12-12.txt");
        int lines = 0;
        for (std::string line; std::getline(log, line);)
            ++lines;
        EXPECT_EQ(lines, c.lines) << c.logSwitch << c.pass;
    }
    // A log that cannot be written changes no verdict.
    StdStation st;
    st.state.LogSwitch = true;
    // An unwritable path, to show that logging trouble leaves the verdict as it was.
    st.setTx.setLogDirectory("/proc/no-such-folder");
    st.setTx.run();
    EXPECT_EQ(st.window.result, (Shown{"PASS", 0xFF0000}));
    std::filesystem::remove_all(dir);
}

TEST(StdSetTx, KeyboardBindWait)
{
    struct Case {
        const char* what;
        sim::BindTarget target;
        bool unplug;
        bool keyboardProduct;
        std::uint8_t passed;
    };
    const Case cases[] = {
        {"the keyboard binds", sim::BindTarget::Keyboard, false, true, 1},
        {"nobody binds: the soft bind times out", sim::BindTarget::Nobody, false, true, 0},
        {"the receiver is unplugged during the wait", sim::BindTarget::Keyboard, true, true, 0},
        {"a mouse-only product never waits", sim::BindTarget::Nobody, false, false, 1},
    };
    for (const Case& c : cases) {
        StdStation st;
        // The keyboard bind is requested in every case; whether the run waits depends on
        // mouseOnly.
        st.window.settings.keyboardBind = true;
        st.window.settings.mouseOnly = !c.keyboardProduct;
        st.rx.firmware().bindTarget = c.target;
        st.rx.firmware().eeprom.fill(0xEEEE);
        if (c.unplug)
            st.window.bindTimer.setOnTimer([&st] { st.rx.unplug(); st.window.bindTimer.setEnabled(false); });
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, c.passed) << c.what;
        // Whatever the outcome, the run leaves no bind mode set and no bind timer running.
        EXPECT_EQ(st.state.KeyboardBindMode, 0) << c.what;
        EXPECT_FALSE(st.window.softBindRunning()) << c.what;
        // A mouse-only product starts no bind at all and stops no animation.
        EXPECT_EQ(st.window.animationStopped, c.keyboardProduct) << c.what;
        EXPECT_EQ(st.rx.firmware().bindsStarted, c.keyboardProduct ? 1 : 0) << c.what;
        if (c.keyboardProduct) {
            // "Wait" must appear exactly once, even though the bind takes several ticks.
            EXPECT_EQ(std::count(st.window.results.begin(), st.window.results.end(), Shown{"Wait", 0x00FF00}), 1)
                << c.what;
        }
    }
}

TEST(StdSetTx, BatteryLevelStagesTheTransmitterBytesAndWord47)
{
    struct Case {
        int item;
        int word47;  // what the receiver holds; -1: its read fails
        std::uint8_t a;
        int staged47;
    };
    // Item 0 stages 0x40/0xBF and word 0x5FA0, whether the receiver held 0x9F60 or the read
    // failed. Items -1 and 6 stage the same as item 1. Each staged word holds a byte and its
    // complement, such as 0x20DF or 0x03FC.
    const Case cases[] = {
        {0, 0x9F60, 0x40, 0x5FA0}, {1, 0x0000, 0x20, 0x20DF}, {2, 0x0300, 0x00, 0x03FC},
        {-1, 0x0000, 0x20, 0x20DF}, {6, 0x0000, 0x20, 0x20DF}, {0, -1, 0x40, 0x5FA0},
    };
    for (const Case c : cases) {
        StdStation st;
        if (c.word47 < 0)
            st.rx.faults().withholdStatus = sim::Countdown::always(devicelink::opcode::kEepromRead);
        else
            st.rx.firmware().eeprom[47] = static_cast<std::uint16_t>(c.word47);
        // Staging happens only in the Set TX phase (see StdOptionStaging.StagesOnlyInsideSetTx).
        // Clearing the images makes -1 mean unstaged.
        st.state.SettingsPhase = console_std::settingsphase::InSetTx;
        st.images.clear();
        st.options.batteryLevel(c.item);
        EXPECT_EQ(st.images.tx.at(26), c.a) << c.item;
        EXPECT_EQ(st.images.tx.at(27), c.a ^ 0xFF) << c.item;
        EXPECT_EQ(st.images.rx.at(47), c.staged47) << c.item;
        // A failed read of word 47 counts exactly one command failure.
        EXPECT_EQ(st.link.CommandFailed, c.word47 < 0 ? 1 : 0) << c.item;
    }
}

TEST(StdOptionStaging, StagesOnlyInsideSetTx)
{
    // Loading the settings (2) or an operator's click (0) changes no image and sends nothing.
    for (int phase : {0, 2}) {
        StdStation st;
        st.state.SettingsPhase = phase;
        st.images.clear();
        st.options.txOption(console_std::TxOption::PowerSavingOn);
        st.options.batteryLevel(0);
        st.options.cpi(true);
        st.options.customKey(0, 7);
        st.options.receiverType(false);
        // After clear(), -1 marks every position as unstaged; each of the 128 bytes and 64 words
        // must still hold it.
        for (int a = 0; a < 128; ++a)
            EXPECT_EQ(st.images.tx.at(a), -1) << phase << " " << a;
        for (int w = 0; w < 64; ++w)
            EXPECT_EQ(st.images.rx.at(w), -1) << phase << " " << w;
        // Outside Set TX, nothing at all reaches the receiver.
        EXPECT_TRUE(st.rx.transcript().entries().empty()) << phase;
    }
    // Inside Set TX: the byte pair, RF SETUP CPI at once, the custom key with 08 0B.
    StdStation st;
    st.state.SettingsPhase = 1;
    st.images.clear();
    st.options.txOption(console_std::TxOption::PowerSavingLrmWake);
    st.options.cpi(true);
    st.options.customKey(1, 8);
    st.options.receiverType(false);
    // A byte and its complement: 0xC5 ^ 0xFF = 0x3A. Byte 23 is the last one staged, so the RF
    // EEPROM fields show it.
    EXPECT_EQ(st.images.tx.at(22), 0xC5);
    EXPECT_EQ(st.images.tx.at(23), 0x3A);
    EXPECT_EQ(st.rfEepromAddr, 23);
    EXPECT_EQ(st.rfEepromData, 0x3A);
    // Custom key 1 at index 8 stages words 5 and 6. The whole run's transcript writes the same
    // 0x8A75/0x01FE to those words.
    EXPECT_EQ(st.images.rx.at(5), 0x8A75);
    EXPECT_EQ(st.images.rx.at(6), 0x01FE);
    EXPECT_EQ(st.images.rx.at(56), 0xFFFF);
    EXPECT_EQ(st.sets(), (std::vector<std::string>{"2F AA 01 CC", "08 0B 00 00"}));
    EXPECT_EQ(st.rx.transmitter().cpiLevel, 1);
}

TEST(StdRficRegisters, ReceiverRfChipRegisterReadAndWriteOfBothBuilds)
{
    struct Case {
        const devicelink::LinkProfile* profile;
        int tries;                 // CommandRetries
        std::uint32_t readPauseMs; // after each read try
        std::uint32_t writeGapMs;  // between write tries
    };
    // Each build differs in its retry count, its pause after each read try and its gap between
    // write tries.
    for (const Case c : {Case{&devicelink::kStandardBuild, 30, 2, 0}, Case{&devicelink::kBindBuild, 5, 10, 10}}) {
        {
            testsupport::ConnectedLink f{*c.profile};
            f.rx.firmware().rficRegisters[0x01] = 0x1B;
            // The first two reads are withheld and the third answers, so three read sends go out.
            f.rx.faults().withholdStatus = sim::Countdown::times(2);
            const std::uint64_t start = f.clock.now();
            EXPECT_EQ(console::readRficRegister(f.link, 0x01), 0x1B) << c.tries;
            EXPECT_EQ(testsupport::setsOf(f.rx, devicelink::opcode::kRficRead), 3) << c.tries;
            const std::uint32_t exchange = c.profile->hid.setGetPauseMs;
            // For example, the standard build costs 3 × (exchange pause + 2) ms and the bind build
            // 3 × (exchange pause + 10) ms.
            EXPECT_EQ(f.clock.now() - start, 3 * (exchange + c.readPauseMs)) << c.tries;
            EXPECT_EQ(f.link.CommandFailed, 0) << c.tries;
        }
        {
            // Every send refused: the bounded tries, and the failure is not flagged.
            testsupport::ConnectedLink f{*c.profile};
            f.rx.faults().failSets = sim::Countdown::always(devicelink::opcode::kRficWrite);
            const std::uint64_t start = f.clock.now();
            console::writeRficRegister(f.link, 0x01, 0x03);
            EXPECT_EQ(testsupport::setsOf(f.rx, devicelink::opcode::kRficWrite), c.tries) << c.tries;
            // The standard build sends all 30 tries with no gap; the bind build spends 5 × 10 = 50
            // ms.
            EXPECT_EQ(f.clock.now() - start, c.tries * c.writeGapMs) << c.tries;
            EXPECT_EQ(f.link.CommandFailed, 0) << c.tries;
        }
    }
}

TEST(RfidPair, BytesBitSevenAndCheckBytes)
{
    struct Case {
        int r, t;
        const char* dongle;         // edtMseDongleAddr
        std::array<std::uint8_t, 6> bytes;
    };
    // The top byte of each RFID gets bit 7: 0x30 becomes 0xB0 and 0x40 becomes 0xC0, while the
    // dongle text keeps the unmodified receiver RFID.
    const Case cases[] = {
        {0x300101, 0x400101, "300101", {0xB0, 0x01, 0x01, 0xC0, 0x01, 0x01}},
        // A top byte 0x12 shows as 12 and is written as 0x92; 0x9A stays as it is.
        {0x120203, 0x9A0405, "120203", {0x92, 0x02, 0x03, 0x9A, 0x04, 0x05}},
        {0x9A0203, 0x120405, "9A0203", {0x9A, 0x02, 0x03, 0x92, 0x04, 0x05}},
    };
    for (const Case& c : cases) {
        const RfidPair p = console_std::makeRfidPair(c.r, c.t);
        EXPECT_EQ(p.tx, c.t) << std::hex << c.r;
        EXPECT_EQ(p.dongleText, c.dongle) << std::hex << c.r;
        EXPECT_EQ(p.bytes, c.bytes) << std::hex << c.r;
        // For the first case, 0xB0 ^ 0x01 ^ 0x01 ^ 0xFF = 0x4F.
        EXPECT_EQ(p.rxCheck, c.bytes[0] ^ c.bytes[1] ^ c.bytes[2] ^ 0xFF);
        EXPECT_EQ(p.txCheck, c.bytes[3] ^ c.bytes[4] ^ c.bytes[5] ^ 0xFF);
    }
}

// The claim never gives one unit's devices one RFID; a pair that did would be
// the caller's fault, and the transmitter's RFID is never moved on to one
// nothing recorded.
TEST(RfidPairDeathTest, OneRfidForBothDevicesIsAFault)
{
    // 0x120203 and 0x920203 count as one RFID because setting bit 7 turns both into the bytes 0x92
    // 0x02 0x03. EXPECT_DEBUG_DEATH expects death only in debug builds.
    for (const auto& [r, t] : {std::pair{0x300101, 0x300101}, std::pair{0x120203, 0x920203}})
        EXPECT_DEBUG_DEATH((void)console_std::makeRfidPair(r, t), "") << std::hex << r << " " << t;
}

TEST(StdSetTx, EqualRfidsGiveTheTransmitterTheNextValidOneForGood)
{
    struct Case {
        const char* what;
        int start;           // both generators count from here
        bool pass;
        int tx;              // the transmitter's RFID
        int nextTx;          // what the transmitter generator gives next
    };
    // Both generators start at 0x300154. The transmitter ends with 0x300156 and its generator next
    // gives 0x300157, whether the run passes or fails.
    const Case cases[] = {
        {"PASS", 0x300154, true, 0x300156, 0x300157},
        {"FAIL: the RFID written is not handed out again", 0x300154, false, 0x300156, 0x300157},
    };
    for (const Case& c : cases) {
        StdStation st;
        st.gens.rxRfid->SetIncInitRFID(c.start);
        st.gens.txRfid->SetIncInitRFID(c.start);
        if (!c.pass)
            st.window.silentLinkChecks = 10;
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, c.pass ? 1 : 0) << c.what;
        ASSERT_TRUE(st.setTx.rfidPair()) << c.what;
        EXPECT_EQ(st.setTx.rfidPair()->tx, c.tx) << c.what;
        // Transmitter byte 10 is the low byte of its own RFID, so it shows which RFID was actually
        // written.
        EXPECT_EQ(st.rx.transmitter().eeprom[10], c.tx & 0xFF) << c.what;
        EXPECT_EQ(st.gens.txRfid->PeekNextRFID(), c.nextTx) << c.what;
    }
}

// A unit that is refused is refused before anything is sent to it, says why
// (naming the key that is used up), and takes no number from either key: the
// next unit, once the cause is mended, gets the numbers the refused one would
// have got.
TEST(StdSetTx, ARefusedUnitIsSentNothingAndTakesNoNumber)
{
    struct Case {
        const char* what;
        void (*refuse)(stdtest::StdStation&);
        void (*mend)(stdtest::StdStation&);
        const char* says;
    };
    const Case cases[] = {
        {"transmitter serial numbers used up", [](stdtest::StdStation& st) { st.gens.txSerial->SetIncCurrentSN(0xFFFF); },
         [](stdtest::StdStation& st) { st.gens.txSerial->SetIncSNByteCount(3); },
         "Serial numbers used up: TXSNINFO"},
        {"receiver serial numbers used up", [](stdtest::StdStation& st) { st.gens.rxSerial->SetIncCurrentSN(0xFFFF); },
         [](stdtest::StdStation& st) { st.gens.rxSerial->SetIncSNByteCount(3); },
         "Serial numbers used up: RXSNINFO"},
        {"receiver RFIDs used up", [](stdtest::StdStation& st) { st.gens.rxRfid->SetIncCurrentRFID(0x7FFFFE); },
         [](stdtest::StdStation& st) { st.gens.rxRfid->SetIncPrevRFID(0x300100); },
         "RFIDs used up: RXRFIDINFO"},
        {"transmitter RFIDs used up", [](stdtest::StdStation& st) { st.gens.txRfid->SetIncCurrentRFID(0x7FFFFE); },
         [](stdtest::StdStation& st) { st.gens.txRfid->SetIncPrevRFID(0x400100); },
         "RFIDs used up: TXRFIDINFO"},
        {"vendor ID without product ID", [](stdtest::StdStation& st) { st.window.settings.vendorId = 0x1BCF; },
         [](stdtest::StdStation& st) { st.window.settings.productId = 0x053A; }, "Setting Fail: enter both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stdtest::StdStation st;
        c.refuse(st);
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, 0);
        ASSERT_TRUE(st.setTx.refusal());
        // rfind(..., 0) == 0 tests that the refusal text starts with the expected words.
        EXPECT_EQ(st.setTx.refusal()->rfind(c.says, 0), 0u) << *st.setTx.refusal();
        EXPECT_EQ(st.window.result.text, "FAIL");
        // gtest evaluates the streamed message only on failure, and on failure the list is not
        // empty, so front() has an element.
        EXPECT_TRUE(st.sets().empty()) << st.sets().front();
        // A refused unit writes no numbering file at all.
        EXPECT_FALSE(QFile::exists(st.numbering.path())) << "no number stored as taken";
        c.mend(st);
        st.setTx.run();
        EXPECT_EQ(st.state.RunPassed, 1);
        const std::vector<std::string> sent = st.sets();
        ASSERT_FALSE(sent.empty());
        // After the mend, the run starts normally: its first set is the same RF access that opens
        // the whole-run transcript.
        EXPECT_EQ(sent.front().substr(0, 2), "2B") << "the first thing sent is the RF access";
        // Neither key gave the refused unit a number: this one gets the first
        // of each.
        ASSERT_TRUE(st.setTx.rfidPair());
        EXPECT_EQ(st.setTx.rfidPair()->rx, 0x300101);
        EXPECT_EQ(st.setTx.rfidPair()->tx, 0x400101);
    }
}

} // namespace
