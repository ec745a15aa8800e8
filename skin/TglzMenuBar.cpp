/*
 * Keeps one Button per visible, non-separator top-level action, lays them out left to right with
 * widths from their captions, and tracks a hot index under the mouse and a selected index while a
 * sub-menu is open. Painting goes through render, which fills the bar colour and lets the frame
 * draw the background and each button in its state. A left click on an enabled button opens its
 * sub-menu below it, blocking until it closes, or triggers the action.
 */
#include "skin/TglzMenuBar.h"

#include "skin/TglzForm.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Room around a button's caption, like a flat tool button that sizes to its text.
constexpr int kCaptionPadding = 14;
} // namespace

TglzMenuBar::TglzMenuBar(TglzForm* frame)
    : QWidget(frame)
    , frame_(frame)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TglzMenuBar::setItems(const QList<QAction*>& items)
{
    buttons_.clear();
    for (QAction* a : items)
        if (a->isVisible() && !a->isSeparator())
            buttons_.push_back({a, a->text(), a->isEnabled(), {}});
    // Indices into the old list would point at the wrong buttons, so both states are reset.
    hot_ = selected_ = -1;
    layoutButtons();
    update();
}

void TglzMenuBar::refreshItems()
{
    for (Button& b : buttons_)
        if (b.item) {
            b.caption = b.item->text();
            b.enabled = b.item->isEnabled();
        }
    layoutButtons();
    update();
}

void TglzMenuBar::layoutButtons()
{
    const QFontMetrics fm(font());
    int x = 0;
    for (Button& b : buttons_) {
        QString shown = b.caption;
        // Ampersands are dropped before measuring, so "&File" is measured as "File" and gets
        // kCaptionPadding 14 added.
        shown.remove(QLatin1Char('&'));
        const int w = fm.horizontalAdvance(shown) + kCaptionPadding;
        b.rect = QRect(x, 0, w, height());
        x += w;
    }
}

int TglzMenuBar::buttonAt(QPoint p) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].rect.contains(p))
            return static_cast<int>(i);
    return -1;
}

TglzMenuBar::ButtonState TglzMenuBar::stateOf(int index) const
{
    if (index == selected_)
        return ButtonState::Selected;
    // Selected wins over hot, and a disabled button under the mouse stays Normal.
    if (index == hot_ && buttons_[static_cast<std::size_t>(index)].enabled)
        return ButtonState::Hot;
    return ButtonState::Normal;
}

void TglzMenuBar::setColor(const QColor& c)
{
    color_ = c;
    update();
}

QImage TglzMenuBar::render() const
{
    // At least 1x1 so a bar with no size still yields a valid image; the DPI is copied so text
    // drawn into it matches the widget.
    QImage img(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    img.fill(color_);
    img.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    img.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter p(&img);
    p.setFont(font());
    frame_->DrawMenuBarBackground(p, img.rect());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        frame_->DrawMenuBarButton(p, buttons_[i], stateOf(static_cast<int>(i)));
    return img;
}

void TglzMenuBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, render());
}

void TglzMenuBar::mouseMoveEvent(QMouseEvent* e)
{
    const int hot = buttonAt(e->position().toPoint());
    if (hot != hot_) {
        hot_ = hot;
        update();
    }
}

void TglzMenuBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    const int i = buttonAt(e->position().toPoint());
    if (i < 0)
        return;
    Button& b = buttons_[static_cast<std::size_t>(i)];
    if (!b.enabled || !b.item)
        return;
    if (QMenu* sub = b.item->menu()) {
        selected_ = i;
        update();
        // exec blocks until the menu closes, so selected_ marks the button for exactly that time.
        sub->exec(mapToGlobal(b.rect.bottomLeft() + QPoint(0, 1)));
        selected_ = -1;
        update();
    } else {
        b.item->trigger();
    }
}

void TglzMenuBar::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    hot_ = -1;
    update();
}

void TglzMenuBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutButtons();
}
