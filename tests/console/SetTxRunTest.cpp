/*
 * Drives Set TX on a fresh Station from the production fixture, against a simulated receiver, and
 * checks three things: what is sent, what lands in the receiver's EEPROM, and what run() reports.
 * run() returns no value on success and one of SetTxRun's result texts on failure. Each test
 * alters the window's settings before calling run(), then inspects the set transcript, the
 * simulated firmware, the link's CommandFailed flag and the window's flags. Most tests fill the
 * simulated EEPROM first, so that a word Set TX never wrote can be told apart. The staging read
 * handlers are checked too; their results come back through EEPROM reads.
 */
#include "ProductionFixture.h"

#include "console/KeyLists.h"

#include <gtest/gtest.h>

#include <set>

using namespace testsupport;
using console::StagedWord;

namespace {

// Formats one expected transcript entry as the opcode text followed by three two-digit upper-case
// hex bytes. For example, hex4("04", 3, 0x23, 0xDC) gives "04 03 23 DC".
std::string hex4(const char* op, int a, int b, int c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s %02X %02X %02X", op, a, b, c);
    return text;
}

// The words Set TX stages for typicalSettings(), in ascending word order.
const std::vector<StagedWord> kTypicalWords = {
    {3, 0x23DC}, {4, 0x02FD},  // custom key 1: WWW HOME 0x223
    {5, 0x8A75}, {6, 0x01FE},  // custom key 2: MAIL 0x18A
    {7, 0x807F},               // power-on auto-bind
    {8, 0x0000}, {9, 0x00FF},  // no Fn+P/B, no Fn flags
    {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0},
    {15, 0}, {16, 0}, {17, 0}, {18, 0}, // no IDs of its own
    {19, 0x0CF3}, {20, 0x4D6F}, {21, 0x7573}, {22, 0x6500}, // "Mouse"
    {54, 0},
    {56, 0x5AA5}, // mouse only
    {57, 0x38C7}, {58, 0x0FF0}, // sleep 56, wake-up 15
};

TEST(SetTx, StepsInOrderWithVerifiedWritesAndTwoReloads)
{
    Station st;
    // The 0xEEEE fill lets a skipped word be told from one written as zero, as words 10–18 and 54
    // are for these settings.
    st.rx.firmware().eeprom.fill(0xEEEE);
    EXPECT_EQ(st.setTx.run(), std::nullopt);

    std::vector<std::string> expected = {"19 00 E9 40", "19 01 20 00", "19 02 00 00", "19 03 00 00",
                                         "08 0B 00 00", "08 0B 00 00"};
    for (const StagedWord& w : kTypicalWords) {
        // Each staged word is a write with its value split high byte then low byte, followed by a
        // read of the same word. For word 3 with 0x23DC this gives "04 03 23 DC" and then "03 03
        // 00 00".
        expected.push_back(hex4("04", w.word, w.value >> 8, w.value & 0xFF));
        expected.push_back(hex4("03", w.word, 0, 0));
    }
    expected.insert(expected.end(), {"0F CC 33 55", "0F CC 33 55"});
    EXPECT_EQ(st.sets(), expected);

    // Collects the simulated clock times of the reload sets, so the pause between them can be
    // measured.
    std::vector<std::uint32_t> reloads;
    for (const auto& e : st.rx.transcript().entries())
        if (e.isSet && e.bytes[1] == devicelink::opcode::kReloadParameter)
            reloads.push_back(e.timeMs);
    ASSERT_EQ(reloads.size(), 2u);
    EXPECT_EQ(reloads[1] - reloads[0], console::SetTxRun::ReloadPauseMs);
    // The run also waits a full reload pause after the second reload before returning.
    EXPECT_EQ(st.clock.now(), reloads[1] + console::SetTxRun::ReloadPauseMs);

    const auto& fw = st.rx.firmware();
    EXPECT_EQ(fw.parameterWords, (std::array<std::uint16_t, 4>{0xE940, 0x2000, 0, 0}));
    for (const StagedWord& w : kTypicalWords)
        EXPECT_EQ(fw.eeprom[static_cast<std::size_t>(w.word)], w.value) << w.word;
    // Words 0–2, word 23 just past the name, the words either side of 54, and those past 58 keep
    // the fill.
    for (int word : {0, 1, 2, 23, 47, 55, 59, 63})
        EXPECT_EQ(fw.eeprom[static_cast<std::size_t>(word)], 0xEEEE) << "never written: " << word;
    // These counters come from the simulated firmware itself, not from the transcript.
    EXPECT_EQ(fw.custKeyUpdates, 2);
    EXPECT_EQ(fw.reloads, 2);
    EXPECT_EQ(st.link.CommandFailed, 0);
    EXPECT_FALSE(st.window.keyboardBindVisible);
    EXPECT_TRUE(st.window.vidPidCleared);

    // The read handlers see what was written.
    EXPECT_EQ(st.staging.readProductName(), "Mouse");
    // readByteWord gives the high byte of word 19 as hex: 0x0CF3 reads as "0C". readProductName
    // decodes words 20–22 using that length byte.
    EXPECT_EQ(st.staging.readByteWord(19), "0C");
}

// Each case runs Set TX on its own fresh station, names the words it must write with their values,
// and names the words that must keep the fill.
TEST(SetTx, SettingVariantsOnTheDevice)
{
    struct Case {
        const char* what;
        void (*change)(console::ProductSettings&);
        std::vector<StagedWord> written;
        std::vector<int> notWritten;
    };
    // A name of blanks writes only word 19, as zero. A custom-key index of -1 skips words 3–6
    // altogether.
    const Case cases[] = {
        {"IDs of its own", [](auto& s) { s.vendorId = 0x1BCF; s.productId = 0x05AA; },
         {{15, 0x1BE4}, {16, 0xCF30}, {17, 0x05FA}, {18, 0xAA55}}, {}},
        {"empty name", [](auto& s) { s.productName = "   "; }, {{19, 0x0000}}, {20, 21}},
        {"keyboard and mouse, auto-bind off", [](auto& s) { s.mouseOnly = false; s.powerOnBind = false; },
         {{56, 0xFFFF}, {7, 0x00FF}}, {}},
        {"no custom key selected", [](auto& s) { s.customKey1Index = -1; s.customKey2Index = -1; }, {},
         {3, 4, 5, 6}},
        {"Fn keys on", [](auto& s) {
             s.fn.enabled = true;
             s.fn.pauseBreak = true;
             s.fn.pressIndex = 1;
             // Key indexes 2 and 3 land in word 11 as 0xC1 and 0xC2, so index n gives 0xBF + n.
             // Index 64 in the twelfth slot gives the 0xFF low byte of word 10.
             s.fn.breakIndex = 64;
             s.fn.keys[0] = 2;
             s.fn.keys[1] = 3;
             s.fn.keys[11] = 64;
         },
         {{9, 0x18E7}, {8, 0xC0FF}, {11, 0xC1C2}, {10, 0x00FF}, {54, 0}}, {}},
        {"Fn pairs off but other flags on", [](auto& s) { s.fn.uio = true; s.fn.keys[0] = 2; },
         {{9, 0x20DF}, {11, 0}}, {}},
        {"sleep and wake-up at their ends", [](auto& s) { s.sleepPeriod = 200; s.wakeupPeriod = 3; },
         {{57, 0xC837}, {58, 0x03FC}}, {}},
    };
    for (const Case& c : cases) {
        Station st;
        st.rx.firmware().eeprom.fill(0xEEEE);
        // The change goes into the window's settings, which run() reads when it stages the words.
        c.change(st.window.settings);
        EXPECT_EQ(st.setTx.run(), std::nullopt) << c.what;
        for (const StagedWord& w : c.written)
            EXPECT_EQ(st.rx.firmware().eeprom[static_cast<std::size_t>(w.word)], w.value)
                << c.what << " word " << w.word;
        for (int word : c.notWritten)
            EXPECT_EQ(st.rx.firmware().eeprom[static_cast<std::size_t>(word)], 0xEEEE) << c.what << " word " << word;
    }
}

TEST(SetTx, SelfCpiAsksTheSensorHandlersForCodes)
{
    Station st;
    // With self CPI on, the window's sensor handler runs once and its codes fill parameter words
    // 1–3. A default station runs it zero times.
    st.window.settings.parameters.selfCpi = true;
    EXPECT_EQ(st.setTx.run(), std::nullopt);
    EXPECT_EQ(st.window.selfCpiRuns, 1);
    EXPECT_EQ(st.rx.firmware().parameterWords, (std::array<std::uint16_t, 4>{0xE940, 0x2110, 0x2030, 0x4006}));

    Station off;
    EXPECT_EQ(off.setTx.run(), std::nullopt);
    EXPECT_EQ(off.window.selfCpiRuns, 0);
}

TEST(SetTx, FailedWriteIsReportedAndTheFlagStartsClear)
{
    Station st;
    st.link.CommandFailed = 1; // left from an earlier command
    // A flag left set by an earlier command is cleared at the start, so a run that succeeds ends
    // with it at 0.
    EXPECT_EQ(st.setTx.run(), std::nullopt);
    EXPECT_EQ(st.link.CommandFailed, 0);

    // A lost write of a word that held something else reads back wrong.
    st.rx.firmware().eeprom.fill(0xEEEE);
    // Clearing the transcript makes the counts below cover only the second run.
    st.rx.transcript().clear();
    // Drops the next five EEPROM writes. Because the fill differs from every staged value, each
    // read-back mismatches, and five failed tries on the first word end the run with FailedText.
    st.rx.faults().dropEepromWrites = sim::Countdown::times(5, devicelink::opcode::kEepromWrite);
    EXPECT_EQ(st.setTx.run(), std::string(console::SetTxRun::FailedText));
    EXPECT_EQ(st.link.CommandFailed, 1);
    // The first word that failed ends Set TX: its five tries, no later word, no reload.
    EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kEepromWrite), 5);
    EXPECT_EQ(testsupport::setsOf(st.rx, devicelink::opcode::kReloadParameter), 0);
    // Collects the distinct word indexes of every write; all five tries must target the same word.
    std::set<int> wordsWritten;
    for (const auto& e : st.rx.transcript().entries())
        if (e.isSet && e.bytes[1] == devicelink::opcode::kEepromWrite)
            wordsWritten.insert(e.bytes[2]);
    EXPECT_EQ(wordsWritten.size(), 1u);
}

