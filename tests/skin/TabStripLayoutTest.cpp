// Layout and hit testing of the tab strip as a function of the tabs' widths.
#include "skin/TabStripLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using skin::TabStripLayout;

// A 200-pixel strip: the arrows need 2 * 18 + 2, so every tab but the last must end
// by x = 162 and the last by x = 190.
skin::TabStripMetrics strip(TglzTabPosition position = TglzTabPosition::glzTop)
{
    skin::TabStripMetrics m;
    m.stripWidth = 200;
    m.tabHeight = 17;
    m.lineHeight = 5;
    m.leftMargin = 10;
    m.arrowWidth = 18;
    m.arrowHeight = 17;
    m.position = position;
    return m;
}

std::vector<int> drawnIndexes(const TabStripLayout& layout)
{
    std::vector<int> out;
    for (const auto& slot : layout.drawn)
        out.push_back(slot.index);
    return out;
}

TEST(TabWidth, FollowsTheCaptionWithFloorAndEmptyWidth)
{
    struct Case {
        int textWidth;
        bool empty;
        int width;
    };
    const Case cases[] = {{0, true, 80}, {40, true, 80}, {5, false, 25}, {100, false, 120}, {-10, false, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textWidth);
        EXPECT_EQ(skin::tabWidthFor(c.textWidth, c.empty), c.width);
    }
}

