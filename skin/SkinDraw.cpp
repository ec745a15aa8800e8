/*
 * Implements the skin's pixel routines on 32-bit QImages with hand-written loops, together with
 * the geometry and window-state helpers. Rectangles are turned into Box edge quadruples, so
 * clipping is plain max/min on edges. StretchBitmap is the shared copying core: DrawBitmap,
 * CopyBitmapFrame and the nine-slice and three-part draws all go through it. TileDraw and the
 * rotations walk scan lines directly, through copyRow or per-pixel loops. Routines that address
 * canvas rows as QRgb arrays first bring the canvas to a 32-bit format. The widget helpers work
 * through Qt's painter, render, style and property APIs.
 */
#include "skin/SkinDraw.h"

#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QMetaProperty>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <vector>

namespace skin {

namespace {

// Formats whose pixels are one QRgb each; rows are read and written as QRgb arrays only for these.
bool is32(const QImage& img)
{
    const auto f = img.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

void ensure32(QImage& img)
{
    // Other formats become RGB32, which drops any alpha; a null image stays null.
    if (!img.isNull() && !is32(img))
        img = img.convertToFormat(QImage::Format_RGB32);
}

// Right/bottom-exclusive box with plain integer edges; keeps negative sizes intact.
struct Box {
    // Edges are kept as given, so an inverted or non-overlapping result keeps r <= l or b <= t and
    // empty() reports it.
    int l = 0, t = 0, r = 0, b = 0;
    int w() const { return r - l; }
    int h() const { return b - t; }
    bool empty() const { return r <= l || b <= t; }
    QRect q() const { return rectLTRB(l, t, r, b); }
};

Box boxOf(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// Yields an empty box when a and b do not overlap; callers test empty() before using the result.
Box intersect(Box a, Box b)
{
    return {std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
}

} // namespace

QImage newBitmap(int width, int height, TColor fill)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage img(width, height, QImage::Format_RGB32);
    // ORing in 0xFF000000 gives the fill pixel a full alpha byte.
    img.fill(0xFF000000u | colorToRgb(fill));
    return img;
}

QImage toSkinBitmap(const QImage& image)
{
    // Pictures already in a 32-bit format are returned as they are, sharing their data.
    if (image.isNull() || is32(image))
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

std::uint32_t autoTransparentKey(const QImage& picture)
{
    if (picture.isNull())
        return 0;
    return rgbOf(picture.pixel(0, picture.height() - 1));
}

void DrawBitmap(QImage& canvas, int x, int y, const QImage& source, std::optional<std::uint32_t> keyRgb,
                const std::optional<QRect>& clip)
{
    if (source.isNull() || canvas.isNull())
        return;
    // Target and source rectangles have the same size, so StretchBitmap takes its unscaled path;
    // e.g. a 16x16 source at (4, -3) copies its rows 3..15 to canvas rows 0..12.
    StretchBitmap(canvas, QRect(x, y, source.width(), source.height()), source, source.rect(), keyRgb, clip);
}

namespace {

// One row of pixels copied opaque: the key's pixels (when there is a key) left
// out, every pixel drawn with full alpha.
void copyRow(QRgb* out, const QRgb* in, int count, bool opaqueSource, const std::uint32_t* keyRgb)
{
    // With a key, key-coloured pixels are skipped and the canvas keeps what was under them.
    if (keyRgb) {
        const std::uint32_t key = *keyRgb;
        for (int i = 0; i < count; ++i)
            if (rgbOf(in[i]) != key)
                out[i] = 0xFF000000u | in[i];
    } else if (opaqueSource) {
        // RGB32 rows already carry alpha 0xFF, so a byte copy gives the same result as the masked
        // copy.
        std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(QRgb));
    } else {
        // Other 32-bit sources get their alpha forced to 0xFF; the colour bytes are copied as
        // stored, with no blending.
        for (int i = 0; i < count; ++i)
            out[i] = 0xFF000000u | in[i];
    }
}

// Pixels of a 32-bit format whose alpha byte is always 0xFF.
bool isOpaque32(const QImage& img) { return img.format() == QImage::Format_RGB32; }

} // namespace

void StretchBitmap(QImage& canvas, const QRect& target, const QImage& source, const QRect& sourceRect,
                   std::optional<std::uint32_t> keyRgb, const std::optional<QRect>& clip)
{
    const Box t = boxOf(target);
    const Box s = boxOf(sourceRect);
    if (t.empty() || s.empty() || source.isNull() || canvas.isNull())
        return;
    // Rows are addressed as QRgb below, so the canvas must be 32-bit before bits() is taken.
    ensure32(canvas);
    const QImage src = toSkinBitmap(source);
    // The drawn area is the target cut to the canvas and, when given, to clip; nothing outside it
    // is written.
    Box area = intersect(t, Box{0, 0, canvas.width(), canvas.height()});
    if (clip)
        area = intersect(area, boxOf(*clip));
    if (area.empty())
        return;
    const bool opaque = isOpaque32(src);
    uchar* const outBits = canvas.bits();
    const qsizetype outStride = canvas.bytesPerLine();
    const uchar* const inBits = src.constBits();
    const qsizetype inStride = src.bytesPerLine();
    // Rows are stepped by bytesPerLine rather than by width, as QImage lays them out.
    const auto outRow = [&](int y) { return reinterpret_cast<QRgb*>(outBits + y * outStride); };
    const auto inRow = [&](int y) { return reinterpret_cast<const QRgb*>(inBits + y * inStride); };
    const int tw = t.w(), th = t.h(), sw = s.w(), sh = s.h();
    // Same size on both axes means no scaling, so runs of whole rows are copied. The picture's
    // origin lands at canvas (t.l - s.l, t.t - s.t); e.g. a target at (10,10) with sourceRect at
    // (5,5) puts a 30x30 picture over canvas (5,5)..(35,35), so any part of sourceRect outside the
    // picture is dropped.
    if (tw == sw && th == sh) {
        // Unscaled: whole rows, clipped to the picture as well.
        const Box visible = intersect(area, Box{t.l - s.l, t.t - s.t, t.l - s.l + src.width(), t.t - s.t + src.height()});
        if (visible.empty())
            return;
        // Canvas row y reads picture row y - t.t + s.t, and the column offset is shifted the same
        // way.
        for (int y = visible.t; y < visible.b; ++y)
            copyRow(outRow(y) + visible.l, inRow(y - t.t + s.t) + (visible.l - t.l + s.l), visible.w(), opaque,
                    keyRgb ? &*keyRgb : nullptr);
        return;
    }
    // Each target column's source column, once for all rows; -1 where it lies
    // outside the picture.
    std::vector<int> columns(static_cast<std::size_t>(area.w()));
    for (int x = area.l; x < area.r; ++x) {
        // Nearest neighbour by truncating division in 64 bits, so (x - t.l) * sw cannot overflow;
        // area lies inside the target, so x - t.l >= 0. E.g. tw 8 over sw 2 maps offsets 0..3 to
        // s.l and 4..7 to s.l + 1.
        const int sx = s.l + static_cast<int>((static_cast<long long>(x) - t.l) * sw / tw);
        // sourceRect may reach past the picture or start at a negative edge, so such columns are
        // marked -1 and skipped.
        columns[static_cast<std::size_t>(x - area.l)] = sx < 0 || sx >= src.width() ? -1 : sx;
    }
    for (int y = area.t; y < area.b; ++y) {
        // Rows use the same mapping; a row that falls outside the picture leaves that canvas row
        // untouched.
        const int sy = s.t + static_cast<int>((static_cast<long long>(y) - t.t) * sh / th);
        if (sy < 0 || sy >= src.height())
            continue;
        const QRgb* in = inRow(sy);
        QRgb* out = outRow(y) + area.l;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int sx = columns[i];
            if (sx < 0)
                continue;
            const QRgb px = in[sx];
            if (keyRgb && rgbOf(px) == *keyRgb)
                continue;
            // Every pixel drawn here gets full alpha.
            out[i] = 0xFF000000u | px;
        }
    }
}

void CopyBitmapFrame(const QImage& source, QImage& dest, int frameCount, int frame)
{
    // No frames or no picture clears dest; the same guard keeps the division below from dividing
    // by zero.
    if (frameCount < 1 || source.isNull()) {
        dest = QImage();
        return;
    }
    // Frame width is truncated, so columns left over by the division belong to no frame. When
    // frameCount exceeds the width, w is 0 and newBitmap returns a null image.
    const int w = source.width() / frameCount;
    // Starts black, so columns the picture does not cover stay black.
    QImage tmp = newBitmap(w, source.height(), clBlack);
    if (!tmp.isNull()) {
        // Frame 1 starts at column 0, and the product is taken in 64 bits. E.g. a 90-wide strip
        // with 3 frames, frame 2: w = 30, left = 30, and drawing the strip at x = -30 puts its
        // columns 30..59 at 0..29.
        const long long left = static_cast<long long>(w) * (static_cast<long long>(frame) - 1);
        // A frame lying wholly outside the strip leaves tmp black instead of drawing anything.
        if (left > -w && left < source.width())
            DrawBitmap(tmp, static_cast<int>(-left), 0, source);
    }
    dest = std::move(tmp);
}

QImage copyBitmapFrame(const QImage& source, int frameCount, int frame)
{
    QImage dest;
    CopyBitmapFrame(source, dest, frameCount, frame);
    return dest;
}

void DrawSkinBitmapStretched(const QImage& bitmap, QImage& canvas, const QRect& rect, bool transparent)
{
    if (bitmap.isNull() || canvas.isNull())
        return;
    const Box rc = boxOf(rect);
    // Every piece is clipped to rect, so corners and slices never spill outside it.
    const QRect clip = rc.q();
    const int BW = bitmap.width(), BH = bitmap.height();
    // Half sizes, truncated, split both the picture and the rect into quadrants.
    const int hw = BW / 2, hh = BH / 2;
    const int W = rc.w(), H = rc.h();
    const int W2 = W / 2, H2 = H / 2;
    const std::optional<std::uint32_t> fuchsia = kFuchsiaRgb;
    // Corners are keyed only when transparent; slices always use the fuchsia key.
    const std::optional<std::uint32_t> cornerKey = transparent ? fuchsia : std::nullopt;

    enum Keep { KeepLeftTop, KeepLeftBottom, KeepRightTop, KeepRightBottom };
    // Draws one corner and answers its placed rectangle.
    auto corner = [&](Box S, Box D, Keep keep) {
        // A corner is copied at its own size but never larger than its half of the rect, so a
        // small rect cuts corners rather than scaling them.
        const int w = std::max(0, std::min(S.w(), D.w()));
        const int h = std::max(0, std::min(S.h(), D.h()));
        const bool keepLeft = keep == KeepLeftTop || keep == KeepLeftBottom;
        const bool keepTop = keep == KeepLeftTop || keep == KeepRightTop;
        // Placement is measured from 0 on the left and top, and from rc's right and bottom edges
        // on the other sides.
        const int x = keepLeft ? 0 : rc.r - w;
        const int y = keepTop ? 0 : rc.b - h;
        const Box placed{x, y, x + w, y + h};
        if (w == 0 || h == 0)
            return placed;
        // The cut takes w x h source pixels from the same edges the corner is kept against.
        const Box cut{keepLeft ? S.l : S.r - w, keepTop ? S.t : S.b - h, keepLeft ? S.l + w : S.r,
                      keepTop ? S.t + h : S.b};
        StretchBitmap(canvas, placed.q(), bitmap, cut.q(), cornerKey, clip);
        return placed;
    };
    enum Cut { CutNever, CutWidthLeft, CutWidthRight, CutHeightTop, CutHeightBottom };
    auto slice = [&](Box S, Box T, Cut cut) {
        if (T.w() <= 0 || T.h() <= 0)
            return;
        // Each cut mode trims the source along one axis to the target's size, from the named edge,
        // when the target is smaller; a thin edge then shows its outer pixels unscaled instead of
        // squeezed.
        switch (cut) {
        case CutWidthLeft: if (T.w() < S.w()) S.r = S.l + T.w(); break;
        case CutWidthRight: if (T.w() < S.w()) S.l = S.r - T.w(); break;
        case CutHeightTop: if (T.h() < S.h()) S.b = S.t + T.h(); break;
        case CutHeightBottom: if (T.h() < S.h()) S.t = S.b - T.h(); break;
        case CutNever: break;
        }
        StretchBitmap(canvas, T.q(), bitmap, S.q(), fuchsia, clip);
    };

    // Example with a 21x21 picture over a 100x40 rect: hw = hh = 10, W2 = 50, H2 = 20. The
    // top-left corner fills (0,0)..(10,10); the bottom-left takes source rows 12..20 and lands on
    // rows 31..39; the left slice stretches source row 10 over rows 10..30.
    const Box TLp = corner({0, 0, hw, hh}, {0, 0, W2, H2}, KeepLeftTop);
    const Box BLp = corner({0, BH - hh + 1, hw, BH}, {0, H - H2 + 1, W2, H}, KeepLeftBottom);
    // Slice targets span the gaps between the placed corners, so the corner calls must come first.
    slice({0, hh, hw, BH - hh}, {0, TLp.b, TLp.r, BLp.t}, CutWidthLeft);
    const Box TRp = corner({BW - hw + 1, 0, BW, hh}, {W - W2 + 1, 0, W, H2}, KeepRightTop);
    const Box BRp = corner({BW - hw + 1, BH - hh + 1, BW, BH}, {W - W2 + 1, H - H2 + 1, W, H}, KeepRightBottom);
    slice({BW - hw + 1, BH - hh, BW, hh + 2}, {TRp.l, TRp.b, TRp.r, BRp.t}, CutWidthRight);
    slice({hw, 0, BW - hw + 1, hh}, {TLp.r, 0, TRp.l, TLp.b}, CutHeightTop);
    // The centre is keyed like the edges, so fuchsia centre pixels leave the canvas showing.
    slice({hw, hh, BW - hw + 1, BH - hh}, {TLp.r, TLp.b, TRp.l, BRp.t - 1}, CutNever);
    slice({hw, BH - hh, BW - hw + 1, BH}, {TLp.r - 1, BLp.t - 1, BRp.l, BRp.b}, CutHeightBottom);
}

void DrawThreePartHorizontal(const QImage& bitmap, QImage& canvas, const QRect& rect, bool keyFromPixel,
                             bool topPixel)
{
    if (bitmap.isNull() || canvas.isNull())
        return;
    std::uint32_t key = kFuchsiaRgb;
    // The key comes from the picture's top-left or bottom-left pixel, else it is fuchsia.
    if (keyFromPixel)
        key = rgbOf(bitmap.pixel(0, topPixel ? 0 : bitmap.height() - 1));
    // Each part is a third of the picture width, truncated; a picture under 3 pixels wide draws
    // nothing.
    const int w = bitmap.width() / 3;
    if (w <= 0)
        return;
    const Box rc = boxOf(rect);
    const int h = bitmap.height();
    // End caps keep the picture's own height, not rect's. E.g. a 30x12 picture over a rect from x
    // 0 to 100 puts columns 0..9 at 0..9 and columns 20..29 at 90..99.
    StretchBitmap(canvas, QRect(rc.l, rc.t, w, h), bitmap, QRect(0, 0, w, h), key);
    StretchBitmap(canvas, QRect(rc.r - w, rc.t, w, h), bitmap, QRect(2 * w, 0, w, h), key);
    const Box middle{rc.l + w, rc.t, rc.r - w, rc.b};
    // The middle third (columns 10..19 above) stretches over the gap and the full rect height,
    // with no key, so it is opaque. When rect is narrower than two caps, the middle is skipped and
    // the caps overlap, the right one drawn last.
    if (!middle.empty())
        StretchBitmap(canvas, middle.q(), bitmap, QRect(w, 0, w, h));
}

void TileDraw(QImage& canvas, const QImage& picture, const QRect& rect, bool transparent)
{
    if (picture.isNull() || canvas.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    const std::uint32_t key = autoTransparentKey(picture);
    // Copies start at multiples of the picture's size while they start inside
    // rect's width and height; each is drawn whole, as far as the canvas reaches.
    const int pw = picture.width(), ph = picture.height();
    // Tiling starts at the canvas origin, not at rect's corner; only rect's size counts.
    const int width = std::min(rect.width(), canvas.width());
    const int height = std::min(rect.height(), canvas.height());
    if (width <= 0 || height <= 0)
        return;
    // Rounds up to whole tiles, then cuts at the canvas. E.g. 16-wide tiles over a width of 40
    // cover 48 columns on a 100-wide canvas, but only 45 on a 45-wide canvas, where the last tile
    // gets 13 columns.
    const int coveredW = std::min(canvas.width(), (width + pw - 1) / pw * pw);
    const int coveredH = std::min(canvas.height(), (height + ph - 1) / ph * ph);
    ensure32(canvas);
    const QImage src = toSkinBitmap(picture);
    const bool opaque = isOpaque32(src);
    for (int y = 0; y < coveredH; ++y) {
        // Each canvas row reads picture row y % ph, repeating the picture downward.
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y % ph));
        auto* out = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < coveredW; x += pw)
            copyRow(out + x, in, std::min(pw, coveredW - x), opaque, transparent ? &key : nullptr);
    }
}

