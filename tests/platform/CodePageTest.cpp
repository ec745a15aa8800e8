/*
 * Checks that codePageOfLocale maps zh_TW, zh_HK and zh_MO locales to 950, zh_CN and zh_SG (in any
 * case or charset) to 936, and everything else, bare "zh" and empty text included, to 1252. It
 * also checks that GetACP takes the locale from LC_ALL, then LC_CTYPE, then LANG, passing over
 * variables that are empty.
 */
#include "platform/CodePage.h"

#include "tests/platform/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, OfLocale)
{
    const struct {
        const char* locale;
        unsigned codePage;
    } cases[] = {
        {"zh_TW.UTF-8", 950},  {"zh_HK.UTF-8", 950},     {"zh_MO", 950},          {"zh_TW.Big5", 950},
        {"zh_HK.BIG5-HKSCS", 950}, {"zh_CN.UTF-8", 936}, {"zh_SG.UTF-8", 936},    {"zh_CN.GB18030", 936},
        {"zh_CN.gbk", 936},    {"zh_CN.GB2312", 936},    {"zh_cn.utf8", 936},     {"zh_TW.UTF-8@radical", 950},
        {"en_US.UTF-8", 1252}, {"en_GB.UTF-8", 1252},    {"de_DE@euro", 1252},    {"zh", 1252},
        {"ja_JP.EUC-JP", 1252}, {"C", 1252},             {"POSIX", 1252},         {"", 1252},
        {"C.UTF-8", 1252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::codePageOfLocale(c.locale), c.codePage) << c.locale;
}

using testsupport::ScopedEnv;

TEST(CodePage, GetACPReadsTheLocaleVariablesInTheirOrder)
{
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        unsigned codePage;
    } cases[] = {
        {"zh_TW.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", 950},
        {nullptr, "zh_CN.UTF-8", "zh_TW.UTF-8", 936},
        {"", "", "zh_HK.UTF-8", 950}, // an empty variable counts as unset
        {nullptr, nullptr, "zh_SG", 936},
        {nullptr, nullptr, nullptr, 1252},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that each row sets all three variables anew before GetACP
        // reads them; a nullptr column is the unset case.
        ScopedEnv all("LC_ALL", c.lcAll), ctype("LC_CTYPE", c.lcCtype), lang("LANG", c.lang);
        EXPECT_EQ(platform::GetACP(), c.codePage)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
