#include "console/Lang.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LangTable, KeysAreUniqueAndEveryRowHasItsEnglishText)
{
    std::set<int> keys;
    for (const console::LangRow& row : console::LangTable) {
        EXPECT_TRUE(keys.insert(row.Key).second) << int(row.Key);
        EXPECT_NE(row.Text[console::lkEng], nullptr) << int(row.Key);
    }
    EXPECT_EQ(keys.size(), 70u);
    EXPECT_EQ(*keys.rbegin(), 0x45);
}

TEST(GetLangText, LooksUpByKeyAndLeavesTheTextForAnUnknownKey)
{
    QString text = QStringLiteral("unchanged");
    console::GetLangText(0x46, text);
    EXPECT_EQ(text, "unchanged");
    console::GetLangText(0x3E, text);
    EXPECT_EQ(text, "Mouse PASS");
    EXPECT_EQ(console::LangText(0x3D), "    CPI Setting");
    EXPECT_EQ(console::LangText(0x06), "Setting and Connect");
    EXPECT_TRUE(console::LangText(0xFF).isEmpty());
}

} // namespace
