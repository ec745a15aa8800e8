#include "console/ComponentText.h"

#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"

#include <gtest/gtest.h>

#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using console::ComponentTextToIniValue;
using console::ComponentToText;
using console::IniValueToComponentText;
using console::TextToComponent;
using numbering::Build;

class ComponentTextTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
    }
};

// Lines joined with CR LF, the last one included.
QString lines(std::initializer_list<const char*> parts)
{
    QString text;
    for (const char* part : parts)
        text += QString::fromLatin1(part) + QStringLiteral("\r\n");
    return text;
}

TEST_F(ComponentTextTest, GoldenTextOfFreshObjects)
{
    EXPECT_EQ(ComponentToText(*TProdSN::Create(Build::Bind)),
              lines({"object TProdSN", "  IsSN = True", "  IsDate = True", "  FixSNByteCount = 0",
                     "  IncSNByteCount = 4", "  IncInitSN = 1", "  IsFixAscii = False", "end"}));
    EXPECT_EQ(ComponentToText(*TProdSN::Create(Build::Standard)),
              lines({"object TProdSN", "  IsSN = False", "  IsDate = True", "  FixSNByteCount = 2",
                     "  IncSNByteCount = 2", "  IncPrevSN = -1", "  IsFixAscii = True", "end"}));
    EXPECT_EQ(ComponentToText(*TProdRFID::Create()),
              lines({"object TProdRFID", "  IsRandom = True", "  IncInitRFID = 0", "  IncPrevRFID = 0",
                     "  IncCurrentRFID = 0", "end"}));
    // Both byte counts 0, as text without them leaves them: stored without them,
    // since either count field would share the six bytes out.
    EXPECT_EQ(ComponentToText(TProdSN()),
              lines({"object TProdSN", "  IsSN = False", "  IsDate = False", "  IsFixAscii = False", "end"}));
}

TEST_F(ComponentTextTest, IniValueForm)
{
    const QString value = ComponentTextToIniValue(ComponentToText(*TProdSN::Create(Build::Bind)));
    EXPECT_EQ(value, QStringLiteral("object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 0;"
                                    "  IncSNByteCount = 4;  IncInitSN = 1;  IsFixAscii = False;end;"));
    EXPECT_EQ(IniValueToComponentText(value), ComponentToText(*TProdSN::Create(Build::Bind)));
}

TEST_F(ComponentTextTest, UsedSerialGeneratorContinuesWhereItStopped)
{
    auto sn = TProdSN::Create(Build::Standard);
    sn->SetIsSN(true);
    sn->SetFixSN(0x4142);
    sn->SetIncInitSN(0x0100);
    for (int unit = 0; unit < 3; ++unit)
        sn->SetIncCurrentSN(sn->IncNextSN());
    ASSERT_EQ(sn->IncNextSN(), 0x0103);

    const QString value = ComponentTextToIniValue(ComponentToText(*sn));
    QString error;
    const auto read = TextToComponent<TProdSN>(IniValueToComponentText(value), &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_TRUE(read->IsSN());
    EXPECT_TRUE(read->IsDate());
    EXPECT_EQ(read->FixSNByteCount(), 2);
    EXPECT_EQ(read->IncSNByteCount(), 2);
    EXPECT_EQ(read->FixSN(), 0x4142);
    EXPECT_TRUE(read->IsFixAscii());
    EXPECT_EQ(read->IncCurrentSN(), 0x0102);
    EXPECT_EQ(read->IncNextSN(), 0x0103);
    EXPECT_EQ(ComponentToText(*read), ComponentToText(*sn));
}

TEST_F(ComponentTextTest, UsedRfidGeneratorContinuesWhereItStopped)
{
    auto rfid = TProdRFID::Create();
    rfid->SetIsRandom(false);
    rfid->SetIncInitRFID(0x123400);
    rfid->SetIncCurrentRFID(rfid->NextRFID()); // a unit passed with 0x123401
    // The settings writer stores the next RFID, 0x123402, as the start; the RFID last
    // written stays in the text.
    rfid->SetIncInitRFID(rfid->NextRFID());
    const QString text = ComponentToText(*rfid);
    EXPECT_EQ(text, lines({"object TProdRFID", "  IsRandom = False", "  IncInitRFID = 1192962",
                           "  IncPrevRFID = 1192961", "  IncCurrentRFID = 1192961", "end"}));
    const auto read = TextToComponent<TProdRFID>(text);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsRandom());
    EXPECT_EQ(read->IncCurrentRFID(), 0x123401);
    EXPECT_EQ(read->NextRFID(), 0x123402);
}

