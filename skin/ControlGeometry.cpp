/*
 * Computes pixel positions for push-button glyphs and captions and for group-box frames from sizes
 * alone, with no painting. The glyph and the text are centred as one block along the layout's
 * axis. The group-box frame is a pen path whose top line leaves room for the caption.
 */
#include "skin/ControlGeometry.h"

namespace skin {

GlyphPlacement PlaceGlyph(GlyphLayout layout, int w, int h, int gw, int gh, int tw, int th,
                          int spacing)
{
    GlyphPlacement p;
    switch (layout) {
    case GlyphLayout::Left:
        // With w=75, gw=16, tw=40 and spacing=4, the glyph goes at x=(75-16-40-4)/2=7 and the text
        // at 7+16+4=27; integer division drops the odd pixel.
        p.glyph = {(w - gw - tw - spacing) / 2, (h - gh) / 2};
        p.text = {p.glyph.x() + gw + spacing, (h - th) / 2};
        break;
    case GlyphLayout::Right:
        p.glyph = {(w + tw + spacing - gw) / 2, (h - gh) / 2};
        p.text = {p.glyph.x() - tw - spacing, (h - th) / 2};
        break;
    case GlyphLayout::Top:
        p.glyph = {(w - gw) / 2, (h - th - gh - spacing) / 2};
        p.text = {(w - tw) / 2, p.glyph.y() + gh + spacing};
        break;
    case GlyphLayout::Bottom:
        p.glyph = {(w - gw) / 2, (h + th + spacing - gh) / 2};
        p.text = {(w - tw) / 2, p.glyph.y() - th - spacing};
        break;
    }
    return p;
}

QRect GroupBoxChildArea(const QRect& client, int fontHeight)
{
    return client.adjusted(3, fontHeight + 5, -3, -3);
}

int GroupBoxFrameTop(const QRect& client, int fontHeight)
{
    return client.top() + fontHeight / 2 + 1;
}

QVector<QPoint> GroupBoxFramePath(const QRect& client, int fontHeight, int captionWidth,
                                  bool hasCaption, bool rightToLeft)
{
    // Edges as exclusive right and bottom, like the rest of the skin arithmetic.
    const int left = client.left();
    const int right = client.left() + client.width();
    const int bottom = client.top() + client.height();
    const int y = GroupBoxFrameTop(client, fontHeight);
    if (!rightToLeft) {
        // Starts two pixels in on the top line, runs down, across, up and back along the top,
        // stopping 6 pixels past the caption; with no caption it ends where it began.
        return {{left + 2, y},      {left, y},
                {left, bottom - 1}, {right - 1, bottom - 1},
                {right - 1, y},     {hasCaption ? left + captionWidth + 6 : left, y}};
    }
    // Mirrors the left-to-right path one pixel in from the left edge, leaving captionWidth+7
    // pixels at the right.
    return {{right - 3, y},         {right - 1, y},
            {right - 1, bottom - 1}, {left + 1, bottom - 1},
            {left + 1, y},          {hasCaption ? right - captionWidth - 7 : right - 1, y}};
}

} // namespace skin
