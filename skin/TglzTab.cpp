/*
 * Provides the tab control base: a strip widget built by a factory that subclasses supply, plus a
 * body painted below or above it. The strip owns the tab index, and TglzTab forwards TabIndex,
 * LeftMargin and TabPosition to it. Placing the strip and aligning the children happen on every
 * resize and position change. UIStyleChanged passes the look on to the strip and the children,
 * then takes the border and body colours from it, except that the built-in Meadow style uses a
 * white body. Painting builds a whole image with the body and three border edges, and then copies
 * it to the screen.
 */
#include "skin/TglzTab.h"

#include "skin/SkinDraw.h"
#include "skin/TglzTabControlTopPanel.h"
#include "skin/ThemeItems.h"

#include <QEvent>
#include <QPainter>

namespace {

// A line from a to b without its end point, as the platform's line drawing does.
// Only horizontal and vertical lines are drawn.
void lineTo(QImage& canvas, QPoint a, QPoint b, QRgb colour)
{
    // dx and dy are each -1, 0 or 1, the sign of the step along that axis.
    const int dx = (b.x() > a.x()) - (b.x() < a.x());
    const int dy = (b.y() > a.y()) - (b.y() < a.y());
    if (dx != 0 && dy != 0)
        return;
    // Stops before b and skips any points outside the canvas.
    for (QPoint p = a; p != b; p += QPoint(dx, dy))
        if (canvas.rect().contains(p))
            canvas.setPixel(p, colour);
}

} // namespace

TglzTab::TglzTab(QWidget* owner, const TopPanelFactory& createTopPanel)
    : QWidget(owner), skin::SkinnedControl(this)
{
    // The strip exists before initLook, so the style code that runs there can reach it.
    topPanel_ = createTopPanel(this);
    resize(width(), 80);
    initLook(owner);
    placeTopPanel();
}

TglzTab::~TglzTab() = default;

int TglzTab::LeftMargin() const
{
    return topPanel_->LeftMargin();
}

void TglzTab::setLeftMargin(int margin)
{
    topPanel_->setLeftMargin(margin);
}

void TglzTab::setBorderColor(skin::TColor colour)
{
    borderColor_ = colour;
    BorderColorChanged();
    update();
    topPanel_->update();
}

void TglzTab::setColor(skin::TColor colour)
{
    color_ = colour;
    ColorChanged();
    update();
}

void TglzTab::setTabPosition(TglzTabPosition position)
{
    if (position == tabPosition_)
        return;
    tabPosition_ = position;
    topPanel_->setTabPosition(position);
    placeTopPanel();
}

int TglzTab::TabIndex() const
{
    return topPanel_->TabIndex();
}

void TglzTab::setTabIndex(int index)
{
    topPanel_->setTabIndex(index);
}

void TglzTab::TabChanged(int index)
{
    // While loading, index changes fire no events.
    if (loading_)
        return;
    if (OnTabActive)
        OnTabActive(this, index);
    if (OnChange)
        OnChange(this);
}

QRect TglzTab::ChildArea() const
{
    const int strip = topPanel_ ? topPanel_->StripHeight() : 0;
    // Example: at 200 by 80 with a 20-pixel strip on top, the 3-pixel inset gives the rectangle
    // from (3, 3) to (196, 76), and the strip moves its top to 23.
    QRect area = rect().adjusted(3, 3, -3, -3);
    if (tabPosition_ == TglzTabPosition::glzTop)
        area.setTop(area.top() + strip);
    else
        area.setBottom(area.bottom() - strip);
    return area;
}

void TglzTab::placeTopPanel()
{
    if (!topPanel_)
        return;
    const int h = topPanel_->StripHeight();
    const int y = tabPosition_ == TglzTabPosition::glzTop ? 0 : height() - h;
    topPanel_->setGeometry(0, y, width(), h);
    AlignChildren();
    update();
}

void TglzTab::ApplyStyleToChildren(TglzUIStyle uiStyle, TglzFileTheme* fileTheme)
{
    skin::ApplyThemeToChildren(this, uiStyle, fileTheme);
}

void TglzTab::UIStyleChanged()
{
    if (!topPanel_)
        return;
    topPanel_->setFileTheme(FileTheme());
    topPanel_->setUIStyle(UIStyle());
    topPanel_->update();
    ApplyStyleToChildren(UIStyle(), FileTheme());
    const skin::TColor background = readColor(skin::item::ControlBackgroundColor);
    topPanel_->setColor(background);
    setBorderColor(readColor(skin::item::ControlBorderColor));
    // The body is white only for the built-in Meadow style; with a file theme, or any other style,
    // it takes the control background colour.
    const bool meadow = !usingFileTheme() && builtinStyle() == TglzUIStyle::Meadow;
    setColor(meadow ? skin::clWhite : background);
}

void TglzTab::renderBody(QImage& canvas) const
{
    const int strip = topPanel_ ? topPanel_->StripHeight() : 0;
    const bool top = tabPosition_ == TglzTabPosition::glzTop;
    const QRect body = top ? skin::rectLTRB(0, strip, width(), height())
                           : skin::rectLTRB(0, 0, width(), height() - strip);
    if (body.isEmpty())
        return;
    {
        QPainter painter(&canvas);
        painter.fillRect(body, skin::toQColor(color_));
    }
    // The three edges away from the strip; the strip closes the fourth.
    const QRgb border = 0xFF000000u | skin::colorToRgb(borderColor_);
    const int l = 0;
    const int t = body.top();
    const int r = skin::rightOf(body);
    const int b = skin::bottomOf(body);
    if (top) {
        // With the strip on top, the side edges start one row above the body so they meet the
        // strip.
        lineTo(canvas, {l, t - 1}, {l, b - 1}, border);
        lineTo(canvas, {l, b - 1}, {r - 1, b - 1}, border);
        lineTo(canvas, {r - 1, b - 1}, {r - 1, t - 1}, border);
    } else {
        lineTo(canvas, {r - 1, b - 1}, {r - 1, t}, border);
        lineTo(canvas, {r - 1, t}, {l, t}, border);
        lineTo(canvas, {l, t}, {l, b}, border);
    }
}

void TglzTab::paintEvent(QPaintEvent*)
{
    QImage canvas = skin::newBitmap(width(), height(), color_);
    renderBody(canvas);
    QPainter(this).drawImage(0, 0, canvas);
}

void TglzTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTopPanel();
}

void TglzTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && topPanel_)
        topPanel_->update();
    QWidget::changeEvent(event);
}
