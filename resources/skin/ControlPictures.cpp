// Pictures of push buttons, check and radio boxes, progress bars, tabs and small
// arrow buttons.
#include "Pictures.h"

#include <cmath>

namespace skin::pictures {

namespace {

// Runs draw(frame index, painter, frame rectangle) for each of n frames on one canvas.
template <typename Fn>
QImage strip(int frameWidth, int h, int n, Fn draw)
{
    // Frames sit side by side, frame i covering x from i*frameWidth to (i+1)*frameWidth. One
    // painter serves every frame, so a pen or brush that one draw call sets is still in effect
    // when the next frame is drawn, unless that call saves and restores the painter.
    QImage img = canvas(frameWidth * n, h);
    auto p = painterOn(img);
    for (int i = 0; i < n; ++i)
        draw(i, *p, QRectF(i * frameWidth, 0, frameWidth, h));
    return img;
}

// Puts the key colour at (x, y) inside each frame. The number of frames is the image width divided
// by frameWidth, rounded up. For example, a width of 52 with frameWidth 13 gives f = 0..3, so four
// pixels are set. x must be less than frameWidth, or the pixel lands in the next frame.
void forceKeyAt(QImage& img, int frameWidth, int x, int y)
{
    for (int f = 0; f * frameWidth < img.width(); ++f)
        img.setPixel(f * frameWidth + x, y, qRgb(255, 0, 255));
}

// Moves a colour 60% of the way towards mid grey. For example, a black mark (0,0,0) becomes
// (96,96,96), since 160*0.6 = 96.
QColor greyed(QColor c) { return mix(c, QColor(0xA0, 0xA0, 0xA0), 0.6); }

} // namespace

// Draws three frames from pal.button[0..2] in the order normal, hot, pressed.
QImage buttonStrip(Look look, int fw, int h)
{
    const LookPalette& pal = palette(look);
    // Pearl uses half the height as the radius, which gives pill ends. For example, h = 22 gives a
    // radius of 11 and full semicircles at both ends. The other looks use the radius from their
    // palette.
    const double radius = look == Look::Pearl ? h / 2.0 : pal.buttonRadius;
    QImage img = strip(fw, h, 3, [&](int i, QPainter& p, QRectF r) {
        roundedBox(p, r, radius, pal.button[i].fill, pal.button[i].border);
        if (look == Look::Meadow && i == 1) {
            // The hot frame gets the warm inner glow of this look.
            p.setPen(QPen(QColor(0xF8, 0xB3, 0x30), 1));
            p.setBrush(Qt::NoBrush);
            // The 1.5 inset puts a 1-pixel pen on half-integer coordinates one pixel inside the
            // border, so the line stays crisp under antialiasing.
            p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
        }
    });
    // Looks with keyed buttons turn the mostly transparent corners into the key colour. Every
    // other look composites the corners onto the form background.
    return pal.buttonKeyed ? flattenKeyed(img, pal.formBg) : flattenOnto(img, pal.formBg);
}

QImage checkBoxStrip(Look look, int fw, int h)
{
    const LookPalette& pal = palette(look);
    // The box is a square that fits the smaller of the frame width and height. Pearl's box is 2
    // pixels smaller. For example, with fw = h = 13, Pearl gets side 11 and a 1-pixel margin all
    // round.
    const double side = std::min(fw, h) - (look == Look::Pearl ? 2 : 0);
    const double radius = look == Look::Pearl ? 3 : (look == Look::Meadow || look == Look::Marine ? 0.5 : 2);
    // Frames: checked, unchecked, checked disabled, unchecked disabled.
    QImage img = strip(fw, h, 4, [&](int i, QPainter& p, QRectF r) {
        const bool disabled = i >= 2;
        const bool checked = i % 2 == 0;
        // The box is centred in its frame. When fw - side is odd the offset is fractional: fw = 14
        // with side 13 gives an offset of 0.5.
        const QRectF box(r.x() + (fw - side) / 2, r.y() + (h - side) / 2, side, side);
        const ButtonFace& face = disabled ? pal.boxDisabled : pal.box;
        roundedBox(p, box, radius, face.fill, face.border);
        // The tick is drawn 1.5 pixels inside the box. Its pen is 2 pixels wide for boxes of 13
        // pixels or more, and 1.6 for smaller ones.
        if (checked)
            drawGlyph(p, Glyph::Check, box.adjusted(1.5, 1.5, -1.5, -1.5), disabled ? greyed(pal.mark) : pal.mark,
                      side >= 13 ? 2.0 : 1.6);
    });
    return flattenOnto(img, pal.formBg);
}

QImage radioStrip(Look look, int fw, int h)
{
    const LookPalette& pal = palette(look);
    const double d = std::min(fw, h) - (look == Look::Pearl ? 2 : 0);
    // Frames come in the same order as the check boxes: even i is checked, and i of 2 or more is
    // disabled.
    QImage img = strip(fw, h, 4, [&](int i, QPainter& p, QRectF r) {
        const bool disabled = i >= 2;
        const bool checked = i % 2 == 0;
        const QRectF circle(r.x() + (fw - d) / 2, r.y() + (h - d) / 2, d, d);
        const ButtonFace& face = disabled ? pal.boxDisabled : pal.box;
        // A radius of d/2 turns the rounded box into a circle. The dot has radius 0.2*d, so d = 13
        // gives a dot of radius 2.6.
        roundedBox(p, circle, d / 2, face.fill, face.border);
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(disabled ? greyed(pal.mark) : pal.mark);
            p.drawEllipse(circle.center(), d * 0.2, d * 0.2);
        }
    });
    // Keying turns the area outside the circle into the key colour, as long as its alpha is under
    // half.
    QImage out = flattenKeyed(img, pal.formBg);
    // The picture is drawn keyed by its bottom-left pixel.
    forceKeyAt(out, fw, 0, h - 1);
    return out;
}

