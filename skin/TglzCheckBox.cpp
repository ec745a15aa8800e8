/*
 * Draws a check box off-screen and copies it to the screen. Render fills the background, places
 * the state's frame of the look's picture at one side and the caption beside it, and paintEvent
 * copies the result. Mouse release, Space, Return, Enter and the mnemonic shortcut all end in
 * Click, which goes through Toggle, BeforeToggle and then SetChecked, and SetChecked fires OnClick
 * through DoClickEvent. adjustSize measures the caption once per caption and font, then sizes the
 * control around the picture.
 */
#include "skin/TglzCheckBox.h"

#include "skin/ControlFrames.h"
#include "skin/ControlPaint.h"
#include "skin/Mnemonic.h"
#include "skin/SkinDraw.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TglzCheckBox::TglzCheckBox(QWidget* parent) : QWidget(parent), skin::SkinnedControl(this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(93, 17);
    initLook(parent);
    // Until this point adjustSize returns at once, so the control keeps its 93×17 size through
    // initLook.
    constructed_ = true;
}

void TglzCheckBox::SetChecked(bool on)
{
    // Setting the value it already has returns here, so OnClick runs only on a real change.
    if (on == checked_)
        return;
    checked_ = on;
    update();
    // The new value is stored before DoClickEvent, so an OnClick handler that reads Checked sees
    // the new state.
    DoClickEvent();
}

void TglzCheckBox::SetTransparent(bool on)
{
    transparent_ = on;
    update();
}

void TglzCheckBox::SetAutoSize(bool on)
{
    autoSize_ = on;
    adjustSize();
    update();
}

void TglzCheckBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    // The returned id replaces the previous one and is handed back on the next caption change.
    mnemonicId_ = skin::RegrabMnemonic(this, mnemonicId_, caption_);
    adjustSize();
    update();
}

void TglzCheckBox::SetColor(skin::TColor colour)
{
    color_ = colour;
    parentColor_ = false;
    update();
}

void TglzCheckBox::SetParentColor(bool on)
{
    parentColor_ = on;
    update();
}

void TglzCheckBox::UIStyleChanged()
{
    // The picture's size may differ between looks.
    adjustSize();
}

bool TglzCheckBox::ShowFocus() const
{
    // Focus is drawn only when the control both takes Tab focus and has it; a click-only focus
    // policy never shows it.
    return (focusPolicy() & Qt::TabFocus) && hasFocus();
}

int TglzCheckBox::ImageItem() const
{
    return skin::item::CheckBoxImage;
}

void TglzCheckBox::fireOnClick()
{
    if (OnClick)
        OnClick(this);
}

void TglzCheckBox::DoClickEvent()
{
    fireOnClick();
}

void TglzCheckBox::Toggle()
{
    // BeforeToggle runs while the old value still holds, so a subclass can act on it before the
    // flip.
    BeforeToggle();
    SetChecked(!checked_);
}

QImage TglzCheckBox::FramePicture(int frame) const
{
    return readBitmapFrame(ImageItem(), skin::CheckFrameCount, frame);
}

QImage TglzCheckBox::picture() const
{
    // The frame index comes from checked and enabled together, so a disabled box still shows
    // whether it is checked.
    return FramePicture(skin::CheckFrame(checked_, isEnabled()));
}

void TglzCheckBox::adjustSize()
{
    if (!autoSize_ || !constructed_)
        return; // created at its default size; the first caption or look sizes it
    // Captions are set again with the same text (the window definition, then the
    // language): the measured text is kept while caption and font stay the same.
    if (measuredCaption_ != caption_ || measuredFont_ != font() || captionWidth_ < 0) {
        const QFontMetrics fm(font());
        measuredCaption_ = caption_;
        measuredFont_ = font();
        captionWidth_ = fm.horizontalAdvance(caption_);
        fontHeight_ = fm.height();
    }
    const QImage p = picture();
    // For example, a 13×13 picture, a 60-pixel caption and a 15-pixel font give 13 + 60 + 8 = 81
    // wide by max(17, 13) + 4 = 21 high.
    resize(p.width() + captionWidth_ + 8, std::max(fontHeight_ + 2, p.height()) + 4);
}

