#pragma once
// A popup menu whose items are drawn in the window's look.

#include "skin/MenuLookSource.h"
#include "skin/MenuProperties.h"

#include <QMenu>
#include <QPointer>

class TglzFileTheme;

class TglzPopupMenu : public QMenu, public skin::MenuLookSource {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
public:
    explicit TglzPopupMenu(QWidget* owner = nullptr);

    TglzUIStyle UIStyle() const { return props_.UIStyle; }
    // Sets heights, bar width and colours from the look; menus are drawn when
    // they open, so nothing repaints here.
    void setUIStyle(TglzUIStyle style);
    TglzFileTheme* FileTheme() const;
    void setFileTheme(TglzFileTheme* theme);
    bool OwnerDraw() const { return true; }

    // The look properties (MenuItemHeight, BarColor, FontName, ...).
    skin::MenuProperties& props() { return props_; }
    const skin::MenuProperties& props() const { return props_; }

    // Draws every item, sub-menus included, through the shared menu style.
    void HookMenuItems();

    skin::MenuLook menuLook() const override;

protected:
    void actionEvent(QActionEvent* e) override;

private:
    skin::MenuProperties props_;
    QPointer<TglzFileTheme> fileTheme_;
    QMetaObject::Connection fileThemeGone_;
};
