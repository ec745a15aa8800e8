/*
 * Paints a widget by building a full image on each paint. Render starts from Color, renderPicture
 * lays the parent's background (when Transparent) and the picture in its draw style, then a
 * non-blank Text goes on top in one line. Each setter stores its value and repaints; setting the
 * picture or AutoSize resizes to the picture except along the dimensions its Align docks.
 */
#include "skin/TglzCustomPanel.h"

#include "skin/SkinDraw.h"

#include <QPainter>

TglzCustomPanel::TglzCustomPanel(QWidget* parent) : QWidget(parent)
{
    // Render's image covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TglzCustomPanel::SetPicture(const QImage& picture)
{
    picture_ = picture;
    FillBackground();
    PictureChanged();
}

void TglzCustomPanel::SetDrawStyle(TglzDrawStyle style)
{
    drawStyle_ = style;
    FillBackground();
    update();
}

void TglzCustomPanel::SetTransparent(bool on)
{
    transparent_ = on;
    update();
}

void TglzCustomPanel::SetAutoSize(bool on)
{
    autoSize_ = on;
    // With no picture there is no size to take.
    if (!picture_.isNull())
        adjustToPicture();
}

void TglzCustomPanel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void TglzCustomPanel::SetColor(skin::TColor colour)
{
    color_ = colour;
    update();
}

void TglzCustomPanel::SetText(const QString& text)
{
    text_ = text;
    TextChanged();
    update();
}

void TglzCustomPanel::PictureChanged()
{
    if (!picture_.isNull() && autoSize_)
        adjustToPicture();
    update();
}

void TglzCustomPanel::adjustToPicture()
{
    int w = width();
    int h = height();
    // alTop keeps the width and takes the picture's height; alClient keeps both, alNone takes
    // both.
    if (align_ != alTop && align_ != alBottom && align_ != alClient)
        w = picture_.width();
    if (align_ != alLeft && align_ != alRight && align_ != alClient)
        h = picture_.height();
    resize(w, h);
}

void TglzCustomPanel::renderPicture(QImage& canvas) const
{
    if (transparent_)
        skin::DrawParentBackground(canvas, this);
    if (picture_.isNull()) {
        // Transparent with no picture leaves only the parent's background.
        if (!transparent_)
            canvas.fill(skin::toQColor(color_));
        return;
    }
    // A see-through picture takes its key from its bottom-left pixel.
    std::optional<std::uint32_t> key;
    // Without Transparent the key stays empty and the picture is drawn opaque.
    if (transparent_)
        key = skin::autoTransparentKey(picture_);
    switch (drawStyle_) {
    case glzStretch:
        skin::StretchBitmap(canvas, rect(), picture_, picture_.rect(), key);
        break;
    case glzTile:
        skin::TileDraw(canvas, picture_, rect(), transparent_);
        break;
    case glzNormal:
        skin::DrawBitmap(canvas, 0, 0, picture_, key);
        break;
    }
}

QImage TglzCustomPanel::Render()
{
    QImage b = skin::newBitmap(width(), height(), color_);
    renderPicture(b);
    // Blank or space-only text draws nothing, as with the group box's " ".
    if (!text_.trimmed().isEmpty()) {
        QPainter c(&b);
        c.setFont(font());
        c.setPen(palette().color(QPalette::WindowText));
        const Qt::Alignment h = alignment_ == taLeftJustify  ? Qt::AlignLeft
                                : alignment_ == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
        c.drawText(rect(), Qt::TextSingleLine | Qt::AlignVCenter | h, text_);
    }
    return b;
}

void TglzCustomPanel::PaintOwnLook(QPainter& painter)
{
    painter.drawImage(0, 0, Render());
}

void TglzCustomPanel::paintEvent(QPaintEvent*)
{
    // Built anew on each paint, so any state change shows after update().
    const QImage b = Render();
    QPainter(this).drawImage(0, 0, b);
}
