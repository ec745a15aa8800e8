// Pictures of window backgrounds, menus and the message-box icons.
#include "Pictures.h"

#include <cmath>

namespace skin::pictures {

QImage pearlFormBackground(int w, int h)
{
    // Fine horizontal pinstripes around the look's background colour.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb c = (y % 4 < 2) ? qRgb(0xEC, 0xEC, 0xEC) : qRgb(0xE2, 0xE2, 0xE2);
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, c);
    }
    return img;
}

QImage amberFormBackground(int w, int h)
{
    // A warm paper tone with a faint diagonal weave that tiles seamlessly.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d1 = (x + y) % 8, d2 = (x - y + 64) % 8;
            QColor c(0xFB, 0xFB, 0xFB);
            if (d1 == 0)
                c = QColor(0xF7, 0xF2, 0xEA);
            if (d2 == 0)
                c = d1 == 0 ? QColor(0xF3, 0xEC, 0xE0) : QColor(0xF8, 0xF4, 0xEE);
            img.setPixel(x, y, c.rgb());
        }
    return img;
}

QImage pearlMenuBar(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    const Ramp ramp{{{0, QColor(0xFF, 0xFF, 0xFF)}, {0.5, QColor(0xF6, 0xF6, 0xF6)}, {1, QColor(0xE6, 0xE6, 0xE6)}}};
    // Items use the top 20 rows; the bar also shows its last rows, which close it with a line.
    fillRows(img, 0, 0, w, std::min(h, 20), ramp);
    for (int y = 20; y < h; ++y) {
        const QRgb c = y == h - 1 ? qRgb(0xA8, 0xA8, 0xA8) : qRgb(0xE2, 0xE2, 0xE2);
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, c);
    }
    return img;
}

QImage pearlMenuSelect(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    const Ramp ramp{{{0, QColor(0x6E, 0x9C, 0xE6)}, {0.5, QColor(0x45, 0x7F, 0xD4)}, {1, QColor(0x2C, 0x63, 0xC0)}}};
    fillRows(img, 0, 0, w, std::min(h, 20), ramp);
    for (int y = 20; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(0x2C, 0x63, 0xC0));
    return img;
}

QImage menuChecked(int w, int h)
{
    // White is the mask colour of this picture.
    QImage img = canvas(w, h);
    {
        auto p = painterOn(img);
        drawGlyph(*p, Glyph::Check, QRectF(2, 2, w - 4, h - 4), QColor(0x20, 0x20, 0x20), 2.0);
    }
    QImage out = flattenOnto(img, Qt::white);
    // Antialiased edges must not turn into pure white holes or near-white specks.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = QColor::fromRgb(out.pixel(x, y));
            if (c.lightness() > 200)
                out.setPixel(x, y, qRgb(255, 255, 255));
        }
    return out;
}

QImage messageIcons(int s)
{
    QImage img = canvas(s * 4, s);
    {
        auto p = painterOn(img);
        auto circle = [&](int frame, QColor top, QColor bottom, QColor border) {
            const QRectF r(frame * s + 2, 2, s - 4, s - 4);
            roundedBox(*p, r, r.width() / 2, Ramp{{{0, top}, {1, bottom}}}, border, 1.5);
            return r;
        };
        // 1: warning, a yellow triangle with an exclamation mark.
        {
            QPainterPath tri;
            tri.moveTo(s / 2.0, 2.5);
            tri.lineTo(s - 2.5, s - 4.0);
            tri.lineTo(2.5, s - 4.0);
            tri.closeSubpath();
            QLinearGradient g(0, 0, 0, s);
            g.setColorAt(0, QColor(0xFF, 0xE8, 0x7A));
            g.setColorAt(1, QColor(0xF2, 0xB8, 0x10));
            p->setPen(QPen(QColor(0xA8, 0x78, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->setBrush(g);
            p->drawPath(tri);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0x30, 0x24, 0x00));
            p->drawRoundedRect(QRectF(s / 2.0 - 2.2, s * 0.3, 4.4, s * 0.34), 2, 2);
            p->drawEllipse(QPointF(s / 2.0, s * 0.77), 2.6, 2.6);
        }
        // 2: stop, a red disc with a white cross.
        {
            const QRectF r = circle(1, QColor(0xF4, 0x6A, 0x5A), QColor(0xC0, 0x1E, 0x12), QColor(0x8A, 0x14, 0x0C));
            const double m = r.width() * 0.3;
            p->setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
            p->drawLine(r.topLeft() + QPointF(m, m), r.bottomRight() - QPointF(m, m));
            p->drawLine(r.topRight() + QPointF(-m, m), r.bottomLeft() + QPointF(m, -m));
        }
        // 3: information, a blue disc with an "i".
        {
            const QRectF r = circle(2, QColor(0x7C, 0xB4, 0xF4), QColor(0x1E, 0x5C, 0xC8), QColor(0x14, 0x40, 0x90));
            p->setPen(Qt::NoPen);
            p->setBrush(Qt::white);
            p->drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.26), 2.8, 2.8);
            p->drawRoundedRect(QRectF(r.center().x() - 2.4, r.top() + r.height() * 0.4, 4.8, r.height() * 0.42), 1.5,
                               1.5);
        }
        // 4: help, a green-blue disc with a question mark.
        {
            const QRectF r = circle(3, QColor(0x7E, 0xD0, 0xC8), QColor(0x1E, 0x8C, 0x9C), QColor(0x12, 0x5E, 0x6A));
            drawGlyph(*p, Glyph::Help, r.adjusted(r.width() * 0.18, r.height() * 0.16, -r.width() * 0.18,
                                                  -r.height() * 0.2),
                      Qt::white, 3.6);
        }
    }
    // See-through around the icons; edges blended for a light dialog background.
    return flattenKeyed(img, QColor(0xE8, 0xE8, 0xE8));
}

} // namespace skin::pictures
