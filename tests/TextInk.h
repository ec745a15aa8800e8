#pragma once
// How heavy text draws, from its pixels: the ink a text leaves (the sum of its
// pixels' darkness, in whole pixels), black on white, antialiased as the windows
// draw it. The same text in bold leaves clearly more than in regular; a bold
// face that draws regular leaves the same.

#include <QFont>
#include <QString>

namespace testsupport {

double textInk(const QFont& font, const QString& text);

// Ink of the text in the font over its ink in the same font at regular weight.
double boldInkRatio(const QFont& font, const QString& text);

} // namespace testsupport
