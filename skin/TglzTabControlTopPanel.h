#pragma once
// The painted tab strip of a tab control: tab pictures with their captions over a
// tab line, scroll arrows when the tabs do not fit, and the choice of a tab with
// the mouse. It belongs to the TglzTab that created it, which lends it its font,
// border colour and events. Takes no child controls.

#include "skin/SkinnedControl.h"
#include "skin/TabStripLayout.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzTabPosition.h"
#include "skin/TglzUIStyle.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class TglzTab;

class TglzTabControlTopPanel : public QWidget, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Tabs READ Tabs WRITE setTabs)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(TglzTabPosition TabPosition READ TabPosition WRITE setTabPosition)
    Q_PROPERTY(skin::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    // owner: the tab control the strip belongs to (its parent); without one the
    // strip uses its own font and a black border.
    explicit TglzTabControlTopPanel(TglzTab* owner);
    ~TglzTabControlTopPanel() override;

    QStringList Tabs() const { return tabs_; }
    void setTabs(const QStringList& tabs);

    int TabIndex() const { return tabIndex_; }
    // A change from code: no OnChanging.
    void setTabIndex(int index) { changeTabIndex(index, false); }
    // A change by the user: OnChanging may refuse it.
    void selectTabByUser(int index) { changeTabIndex(index, true); }

    int LeftMargin() const { return leftMargin_; }
    void setLeftMargin(int margin);

    TglzTabPosition TabPosition() const { return tabPosition_; }
    void setTabPosition(TglzTabPosition position);

    skin::TColor Color() const { return color_; }
    void setColor(skin::TColor colour) { color_ = colour; }

    // The visible flag of tab i (tabs beyond the list count as visible).
    bool TabVisible(int i) const;
    void setTabVisible(int i, bool visible);

    int FirstVisible() const { return firstVisible_; }
    bool Overflow() const { return layout_.overflow; }
    // True while a change of the tab index comes from a mouse click.
    bool UserChange() const { return userChange_; }
    int TabHeight() const { return activePicture_.height(); }
    int StripHeight() const { return activePicture_.height() + linePicture_.height(); }

    // Lays the tabs out as the next paint draws them (scrolling the active tab into
    // view when a change asked for it) and keeps the result for hit testing.
    const skin::TabStripLayout& relayout();
    const skin::TabStripLayout& lastLayout() const { return layout_; }
    skin::TabStripMetrics metrics() const;
    // Full width of each tab for the owner's font.
    std::vector<int> tabWidths() const;

    // Paints the whole strip into canvas (the strip's size) from the current layout;
    // mouse (strip coordinates) decides which arrow is highlighted.
    void render(QImage& canvas, QPoint mouse) const;

    // The mouse actions, also used by tests with strip coordinates.
    void clickAt(QPoint pos);

protected:
    void UIStyleChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void changeTabIndex(int index, bool byUser);
    void turnPictures();
    QFont captionFont() const;

    TglzTab* owner_;
    QStringList tabs_{QStringLiteral("Tab1")};
    std::vector<bool> visible_{true};
    int tabIndex_ = 0;
    int leftMargin_ = 10;
    TglzTabPosition tabPosition_ = TglzTabPosition::glzTop;
    skin::TColor color_ = skin::clBtnFace;
    int firstVisible_ = 0;
    bool revealActive_ = false;
    bool userChange_ = false;
    bool pressed_ = false;
    skin::TabStripLayout layout_;
    QImage activePicture_;
    QImage inactivePicture_;
    QImage linePicture_;
    std::array<QImage, 4> arrowFrames_;
};
