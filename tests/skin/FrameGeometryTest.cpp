// Geometry of frame, title bar and dialogs, checked without a window.
#include "skin/DialogGeometry.h"
#include "skin/FrameGeometry.h"
#include "skin/TitleBarLayout.h"

#include <gtest/gtest.h>

namespace {

using skin::TitleBarButtonKind;

TEST(FrameGeometry, MarginsFollowBorderWidthAndPictures)
{
    struct Case {
        int border, side, bottom;
        QMargins expected;
    } cases[] = {
        {1, 0, 0, {3, 3, 3, 2}},   // Pearl, Marine, Amber, Glacier: client 1 below the band
        {3, 0, 0, {3, 3, 3, 3}},   // Meadow: the whole bottom band
        {2, 0, 0, {3, 3, 3, 3}},
        {1, 8, 0, {9, 3, 9, 2}},   // side picture of a skin file
        {1, 0, 12, {3, 3, 3, 13}}, // bottom picture of a skin file
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::frameClientMargins(c.border, c.side, c.bottom), c.expected)
            << c.border << " " << c.side << " " << c.bottom;
}

TEST(FrameGeometry, MeadowRegionRoundsTopCornersOnly)
{
    const QRegion r = skin::frameRegion(400, 300, 13, 0);
    // Top corners: cut away at the very corner, kept a few pixels in.
    EXPECT_FALSE(r.contains(QPoint(0, 0)));
    EXPECT_FALSE(r.contains(QPoint(399, 0)));
    EXPECT_FALSE(r.contains(QPoint(1, 1)));
    EXPECT_TRUE(r.contains(QPoint(6, 0)));
    EXPECT_TRUE(r.contains(QPoint(0, 7)));
    EXPECT_TRUE(r.contains(QPoint(3, 3)));
    EXPECT_TRUE(r.contains(QPoint(396, 3)));
    // Bottom corners and the seam are square.
    EXPECT_TRUE(r.contains(QPoint(0, 299)));
    EXPECT_TRUE(r.contains(QPoint(399, 299)));
    EXPECT_TRUE(r.contains(QPoint(0, 149)));
    EXPECT_TRUE(r.contains(QPoint(0, 150)));
    EXPECT_FALSE(r.contains(QPoint(400, 10)));
    EXPECT_FALSE(r.contains(QPoint(10, 300)));
    // Symmetric corners.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(r.contains(QPoint(x, y)), r.contains(QPoint(399 - x, y))) << x << "," << y;
}

TEST(FrameGeometry, SquareRegionWithoutRoundCorner)
{
    const QRegion r = skin::frameRegion(200, 100, 0, -1);
    EXPECT_EQ(r, QRegion(0, 0, 200, 100));
    const QRegion both = skin::frameRegion(200, 100, 0, 10);
    EXPECT_TRUE(both.contains(QPoint(0, 0)));
    EXPECT_FALSE(both.contains(QPoint(0, 99)));
    EXPECT_FALSE(both.contains(QPoint(199, 99)));
}

TEST(FrameGeometry, MaximisedWindowCoversWorkAreaWithOffsets)
{
    EXPECT_EQ(skin::maximisedBounds(QRect(0, 0, 1920, 1040)), QRect(-2, -2, 1924, 1041));
    EXPECT_EQ(skin::maximisedBounds(QRect(100, 30, 800, 600)), QRect(98, 28, 804, 601));
}

// The main window's buttons: control box, Close, Maximise (hidden), Minimise.
skin::TitleBarLayoutInput mainWindowBar(int width, QSize button)
{
    skin::TitleBarLayoutInput in;
    in.barWidth = width;
    in.buttons = {{true, TitleBarButtonKind::ControlBox, button},
                  {true, TitleBarButtonKind::Close, button},
                  {false, TitleBarButtonKind::Max, button},
                  {true, TitleBarButtonKind::Min, button}};
    return in;
}

TEST(TitleBarLayout, PearlMainWindowWorkedExample)
{
    skin::TitleBarLayoutInput in = mainWindowBar(1000, QSize(17, 17));
    in.leftOffset = 3;
    in.rightOffset = -2;
    in.buttonTop = 1;
    const skin::TitleBarLayout l = skin::layoutTitleBar(in);
    EXPECT_EQ(l.buttonRects[1], QRect(980, 1, 17, 17));
    EXPECT_TRUE(l.buttonRects[2].isEmpty());
    EXPECT_EQ(l.buttonRects[3], QRect(962, 1, 17, 17));
    EXPECT_EQ(l.controlBox, 0);
    EXPECT_EQ(l.buttonRects[0].topLeft(), QPoint(4, 1));
    EXPECT_EQ(l.controlBoxPicturePos, QPoint(4, 0));
    EXPECT_EQ(l.captionLeft, 26);
    EXPECT_EQ(l.captionRight, 962);
}

TEST(TitleBarLayout, HiddenButtonsTable)
{
    struct Case {
        bool close, max, min;
        int closeX, maxX, minX, captionRight; // -1: not laid out
    } cases[] = {
        {true, true, true, 980, 962, 944, 944},
        {true, false, true, 980, -1, 962, 962},
        {false, true, true, -1, 980, 962, 962},
        {true, false, false, 980, -1, -1, 980},
        {false, false, false, -1, -1, -1, 998},
    };
    for (const Case& c : cases) {
        skin::TitleBarLayoutInput in = mainWindowBar(1000, QSize(17, 17));
        in.rightOffset = -2;
        in.buttons[1].visible = c.close;
        in.buttons[2].visible = c.max;
        in.buttons[3].visible = c.min;
        const skin::TitleBarLayout l = skin::layoutTitleBar(in);
        const int xs[] = {c.closeX, c.maxX, c.minX};
        for (int i = 0; i < 3; ++i) {
            const QRect r = l.buttonRects[static_cast<std::size_t>(i + 1)];
            EXPECT_EQ(r.isEmpty() ? -1 : r.left(), xs[i]) << "button " << i + 1;
        }
        EXPECT_EQ(l.captionRight, c.captionRight);
    }
}

TEST(TitleBarLayout, ButtonsNeverPassTheRightEdgeAndIntervalWidensGaps)
{
    skin::TitleBarLayoutInput in = mainWindowBar(300, QSize(21, 21));
    in.rightOffset = 10; // would push Close past the edge
    in.buttonInterval = 4;
    const skin::TitleBarLayout l = skin::layoutTitleBar(in);
    EXPECT_EQ(l.buttonRects[1].left(), 300 - 21 - 1);
    EXPECT_EQ(l.buttonRects[3].left(), 278 - 26); // only interval + 1 between
    // No control box and no left offset: the caption starts at 1.
    in.buttons[0].visible = false;
    EXPECT_EQ(skin::layoutTitleBar(in).captionLeft, 1);
    in.leftOffset = -1;
    EXPECT_EQ(skin::layoutTitleBar(in).captionLeft, 6);
}

TEST(TitleBarLayout, AppIconTakesTwentyOnePixels)
{
    skin::TitleBarLayoutInput in = mainWindowBar(500, QSize(19, 19));
    in.drawAppIcon = true;
    in.buttonTop = 2;
    const skin::TitleBarLayout l = skin::layoutTitleBar(in);
    EXPECT_EQ(l.appIconPos, QPoint(4, 2));
    EXPECT_EQ(l.captionLeft, 22);
}

TEST(TitleBarLayout, HitTestUsesEdgesInclusiveAndSkipsHidden)
{
    skin::TitleBarLayoutInput in = mainWindowBar(1000, QSize(17, 17));
    in.leftOffset = 3;
    in.rightOffset = -2;
    in.buttonTop = 1;
    const skin::TitleBarLayout l = skin::layoutTitleBar(in);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(980, 1)), 1);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(997, 18)), 1); // right and bottom edge
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(979, 5)), 3);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(961, 5)), -1);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(10, 10)), 0);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(500, 10)), -1);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(980, 0)), -1);
}

