#pragma once
// What every text table must hold: unique keys, and each row's three texts.

#include "console/Lang.h"

#include <gtest/gtest.h>

#include <set>

namespace testsupport {

// The table's keys, after checking that none repeats and no row lacks a text.
inline std::set<int> checkedLangKeys(console::LangTableRef table)
{
    std::set<int> keys;
    for (const console::LangRow& row : table) {
        EXPECT_TRUE(keys.insert(row.Key).second) << int(row.Key);
        for (int language = 0; language < console::kLanguageCount; ++language)
            EXPECT_FALSE(row.Text[language].empty()) << int(row.Key) << " " << language;
    }
    return keys;
}

} // namespace testsupport