QImage TglzCheckBox::Render()
{
    // The layers go bottom to top: the box's own Color, then the parent's colour when ParentColor
    // is set, then the parent's background when Transparent is set.
    QImage b = skin::newBitmap(width(), height(), color_);
    if (parentColor_)
        b.fill(skin::ParentColour(this));
    if (transparent_)
        skin::DrawParentBackground(b, this);
    const QImage p = picture();
    // The radio picture is see-through, keyed by its bottom-left pixel.
    std::optional<std::uint32_t> key;
    if (ImageTransparent())
        key = skin::autoTransparentKey(p);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int picTop = (height() - p.height()) / 2;
    // Left to right, the picture sits one pixel from the left edge; right to left, it is mirrored
    // to one pixel from the right edge.
    skin::DrawBitmap(b, rtl ? width() - p.width() - 1 : 1, picTop, p, key);
    QPainter c(&b);
    c.setFont(font());
    const QFontMetrics fm(font());
    const int textTop = (height() - fm.height()) / 2;
    // A disabled caption greys with its picture, as a disabled button's or group
    // box's does: in the font's colour it would look as if a click could change it.
    c.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText) : skin::DisabledTextColor);
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (!rtl) {
        // The caption starts four pixels after the picture; right to left, it ends five pixels
        // before it and is right-aligned.
        c.drawText(QRect(QPoint(p.width() + 4, textTop), QPoint(width() - 1, height() - 1)),
                   flags | Qt::AlignLeft, caption_);
    } else {
        c.drawText(QRect(QPoint(0, textTop), QPoint(width() - p.width() - 5, height() - 1)),
                   flags | Qt::AlignRight, caption_);
    }
    if (ShowFocus()) {
        // The focus rectangle starts one pixel before the text and is two pixels taller than the
        // font.
        const int bottom = textTop + fm.height() + 2;
        const QRect f = !rtl ? QRect(QPoint(p.width() + 3, textTop), QPoint(width() - 1, bottom - 1))
                             : QRect(QPoint(0, textTop), QPoint(width() - p.width() - 3, bottom - 1));
        // The painter is ended so its text is finished before the focus rectangle is drawn onto
        // the same image.
        c.end();
        skin::DrawFocusRect(b, f);
    }
    return b;
}

bool TglzCheckBox::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled()) {
            // The shortcut focuses the box only if it takes Tab focus, then clicks it; the event
            // is consumed even when the box is disabled.
            if (focusPolicy() & Qt::TabFocus)
                setFocus(Qt::ShortcutFocusReason);
            Click();
        }
        return true;
    }
    return QWidget::event(e);
}

void TglzCheckBox::paintEvent(QPaintEvent*)
{
    const QImage b = Render();
    QPainter(this).drawImage(0, 0, b);
}

void TglzCheckBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        adjustSize();
    if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange ||
        e->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(e);
}

void TglzCheckBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // This records that the press began here; a release without it is passed on instead of
        // clicking.
        leftHeld_ = true;
        if ((focusPolicy() & Qt::ClickFocus) && isEnabled() && isVisible())
            setFocus(Qt::MouseFocusReason);
    }
    QWidget::mousePressEvent(e);
}

void TglzCheckBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && leftHeld_) {
        leftHeld_ = false;
        // A click is a release over the control of a press that began on it.
        if (rect().contains(e->position().toPoint()) && isEnabled())
            Click();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void TglzCheckBox::keyReleaseEvent(QKeyEvent* e)
{
    const int key = e->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !e->isAutoRepeat() && hasFocus() && isEnabled() && KeyToggles()) {
        update();
        Click();
        return;
    }
    QWidget::keyReleaseEvent(e);
}
