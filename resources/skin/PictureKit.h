#pragma once
// Small drawing kit of the built-in picture generator: antialiased shapes are drawn
// with QPainter onto a transparent canvas and then flattened into the opaque
// 32-bit pictures the skin routines use, either onto a matte colour or onto the key
// colour clFuchsia (see-through), so key pixels are always exact.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace skin::pictures {

// A transparent canvas to paint on.
QImage canvas(int w, int h);

// Opaque result: every pixel composed over matte.
QImage flattenOnto(const QImage& painted, QColor matte);
// Keyed result: pixels less than half covered become clFuchsia, the rest are composed
// over matte (the colour the picture is expected to lie on).
QImage flattenKeyed(const QImage& painted, QColor matte);

// Opaque result: every pixel composed over the same pixel of background (same size).
QImage flattenOver(const QImage& painted, const QImage& background);

// Colour arithmetic.
QColor mix(QColor a, QColor b, double t); // t = 0 gives a, 1 gives b
QColor lighter(QColor c, double t);       // towards white
QColor darker(QColor c, double t);        // towards black

// A vertical colour ramp through stops (position 0..1, colour).
struct Ramp {
    std::vector<std::pair<double, QColor>> stops;
    QColor at(double t) const;
};

// Fills rows [0, h) of the image region x0..x0+w with ramp(row / (h - 1)).
void fillRows(QImage& img, int x0, int y0, int w, int h, const Ramp& ramp);

// Antialiased painter on img.
std::unique_ptr<QPainter> painterOn(QImage& img);

// Rounded rectangle aligned to pixel edges: the rectangle covers pixels
// x .. x + w - 1; border (1 px, inside) and fill by vertical ramp.
void roundedBox(QPainter& p, QRectF r, double radius, const Ramp& fill, QColor border, double borderWidth = 1.0);

// Glyphs drawn in a square box (x, y, size) with pen colour c.
enum class Glyph { Close, Maximize, Restore, Minimize, Help, ControlBox, ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
                   Check, Dot };
void drawGlyph(QPainter& p, Glyph g, QRectF box, QColor c, double weight);

} // namespace skin::pictures
