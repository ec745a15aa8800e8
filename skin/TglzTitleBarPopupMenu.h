#pragma once
// The title bar's system menu: Minimize, Maximize/Restore, a separator and
// Close, each enabled when the bar shows the matching button.

#include "skin/TglzPopupMenu.h"

class TglzTitleBar;

class TglzTitleBarPopupMenu : public TglzPopupMenu {
    Q_OBJECT
public:
    explicit TglzTitleBarPopupMenu(TglzTitleBar* bar);

    // Enables the items from the bar's visible buttons.
    void updateItems();
    // Enables the items, then opens the menu at (x, y) in screen coordinates.
    void popupAt(QPoint at);

    QAction* minimizeItem() const { return minimize_; }
    QAction* maximizeItem() const { return maximize_; }
    QAction* closeItem() const { return close_; }

private:
    void minimizeClick();
    void maximizeClick();
    void closeClick();

    TglzTitleBar* bar_;
    QAction* minimize_;
    QAction* maximize_;
    QAction* close_;
};
