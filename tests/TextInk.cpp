/*
 * Measures how heavy text draws by painting it black on a white grayscale image and summing the
 * darkness. boldInkRatio compares a font's ink with its regular-weight ink.
 */
#include "TextInk.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace testsupport {

double textInk(const QFont& font, const QString& text)
{
    const QFontMetrics m(font);
    // The 4-pixel margin on every side keeps antialiased edges and overhangs inside the image.
    QImage image(m.horizontalAdvance(text) + 8, m.height() + 8, QImage::Format_Grayscale8);
    image.fill(0xFF);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(4, 4 + m.ascent(), text);
    p.end();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - image.constScanLine(y)[x];
    return sum / 255;
}

double boldInkRatio(const QFont& font, const QString& text)
{
    QFont regular = font;
    regular.setBold(false);
    const double base = textInk(regular, text);
    // Returns 0 when regular weight leaves no ink, for example with empty text, instead of
    // dividing by zero.
    return base > 0 ? textInk(font, text) / base : 0;
}

} // namespace testsupport
