#pragma once
// Drawing of owner-drawn menu items, shared by the popup menu, the main menu
// and the frame's menu bar. Everything a menu item needs from its menu is in a
// MenuLook, so the routines draw into any painter and tests render offscreen.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

class QPainter;

namespace skin {

struct MenuLook {
    bool pearl = false; // Pearl draws its items from pictures
    int itemHeight = 21;
    int separatorHeight = 21;
    int barWidth = 0;
    QColor barColor;
    QColor color = Qt::white;
    QColor separatorColor = QColor(0x80, 0x80, 0x80);
    QColor selectedBorderColor;
    QColor selectedColor;
    QColor selectedFontColor = Qt::white;
    QColor fontColor = Qt::white;
    QColor formBackground; // edge of the flat border
    bool flatMenu = false;
    QString fontName = QStringLiteral("MS Sans Serif");
    int fontSize = 8;
    bool useSystemFont = true;
};

struct MenuItemState {
    QString caption; // with its & accelerator
    QString shortcut;
    bool enabled = true;
    bool selected = false;
    bool checked = false;
    bool isDefault = false;
    QIcon image; // the item's image from the menu's images, null when none
    bool rightToLeft = false;
};

inline bool isMenuSeparator(const QString& caption) { return caption == QLatin1String("-"); }

void FrameRectColor(QPainter& p, const QRect& r, const QColor& c);
void FillRectColor(QPainter& p, const QRect& r, const QColor& c);
void DrawMenuSeparatorLine(QPainter& p, const QRect& r, const QColor& c, bool leftToRight, int barWidth);
void DrawMacMenuSeparator(QPainter& p, const QRect& r);
void DrawMacMenuItem(QPainter& p, const QRect& r);
void DrawMacMenuSelected(QPainter& p, const QRect& r);
// The flat border around a menu window whose rectangle is w.
void DrawMenuBorder(QPainter& p, const QRect& w, const QColor& frameColor, const QColor& edgeColor);
// The platform's menu font and menu text colour.
void AssignSystemMenuFont(QFont& font, QColor* textColor = nullptr);

// The font items of the look are drawn with (bold added for the default item);
// measuring uses the same font.
QFont menuItemFont(const MenuLook& look, bool isDefault = false);
// Item size from the widths of its caption and short-cut text.
QSize menuItemSize(const MenuLook& look, bool separator, int captionWidth, int shortcutWidth);
// Item size measured with the font the item is drawn with.
QSize measureMenuItem(const MenuLook& look, const MenuItemState& item);
void drawMenuItem(QPainter& p, const QRect& r, const MenuLook& look, const MenuItemState& item);

} // namespace skin