// A serial-number start set after units were made wins over the last number used, also
// once the generator has been stored and read again.
TEST_F(ComponentTextTest, NewSerialStartSurvivesStoring)
{
    auto sn = TProdSN::Create(Build::Bind);
    sn->SetIncCurrentSN(sn->IncNextSN());
    sn->SetIncCurrentSN(sn->IncNextSN()); // units 1 and 2 made
    sn->SetIncInitSN(1000);
    const auto snRead = TextToComponent<TProdSN>(ComponentToText(*sn));
    ASSERT_TRUE(snRead);
    EXPECT_EQ(snRead->IncNextSN(), 1000);
}

// An RFID start set after units were made: the settings writer stores the next RFID
// from it as the start, the text keeps the RFID last written, and reading puts the count
// there; applying the stored start again, as the panel does when it shows the settings,
// continues at the new start.
TEST_F(ComponentTextTest, NewRfidStartIsStoredWithTheLastRfidWritten)
{
    auto rfid = TProdRFID::Create();
    rfid->SetIsRandom(false);
    rfid->SetIncCurrentRFID(rfid->NextRFID()); // unit with 0x000101 made
    rfid->SetIncInitRFID(0x500000);
    rfid->SetIncInitRFID(rfid->NextRFID()); // the settings writer's step
    const QString text = ComponentToText(*rfid);
    EXPECT_EQ(text, lines({"object TProdRFID", "  IsRandom = False", "  IncInitRFID = 5243137",
                           "  IncPrevRFID = 5243136", "  IncCurrentRFID = 257", "end"}));
    const auto read = TextToComponent<TProdRFID>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->IncPrevRFID(), 0x500100) << "the stored current RFID does not take the count back";
    read->SetIncInitRFID(read->IncInitRFID());
    EXPECT_EQ(read->NextRFID(), 0x500101);
}

// Text as stored files hold it: reading applies the properties in the
// order of the text, through the setters.
TEST_F(ComponentTextTest, StoredCountsApplyInTextOrder)
{
    struct Case {
        const char* what;
        QString text;
        qint64 next;
    };
    const std::vector<Case> sn{
        {"only the start stored", lines({"object TProdSN", "  IncSNByteCount = 2", "IncInitSN = 5", "end"}), 5},
        // A unit counted after the last one that passed (prev above current) is not
        // counted again.
        {"the highest count wins", lines({"object TProdSN", "  IncSNByteCount = 2", "  IncInitSN = 5",
                                          "  IncPrevSN = 9", "  IncCurrentSN = 7", "end"}), 10},
        {"current above prev", lines({"object TProdSN", "  IncSNByteCount = 2", "  IncInitSN = 5",
                                      "  IncPrevSN = 6", "  IncCurrentSN = 7", "end"}), 8},
        {"nothing stored", lines({"object TProdSN", "  IncSNByteCount = 2", "end"}), 1},
    };
    for (const auto& c : sn) {
        SCOPED_TRACE(c.what);
        const auto read = TextToComponent<TProdSN>(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->IncNextSN(), c.next);
    }
    const std::vector<Case> rfid{
        {"current 0 leaves the stored count",
         lines({"object TProdRFID", "  IsRandom = False", "  IncInitRFID = 5000", "  IncPrevRFID = 4999",
                "  IncCurrentRFID = 0", "end"}), 5000},
        {"current wins", lines({"object TProdRFID", "  IsRandom = False", "  IncInitRFID = 5000",
                                "  IncPrevRFID = 4999", "  IncCurrentRFID = 70000", "end"}), 70001},
    };
    for (const auto& c : rfid) {
        SCOPED_TRACE(c.what);
        const auto read = TextToComponent<TProdRFID>(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->NextRFID(), c.next);
    }
}

