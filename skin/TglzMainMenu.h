#pragma once
// A window's main menu, every item drawn in the window's look. The frame shows
// its top-level items as buttons on its menu bar; pressing one drops down that
// item's sub-menu.

#include "skin/MenuLookSource.h"
#include "skin/MenuProperties.h"
#include "skin/TglzFileTheme.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class TglzForm;

class TglzMainMenu : public QObject, public skin::MenuLookSource {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
public:
    explicit TglzMainMenu(QObject* owner = nullptr);
    ~TglzMainMenu() override;

    TglzUIStyle UIStyle() const { return props_.UIStyle; }
    void setUIStyle(TglzUIStyle style);
    TglzFileTheme* FileTheme() const { return fileTheme_.data(); }
    void setFileTheme(TglzFileTheme* theme);
    bool OwnerDraw() const { return true; }
    bool UseSystemFont() const { return props_.UseSystemFont; }
    // Stores; the frame showing the menu takes the new font for its bar.
    void setUseSystemFont(bool on);
    skin::TColor BorderColor() const { return borderColor_; }
    void setBorderColor(skin::TColor c) { borderColor_ = c; }

    // The look properties (MenuItemHeight, BarColor, FontName, ...).
    skin::MenuProperties& props() { return props_; }
    const skin::MenuProperties& props() const { return props_; }

    // The top-level items are the actions of Items(); a top-level item with a
    // sub-menu drops it down from the bar.
    QMenu* Items() const { return root_; }
    QMenu* addMenu(const QString& caption);
    QAction* addAction(const QString& caption);

    // Draws every item through the shared menu style and rebuilds the frame's bar.
    void HookMenuItems();
    // Runs the enabled item whose short-cut is the key and answers true; false
    // when no item has it.
    bool IsShortCut(const QKeyEvent& key);

    TglzForm* Frame() const { return frame_; }
    void setFrame(TglzForm* frame) { frame_ = frame; }

    skin::MenuLook menuLook() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QMenu* menu);

    skin::MenuProperties props_;
    skin::TColor borderColor_ = skin::clBlack;
    QPointer<TglzFileTheme> fileTheme_;
    QMetaObject::Connection fileThemeGone_;
    QMenu* root_;
    QPointer<TglzForm> frame_;
};
