/*
 * Gives each title-bar button three pictures (normal, hover, down) cut from an 18-frame strip in
 * the look, with the frames chosen by the button's type, and carries out the button's action on
 * the bar's window. A button reaches its bar only through its collection, and every change goes
 * through changed() so the bar repaints. The maximise button swaps to the restore frames while the
 * window is maximised, and UpdateMaxPictures must be called again after any state change made from
 * outside.
 */
#include "skin/TglzTitleBarButton.h"

#include "skin/FrameGeometry.h"
#include "skin/LookValues.h"
#include "skin/SkinDraw.h"
#include "skin/SorryBox.h"
#include "skin/Themes.h"
#include "skin/TglzTitleBar.h"
#include "skin/TglzTitleBarButtons.h"

#include <QGuiApplication>
#include <QMenu>

namespace {

// First of the three frames (normal, hover, down) of each type in the 18-frame strip.
int firstFrame(TglzTitleBarBtnType type)
{
    switch (type) {
    case TglzTitleBarBtnType::glzControlBox: return 1;
    case TglzTitleBarBtnType::glzHelp: return 4;
    case TglzTitleBarBtnType::glzMax: return 7;
    case TglzTitleBarBtnType::glzMin: return 13;
    case TglzTitleBarBtnType::glzClose: return 16;
    case TglzTitleBarBtnType::glzCustom: break;
    }
    // Custom buttons get 0, which tells ApplyLook to leave their pictures and Top unchanged.
    return 0;
}

constexpr int kTitleButtonFrames = 18;
// Restore uses frames 10, 11 and 12, between maximise (7–9) and minimise (13–15).
constexpr int kRestoreFirstFrame = 10;

} // namespace

TglzTitleBarButton::TglzTitleBarButton(TglzTitleBarButtons* collection)
    : collection_(collection)
{
}

TglzTitleBar* TglzTitleBarButton::bar() const
{
    // A button without a collection has no bar, and every action that needs the bar returns early.
    return collection_ ? collection_->TitleBar() : nullptr;
}

int TglzTitleBarButton::index() const
{
    return collection_ ? collection_->indexOf(this) : -1;
}

void TglzTitleBarButton::changed()
{
    if (collection_)
        collection_->Update();
}

void TglzTitleBarButton::setVisible(bool on) { visible_ = on; changed(); }
void TglzTitleBarButton::setTransparent(bool on) { transparent_ = on; changed(); }
void TglzTitleBarButton::setTop(int top) { top_ = top; changed(); }
void TglzTitleBarButton::setPicNormal(const QImage& p) { picNormal_ = p; changed(); }
void TglzTitleBarButton::setPicMouseOn(const QImage& p) { picMouseOn_ = p; changed(); }
void TglzTitleBarButton::setPicMouseDown(const QImage& p) { picMouseDown_ = p; changed(); }

void TglzTitleBarButton::setButtonType(TglzTitleBarBtnType type)
{
    if (type == TglzTitleBarBtnType::glzControlBox && collection_) {
        // If any button of the collection already has the control box type, the error box is shown
        // and the type stays as it was.
        for (int i = 0; i < collection_->Count(); ++i)
            if (collection_->Items(i)->ButtonType() == TglzTitleBarBtnType::glzControlBox) {
                skin::showSorryBox(bar(), QStringLiteral(
                    "Sorry, only one button's ButtonType property can be \"glzControlBox\""));
                return;
            }
    }
    type_ = type;
    ApplyLook();
    changed();
}

void TglzTitleBarButton::setUIStyle(TglzUIStyle style)
{
    uiStyle_ = style;
    ApplyLook();
}

