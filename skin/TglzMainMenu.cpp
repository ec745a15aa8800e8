/*
 * Holds a main menu as a root QMenu, hooks each sub-menu into the shared menu drawing, and tells
 * the frame showing it when items change. An event filter on the root and each watched sub-menu
 * catches added, removed and changed actions: added sub-menus are watched and hooked in turn,
 * changes to the root's list rebuild the frame's bar, and any changed action refreshes its
 * captions. Short-cut keys are matched by a depth-first search.
 */
#include "skin/TglzMainMenu.h"

#include "skin/MenuStyle.h"
#include "skin/Themes.h"
#include "skin/TglzForm.h"

#include <QActionEvent>
#include <QKeyEvent>

namespace {

// A disabled or hidden action is skipped together with its whole sub-menu; the first leaf whose
// short-cut matches exactly is triggered, so a duplicate short-cut later in the tree never runs.
bool runShortCut(QMenu* menu, const QKeySequence& key)
{
    for (QAction* a : menu->actions()) {
        if (!a->isEnabled() || !a->isVisible())
            continue;
        if (QMenu* sub = a->menu()) {
            if (runShortCut(sub, key))
                return true;
        } else if (!a->shortcut().isEmpty() && a->shortcut().matches(key) == QKeySequence::ExactMatch) {
            a->trigger();
            return true;
        }
    }
    return false;
}

} // namespace

TglzMainMenu::TglzMainMenu(QObject* owner)
    : QObject(owner)
    , root_(new QMenu)
{
    props_.applyStyle(skin::GetOwnerFormStyle(owner), nullptr);
    watch(root_);
    HookMenuItems();
}

TglzMainMenu::~TglzMainMenu()
{
    // Clears the frame's menu only while the frame still points at this menu, so a frame already
    // given another menu keeps it.
    if (frame_ && frame_->Menu() == this)
        frame_->setMenu(nullptr);
    delete root_;
}

void TglzMainMenu::setUIStyle(TglzUIStyle style)
{
    props_.applyStyle(style, fileTheme_.data());
    if (frame_)
        frame_->RepaintMenuBar();
}

void TglzMainMenu::setFileTheme(TglzFileTheme* theme)
{
    skin::watchFileTheme(this, theme, fileTheme_, fileThemeGone_, [this] { setUIStyle(TglzUIStyle::Marine); });
    setUIStyle(props_.UIStyle);
}

void TglzMainMenu::setUseSystemFont(bool on)
{
    props_.UseSystemFont = on;
    if (frame_)
        frame_->UpdateMenuBarFont();
}

QMenu* TglzMainMenu::addMenu(const QString& caption)
{
    QMenu* sub = root_->addMenu(caption);
    watch(sub);
    skin::hookMenuTree(sub, this);
    return sub;
}

QAction* TglzMainMenu::addAction(const QString& caption)
{
    // The root's event filter sees the new action and rebuilds the frame's bar; a plain action has
    // no sub-menu to watch or hook.
    return root_->addAction(caption);
}

void TglzMainMenu::HookMenuItems()
{
    skin::hookMenuTree(root_, this);
    if (frame_)
        frame_->RebuildMenuBar();
}

bool TglzMainMenu::IsShortCut(const QKeyEvent& key)
{
    const QKeySequence seq(key.keyCombination());
    return runShortCut(root_, seq);
}

skin::MenuLook TglzMainMenu::menuLook() const
{
    return props_.toLook(fileTheme_.data());
}

void TglzMainMenu::watch(QMenu* menu)
{
    menu->installEventFilter(this);
}

bool TglzMainMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // Items inserted later get the look of this menu, and only of this one.
        auto* e = static_cast<QActionEvent*>(event);
        if (QMenu* sub = e->action()->menu()) {
            watch(sub);
            skin::hookMenuTree(sub, this);
        }
        if (watched == root_ && frame_)
            frame_->RebuildMenuBar();
        break;
    }
    case QEvent::ActionRemoved:
        if (watched == root_ && frame_)
            frame_->RebuildMenuBar();
        break;
    case QEvent::ActionChanged:
        if (frame_)
            frame_->RefreshMenuBarItems();
        break;
    default:
        break;
    }
    // Always passes the event on, so watching never keeps a menu from handling it.
    return QObject::eventFilter(watched, event);
}
