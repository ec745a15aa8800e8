#pragma once
// The window definitions were drawn for Tahoma (8 pt text, bold captions). A
// free Tahoma with the same widths comes with the system's fonts-wine package
// but is not in the system's font list; the programs register it at start-up so
// that "Tahoma" names it rather than a wider substitute. Characters it lacks
// (Chinese) still come from the system's fallback fonts.

#include <QByteArray>
#include <QStringList>

namespace skin {

// The font files, where the package installs them: the regular face, then the bold.
QStringList definitionFontFiles();

// Registers them with the application (after the application object exists).
// False, with a warning logged, when one is missing: the system's substitute
// for Tahoma is used then.
bool registerDefinitionFonts();

// The package's bold Tahoma has bold widths but the regular face's outlines (its
// weight lives only in bitmaps for a few small sizes, which antialiased text
// never uses), so drawn as it is, bold text comes out regular. This gives the
// face's data marked as a semi-bold face without a bold style: the text engine
// then still picks it for bold text, with its bold widths, and thickens its
// outlines itself, as it does for the Chinese fallback. Checksums are mended.
// An empty array when the data is no TrueType font with the tables to mark.
QByteArray withSynthesizedBold(const QByteArray& trueType);

} // namespace skin