TEST(TitleBarLayout, OverlappingButtonsGoToTheOneDrawnOnTop)
{
    // A negative interval makes neighbours overlap, and on a narrow bar the row
    // reaches the control box. Later buttons are drawn over earlier ones and
    // the control box over all, so they take the click.
    skin::TitleBarLayoutInput in = mainWindowBar(60, QSize(17, 17));
    in.buttons[2].visible = true;
    in.buttonInterval = -6;
    in.rightOffset = -6;
    const skin::TitleBarLayout l = skin::layoutTitleBar(in);
    ASSERT_EQ(l.buttonRects[1].left(), 42);
    ASSERT_EQ(l.buttonRects[2].left(), 30);
    ASSERT_EQ(l.buttonRects[3].left(), 18);
    ASSERT_EQ(l.buttonRects[0].left(), 1);
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(43, 5)), 2); // Close under Maximise
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(31, 5)), 3); // Maximise under Minimise
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(18, 5)), 0); // Minimise under the control box
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(55, 5)), 1); // Close alone
    EXPECT_EQ(skin::titleBarHitTest(l, QPoint(10, 5)), 0); // control box alone
}

TEST(TitleBarLayout, ReleaseActsOnlyOnThePressedButton)
{
    struct Case {
        int pressed, released, acts;
    } cases[] = {
        {1, 1, 1},   // Close pressed and released
        {3, 1, -1},  // Minimise pressed, released on Close: nothing
        {1, -1, -1}, // released off every button
        {-1, 1, -1}, // pressed on the bar (a drag), released on a button
        {0, 0, 0},   // control box
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::titleBarReleaseAction(c.pressed, c.released), c.acts) << c.pressed << "->" << c.released;
}

