#pragma once
// The system's ANSI code page, the way a program asks Windows for it, taken from
// the user's locale: Traditional Chinese locales and Big5 encodings give 950,
// Simplified Chinese locales and GB encodings 936, everything else 1252.

#include <string_view>

namespace platform {

inline constexpr unsigned kCodePageTraditionalChinese = 950;
inline constexpr unsigned kCodePageSimplifiedChinese = 936;
inline constexpr unsigned kCodePageWestern = 1252;

// The code page of a locale name such as "zh_TW.UTF-8", "zh_CN.GB18030" or
// "de_DE@euro". The encoding decides when it is a Big5 or GB one; otherwise
// the territory does.
unsigned codePageOfLocale(std::string_view locale);

// The code page of the locale in force for character types: LC_ALL, else
// LC_CTYPE, else LANG (an empty variable counts as unset).
unsigned GetACP();

} // namespace platform
