#pragma once
// One picture button of the title bar: its type decides its pictures (from the
// look) and its action on the window.

#include "skin/TglzTitleBarTypes.h"
#include "skin/TglzUIStyle.h"

#include <QImage>
#include <QPointer>

#include <QMenu>
class TglzTitleBarButtons;

class TglzTitleBarButton {
public:
    using Collection = TglzTitleBarButtons;

    explicit TglzTitleBarButton(TglzTitleBarButtons* collection);

    bool Visible() const { return visible_; }
    void setVisible(bool on);
    TglzTitleBarBtnType ButtonType() const { return type_; }
    // A second control box is refused with an error box.
    void setButtonType(TglzTitleBarBtnType type);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    // Stored only: the row sits at the bar's button top.
    int Top() const { return top_; }
    void setTop(int top);
    TglzUIStyle UIStyle() const { return uiStyle_; }
    void setUIStyle(TglzUIStyle style);
    const QImage& PicNormal() const { return picNormal_; }
    void setPicNormal(const QImage& p);
    const QImage& PicMouseOn() const { return picMouseOn_; }
    void setPicMouseOn(const QImage& p);
    const QImage& PicMouseDown() const { return picMouseDown_; }
    void setPicMouseDown(const QImage& p);
    QMenu* ControlBoxMenu() const { return controlBoxMenu_; }
    void setControlBoxMenu(QMenu* menu) { controlBoxMenu_ = menu; }

    // Pictures and Top from the look (a custom button keeps its own).
    void ApplyLook();
    // The maximise button shows its restore pictures while the window is maximised.
    void UpdateMaxPictures();
    // What the button does to the bar's window.
    void DoAction();

    void assign(const TglzTitleBarButton& other);
    int index() const;

private:
    void changed();
    TglzTitleBar* bar() const;

    TglzTitleBarButtons* collection_;
    bool visible_ = true;
    TglzTitleBarBtnType type_ = TglzTitleBarBtnType::glzCustom;
    bool transparent_ = false;
    int top_ = 2;
    TglzUIStyle uiStyle_ = TglzUIStyle::Marine;
    QImage picNormal_;
    QImage picMouseOn_;
    QImage picMouseDown_;
    QPointer<QMenu> controlBoxMenu_;
};
