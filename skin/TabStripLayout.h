#pragma once
// Where the tabs of a tab strip go, as a function of the tabs' widths: which tabs
// are drawn, where, which one is cut at the scroll arrows, whether the arrows show,
// and what a mouse position hits. The strip widget paints and hit-tests from one
// such layout, so tests decide the outcome with plain numbers instead of fonts.

#include "skin/TglzTabPosition.h"

#include <QPoint>
#include <QRect>
#include <vector>

namespace skin {

// Width of one tab from its caption's text width: text + 20, 80 for an empty
// caption, never below 15.
int tabWidthFor(int textWidth, bool emptyCaption);

struct TabStripMetrics {
    int stripWidth = 0;
    int tabHeight = 0;    // height of the tab pictures
    int lineHeight = 0;   // height of the tab-line picture under (or over) the tabs
    int leftMargin = 10;
    int arrowWidth = 0;   // one frame of the scroll-arrow picture
    int arrowHeight = 0;
    TglzTabPosition position = TglzTabPosition::glzTop;

    int stripHeight() const { return tabHeight + lineHeight; }
};

// One tab as the layout placed it.
struct TabSlot {
    int index = -1;
    QRect rect;          // what is drawn: cut at the arrows when clipped
    bool clipped = false;
    bool active = false;
};

struct TabStripLayout {
    std::vector<TabSlot> drawn;     // in drawing order, left to right
    // The width of each tab as laid out: the full width, the cut width of a clipped
    // inactive tab, 0 for a hidden tab, -1 for a tab after the clipped one.
    std::vector<int> widths;
    int firstVisible = 0;            // visible tabs scrolled out to the left
    int lastFull = -1;               // last tab index drawn in full
    bool overflow = false;           // the tabs did not fit
    bool arrowsShown = false;
    QRect leftArrow;
    QRect rightArrow;
};

// Lays out tabs of the given widths (tabWidthFor) with their visible flags (missing
// flags count as visible), the active index and the number of visible tabs
// scrolled out to the left.
TabStripLayout layoutTabStrip(const TabStripMetrics& metrics, const std::vector<int>& tabWidths,
                              const std::vector<bool>& visible, int tabIndex, int firstVisible);

// The layout that shows the active tab: scrolls further right while the active tab
// is not drawn in full, but never past the point where it is the first tab drawn
// (a tab wider than the strip stays cut rather than scrolling everything away).
TabStripLayout layoutRevealingActive(const TabStripMetrics& metrics, const std::vector<int>& tabWidths,
                                     const std::vector<bool>& visible, int tabIndex, int firstVisible);

// The tab drawn under pos (edges excluded), or -1.
int tabAt(const TabStripLayout& layout, QPoint pos);

// -1 over the left arrow, 1 over the right arrow, 0 elsewhere or without arrows.
int arrowAt(const TabStripLayout& layout, QPoint pos);

// first-visible after a click on an arrow (-1 left, 1 right): the right arrow moves
// only while the tabs overflow; the result stays within 0 .. tabCount.
int scrolledFirstVisible(int firstVisible, int arrow, bool overflow, int tabCount);

} // namespace skin