// Reading starts from the zeroed object, not from the constructor defaults.
TEST_F(ComponentTextTest, OnlyStoredPropertiesAreApplied)
{
    const auto rfid = TextToComponent<TProdRFID>(lines({"object TProdRFID", "end"}));
    ASSERT_TRUE(rfid);
    EXPECT_FALSE(rfid->IsRandom());
    const auto sn = TextToComponent<TProdSN>(lines({"object TProdSN", "  IsDate = True", "end"}));
    ASSERT_TRUE(sn);
    EXPECT_FALSE(sn->IsSN());
    EXPECT_TRUE(sn->IsDate());
    EXPECT_EQ(sn->FixSNByteCount(), 0) << "the date moves no bytes on a zeroed object";
    EXPECT_EQ(sn->IncSNByteCount(), 0);
}

TEST_F(ComponentTextTest, ReaderFollowsTheTokenRulesOfTheStoredForm)
{
    // Line breaks are blanks, names and words ignore case, integers may be hex.
    const auto read = TextToComponent<TProdSN>(
        QStringLiteral("OBJECT tprodsn issn = true IsDate=TRUE\r\n  fixsnbytecount = 1 FixSN = $4142 end\r\n\r\n"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsSN());
    EXPECT_EQ(read->FixSNByteCount(), 1);
    EXPECT_EQ(read->FixSN(), 0x4142);

    auto named = TProdSN::Create(Build::Bind);
    named->setObjectName(QStringLiteral("RxSerialGen"));
    EXPECT_EQ(ComponentToText(*named), ComponentToText(*TProdSN::Create(Build::Bind))) << "stored without a name";
    const auto back = TextToComponent<TProdSN>(QStringLiteral("object RxSerialGen: TProdSN end"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->objectName(), QStringLiteral("RxSerialGen"));
}

TEST_F(ComponentTextTest, UnreadableTextIsAnErrorNeverACrash)
{
    struct Case {
        const char* what;
        QString text;
    };
    const QString rfid = ComponentToText(*TProdRFID::Create());
    const std::vector<Case> cases{
        {"empty", QString()},
        {"blanks", QStringLiteral(" \r\n ")},
        {"no object word", QStringLiteral("TProdSN\r\nend\r\n")},
        {"no class", QStringLiteral("object\r\n")},
        {"unknown class", lines({"object TProdXYZ", "  IsSN = True", "end"})},
        {"wrong class", rfid},
        {"no end", lines({"object TProdSN", "  IsSN = True"})},
        {"truncated at a value", QStringLiteral("object TProdSN\r\n  IsSN =")},
        {"no equals", lines({"object TProdSN", "  IsSN True", "end"})},
        {"unknown property", lines({"object TProdSN", "  IsRandom = True", "end"})},
        {"QObject's own property", lines({"object TProdSN", "  objectName = 1", "end"})},
        {"read-only property", lines({"object TProdSN", "  IncNextSN = 5", "end"})},
        {"integer for a Boolean", lines({"object TProdSN", "  IsSN = 1", "end"})},
        {"word for an integer", lines({"object TProdSN", "  FixSNByteCount = True", "end"})},
        {"string value", lines({"object TProdSN", "  FixSN = 'AB'", "end"})},
        {"float value", lines({"object TProdSN", "  FixSN = 1.5", "end"})},
        {"32-bit overflow", lines({"object TProdSN", "  FixSNByteCount = 2147483648", "end"})},
        {"64-bit overflow", lines({"object TProdSN", "  FixSN = 9223372036854775808", "end"})},
        {"hex too long", lines({"object TProdSN", "  FixSN = $10000000000000000", "end"})},
        {"bad digits", lines({"object TProdSN", "  FixSN = 12AB", "end"})},
        {"nested object", lines({"object TProdSN", "  object Inner", "  end", "end"})},
        {"text after end", lines({"object TProdSN", "end", "object TProdSN", "end"})},
        {"NUL character", QStringLiteral("object TProdSN") + QChar(0) + QStringLiteral(" end")},
        {"INI form not converted", ComponentTextToIniValue(ComponentToText(*TProdSN::Create(Build::Bind)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(TextToComponent<TProdSN>(c.text, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    const auto any = TextToComponent(rfid);
    EXPECT_TRUE(any.component) << "any registered class when none is expected";
    EXPECT_TRUE(any.error.isEmpty());
}

} // namespace
