/*
 * Owner-draws combo items by parsing each item string into an image index and a text. The
 * constructor installs DrawImageItem as OnDrawItem with a fixed item height. setImageList may
 * raise that height so the pictures fit.
 */
#include "skin/TVrlImageComboBox.h"

#include "skin/ImageComboItem.h"

#include <QFontMetrics>
#include <QPainter>

TVrlImageComboBox::TVrlImageComboBox(QWidget* owner) : TglzComboBox(owner)
{
    OnDrawItem = [this](QObject* control, int index, QPainter& canvas, const QRect& rect, TOwnerDrawState state) {
        DrawImageItem(control, index, canvas, rect, state);
    };
    setStyle(csOwnerDrawFixed);
}

void TVrlImageComboBox::setImageList(skin::ImageList* list)
{
    if (!list)
        return;
    imageList_ = list;
    const QFont f = font();
    // This is the font size in points; a pixel-sized font is converted with the vertical logical
    // DPI, e.g. 16 px at 96 dpi gives 12 points.
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / logicalDpiY();
    if (points < list->Height() + 4)
        setItemHeight(list->Height() + 4);
    update();
}

QString TVrlImageComboBox::ItemText(int index) const
{
    return skin::parseImageComboItem(itemText(index)).text;
}

int TVrlImageComboBox::ItemImageIndex(int index) const
{
    return skin::parseImageComboItem(itemText(index)).imageIndex;
}

void TVrlImageComboBox::DrawImageItem(QObject*, int index, QPainter& canvas, const QRect& rect, TOwnerDrawState)
{
    canvas.fillRect(rect, Qt::white);
    const skin::ImageComboItem item = skin::parseImageComboItem(itemText(index));
    // The text starts at the left edge when there is no image list, otherwise at image width + 4.
    int offset = 0;
    if (imageList_) {
        imageList_->Draw(canvas, rect.left(), rect.top() + 2, item.imageIndex);
        offset = imageList_->Width() + 4;
    }
    canvas.setPen(palette().color(QPalette::Text));
    canvas.setFont(font());
    const QFontMetrics fm(font());
    // The text is centred on ItemHeight, not on the rect's height, and drawn at its baseline (top
    // + ascent).
    const int top = rect.top() + ItemHeight() / 2 - fm.height() / 2;
    canvas.drawText(QPoint(rect.left() + offset, top + fm.ascent()), item.text);
}
