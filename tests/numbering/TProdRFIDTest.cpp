#include "numbering/TProdRFID.h"

#include "numbering/RfidBytes.h"

#include "numbering/RandomRfidSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using numbering::isValidRfid;

std::unique_ptr<TProdRFID> counting(int init)
{
    auto rfid = std::make_unique<TProdRFID>(); // zeroed: incrementing
    rfid->SetIncInitRFID(init);
    return rfid;
}

TEST(TProdRFIDTest, Defaults)
{
    const auto made = TProdRFID::Create();
    EXPECT_TRUE(made->IsRandom());
    EXPECT_EQ(made->IncInitRFID(), 0);
    EXPECT_EQ(made->IncPrevRFID(), 0);
    EXPECT_EQ(made->IncCurrentRFID(), 0);
    const TProdRFID zero;
    EXPECT_FALSE(zero.IsRandom());
}

TEST(TProdRFIDTest, ByteTest)
{
    struct Case {
        int r;
        bool valid;
    };
    const std::vector<Case> cases{
        {0x000101, true},  {0x000100, false}, {0x000001, false}, {0x010155, false}, {0x010156, true},
        {0x015A01, false}, {0x0101A5, false}, {0x01AA01, false}, {0x0101F0, false}, {0x01FF01, false},
        {0x010F01, false}, {0x250101, false}, {0x2A0101, false}, {0x700101, false}, {0x7F0101, false},
        {0x260101, true},  {0x800101, true},  {0xA50101, false}, {0xFEFEFE, true},  {0xFF0101, false},
        {0x110101, false}, {0x150101, false}, {0x190101, false}, {0x1C0101, false}, {0x210101, false},
        {0x290101, false}, {0x120101, true},  {-1, false},       {0x1000101, false},
        // The reserved top bytes as the devices see them, in the upper half.
        {0x910101, false}, {0x950101, false}, {0x990101, false}, {0x9C0101, false}, {0xA10101, false},
        {0xA90101, false}, {0x920101, true},  {0xA20101, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidRfid(c.r), c.valid) << std::hex << c.r;
}

// A random draw that the devices would read with a reserved top byte is drawn
// again, as one with a forbidden byte is; it is never shifted onto the next top
// byte, which would make it another draw of the sequence.
TEST(TProdRFIDTest, RandomDrawsWithAReservedTopByteAreDrawnAgain)
{
    // Why the devices refuse a draw, read from its bytes as they see them (the
    // top byte with bit 7 set); nothing when they take it.
    const auto refused = [](std::uint32_t r) -> const char* {
        const std::uint8_t seen[] = {static_cast<std::uint8_t>((r >> 16) | 0x80), static_cast<std::uint8_t>(r >> 8),
                                     static_cast<std::uint8_t>(r)};
        for (const std::uint8_t b : seen)
            for (const std::uint8_t forbidden : {0x00, 0x0F, 0x55, 0x5A, 0xA5, 0xAA, 0xF0, 0xFF})
                if (b == forbidden)
                    return "a forbidden byte";
        for (const std::uint8_t reserved : {0x91, 0x95, 0x99, 0x9C, 0xA1, 0xA9})
            if (seen[0] == reserved)
                return "a reserved top byte";
        return nullptr;
    };
    const numbering::RandomRfidSequence seeded(0x5EED);
    // The sequence's draws up to one of each reserved top byte in the upper half
    // refused for that alone.
    std::vector<std::uint32_t> draws;
    std::map<std::uint32_t, std::uint32_t> reserved; // top byte on the devices -> the draw
    for (auto walk = seeded; reserved.size() < numbering::RfidReservedTopBytes.size();) {
        const std::uint32_t r = walk.draw().value();
        draws.push_back(r);
        const char* why = refused(r);
        if ((r & 0x800000) && why && std::string(why) == "a reserved top byte")
            reserved.emplace(r >> 16, r);
    }
    ASSERT_EQ(reserved.begin()->first, 0x91u);
    ASSERT_EQ(reserved.rbegin()->first, 0xA9u);

    auto& program = numbering::RandomRfidSequence::program();
    const auto before = program;
    program = seeded;
    TProdRFID rfid;
    rfid.SetIsRandom(true);
    std::vector<std::uint32_t> handedOut;
    while (program.drawn() < draws.size())
        handedOut.push_back(static_cast<std::uint32_t>(rfid.NextRFID()));
    program = before;

    for (const auto& [top, r] : reserved)
        EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), r), 0) << std::hex << r;
    // Draw by draw in the sequence's order: each the devices take is the next
    // RFID handed out, each they refuse is drawn again.
    std::size_t next = 0;
    for (const std::uint32_t r : draws) {
        const char* why = refused(r);
        if (why) {
            EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), r), 0) << std::hex << r << " holds " << why;
            continue;
        }
        ASSERT_LT(next, handedOut.size()) << std::hex << r;
        EXPECT_EQ(handedOut[next], r) << "draw " << std::hex << r;
        ++next;
    }
}

