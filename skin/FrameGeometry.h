#pragma once
// Geometry of the skinned window frame, kept apart from the widgets so that it
// can be checked without a screen: the bands around the client area, the
// rounded window region and the bounds of a maximised window.

#include <QMargins>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace skin {

// Width of the band the frame paints on the left, top and right of a window
// (the band the platform's dialog frame would take).
inline constexpr int kFrameBand = 3;

// Distance from each window edge to the frame panel. A side picture of width w
// or a bottom picture of height h (skin files only) widen the bands; otherwise
// the bottom band follows the border width (3 leaves the full band, thinner
// borders give the client a little more room).
QMargins frameClientMargins(int borderWidth, int sidePictureWidth = 0, int bottomHeight = 0);

// The window region: top corners rounded with a roundCorner x roundCorner
// ellipse, bottom corners with roundCornerBottom (-1 counts as 0); square
// where the two halves meet at height / 2.
QRegion frameRegion(int width, int height, int roundCorner, int roundCornerBottom);

// Bounds of a maximised frameless window: the work area widened by 2 pixels on
// the left, top and right and cut by 1 at the bottom, so the outer border
// lines fall just off the screen.
QRect maximisedBounds(const QRect& workArea);

// Which window edges a point (window coordinates) grips for resizing: within
// grip pixels of an edge, corners within cornerGrip along both edges.
Qt::Edges frameEdgesAt(QPoint pos, QSize window, int grip = 4, int cornerGrip = 12);

// The window's bounds after dragging the gripped edges by delta from start,
// never smaller than minimum; the opposite edges stay where they were.
QRect resizedBounds(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

} // namespace skin
