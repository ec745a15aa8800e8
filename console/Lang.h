#pragma once
// The console's UI texts: one table of rows looked up by a one-byte key in the
// current UI language. Captions are set through GetLangText, never typed in code.

#include <QString>

#include <array>
#include <cstdint>

namespace console {

// The stored names of the values ("lkEng", "lkCht", "lkChs") are the languages'
// form in the user registry.
enum TLanguateKind : std::uint8_t { lkEng = 0, lkCht = 1, lkChs = 2 };

struct LangRow {
    std::uint8_t Key;
    // One text per language column, in the order of TLanguateKind; a column not
    // filled yet is nullptr and reads as the English text.
    std::array<const char16_t*, 3> Text;
};

extern const std::array<LangRow, 70> LangTable;

// The language of every caption; changed by the language chooser and list.
extern TLanguateKind CurrentLanguage;

// Text := the text of the first row with this key in the current language; a key
// that no row has leaves Text as it was.
void GetLangText(std::uint8_t Key, QString& Text);
// The same as a value, starting from an empty text.
QString LangText(std::uint8_t Key);

} // namespace console
