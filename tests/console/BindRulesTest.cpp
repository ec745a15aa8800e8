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

TEST(BindRules, DetectionLooks)
{
    // Each look stands for what was present; equal numbers, the same receivers.
    struct Case {
        int look1, look2, look3, look4, last;
        bool act;
        int present;
    };
    const Case cases[] = {
        {5, 6, 6, 6, 5, false, 6}, // first pair differs: not stable
        {5, 5, 6, 7, 5, false, 6}, // second pair differs
        {5, 5, 6, 6, 5, true, 6},  // stable, changed: uses the second pair
        {6, 6, 6, 6, 6, false, 6}, // stable, unchanged
        {0, 0, 0, 0, 3, true, 0},  // everything unplugged
    };
    for (const auto& c : cases) {
        const auto d = decideDetection(c.look1, c.look2, c.look3, c.look4, c.last);
        EXPECT_EQ(d.act, c.act) << c.look1 << c.look2 << c.look3 << c.look4;
        if (d.act) {
            EXPECT_EQ(d.present, c.present);
        }
    }
}

} // namespace
