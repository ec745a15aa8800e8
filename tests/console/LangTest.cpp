/*
 * Tests the text table and its lookups: every key is unique and every row holds all three texts,
 * lookup by key gives each language's text exactly (trailing blanks and full-width colons
 * included), a key not in the table leaves the caller's text as it was, and the short forms follow
 * the current language.
 */
#include "console/Lang.h"
#include "console/LangTable.h"
#include "tests/console/LangRows.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LangTable, KeysAreUniqueAndEveryRowHasItsThreeTexts)
{
    const std::set<int> keys = testsupport::checkedLangKeys(console::LangTable);
    // Seventy unique keys with 0x45 the highest makes 0x46 the first key past the table, used
    // below as an unknown key.
    EXPECT_EQ(keys.size(), 70u);
    EXPECT_EQ(*keys.rbegin(), 0x45);
}

TEST(GetLangText, LooksUpByKeyAndLeavesTheTextForAnUnknownKey)
{
    QString text = QStringLiteral("unchanged");
    // Unknown key: the lookup writes nothing, so the text keeps its value.
    console::GetLangText(0x46, text);
    EXPECT_EQ(text, "unchanged");
    console::GetLangText(0x3E, text);
    EXPECT_EQ(text, "Mouse PASS");
    EXPECT_EQ(console::LangText(0x3D), "    CPI Setting");
    EXPECT_EQ(console::LangText(0x06), "Setting and Connect");
    // The returning form gives an empty text for a key it does not find.
    EXPECT_TRUE(console::LangText(0xFF).isEmpty());
}

// The texts whose blanks and punctuation are easy to lose, in each language,
// and keys beyond the table in each language.
TEST(GetLangText, InEachLanguage)
{
    using console::lkChs;
    using console::lkCht;
    using console::lkEng;
    const struct {
        console::TLanguateKind language;
        std::uint8_t key;
        const char16_t* text; // nullptr: the text stays as it was
    } cases[] = {
        {lkEng, 0x01, u"Connect"},
        {lkCht, 0x01, u"對碼"},
        {lkChs, 0x01, u"对码"},
        {lkCht, 0x38, u"2.5V "},
        {lkChs, 0x38, u"2.5V"},
        {lkCht, 0x39, u"2.8V "},
        {lkCht, 0x3D, u"    定CPI"},
        {lkChs, 0x3D, u"    自定CPI"},
        {lkCht, 0x24, u"請檢查以下裝置："},
        {lkChs, 0x24, u"请检查以下装置："},
        {lkChs, 0x25, u"电池低压警告："},
        {lkChs, 0x26, u"请更换电池后设定："},
        {lkCht, 0x25, u"Battery Low Power:："},
        {lkChs, 0x45, u"设定并对码"},
        {lkEng, 0x46, nullptr},
        {lkCht, 0x46, nullptr},
        {lkChs, 0x80, nullptr},
        {lkCht, 0xFF, nullptr},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("before");
        // The explicit table and language make each case independent of CurrentLanguage.
        console::GetLangText(console::LangTable, c.language, c.key, text);
        EXPECT_EQ(text, c.text ? QString::fromUtf16(c.text) : QStringLiteral("before"))
            << int(c.key) << " in " << int(c.language);
    }

    // The short forms read the current language.
    console::CurrentLanguage = lkChs;
    EXPECT_EQ(console::LangText(0x3E), QString::fromUtf16(u"鼠标PASS"));
    // Puts English back, since the other tests expect English texts.
    console::CurrentLanguage = lkEng;
}

} // namespace
