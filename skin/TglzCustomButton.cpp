/*
 * Carries out the skinned push button's behaviour. Mouse, key, shortcut and enable events each
 * become an input to ButtonPressState, and apply turns the effects it returns into a repaint, the
 * start or stop of the repeat timer, enter and exit events, and the click. Render picks the
 * disabled, pressed, hot or normal frame and lays the parent's colour or background under it. The
 * virtual Draw steps then add the picture, the focus and the caption, so a subclass changes the
 * look by overriding them. Default highlighting and the window's dialog-key filter let Enter and
 * Escape reach the right button of the form.
 */
#include "skin/TglzCustomButton.h"

#include "platform/Clock.h"
#include "skin/ControlFrames.h"
#include "skin/ControlPaint.h"
#include "skin/DialogKeyFilter.h"
#include "skin/FormModalResult.h"
#include "skin/Mnemonic.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using skin::ButtonPressState;
using In = ButtonPressState::Input;

namespace {

bool isPressKey(int key)
{
    // Keypad Enter arrives as Key_Enter and the main key as Key_Return; both press the button like
    // Space.
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TglzCustomButton::TglzCustomButton(QWidget* parent) : QWidget(parent), skin::SkinnedControl(this)
{
    setFocusPolicy(Qt::StrongFocus);
    // Everything is painted from the off-screen image; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every focus change inside this button's window re-decides the highlight, so Enter's target
    // follows the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == window())
            updateDefaultHighlight(now);
    });
    initLook(parent);
}

TglzCustomButton::~TglzCustomButton() = default;

void TglzCustomButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    mnemonicId_ = skin::RegrabMnemonic(this, mnemonicId_, caption_);
    CaptionChanged();
    update();
}

void TglzCustomButton::SetAutoSize(bool on)
{
    autoSize_ = on;
    AutoSizeAdjust();
}

void TglzCustomButton::SetTransparent(bool on)
{
    transparent_ = on;
    TransparentChanged();
}

void TglzCustomButton::SetFocusedRectMargin(int margin)
{
    focusedRectMargin_ = margin;
    update();
}

void TglzCustomButton::SetDefault(bool on)
{
    default_ = on;
    // Every button of the form re-decides which one Enter would press.
    QWidget* form = window();
    // findChildren does not include the form itself, so a button that is its own window is updated
    // below.
    for (auto* b : form->findChildren<TglzCustomButton*>())
        b->updateDefaultHighlight(form->focusWidget());
    if (form == this)
        updateDefaultHighlight(focusWidget());
}

void TglzCustomButton::updateDefaultHighlight(QWidget* focused)
{
    // With focus on a TglzButton, only that button shows the highlight; anywhere else, each button
    // with Default set shows it.
    const bool focusOnButton = focused && focused->inherits("TglzButton");
    defaultHighlight_ = focusOnButton ? focused == this : default_;
    update();
}

void TglzCustomButton::Click()
{
    apply(In::Click);
}

void TglzCustomButton::apply(In input)
{
    // The state machine decides from the input and the enabled flag; this method only carries out
    // the effects it returns, in the order repeat, repaint, enter, exit, click.
    const auto fx = state_.handle(input, isEnabled());
    if (fx.startRepeat)
        startRepeat();
    if (fx.stopRepeat)
        stopRepeat();
    if (fx.repaint)
        update();
    if (fx.mouseEnter && OnMouseEnter)
        OnMouseEnter(this);
    if (fx.mouseExit && OnMouseExit)
        OnMouseExit(this);
    if (fx.click) {
        // A button that is its own window has no form whose modal result it could set, so only
        // OnClick runs.
        if (window() != this)
            skin::SetFormModalResult(window(), modalResult_);
        if (OnClick)
            OnClick(this);
    }
}

void TglzCustomButton::startRepeat()
{
    // The timer is made on the first press and starts disabled, so it cannot tick before its
    // interval is set.
    if (!repeat_) {
        repeat_ = std::make_unique<platform::Timer>();
        repeat_->setEnabled(false);
        repeat_->setOnTimer([this] {
            if (OnMouseContinuouslyDown)
                OnMouseContinuouslyDown(this);
        });
    }
    // A negative interval is clamped before the unsigned cast: for example, -5 becomes 0 rather
    // than a huge value.
    repeat_->setInterval(static_cast<std::uint32_t>(std::max(repeatInterval_, 0)));
    repeat_->setEnabled(true);
}

