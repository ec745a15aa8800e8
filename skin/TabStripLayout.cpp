/*
 * Lays out a tab strip as plain numbers, keeping no state between calls. layoutTabStrip walks tabs
 * left to right from leftMargin, skipping hidden and scrolled-out ones, and cuts the first tab
 * that passes its limit. layoutRevealingActive repeats that layout with a larger firstVisible
 * until the active tab is whole. tabAt, arrowAt and scrolledFirstVisible read a finished layout
 * for mouse input.
 */
#include "skin/TabStripLayout.h"

#include <algorithm>

namespace skin {
namespace {

bool isVisible(const std::vector<bool>& visible, int i)
{
    // Indices past the end of the flag vector count as visible, so an empty vector means every tab
    // shows.
    return i >= static_cast<int>(visible.size()) || visible[static_cast<std::size_t>(i)];
}

// The vertical band of a tab: inactive tabs stand on the line, the active one is
// one pixel closer to the body so that it merges with the line.
QRect tabBand(const TabStripMetrics& m, int left, int right, bool active)
{
    // For example, with tabHeight 20, lineHeight 4 and tabs at the bottom, inactive tabs get top 4
    // and the active one top 3.
    int top = 0;
    if (m.position == TglzTabPosition::glzTop)
        top = active ? 1 : 0;
    else
        top = m.stripHeight() - m.tabHeight - (active ? 1 : 0);
    return QRect(left, top, right - left, m.tabHeight);
}

int arrowTop(const TabStripMetrics& m)
{
    const int h = m.stripHeight();
    // Arrows are centred, shifted 2 pixels, only when the strip exceeds them by more than 4. For
    // example, h 24 and arrow 12 give 4 on top and 8 at the bottom; otherwise they sit at the
    // strip's outer edge.
    const bool roomy = h > m.arrowHeight + 4;
    if (m.position == TglzTabPosition::glzTop)
        return roomy ? (h - m.arrowHeight) / 2 - 2 : 0;
    return roomy ? (h - m.arrowHeight) / 2 + 2 : h - m.arrowHeight;
}

} // namespace

int tabWidthFor(int textWidth, bool emptyCaption)
{
    // For example, text width 50 gives 70 and an empty caption 80, whatever its width.
    return std::max(emptyCaption ? 80 : textWidth + 20, 15);
}

TabStripLayout layoutTabStrip(const TabStripMetrics& m, const std::vector<int>& tabWidths,
                              const std::vector<bool>& visible, int tabIndex, int firstVisible)
{
    TabStripLayout layout;
    const int count = static_cast<int>(tabWidths.size());
    layout.firstVisible = std::max(0, firstVisible);
    // Entries keep -1 only for visible tabs after the clip; hidden ones get 0 because that check
    // comes first.
    layout.widths.assign(tabWidths.size(), -1);
    // With no clip, every index up to the last counts as fully drawn, even tabs scrolled out.
    layout.lastFull = count - 1;

    // Every tab but the last leaves room for the two arrows; the last one only needs
    // to end inside the strip.
    const int limitMore = m.stripWidth - 2 * m.arrowWidth - 2;
    // For example, stripWidth 300 and arrowWidth 16 give limitMore 266 and limitLast 290.
    const int limitLast = m.stripWidth - 10;
    int lastVisible = -1;
    for (int i = 0; i < count; ++i)
        if (isVisible(visible, i))
            lastVisible = i;

    int x = m.leftMargin;
    // Starts at limitLast so that, when nothing is drawn, overflow compares leftMargin against it.
    int limitUsed = limitLast;
    int seen = 0;
    bool clipped = false;
    for (int i = 0; i < count; ++i) {
        const auto slotIndex = static_cast<std::size_t>(i);
        if (!isVisible(visible, i)) {
            layout.widths[slotIndex] = 0;
            continue;
        }
        if (clipped)
            continue;
        const int w = tabWidths[slotIndex];
        layout.widths[slotIndex] = w;
        // seen counts visible tabs only, so firstVisible skips visible tabs, not indices; skipped
        // tabs still record their width.
        if (++seen <= layout.firstVisible)
            continue;
        const int limit = i == lastVisible ? limitLast : limitMore;
        limitUsed = limit;
        TabSlot slot;
        slot.index = i;
        slot.active = i == tabIndex;
        int right = x + w;
        if (right > limit) {
            // Cut at the arrows; where they take no room that limit can lie right of
            // the tab's own end, and a cut never makes a tab wider.
            right = std::max(x, std::min(limitMore, right));
            slot.clipped = clipped = true;
            // The active tab keeps its full width in widths even though its drawn rect is cut.
            if (!slot.active)
                layout.widths[slotIndex] = right - x;
            layout.lastFull = i - 1;
        }
        slot.rect = tabBand(m, x, right, slot.active);
        layout.drawn.push_back(slot);
        // x advances by the full width even after a cut, so the overflow test below sees x past
        // the limit.
        x += w;
    }
    layout.overflow = (x > limitUsed || clipped) && count > 0;
    layout.arrowsShown = layout.overflow || layout.firstVisible > 0;
    if (layout.arrowsShown) {
        const int top = arrowTop(m);
        // The right arrow sits 2 pixels from the strip's right edge; the left arrow sits directly
        // before it.
        const int rightX = m.stripWidth - 2 - m.arrowWidth;
        layout.rightArrow = QRect(rightX, top, m.arrowWidth, m.arrowHeight);
        layout.leftArrow = QRect(rightX - m.arrowWidth, top, m.arrowWidth, m.arrowHeight);
    }
    return layout;
}

TabStripLayout layoutRevealingActive(const TabStripMetrics& m, const std::vector<int>& tabWidths,
                                     const std::vector<bool>& visible, int tabIndex, int firstVisible)
{
    TabStripLayout layout = layoutTabStrip(m, tabWidths, visible, tabIndex, firstVisible);
    // With an active index out of range, the plain layout is returned without scrolling.
    if (tabIndex < 0 || tabIndex >= static_cast<int>(tabWidths.size()))
        return layout;
    // Scrolling stops once the active tab is the first one drawn.
    int visibleBefore = 0;
    for (int i = 0; i < tabIndex; ++i)
        if (isVisible(visible, i))
            ++visibleBefore;
    int first = layout.firstVisible;
    // Each pass rebuilds the layout one visible tab further. The cap visibleBefore ends the loop,
    // e.g. with tabs 0-4 all visible and tab 5 active, at most 5 passes.
    while (layout.lastFull < tabIndex && first < visibleBefore) {
        ++first;
        layout = layoutTabStrip(m, tabWidths, visible, tabIndex, first);
    }
    return layout;
}

int tabAt(const TabStripLayout& layout, QPoint pos)
{
    for (const TabSlot& slot : layout.drawn) {
        const QRect& r = slot.rect;
        if (pos.x() > r.left() && pos.x() < r.x() + r.width() && pos.y() > r.top() && pos.y() < r.y() + r.height())
            return slot.index;
    }
    return -1;
}

int arrowAt(const TabStripLayout& layout, QPoint pos)
{
    if (!layout.arrowsShown)
        return 0;
    if (layout.leftArrow.contains(pos))
        return -1;
    if (layout.rightArrow.contains(pos))
        return 1;
    return 0;
}

int scrolledFirstVisible(int firstVisible, int arrow, bool overflow, int tabCount)
{
    if (arrow < 0)
        --firstVisible;
    else if (arrow > 0 && overflow)
        ++firstVisible;
    // The upper bound is tabCount, not tabCount - 1. For example, firstVisible 3 with the right
    // arrow and no overflow stays 3.
    return std::clamp(firstVisible, 0, std::max(0, tabCount));
}

} // namespace skin
