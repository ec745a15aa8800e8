/*
 * Proxy style that takes over item sizing and painting for menus marked with a look source.
 * hookMenuTree stores the source QObject in a dynamic property of a menu and of each sub-menu, and
 * sets the shared style on them. Each style hook reads that property back through lookSourceOf and
 * falls back to the base style when none is set or the object is no MenuLookSource. Item states
 * are built from the style options and drawn with the MenuDrawing routines.
 */
#include "skin/MenuStyle.h"

#include "skin/MenuLookSource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace skin {

namespace {

// Dynamic property names: the first holds the look source, the second marks menus whose
// aboutToShow is already connected.
constexpr const char* kLookSourceProperty = "glzMenuLookSource";
constexpr const char* kHookedProperty = "glzMenuHooked";

MenuItemState itemState(const QStyleOptionMenuItem& opt)
{
    MenuItemState s;
    if (opt.menuItemType == QStyleOptionMenuItem::Separator) {
        s.caption = QStringLiteral("-");
    } else {
        // The short-cut follows a tab: "&Open\tCtrl+O" gives caption "&Open" and short-cut
        // "Ctrl+O".
        const qsizetype tab = opt.text.indexOf(QLatin1Char('\t'));
        s.caption = tab < 0 ? opt.text : opt.text.left(tab);
        s.shortcut = tab < 0 ? QString() : opt.text.mid(tab + 1);
    }
    s.enabled = opt.state & QStyle::State_Enabled;
    s.selected = opt.state & QStyle::State_Selected;
    s.checked = opt.checkType != QStyleOptionMenuItem::NotCheckable && opt.checked;
    s.isDefault = opt.menuItemType == QStyleOptionMenuItem::DefaultItem;
    s.image = opt.icon;
    // Right to left only when both the option and the application are.
    s.rightToLeft = opt.direction == Qt::RightToLeft && QGuiApplication::isRightToLeft();
    return s;
}

// The platform menu widens its item column by the widest short-cut text,
// measured in the menu widget's own font, after asking each item's size. Our
// measured widths already hold the short-cut in the font it is drawn with, so
// this much is taken back from every item.
int shortcutColumnWidth(const QWidget* menuWidget)
{
    const auto* menu = qobject_cast<const QMenu*>(menuWidget);
    if (!menu)
        return 0;
    const QFontMetrics fm = menu->fontMetrics();
    int widest = 0;
    for (const QAction* a : menu->actions()) {
        // Hidden actions and separators add no short-cut width.
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QString text = a->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // Text after a tab counts first; otherwise the key sequence in native text, when the
        // action shows it in context menus.
        if (tab >= 0)
            widest = std::max(widest, fm.horizontalAdvance(text.mid(tab + 1)));
        else if (a->isShortcutVisibleInContextMenu() && !a->shortcut().isEmpty())
            widest = std::max(widest, fm.horizontalAdvance(a->shortcut().toString(QKeySequence::NativeText)));
    }
    return widest;
}

} // namespace

MenuStyle::MenuStyle() = default;

const MenuLookSource* MenuStyle::lookSourceOf(const QWidget* menu)
{
    if (!menu)
        return nullptr;
    QObject* source = menu->property(kLookSourceProperty).value<QObject*>();
    // An object that is no MenuLookSource gives null, so the menu falls back to the base style.
    return dynamic_cast<const MenuLookSource*>(source);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size,
                                  const QWidget* widget) const
{
    const MenuLookSource* source = lookSourceOf(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    if (type == CT_MenuItem && source && item) {
        QSize measured = measureMenuItem(source->menuLook(), itemState(*item));
        // Example: measured 156 and widest short-cut 40 give 116, and the platform adds the 40
        // back; the floor of 1 keeps the width positive.
        measured.setWidth(std::max(1, measured.width() - shortcutColumnWidth(widget)));
        return measured;
    }
    return QProxyStyle::sizeFromContents(type, opt, size, widget);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                            const QWidget* widget) const
{
    const MenuLookSource* source = lookSourceOf(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    if (source && element == CE_MenuItem && item) {
        drawMenuItem(*p, opt->rect, source->menuLook(), itemState(*item));
        return;
    }
    // The area below the items takes the item colour.
    if (source && element == CE_MenuEmptyArea) {
        p->fillRect(opt->rect, source->menuLook().color);
        return;
    }
    QProxyStyle::drawControl(element, opt, p, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* opt, QPainter* p,
                              const QWidget* widget) const
{
    const MenuLookSource* source = lookSourceOf(widget);
    // Only the panel fills the background; both panel and frame draw the border, flat or a grey
    // one-pixel frame.
    if (source && (element == PE_PanelMenu || element == PE_FrameMenu)) {
        const MenuLook look = source->menuLook();
        if (element == PE_PanelMenu)
            p->fillRect(opt->rect, look.color);
        if (look.flatMenu)
            DrawMenuBorder(*p, opt->rect, Qt::black, look.formBackground);
        else
            FrameRectColor(*p, opt->rect, QColor(0x80, 0x80, 0x80));
        return;
    }
    QProxyStyle::drawPrimitive(element, opt, p, widget);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* opt, const QWidget* widget) const
{
    // A one-pixel panel and no margins put the items right against the border drawn above.
    if (lookSourceOf(widget)) {
        switch (metric) {
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, opt, widget);
}

MenuStyle* sharedMenuStyle()
{
    // The QPointer notices a deleted style so a new one is made; parenting to qApp needs the
    // application to exist before the first call.
    static QPointer<MenuStyle> style;
    if (!style) {
        style = new MenuStyle;
        style->setParent(qApp);
    }
    return style;
}

void hookMenuTree(QMenu* menu, QObject* source)
{
    if (!menu)
        return;
    menu->setProperty(kLookSourceProperty, QVariant::fromValue(source));
    // The style is set only when it differs, so rehooking on each show leaves an already styled
    // menu alone.
    if (menu->style() != sharedMenuStyle())
        menu->setStyle(sharedMenuStyle());
    // The flag keeps aboutToShow from being connected again when a menu is hooked a second time.
    if (!menu->property(kHookedProperty).toBool()) {
        menu->setProperty(kHookedProperty, true);
        // Sub-menus built after hooking get the look when they are first shown.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
            // The source is read back from the menu's property, so the lambda always uses the
            // latest source and reaches sub-menus added since the last hook.
            hookMenuTree(menu, menu->property(kLookSourceProperty).value<QObject*>());
        });
    }
    // Sub-menus at every depth get the same source.
    for (QAction* a : menu->actions())
        if (a->menu())
            hookMenuTree(a->menu(), source);
}

} // namespace skin
