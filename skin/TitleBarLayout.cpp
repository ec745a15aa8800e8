#include "skin/TitleBarLayout.h"

namespace skin {

TitleBarLayout layoutTitleBar(const TitleBarLayoutInput& in)
{
    TitleBarLayout out;
    out.buttonRects.resize(in.buttons.size());
    const int t = in.buttonTop;
    int x = in.barWidth + in.rightOffset + in.sideWidth;
    for (std::size_t i = 0; i < in.buttons.size(); ++i) {
        const TitleBarButtonSlot& b = in.buttons[i];
        if (!b.visible)
            continue;
        if (b.kind == TitleBarButtonKind::ControlBox) {
            out.controlBox = static_cast<int>(i); // the last one found wins
            continue;
        }
        const int w = b.size.width();
        x -= w + 1 + in.buttonInterval;
        if (x + w + 1 > in.barWidth)
            x = in.barWidth - w - 1;
        out.buttonRects[i] = QRect(x, t, w, b.size.height());
    }
    int lx = std::max(0, in.leftOffset - in.sideWidth + 1);
    if (out.controlBox >= 0) {
        const QSize s = in.buttons[static_cast<std::size_t>(out.controlBox)].size;
        out.buttonRects[static_cast<std::size_t>(out.controlBox)] = QRect(lx, t, s.width(), s.height());
        out.controlBoxPicturePos = QPoint(lx, t - 1);
        out.appIconPos = QPoint(lx + 3, t);
        lx += in.drawAppIcon ? 21 : s.width() + 5;
    }
    if (lx == 0)
        lx = 6;
    out.captionLeft = lx;
    out.captionRight = x;
    return out;
}

namespace {

// Hit rectangles include their right and bottom edges.
bool inside(const QRect& r, QPoint p)
{
    return !r.isEmpty() && p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top()
           && p.y() <= r.top() + r.height();
}

} // namespace

int titleBarHitTest(const TitleBarLayout& layout, QPoint p)
{
    // Where buttons overlap, the one drawn last (on top) takes the point.
    int hit = -1;
    for (std::size_t i = 0; i < layout.buttonRects.size(); ++i) {
        if (static_cast<int>(i) == layout.controlBox)
            continue;
        if (inside(layout.buttonRects[i], p))
            hit = static_cast<int>(i);
    }
    if (layout.controlBox >= 0 && inside(layout.buttonRects[static_cast<std::size_t>(layout.controlBox)], p))
        hit = layout.controlBox;
    return hit;
}

int titleBarReleaseAction(int pressedIndex, int releasedIndex)
{
    return pressedIndex >= 0 && pressedIndex == releasedIndex ? releasedIndex : -1;
}

QString trimCaption(const QString& caption, int room, const std::function<int(const QString&)>& textWidth)
{
    if (textWidth(caption) <= room)
        return caption;
    // The longest beginning that fits with "..." after it. A longer beginning is
    // never narrower, so the cut is found by halving rather than by measuring the
    // caption once for every letter cut (a long caption measured a hundred times
    // on every paint of the title bar).
    const QString dots = QStringLiteral("...");
    qsizetype fits = 0, tooLong = caption.size();
    while (tooLong - fits > 1) {
        const qsizetype mid = fits + (tooLong - fits) / 2;
        if (textWidth(caption.left(mid) + dots) <= room)
            fits = mid;
        else
            tooLong = mid;
    }
    return caption.left(fits) + dots;
}

} // namespace skin
