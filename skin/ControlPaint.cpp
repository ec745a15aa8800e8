/*
 * Drawing helpers for skinned controls: they resolve the colour a control inherits from its parent
 * chain, draw a self-erasing dotted focus frame by XOR, and grey out pictures while sparing the
 * key colour.
 */
#include "skin/ControlPaint.h"

#include "skin/Colors.h"

#include <QVariant>
#include <QWidget>

namespace skin {

QColor ParentColour(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return control->palette().color(QPalette::Window);
    // Walks up while each parent also takes its parent's colour; a widget with no parent falls
    // back to its own palette's window colour.
    if (parent->property("ParentColor").toBool())
        return ParentColour(parent);
    const QVariant c = parent->property("Color");
    if (c.isValid())
        return toQColor(c.value<TColor>());
    return parent->palette().color(QPalette::Window);
}

void DrawFocusRect(QImage& canvas, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QRect clip = canvas.rect();
    auto invert = [&](int x, int y) {
        if (clip.contains(x, y))
            canvas.setPixel(x, y, canvas.pixel(x, y) ^ 0x00FFFFFFu);
    };
    // One walk around the edge, so every corner is visited once.
    int i = 0;
    auto visit = [&](int x, int y) {
        // The counter runs on across all four sides, so a 3x3 rectangle's 8 edge pixels alternate
        // between inverted and skipped and no corner is hit twice.
        if (i++ % 2 == 0)
            invert(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x)
        visit(x, r.top());
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        visit(r.right(), y);
    if (r.bottom() > r.top())
        for (int x = r.right() - 1; x >= r.left(); --x)
            visit(x, r.bottom());
    if (r.right() > r.left())
        for (int y = r.bottom() - 1; y > r.top(); --y)
            visit(r.left(), y);
}

QImage GreyedImage(const QImage& image, std::optional<std::uint32_t> keyRgb)
{
    QImage g = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < g.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(g.scanLine(y));
        for (int x = 0; x < g.width(); ++x) {
            if (keyRgb && rgbOf(line[x]) == *keyRgb)
                continue;
            // A grey level of 100 becomes (100+255)/2 = 177, so every greyed pixel lands between
            // 127 and 255.
            const int v = (qGray(line[x]) + 255) / 2; // lighter, as disabled pictures look
            line[x] = qRgb(v, v, v);
        }
    }
    return g;
}

} // namespace skin