void TglzCustomButton::stopRepeat()
{
    // Kept for the next press rather than destroyed: a repeat handler that
    // pumps messages may be running inside this very timer's tick.
    if (repeat_)
        repeat_->setEnabled(false);
}

bool TglzCustomButton::DialogKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Keypad Enter carries KeypadModifier, which is masked out so the key counts as unmodified;
    // Shift, Ctrl or Alt make the key pass by.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!isVisible() || !isEnabled())
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter goes only to the highlighted button, so with focus on another button the default one
    // does not also fire.
    if ((enter && defaultHighlight_) || (key == Qt::Key_Escape && cancel_)) {
        Click();
        return true;
    }
    return false;
}

QImage TglzCustomButton::frame(int number)
{
    return readBitmapFrame(skin::item::ButtonImage, skin::ButtonFrameCount, number);
}

// Frames 1 to 3 serve the normal, hot and pressed states; the disabled state reuses frame 1, and
// DrawBackground greys it.
QImage TglzCustomButton::GetNormalBitmap() { return frame(1); }
QImage TglzCustomButton::GetHotBitmap() { return frame(2); }
QImage TglzCustomButton::GetPressedBitmap() { return frame(3); }
QImage TglzCustomButton::GetDisabledBitmap() { return frame(1); }

void TglzCustomButton::AutoSizeAdjust()
{
    if (!autoSize_)
        return;
    // Sized by the built-in picture even under a file theme.
    QImage p;
    skin::LoadBuiltinBitmap(UIStyle(), skin::item::ButtonImage, &p);
    // The strip holds ButtonFrameCount frames side by side, so the width is divided by that count
    // and the height kept; without a built-in picture, 74×21 is divided instead.
    const QSize s = p.isNull() ? QSize(74, 21) : p.size();
    resize(s.width() / skin::ButtonFrameCount, s.height());
}

void TglzCustomButton::FontChanged() { update(); }

void TglzCustomButton::TransparentChanged()
{
    imageTransparent_ = transparent_;
    update();
}

QImage TglzCustomButton::Render()
{
    QImage b = skin::newBitmap(width(), height());
    QImage p;
    // Disabled outranks pressed, and pressed outranks hot, so a held button that becomes disabled
    // shows the disabled frame.
    if (!isEnabled())
        p = GetDisabledBitmap();
    else if (state_.pressed())
        p = GetPressedBitmap();
    else if (state_.hot())
        p = GetHotBitmap();
    else
        p = GetNormalBitmap();
    if (p.isNull()) {
        // A missing frame is replaced by a white 74×21 image, so DrawBackground still has a
        // picture to draw.
        p = skin::newBitmap(74, 21, skin::clWhite);
    }
    if (transparent_)
        skin::DrawParentBackground(b, this);
    else
        b.fill(skin::ParentColour(this));
    // The background is drawn first, then the focus rectangle, then the caption, so the text lies
    // over the focus line where they meet.
    DrawBackground(b, p);
    if (hasFocus() && (focusPolicy() & Qt::TabFocus))
        DrawFocus(b);
    // A caption of only whitespace skips DrawCaption entirely.
    if (!caption_.trimmed().isEmpty())
        DrawCaption(b);
    return b;
}

void TglzCustomButton::DrawBackground(QImage& canvas, const QImage& picture)
{
    if (picture.isNull())
        return;
    std::optional<std::uint32_t> key;
    // The top-left pixel's colour becomes the see-through key, and the greyed copy is made with
    // that same key.
    if (imageTransparent_)
        key = skin::rgbOf(picture.pixel(0, 0));
    skin::DrawBitmap(canvas, 0, 0, isEnabled() ? picture : skin::GreyedImage(picture, key), key);
}

void TglzCustomButton::DrawCaption(QImage& image)
{
    QPainter canvas(&image);
    QFont f = font();
    if (boldCaption_)
        f.setBold(true);
    canvas.setFont(f);
    const int flags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    auto drawCentred = [&](const QRect& r, const QColor& colour) {
        const QRect m = canvas.boundingRect(r, flags, caption_);
        // boundingRect measures the wrapped text inside r, and the result is centred in r by hand:
        // for example, a 40×13 text in a 75×23 rectangle lands at (17, 5).
        const QRect at(r.left() + (r.width() - m.width()) / 2, r.top() + (r.height() - m.height()) / 2,
                       m.width(), m.height());
        canvas.setPen(colour);
        canvas.drawText(at, flags | Qt::AlignHCenter, caption_);
    };
    QRect r = rect();
    QColor colour = palette().color(QPalette::WindowText);
    if (!isEnabled()) {
        // A disabled caption is drawn twice: first in white one pixel down and right, then in the
        // disabled colour at the normal place.
        drawCentred(r.translated(1, 1), Qt::white);
        colour = skin::DisabledTextColor;
    } else if (state_.pressed()) {
        // A pressed caption moves one pixel down and right along with the pressed frame.
        r.translate(1, 1);
    }
    drawCentred(r, colour);
    // The flag is reset after every draw, so setBoldCaptionOnce affects a single paint.
    boldCaption_ = false;
}

