#include "numbering/RandomRfidSequence.h"

#include "numbering/RfidBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using numbering::RandomRfidSequence;

// Every one of the 2^23 device RFIDs comes exactly once, then the sequence is used up.
TEST(RandomRfidSequenceTest, CoversEveryRfidOnceThenEnds)
{
    RandomRfidSequence sequence(12345);
    std::vector<std::uint8_t> seen(numbering::RfidTopBit);
    std::uint32_t bad = 0;
    for (std::uint32_t i = 0; i < numbering::RfidTopBit; ++i) {
        const auto r = sequence.draw();
        if (!r || *r >= numbering::RfidSpace || seen[*r & (numbering::RfidTopBit - 1)]++ != 0)
            ++bad;
    }
    EXPECT_EQ(bad, 0u);
    EXPECT_TRUE(sequence.usedUp());
    EXPECT_FALSE(sequence.draw().has_value());
}

// Whether a number was drawn is known without a list of the draws, for a place
// taken from the settings file as well.
TEST(RandomRfidSequenceTest, KnowsWhatItDrew)
{
    const auto place = RandomRfidSequence::fromText("00000000DEADBEEF,5000");
    ASSERT_TRUE(place);
    RandomRfidSequence sequence = *place;
    RandomRfidSequence from(0xDEADBEEF);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 5000; ++i)
        drawn.push_back(*from.draw());
    std::vector<std::uint32_t> next;
    for (int i = 0; i < 5000; ++i)
        next.push_back(*from.draw());
    int wrong = 0;
    for (const std::uint32_t r : drawn)
        wrong += !sequence.drew(r) + !sequence.drew(r ^ numbering::RfidTopBit);
    for (const std::uint32_t r : next)
        wrong += sequence.drew(r);
    EXPECT_EQ(wrong, 0);
    (void)sequence.draw();
    EXPECT_TRUE(sequence.drew(next[0]));
    EXPECT_FALSE(sequence.drew(next[1]));
}

TEST(RandomRfidSequenceTest, SeedsGiveDifferentSequences)
{
    RandomRfidSequence a(1);
    RandomRfidSequence b(2);
    RandomRfidSequence again(1);
    int same = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto x = a.draw();
        same += x == b.draw();
        EXPECT_EQ(x, again.draw());
    }
    EXPECT_LT(same, 5);
}

} // namespace
