#pragma once
// The window definitions were drawn for Tahoma (8 pt text, bold captions). A
// free Tahoma with the same widths comes with the system's fonts-wine package
// but is not in the system's font list; the programs register it at start-up so
// that "Tahoma" names it rather than a wider substitute. Characters it lacks
// (Chinese) still come from the system's fallback fonts.

#include <QStringList>

namespace skin {

// The font files, where the package installs them.
QStringList definitionFontFiles();

// Registers them with the application (after the application object exists).
// False, with a warning logged, when one is missing: the system's substitute
// for Tahoma is used then.
bool registerDefinitionFonts();

} // namespace skin