TEST(TitleBarLayout, CaptionTrimming)
{
    // Letters of their own widths: "i" 3 pixels, every other 7.
    const auto width = [](const QString& s) {
        int w = 0;
        for (const QChar c : s)
            w += c == u'i' ? 3 : 7;
        return w;
    };
    struct Case {
        const char* caption;
        int room;
        const char* drawn;
    } cases[] = {
        {"Pairline", 48, "Pairline"},     // exactly fits
        {"Pairline", 47, "Pair..."},      // "Pair" 24 + "..." 21 = 45
        {"Pairline", 45, "Pair..."},      // the same, exactly
        {"Pairline", 44, "Pai..."},
        {"Pairline", 38, "Pai..."},       // "Pai" 17 + 21
        {"Pairline", 37, "Pa..."},
        {"Pairline", 21, "..."},          // only the dots
        {"Pairline", 5, "..."},           // not even the dots: still ends
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::trimCaption(QString::fromUtf8(c.caption), c.room, width), QString::fromUtf8(c.drawn))
            << c.caption << " in " << c.room;
}

TEST(DialogGeometry, MessageDialogIconAndButtonCounts)
{
    struct Case {
        bool icon;
        int buttons;
        int width;
        int labelLeft;
        int lefts[3]; // button 1, 2, 3
    } cases[] = {
        {true, 1, 342, 88, {245, 0, 0}},
        {true, 2, 342, 88, {152, 245, 0}},
        {true, 3, 342, 88, {59, 152, 245}},
        {false, 1, 278, 24, {181, 0, 0}},
        {false, 2, 278, 24, {88, 181, 0}},
        {false, 3, 342, 24, {59, 152, 245}},
    };
    for (const Case& c : cases) {
        const skin::MessageDialogGeometry g = skin::messageDialogGeometry(13, c.icon, c.buttons);
        EXPECT_EQ(g.formWidth, c.width);
        EXPECT_EQ(g.labelLeft, c.labelLeft);
        EXPECT_EQ(g.iconVisible, c.icon);
        EXPECT_EQ(g.formHeight, 169); // a one-line text keeps the icon area
        for (int n = 0; n < c.buttons; ++n) {
            EXPECT_EQ(g.buttons[static_cast<std::size_t>(n)], QRect(c.lefts[n], 124, 73, 25))
                << c.icon << " " << c.buttons << " button " << n + 1;
        }
    }
}

TEST(DialogGeometry, LongTextMovesButtonsDown)
{
    const skin::MessageDialogGeometry g = skin::messageDialogGeometry(78, true, 2);
    EXPECT_EQ(g.buttons[0].top(), 64 + 78 + 20);
    EXPECT_EQ(g.formHeight, 64 + 78 + 65);
    EXPECT_EQ(skin::messageDialogGeometry(13, true, 0).buttonCount, 1);
    EXPECT_EQ(skin::messageDialogGeometry(13, true, 7).buttonCount, 3);
}

TEST(DialogGeometry, InputDialogCentresItsButtons)
{
    const skin::InputDialogGeometry g =
        skin::inputDialogGeometry(260, QRect(40, 128, 73, 25), QRect(129, 128, 73, 25));
    EXPECT_EQ(g.ok, QRect(49, 128, 73, 25));
    EXPECT_EQ(g.cancel, QRect(138, 128, 73, 25));
}

} // namespace
