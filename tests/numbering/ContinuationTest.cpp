#include "numbering/Continuation.h"

#include "numbering/RandomRfidSequence.h"
#include "numbering/RfidBytes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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

    // The start passes over what the station handed out: the other key's RFIDs,
    // what was counted, what the random sequence drew.
    numbering::RandomRfidSequence sequence(0xBEEF);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.insert(numbering::rfidCount(static_cast<int>(*sequence.draw())));
    const int firstDrawn = *drawn.begin();
    auto counted = numbering::CountedRfids::fromText("510102-510104");
    const numbering::HandedOutRfids handedOut{&*counted, &sequence, {}};
    const auto rx = readBack(RfidCounts{0x510102, 0x510101, 0x510101});
    numbering::storeNextAsStart(*rx, handedOut);
    EXPECT_EQ(rx->IncInitRFID(), 0x510105);
    const auto onDrawn = readBack(RfidCounts{firstDrawn, firstDrawn - 1, 0});
    numbering::storeNextAsStart(*onDrawn, handedOut);
    EXPECT_FALSE(drawn.count(onDrawn->IncInitRFID()));
    EXPECT_GT(onDrawn->IncInitRFID(), firstDrawn);

    // A random key keeps what counting left: the last RFID counted, the last one
    // written, and where counting goes on as its start. The random sequence is
    // not touched.
    numbering::RandomRfidSequence::program() = numbering::RandomRfidSequence(0xBEEF, 40);
    const auto random = readBack(RfidCounts{0x510104, 0x510101, 0x510101});
    random->SetIsRandom(true);
    numbering::storeNextAsStart(*random, handedOut);
    EXPECT_EQ(numbering::RandomRfidSequence::program().drawn(), 40u) << "nothing drawn";
    EXPECT_EQ(random->IncPrevRFID(), 0x510101);
    EXPECT_EQ(random->IncCurrentRFID(), 0x510101);
    EXPECT_EQ(random->IncInitRFID(), 0x510105);
}

// Random units leave a key's fields as counting left them, and a key that
// random units of an earlier program moved (they stored where the random
// sequence stood as the start, and the count climbed after it) reads back
// where counting stood: its last RFID written, past what the station counted.
TEST(Continuation, ACountedPositionIsNeverWhereRandomUnitsLeftAKey)
{
    numbering::RandomRfidSequence sequence(0xC0FFEE);
    std::vector<int> draws;
    while (draws.size() < 20) {
        const int r = static_cast<int>(*sequence.draw());
        if (numbering::isValidRfid(r))
            draws.push_back(numbering::rfidCount(r));
    }
    // The sequence's next RFID, as a random key of an earlier program stored it.
    const int next = numbering::rfidCount(static_cast<int>(*numbering::nextRandomRfid(sequence)));
    const int climbed = std::max({draws[3], draws[9], draws[15]}) - 1;
    auto counted = numbering::CountedRfids::fromText("300101-300106,400101-400106");
    const numbering::HandedOutRfids handedOut{&*counted, &sequence, {}};

    const struct {
        const char* what;
        RfidCounts stored;
        int next;          // the RFID counting gives next
        bool randomStarts; // said in the log
        bool startLowered;
    } cases[] = {
        {"counting as stored", {0x300107, 0x300106, 0x300105}, 0x300107, false, false},
        {"a start random units of an earlier program stored", {next, 0x300106, 0x300105}, 0x300107, true, false},
        {"and the count that climbed after their starts", {next, climbed, 0x300105}, 0x300107, true, false},
        {"a start lowered alone", {0x300101, 0x300106, 0x300105}, 0x300107, false, true},
        {"a start raised", {0x500101, 0x500100, 0x300105}, 0x500101, false, false},
        {"a key lowered on purpose", {0x200101, 0x200100, 0}, 0x200101, false, false},
        {"lowered on purpose into what was counted", {0x300103, 0x300102, 0}, 0x300107, false, false},
        {"a start past the last RFID, the count at the top", {0x1000000, 0xFFFFFF, 0}, TProdRFID::NoRFID, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stored = readBack(c.stored);
        const numbering::CountedPosition at = numbering::countedPosition(*stored, handedOut);
        EXPECT_EQ(at.randomStarts, c.randomStarts);
        EXPECT_EQ(at.startLowered, c.startLowered);
        // A program that read the same text at its start goes on from there too.
        const auto own = restarted(*stored);
        numbering::resumeCounting(*own, stored.get(), handedOut);
        EXPECT_EQ(own->IncCurrentRFID(), stored->IncCurrentRFID());
        EXPECT_EQ(own->NextRFID(handedOut), c.next);
    }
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

    for (const char* bad : {"", "0000000000C0FFEE", "0000000000C0FFEE,", "0000000000C0FFEX,1",
                            "0000000000C0FFEE,-1", "0000000000C0FFEE,1x", "0000000000C0FFEE,8388609",
                            "10000000000C0FFEE,1", ",5", "0000000000C0FFEE,1,2"})
        EXPECT_FALSE(numbering::RandomRfidSequence::fromText(bad)) << bad;
    EXPECT_TRUE(numbering::RandomRfidSequence::fromText("0000000000C0FFEE,8388608")->usedUp());
    // As an engineer may write it: blanks, fewer digits, the file's other forms.
    for (const char* good : {" 0000000000C0FFEE , 100 ", "C0FFEE,100", "0xc0ffee,$64"})
        EXPECT_EQ(numbering::RandomRfidSequence::fromText(good)->text(), text) << good;

    // Earlier places, one after another.
    const auto places = numbering::RandomRfidSequence::listFromText("C0FFEE,100; 0xBEEF,5;");
    ASSERT_TRUE(places);
    EXPECT_EQ(numbering::RandomRfidSequence::listText(*places), "0000000000C0FFEE,100;000000000000BEEF,5");
    EXPECT_TRUE(numbering::RandomRfidSequence::listFromText("")->empty());
    EXPECT_FALSE(numbering::RandomRfidSequence::listFromText("C0FFEE,100;BEEF"));
}

} // namespace