void RotateBitmap90(QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    const QImage src = toSkinBitmap(bitmap);
    const int ow = src.width(), oh = src.height();
    // Width and height swap, and the format stays the 32-bit one of src.
    QImage out(oh, ow, src.format());
    for (int y = 0; y < oh; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // Source pixel (x, y) goes to column y of row ow - 1 - x; e.g. in a 3x2 picture the
        // top-right pixel (2,0) ends up at (0,0), a counter-clockwise quarter turn.
        for (int x = 0; x < ow; ++x)
            reinterpret_cast<QRgb*>(out.scanLine(ow - 1 - x))[y] = in[x];
    }
    bitmap = std::move(out);
}

void RotateBitmap180(QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    const QImage src = toSkinBitmap(bitmap);
    const int w = src.width(), h = src.height();
    QImage out(w, h, src.format());
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(h - 1 - y));
        // Pixel (x, y) goes to (w - 1 - x, h - 1 - y).
        for (int x = 0; x < w; ++x)
            o[w - 1 - x] = in[x];
    }
    bitmap = std::move(out);
}

void DrawParentBackground(QImage& canvas, const QWidget* control)
{
    if (!control || canvas.isNull())
        return;
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    // The control's area in parent coordinates, cut to the parent; a control wholly outside its
    // parent gets nothing. Parent point p lands at canvas point p - pos, so a control at (30,20)
    // gets parent (30,20) at canvas (0,0).
    const QRect source = control->geometry() & parent->rect();
    if (source.isEmpty())
        return;
    ensure32(canvas);
    QPainter painter(&canvas);
    if (auto* own = dynamic_cast<BackgroundSource*>(parent)) {
        // The clip is set in canvas coordinates before the origin moves to the parent's top-left,
        // so PaintOwnLook's parent-relative painting lands under the control.
        painter.setClipRect(source.translated(-control->pos()));
        painter.translate(-control->pos());
        own->PaintOwnLook(painter);
        return;
    }
    // Only the parent's own background and painting: its children (this control
    // among them) are not drawn, as under the platform's erase-and-paint request.
    parent->render(&painter, source.topLeft() - control->pos(), QRegion(source), QWidget::DrawWindowBackground);
}

