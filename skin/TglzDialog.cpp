/*
 * Holds what a dialog component puts on the skinned window it builds: caption, look, file theme,
 * fonts, caption colour and screen position. dressWindow copies these onto the window's frame and
 * places the window; runModal then runs it. The look follows the owner form until setUIStyle
 * stores one. The caption colour follows the look until setCaptionFontColor sets one, and a later
 * setUIStyle or setFileTheme hands it back to the look.
 */
#include "skin/TglzDialog.h"

#include "skin/FormFrameDefinition.h"
#include "skin/LookValues.h"
#include "skin/MenuProperties.h"
#include "skin/Themes.h"
#include "skin/TglzForm.h"
#include "skin/TglzTitleBar.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

TglzDialog::TglzDialog(QObject* owner)
    : QObject(owner)
    , captionFont_(QStringLiteral("Tahoma"))
{
    captionFont_.setBold(true);
}

TglzUIStyle TglzDialog::UIStyle() const
{
    // The owner's look is read on each call, so it reflects that form as it is now.
    return ownerLook_ ? skin::GetOwnerFormStyle(parent()) : uiStyle_;
}

void TglzDialog::setUIStyle(TglzUIStyle style)
{
    uiStyle_ = style;
    ownerLook_ = false;
    captionColorFromLook_ = true;
}

skin::TColor TglzDialog::lookCaptionColor() const
{
    const TglzUIStyle style = UIStyle();
    TglzUIStyle resolved;
    const TglzFileTheme* ft = fileTheme_.data();
    if (!skin::UsingFileTheme(ft, style, resolved))
        return style == TglzUIStyle::Pearl ? skin::clBlack : skin::clWhite;
    const skin::TColor color = ft->GetColor(skin::item::TitleBarFontColor);
    // -1 means the theme names no title colour, so the control font colour decides: the four
    // listed values count as dark.
    if (color != -1)
        return color;
    const skin::TColor c = ft->GetColor(skin::item::ControlFontColor);
    const bool dark = c == 0x00010000 || c == 0x00030000 || c == 0x00040000 || c == 0x00050000;
    return dark ? skin::clBlack : skin::clWhite;
}

skin::TColor TglzDialog::CaptionFontColor() const
{
    return captionColorFromLook_ ? lookCaptionColor() : captionFontColor_;
}

void TglzDialog::setFileTheme(TglzFileTheme* theme)
{
    skin::watchFileTheme(this, theme, fileTheme_, fileThemeGone_, [this] { setUIStyle(TglzUIStyle::Marine); });
    // The look applied again: the caption takes the colour the theme gives it.
    captionColorFromLook_ = true;
}

void TglzDialog::dressWindow(QDialog* window, TglzForm* frame) const
{
    frame->StripCaptionStyle();
    frame->setCaption(caption_);
    frame->setUIStyle(UIStyle());
    frame->setFileTheme(fileTheme_.data());
    frame->setFont(captionFont_);
    frame->setFontColor(CaptionFontColor());
    // Centres by subtracting the window's centre: an available area (0,0,1920,1040) has centre
    // (959,519), a 300x200 window (149,99), so it moves to (810,420). poDesigned leaves the
    // position alone.
    if (position_ == TPosition::poScreenCenter) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    } else if (position_ == TPosition::poMainFormCenter) {
        if (const QWidget* main = skin::applicationMainForm())
            window->move(main->geometry().center() - window->rect().center());
    }
}

int TglzDialog::runModal(QDialog* window)
{
    return window->exec();
}

TglzForm* TglzDialog::BuildDialogFrame(QDialog* window)
{
    window->setMinimumWidth(150);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    window->setFont(f);

    // The frame is a child of the window and goes with it.
    auto* frame = new TglzForm(window);
    frame->setObjectName(QStringLiteral("glzForm1"));
    skin::applyFormFrameDefinition(*frame, skin::kDialogFrame);
    return frame;
}
