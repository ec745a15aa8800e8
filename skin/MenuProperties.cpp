/*
 * Fills the menu look properties from a UI style and the file theme, lets only non-Pearl looks
 * change the heights, and copies the properties into the MenuLook the drawing code takes.
 * watchFileTheme keeps a guarded pointer to the file theme a menu reads and reports its
 * destruction to the owner.
 */
#include "skin/MenuProperties.h"

#include "skin/LookValues.h"
#include "skin/TglzFileTheme.h"
#include "skin/ThemeItems.h"

namespace skin {

void MenuProperties::applyStyle(TglzUIStyle style, const TglzFileTheme* ft)
{
    UIStyle = style;
    const bool pearl = style == TglzUIStyle::Pearl;
    BarWidth = 26;
    // Pearl heights match its pictures, 20 for items and 12 for separators; other looks use 21 and
    // 5.
    MenuItemHeight = pearl ? 20 : 21;
    SeparatorHeight = pearl ? 12 : 5;
    SeparatorColor = pearl ? clBlack : 0x00848284;
    // Theme colours go through lookColor, so a file theme replaces the built-in ones when the look
    // uses it.
    BarColor = lookColor(ft, style, item::MenuBarColor);
    Color = lookColor(ft, style, item::MenuBackgroundColor);
    FontColor = lookColor(ft, style, item::MenuFontColor);
    SelectedBorderColor = lookColor(ft, style, item::MenuSelectedBorderColor);
    SelectedColor = lookColor(ft, style, item::MenuSelectedBackgroundColor);
    SelectedFontColor = lookColor(ft, style, item::MenuSelectedFontColor);
}

void MenuProperties::setMenuItemHeight(int h)
{
    // Under Pearl the new height is dropped; applyStyle still overwrites heights set earlier
    // whatever the look.
    if (UIStyle != TglzUIStyle::Pearl)
        MenuItemHeight = h;
}

void MenuProperties::setSeparatorHeight(int h)
{
    if (UIStyle != TglzUIStyle::Pearl)
        SeparatorHeight = h;
}

MenuLook MenuProperties::toLook(const TglzFileTheme* ft) const
{
    MenuLook look;
    look.pearl = UIStyle == TglzUIStyle::Pearl;
    look.itemHeight = MenuItemHeight;
    look.separatorHeight = SeparatorHeight;
    look.barWidth = BarWidth;
    look.barColor = toQColor(BarColor);
    look.color = toQColor(Color);
    look.separatorColor = toQColor(SeparatorColor);
    look.selectedBorderColor = toQColor(SelectedBorderColor);
    look.selectedColor = toQColor(SelectedColor);
    look.selectedFontColor = toQColor(SelectedFontColor);
    look.fontColor = toQColor(FontColor);
    // The form background is read from the theme on each call rather than kept in the properties;
    // FontCharset is not carried into the look.
    look.formBackground = toQColor(lookColor(ft, UIStyle, item::FormBackgroundColor));
    look.flatMenu = FlatMenu;
    look.fontName = FontName;
    look.fontSize = FontSize;
    look.useSystemFont = UseSystemFont;
    return look;
}

void watchFileTheme(QObject* context, TglzFileTheme* theme, QPointer<TglzFileTheme>& slot,
                    QMetaObject::Connection& connection, std::function<void()> gone)
{
    // Disconnecting first ends the watch on the previous theme. slot is captured by reference and
    // must outlive the connection, which also ends when context is destroyed.
    QObject::disconnect(connection);
    slot = theme;
    if (theme)
        connection = QObject::connect(theme, &QObject::destroyed, context, [&slot, gone = std::move(gone)] {
            // slot is cleared before gone runs, so gone already sees no theme.
            slot = nullptr;
            gone();
        });
}

} // namespace skin
