/*
 * Paints a spin-edit arrow button: the stretched skin picture, then a black triangle 6 wide and 3
 * tall centred on it, with no caption. Transparency follows the look's button item, read in the
 * constructor and again on each look change.
 */
#include "skin/TglzArrowButton.h"

#include "skin/SkinDraw.h"

#include <QPainter>
#include <QPolygon>

TglzArrowButton::TglzArrowButton(QWidget* parent) : TglzCustomButton(parent)
{
    // Reads the look-dependent item once this class's override can run.
    UIStyleChanged();
}

void TglzArrowButton::SetArrow(TglzArrowButtonType arrow)
{
    arrow_ = arrow;
    update();
}

void TglzArrowButton::UIStyleChanged()
{
    SetTransparent(readBool(skin::item::ButtonTransparentBool));
}

void TglzArrowButton::DrawBackground(QImage& image, const QImage& picture)
{
    skin::DrawSkinBitmapStretched(picture, image, rect(), imageTransparent());
    // For example, a 17 x 15 button gives x 5 and y 6; the up triangle's tip is at (x + 3, y).
    const int x = (width() - 6) / 2;
    const int y = (height() - 3) / 2;
    const QPolygon tri = arrow_ == glzUp ? QPolygon({{x, y + 3}, {x + 3, y}, {x + 6, y + 3}})
                                         : QPolygon({{x, y}, {x + 3, y + 3}, {x + 6, y}});
    QPainter canvas(&image);
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::black);
    canvas.drawPolygon(tri);
}
