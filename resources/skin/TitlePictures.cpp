// Pictures of the title bar: its three background sections and its buttons.
#include "Pictures.h"

#include "skin/ThemeItems.h"

#include <cmath>

namespace skin::pictures {

namespace {

// Full height of each look's title pictures and the row its buttons start at.
constexpr int kTitleHeight[] = {23, 29, 32, 23, 33};

int buttonTop(Look look)
{
    return kThemeItems[item::TitleBarButtonTopInt - 1].values[static_cast<std::size_t>(look)];
}

// The plain title colour of row y: the window's top edge, a highlight, then the look's ramp.
QColor titleRow(const LookPalette& pal, int y, int h)
{
    const QColor base = pal.title.at(h > 1 ? double(y) / (h - 1) : 0);
    if (y == 0)
        return darker(base, 0.45);
    if (y == 1)
        return mix(pal.titleEdge, base, 0.35);
    return base;
}

QImage plainTitle(const LookPalette& pal, int w, int h, int firstRow, int fullHeight)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb c = titleRow(pal, firstRow + y, fullHeight).rgb();
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = c;
    }
    return img;
}

// Blends colour into rows 2.. with a strength given per column (0 leaves the ramp).
template <typename Strength>
void tint(QImage& img, QColor colour, Strength strength)
{
    for (int x = 0; x < img.width(); ++x) {
        const double s = strength(x);
        if (s <= 0)
            continue;
        for (int y = 2; y < img.height(); ++y)
            img.setPixel(x, y, mix(QColor::fromRgb(img.pixel(x, y)), colour, s).rgb());
    }
}

// Slanted bands of light, as on a sheet of ice, fading towards the end that meets
// the client section.
void iceSheen(QImage& img, bool fromLeft)
{
    const int w = img.width(), h = img.height();
    QImage layer = canvas(w, h);
    {
        auto p = painterOn(layer);
        p->setPen(Qt::NoPen);
        // (start as a fraction of the width, band width in pixels, strength)
        const double bands[][3] = {{0.02, 14, 0.22}, {0.16, 5, 0.18}, {0.27, 22, 0.12}, {0.45, 6, 0.08}};
        for (const auto& b : bands) {
            const double x0 = b[0] * w;
            QPolygonF band;
            band << QPointF(x0 + h * 0.6, 0) << QPointF(x0 + h * 0.6 + b[1], 0) << QPointF(x0 + b[1], h)
                 << QPointF(x0, h);
            if (!fromLeft)
                for (QPointF& pt : band)
                    pt.setX(w - pt.x());
            p->setBrush(QColor(255, 255, 255, static_cast<int>(255 * b[2])));
            p->drawPolygon(band);
        }
    }
    // The window's top edge, its highlight and the joining column stay untouched.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (y < 2 || x == (fromLeft ? w - 1 : 0))
                layer.setPixel(x, y, 0);
    img = flattenOver(layer, img);
}

} // namespace

QImage titleSection(Look look, TitleSection section, int w, int h)
{
    const LookPalette& pal = palette(look);
    QImage img = plainTitle(pal, w, h, 0, h);
    if (section == TitleSection::Client || w < 2)
        return img; // stretched sideways: every column the same
    const bool left = section == TitleSection::Left;
    // Where the buttons stand on opaque pictures, the right end stays the plain ramp
    // that the buttons carry behind them.
    if (!left && !pal.titleButtonsKeyed)
        return img;
    // Strength that fades to 0 at the end that meets the client section.
    auto fade = [&](int x, double power) {
        const double t = left ? 1.0 - double(x) / (w - 1) : double(x) / (w - 1);
        return std::pow(t, power);
    };
    switch (look) {
    case Look::Pearl:
        break;
    case Look::Meadow:
        tint(img, QColor(0x7C, 0xB8, 0xFF), [&](int x) { return 0.35 * fade(x, 6); });
        break;
    case Look::Marine:
        tint(img, QColor(0x4C, 0x70, 0xB8), [&](int x) { return 0.45 * fade(x, 2.5); });
        break;
    case Look::Amber:
        tint(img, QColor(0xFF, 0xD2, 0x8C), [&](int x) { return 0.42 * fade(x, 2.2); });
        break;
    case Look::Glacier:
        tint(img, QColor(0xB4, 0xE6, 0xF6), [&](int x) { return 0.3 * fade(x, 2.0); });
        iceSheen(img, left);
        break;
    }
    return img;
}

