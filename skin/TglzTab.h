#pragma once
// The base of the tab controls: a panel that carries a tab strip on one side and
// a framed body on the others. The concrete control creates its strip (see the
// constructor) and decides what a change of tab means.

#include "skin/NotifyEvent.h"
#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzTabPosition.h"
#include "skin/TglzUIStyle.h"

#include <QWidget>
#include <functional>

class TglzTabControlTopPanel;

class TglzTab : public QWidget, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(skin::TColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(skin::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(TglzTabPosition TabPosition READ TabPosition WRITE setTabPosition)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)

public:
    using TabActiveNotify = std::function<void(QObject* Sender, int NewTabIndex)>;
    using TabChangingEvent = std::function<void(QObject* Sender, bool& AllowChange)>;

    ~TglzTab() override;

    TglzTabControlTopPanel* TopPanel() const { return topPanel_; }

    int LeftMargin() const;
    void setLeftMargin(int margin);
    skin::TColor BorderColor() const { return borderColor_; }
    void setBorderColor(skin::TColor colour);
    skin::TColor Color() const { return color_; }
    void setColor(skin::TColor colour);
    TglzTabPosition TabPosition() const { return tabPosition_; }
    void setTabPosition(TglzTabPosition position);

    int TabIndex() const;
    // Forwards to the strip (a change from code).
    virtual void setTabIndex(int index);

    // The strip reports a new tab index here. Unless loading: OnTabActive, then
    // OnChange.
    virtual void TabChanged(int index);

    // Where child pages go: the client area inset by 3 pixels, and on the strip's
    // side by the strip's height too.
    QRect ChildArea() const;
    // Puts the strip on its side at full width and re-aligns the children.
    void placeTopPanel();

    // Paints the body (everything but the strip) into canvas (the control's size).
    void renderBody(QImage& canvas) const;

    TabActiveNotify OnTabActive;
    skin::NotifyEvent OnChange;
    // Asked before a tab chosen with the mouse becomes active; clearing the flag
    // refuses the change.
    TabChangingEvent OnChanging;
    skin::NotifyEvent OnClick;
    skin::NotifyEvent OnDblClick;

protected:
    using TopPanelFactory = std::function<TglzTabControlTopPanel*(TglzTab* owner)>;
    // createTopPanel makes the strip of the concrete control; the control then takes
    // its owner window's look.
    TglzTab(QWidget* owner, const TopPanelFactory& createTopPanel);

    virtual void BorderColorChanged() {}
    virtual void ColorChanged() {}
    // Gives the look to the children (ApplyThemeToChildren on the direct children).
    virtual void ApplyStyleToChildren(TglzUIStyle uiStyle, TglzFileTheme* fileTheme);
    // Places the children after the child area changed.
    virtual void AlignChildren() {}

    bool Loading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

    void UIStyleChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TglzTabControlTopPanel* topPanel_ = nullptr;
    skin::TColor borderColor_ = skin::clBlack;
    skin::TColor color_ = skin::clBtnFace;
    TglzTabPosition tabPosition_ = TglzTabPosition::glzTop;
    bool loading_ = false;
};
