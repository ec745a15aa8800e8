#include "console_std/StdKnownDevices.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceSection, ValuesFillSlotsWithVendorAndProductIds)
{
    const struct {
        const char* value;
        std::optional<console::VidPid> slot;
    } cases[] = {
        {"1BCF0600", console::VidPid{0x1BCF, 0x0600}},
        {"1bcf05ce", console::VidPid{0x1BCF, 0x05CE}},
        {"0", console::VidPid{0, 0}},                  // the default: an empty slot
        {"1BCF", console::VidPid{0x1BCF, 0x1BCF}},     // four characters are first and last four at once
        {"053A", console::VidPid{0x053A, 0x053A}},
        {"1BCF0000", console::VidPid{0x1BCF, 0}},      // a zero product ID: the slot stays empty
        {"1bcf-0600", console::VidPid{0x1BCF, 0x0600}}, // only the first and last four count
        {"XYZW0600", std::nullopt},                   // typed by hand, no number
        {"1BCF06G0", std::nullopt},
        {"0x1B0600", std::nullopt},
        {" 1BC0600", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(console_std::deviceSlotFromText(QString::fromLatin1(c.value)), c.slot) << c.value;
    EXPECT_TRUE(console_std::deviceSlotFromText(QStringLiteral("1BCF0000"))->empty());
    EXPECT_FALSE(console_std::deviceSlotFromText(QString::fromUtf8("1BCF06\u00C40")));
}

} // namespace
