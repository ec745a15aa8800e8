#include "numbering/Continuation.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SnCounts {
    qint64 init, prev, cur;
};
struct RfidCounts {
    int init, prev, cur;
};

// A serial-number generator as reading its stored text leaves it: the setters
// of the stored (non-zero) counts, in the stored order.
std::unique_ptr<TProdSN> readBack(SnCounts c)
{
    auto g = std::make_unique<TProdSN>();
    g->SetIncSNByteCount(4);
    if (c.init != 0)
        g->SetIncInitSN(c.init);
    if (c.prev != 0)
        g->SetIncPrevSN(c.prev);
    if (c.cur != 0)
        g->SetIncCurrentSN(c.cur);
    return g;
}
// The generator a restart makes of the stored one: read back and resumed.
std::unique_ptr<TProdSN> restarted(const TProdSN& stored)
{
    auto g = readBack(SnCounts{stored.IncInitSN(), stored.IncPrevSN(), stored.IncCurrentSN()});
    numbering::resumeAsStored(*g);
    return g;
}

std::unique_ptr<TProdRFID> readBack(RfidCounts c)
{
    auto g = std::make_unique<TProdRFID>();
    g->SetIncInitRFID(c.init);
    g->SetIncPrevRFID(c.prev);
    g->SetIncCurrentRFID(c.cur);
    return g;
}
std::unique_ptr<TProdRFID> restarted(const TProdRFID& stored)
{
    auto g = readBack(RfidCounts{stored.IncInitRFID(), stored.IncPrevRFID(), stored.IncCurrentRFID()});
    numbering::resumeAsStored(*g);
    return g;
}

// After a restart the numbering goes on after every number handed out, and at a
// start raised above them; a lower start never takes it back.
TEST(Continuation, ARestartResumesAfterTheStoredNumbersOrAtARaisedStart)
{
    const struct {
        const char* what;
        SnCounts stored;
        qint64 next;
    } serials[] = {
        {"after passing units", {500, 502, 502}, 503},
        {"start raised above the last one used", {1000, 502, 502}, 1000},
        {"start lowered below the last one used", {100, 502, 502}, 503},
        {"a new start, nothing used since", {5, 0, 0}, 5},
        {"the standard build's defaults", {0, -1, 0}, 0},
        {"start lowered, a number counted above the last one used", {100, 504, 502}, 505},
    };
    for (const auto& c : serials) {
        const auto g = readBack(c.stored);
        numbering::resumeAsStored(*g);
        EXPECT_EQ(g->IncNextSN(), c.next) << c.what;
        EXPECT_EQ(numbering::storedPosition(*g), c.next - 1) << c.what;
    }
    const struct {
        const char* what;
        RfidCounts stored;
        int next;
    } rfids[] = {
        // The writer stored the next RFID as the start; units after the last pass failed.
        {"failed units after the last pass", {0x1010, 0x100F, 0x1005}, 0x1010},
        {"start raised by hand", {0x5000, 0x100F, 0x1005}, 0x5001},
        {"start lowered by hand", {0x0800, 0x07FF, 0x1005}, 0x1006},
        // A unit failed after the last pass; its RFIDs are in IncPrevRFID.
        {"start lowered after a failed unit", {0x510101, 0x510102, 0x510101}, 0x510103},
        {"nothing written yet", {0x2000, 0x1FFF, 0}, 0x2001},
    };
    for (const auto& c : rfids) {
        const auto g = readBack(c.stored);
        numbering::resumeAsStored(*g);
        EXPECT_EQ(g->PeekNextRFID(), c.next) << c.what;
    }
}