void DrawControlBorder(QPainter& painter, const QRect& area, TColor outer, TColor inner, bool twoLines)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    auto frame = [&](const QRect& r, TColor c) {
        // Rectangles with no area are skipped; e.g. a 2x2 area's inner frame is 0x0 and is not
        // drawn.
        if (r.width() <= 0 || r.height() <= 0)
            return;
        const QColor q = toQColor(c);
        // One-pixel top, bottom, left and right strips; each corner is filled twice.
        painter.fillRect(QRect(r.x(), r.y(), r.width(), 1), q);
        painter.fillRect(QRect(r.x(), r.y() + r.height() - 1, r.width(), 1), q);
        painter.fillRect(QRect(r.x(), r.y(), 1, r.height()), q);
        painter.fillRect(QRect(r.x() + r.width() - 1, r.y(), 1, r.height()), q);
    };
    frame(area, outer);
    if (twoLines)
        frame(area.adjusted(1, 1, -1, -1), inner);
}

void DrawControlBorder(QWidget* control, TColor outer, TColor inner, bool twoLines)
{
    if (!control)
        return;
    QPainter painter(control);
    DrawControlBorder(painter, control->rect(), outer, inner, twoLines);
}

bool PointInRectXY(int x, int y, const QRect& rect)
{
    const Box b = boxOf(rect);
    // Right and bottom are exclusive edges, yet they count as inside here; e.g. QRect(0, 0, 10,
    // 10) contains (10, 10).
    return b.l <= x && x <= b.r && b.t <= y && y <= b.b;
}

