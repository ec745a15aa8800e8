/*
 * Looks UI texts up by one-byte key in a row table. The current table and language are shared
 * state that the short forms read.
 */
#include "console/Lang.h"

#include "console/LangTable.h"

namespace console {

TLanguateKind CurrentLanguage = lkEng;
LangTableRef CurrentLangTable = LangTable;

void GetLangText(LangTableRef table, TLanguateKind language, std::uint8_t Key, QString& Text)
{
    // A language value past the last column reads the English text.
    if (language >= kLanguageCount)
        language = lkEng;
    for (const LangRow& row : table) {
        // A linear scan; the first row with the key wins.
        if (row.Key != Key)
            continue;
        const std::u16string_view text = row.Text[language];
        Text = QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
        return;
    }
}

void GetLangText(std::uint8_t Key, QString& Text) { GetLangText(CurrentLangTable, CurrentLanguage, Key, Text); }

QString LangText(std::uint8_t Key)
{
    QString text;
    GetLangText(Key, text);
    return text;
}

} // namespace console
