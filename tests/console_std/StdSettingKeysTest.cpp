/*
 * Checks the standard build's setting helpers. It covers how a device value string becomes a
 * known-device slot and how the Device section of an ini file fills the table. It also covers how
 * the battery setting picks a list index, when an ID pair counts as filled, and the defaults used
 * when no settings file exists. Each test builds its own inputs, so they share no state.
 */
#include "console_std/StdSettingKeys.h"

#include "platform/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace console_std;

namespace {

TEST(StdSettingKeys, DeviceValues)
{
    struct Case {
        const char* value;
        std::optional<console::VidPid> slot;
    };
    // A four-digit value gives the same number for VID and PID. Lower-case digits and a dash
    // between the halves are accepted. A non-hex character or an empty string gives no slot.
    const Case cases[] = {
        {"1BCF0600", console::VidPid{0x1BCF, 0x0600}},
        {"053A", console::VidPid{0x053A, 0x053A}},
        {"0", console::VidPid{0, 0}}, // the default: an empty slot
        {"1bcf-0600", console::VidPid{0x1BCF, 0x0600}},
        {"XYZ10600", std::nullopt},
        {"1BCF06G0", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceSlotFromValue(c.value), c.slot) << c.value;
}

TEST(StdSettingKeys, DeviceSectionFillsSlotsSevenToTwentyAndSkipsBadValues)
{
    QTemporaryDir dir;
    platform::IniFile file(dir.filePath("TX.ini"));
    // Key "0" lands in table[7] and key "13" in table[20], because keys are offset by seven.
    ASSERT_TRUE(file.writeString("Device", "0", "1BCF0600"));
    ASSERT_TRUE(file.writeString("Device", "1", "not hex"));
    ASSERT_TRUE(file.writeString("Device", "13", "053A"));
    StdKnownDeviceTable table{};
    // The built-in devices are copied in first, so table[6] still holds its built-in pair after
    // loading.
    std::copy(StdBuiltinDevices.begin(), StdBuiltinDevices.end(), table.begin());
    // Slot 8 is prefilled so the test can show that the bad value under key "1" clears it rather
    // than leaving the old pair.
    table[8] = {0x1111, 0x2222}; // a bad value leaves its slot empty
    loadDeviceSection(file, table);
    EXPECT_EQ(table[6], (console::VidPid{0x1BCF, 0x05CE}));
    EXPECT_EQ(table[7], (console::VidPid{0x1BCF, 0x0600}));
    EXPECT_TRUE(table[8].empty());
    EXPECT_TRUE(table[9].empty());
    EXPECT_EQ(table[20], (console::VidPid{0x053A, 0x053A}));
    // No key 14 exists, so slot 21 stays empty.
    EXPECT_TRUE(table[21].empty());
}

TEST(StdSettingKeys, ValueRules)
{
    struct Bty {
        int value, index;
    };
    // Values 0, 1, 2 and 7 map to themselves, while 9 and -1 fall back to index 6.
    for (const Bty c : {Bty{0, 0}, Bty{1, 1}, Bty{2, 2}, Bty{7, 7}, Bty{9, 6}, Bty{-1, 6}})
        EXPECT_EQ(batteryIndexFromSetting(c.value), c.index) << c.value;
    // No file at all: index 6, which the three-item list cannot show: Set TX stages 2.0 V.
    EXPECT_EQ(batteryIndexFromSetting(stdSettingKey(StdSetting::BTY).intDefault), 6);

    struct Ids {
        int vid, pid;
        bool filled;
    };
    // A pair counts as filled only when both VID and PID are nonzero.
    for (const Ids c : {Ids{0x1BCF, 0x0600, true}, Ids{0x1BCF, 0, false}, Ids{0, 0x0600, false}, Ids{0, 0, false}})
        EXPECT_EQ(vidPidFromSettings(c.vid, c.pid).filled, c.filled) << c.vid << " " << c.pid;
}

TEST(StdSettingKeys, NoFileDefaults)
{
    struct Case {
        StdSetting key;
        int intDefault;
    };
    const Case cases[] = {
        {StdSetting::MouseOnly, 1}, {StdSetting::SoftISS, 1}, {StdSetting::CPI, 0},   {StdSetting::Wakeup, 0},
        {StdSetting::PowerSaving, 0}, {StdSetting::RFPower, 3}, {StdSetting::ResetRF, 1}, {StdSetting::Sleep, 56},
        {StdSetting::WakeupPeriod, 15}, {StdSetting::KBind, 0}, {StdSetting::EnabledZEPH, 0},
    };
    for (const Case c : cases)
        EXPECT_EQ(stdSettingKey(c.key).intDefault, c.intDefault) << stdSettingKey(c.key).name;
    EXPECT_EQ(stdSettingKey(StdSetting::PName).textDefault, "USB 2.4G Wireless Desktop");
}

} // namespace
