#include "platform/HidDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using platform::featureReportByteLength;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The receiver's command interface: one vendor-defined 8-byte feature report, ID 1.
const Bytes kVendorFeatureWithId = {
    0x06, 0x00, 0xFF,       // Usage Page (Vendor 0xFF00)
    0x09, 0x01,             // Usage (1)
    0xA1, 0x01,             // Collection (Application)
    0x85, 0x01,             //   Report ID (1)
    0x09, 0x02,             //   Usage (2)
    0x15, 0x00,             //   Logical Minimum (0)
    0x26, 0xFF, 0x00,       //   Logical Maximum (255)
    0x75, 0x08,             //   Report Size (8)
    0x95, 0x08,             //   Report Count (8)
    0xB1, 0x02,             //   Feature (Data, Variable, Absolute)
    0xC0,                   // End Collection
};

// The same report on a device that numbers no reports.
const Bytes kVendorFeatureWithoutId = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
    0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00,
    0x75, 0x08, 0x95, 0x08, 0xB1, 0x02,
    0xC0,
};

// The boot protocol mouse: three buttons, X and Y, inputs only.
const Bytes kBootMouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,             // Generic Desktop, Mouse, Application
    0x09, 0x01, 0xA1, 0x00,                         //   Pointer, Physical
    0x05, 0x09, 0x19, 0x01, 0x29, 0x03,             //     Buttons 1..3
    0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, //     3 x 1 bit
    0x81, 0x02,                                     //     Input (Data, Variable, Absolute)
    0x95, 0x01, 0x75, 0x05, 0x81, 0x01,             //     5 bits padding
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31,             //     X, Y
    0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, //     2 x 8 bits, -127..127
    0x81, 0x06,                                     //     Input (Data, Variable, Relative)
    0xC0, 0xC0,
};

// A receiver's keyboard interface: keyboard (ID 1, with LED output), consumer
// control (ID 2), system control (ID 3) and a vendor collection with two feature
// reports: ID 5 of 3 bytes + 4 bits + 4 bits padding = 4 bytes, ID 6 of 12 bits.
const Bytes kCompositeKeyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01,
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02,
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01,
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x05, 0x07, 0x19, 0x00, 0x2A, 0xFF, 0x00,
    0x81, 0x00,
    0xC0,
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02,
    0x15, 0x00, 0x26, 0xFF, 0x03, 0x19, 0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00,
    0xC0,
    0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x85, 0x03,
    0x19, 0x81, 0x29, 0x83, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x03, 0x81, 0x02,
    0x95, 0x05, 0x81, 0x01,
    0xC0,
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x05,
    0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x03, 0x09, 0x02, 0xB1, 0x02,
    0x75, 0x01, 0x95, 0x04, 0x09, 0x03, 0xB1, 0x02,
    0x95, 0x04, 0xB1, 0x01,
    0x85, 0x06, 0x75, 0x0C, 0x95, 0x01, 0x09, 0x04, 0xB1, 0x02,
    0xC0,
};

Bytes withInserted(Bytes base, std::size_t at, const Bytes& items)
{
    base.insert(base.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
    return base;
}

struct Case {
    const char* name;
    Bytes descriptor;
    std::optional<std::uint16_t> expected;
};

TEST(HidDescriptorTest, FeatureReportLengthOfRealDescriptors)
{
    const Case cases[] = {
        {"vendor 8-byte feature with report ID", kVendorFeatureWithId, 9},
        // The class driver counts a report ID byte of 0 in front also here.
        {"vendor 8-byte feature without report ID", kVendorFeatureWithoutId, 9},
        {"boot mouse, no feature report", kBootMouse, 0},
        // Per report ID, items summed, the longest report wins: not the sum of all
        // feature items (7) and not the longest single item (4).
        {"composite keyboard", kCompositeKeyboard, 5},
        {"empty descriptor", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(featureReportByteLength(c.descriptor), c.expected) << c.name;
}

TEST(HidDescriptorTest, LongItemsAndGlobalStack)
{
    // Position just after the Feature item of the vendor descriptor.
    const std::size_t afterFeature = kVendorFeatureWithId.size() - 1;
    const Case cases[] = {
        // A long item is skipped whole: its data would read as another feature item.
        {"long item skipped", withInserted(kVendorFeatureWithId, afterFeature, {0xFE, 0x02, 0x10, 0xB1, 0x02}), 9},
        {"long item with no data", withInserted(kVendorFeatureWithId, afterFeature, {0xFE, 0x00, 0x10}), 9},
        // Push keeps ID 1 with 8 x 8 bits; ID 2 gets 16 bits; Pop brings ID 1 back,
        // whose second feature item makes it 16 bytes.
        {"push and pop restore the globals",
         withInserted(kVendorFeatureWithId, afterFeature,
                      {0xA4, 0x85, 0x02, 0x75, 0x10, 0x95, 0x01, 0xB1, 0x02, 0xB4, 0xB1, 0x02}),
         17},
        {"pop without push", withInserted(kVendorFeatureWithId, afterFeature, {0xB4}), std::nullopt},
        {"pushes nested too deep", Bytes(17, 0xA4), std::nullopt},
        {"pushes as deep as allowed", Bytes(16, 0xA4), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(featureReportByteLength(c.descriptor), c.expected) << c.name;
}

TEST(HidDescriptorTest, MalformedDescriptorsAreRefusedWithoutOverRead)
{
    const Case cases[] = {
        {"short item cut off", {0x06, 0x00}, std::nullopt},
        {"four-byte item cut off", {0x77, 0x01, 0x02, 0x03}, std::nullopt},
        {"long item header cut off", {0xFE, 0x05}, std::nullopt},
        {"long item data cut off", {0xFE, 0x05, 0x10, 0x01, 0x02}, std::nullopt},
        {"report ID 0", {0x85, 0x00, 0x75, 0x08, 0x95, 0x01, 0xB1, 0x02}, std::nullopt},
        {"report ID above 255", {0x86, 0x00, 0x01, 0x75, 0x08, 0x95, 0x01, 0xB1, 0x02}, std::nullopt},
        {"report of 2^32 x 2^32 bits",
         {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0xB1, 0x02}, std::nullopt},
        // 0xFFFE data bytes plus the ID byte is the longest length 16 bits can hold.
        {"longest report that fits", {0x75, 0x08, 0x96, 0xFE, 0xFF, 0xB1, 0x02}, 0xFFFF},
        {"one byte longer", {0x75, 0x08, 0x96, 0xFF, 0xFF, 0xB1, 0x02}, std::nullopt},
        {"items adding up past the limit",
         {0x75, 0x08, 0x96, 0x00, 0x80, 0xB1, 0x02, 0xB1, 0x02}, std::nullopt},
    };
    for (const Case& c : cases) {
        // An exact-size heap copy lets AddressSanitizer catch any read past the end.
        const auto copy = std::make_unique<std::uint8_t[]>(c.descriptor.size());
        std::copy(c.descriptor.begin(), c.descriptor.end(), copy.get());
        EXPECT_EQ(featureReportByteLength({copy.get(), c.descriptor.size()}), c.expected) << c.name;
    }
    // Every prefix of a real descriptor is parsed or refused, never over-read.
    for (std::size_t n = 0; n <= kCompositeKeyboard.size(); ++n) {
        const auto copy = std::make_unique<std::uint8_t[]>(n);
        std::copy_n(kCompositeKeyboard.begin(), n, copy.get());
        (void)featureReportByteLength({copy.get(), n});
    }
}

} // namespace
