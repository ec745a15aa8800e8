/*
 * Holds the look state of a skinned QObject, a UI style plus an optional file theme, and answers
 * every look lookup from one of them. Each read method asks UsingFileTheme whether the file theme
 * applies. If it does, the value comes from the theme; otherwise it comes from the built-in tables
 * of the style that call resolved. Setting the style or the theme runs UIStyleChanged and
 * schedules a repaint of a widget self. A theme destroyed while in use drops the control back to
 * kFallbackStyle.
 */
#include "skin/SkinnedControl.h"

#include "skin/SkinDraw.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"

#include <QWidget>

namespace skin {

SkinnedControl::SkinnedControl(QObject* self) : self_(self) {}

SkinnedControl::~SkinnedControl()
{
    // Breaks the theme's destroyed connection, so destroying the theme later cannot run the
    // lambda, which captures this, after this object is gone.
    QObject::disconnect(removal_);
}

void SkinnedControl::initLook(const QObject* owner)
{
    setUIStyle(GetOwnerFormStyle(owner));
}

void SkinnedControl::setUIStyle(TglzUIStyle style)
{
    uiStyle_ = style;
    UIStyleChanged();
    repaintLook();
}

TglzFileTheme* SkinnedControl::FileTheme() const
{
    return fileTheme_.data();
}

void SkinnedControl::storeFileTheme(TglzFileTheme* fileTheme)
{
    // Storing the same theme again keeps the existing connection rather than adding a second one.
    if (fileTheme_.data() != fileTheme) {
        QObject::disconnect(removal_);
        fileTheme_ = fileTheme;
        // The connection uses self_ as its context, so no connection is made without a self.
        if (fileTheme && self_)
            removal_ = QObject::connect(fileTheme, &QObject::destroyed, self_, [this] { fileThemeRemoved(); });
    }
}

void SkinnedControl::setFileTheme(TglzFileTheme* fileTheme)
{
    storeFileTheme(fileTheme);
    // Reapplies the current style, so UIStyleChanged and the repaint see the new theme.
    setUIStyle(uiStyle_);
}

void SkinnedControl::repaintLook()
{
    // update() only schedules a repaint; a non-widget self is not repainted.
    if (self_ && self_->isWidgetType())
        static_cast<QWidget*>(self_)->update();
}

void SkinnedControl::fileThemeRemoved()
{
    storeFileTheme(nullptr);
    setUIStyle(kFallbackStyle);
}

TglzUIStyle SkinnedControl::builtinStyle() const
{
    TglzUIStyle style;
    // Returns whatever style UsingFileTheme writes, whether or not the file theme is in use.
    UsingFileTheme(fileTheme_.data(), uiStyle_, style);
    return style;
}

bool SkinnedControl::usingFileTheme() const
{
    TglzUIStyle style;
    return UsingFileTheme(fileTheme_.data(), uiStyle_, style);
}

bool SkinnedControl::readBool(int index) const
{
    TglzUIStyle style;
    // The same choice serves every read method: the theme's table when UsingFileTheme says so,
    // else the built-in table of the style it resolved.
    if (UsingFileTheme(fileTheme_.data(), uiStyle_, style))
        return fileTheme_->GetBool(index);
    return GetBuiltinBool(style, index);
}

TColor SkinnedControl::readColor(int index) const
{
    TglzUIStyle style;
    if (UsingFileTheme(fileTheme_.data(), uiStyle_, style))
        return fileTheme_->GetColor(index);
    return GetBuiltinColor(style, index);
}

std::int32_t SkinnedControl::readInt(int index) const
{
    TglzUIStyle style;
    if (UsingFileTheme(fileTheme_.data(), uiStyle_, style))
        return fileTheme_->GetInt(index);
    return GetBuiltinInt(style, index);
}

QImage SkinnedControl::readBitmap(int index) const
{
    QImage picture;
    TglzUIStyle style;
    if (UsingFileTheme(fileTheme_.data(), uiStyle_, style))
        fileTheme_->GetBitmap(index, &picture);
    else
        GetBuiltinBitmap(style, index, &picture);
    return picture;
}

QImage SkinnedControl::readBitmapFrame(int index, int frameCount, int frame) const
{
    QImage picture;
    TglzUIStyle style;
    if (UsingFileTheme(fileTheme_.data(), uiStyle_, style))
        fileTheme_->GetBitmapFrame(index, &picture, frameCount, frame);
    else
        GetBuiltinBitmap(style, index, &picture, frameCount, frame);
    return picture;
}

} // namespace skin
