#pragma once
// Where the parts of buttons and group boxes go, as plain arithmetic.

#include <QPoint>
#include <QRect>
#include <QVector>

namespace skin {

// Glyph placement of a push button (the platform's button layout values).
enum class GlyphLayout { Left = 0, Right = 1, Top = 2, Bottom = 3 };

struct GlyphPlacement {
    QPoint glyph;
    QPoint text;
    bool operator==(const GlyphPlacement&) const = default;
};

// w x h: the button; gw x gh: one glyph frame; tw x th: the caption; spacing between.
GlyphPlacement PlaceGlyph(GlyphLayout layout, int w, int h, int gw, int gh, int tw, int th,
                          int spacing);

// The room a group box leaves its children: 3 pixels on the sides and the
// bottom, the caption's height and 5 more at the top.
QRect GroupBoxChildArea(const QRect& client, int fontHeight);

// The row of the frame's top line, through the middle of the caption.
int GroupBoxFrameTop(const QRect& client, int fontHeight);

// The frame as a pen path: the first point is where the pen starts, every
// further point a line to it that leaves its end pixel out. The top line
// stops short of the caption, or closes when there is none.
QVector<QPoint> GroupBoxFramePath(const QRect& client, int fontHeight, int captionWidth,
                                  bool hasCaption, bool rightToLeft);

} // namespace skin
