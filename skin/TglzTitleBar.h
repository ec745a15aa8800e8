#pragma once
// The painted bar in place of the platform's caption bar: background pictures
// (sections), picture buttons on the right, an optional control box or
// application icon on the left and the caption between them.

#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzTitleBarButtons.h"
#include "skin/TglzTitleBarSections.h"
#include "skin/TglzTitleBarTypes.h"
#include "skin/TitleBarLayout.h"

#include <QWidget>

#include <memory>

class TglzTitleBarPopupMenu;

class TglzTitleBar : public QWidget, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TglzTitleBar(QWidget* owner = nullptr);
    ~TglzTitleBar() override;

    void setFileTheme(TglzFileTheme* fileTheme);

    bool Custom() const { return custom_; }
    void setCustom(bool on) { custom_ = on; }
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    TglzTitleBarSections& Sections() { return *sections_; }
    const TglzTitleBarSections& Sections() const { return *sections_; }
    TglzTitleBarButtons& Buttons() { return *buttons_; }
    const TglzTitleBarButtons& Buttons() const { return *buttons_; }
    int ButtonInterval() const { return buttonInterval_; }
    void setButtonInterval(int v);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool FormActive() const { return formActive_; }
    void setFormActive(bool on);
    int LeftBtnXOffset() const { return leftOffset_; }
    void setLeftBtnXOffset(int v);
    int RightBtnXOffset() const { return rightOffset_; }
    void setRightBtnXOffset(int v);
    bool DrawAppIcon() const { return drawAppIcon_; }
    void setDrawAppIcon(bool on);
    int RoundCorner() const { return roundCorner_; }
    void setRoundCorner(int v) { roundCorner_ = v; }
    int RoundCornerBottom() const { return roundCornerBottom_; }
    void setRoundCornerBottom(int v) { roundCornerBottom_ = v; }
    // The caption font; its colour is FontColor.
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    skin::TColor FontColor() const { return fontColor_; }
    void setFontColor(skin::TColor color);

    TglzTitleBarButtonClickEvent OnCustomBtnsClick;
    TglzTitleBarButtonClickEvent OnHelpBtnClick;

    bool InFormFrame() const;
    bool HasThreeSections() const { return sections_->Count() == 3; }
    QImage GetLeftPicture() const;
    QImage GetRightPicture() const;
    QImage GetClientPicture() const;
    void UpdateMaxButtons();
    TglzTitleBarPopupMenu* SystemMenu() const { return systemMenu_; }
    int ButtonTop() const { return buttonTop_; }

    // Layout of the buttons and caption at the bar's current width.
    skin::TitleBarLayout currentLayout() const;
    // The button under p (bar coordinates), -1 when none.
    int buttonAt(QPoint p) const;
    // The index of the button shown lit, -1 when none.
    int hotIndex() const { return hotIndex_; }

    // The whole bar as it is painted.
    QImage render() const;

protected:
    virtual void DrawSections(QImage& bitmap) const;
    virtual void DrawButtonsAndCaption(QImage& bitmap) const;

    void UIStyleChanged() override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void loadLook();
    int sideWidth() const;
    void setMousePos(QPoint p);

    std::unique_ptr<TglzTitleBarSections> sections_;
    std::unique_ptr<TglzTitleBarButtons> buttons_;
    TglzTitleBarPopupMenu* systemMenu_ = nullptr;
    bool custom_ = false;
    bool autoSize_ = false;
    int buttonInterval_ = 0;
    QString caption_;
    bool formActive_ = true;
    int leftOffset_ = 0;
    int rightOffset_ = 0;
    int roundCorner_ = 0;
    int roundCornerBottom_ = 0;
    bool drawAppIcon_ = false;
    bool captionColorLock_ = false;
    skin::TColor borderColor_ = skin::clBlack;
    QFont font_;
    skin::TColor fontColor_ = skin::clWhite;
    bool pressed_ = false;
    int pressedIndex_ = -1;
    int hotIndex_ = -1;
    int buttonStripHeight_ = 0;
    int buttonTop_ = 0;
    QPoint mousePos_{-1, -1};
    // Manual drag where the platform cannot move the window itself.
    bool dragging_ = false;
    QPoint dragOffset_;
};
