#include "console_std/StdKnownDevices.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceSection, ValuesFillSlotsWithVendorAndProductIds)
{
    const struct {
        const char* value;
        console::VidPid slot;
    } cases[] = {
        {"1BCF0600", {0x1BCF, 0x0600}},
        {"1bcf05ce", {0x1BCF, 0x05CE}},
        {"0", {}},       // the default: empty
        {"", {}},
        {"1BCF", {0x1BCF, 0x1BCF}}, // four characters are first and last four at once
        {"1BCF0000", {0x1BCF, 0}},  // a zero product ID: the slot stays empty
        {"XYZW0600", {}},           // typed by hand, no number: empty, no crash
        {"1BCF06G0", {}},
    };
    for (const auto& c : cases) {
        const console::VidPid slot = console_std::deviceSlotFromText(QString::fromLatin1(c.value));
        EXPECT_EQ(slot, c.slot) << c.value;
    }
    EXPECT_TRUE(console_std::deviceSlotFromText(QStringLiteral("1BCF0000")).empty());
}

} // namespace
