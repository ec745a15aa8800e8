#pragma once
// Where the title bar puts its buttons and caption, computed once from the
// collection and the look's offsets. Painting and hit testing both use it, so
// a click is judged against the layout in force, not against the last paint.

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace skin {

// Values as in TglzTitleBarBtnType.
enum class TitleBarButtonKind { Max = 0, Min = 1, Close = 2, Help = 3, ControlBox = 4, Custom = 5 };

struct TitleBarButtonSlot {
    bool visible = true;
    TitleBarButtonKind kind = TitleBarButtonKind::Custom;
    QSize size; // size of the normal picture
};

struct TitleBarLayoutInput {
    int barWidth = 0;
    int leftOffset = 0;     // LeftBtnXOffset
    int rightOffset = 0;    // RightBtnXOffset
    int sideWidth = 0;      // side picture width answered by the frame
    int buttonInterval = 0; // ButtonInterval
    int buttonTop = 0;      // the row's top inside the bar
    bool drawAppIcon = false;
    std::vector<TitleBarButtonSlot> buttons;
};

struct TitleBarLayout {
    // One rectangle per button of the collection; empty for hidden buttons.
    std::vector<QRect> buttonRects;
    int controlBox = -1; // index of the control box laid out, -1 when none
    // The control-box picture is drawn one pixel above its hit rectangle.
    QPoint controlBoxPicturePos;
    QPoint appIconPos;   // where the 16 x 16 application icon goes with DrawAppIcon
    int captionLeft = 0;  // lx
    int captionRight = 0; // x: left edge of the leftmost right-hand button
};

TitleBarLayout layoutTitleBar(const TitleBarLayoutInput& in);

// Index of the button under p (edges included), -1 when none. Right-hand
// buttons are tested in collection order, the control box last, as drawn, and
// the last one that holds p wins.
int titleBarHitTest(const TitleBarLayout& layout, QPoint p);

// Which button acts when the left button is released over releasedIndex after
// it went down over pressedIndex: only the same button, never a neighbour the
// cursor slid onto.
int titleBarReleaseAction(int pressedIndex, int releasedIndex);

// The caption as drawn in room pixels: whole when it fits, else its longest
// beginning that fits followed by "..."; "..." alone at the least. textWidth
// must not shrink as a text grows.
QString trimCaption(const QString& caption, int room, const std::function<int(const QString&)>& textWidth);

} // namespace skin
