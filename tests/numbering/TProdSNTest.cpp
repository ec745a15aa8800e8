/*
 * Tests the serial-number generator TProdSN together with the helpers that turn a calendar day
 * into the two-byte date word. The six serial bytes are, in order, an optional date word, a fixed
 * part and an incrementing part, and the setters keep their sizes adding up to six. TakeSN and
 * GetDateText read today from numbering::setCalendar, so those tests pin the day first: through
 * FixedCalendar, or through a lambda that counts its reads. The tests cover each build's defaults,
 * the byte-count rules, counting and exhaustion of the incrementing part, and the byte and text
 * forms.
 */
#include "numbering/TProdSN.h"

#include "FixedCalendar.h"
#include "numbering/Continuation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using numbering::Build;

// 1 March 2024: day 61 of a leap year, date word 24 * 512 + 61 = 0x303D.
const QDate March1 = QDate(2024, 3, 1);

// The word is the two-digit year times 512 plus the day of the year, which leaves 9 bits for days
// up to 366. For 31 December 2099 that is 99 * 512 + 365 = 51053, and for the year 2000 the word
// is the day alone, 186.
TEST(SerialDateWordTest, YearAndDayOfYear)
{
    struct Case {
        QDate date;
        int day;
        std::uint16_t word;
    };
    const std::vector<Case> cases{
        {QDate(2024, 1, 1), 1, 24 * 512 + 1},
        {March1, 61, 0x303D},
        {QDate(2023, 12, 31), 365, 23 * 512 + 365},
        {QDate(2024, 12, 31), 366, 24 * 512 + 366},
        {QDate(2099, 12, 31), 365, 99 * 512 + 365},
        {QDate(2000, 7, 4), 186, 186},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(numbering::DayOfYearOf(c.date), c.day);
        EXPECT_EQ(numbering::SerialDateWord(c.date), c.word);
    }
}

// With the date word, Standard has 2 + 2 + 2 = 6 bytes and counts from 0 (prev -1), while Bind has
// 2 + 0 + 4 and counts from 1. A default-constructed object has everything off and both counts 0.
TEST(TProdSNTest, DefaultsOfEachBuild)
{
    const auto std = TProdSN::Create(Build::Standard);
    EXPECT_FALSE(std->IsSN());
    EXPECT_TRUE(std->IsDate());
    EXPECT_EQ(std->FixSNByteCount(), 2);
    EXPECT_EQ(std->IncSNByteCount(), 2);
    EXPECT_EQ(std->FixSN(), 0);
    EXPECT_TRUE(std->IsFixAscii());
    EXPECT_EQ(std->IncInitSN(), 0);
    EXPECT_EQ(std->IncPrevSN(), -1);
    EXPECT_EQ(std->IncNextSN(), 0);

    const auto bind = TProdSN::Create(Build::Bind);
    EXPECT_TRUE(bind->IsSN());
    EXPECT_TRUE(bind->IsDate());
    EXPECT_EQ(bind->FixSNByteCount(), 0);
    EXPECT_EQ(bind->IncSNByteCount(), 4);
    EXPECT_FALSE(bind->IsFixAscii());
    EXPECT_EQ(bind->IncInitSN(), 1);
    EXPECT_EQ(bind->IncPrevSN(), 0);
    EXPECT_EQ(bind->IncNextSN(), 1);

    const TProdSN zero;
    EXPECT_FALSE(zero.IsSN());
    EXPECT_FALSE(zero.IsDate());
    EXPECT_EQ(zero.FixSNByteCount(), 0);
    EXPECT_EQ(zero.IncSNByteCount(), 0);
}

