#pragma once
// The console's UI texts: a table of rows looked up by a one-byte key in the
// current UI language. Captions are set through GetLangText, never typed in code.
// Each build brings its own table; the routines take the table they work on, and
// the main window makes its table the one the short forms use.

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace console {

// The stored names of the values ("lkEng", "lkCht", "lkChs") are the languages'
// form in the user registry.
enum TLanguateKind : std::uint8_t { lkEng = 0, lkCht = 1, lkChs = 2 };
inline constexpr int kLanguageCount = 3;

struct LangRow {
    std::uint8_t Key;
    // One text per language, in the order of TLanguateKind.
    std::array<std::u16string_view, kLanguageCount> Text;
};

using LangTableRef = std::span<const LangRow>;

// True when no two rows share a key (for static_assert on each build's table).
constexpr bool KeysAreUnique(LangTableRef table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[i].Key == table[j].Key)
                return false;
    return true;
}

// The language of every caption; changed by the language chooser and list.
extern TLanguateKind CurrentLanguage;
// The table the short forms below read: the bind build's table until a main
// window makes its own the current one.
extern LangTableRef CurrentLangTable;

// Text := the text in language of the first row of table with this key; a key
// that no row has leaves Text as it was.
void GetLangText(LangTableRef table, TLanguateKind language, std::uint8_t Key, QString& Text);
// The same on the current table in the current language.
void GetLangText(std::uint8_t Key, QString& Text);
// The same as a value, starting from an empty text.
QString LangText(std::uint8_t Key);

} // namespace console
