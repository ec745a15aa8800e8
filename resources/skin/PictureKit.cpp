/*
 * Provides the shared steps for making pictures. canvas() gives a transparent premultiplied image,
 * and painterOn() gives an antialiased painter on it. roundedBox and drawGlyph draw shapes onto
 * the canvas. Once the painter is gone, a flatten function turns the canvas into an opaque RGB32
 * picture in one of three ways: over a solid matte, over another image, or keyed, where mostly
 * transparent pixels become magenta. Every composited pixel passes through avoidKey, so only
 * transparency can produce the key colour. mix, lighter, darker, Ramp::at and fillRows supply the
 * colours these steps use.
 */
#include "PictureKit.h"

#include <algorithm>
#include <cmath>

namespace skin::pictures {

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A transparent start means any pixel left undrawn reaches the flatten step with alpha 0.
    img.fill(Qt::transparent);
    return img;
}

namespace {

// Composites a premultiplied pixel over an opaque matte as src + matte*(255-a)/255, rounded. For
// example, premultiplied (128,128,128) at alpha 128 over a matte channel of 200 gives 128 + 100 =
// 228. The min() caps any sum that rounding pushes past 255.
QRgb over(QRgb premul, QColor matte)
{
    const int a = qAlpha(premul);
    const int r = qRed(premul) + (matte.red() * (255 - a) + 127) / 255;
    const int g = qGreen(premul) + (matte.green() * (255 - a) + 127) / 255;
    const int b = qBlue(premul) + (matte.blue() * (255 - a) + 127) / 255;
    return qRgb(std::min(r, 255), std::min(g, 255), std::min(b, 255));
}

// Nothing drawn by the generator may be mistaken for the key colour.
QRgb avoidKey(QRgb c)
{
    // Exact magenta is moved one step to (254,0,254), so it can never be read as transparent.
    return (c & 0xFFFFFFu) == 0xFF00FFu ? qRgb(254, 0, 254) : c;
}

// Every pixel of the painted canvas through compose(premultiplied pixel, x, y).
template <typename Compose>
QImage flatten(const QImage& painted, Compose compose)
{
    // Converting first means over() always receives premultiplied pixels, whatever format the
    // caller painted in. It also allows both images to be walked as 32-bit scan lines.
    const QImage src = painted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            o[x] = compose(in[x], x, y);
    }
    return out;
}

} // namespace

QImage flattenOnto(const QImage& painted, QColor matte)
{
    return flatten(painted, [&](QRgb px, int, int) { return avoidKey(over(px, matte)); });
}

QImage flattenOver(const QImage& painted, const QImage& background)
{
    // Each pixel is composited over the background pixel at the same position, so the background
    // must be at least as large as the painted image.
    return flatten(painted,
                   [&](QRgb px, int x, int y) { return avoidKey(over(px, QColor::fromRgb(background.pixel(x, y)))); });
}

QImage flattenKeyed(const QImage& painted, QColor matte)
{
    return flatten(painted, [&](QRgb px, int, int) {
        // Alpha 0–127 becomes the key colour, and alpha 128–255 is composited. So a half-covered
        // edge pixel ends up either fully keyed or fully solid.
        return qAlpha(px) < 128 ? qRgb(255, 0, 255) : avoidKey(over(px, matte));
    });
}

QColor mix(QColor a, QColor b, double t)
{
    // The blend is linear per channel, rounded, with t clamped to 0..1. Alpha is not blended, so
    // the result is opaque. For example, black and white at t = 0.5 give 127.5, which rounds to
    // 128.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

QColor lighter(QColor c, double t) { return mix(c, Qt::white, t); }
QColor darker(QColor c, double t) { return mix(c, Qt::black, t); }

QColor Ramp::at(double t) const
{
    // An empty ramp gives black. A t before the first stop gives the first colour, and a t past
    // the last stop gives the last colour.
    if (stops.empty())
        return Qt::black;
    if (t <= stops.front().first)
        return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const auto& [p0, c0] = stops[i - 1];
            const auto& [p1, c1] = stops[i];
            // Interpolates between the first stop at or after t and the stop before it. Two stops
            // at the same position yield the second colour, which makes a hard step. For example,
            // with stops at 0.45 and 0.5, t = 0.475 lies halfway between them.
            return mix(c0, c1, p1 > p0 ? (t - p0) / (p1 - p0) : 1.0);
        }
    return stops.back().second;
}

