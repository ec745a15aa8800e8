#include "console/BindRules.h"

#include <gtest/gtest.h>

using namespace console;

namespace {

TEST(BindRules, StatusValidityAndLink)
{
    EXPECT_FALSE(bindStatusValid(0x01));
    EXPECT_TRUE(bindStatusValid(0x02));
    EXPECT_TRUE(bindStatusValid(0x52));
    EXPECT_FALSE(bindStatusValid(0x53));
    EXPECT_FALSE(bindStatusValid(0x00));
    EXPECT_TRUE(transmitterLinkUp(0xBB));
    EXPECT_TRUE(transmitterLinkUp(0x33));
    EXPECT_FALSE(transmitterLinkUp(0x00));
    EXPECT_FALSE(transmitterLinkUp(0xCC));
}

TEST(BindRules, PassDecision)
{
    struct Case {
        std::uint8_t mouse, keyboard;
        BindOutcome want;
    };
    // Saved IDs are 0x10 (mouse) and 0x20 (keyboard).
    const Case cases[] = {
        {0x11, 0x20, BindOutcome::MousePass},
        {0x10, 0x21, BindOutcome::KeyboardPass},
        {0x11, 0x21, BindOutcome::Undecided},
        {0x10, 0x20, BindOutcome::Undecided},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideBind(0x10, 0x20, c.mouse, c.keyboard), c.want)
            << int(c.mouse) << "," << int(c.keyboard);
}

// The receivers-present rule on a tick's stable looks: which receivers plugged
// in or pulled out make it act, which typed pairs do not, and what it compares
// with from then on.
TEST(BindRules, DetectionActsOnReceiversPluggedInOrPulledOutNotOnATypedPair)
{
    using devicelink::PresentInterface;
    const std::array<VidPid, 2> table{{{0x1BCF, 0x053A}, {}}};
    const PresentInterface rx{"/dev/hidraw1", "0003:1BCF:053A.0001", 0x1BCF, 0x053A};
    // The same node and IDs after a pull-out and a plug-in: only the name is new.
    const PresentInterface rxAgain{"/dev/hidraw1", "0003:1BCF:053A.0004", 0x1BCF, 0x053A};
    const PresentInterface deniedRx{"/dev/hidraw3", "0003:1BCF:053A.0005", 0x1BCF, 0x053A, true};
    // A receiver only the typed pair 1BCF:7777 makes known.
    const PresentInterface custom{"/dev/hidraw1", "0003:1BCF:7777.0002", 0x1BCF, 0x7777};
    // Another HID device: an operator's mouse.
    const PresentInterface mouse{"/dev/hidraw2", "0003:046D:C077.0003", 0x046D, 0xC077};
    // Another device again: the mouse pulled out and plugged in again.
    const PresentInterface mouseAgain{"/dev/hidraw2", "0003:046D:C077.0006", 0x046D, 0xC077};
    const VidPid none;
    const VidPid mousePair{0x046D, 0xC077};
    struct Case {
        const char* what;
        ReceiversPresent look; // what each of the four looks saw
        ReceiversPresent last;
        VidPid typed;
        ReceiversPresent inView; // the plug-ins connected or set up
        bool act;
        ReceiversPresent present;
    } cases[] = {
        {"the receiver stays", {rx}, {rx}, none, {rx}, false, {rx}},
        {"pulled out and plugged in again", {rxAgain}, {rx}, none, {rx}, true, {rxAgain}},
        {"pulled out", {}, {rx}, none, {rx}, true, {}},
        {"its own pair typed", {rx}, {rx}, {0x1BCF, 0x053A}, {rx}, false, {rx}},
        {"another device's pair typed while the receiver stays", {rx, mouse}, {rx}, mousePair, {rx}, false,
         {rx, mouse}},
        {"that device, there at the last change, pulled out while the receiver stays", {rx}, {rx, mouse}, mousePair,
         {rx}, false, {rx}},
        {"that device, there at the last change, plugged in again while the receiver stays", {rx, mouseAgain},
         {rx, mouse}, mousePair, {rx}, false, {rx, mouseAgain}},
        {"that pair typed, the receiver pulled out", {mouse}, {rx}, mousePair, {rx}, true, {mouse}},
        {"that pair typed, no receiver present", {mouse}, {}, mousePair, {}, true, {mouse}},
        {"that pair typed, only a receiver this user may not open", {deniedRx, mouse}, {deniedRx}, mousePair, {},
         true, {deniedRx, mouse}},
        {"the pair of the connected receiver typed away, it stays", {custom}, {custom}, none, {custom}, false,
         {custom}},
        {"the pair typed away, its receiver pulled out", {}, {custom}, none, {custom}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DetectionDecision d =
            decideDetection({c.look, c.look, c.look, c.look}, c.last, table, c.typed, c.inView);
        EXPECT_TRUE(d.stable);
        EXPECT_EQ(d.act, c.act);
        EXPECT_EQ(d.present, c.present);
    }
    // Looks that disagree within a pair decide nothing.
    EXPECT_FALSE(decideDetection({ReceiversPresent{rx}, {}, {rxAgain}, {rxAgain}}, {rx}, table, none, {rx}).act);
    EXPECT_FALSE(decideDetection({ReceiversPresent{rx}, {rx}, {rxAgain}, {}}, {rx}, table, none, {rx}).act);
}

} // namespace
