#pragma once
// The skinned frame of a window. Placed on a top-level window it makes the
// window frameless and paints in its place a title bar of pictures, thin
// border bands and rounded corners in the chosen look; it fills the rest of
// the window as a panel that holds the window's controls. It also moves and
// resizes the window, maximises it to the work area, and takes Alt+Space and
// the main menu's short-cuts for the active window.

#include "skin/SkinDraw.h"
#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/TglzMenuBar.h"
#include "skin/TglzTitleBarTypes.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;
#include "skin/TglzMainMenu.h"
class TglzTitleBar;
class TglzTitleBarButtons;
class TglzTitleBarSections;

class TglzForm : public QWidget, public skin::SkinnedControl, public skin::BackgroundSource {
    Q_OBJECT
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
    Q_PROPERTY(bool UIStyleAutoUpdateSub READ UIStyleAutoUpdateSub WRITE setUIStyleAutoUpdateSub)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(skin::TColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(skin::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool TitleBarVisible READ TitleBarVisible WRITE setTitleBarVisible)
    Q_PROPERTY(int RoundCorner READ RoundCorner WRITE setRoundCorner)
    Q_PROPERTY(int RoundCornerBottom READ RoundCornerBottom WRITE setRoundCornerBottom)
    Q_PROPERTY(int MenuBarHeight READ MenuBarHeight WRITE setMenuBarHeight)
    Q_PROPERTY(QString Version READ Version)
public:
    static constexpr const char* kSecondFrameMessage =
        "Sorry, You can create only one TglzForm component in one form!";

    // owner: the window. A second frame on one window throws std::runtime_error
    // with kSecondFrameMessage; an owner that is no window gives an inert panel.
    explicit TglzForm(QWidget* owner);
    ~TglzForm() override;

    void setFileTheme(TglzFileTheme* fileTheme);

    bool UIStyleAutoUpdateSub() const { return autoUpdateSub_; }
    void setUIStyleAutoUpdateSub(bool on) { autoUpdateSub_ = on; }
    QString Caption() const;
    void setCaption(const QString& caption);
    skin::TColor BorderColor() const { return borderColor_; }
    void setBorderColor(skin::TColor c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    skin::TColor Color() const { return color_; }
    void setColor(skin::TColor c);
    bool TitleBarVisible() const;
    void setTitleBarVisible(bool on);
    int RoundCorner() const;
    void setRoundCorner(int v);
    int RoundCornerBottom() const;
    void setRoundCornerBottom(int v);
    bool TitleBarCustom() const;
    void setTitleBarCustom(bool on);
    bool TitleBarDrawAppIcon() const;
    void setTitleBarDrawAppIcon(bool on);
    QFont Font() const;
    void setFont(const QFont& font);
    skin::TColor FontColor() const;
    void setFontColor(skin::TColor c);
    TglzTitleBarButtons* TitleBarButtons() const;
    void setTitleBarButtons(const TglzTitleBarButtons& buttons);
    TglzTitleBarSections* TitleBarSections() const;
    void setTitleBarSections(const TglzTitleBarSections& sections);
    void setOnTitleBarCustomBtnsClick(TglzTitleBarButtonClickEvent e);
    void setOnTitleBarHelpBtnClick(TglzTitleBarButtonClickEvent e);
    QWidget* FormPanel() const { return formPanel_; }
    void setFormPanel(QWidget* panel);
    TglzMainMenu* Menu() const { return menu_; }
    void setMenu(TglzMainMenu* menu);
    skin::TColor MenuBarColor() const { return menuBarColor_; }
    void setMenuBarColor(skin::TColor c);
    int MenuBarHeight() const { return menuBarHeight_; }
    void setMenuBarHeight(int h);
    QString Version() const { return QStringLiteral("5.8"); }
    // Whether the edges resize the window (a dialog's frame does not).
    bool Sizeable() const { return sizeable_; }
    void setSizeable(bool on) { sizeable_ = on; }

    TglzTitleBar* TitleBar() const { return titleBar_; }
    TglzMenuBar* MenuBar() const { return menuBar_; }
    QWidget* Host() const { return host_; }
    int TitleBarHeight() const;
    // Width of the side picture of a skin file; 0 with the built-in looks.
    int SideWidth() const { return sidePicture_.width(); }
    // The host's caption bar stays off (dialogs call this before they show).
    void StripCaptionStyle();
    // The region of the host's window with the rounded corners.
    void UpdateRegion();
    // Repaints the bands around the client area.
    void PaintFrame();
    // Where the frame panel sits inside the host.
    QMargins clientMargins() const;

    // The host window's bands and the frame panel's background, as painted.
    QImage renderFrame() const;
    QImage renderClient() const;
    void PaintOwnLook(QPainter& painter) override;

    // 1 when the key ran an item of the main menu of the active window, else 0.
    int HandleMenuShortCut(const QKeyEvent& key);

    void CreateMenuBar();
    void RemoveMenuBar();
    void RebuildMenuBar();
    void RefreshMenuBarItems();
    void UpdateMenuBarFont();
    void RepaintMenuBar();
    void DrawMenuBarBackground(QPainter& p, const QRect& rect) const;
    void DrawMenuBarButton(QPainter& p, const TglzMenuBar::Button& button, TglzMenuBar::ButtonState state) const;

protected:
    void UIStyleChanged() override;
    void fileThemeRemoved() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void layoutHost();
    void layoutChildren();
    void hostStateChanged();
    void applyMaximisedBounds();
    bool appMessage(QObject* watched, QEvent* event);
    bool isActiveFrame() const;
    // Edge resizing shared by the bands (host events) and the frame's rim.
    bool edgePress(QPoint hostPos, QPoint globalPos);
    bool edgeMove(QWidget* over, QPoint hostPos, QPoint globalPos);
    void edgeRelease();
    void paintSidePictureFrame(QImage& canvas) const;
    void paintPlainFrame(QImage& canvas) const;

    QPointer<QWidget> host_;
    TglzTitleBar* titleBar_ = nullptr;
    TglzMenuBar* menuBar_ = nullptr;
    QPointer<TglzMainMenu> menu_;
    QImage sidePicture_;
    int bottomHeight_ = 0;
    skin::TColor borderColor_ = skin::clBlack;
    QPointer<QWidget> formPanel_;
    int borderWidth_ = 1;
    skin::TColor color_ = skin::clBtnFace;
    skin::TColor menuBarColor_ = skin::clBtnFace;
    int menuBarHeight_ = 22;
    bool autoUpdateSub_ = false;
    bool destroying_ = false;
    bool sizeable_ = true;
    QRect savedBounds_;
    bool startedMaximised_ = false;
    QRect normalBounds_;
    // Manual resize where the platform cannot resize the window itself.
    Qt::Edges resizeEdges_;
    QRect resizeStart_;
    QPoint resizeGrab_;
};
