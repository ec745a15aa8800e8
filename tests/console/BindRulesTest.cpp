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

TEST(BindRules, DetectionCounts)
{
    struct Case {
        int c1, c2, c3, c4, last;
        bool act;
        int count;
    };
    const Case cases[] = {
        {5, 6, 6, 6, 5, false, 6}, // first pair differs: not stable
        {5, 5, 6, 7, 5, false, 6}, // second pair differs
        {5, 5, 6, 6, 5, true, 6},  // stable, changed: uses the second pair
        {6, 6, 6, 6, 6, false, 6}, // stable, unchanged
        {0, 0, 0, 0, 3, true, 0},  // everything unplugged
    };
    for (const auto& c : cases) {
        const auto d = decideDetection(c.c1, c.c2, c.c3, c.c4, c.last);
        EXPECT_EQ(d.act, c.act) << c.c1 << c.c2 << c.c3 << c.c4;
        if (d.act) {
            EXPECT_EQ(d.count, c.count);
        }
    }
}

} // namespace
