/*
 * Builds the bar's system menu with minimise, maximise/restore and close. Each item is enabled
 * only while the bar has a visible button of that type, and this is checked again on every popup.
 */
#include "skin/TglzTitleBarPopupMenu.h"

#include "skin/TglzTitleBar.h"

#include <QGuiApplication>

namespace {

bool hasVisibleButton(const TglzTitleBar* bar, TglzTitleBarBtnType type)
{
    for (int i = 0; i < bar->Buttons().Count(); ++i) {
        const TglzTitleBarButton* b = bar->Buttons().Items(i);
        if (b->Visible() && b->ButtonType() == type)
            return true;
    }
    return false;
}

} // namespace

TglzTitleBarPopupMenu::TglzTitleBarPopupMenu(TglzTitleBar* bar)
    : TglzPopupMenu(bar)
    , bar_(bar)
{
    minimize_ = addAction(tr("Mi&nimize"), this, &TglzTitleBarPopupMenu::minimizeClick);
    maximize_ = addAction(tr("Ma&ximize/Restore"), this, &TglzTitleBarPopupMenu::maximizeClick);
    addSeparator();
    close_ = addAction(tr("&Close"), this, &TglzTitleBarPopupMenu::closeClick);
    HookMenuItems();
}

void TglzTitleBarPopupMenu::updateItems()
{
    minimize_->setEnabled(hasVisibleButton(bar_, TglzTitleBarBtnType::glzMin));
    maximize_->setEnabled(hasVisibleButton(bar_, TglzTitleBarBtnType::glzMax));
    close_->setEnabled(hasVisibleButton(bar_, TglzTitleBarBtnType::glzClose));
}

void TglzTitleBarPopupMenu::popupAt(QPoint at)
{
    if (bar_->layoutDirection() == Qt::RightToLeft && QGuiApplication::isRightToLeft())
        at.rx() += 176;
    updateItems();
    popup(at);
}

void TglzTitleBarPopupMenu::minimizeClick()
{
    bar_->window()->showMinimized();
}

void TglzTitleBarPopupMenu::maximizeClick()
{
    for (int i = 0; i < bar_->Buttons().Count(); ++i) {
        TglzTitleBarButton* b = bar_->Buttons().Items(i);
        // Runs every visible maximise button's action, so its pictures switch along with the
        // window state.
        if (b->Visible() && b->ButtonType() == TglzTitleBarBtnType::glzMax)
            b->DoAction();
    }
}

void TglzTitleBarPopupMenu::closeClick()
{
    bar_->window()->close();
}
