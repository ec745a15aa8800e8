#pragma once
// The standard build's text table: its own keys and texts in the three UI
// languages, in the row shape of the bind build's table.

#include "console/Lang.h"

#include <array>

namespace console_std {

extern const std::array<console::LangRow, 49> StdLangTable;

// The text of key in the current language; empty for a key the table lacks.
QString StdLangText(std::uint8_t key);

} // namespace console_std