// A generator behind the stored one takes its counts, and its own text then reads
// back where the stored one stands; one that is further on stays as it is.
TEST(Continuation, TheFurtherOfTwoGeneratorsWins)
{
    const auto own = readBack(SnCounts{500, 510, 510});
    EXPECT_FALSE(numbering::continueAfter(*own, *readBack(SnCounts{500, 505, 505})));
    EXPECT_EQ(own->IncNextSN(), 511);
    ASSERT_TRUE(numbering::continueAfter(*own, *readBack(SnCounts{900, 520, 520})));
    EXPECT_EQ(own->IncNextSN(), 900);
    EXPECT_EQ(restarted(*own)->IncNextSN(), 900);
    // Its own pass then stores what it used.
    own->SetIncCurrentSN(own->IncNextSN());
    EXPECT_EQ(restarted(*own)->IncNextSN(), 901);

    const auto rfid = readBack(RfidCounts{0x1010, 0x100F, 0x1005});
    numbering::resumeAsStored(*rfid);
    EXPECT_FALSE(numbering::continueAfter(*rfid, *readBack(RfidCounts{0x1008, 0x1007, 0x1007})));
    ASSERT_TRUE(numbering::continueAfter(*rfid, *readBack(RfidCounts{0x1020, 0x101F, 0x1012})));
    EXPECT_EQ(rfid->PeekNextRFID(), 0x1020);
    EXPECT_EQ(restarted(*rfid)->PeekNextRFID(), 0x1020);
}

// The start stored before a save is the next RFID; a used-up range reads back
// used up, never at an RFID it handed out.
TEST(Continuation, TheStoredStartIsTheNextRfidOrPastAUsedUpRange)
{
    const auto g = readBack(RfidCounts{0x1000, 0x0FFF, 0});
    const int used = g->NextRFID();
    numbering::storeNextAsStart(*g);
    EXPECT_EQ(g->IncInitRFID(), g->PeekNextRFID());
    EXPECT_GT(restarted(*g)->PeekNextRFID(), used);

    // The last RFID of the lower half (top byte 0x7F is 0xFF on the devices).
    const auto last = readBack(RfidCounts{0x7EFEFE, 0x7EFEFD, 0});
    ASSERT_EQ(last->NextRFID(), 0x7EFEFE);
    ASSERT_TRUE(last->RFIDUsedUp());
    last->SetIncCurrentRFID(0x7EFEFE);
    numbering::storeNextAsStart(*last);
    const auto usedUp = restarted(*last);
    EXPECT_TRUE(usedUp->RFIDUsedUp());
    EXPECT_EQ(usedUp->NextRFID(), TProdRFID::NoRFID);

    // A random generator stores the sequence's next RFID without drawing it: the
    // stored start and the sequence's place agree, so counting from that start
    // later and drawing on from the stored place meet only where counting passes
    // over what the sequence drew.
    numbering::RandomRfidSequence::program() = numbering::RandomRfidSequence(0xBEEF, 40);
    const auto random = TProdRFID::Create();
    random->SetIncInitRFID(0x3000);
    numbering::storeNextAsStart(*random);
    EXPECT_EQ(numbering::RandomRfidSequence::program().drawn(), 40u) << "nothing drawn";
    EXPECT_EQ(random->IncPrevRFID(), 0x2FFF) << "what counting left stays";
    EXPECT_EQ(random->IncInitRFID(), numbering::rfidCount(random->NextRFID()));
}

TEST(RandomRfidSequencePlace, StoredPlaceGoesOnWhereTheSequenceStopped)
{
    numbering::RandomRfidSequence walked(0xC0FFEE);
    for (int i = 0; i < 100; ++i)
        (void)walked.draw();
    const std::string text = walked.text();
    EXPECT_EQ(text, "0000000000C0FFEE,100");
    auto resumed = numbering::RandomRfidSequence::fromText(text);
    ASSERT_TRUE(resumed);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(resumed->draw(), walked.draw()) << i;

    for (const char* bad : {"", "C0FFEE,100", "0000000000C0FFEE", "0000000000C0FFEE,", "0000000000C0FFEX,1",
                            "0000000000C0FFEE,-1", "0000000000C0FFEE,1x", "0000000000C0FFEE,8388609"})
        EXPECT_FALSE(numbering::RandomRfidSequence::fromText(bad)) << bad;
    EXPECT_TRUE(numbering::RandomRfidSequence::fromText("0000000000C0FFEE,8388608")->usedUp());
}

} // namespace