void TglzCustomButton::DrawFocus(QImage& canvas)
{
    const int m = focusedRectMargin_;
    // The margin insets all four sides: with the default of 2 on a 75×23 button, the rectangle
    // runs from (2, 2) to (72, 20).
    skin::DrawFocusRect(canvas, QRect(QPoint(m, m), QPoint(width() - m - 1, height() - m - 1)));
}

bool TglzCustomButton::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Shortcut:
        if (isEnabled())
            Click();
        // The shortcut is consumed even when the button is disabled, so it reaches no other
        // widget.
        return true;
    case QEvent::Show:
    case QEvent::ParentChange:
        // Reparenting can change the window, so the filter is installed when the button is shown
        // and on each parent change.
        skin::DialogKeyFilter::Install(window());
        if (e->type() == QEvent::Show)
            updateDefaultHighlight(window()->focusWidget());
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TglzCustomButton::paintEvent(QPaintEvent*)
{
    const QImage b = Render();
    QPainter(this).drawImage(0, 0, b);
}

void TglzCustomButton::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        // A disabled control gets no release: end the press and the repeat here.
        if (!isEnabled() && state_.mouseHeld())
            apply(In::LeftUpOutside);
        EnabledChanged();
        update();
    } else if (e->type() == QEvent::FontChange) {
        FontChanged();
    }
    QWidget::changeEvent(e);
}

void TglzCustomButton::enterEvent(QEnterEvent*)
{
    // This is skipped when the button is already hot, because mousePressEvent may have sent the
    // enter itself.
    if (!state_.hot())
        apply(In::MouseEnter);
}

void TglzCustomButton::leaveEvent(QEvent*)
{
    // A repeating button also gets the leave, even once it is no longer hot.
    if (state_.hot() || state_.repeating())
        apply(In::MouseLeave);
}

void TglzCustomButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // A press can arrive before any enter event, so the enter is sent first to keep the state
    // machine's sequence.
    if (!state_.hot())
        apply(In::MouseEnter);
    apply(In::LeftDown);
    if ((focusPolicy() & Qt::ClickFocus) && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
}

void TglzCustomButton::mouseMoveEvent(QMouseEvent* e)
{
    // While the button is held the window system grabs the pointer and
    // reports no leave or enter; the edges decide them here.
    const QPoint p = e->position().toPoint();
    const bool outside = p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height();
    if (outside && state_.hot()) {
        apply(In::MoveOutside);
        // While the button is held, the move outside is followed by a leave, since the grab sends
        // no real leave event.
        if (state_.mouseHeld())
            apply(In::MouseLeave);
    } else if (!outside && !state_.hot() && state_.mouseHeld()) {
        // Coming back inside while still held makes the button hot again.
        apply(In::MouseEnter);
    }
}

void TglzCustomButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    // Where the release falls decides between LeftUpInside, which can click, and LeftUpOutside.
    apply(rect().contains(e->position().toPoint()) ? In::LeftUpInside : In::LeftUpOutside);
}

void TglzCustomButton::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Return, Enter and Escape go first to the window's dialog-key dispatch, so the default or
    // cancel button answers them even while this button has focus.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
        skin::DialogKeyFilter::Dispatch(window(), key, e->modifiers())) {
        e->accept();
        return;
    }
    if (isPressKey(key) && hasFocus() && isEnabled()) {
        apply(In::KeyDown);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TglzCustomButton::keyReleaseEvent(QKeyEvent* e)
{
    // Auto-repeat releases are ignored, so holding Space gives a single KeyUp.
    if (isPressKey(e->key()) && !e->isAutoRepeat() && hasFocus() && isEnabled()) {
        apply(In::KeyUp);
        return;
    }
    QWidget::keyReleaseEvent(e);
}