// Successive incrementing RFIDs from a start, and where IncPrevRFID ends.
TEST(TProdRFIDTest, IncrementingSequence)
{
    struct Case {
        const char* what;
        int init;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"from 0: 0x000000 and 0x000100 fail", 0, {0x000101, 0x000102}},
        {"across a forbidden low byte", 0x010154, {0x010154, 0x010156, 0x010157}},
        {"across a forbidden middle byte", 0x0154FE, {0x0154FE, 0x015601}},
        {"over a forbidden top byte", 0x24FEFE, {0x24FEFE, 0x260101}},
        {"over a reserved top byte, never shifted onto the next", 0x110101, {0x120101, 0x120102}},
        {"0x29 is reserved, 0x2A forbidden", 0x290000, {0x2B0101}},
        {"the last of the lower half", 0x7EFEFD, {0x7EFEFD, 0x7EFEFE}},
        {"a negative start counts from 0", -5000, {0x000101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rfid = counting(c.init);
        for (const int expected : c.expected) {
            EXPECT_EQ(rfid->NextRFID(), expected);
            EXPECT_EQ(rfid->IncPrevRFID(), expected) << "the count that produced it";
        }
    }
}

// Running out of the range is reported, never wrapped onto RFIDs already issued.
TEST(TProdRFIDTest, ExhaustedRangeIsReported)
{
    struct Case {
        const char* what;
        int prev;
    };
    const std::vector<Case> cases{
        {"end of the 24-bit range: the lower half's end on the devices", 0xFEFEFE},
        {"end of the lower half", 0x7EFEFE},
        {"count beyond 24 bits", 0x1000100},
        {"count at the top of 32 bits", std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TProdRFID rfid;
        rfid.SetIncPrevRFID(c.prev);
        const int ended = rfid.IncPrevRFID();
        EXPECT_TRUE(rfid.RFIDUsedUp());
        EXPECT_EQ(rfid.NextRFID(), TProdRFID::NoRFID);
        EXPECT_EQ(rfid.IncPrevRFID(), ended) << "the count stays where it ended";
        EXPECT_EQ(rfid.NextRFID(), TProdRFID::NoRFID) << "and stays used up";
    }
    TProdRFID rfid;
    rfid.SetIncPrevRFID(0x7EFEFD);
    EXPECT_FALSE(rfid.RFIDUsedUp());
    EXPECT_EQ(rfid.IncPrevRFID(), 0x7EFEFD) << "asking consumes nothing";
}

// The devices see every RFID with bit 7 of its top byte set: a number in the upper
// half is its twin in the lower half, wherever it comes from.
TEST(TProdRFIDTest, UpperHalfNumbersCountAsTheirTwins)
{
    TProdRFID rfid;
    rfid.SetIncInitRFID(0x800000);
    EXPECT_EQ(rfid.IncInitRFID(), 0);
    EXPECT_EQ(rfid.NextRFID(), 0x000101);
    rfid.SetIncInitRFID(0x923456);
    EXPECT_EQ(rfid.NextRFID(), 0x123456);
    rfid.SetIncCurrentRFID(0xA22222);
    EXPECT_EQ(rfid.IncCurrentRFID(), 0x222222);
    EXPECT_EQ(rfid.NextRFID(), 0x222223);
    rfid.SetIncPrevRFID(0xC00000);
    EXPECT_EQ(rfid.NextRFID(), 0x400101);
    rfid.SetIncInitRFID(0x1000000);
    EXPECT_TRUE(rfid.RFIDUsedUp()) << "a start beyond 24 bits lies past every RFID";
    EXPECT_EQ(rfid.IncInitRFID(), numbering::RfidLastCount) << "and is kept within 24 bits";
}

TEST(TProdRFIDTest, SettersMoveTheCount)
{
    TProdRFID rfid;
    rfid.SetIncInitRFID(5000);
    EXPECT_EQ(rfid.IncPrevRFID(), 4999);
    rfid.SetIncCurrentRFID(0x123456);
    EXPECT_EQ(rfid.IncPrevRFID(), 0x123456);
    EXPECT_EQ(rfid.NextRFID(), 0x123457);
    rfid.SetIncInitRFID(0x300000);
    EXPECT_EQ(rfid.IncPrevRFID(), 0x2FFFFF);
    EXPECT_EQ(rfid.IncCurrentRFID(), 0x123456) << "a new start keeps the record of the last RFID written";
    rfid.SetIncCurrentRFID(0);
    EXPECT_EQ(rfid.IncPrevRFID(), 0x2FFFFF) << "0 is no RFID and leaves the count";
    rfid.SetIncInitRFID(std::numeric_limits<int>::min());
    EXPECT_EQ(rfid.NextRFID(), 0x000101) << "a start below 0, the smallest one too, lies before every RFID";
}

// Bit 7 of the top byte is set on the device, so uniqueness is checked on that form.
class SeenRfids {
public:
    // False when r was seen before.
    bool add(int r)
    {
        const auto onDevice = static_cast<std::size_t>(r) | numbering::RfidTopBit;
        if (seen_[onDevice])
            return false;
        seen_[onDevice] = 1;
        return true;
    }

private:
    std::vector<std::uint8_t> seen_ = std::vector<std::uint8_t>(numbering::RfidSpace);
};

constexpr int Million = 1'000'000;

TEST(TProdRFIDPropertyTest, MillionIncrementingRfidsAreValidAndDistinct)
{
    const auto rfid = counting(0);
    SeenRfids seen;
    int previous = -1;
    for (int i = 0; i < Million; ++i) {
        const int r = rfid->NextRFID();
        ASSERT_TRUE(isValidRfid(r)) << std::hex << r;
        ASSERT_GT(r, previous);
        ASSERT_TRUE(seen.add(r)) << std::hex << r;
        previous = r;
    }
}

TEST(TProdRFIDPropertyTest, MillionRandomRfidsAreValidAndDistinct)
{
    // Two generators, as the receiver's and the transmitter's, drawn in turn.
    TProdRFID rx;
    TProdRFID tx;
    rx.SetIsRandom(true);
    tx.SetIsRandom(true);
    SeenRfids seen;
    int upper = 0;
    for (int i = 0; i < Million; ++i) {
        const int r = (i % 2 ? tx : rx).NextRFID();
        ASSERT_TRUE(isValidRfid(r)) << std::hex << r;
        ASSERT_TRUE(seen.add(r)) << std::hex << r;
        upper += r >= static_cast<int>(numbering::RfidTopBit);
    }
    EXPECT_EQ(rx.IncPrevRFID(), 0) << "random mode changes no field";
    // Top bit drawn at random: about half the numbers carry it.
    EXPECT_GT(upper, Million * 45 / 100);
    EXPECT_LT(upper, Million * 55 / 100);
}

} // namespace
