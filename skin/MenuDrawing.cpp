/*
 * Paints owner-drawn menu items, separators and menu borders from a MenuLook, and measures items
 * with the same font used to draw them. Pearl looks stretch the top rows of built-in pictures;
 * other looks fill a bar strip on the reading side and the item colour over the rest. drawMenuItem
 * paints the background first, then the caption and short-cut inside a saved painter state, then
 * the check mark or image in a 16-pixel cell on the reading side.
 */
#include "skin/MenuDrawing.h"

#include "skin/BuiltinPictures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace skin {

void FrameRectColor(QPainter& p, const QRect& r, const QColor& c)
{
    // QRect's right() and bottom() are the last pixels inside, so the four one-pixel fills lie
    // exactly on the rectangle's edge.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void FillRectColor(QPainter& p, const QRect& r, const QColor& c)
{
    p.fillRect(r, c);
}

void DrawMenuSeparatorLine(QPainter& p, const QRect& r, const QColor& c, bool leftToRight, int barWidth)
{
    // Left to right the line starts 4 pixels past the bar and stops 2 short of the right edge;
    // right to left it is mirrored. Example: r at x 0, width 100, bar 26 gives x1 = 30, x2 = 98, a
    // 68-pixel line.
    const int y = r.top() + 2;
    const int x1 = leftToRight ? r.left() + barWidth + 4 : r.left() + 2;
    const int x2 = leftToRight ? r.left() + r.width() - 2 : r.left() + r.width() - barWidth - 4;
    if (x2 > x1)
        p.fillRect(QRect(x1, y, x2 - x1, 1), c); // a line excludes its end point
}

namespace {

void stretchTopRows(QPainter& p, const QRect& r, const QString& picture, int rows)
{
    // Only the top rows are scaled into r: separators take 12 rows of the bar picture and items
    // 20; fewer rows when the picture is shorter.
    const QImage img = builtinPicture(picture);
    p.drawImage(r, img, QRect(0, 0, img.width(), std::min(rows, img.height())));
}

} // namespace

void DrawMacMenuSeparator(QPainter& p, const QRect& r) { stretchTopRows(p, r, QStringLiteral("PEARL_MENU_BAR"), 12); }
void DrawMacMenuItem(QPainter& p, const QRect& r) { stretchTopRows(p, r, QStringLiteral("PEARL_MENU_BAR"), 20); }
void DrawMacMenuSelected(QPainter& p, const QRect& r) { stretchTopRows(p, r, QStringLiteral("PEARL_MENU_SELECT"), 20); }

void DrawMenuBorder(QPainter& p, const QRect& w, const QColor& frameColor, const QColor& edgeColor)
{
    // r and b are one past the last pixel. Example w = (0,0) 100 x 50: the outer frame spans (0,1)
    // to (98,48) with a white frame inside it, then the edge colour fills row 49, column 99 and
    // row 0.
    const int l = w.left(), t = w.top(), r = w.left() + w.width(), b = w.top() + w.height();
    const QRect outer(QPoint(l, t + 1), QPoint(r - 2, b - 2));
    FrameRectColor(p, outer, frameColor);
    FrameRectColor(p, outer.adjusted(1, 1, -1, -1), Qt::white);
    p.fillRect(QRect(l, b - 1, r - 1 - l, 1), edgeColor);
    p.fillRect(QRect(r - 1, t, 1, b - t), edgeColor);
    p.fillRect(QRect(l, t, r - l, 1), edgeColor);
}

void AssignSystemMenuFont(QFont& font, QColor* textColor)
{
    // The font and palette registered for the QMenu class; the text colour is the palette's active
    // WindowText.
    font = QApplication::font("QMenu");
    if (textColor)
        *textColor = QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
}

QFont menuItemFont(const MenuLook& look, bool isDefault)
{
    QFont f;
    if (look.useSystemFont) {
        AssignSystemMenuFont(f);
    } else {
        f = QFont(look.fontName);
        // A size below 1 is raised to 1.
        f.setPointSize(std::max(1, look.fontSize));
    }
    if (isDefault)
        f.setBold(true);
    return f;
}

QSize menuItemSize(const MenuLook& look, bool separator, int captionWidth, int shortcutWidth)
{
    // Width is caption plus short-cut plus bar plus 40 pixels of margins; height comes from the
    // look alone. Example: caption 60, short-cut 30, bar 26 gives 156 wide.
    return {captionWidth + shortcutWidth + look.barWidth + 40, separator ? look.separatorHeight : look.itemHeight};
}

QSize measureMenuItem(const MenuLook& look, const MenuItemState& item)
{
    const QFontMetrics fm(menuItemFont(look, item.isDefault));
    // An empty short-cut adds no width.
    return menuItemSize(look, isMenuSeparator(item.caption), fm.horizontalAdvance(item.caption),
                        item.shortcut.isEmpty() ? 0 : fm.horizontalAdvance(item.shortcut));
}

namespace {

// Bar strip on the reading side, item colour over the rest.
void drawPlainBackground(QPainter& p, const QRect& r, const MenuLook& look, bool ltr)
{
    QRect rest = r;
    // A bar width of 0 or less skips the strip, and the item colour fills the whole rectangle.
    if (look.barWidth > 0) {
        const QRect bar = ltr ? QRect(r.left(), r.top(), look.barWidth, r.height())
                              : QRect(r.left() + r.width() - look.barWidth, r.top(), look.barWidth, r.height());
        FillRectColor(p, bar, look.barColor);
        rest = ltr ? r.adjusted(look.barWidth, 0, 0, 0) : r.adjusted(0, 0, -look.barWidth, 0);
    }
    FillRectColor(p, rest, look.color);
}

void drawImage(QPainter& p, const QIcon& icon, QPoint at, bool enabled)
{
    // Images are drawn at 16 x 16, in the icon's disabled mode for disabled items.
    p.drawPixmap(at, icon.pixmap(QSize(16, 16), enabled ? QIcon::Normal : QIcon::Disabled));
}

} // namespace

void drawMenuItem(QPainter& p, const QRect& r, const MenuLook& look, const MenuItemState& item)
{
    const bool ltr = !item.rightToLeft;
    // Separators get only a background and a line, or the Pearl picture; no text, check or image.
    if (isMenuSeparator(item.caption)) {
        if (look.pearl) {
            DrawMacMenuSeparator(p, r);
        } else {
            drawPlainBackground(p, r, look, ltr);
            DrawMenuSeparatorLine(p, r, look.separatorColor, ltr, look.barWidth);
        }
        return;
    }
    const bool selected = item.selected && item.enabled; // a disabled item never lights up
    if (selected) {
        if (look.pearl) {
            DrawMacMenuSelected(p, r);
        } else {
            FillRectColor(p, r, look.selectedColor);
            FrameRectColor(p, r, look.selectedBorderColor);
        }
    } else if (look.pearl) {
        DrawMacMenuItem(p, r);
    } else {
        drawPlainBackground(p, r, look, ltr);
    }

    // The save and restore keep the font and pen set here from reaching the caller; the check mark
    // and image below are drawn after restore.
    p.save();
    p.setFont(menuItemFont(look, item.isDefault));
    p.setBackgroundMode(Qt::TransparentMode);
    // Disabled text is grey whatever the look; otherwise lit items use the selected font colour.
    p.setPen(!item.enabled ? QColor(0x80, 0x80, 0x80) : selected ? look.selectedFontColor : look.fontColor);
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    if (ltr) {
        // The caption starts 4 pixels past the bar and 4 below the top, or ends 4 pixels before a
        // right-hand bar; the -1 allows for QPoint corners being inclusive.
        const QRect text(QPoint(r.left() + look.barWidth + 4, r.top() + 4), QPoint(right - 1, bottom - 1));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, item.caption);
    } else {
        const QRect text(QPoint(r.left(), r.top() + 4), QPoint(right - look.barWidth - 4 - 1, bottom - 1));
        p.drawText(text, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, item.caption);
    }
    if (!item.shortcut.isEmpty()) {
        const QFontMetrics fm(p.font());
        const int w = fm.horizontalAdvance(item.shortcut);
        // The short-cut is measured in the caption font, bold included, and ends 16 pixels before
        // the trailing edge.
        const int x = ltr ? right - w - 16 : r.left() + 16;
        p.drawText(QRect(x, r.top() + 4, w + 1, r.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   item.shortcut);
    }
    p.restore();

    // The check and image cell starts 4 pixels in from the left, or 20 in from the right when
    // right to left.
    const int x = ltr ? r.left() + 4 : right - 20;
    const bool hasImage = !item.image.isNull();
    if (item.checked) {
        // Checked items with an image get a black box filled with the selected colour, drawn first
        // so the image lands on top.
        if (hasImage) {
            FrameRectColor(p, QRect(QPoint(x - 2, r.top() + 1), QPoint(x + 16, r.top() + 19)), Qt::black);
            FillRectColor(p, QRect(QPoint(x - 1, r.top() + 2), QPoint(x + 15, r.top() + 18)), look.selectedColor);
        } else {
            QImage mark = builtinPicture(QStringLiteral("MENU_CHECKED")).convertToFormat(QImage::Format_ARGB32);
            // White is the mark's see-through colour; a disabled mark is greyed.
            for (int yy = 0; yy < mark.height(); ++yy)
                for (int xx = 0; xx < mark.width(); ++xx) {
                    const QRgb px = mark.pixel(xx, yy);
                    // Alpha is left out of the comparison, so any pure white pixel is cleared.
                    if (qRgb(qRed(px), qGreen(px), qBlue(px)) == qRgb(255, 255, 255))
                        mark.setPixel(xx, yy, 0);
                    else if (!item.enabled)
                        mark.setPixel(xx, yy, qRgb(0x80, 0x80, 0x80));
                }
            p.drawImage(QPoint(x, r.top() + 3), mark);
        }
    }
    if (hasImage)
        drawImage(p, item.image, QPoint(x, r.top() + 3), item.enabled);
}

} // namespace skin