void fillRows(QImage& img, int x0, int y0, int w, int h, const Ramp& ramp)
{
    for (int y = 0; y < h; ++y) {
        // The first row samples 0 and the last row samples 1. A single row samples 0, which avoids
        // dividing by zero.
        const QRgb c = ramp.at(h > 1 ? double(y) / (h - 1) : 0.0).rgb();
        for (int x = 0; x < w; ++x)
            if (img.rect().contains(x0 + x, y0 + y))
                img.setPixel(x0 + x, y0 + y, c);
    }
}

std::unique_ptr<QPainter> painterOn(QImage& img)
{
    // The caller owns the painter and must release it before flattening or returning the image.
    auto p = std::make_unique<QPainter>(&img);
    p->setRenderHint(QPainter::Antialiasing, true);
    return p;
}

void roundedBox(QPainter& p, QRectF r, double radius, const Ramp& fill, QColor border, double borderWidth)
{
    // The gradient runs from the top of the outer rectangle to its bottom, whatever the inset.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [pos, c] : fill.stops)
        g.setColorAt(pos, c);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(border);
    // The whole shape is first filled with the border colour, and the gradient is then painted
    // inset by borderWidth. What stays visible of the first fill is the border ring. The inner
    // radius shrinks by the same amount but never goes below 0.
    p.drawRoundedRect(r, radius, radius);
    const QRectF inner = r.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
    p.setBrush(g);
    p.drawRoundedRect(inner, std::max(0.0, radius - borderWidth), std::max(0.0, radius - borderWidth));
    p.restore();
}

void drawGlyph(QPainter& p, Glyph g, QRectF box, QColor c, double weight)
{
    p.save();
    QPen pen(c, weight, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double s = box.width();
    // Both coordinates are scaled by the box width. A non-square box therefore gets a glyph sized
    // to its width and placed from its top-left corner.
    auto P = [&](double fx, double fy) { return QPointF(box.x() + fx * s, box.y() + fy * s); };
    switch (g) {
    case Glyph::Close:
        // setPen takes the pen as a value, so changing the cap style afterwards has no effect
        // until the pen is set again.
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(P(0.2, 0.2), P(0.8, 0.8));
        p.drawLine(P(0.8, 0.2), P(0.2, 0.8));
        break;
    case Glyph::Maximize:
        p.drawRect(QRectF(P(0.2, 0.2), P(0.8, 0.8)));
        p.fillRect(QRectF(P(0.2, 0.2), P(0.8, 0.32)), c);
        break;
    case Glyph::Restore:
        p.drawRect(QRectF(P(0.35, 0.15), P(0.85, 0.6)));
        p.fillRect(QRectF(P(0.35, 0.15), P(0.85, 0.25)), c);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(P(0.15, 0.4), P(0.65, 0.85)));
        p.fillRect(QRectF(P(0.15, 0.4), P(0.65, 0.5)), c);
        break;
    case Glyph::Minimize:
        p.fillRect(QRectF(P(0.2, 0.68), P(0.8, 0.8)), c);
        break;
    case Glyph::Help: {
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(P(0.3, 0.35));
        path.cubicTo(P(0.3, 0.1), P(0.72, 0.1), P(0.72, 0.33));
        path.cubicTo(P(0.72, 0.5), P(0.5, 0.5), P(0.5, 0.64));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The dot's radius follows the stroke weight, not the box size.
        p.drawEllipse(P(0.5, 0.82), weight * 0.75, weight * 0.75);
        break;
    }
    case Glyph::ControlBox: {
        // A small window: frame with a title band.
        p.drawRect(QRectF(P(0.18, 0.22), P(0.82, 0.8)));
        p.fillRect(QRectF(P(0.18, 0.22), P(0.82, 0.38)), c);
        break;
    }
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight:
    case Glyph::ArrowUp:
    case Glyph::ArrowDown: {
        QPolygonF tri;
        if (g == Glyph::ArrowLeft)
            tri << P(0.62, 0.25) << P(0.32, 0.5) << P(0.62, 0.75);
        else if (g == Glyph::ArrowRight)
            tri << P(0.38, 0.25) << P(0.68, 0.5) << P(0.38, 0.75);
        else if (g == Glyph::ArrowUp)
            tri << P(0.25, 0.62) << P(0.5, 0.32) << P(0.75, 0.62);
        else
            tri << P(0.25, 0.38) << P(0.5, 0.68) << P(0.75, 0.38);
        // Arrows are filled triangles with no outline, so weight has no effect on them.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(tri);
        break;
    }
    case Glyph::Check: {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(P(0.2, 0.52));
        path.lineTo(P(0.42, 0.74));
        path.lineTo(P(0.8, 0.26));
        p.drawPath(path);
        break;
    }
    case Glyph::Dot:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(box.center(), s * 0.22, s * 0.22);
        break;
    }
    p.restore();
}

} // namespace skin::pictures
