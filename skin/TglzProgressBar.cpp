/*
 * Paints the bar from an image built fresh on each paint: the background colour, the progress
 * picture stretched up to the fill length, the rest in the background colour, an optional centred
 * caption and a one-pixel border. The Min, Max and Position setters rebuild the caption through
 * ProgressText and repaint; UIStyleChanged reloads the picture and colours from the look and turns
 * the picture for a vertical bar.
 */
#include "skin/TglzProgressBar.h"

#include "skin/ProgressMath.h"
#include "skin/SkinDraw.h"

#include <QPainter>

#include <algorithm>

TglzProgressBar::TglzProgressBar(QWidget* parent) : QWidget(parent), skin::SkinnedControl(this)
{
    // Render covers every pixel, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(150, 12);
    initLook(parent);
}

void TglzProgressBar::updateText()
{
    text_ = skin::ProgressText(min_, max_, position_);
    update();
}

// Setting the value the bar already has changes nothing on screen, so it
// repaints nothing: the runs set the progress at every address and word, mostly
// to the value the bar shows, and each repaint would hold up the run.
void TglzProgressBar::SetMin(std::int32_t v)
{
    if (v == min_)
        return;
    min_ = v;
    updateText();
}

void TglzProgressBar::SetMax(std::int32_t v)
{
    if (v == max_)
        return;
    max_ = v;
    updateText();
}

void TglzProgressBar::SetPosition(std::int32_t v)
{
    if (v == position_)
        return;
    position_ = v;
    updateText();
}

void TglzProgressBar::SetOrientation(TglzProgressBarOrientation o)
{
    orientation_ = o;
    UIStyleChanged();
    update();
}

void TglzProgressBar::SetColor(skin::TColor c)
{
    color_ = c;
    update();
}

void TglzProgressBar::SetBorderColor(skin::TColor c)
{
    borderColor_ = c;
    update();
}

void TglzProgressBar::SetCaptionColor(skin::TColor c)
{
    captionColor_ = c;
    update();
}

void TglzProgressBar::SetShowCaption(bool on)
{
    showCaption_ = on;
    update();
}

void TglzProgressBar::SetSmartShowCaption(bool on)
{
    smartShowCaption_ = on;
    update();
}

void TglzProgressBar::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TglzProgressBar::UIStyleChanged()
{
    picture_ = readBitmap(skin::item::ProgressBarImage);
    color_ = readColor(skin::item::ControlBackgroundColor);
    borderColor_ = readColor(skin::item::ControlBorderColor);
    if (orientation_ == glzVertical)
        skin::RotateBitmap90(picture_);
}

QImage TglzProgressBar::Render() const
{
    const int w = width();
    const int h = height();
    QImage b = skin::newBitmap(w, h, color_);
    if (orientation_ == glzHorizontal) {
        // a is the right edge of the filled part, taken over w - 1 pixels and kept at least 1, so
        // the background fill always starts inside the left border.
        const int a = std::max(skin::ProgressFillLength(w - 1, min_, max_, position_), 1);
        if (!picture_.isNull())
            skin::StretchBitmap(b, skin::rectLTRB(1, 1, a, h - 1), picture_, picture_.rect());
        QPainter(&b).fillRect(skin::rectLTRB(a, 1, w - 1, h - 1), skin::toQColor(color_));
    } else {
        // Filled from the bottom up with the turned picture.
        const int a = std::max(skin::ProgressFillLength(h - 1, min_, max_, position_), 1);
        // Example: h = 100 and a = 40 give top = 60; the picture fills rows 60 to 99 and the
        // background fills rows 1 to 60.
        const int top = h - a;
        if (!picture_.isNull())
            skin::StretchBitmap(b, skin::rectLTRB(1, top, w - 1, h - 1), picture_, picture_.rect());
        QPainter(&b).fillRect(skin::rectLTRB(1, 1, w - 1, top), skin::toQColor(color_));
    }
    QPainter c(&b);
    if (showCaption_ && orientation_ == glzHorizontal && !(smartShowCaption_ && position_ == min_)) {
        c.setFont(font());
        c.setPen(skin::toQColor(captionColor_));
        const QFontMetrics fm(font());
        // Centred horizontally; the baseline sits half the spare height down plus the ascent, so
        // the text box is vertically centred.
        c.drawText((w - fm.horizontalAdvance(text_)) / 2, (h - fm.height()) / 2 + fm.ascent(), text_);
    }
    c.setPen(skin::toQColor(borderColor_));
    c.setBrush(Qt::NoBrush);
    // Drawn last, over the fill and the caption; with a one-pixel pen the w - 1 by h - 1 rectangle
    // lands on the outermost pixels.
    c.drawRect(0, 0, w - 1, h - 1);
    return b;
}

void TglzProgressBar::paintEvent(QPaintEvent*)
{
    const QImage b = Render();
    QPainter(this).drawImage(0, 0, b);
}