void TglzTitleBarButton::ApplyLook()
{
    const TglzFileTheme* ft = bar() ? bar()->FileTheme() : nullptr;
    // Transparency comes from the look for every type, custom included.
    transparent_ = skin::lookBool(ft, uiStyle_, skin::item::TitleBarButtonTransparentBool);
    const int k = firstFrame(type_);
    if (k > 0) {
        picNormal_ = skin::lookBitmap(ft, uiStyle_, skin::item::TitleBarButtonImage, kTitleButtonFrames, k);
        picMouseOn_ = skin::lookBitmap(ft, uiStyle_, skin::item::TitleBarButtonImage, kTitleButtonFrames, k + 1);
        picMouseDown_ = skin::lookBitmap(ft, uiStyle_, skin::item::TitleBarButtonImage, kTitleButtonFrames, k + 2);
        top_ = skin::lookInt(ft, uiStyle_, skin::item::TitleBarButtonTopInt);
    }
    // The maximise button then replaces the frames just loaded with restore frames if the window
    // is maximised.
    if (type_ == TglzTitleBarBtnType::glzMax)
        UpdateMaxPictures();
    changed();
}

void TglzTitleBarButton::UpdateMaxPictures()
{
    TglzTitleBar* b = bar();
    // A custom bar keeps whatever pictures its maximise button has.
    if (b && b->Custom())
        return;
    const QWidget* form = b ? b->window() : nullptr;
    // With no bar or no window, the maximise frames are used.
    const bool maximised = form && form->isMaximized();
    const int k = maximised ? kRestoreFirstFrame : firstFrame(TglzTitleBarBtnType::glzMax);
    const TglzFileTheme* ft = b ? b->FileTheme() : nullptr;
    picNormal_ = skin::lookBitmap(ft, uiStyle_, skin::item::TitleBarButtonImage, kTitleButtonFrames, k);
    picMouseOn_ = skin::lookBitmap(ft, uiStyle_, skin::item::TitleBarButtonImage, kTitleButtonFrames, k + 1);
    picMouseDown_ = skin::lookBitmap(ft, uiStyle_, skin::item::TitleBarButtonImage, kTitleButtonFrames, k + 2);
    changed();
}

void TglzTitleBarButton::DoAction()
{
    TglzTitleBar* b = bar();
    if (!b)
        return;
    QWidget* form = b->window();
    switch (type_) {
    case TglzTitleBarBtnType::glzMax:
        if (form->isMaximized()) {
            form->showNormal();
        } else {
            form->showMaximized();
            // A bar outside a form frame also sets the window's bounds from the screen's work area
            // after maximising.
            if (!b->InFormFrame())
                skin::SetControlBounds(form, skin::maximisedBounds(skin::GetWorkAreaRect()));
        }
        // The pictures switch between maximise and restore to match the new state.
        UpdateMaxPictures();
        break;
    case TglzTitleBarBtnType::glzMin:
        form->showMinimized();
        break;
    case TglzTitleBarBtnType::glzClose:
        form->close();
        break;
    case TglzTitleBarBtnType::glzControlBox:
        if (controlBoxMenu_) {
            const bool rtl = b->layoutDirection() == Qt::RightToLeft && QGuiApplication::isRightToLeft();
            // The menu opens under the bar. In right-to-left layout it opens 176 pixels further
            // right, and x is kept at 0 or more.
            QPoint at = b->mapToGlobal(QPoint(rtl ? 176 : 0, b->height()));
            at.setX(std::max(0, at.x()));
            controlBoxMenu_->popup(at);
        }
        break;
    case TglzTitleBarBtnType::glzHelp:
    case TglzTitleBarBtnType::glzCustom:
        break;
    }
}

void TglzTitleBarButton::assign(const TglzTitleBarButton& other)
{
    setVisible(other.visible_);
    setButtonType(other.type_);
    setTransparent(other.transparent_);
    setTop(other.top_);
    // setUIStyle reloads the look and overwrites the pictures, so the other button's pictures are
    // copied only after it.
    setUIStyle(other.uiStyle_);
    picNormal_ = other.picNormal_;
    picMouseOn_ = other.picMouseOn_;
    picMouseDown_ = other.picMouseDown_;
    controlBoxMenu_ = other.controlBoxMenu_;
    changed();
}