TEST(SetTx, HalfFilledIdPairIsRefusedBeforeAnythingIsSent)
{
    // A VID without a PID, or a PID without a VID, is refused with HalfIdResultText before any
    // entry reaches the transcript. The window's fields are left untouched.
    for (auto [vid, pid] : {std::pair{0x1BCF, 0}, std::pair{0, 0x05AA}}) {
        Station st;
        st.window.settings.vendorId = vid;
        st.window.settings.productId = pid;
        EXPECT_EQ(st.setTx.run(), std::string(console::SetTxRun::HalfIdResultText));
        EXPECT_TRUE(st.rx.transcript().entries().empty());
        EXPECT_FALSE(st.window.vidPidCleared);
        EXPECT_EQ(st.window.settings.vendorId, vid);
    }
}

TEST(SetTx, WithoutDeviceNothingIsSentAndTheWFamilyStagesNothing)
{
    Station st;
    // With the device closed and no current VID/PID, run() fails without sending anything.
    st.link.closeDevice();
    st.link.CurrentVidPid = {};
    st.window.settings.vendorId = 0x1BCF;
    st.window.settings.productId = 0x05AA;
    EXPECT_EQ(st.setTx.run(), std::string(console::SetTxRun::FailedText));
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    // Words 15–20, which run() would stage from the IDs and the name, stay NotWritten. Words 56
    // and 3, staged earlier by the change handlers, already hold their values.
    for (int word : {15, 16, 17, 18, 19, 20})
        EXPECT_EQ(st.RxEepromImage.at(word), console::EepromImage::NotWritten) << word;
    // The change handlers stage regardless.
    EXPECT_EQ(st.RxEepromImage.at(56), console::ReceiverTypeMouseOnly);
    EXPECT_EQ(st.RxEepromImage.at(3), 0x23DC);
    // With no device, the read handler gives an empty text for word 19.
    EXPECT_EQ(st.staging.readByteWord(19), "");
}

TEST(RxStaging, ReadHandlersShowFailures)
{
    Station st;
    // With every EEPROM read withholding its status, readByteWord returns "FFFFFF" instead of the
    // word's byte.
    st.rx.faults().withholdStatus = sim::Countdown::always(devicelink::opcode::kEepromRead);
    EXPECT_EQ(st.staging.readByteWord(15), "FFFFFF");
}

} // namespace
