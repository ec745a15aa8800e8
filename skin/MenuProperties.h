#pragma once
// The look properties the popup menu and the main menu both publish, with the
// values they take at creation and the rule by which a look sets them.

#include "skin/Colors.h"
#include "skin/MenuDrawing.h"
#include "skin/TglzUIStyle.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>

class TglzFileTheme;

namespace skin {

struct MenuProperties {
    TglzUIStyle UIStyle = TglzUIStyle::Marine;
    int MenuItemHeight = 21;
    int SeparatorHeight = 21;
    int BarWidth = 0;
    TColor BarColor = clBtnFace;
    TColor Color = clWhite;
    TColor SeparatorColor = clGray;
    TColor SelectedBorderColor = clHighlight;
    TColor SelectedColor = clHighlight;
    TColor SelectedFontColor = clWhite;
    TColor FontColor = clWhite;
    bool FlatMenu = false;
    QString FontName = QStringLiteral("MS Sans Serif");
    int FontSize = 8;
    int FontCharset = 1;
    bool UseSystemFont = true;

    // The look's heights, bar width, separator colour and theme colours.
    void applyStyle(TglzUIStyle style, const TglzFileTheme* fileTheme);
    // Pearl draws its items from pictures of fixed height: the heights stay.
    void setMenuItemHeight(int h);
    void setSeparatorHeight(int h);

    MenuLook toLook(const TglzFileTheme* fileTheme) const;
};

// Stores theme into slot and calls gone (with slot already cleared) when that
// file theme is destroyed; connection holds the watch of the previous one.
void watchFileTheme(QObject* context, TglzFileTheme* theme, QPointer<TglzFileTheme>& slot,
                    QMetaObject::Connection& connection, std::function<void()> gone);

} // namespace skin
