#include "skin/FrameGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skin {

QMargins frameClientMargins(int borderWidth, int sidePictureWidth, int bottomHeight)
{
    // The non-client rectangle first gives back what the side and bottom
    // pictures or the border need, then the platform band of 3 pixels goes off
    // every side.
    const int side = sidePictureWidth > 0 ? sidePictureWidth - 2 : 0;
    int bottom = 0;
    if (bottomHeight > 0)
        bottom = bottomHeight - 2;
    else if (borderWidth != 3)
        bottom = borderWidth - 2;
    return {side + kFrameBand, kFrameBand, side + kFrameBand, bottom + kFrameBand};
}

namespace {

// Columns cut away from each row of a corner for an ellipse of diameter d:
// a pixel stays when its centre lies inside the ellipse.
std::vector<int> cornerInsets(int d)
{
    std::vector<int> insets;
    if (d <= 1)
        return insets;
    const double r = d / 2.0;
    const int rows = (d + 1) / 2;
    for (int y = 0; y < rows; ++y) {
        const double dy = r - (y + 0.5);
        const double dx = std::sqrt(std::max(0.0, r * r - dy * dy));
        const int inset = static_cast<int>(std::ceil(r - dx - 0.5));
        insets.push_back(std::max(0, inset));
    }
    return insets;
}

// A band of rows [top, bottom) of width w, its top (or bottom) corners rounded.
QRegion roundedBand(int w, int top, int bottom, int diameter, bool roundTop)
{
    QRegion region(0, top, w, bottom - top);
    const std::vector<int> insets = cornerInsets(diameter);
    for (std::size_t i = 0; i < insets.size(); ++i) {
        const int inset = insets[i];
        if (inset == 0)
            continue;
        const int y = roundTop ? top + static_cast<int>(i) : bottom - 1 - static_cast<int>(i);
        if (y < top || y >= bottom)
            continue;
        region -= QRegion(0, y, inset, 1);
        region -= QRegion(w - inset, y, inset, 1);
    }
    return region;
}

} // namespace

QRegion frameRegion(int width, int height, int roundCorner, int roundCornerBottom)
{
    const int rc = std::max(0, roundCorner);
    const int rb = std::max(0, roundCornerBottom);
    const int mid = height / 2;
    return roundedBand(width, 0, mid, rc, true) + roundedBand(width, mid, height, rb, false);
}

QRect maximisedBounds(const QRect& workArea)
{
    // QRect's right() is inclusive; the widening is in edge coordinates.
    const int left = workArea.left() - 2;
    const int top = workArea.top() - 2;
    const int right = workArea.left() + workArea.width() + 2;
    const int bottom = workArea.top() + workArea.height() - 1;
    return QRect(left, top, right - left, bottom - top);
}

Qt::Edges frameEdgesAt(QPoint pos, QSize window, int grip, int cornerGrip)
{
    const int w = window.width(), h = window.height();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= w || pos.y() >= h)
        return {};
    const bool left = pos.x() < grip, right = pos.x() >= w - grip;
    const bool top = pos.y() < grip, bottom = pos.y() >= h - grip;
    Qt::Edges edges;
    if (left || right || top || bottom) {
        // Near a corner the grip widens so the diagonal is easy to catch.
        const bool nearLeft = pos.x() < cornerGrip, nearRight = pos.x() >= w - cornerGrip;
        const bool nearTop = pos.y() < cornerGrip, nearBottom = pos.y() >= h - cornerGrip;
        if (left || ((top || bottom) && nearLeft))
            edges |= Qt::LeftEdge;
        if (right || ((top || bottom) && nearRight))
            edges |= Qt::RightEdge;
        if (top || ((left || right) && nearTop))
            edges |= Qt::TopEdge;
        if (bottom || ((left || right) && nearBottom))
            edges |= Qt::BottomEdge;
    }
    return edges;
}

QRect resizedBounds(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    int l = start.left(), t = start.top();
    int r = start.left() + start.width(), b = start.top() + start.height();
    if (edges & Qt::LeftEdge)
        l = std::min(l + delta.x(), r - minimum.width());
    if (edges & Qt::RightEdge)
        r = std::max(r + delta.x(), l + minimum.width());
    if (edges & Qt::TopEdge)
        t = std::min(t + delta.y(), b - minimum.height());
    if (edges & Qt::BottomEdge)
        b = std::max(b + delta.y(), t + minimum.height());
    return QRect(l, t, r - l, b - t);
}

} // namespace skin