QImage progressFill(Look look, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // The picture is opaque, so it needs no flattening or keying. Each row gets one colour from
    // the progress ramp, so the colour varies only from top to bottom.
    fillRows(img, 0, 0, w, h, palette(look).progress);
    return img;
}

QImage tabStrip(Look look, int fw, int h)
{
    const LookPalette& pal = palette(look);
    // Integer thirds of the frame width. For example, fw = 25 gives column = 8, so the middle
    // column covers x = 8..15.
    const int column = fw / 3;
    // The corner radius is capped at 4 pixels, or at the column width if that is smaller.
    const double radius = std::min(column, 4);
    QImage img = strip(fw, h, 2, [&](int i, QPainter& p, QRectF r) {
        // Frame 0 is the active tab and frame 1 the inactive tab.
        const ButtonFace& face = i == 0 ? pal.tabActive : pal.tabInactive;
        // Rounded at the top only: the bottom runs on below the picture.
        p.save();
        p.setClipRect(r);
        // The box reaches radius + 1 pixels below the frame. The clip cuts that part off, so the
        // bottom corners are never drawn. With a radius of 4, the box reaches 5 pixels past the
        // bottom edge.
        roundedBox(p, r.adjusted(0, 0, 0, radius + 1), radius, face.fill, face.border);
        p.restore();
    });
    QImage out = flattenKeyed(img, pal.formBg);
    // The stretched middle column is drawn opaque: no key pixels there.
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = f * fw + column; x < f * fw + 2 * column; ++x)
                if ((out.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                    out.setPixel(x, y, pal.formBg.rgb());
    return out;
}

QImage tabLine(Look look, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // Filled the same way as progressFill, using the tabLine ramp.
    fillRows(img, 0, 0, w, h, palette(look).tabLine);
    return img;
}

QImage scrollButtons(const LookPalette& pal, int fw, int h)
{
    // Frames: right, right hot, left, left hot.
    QImage img = strip(fw, h, 4, [&](int i, QPainter& p, QRectF r) {
        // Even frames use the normal scroll face and odd frames the hot one.
        const ButtonFace& face = pal.scroll[i % 2];
        roundedBox(p, r.adjusted(0, 0, 0, 0), 2, face.fill, face.border);
        // drawGlyph scales both axes by the box width. A centred square of side min(width, height)
        // keeps the arrow inside the frame and centred.
        const double s = std::min(r.width(), r.height());
        const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        drawGlyph(p, i < 2 ? Glyph::ArrowRight : Glyph::ArrowLeft, box, QColor(0x30, 0x30, 0x30), 1);
    });
    return flattenOnto(img, pal.formBg);
}

QImage comboButton(Look look, int w, int h)
{
    const LookPalette& pal = palette(look);
    // Unlike the other pictures, this one is flattened onto white rather than onto the form
    // background.
    QImage img = canvas(w, h);
    auto p = painterOn(img);
    if (look == Look::Meadow) {
        // Meadow uses a fixed gradient and border of its own. Every other look uses its hot
        // push-button face with a radius of 3.
        Ramp face{{{0, QColor(0xE2, 0xEB, 0xFE)}, {0.5, QColor(0xC6, 0xD6, 0xFC)}, {1, QColor(0xB2, 0xC8, 0xF6)}}};
        roundedBox(*p, QRectF(0, 0, w, h), 2, face, QColor(0xB9, 0xCC, 0xF6));
        // This look's button carries its own arrow: a chevron.
        QPen pen(QColor(0x4D, 0x61, 0x85), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p->setPen(pen);
        // The chevron is 7 pixels wide and 3.5 pixels tall, drawn half a pixel below the centre.
        const double cx = w / 2.0, cy = h / 2.0 + 0.5;
        p->drawPolyline(QPolygonF{QPointF(cx - 3.5, cy - 2), QPointF(cx, cy + 1.5), QPointF(cx + 3.5, cy - 2)});
    } else {
        roundedBox(*p, QRectF(0, 0, w, h), 3, pal.button[1].fill, pal.button[1].border);
    }
    // Destroys the painter so that drawing is finished before the canvas is read.
    p.reset();
    return flattenOnto(img, Qt::white);
}

QImage trackBar(Look look, int w, int h)
{
    const LookPalette& pal = palette(look);
    QImage img = canvas(w, h);
    auto p = painterOn(img);
    // The fill runs from the form background darkened by 15% at the top to the same colour
    // lightened by 50% at the bottom. The border uses the check box border colour.
    roundedBox(*p, QRectF(0, 0, w, h), 2, Ramp{{{0, darker(pal.formBg, 0.15)}, {1, lighter(pal.formBg, 0.5)}}},
               pal.box.border);
    p.reset();
    return flattenOnto(img, pal.formBg);
}

QImage trackSlider(Look look, int w, int h, bool vertical)
{
    const LookPalette& pal = palette(look);
    QImage img = canvas(w, h);
    auto p = painterOn(img);
    // The horizontal slider's gradient runs down its height. The vertical slider's gradient runs
    // across its width.
    QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
    for (const auto& [pos, c] : pal.button[0].fill.stops)
        g.setColorAt(pos, c);
    QPolygonF shape;
    // The horizontal slider is a rectangle down to 70% of its height, then narrows to a point at
    // the bottom centre. The vertical shape is the same turned to point right. The .5 coordinates
    // keep the 1-pixel outline crisp.
    if (!vertical)
        shape << QPointF(0.5, 0.5) << QPointF(w - 0.5, 0.5) << QPointF(w - 0.5, h * 0.7) << QPointF(w / 2.0, h - 0.5)
              << QPointF(0.5, h * 0.7);
    else
        shape << QPointF(0.5, 0.5) << QPointF(w * 0.7, 0.5) << QPointF(w - 0.5, h / 2.0) << QPointF(w * 0.7, h - 0.5)
              << QPointF(0.5, h - 0.5);
    p->setPen(QPen(pal.button[0].border, 1));
    p->setBrush(g);
    p->drawPolygon(shape);
    p.reset();
    return flattenKeyed(img, pal.formBg);
}

QImage scrollBarButtons(Look look, int fw, int h)
{
    const LookPalette& pal = palette(look);
    // The glyph order sets the frame order: up, down, left, right.
    const Glyph glyphs[] = {Glyph::ArrowUp, Glyph::ArrowDown, Glyph::ArrowLeft, Glyph::ArrowRight};
    QImage img = strip(fw, h, 4, [&](int i, QPainter& p, QRectF r) {
        roundedBox(p, r, 2, pal.button[0].fill, pal.button[0].border);
        // The glyph is scaled by the frame width only, so it fits the frame when fw is at least h.
        drawGlyph(p, glyphs[i], r, QColor(0x30, 0x30, 0x30), 1);
    });
    return flattenOnto(img, pal.formBg);
}

QImage scrollBarThumb(Look look, int w, int h)
{
    const LookPalette& pal = palette(look);
    QImage img = canvas(w, h);
    auto p = painterOn(img);
    // Uses the hot push-button face. Keying makes the rounded corners see-through.
    roundedBox(*p, QRectF(0, 0, w, h), 3, pal.button[1].fill, pal.button[1].border);
    p.reset();
    return flattenKeyed(img, pal.formBg);
}

QImage sideChannelHandle(Look look, int w, int h)
{
    const LookPalette& pal = palette(look);
    QImage img = canvas(w, h);
    auto p = painterOn(img);
    roundedBox(*p, QRectF(0, 0, w, h), 2, pal.button[0].fill, pal.button[0].border);
    // Draws five 1-pixel grip lines, 3 pixels apart and centred. For example, h = 40 gives lines
    // at y = 14, 17, 20, 23 and 26, each inset 2 pixels from the sides.
    for (int y = h / 2 - 6; y <= h / 2 + 6; y += 3)
        p->fillRect(QRectF(2, y, w - 4, 1), pal.button[0].border);
    p.reset();
    return flattenOnto(img, pal.formBg);
}

QImage sideChannelBar(Look look, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    const LookPalette& pal = palette(look);
    for (int x = 0; x < w; ++x) {
        // The title ramp is laid across the width, with column x sampled at x/(w-1). For example,
        // w = 5 samples at 0, 0.25, 0.5, 0.75 and 1. A width of 1 samples only at 0, which avoids
        // dividing by zero.
        const QRgb c = pal.title.at(w > 1 ? double(x) / (w - 1) : 0).rgb();
        for (int y = 0; y < h; ++y)
            img.setPixel(x, y, c);
    }
    return img;
}

} // namespace skin::pictures
