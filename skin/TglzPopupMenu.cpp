/*
 * Builds a QMenu whose look comes from props_ and an optional file theme, and hooks every item
 * into the shared menu style with this menu as the source of the look. If the watched file theme
 * goes away, the menu falls back to the Marine style; menuLook rebuilds the look from the
 * properties and the current theme each time it is asked.
 */
#include "skin/TglzPopupMenu.h"

#include "skin/MenuStyle.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"

#include <QActionEvent>

TglzPopupMenu::TglzPopupMenu(QWidget* owner)
    : QMenu(owner)
{
    setUIStyle(skin::GetOwnerFormStyle(owner));
    HookMenuItems();
}

void TglzPopupMenu::setUIStyle(TglzUIStyle style)
{
    props_.applyStyle(style, fileTheme_.data());
}

TglzFileTheme* TglzPopupMenu::FileTheme() const
{
    return fileTheme_.data();
}

void TglzPopupMenu::setFileTheme(TglzFileTheme* theme)
{
    skin::watchFileTheme(this, theme, fileTheme_, fileThemeGone_, [this] { setUIStyle(TglzUIStyle::Marine); });
    setUIStyle(props_.UIStyle);
}

void TglzPopupMenu::HookMenuItems()
{
    skin::hookMenuTree(this, this);
}

void TglzPopupMenu::actionEvent(QActionEvent* e)
{
    QMenu::actionEvent(e);
    // Sub-menus added after construction are hooked as well.
    if (e->type() == QEvent::ActionAdded && e->action()->menu())
        skin::hookMenuTree(e->action()->menu(), this);
}

skin::MenuLook TglzPopupMenu::menuLook() const
{
    return props_.toLook(fileTheme_.data());
}