// Byte counts: the setters keep fixed + incrementing at 4 with the date word and 6 without.
TEST(TProdSNTest, ByteCountRules)
{
    struct Step {
        const char* what;
        std::function<void(TProdSN&)> apply;
        int fix;
        int inc;
    };
    TProdSN sn;
    // These steps run in order on one object, each starting from the counts the previous step
    // left. A changed count is refilled from the other part, and any request that cannot fit in 4
    // bytes (date on) or 6 bytes (date off) is ignored. Turning the date on takes two bytes from
    // the incrementing part when fixed is below 2, and otherwise from the fixed part: fix 3 and
    // inc 3 become fix 1 and inc 3.
    const std::vector<Step> steps{
        {"date on, fresh object: asks for -2, ignored", [](TProdSN& s) { s.SetIsDate(true); }, 0, 0},
        {"fix 2 with date", [](TProdSN& s) { s.SetFixSNByteCount(2); }, 2, 2},
        {"fix 5 with date: ignored", [](TProdSN& s) { s.SetFixSNByteCount(5); }, 2, 2},
        {"inc -1: ignored", [](TProdSN& s) { s.SetIncSNByteCount(-1); }, 2, 2},
        {"inc 4 with date", [](TProdSN& s) { s.SetIncSNByteCount(4); }, 0, 4},
        {"date off: fixed takes two", [](TProdSN& s) { s.SetIsDate(false); }, 2, 4},
        {"fix 5 without date", [](TProdSN& s) { s.SetFixSNByteCount(5); }, 5, 1},
        {"fix 7 without date: ignored", [](TProdSN& s) { s.SetFixSNByteCount(7); }, 5, 1},
        {"fix 1 without date", [](TProdSN& s) { s.SetFixSNByteCount(1); }, 1, 5},
        {"date on, fix below 2: inc gives two", [](TProdSN& s) { s.SetIsDate(true); }, 1, 3},
        {"date on again: nothing", [](TProdSN& s) { s.SetIsDate(true); }, 1, 3},
        {"date off", [](TProdSN& s) { s.SetIsDate(false); }, 3, 3},
        {"date on, fix 3: fix gives two", [](TProdSN& s) { s.SetIsDate(true); }, 1, 3},
        {"inc 6 with date: ignored", [](TProdSN& s) { s.SetIncSNByteCount(6); }, 1, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(sn);
        EXPECT_EQ(sn.FixSNByteCount(), step.fix);
        EXPECT_EQ(sn.IncSNByteCount(), step.inc);
    }
}

// SetIncInitSN puts prev at init - 1, and IncNextSN is prev + 1 without consuming it. With 2
// incrementing bytes, 65535 is the last number.
TEST(TProdSNTest, IncrementingPart)
{
    TProdSN sn;
    sn.SetIsDate(true);
    sn.SetIncSNByteCount(2);
    sn.SetIncInitSN(5);
    EXPECT_EQ(sn.IncPrevSN(), 4);
    EXPECT_EQ(sn.IncNextSN(), 5);
    EXPECT_EQ(sn.IncNextSN(), 5) << "reading it changes nothing";
    sn.SetIncCurrentSN(sn.IncNextSN());
    EXPECT_EQ(sn.IncCurrentSN(), 5);
    EXPECT_EQ(sn.IncNextSN(), 6);
    sn.SetIncPrevSN(65534);
    EXPECT_EQ(sn.IncNextSN(), 65535);
    EXPECT_FALSE(sn.IncSNUsedUp());

    // Fixing 4 bytes with the date word leaves 0 incrementing bytes, so the next value is taken
    // modulo 256^0 = 1.
    sn.SetFixSNByteCount(4);
    EXPECT_EQ(sn.IncNextSN(), 0) << "256^0 = 1: no incrementing bytes give 0";
    EXPECT_FALSE(sn.IncSNUsedUp()) << "no incrementing part, nothing to use up";
}

// The incrementing part must not wrap silently onto numbers already issued.
TEST(TProdSNTest, ExhaustedIncrementingPartIsReported)
{
    struct Case {
        int incCount;
        qint64 prev;
        bool usedUp;
    };
    // The part is used up once prev reaches 256^n - 1 or falls below -1. Here -1 still means "0
    // comes next", and 6 bytes end at 2^48 - 1.
    const std::vector<Case> cases{
        {2, 65534, false}, {2, 65535, true}, {2, 70000, true}, {2, -1, false}, {2, -2, true},
        {1, 254, false},   {1, 255, true},   {4, 0xFFFFFFFE, false}, {4, 0xFFFFFFFF, true},
        {6, (qint64{1} << 48) - 1, true},    {6, std::numeric_limits<qint64>::max(), true},
        {6, std::numeric_limits<qint64>::min(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.incCount << " bytes, prev " << c.prev);
        TProdSN sn;
        sn.SetIncSNByteCount(c.incCount);
        sn.SetIncPrevSN(c.prev);
        EXPECT_EQ(sn.IncSNUsedUp(), c.usedUp);
        (void)sn.IncNextSN(); // defined for every count, also at the 64-bit limits
    }
    TProdSN sn;
    sn.SetIncSNByteCount(2);
    sn.SetIncPrevSN(65535);
    // (65535 + 1) mod 65536 = 0, and the generator returns this wrapped value rather than
    // refusing.
    EXPECT_EQ(sn.IncNextSN(), 0) << "the wrapped value stays as it was; IncSNUsedUp tells the caller";

    // The smallest 64-bit start has no number below it: the count stays below
    // 0 instead of wrapping to the top, also where a restart reads it.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    // Here init - 1 would overflow, so prev is kept at the lowest value itself. The position a
    // restart reads through storedPosition is the same value.
    TProdSN start;
    start.SetIncSNByteCount(2);
    start.SetIncInitSN(lowest);
    EXPECT_EQ(start.IncPrevSN(), lowest);
    EXPECT_EQ(numbering::storedPosition(start), lowest);
    EXPECT_TRUE(start.IncSNUsedUp());
}

struct SnCase {
    const char* what;
    bool isDate;
    int fixCount;
    qint64 fixSN;
    qint64 next;
    std::array<std::uint8_t, 6> bytes;
    const char* text;
};

TEST(TProdSNTest, BytesAndTexts)
{
    // Each case lists six big-endian bytes: the date word 0x303D when the date is on, then the low
    // fixCount bytes of fixSN, then the incrementing bytes. For example, 0x4142 kept in one byte
    // gives 0x42. With four fixed bytes after the date word there is no incrementing byte, so next
    // 7 never appears.
    const std::vector<SnCase> cases{
        {"standard layout", true, 2, 0x1234, 1, {0x30, 0x3D, 0x12, 0x34, 0x00, 0x01}, "303D-1234-0001"},
        {"bind layout", true, 0, 0, 1, {0x30, 0x3D, 0x00, 0x00, 0x00, 0x01}, "303D-00000001"},
        {"date, four fixed", true, 4, 0xA1B2C3D4, 7, {0x30, 0x3D, 0xA1, 0xB2, 0xC3, 0xD4}, "303D-A1B2C3D4"},
        {"no date, no fixed", false, 0, 0, 0xABCDEF, {0x00, 0x00, 0x00, 0xAB, 0xCD, 0xEF}, "000000ABCDEF"},
        {"no date, six fixed", false, 6, 0x414243444546, 9, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46}, "414243444546"},
        {"no date, one fixed", false, 1, 0x4142, 0x0102030405, {0x42, 0x01, 0x02, 0x03, 0x04, 0x05}, "420102030405"},
        {"no date, two fixed", false, 2, 0x4142, 0x01020304, {0x41, 0x42, 0x01, 0x02, 0x03, 0x04}, "4142-01020304"},
        {"no date, five fixed", false, 5, 0x0102030405, 0xFE, {0x01, 0x02, 0x03, 0x04, 0x05, 0xFE}, "0102030405-FE"},
        {"date, three fixed", true, 3, 0xFFFFFF, 0x12, {0x30, 0x3D, 0xFF, 0xFF, 0xFF, 0x12}, "303D-FFFFFF-12"},
    };
    // The calendar is pinned so that the date word inside TakeSN equals the word computed here
    // from March1.
    FixedCalendar calendar(March1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TProdSN sn;
        sn.SetIsSN(true);
        sn.SetIsDate(c.isDate);
        sn.SetFixSNByteCount(c.fixCount);
        sn.SetFixSN(c.fixSN);
        sn.SetIncInitSN(c.next);
        const std::uint16_t word = numbering::SerialDateWord(March1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(sn.GetSNByte(i, word), c.bytes[static_cast<std::size_t>(i)]) << "byte " << i;
        EXPECT_EQ(sn.GetSNText(word), QString::fromLatin1(c.text));
        const numbering::SerialNumber taken = sn.TakeSN();
        EXPECT_EQ(taken.bytes, c.bytes);
        EXPECT_EQ(taken.text, QString::fromLatin1(c.text));
        // Turning IsSN off empties the text, although the other settings stay as they were.
        sn.SetIsSN(false);
        EXPECT_EQ(sn.GetSNText(word), QString()) << "no text while serial numbers are off";
    }
}

TEST(TProdSNTest, BytesOfAZeroedObjectAreDefined)
{
    const TProdSN sn; // both counts 0, no date: nothing past the date word
    // Indices outside 0 to 5 return 0 here as well.
    for (int i = -1; i <= 6; ++i)
        EXPECT_EQ(sn.GetSNByte(i, 0x303D), 0) << "byte " << i;
}

// The date word is read once per unit: across midnight the bytes and the text name one day.
TEST(TProdSNTest, TakenSerialNumberNeverStraddlesMidnight)
{
    auto sn = TProdSN::Create(Build::Bind);
    const QDate newYearsEve(2024, 12, 31);
    const QDate newYear(2025, 1, 1);
    int reads = 0;
    // Only the first read of the calendar returns 31 December, so a second read inside TakeSN
    // would mix in the new year's day.
    numbering::setCalendar([&] { return reads++ == 0 ? newYearsEve : newYear; });
    const numbering::SerialNumber taken = sn->TakeSN();
    numbering::setCalendar({});
    EXPECT_EQ(reads, 1);
    // 2024 is a leap year, so the word is 24 * 512 + 366 = 12654.
    const std::uint16_t word = numbering::SerialDateWord(newYearsEve); // 0x316E
    EXPECT_EQ(taken.bytes[0], word >> 8);
    EXPECT_EQ(taken.bytes[1], word & 0xFF);
    EXPECT_EQ(taken.text, QStringLiteral("316E-00000001"));
}

TEST(TProdSNTest, FixedPartAndDateTexts)
{
    struct Case {
        bool ascii;
        int fixCount;
        qint64 fixSN;
        QString text;
    };
    // In ASCII form only the low fixCount bytes are shown as characters, so 0x4142 in one byte
    // gives "B". The hex form pads to 2 * fixCount digits but never cuts the value: 0x4142 in one
    // byte still gives "4142", and -1 gives all sixteen digits. A count of 0 gives empty text in
    // both forms.
    const std::vector<Case> cases{
        {true, 2, 0x4142, QStringLiteral("AB")},
        {false, 2, 0x4142, QStringLiteral("4142")},
        {false, 1, 0x4142, QStringLiteral("4142")},
        {false, 3, 0x0A1B, QStringLiteral("000A1B")},
        {true, 6, 0x414243444546, QStringLiteral("ABCDEF")},
        {true, 1, 0x4142, QStringLiteral("B")},
        {true, 0, 0x4142, QString()},
        {false, 0, 0x4142, QString()},
        {false, 2, -1, QStringLiteral("FFFFFFFFFFFFFFFF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TProdSN sn;
        sn.SetFixSNByteCount(c.fixCount);
        sn.SetFixSN(c.fixSN);
        sn.SetIsFixAscii(c.ascii);
        EXPECT_EQ(sn.GetFixSNText(), c.text);
    }

    FixedCalendar calendar(March1);
    TProdSN sn;
    // The date text is empty while the date is off. Once it is on, the pinned day is written as
    // yyyy.MM.dd.
    EXPECT_EQ(sn.GetDateText(), QString());
    sn.SetIsDate(true);
    EXPECT_EQ(sn.GetDateText(), QStringLiteral("2024.03.01"));
}

} // namespace
