// The standard build's text table: the English texts the operator reads, by key.
#include "console/Lang.h"
#include "console_std/StdLang.h"
#include "tests/console/LangRows.h"

#include <gtest/gtest.h>

namespace {

TEST(StdLangTable, EnglishTextsByKey)
{
    // Only the keys listed here are checked; keys missing from this list are not tested by this
    // case.
    const struct {
        std::uint8_t key;
        const char16_t* text;
    } cases[] = {
        {2, u"Connect"},
        {3, u"&Connect"},
        {4, u"&Connecting"},
        {5, u"Connect Success"},
        {6, u"Connect Fail"},
        {10, u"Switch CPI by L+R"},
        {11, u"Enable"},
        {12, u"Disable"},
        {13, u"Wakeup Setting"},
        {14, u"Motion+Button Wakeup"},
        {15, u"Button Wakeup Only"},
        {19, u"Sensor Power Management(During RF Disconnect)"},
        {20, u"Disable power saving mode"},
        {21, u"Enable (L+R+M) buttons wakeup"},
        {22, u"Enable power saving mode"},
        {24, u"PowerOn Auto Connecting"},
        {36, u"Please Check Device:"},
        {42, u"Date YY(00-99)+DD(1-366) 2Bytes"},
        {50, u"Random"},
        {51, u"Custom"},
        {55, u"Program will skip values that reserved for system."},
    };
    for (const auto& c : cases) {
        QString text;
        // The text starts empty for every key, so a key that GetLangText does not fill fails as an
        // empty string.
        console::GetLangText(console_std::StdLangTable, console::lkEng, c.key, text);
        // The key is printed as an int, since a uint8_t would print as a character.
        EXPECT_EQ(text, QString::fromUtf16(c.text)) << int(c.key);
    }
}

TEST(StdLangTable, EveryRowHasItsThreeTexts)
{
    // The table passes only when checkedLangKeys returns as many keys as the table has rows.
    EXPECT_EQ(testsupport::checkedLangKeys(console_std::StdLangTable).size(), console_std::StdLangTable.size());
}

} // namespace
