/*
 * Paints a framed container with its caption in the frame's top line and keeps its child area
 * clear of both. Render builds the whole image: the background (the parent's look when
 * Transparent, else the parent's colour or its own Color), then the frame path drawn as one-pixel
 * rectangles, then the caption. The content margins come from GroupBoxChildArea for the current
 * size and caption height, so they are set again on each font change. ApplyStyle passes look and
 * file theme to the children and reads border and font colours from the look; losing the file
 * theme falls back to kFallbackStyle.
 */
#include "skin/TglzCustomGroupBox.h"

#include "skin/ControlGeometry.h"
#include "skin/ControlPaint.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>

#include <cstdlib>

TglzCustomGroupBox::TglzCustomGroupBox(QWidget* parent)
    : TglzCustomPanel(parent), skin::SkinnedControl(this)
{
    // The panel's own text stays blank: the group box draws Caption itself.
    SetText(QStringLiteral(" "));
    resize(185, 105);
    // Set after resize: the right and bottom margins are measured from the current width and
    // height.
    alignControls();
    initLook(parent);
}

void TglzCustomGroupBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TglzCustomGroupBox::SetBorderColor(skin::TColor colour)
{
    borderColor_ = colour;
    update();
}

void TglzCustomGroupBox::SetColor(skin::TColor colour)
{
    // Cleared before the panel's SetColor repaints, so that repaint already fills with the new
    // colour.
    parentColor_ = false;
    TglzCustomPanel::SetColor(colour);
}

void TglzCustomGroupBox::SetParentColor(bool on)
{
    parentColor_ = on;
    update();
}

int TglzCustomGroupBox::CaptionHeight() const
{
    // abs keeps the height non-negative whatever sign pixelSize reports.
    return std::abs(QFontInfo(font()).pixelSize());
}

void TglzCustomGroupBox::UIStyleChanged()
{
    ApplyStyle(UIStyle(), FileTheme());
}

void TglzCustomGroupBox::ApplyStyle(TglzUIStyle style, TglzFileTheme* fileTheme)
{
    skin::ApplyThemeToChildren(this, style, fileTheme);
    borderColor_ = readColor(skin::item::ControlBorderColor);
    // The look's font colour is for what can be used: the text of everything in
    // the box that is disabled, the box itself included, stays grey.
    QPalette p = palette();
    const QColor font = skin::toQColor(readColor(skin::item::ControlFontColor));
    p.setColor(QPalette::Active, QPalette::WindowText, font);
    p.setColor(QPalette::Inactive, QPalette::WindowText, font);
    // Disabled text always takes the fixed grey, whatever the look says.
    p.setColor(QPalette::Disabled, QPalette::WindowText, skin::DisabledTextColor);
    setPalette(p);
}

void TglzCustomGroupBox::fileThemeRemoved()
{
    // The theme is cleared first, so the fallback look set below reads no file theme.
    storeFileTheme(nullptr);
    skin::ApplyThemeToChildren(this, skin::kFallbackStyle, nullptr);
    setUIStyle(skin::kFallbackStyle);
}

void TglzCustomGroupBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        alignControls();
        update();
    } else if (e->type() == QEvent::EnabledChange) {
        update();
    }
    TglzCustomPanel::changeEvent(e);
}

void TglzCustomGroupBox::alignControls()
{
    const QRect area = skin::GroupBoxChildArea(rect(), CaptionHeight());
    // QRect::right() is left + width - 1, hence the extra 1: width 185 with area.right() 181 gives
    // a right margin of 3.
    setContentsMargins(area.left(), area.top(), width() - 1 - area.right(), height() - 1 - area.bottom());
}

QImage TglzCustomGroupBox::Render()
{
    QImage b = skin::newBitmap(width(), height());
    const int h = CaptionHeight();
    if (Transparent())
        renderPicture(b);
    else
        b.fill(parentColor_ ? skin::ParentColour(this) : skin::toQColor(Color()));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter c(&b);
    c.setFont(font());
    // The caption's width sizes both the gap in the top line and the text rectangle.
    const int tw = c.fontMetrics().horizontalAdvance(caption_);
    // Each line leaves its end point out, as a pen drawing to a point does.
    const auto path = skin::GroupBoxFramePath(rect(), h, tw, !caption_.isEmpty(), rtl);
    const QColor pen = skin::toQColor(borderColor_);
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QPoint a = path[i - 1];
        const QPoint z = path[i];
        // A zero-length step would otherwise still fill one pixel.
        if (a == z)
            continue;
        // Steps back one pixel toward a along each axis: a (0,5) to z (10,5) gives last (9,5), so
        // the fill covers x 0 to 9.
        const QPoint last = z - QPoint((z.x() > a.x()) - (z.x() < a.x()), (z.y() > a.y()) - (z.y() < a.y()));
        // Corners are ordered by min and max, so segments running left or up fill the same as
        // right or down.
        c.fillRect(QRect(QPoint(std::min(a.x(), last.x()), std::min(a.y(), last.y())),
                         QPoint(std::max(a.x(), last.x()), std::max(a.y(), last.y()))),
                   pen);
    }
    c.setPen(isEnabled() ? palette().color(QPalette::WindowText) : skin::DisabledTextColor);
    // Left to right the caption starts at x 5; right to left, width 185 and tw 50 put it at 185 -
    // 50 - 6 = 129.
    const int x = rtl ? width() - tw - 6 : 5;
    c.drawText(QRect(x, 0, tw + 1, c.fontMetrics().height()), Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop,
               caption_);
    return b;
}