QImage titleButtons(Look look, int fw, int h)
{
    const LookPalette& pal = palette(look);
    const int top = buttonTop(look);
    const int fullHeight = kTitleHeight[static_cast<int>(look)];
    // Frame groups in strip order, three states each.
    const Glyph glyphs[] = {Glyph::ControlBox, Glyph::Help, Glyph::Maximize, Glyph::Restore, Glyph::Minimize,
                            Glyph::Close};
    auto ramp = [](unsigned a, unsigned b, unsigned c) {
        auto q = [](unsigned v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); };
        return Ramp{{{0, q(a)}, {0.5, q(b)}, {1, q(c)}}};
    };
    // In the round-button look the maximise button is green and the neutral buttons grey.
    const ButtonFace pearlGreen[] = {{ramp(0xC8F0A8, 0x6CC640, 0x4CA828), QColor(0x3A, 0x7E, 0x1E)},
                                     {ramp(0xDDF8C6, 0x86D85A, 0x62BA3C), QColor(0x3A, 0x7E, 0x1E)},
                                     {ramp(0x5AA434, 0x4C9628, 0x3E8420), QColor(0x2C, 0x60, 0x14)}};
    const ButtonFace pearlGrey[] = {{ramp(0xF4F4F4, 0xD2D2D2, 0xBEBEBE), QColor(0x86, 0x86, 0x86)},
                                    {ramp(0xFFFFFF, 0xE2E2E2, 0xCCCCCC), QColor(0x86, 0x86, 0x86)},
                                    {ramp(0xB0B0B0, 0xA2A2A2, 0x949494), QColor(0x66, 0x66, 0x66)}};
    const double d = std::min(fw, h) - (pal.titleButtonShape == TitleButtonShape::Circle ? 2.0 : 1.0);
    const double radius = pal.titleButtonShape == TitleButtonShape::Circle ? d / 2
                          : look == Look::Glacier                         ? 4
                          : look == Look::Meadow                          ? 3
                                                                          : 2;
    QImage img = canvas(fw * 18, h);
    {
        auto p = painterOn(img);
        for (int group = 0; group < 6; ++group)
            for (int state = 0; state < 3; ++state) {
                const int frame = group * 3 + state;
                const ButtonFace* face = &pal.titleButton[state];
                if (glyphs[group] == Glyph::Close)
                    face = &pal.closeButton[state];
                else if (look == Look::Pearl && (glyphs[group] == Glyph::Maximize || glyphs[group] == Glyph::Restore))
                    face = &pearlGreen[state];
                else if (look == Look::Pearl)
                    face = &pearlGrey[state];
                const QRectF box(frame * fw + (fw - d) / 2.0, (h - d) / 2.0, d, d);
                roundedBox(*p, box, radius, face->fill, face->border);
                const QColor glyph = look == Look::Pearl ? darker(face->border, 0.35) : pal.titleGlyph;
                const double inset = d * (glyphs[group] == Glyph::ControlBox ? 0.12 : 0.2);
                drawGlyph(*p, glyphs[group], box.adjusted(inset, inset, -inset, -inset), glyph,
                          std::max(1.0, d / 10.0));
            }
    }
    if (pal.titleButtonsKeyed) {
        QImage out = flattenKeyed(img, titleRow(pal, top + h / 2, fullHeight));
        for (int f = 0; f < 18; ++f)
            out.setPixel(f * fw, h - 1, qRgb(255, 0, 255)); // the key is the bottom-left pixel
        return out;
    }
    // Opaque buttons carry the bar's own rows behind them.
    return flattenOver(img, plainTitle(pal, fw * 18, h, top, fullHeight));
}

} // namespace skin::pictures
