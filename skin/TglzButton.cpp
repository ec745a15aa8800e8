/*
 * Paints a push button from a stretched skin picture and an optional glyph placed beside the
 * caption by PlaceGlyph. DrawBackground stores textPos_, which DrawCaption then uses, so for a
 * glyph button the background must be drawn first. In the Pearl and Glacier looks, a bold caption
 * replaces the focus drawing.
 */
#include "skin/TglzButton.h"

#include "skin/ControlGeometry.h"
#include "skin/ControlPaint.h"
#include "skin/SkinDraw.h"

#include <QPainter>

TglzButton::TglzButton(QWidget* parent) : TglzCustomButton(parent)
{
    resize(80, 27);
    // Reads the look-dependent transparency once this class's override can run.
    UIStyleChanged();
}

void TglzButton::SetGlyph(const QImage& glyph)
{
    glyph_ = glyph;
    update();
}

void TglzButton::SetLayout(TButtonLayout layout)
{
    layout_ = layout;
    update();
}

void TglzButton::SetSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void TglzButton::UIStyleChanged()
{
    SetTransparent(readBool(skin::item::ButtonTransparentBool));
}

void TglzButton::DrawBackground(QImage& canvas, const QImage& picture)
{
    skin::DrawSkinBitmapStretched(picture, canvas, rect(), imageTransparent());
    if (glyph_.isNull())
        return;
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(Caption());
    const int th = fm.height();
    int gw = glyph_.width();
    const int gh = glyph_.height();
    // A glyph twice as wide as tall holds two frames, enabled on the left and disabled on the
    // right; 32 x 16 gives 16 x 16 frames, the second at x 16.
    const bool twoFrames = gw == 2 * gh;
    if (twoFrames)
        gw = gh;
    const auto at = skin::PlaceGlyph(static_cast<skin::GlyphLayout>(layout_), width(), height(), gw,
                                     gh, tw, th, spacing_);
    // DrawCaption reads this, so the text position is stale until DrawBackground runs for the
    // current size, layout and font.
    textPos_ = at.text;
    // A pressed button shows its glyph one pixel down and right, as it does its caption.
    const QPoint glyphAt = IsPressed() ? at.glyph + QPoint(1, 1) : at.glyph;
    // A two-frame glyph carries its own disabled look in the second frame.
    QImage g = twoFrames ? glyph_.copy(isEnabled() ? 0 : gw, 0, gw, gh) : glyph_;
    // The full glyph's top-left pixel is the transparency key, used for either frame and for the
    // greyed copy.
    const std::uint32_t key = skin::rgbOf(glyph_.pixel(0, 0));
    if (!twoFrames && !isEnabled())
        g = skin::GreyedImage(g, key);
    skin::DrawBitmap(canvas, glyphAt.x(), glyphAt.y(), g, key);
}

void TglzButton::DrawCaption(QImage& image)
{
    if (glyph_.isNull()) {
        TglzCustomButton::DrawCaption(image);
        return;
    }
    QPainter canvas(&image);
    canvas.setFont(font());
    QPoint t = textPos_;
    // The text is clipped to the area from p to the bottom-right inner corner, on one line, with &
    // shown as a mnemonic underline.
    auto draw = [&](const QPoint& p, const QColor& colour) {
        canvas.setPen(colour);
        canvas.drawText(QRect(p, QPoint(width() - 1, height() - 1)),
                        Qt::TextSingleLine | Qt::TextShowMnemonic, Caption());
    };
    QColor colour = palette().color(QPalette::WindowText);
    if (!isEnabled()) {
        // A disabled caption gets a white copy one pixel down and right, with the disabled colour
        // drawn over it.
        draw(t + QPoint(1, 1), Qt::white);
        colour = skin::DisabledTextColor;
    } else if (IsPressed()) {
        t += QPoint(1, 1);
    }
    draw(t, colour);
}

void TglzButton::DrawFocus(QImage& canvas)
{
    // These looks mark the focused button by a bold caption, and only when it has no glyph.
    const auto style = UIStyle();
    if (style == TglzUIStyle::Pearl || style == TglzUIStyle::Glacier) {
        if (glyph_.isNull())
            setBoldCaptionOnce();
        return;
    }
    TglzCustomButton::DrawFocus(canvas);
}