TEST(TabStripLayout, OverflowClipsAtTheArrowsOnlyWhenTabsDoNotFit)
{
    struct Case {
        const char* name;
        std::vector<int> widths;
        int tabIndex;
        bool overflow;
        int lastFull;
        std::vector<int> drawn;
        std::vector<int> laidOutWidths;
    };
    const Case cases[] = {
        // 10..60..110..160: everything fits, no arrows.
        {"fits", {50, 50, 50}, 0, false, 2, {0, 1, 2}, {50, 50, 50}},
        // The last tab may use the room of the arrows: it ends at 190.
        {"last tab ends at the limit", {60, 60, 60}, 0, false, 2, {0, 1, 2}, {60, 60, 60}},
        // One pixel more and it is cut at 162, and arrows appear.
        {"last tab one pixel over", {60, 60, 61}, 0, true, 1, {0, 1, 2}, {60, 60, 32}},
        // A tab before the last must leave room for the arrows; nothing after a cut tab is drawn.
        {"middle tab cut", {60, 60, 60, 10}, 0, true, 1, {0, 1, 2}, {60, 60, 32, -1}},
        // The active tab keeps its full width when cut.
        {"active tab cut", {60, 60, 61}, 2, true, 1, {0, 1, 2}, {60, 60, 61}},
        {"no tabs", {}, -1, false, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TabStripLayout layout = skin::layoutTabStrip(strip(), c.widths, {}, c.tabIndex, 0);
        EXPECT_EQ(layout.overflow, c.overflow);
        EXPECT_EQ(layout.arrowsShown, c.overflow);
        EXPECT_EQ(layout.lastFull, c.lastFull);
        EXPECT_EQ(drawnIndexes(layout), c.drawn);
        EXPECT_EQ(layout.widths, c.laidOutWidths);
    }
}

TEST(TabStripLayout, CuttingATabNeverWidensIt)
{
    // Without a scroll-arrow picture (a skin file that has none) the arrows take no
    // room: the limit of the inner tabs (198) lies right of the last tab's (190).
    skin::TabStripMetrics noArrows = strip();
    noArrows.arrowWidth = 0;
    noArrows.arrowHeight = 0;
    const TabStripLayout layout = skin::layoutTabStrip(noArrows, {90, 95}, {}, 0, 0);
    ASSERT_EQ(drawnIndexes(layout), (std::vector<int>{0, 1}));
    EXPECT_TRUE(layout.overflow);
    EXPECT_EQ(layout.drawn[1].rect, QRect(100, 0, 95, 17)) << "ends at 195 over the limit, but is not made wider";
    EXPECT_EQ(layout.widths[1], 95);
}

TEST(TabStripLayout, TabsFollowEachOtherFromTheMarginAndTheActiveOneSitsLower)
{
    const TabStripLayout layout = skin::layoutTabStrip(strip(), {50, 70, 60, 61}, {}, 1, 0);
    ASSERT_EQ(layout.drawn.size(), 3u);
    EXPECT_EQ(layout.drawn[0].rect, QRect(10, 0, 50, 17));
    EXPECT_EQ(layout.drawn[1].rect, QRect(60, 1, 70, 17)) << "active: one pixel lower, on the line";
    EXPECT_EQ(layout.drawn[2].rect, QRect(130, 0, 32, 17)) << "cut at 162";
    EXPECT_TRUE(layout.drawn[2].clipped);

    const TabStripLayout below = skin::layoutTabStrip(strip(TglzTabPosition::glzBottom), {50, 70}, {}, 1, 0);
    EXPECT_EQ(below.drawn[0].rect, QRect(10, 5, 50, 17)) << "inactive tabs reach the strip's bottom";
    EXPECT_EQ(below.drawn[1].rect, QRect(60, 4, 70, 17)) << "active: one pixel higher";
}

TEST(TabStripLayout, ArrowsSitAtTheRightEdge)
{
    const TabStripLayout top = skin::layoutTabStrip(strip(), {100, 100}, {}, 0, 0);
    ASSERT_TRUE(top.arrowsShown);
    EXPECT_EQ(top.rightArrow, QRect(180, 0, 18, 17));
    EXPECT_EQ(top.leftArrow, QRect(162, 0, 18, 17));

    const TabStripLayout bottom = skin::layoutTabStrip(strip(TglzTabPosition::glzBottom), {100, 100}, {}, 0, 0);
    EXPECT_EQ(bottom.rightArrow.y(), 4);

    // Scrolled to the right, the arrows stay even when the rest fits, to scroll back.
    const TabStripLayout scrolled = skin::layoutTabStrip(strip(), {100, 100}, {}, 0, 1);
    EXPECT_FALSE(scrolled.overflow);
    EXPECT_TRUE(scrolled.arrowsShown);
}

TEST(TabStripLayout, HiddenTabsTakeNoRoomAndCountForNothingWhenScrolling)
{
    const std::vector<int> widths{50, 50, 50, 50};
    // A hidden last tab: the last visible one may use the arrows' room.
    const TabStripLayout hiddenLast = skin::layoutTabStrip(strip(), {60, 60, 60, 50}, {true, true, true, false}, 0, 0);
    EXPECT_FALSE(hiddenLast.overflow);
    EXPECT_EQ(drawnIndexes(hiddenLast), (std::vector<int>{0, 1, 2}));

    const TabStripLayout hidden = skin::layoutTabStrip(strip(), widths, {true, false, true, true}, 0, 0);
    EXPECT_EQ(drawnIndexes(hidden), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(hidden.widths[1], 0);
    EXPECT_EQ(hidden.drawn[1].rect.x(), 60);

    // One visible tab scrolled out: tab 1, since tab 0 is hidden.
    const TabStripLayout scrolled = skin::layoutTabStrip(strip(), widths, {false, true, true, true}, 2, 1);
    EXPECT_EQ(drawnIndexes(scrolled), (std::vector<int>{2, 3}));
    EXPECT_EQ(scrolled.drawn[0].rect.x(), 10);
}

TEST(TabStripHitTest, UsesTheRectanglesDrawnAlsoWithAHiddenTabBeforeTheScrollOffset)
{
    const TabStripLayout layout = skin::layoutTabStrip(strip(), {50, 50, 50, 50}, {false, true, true, true}, 3, 1);
    // Tab 2 is drawn first, at 10..60; counting from index first-visible would name tab 1.
    EXPECT_EQ(skin::tabAt(layout, {30, 8}), 2);
    EXPECT_EQ(skin::tabAt(layout, {80, 8}), 3);
    // Edges belong to no tab; nothing lies right of the last one.
    EXPECT_EQ(skin::tabAt(layout, {10, 8}), -1);
    EXPECT_EQ(skin::tabAt(layout, {30, 0}), -1);
    EXPECT_EQ(skin::tabAt(layout, {150, 8}), -1);
}

TEST(TabStripHitTest, OnlyTheDrawnPartOfACutTabIsHitAndNothingAfterIt)
{
    const std::vector<int> widths{100, 60, 50};
    const TabStripLayout layout = skin::layoutTabStrip(strip(), widths, {}, 1, 0);
    ASSERT_EQ(drawnIndexes(layout), (std::vector<int>{0, 1}));
    EXPECT_EQ(skin::tabAt(layout, {115, 8}), 1) << "the visible part of the cut tab";
    EXPECT_EQ(skin::tabAt(layout, {165, 8}), -1) << "under the left arrow";
    EXPECT_EQ(skin::arrowAt(layout, {165, 8}), -1);
    EXPECT_EQ(skin::arrowAt(layout, {185, 8}), 1);
    EXPECT_EQ(skin::arrowAt(layout, {100, 8}), 0);
}

TEST(TabStripHitTest, EveryTabOfALongStripCanBeHit)
{
    // 70 tabs: no fixed table stops at 63 or 64.
    const std::vector<int> widths(70, 20);
    const int count = static_cast<int>(widths.size());
    const TabStripLayout layout = skin::layoutRevealingActive(strip(), widths, {}, count - 1, 0);
    ASSERT_EQ(layout.widths.size(), widths.size());
    ASSERT_FALSE(layout.drawn.empty());
    const auto& last = layout.drawn.back();
    EXPECT_EQ(last.index, count - 1);
    EXPECT_FALSE(last.clipped);
    EXPECT_EQ(skin::tabAt(layout, last.rect.center()), count - 1);
}

TEST(TabStripLayout, RevealScrollsUntilTheActiveTabIsDrawnInFull)
{
    const std::vector<int> widths{60, 60, 60, 60, 60};
    const TabStripLayout layout = skin::layoutRevealingActive(strip(), widths, {}, 4, 0);
    EXPECT_EQ(layout.firstVisible, 2);
    EXPECT_EQ(layout.lastFull, 4);
    EXPECT_EQ(drawnIndexes(layout), (std::vector<int>{2, 3, 4}));

    // Already in view: no scrolling.
    EXPECT_EQ(skin::layoutRevealingActive(strip(), widths, {}, 1, 0).firstVisible, 0);
    // Left of the view it is not brought back.
    EXPECT_EQ(skin::layoutRevealingActive(strip(), widths, {}, 0, 2).firstVisible, 2);
}

TEST(TabStripLayout, RevealStopsWhenAnOverWideActiveTabIsTheFirstDrawn)
{
    const std::vector<int> widths{60, 300, 60};
    const TabStripLayout layout = skin::layoutRevealingActive(strip(), widths, {}, 1, 0);
    EXPECT_EQ(layout.firstVisible, 1);
    ASSERT_FALSE(layout.drawn.empty());
    EXPECT_EQ(layout.drawn.front().index, 1);
    EXPECT_TRUE(layout.drawn.front().clipped);
    EXPECT_EQ(layout.drawn.front().rect, QRect(10, 1, 152, 17));

    // With a hidden tab before it the stop is counted in visible tabs.
    const TabStripLayout hidden = skin::layoutRevealingActive(strip(), {60, 60, 300}, {true, false, true}, 2, 0);
    EXPECT_EQ(hidden.firstVisible, 1);
    EXPECT_EQ(hidden.drawn.front().index, 2);
}

TEST(TabStripScroll, ArrowsMoveTheFirstVisibleTabWithinBounds)
{
    struct Case {
        int first;
        int arrow;
        bool overflow;
        int expected;
    };
    const Case cases[] = {
        {0, -1, true, 0},  // the left arrow stops at 0
        {2, -1, false, 1}, // left scrolls back also without overflow
        {1, 1, false, 1},  // right only while the tabs overflow
        {1, 1, true, 2},
        {5, 1, true, 5},   // never past the tab count
        {3, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.arrow << " " << c.overflow);
        EXPECT_EQ(skin::scrolledFirstVisible(c.first, c.arrow, c.overflow, 5), c.expected);
    }
}

} // namespace
