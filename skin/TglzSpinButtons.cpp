/*
 * Builds two arrow buttons that cannot take focus and stacks them to fill the widget. A click or a
 * held mouse button on either goes to RouteButtonClick, which turns it into OnUpClick or
 * OnDownClick with this widget as the sender; the Up and Down keys click the buttons from code.
 * The look is passed on to both buttons, and UIStyle and FileTheme are read back from the up
 * button.
 */
#include "skin/TglzSpinButtons.h"

#include "skin/TglzArrowButton.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

TglzSpinButtons::TglzSpinButtons(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto make = [this](TglzArrowButton::TglzArrowButtonType arrow) {
        auto* b = new TglzArrowButton(this);
        b->SetArrow(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->OnClick = [this](QObject* s) { RouteButtonClick(s); };
        // A held button repeats through the same route as a single click.
        b->OnMouseContinuouslyDown = [this](QObject* s) { RouteButtonClick(s); };
        b->SetMouseContinuouslyDownInterval(400);
        b->show();
        return b;
    };
    up_ = make(TglzArrowButton::glzUp);
    down_ = make(TglzArrowButton::glzDown);
    resize(20, 25);
    FitButtons(width(), height());
}

TglzUIStyle TglzSpinButtons::UIStyle() const { return up_->UIStyle(); }

void TglzSpinButtons::setUIStyle(TglzUIStyle style)
{
    up_->setUIStyle(style);
    down_->setUIStyle(style);
}

TglzFileTheme* TglzSpinButtons::FileTheme() const { return up_->FileTheme(); }

void TglzSpinButtons::setFileTheme(TglzFileTheme* theme)
{
    up_->setFileTheme(theme);
    down_->setFileTheme(theme);
}

void TglzSpinButtons::RouteButtonClick(QObject* sender)
{
    if (sender == up_ && OnUpClick)
        OnUpClick(this);
    else if (sender == down_ && OnDownClick)
        OnDownClick(this);
}

void TglzSpinButtons::FitButtons(int width, int height)
{
    width = std::max(width, 15);
    // The halves overlap by one row. Example: a height of 25 gives upHeight 13, so the up button
    // covers rows 0 to 12 and the down button starts at row 12 with a height of 13.
    const int upHeight = height / 2 + 1;
    // The two buttons share one row of pixels.
    up_->setGeometry(0, 0, width, upHeight);
    down_->setGeometry(0, upHeight - 1, width, height - upHeight + 1);
}

void TglzSpinButtons::paintEvent(QPaintEvent*)
{
    // What see-through corners of the arrow pictures show: the field they sit in.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Active, QPalette::Base));
}

void TglzSpinButtons::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FitButtons(width(), height());
    // Never narrower than 15 pixels; FitButtons has already widened the buttons to match.
    if (width() < 15)
        resize(15, height());
}

void TglzSpinButtons::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up)
        up_->Click();
    else if (e->key() == Qt::Key_Down)
        down_->Click();
    else
        QWidget::keyPressEvent(e);
}
