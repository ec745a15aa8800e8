#pragma once
// Drawing helpers of the skinned controls: cutting frames out of picture strips,
// nine-slice and three-part stretching, tiling, rotation, colour-key transparency,
// the parent's background under a see-through control, and a few geometry and
// window-state helpers.
//
// Pictures and canvases are QImages; every pixel routine works on 32-bit pixels
// with its own loops (nearest-neighbour stretching, exact key match, no blending),
// so results are pixel-exact. A paint event composes into an off-screen QImage
// with these routines and then draws that image onto the widget in one call.
//
// Rectangles follow the class-library convention (Left, Top, Right, Bottom) with
// Right and Bottom exclusive; as a QRect that is QRect(Left, Top, Right - Left,
// Bottom - Top), so Right = x() + width(). rectLTRB builds one, rightOf/bottomOf
// read the edges back.

#include "skin/Colors.h"
#include "skin/TglzUIStyle.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>

class QComboBox;
class QObject;
class QPainter;
class QWidget;
class TglzFileTheme;

namespace skin {

inline QRect rectLTRB(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
inline int rightOf(const QRect& r) { return r.x() + r.width(); }
inline int bottomOf(const QRect& r) { return r.y() + r.height(); }

// --- Bitmaps and primitive copies ------------------------------------------------

// A new opaque bitmap (Format_RGB32) of that size filled with colour.
QImage newBitmap(int width, int height, TColor fill = clBlack);
// The picture in the 32-bit format the routines work on (a cheap copy when it is one).
QImage toSkinBitmap(const QImage& image);
// The key of a picture drawn with the platform bitmap's automatic transparency: its
// bottom-left pixel (0x00RRGGBB). 0 for an empty picture.
std::uint32_t autoTransparentKey(const QImage& picture);

// Draws source at (x, y) unscaled onto canvas, clipped to the canvas and to clip
// (when given). With a key, source pixels of exactly that RGB are not drawn.
void DrawBitmap(QImage& canvas, int x, int y, const QImage& source,
                std::optional<std::uint32_t> keyRgb = std::nullopt,
                const std::optional<QRect>& clip = std::nullopt);

// Copies sourceRect of source, stretched or shrunk nearest-neighbour, over target on
// canvas. Each target column tx takes source column sourceRect.left + tx * sw / tw
// (rows likewise), so one source row or column stretched over many repeats it.
// Empty rectangles draw nothing; source pixels outside the picture are not drawn.
void StretchBitmap(QImage& canvas, const QRect& target, const QImage& source, const QRect& sourceRect,
                   std::optional<std::uint32_t> keyRgb = std::nullopt,
                   const std::optional<QRect>& clip = std::nullopt);

// --- The routines of the look ----------------------------------------------------

// dest := frame `frame` (1-based) of frameCount equal-width frames of source:
// width source.width / frameCount, full height. Columns outside source are black.
// A frameCount below 1 gives an empty dest (no division by zero).
void CopyBitmapFrame(const QImage& source, QImage& dest, int frameCount, int frame);
QImage copyBitmapFrame(const QImage& source, int frameCount, int frame);

// Nine-slice draw of bitmap over rect (a client rectangle, Left = Top = 0): the
// corners at their own size (see-through with clFuchsia only when transparent),
// the middle row and column stretched, always see-through with clFuchsia. Nothing
// is drawn outside rect, whatever the sizes.
void DrawSkinBitmapStretched(const QImage& bitmap, QImage& canvas, const QRect& rect, bool transparent);

// Three-column draw: the picture's left and right thirds unscaled at rect's left and
// right edge (see-through with the key: pixel (0,0) when keyFromPixel and topPixel,
// pixel (0, height-1) when keyFromPixel alone, else clFuchsia), its middle third
// stretched opaque between them. A rect narrower than two thirds draws no middle.
void DrawThreePartHorizontal(const QImage& bitmap, QImage& canvas, const QRect& rect, bool keyFromPixel,
                             bool topPixel);

// Copies of picture at (i * width, j * height) from the canvas origin while the copy
// starts inside rect's width and height. With transparent, the picture's bottom-left
// pixel is its key. An empty picture draws nothing.
void TileDraw(QImage& canvas, const QImage& picture, const QRect& rect, bool transparent = false);

// Quarter turn counter-clockwise in place (width and height swap); half turn in place.
void RotateBitmap90(QImage& bitmap);
void RotateBitmap180(QImage& bitmap);

// A control whose own painting (its children aside) is one opaque picture over its
// whole area. A see-through child asks it for that picture directly, instead of
// having the widget library render the parent with all its set-up.
class BackgroundSource {
public:
    // Paints what the control's paint event paints, with the painter's origin at
    // the control's top-left corner; the painter may clip.
    virtual void PaintOwnLook(QPainter& painter) = 0;

protected:
    ~BackgroundSource() = default;
};

// Paints into canvas what the control's parent shows under the control: the parent's
// own background and painting (not its other children), with canvas (0,0) at the
// control's top-left corner. Nothing without a parent.
void DrawParentBackground(QImage& canvas, const QWidget* control);

// Frames a control's whole area: one pixel of outer, and with twoLines one pixel of
// inner just inside it. Call from the control's paintEvent (after its own painting),
// or give a painter and the area.
void DrawControlBorder(QWidget* control, TColor outer, TColor inner, bool twoLines);
void DrawControlBorder(QPainter& painter, const QRect& area, TColor outer, TColor inner, bool twoLines);

// Left <= x <= Right and Top <= y <= Bottom: all four edges count as inside.
bool PointInRectXY(int x, int y, const QRect& rect);
bool PointInRect(const QPoint& point, const QRect& rect);

// The available area of the screen of the application's main window (or of the
// primary screen when there is none).
QRect GetWorkAreaRect();

// Sets Left, Top, Width and Height of the control, in that order, from rect.
void SetControlBounds(QWidget* control, const QRect& rect);

// Whether the object's class publishes a property of that name.
bool HasProperty(const QObject* object, const char* name);

// For each direct child widget, in child order, that publishes both FileTheme and
// UIStyle: sets its FileTheme property, then its UIStyle property.
void ApplyThemeToChildren(QWidget* control, TglzUIStyle uiStyle, TglzFileTheme* fileTheme);

// Whether the window counts as active for frame painting.
bool FormIsActive(const QWidget* form);

// The parts of a combo box that the themed frame paints over.
struct ComboBoxInfo {
    QRect item;           // the text field, in the combo box's coordinates
    QRect button;         // the drop-down button, in the combo box's coordinates
    bool droppedDown = false;
    QRect listOnScreen;   // the drop-down list's rectangle in screen coordinates, while dropped down
};
// Fills info from the combo box's style; false without a combo box.
bool CallGetComboBoxInfo(const QComboBox* comboBox, ComboBoxInfo& info);

} // namespace skin
