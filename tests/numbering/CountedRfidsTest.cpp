#include "numbering/CountedRfids.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using numbering::CountedRfids;

// The ranges as stored, as an engineer may write them, and text that is no
// record.
TEST(CountedRfids, TextGoesBackAndForth)
{
    const struct {
        const char* text;
        const char* stored; // nullptr: cannot be read
    } cases[] = {
        {"", ""},
        {"510101", "510101"},
        {"610101-610105,510101-510106", "510101-510106,610101-610105"},
        {"000101-000110,000105-000120,000121", "000101-000121"},
        {"510106-510101", nullptr},
        {"510101-", nullptr},
        {"51010G", nullptr},
        {"1000000", nullptr}, // beyond 24 bits
        {"510101 610101", nullptr},
        {"510101--510106", nullptr},
        {"0x", nullptr},
        // Blanks, empty places between commas, the file's other number forms.
        {" 510101 - 510106 , 610101 ", "510101-510106,610101"},
        {"510101,,610101,", "510101,610101"},
        {"0x510101-$510106,$61010a", "510101-510106,61010A"},
        // The devices' form: a number from 800000 up is its twin 800000 lower,
        // also when the two ends of a range lie in different halves.
        {"D10101-D10106", "510101-510106"},
        {"510101-D10106", "510101-510106"},
        {"80000F", "00000F"},
        {"D10106-510101", nullptr},
        {"700000-900000", nullptr},
    };
    for (const auto& c : cases) {
        const auto counted = CountedRfids::fromText(c.text);
        EXPECT_EQ(counted.has_value(), c.stored != nullptr) << c.text;
        if (counted && c.stored) {
            EXPECT_EQ(counted->text(), c.stored) << c.text;
        }
    }
}

// A count joins the range its line's position lies in, and ranges that meet or
// touch become one; a count after a jump stands alone.
TEST(CountedRfids, AddingJoinsWhatMeetsAndNothingElse)
{
    const struct {
        const char* before;
        int count, after;
        const char* ranges;
    } cases[] = {
        {"510101-510105", 0x510106, 0x510105, "510101-510106"},
        {"510101-510105", 0x510108, 0x510103, "510101-510108"},
        {"510101-510105,510107-510110", 0x510106, 0x510105, "510101-510110"},
        {"510101-510105,510108-510110,510112", 0x510111, 0x510105, "510101-510112"},
        {"510101-510105", 0x510108, 0x510107, "510101-510105,510108"},
        {"510101-510105", 0x400101, 0x4000FF, "400101,510101-510105"},
        {"510101-510105", 0x510103, 0x510102, "510101-510105"},
    };
    for (const auto& c : cases) {
        auto counted = CountedRfids::fromText(c.before);
        ASSERT_TRUE(counted) << c.before;
        counted->add(c.count, c.after);
        EXPECT_EQ(counted->text(), c.ranges) << c.before << " + " << std::hex << c.count;
    }
}

// Two incrementing generators and their ranges, as the numbering store runs
// them: the receiver's RFID is recorded before the transmitter's is taken.
struct TwoLines {
    TProdRFID rx, tx;
    CountedRfids counted;
    std::vector<int> handedOut;

    TwoLines(int rxStart, int txStart)
    {
        rx.SetIncInitRFID(rxStart);
        tx.SetIncInitRFID(txStart);
    }
    void unit()
    {
        for (TProdRFID* g : {&rx, &tx}) {
            const int after = g->IncPrevRFID();
            const int r = g->NextRFID({&counted, nullptr});
            ASSERT_NE(r, TProdRFID::NoRFID);
            counted.add(r, after);
            handedOut.push_back(r);
        }
    }
};

// Both keys counting from one start take turns; keys with ranges apart each keep
// to their own; a line lowered onto numbers it used passes over them; and no
// range ever covers an RFID that nobody handed out and that is still valid.
TEST(CountedRfids, TwoLinesNeverMeetAndRangesHoldOnlyWhatWasHandedOut)
{
    const struct {
        const char* what;
        int rxStart, txStart;
        int lowerRxTo; // after the first three units, or 0
        const char* ranges;
    } cases[] = {
        {"one start for both", 0x510101, 0x510101, 0, "510101-51010C"},
        {"ranges apart", 0x510101, 0x610101, 0, "510101-510106,610101-610106"},
        // Over the reserved low bytes FF and 00, which the range may cover.
        {"the transmitter's start inside the receiver's range", 0x5101FC, 0x5101FD, 0, "5101FC-510209"},
        {"receiver lowered onto its own numbers", 0x510101, 0x610101, 0x510101,
         "510101-510106,610101-610106"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwoLines lines(c.rxStart, c.txStart);
        for (int i = 0; i < 6; ++i) {
            if (i == 3 && c.lowerRxTo != 0) {
                lines.rx.SetIncInitRFID(c.lowerRxTo);
                lines.rx.SetIncPrevRFID(c.lowerRxTo - 1);
            }
            lines.unit();
        }
        const std::set<int> distinct(lines.handedOut.begin(), lines.handedOut.end());
        EXPECT_EQ(distinct.size(), lines.handedOut.size());
        if (c.lowerRxTo == 0) {
            EXPECT_EQ(lines.counted.text(), c.ranges);
        }
        for (const int r : lines.handedOut)
            EXPECT_TRUE(lines.counted.contains(r));
    }
}

// Counting passes over what the random sequence drew, and random draws pass over
// what was counted.
TEST(CountedRfids, CountingAndTheRandomSequencePassOverEachOther)
{
    numbering::RandomRfidSequence::program() = numbering::RandomRfidSequence(77);
    std::set<int> drawn;
    auto g = TProdRFID::Create();
    for (int i = 0; i < 200; ++i)
        drawn.insert(numbering::rfidCount(g->NextRFID()));
    // Counting from each of the drawn numbers takes the next one nobody has.
    CountedRfids counted;
    const numbering::HandedOutRfids handedOut{&counted, &numbering::RandomRfidSequence::program()};
    std::set<int> all = drawn;
    for (const int d : std::vector<int>(drawn.begin(), std::next(drawn.begin(), 20))) {
        TProdRFID line;
        line.SetIncInitRFID(d);
        const int after = line.IncPrevRFID();
        const int r = line.NextRFID(handedOut);
        EXPECT_FALSE(drawn.count(r)) << r;
        counted.add(r, after);
        EXPECT_TRUE(all.insert(r).second) << r;
    }
    // Draws from here on never give a counted RFID: the next draws with the
    // counted ones in the way are passed over.
    const numbering::RandomRfidSequence at = numbering::RandomRfidSequence::program();
    CountedRfids ahead;
    numbering::RandomRfidSequence look = at;
    for (int i = 0; i < 5; ++i) {
        const auto next = look.draw();
        ahead.add(numbering::rfidCount(static_cast<int>(*next)), -1);
    }
    for (int i = 0; i < 5; ++i) {
        const int r = g->NextRFID({&ahead, nullptr});
        EXPECT_FALSE(ahead.contains(numbering::rfidCount(r))) << r;
    }
}

} // namespace
