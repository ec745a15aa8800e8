/*
 * Tests the standard console's serial panel by driving it as the operator would, through its
 * radios, byte-count spin edits, fixed-part text and RFID fields. Each test checks two things: the
 * panel's view state, and the serial and RFID generators that the panel writes into. Each test
 * builds a Panel holding four generators handed to the panel, plus counters for the panel's two
 * callbacks. showSettings copies the stored generators into the panel's fields, and later edits
 * write back into the generators.
 */
#include "console_std/SerialPanel.h"

#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <gtest/gtest.h>

using console_std::SerialPanel;
using console_std::Side;

namespace {

struct Panel {
    std::unique_ptr<TProdSN> rx = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdSN> tx = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdRFID> rxRfid = TProdRFID::Create();
    std::unique_ptr<TProdRFID> txRfid = TProdRFID::Create();
    int writes = 0;
    int relayouts = 0;
    // The callbacks only count calls, so a test can tell whether an edit ran its write or changed
    // the layout. The panel is declared after the generators and counters it refers to, so they
    // exist before it and are destroyed after it.
    SerialPanel panel{{[this] { ++writes; }, [this] { ++relayouts; }}};

    Panel()
    {
        // The order is receiver serial, transmitter serial, receiver RFID, transmitter RFID;
        // Side::Rx and Side::Tx then reach the matching pair.
        panel.setGenerators({rx.get(), tx.get(), rxRfid.get(), txRfid.get()});
        panel.setUnlocked(true);
    }
};

TEST(SerialPanel, FixedPartInAsciiOrHex)
{
    struct Case {
        bool ascii;
        bool isDate;
        int fixBytes;
        const char* text;
        qint64 fixSN;
    };
    // ASCII takes one character a byte and left-aligns it in the fixed part: "AB" in 3 bytes gives
    // 0x41 0x42 0x00, that is 0x414200. In hex, two digits make a byte, so "0A1B" gives 0x0A1B.
    const Case cases[] = {
        {true, true, 2, "AB", 0x4142},
        {true, false, 6, "ABCDEF", 0x414243444546},
        {true, false, 3, "AB", 0x414200},
        {true, true, 2, "", 0},
        {false, true, 2, "0A1B", 0x0A1B},
        {false, false, 6, "0123456789AB", 0x0123456789AB},
    };
    for (const Case& c : cases) {
        Panel p;
        p.panel.setIsDate(Side::Rx, true); // the copy of a fresh generator
        p.panel.setIsDate(Side::Rx, c.isDate);
        p.panel.checkFixAscii(Side::Rx, c.ascii);
        p.panel.setFixByteCount(Side::Rx, c.fixBytes);
        p.panel.setFixText(Side::Rx, c.text);
        EXPECT_EQ(p.rx->FixSN(), c.fixSN) << c.text;
        EXPECT_EQ(p.rx->IsFixAscii(), c.ascii) << c.text;
        // The entry's limit follows from the byte count: 6 bytes allow 6 ASCII characters or 12
        // hex digits.
        EXPECT_EQ(p.panel.serial(Side::Rx).fixMaxLength, c.ascii ? c.fixBytes : 2 * c.fixBytes) << c.text;
        EXPECT_EQ(p.tx->FixSN(), 0) << "the other side is untouched";
    }
}

TEST(SerialPanel, SwitchingAsciiAndHexClearsTheFixedPart)
{
    Panel p;
    p.panel.showSettings();
    p.panel.setFixText(Side::Tx, "AB");
    ASSERT_EQ(p.tx->FixSN(), 0x4142);
    // Switching to hex empties the fixed part and its number. The default 2 bytes then allow 4 hex
    // digits.
    p.panel.checkFixAscii(Side::Tx, false);
    EXPECT_EQ(p.panel.serial(Side::Tx).fixText, "");
    EXPECT_EQ(p.tx->FixSN(), 0);
    EXPECT_FALSE(p.tx->IsFixAscii());
    EXPECT_TRUE(p.panel.serial(Side::Tx).fixHexFilter);
    EXPECT_EQ(p.panel.serial(Side::Tx).fixMaxLength, 4);
    // Checking the radio that is already checked runs nothing.
    const int writes = p.writes;
    p.panel.checkFixAscii(Side::Tx, false);
    EXPECT_EQ(p.writes, writes);
}

TEST(SerialPanel, ByteCountsClampWithAndWithoutTheDate)
{
    struct Case {
        bool isDate;
        bool fixEdit; // which spin edit the operator types into
        int typed;
        int fix, inc; // spin edits and generator afterwards
    };
    // With the date, the fixed and incrementing parts share 4 bytes; without it they share 6. A
    // typed count is clamped to that range and the other part takes the rest. For example, 1 typed
    // into the fixed edit without the date leaves 5 incrementing bytes, and -3 with the date gives
    // 0 and 4.
    const Case cases[] = {
        {true, true, 5, 4, 0},  {true, false, 9, 0, 4}, {false, true, 6, 6, 0},
        {false, false, 7, 0, 6}, {false, true, 1, 1, 5}, {true, true, -3, 0, 4},
    };
    for (const Case c : cases) {
        Panel p;
        p.panel.showSettings();
        p.panel.setIsDate(Side::Rx, c.isDate);
        if (c.fixEdit)
            p.panel.setFixByteCount(Side::Rx, c.typed);
        else
            p.panel.setIncByteCount(Side::Rx, c.typed);
        const auto& s = p.panel.serial(Side::Rx);
        EXPECT_EQ(s.fixByteCount, c.fix) << c.typed;
        EXPECT_EQ(s.incByteCount, c.inc) << c.typed;
        EXPECT_EQ(p.rx->FixSNByteCount(), c.fix) << c.typed;
        EXPECT_EQ(p.rx->IncSNByteCount(), c.inc) << c.typed;
        EXPECT_EQ(s.fixEnabled, c.fix > 0) << c.typed;
        EXPECT_EQ(s.incInitEnabled, c.inc > 0) << c.typed;
        // The next-number field shows two zero digits per incrementing byte, so 4 bytes show
        // "00000000".
        EXPECT_EQ(s.incNextText, c.inc == 0 ? "" : std::string(static_cast<std::size_t>(2 * c.inc), '0'))
            << c.typed;
    }
}

TEST(SerialPanel, CopyingStoredGeneratorsChangesNoNumbering)
{
    Panel p;
    // A generator as a program start reads it: numbers up to 0x0041 issued, a
    // fixed part typed in HEX, incrementing RFIDs part way.
    p.rx->SetIsSN(true);
    p.rx->SetIsFixAscii(false);
    p.rx->SetFixSN(0x1234);
    p.rx->SetIncInitSN(5);
    p.rx->SetIncCurrentSN(0x41);
    p.rxRfid->SetIsRandom(false);
    p.rxRfid->SetIncInitRFID(0x300101);
    p.rxRfid->SetIncCurrentRFID(0x300140);
    p.txRfid->SetIsRandom(true);
    p.panel.showSettings();

    // Issued up to 0x41 means the next is 0x42; texts are padded to two hex digits per
    // incrementing byte, so 5 shows as "0005".
    EXPECT_EQ(p.rx->IncNextSN(), 0x42);
    EXPECT_EQ(p.rx->FixSN(), 0x1234);
    EXPECT_EQ(p.panel.serial(Side::Rx).incInitText, "0005");
    EXPECT_EQ(p.panel.serial(Side::Rx).incNextText, "0042");
    EXPECT_EQ(p.panel.serial(Side::Rx).fixText, "1234");
    EXPECT_TRUE(p.panel.serial(Side::Rx).dateVisible);
    // 95 is a serial group with serial numbers on and 35 one with them off; the receiver's is on
    // here, the transmitter's off.
    EXPECT_EQ(p.panel.heightConstant(), 95 + 35 + 550);
    // Both RFID generators take the receiver's mode; the preview takes nothing.
    EXPECT_FALSE(p.txRfid->IsRandom());
    EXPECT_EQ(p.panel.rfid(Side::Rx).nextText, "300141");
    EXPECT_EQ(p.rxRfid->PeekNextRFID(), 0x300141);
    EXPECT_EQ(p.rxRfid->NextRFID(), 0x300141);

    // Retyping the same start changes nothing; a new start restarts from it.
    p.panel.setIncInitText(Side::Rx, "005");
    EXPECT_EQ(p.rx->IncNextSN(), 0x42);
    // The start text is read as hex, so "0100" restarts at 0x100, whereas "005" equals the stored
    // 5.
    p.panel.setIncInitText(Side::Rx, "0100");
    EXPECT_EQ(p.rx->IncNextSN(), 0x100);
    EXPECT_EQ(p.panel.serial(Side::Rx).incNextText, "0100");
}

TEST(SerialPanel, CopyingKeepsEveryStoredFixedPart)
{
    // The copy goes through the text of the fixed part, one character a byte.
    struct Case {
        bool ascii;
        bool isDate;
        int fixBytes;
        qint64 fixSN;
    };
    const Case cases[] = {
        {true, true, 2, 0x4142}, {true, true, 2, 0xC1FF}, {true, false, 6, 0x00414243C4FE},
        {false, true, 2, 0x0A1B}, {false, false, 6, 0x0123456789AB}, {true, true, 0, 0},
        // Beyond its bytes: only the serial numbers leave the rest out.
        {false, true, 0, 66}, {true, true, 2, 0x414243}, {true, false, 0, 66},
    };
    // This includes bytes above 0x7F, as in 0xC1FF, and numbers wider than their byte count; both
    // must survive the round trip through the panel's text.
    for (const Case c : cases) {
        Panel p;
        p.rx->SetIsDate(c.isDate);
        p.rx->SetFixSNByteCount(c.fixBytes);
        p.rx->SetIsFixAscii(c.ascii);
        p.rx->SetFixSN(c.fixSN);
        p.panel.showSettings();
        EXPECT_EQ(p.rx->FixSN(), c.fixSN) << std::hex << c.fixSN;
        EXPECT_EQ(p.rx->FixSNByteCount(), c.fixBytes) << std::hex << c.fixSN;
    }
}

TEST(SerialPanel, RfidRadiosSetBothGeneratorsAndTheNextFields)
{
    Panel p;
    p.panel.showSettings();
    p.panel.setRfidInitText(Side::Tx, "400101");
    p.panel.checkRandomRfid(Side::Tx, false);
    EXPECT_FALSE(p.rxRfid->IsRandom());
    EXPECT_FALSE(p.txRfid->IsRandom());
    // The transmitter's next field takes the start just typed; the receiver's keeps its own start.
    EXPECT_EQ(p.panel.rfid(Side::Tx).nextText, "400101");
    EXPECT_EQ(p.panel.rfid(Side::Rx).nextText, "000101");
    // The receiver's Random radio is still checked: checking it again runs nothing.
    p.panel.checkRandomRfid(Side::Rx, true);
    EXPECT_FALSE(p.rxRfid->IsRandom());
    p.panel.checkRandomRfid(Side::Tx, true);
    EXPECT_TRUE(p.rxRfid->IsRandom());
    EXPECT_TRUE(p.txRfid->IsRandom());
    // Back to random, the next field is emptied, since no number can be shown in advance.
    EXPECT_EQ(p.panel.rfid(Side::Tx).nextText, "");
}

TEST(SerialPanel, SerialNumbersOffShrinkTheirGroup)
{
    Panel p;
    p.panel.showSettings(); // both off by default
    // Running the receiver's handler while its box is still off leaves both groups at 35.
    p.panel.runIsSNClick(Side::Rx);
    EXPECT_EQ(p.panel.heightConstant(), 35 + 35 + 550);
    p.panel.setIsSN(Side::Tx, true);
    EXPECT_TRUE(p.tx->IsSN());
    EXPECT_EQ(p.panel.serial(Side::Tx).groupHeight, 95);
    EXPECT_EQ(p.panel.heightConstant(), 35 + 95 + 550);
    // Resizing a group must ask the window to lay itself out again.
    EXPECT_GE(p.relayouts, 1);
}

} // namespace