bool PointInRect(const QPoint& point, const QRect& rect)
{
    return PointInRectXY(point.x(), point.y(), rect);
}

QRect GetWorkAreaRect()
{
    // The main window's screen comes first, then the primary screen; the result is an empty QRect
    // when neither exists.
    if (const QWidget* main = applicationMainForm()) {
        if (const QScreen* screen = main->screen())
            return screen->availableGeometry();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

void SetControlBounds(QWidget* control, const QRect& rect)
{
    if (!control)
        return;
    const Box b = boxOf(rect);
    // Four separate steps; each move or resize keeps the other coordinate at its current value.
    control->move(b.l, control->y());
    control->move(control->x(), b.t);
    // A right edge left of the left edge gives width 0, not a negative size.
    control->resize(std::max(0, b.w()), control->height());
    control->resize(control->width(), std::max(0, b.h()));
}

bool HasProperty(const QObject* object, const char* name)
{
    // indexOfProperty searches the class and its bases; dynamic properties added with setProperty
    // are not found.
    return object && object->metaObject()->indexOfProperty(name) >= 0;
}

void ApplyThemeToChildren(QWidget* control, TglzUIStyle uiStyle, TglzFileTheme* fileTheme)
{
    if (!control)
        return;
    // Covers direct children only, read from a copy of the list taken before any property is set.
    const QObjectList children = control->children();
    for (QObject* child : children) {
        // A child must publish both properties; non-widgets and children with only one are left
        // alone.
        if (!child->isWidgetType() || !HasProperty(child, "FileTheme") || !HasProperty(child, "UIStyle"))
            continue;
        child->setProperty("FileTheme", QVariant::fromValue(fileTheme));
        child->setProperty("UIStyle", QVariant::fromValue(uiStyle));
    }
}

bool FormIsActive(const QWidget* form)
{
    const QWidget* main = applicationMainForm();
    // Without a main window, the window's own activation decides, and a null form is inactive.
    if (!main)
        return form && form->isActiveWindow();
    // With a main window, an inactive application makes every window inactive.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    // While the application is active, the main window and a null form count as active; other
    // windows follow their own activation.
    if (!form || form == main)
        return true;
    return form->isActiveWindow();
}

bool CallGetComboBoxInfo(const QComboBox* comboBox, ComboBoxInfo& info)
{
    if (!comboBox)
        return false;
    QStyleOptionComboBox option;
    // The option is filled from the combo box's state, so the style reports the sub-control
    // rectangles it would paint.
    option.initFrom(comboBox);
    option.editable = comboBox->isEditable();
    option.frame = comboBox->hasFrame();
    const QStyle* style = comboBox->style();
    info.button = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, comboBox);
    info.item = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, comboBox);
    // The drop-down list's window as far as the combo box has made one: asking
    // for its list view would make the whole drop-down on the first paint.
    const QWidget* popup = nullptr;
    // The drop-down's container is matched by class name; when several match, the last one is
    // kept.
    for (const QObject* child : comboBox->children())
        if (child->isWidgetType() && child->inherits("QComboBoxPrivateContainer"))
            popup = static_cast<const QWidget*>(child)->window();
    // Before the container is its own window, window() returns the combo box's window, and that
    // does not count as dropped down.
    info.droppedDown = popup && popup != comboBox->window() && popup->isVisible();
    // frameGeometry of a top-level window is in screen coordinates.
    info.listOnScreen = info.droppedDown ? popup->frameGeometry() : QRect();
    return true;
}

} // namespace skin
