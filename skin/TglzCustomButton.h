#pragma once
// Base of the skinned push buttons: a skin frame per state, a centred caption,
// hot and pressed tracking, a repeat event while held, and the Default, Cancel
// and ModalResult rules of a form's buttons.

#include "skin/ButtonPressState.h"
#include "skin/NotifyEvent.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"
#include "skin/SkinnedControl.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace platform {
class Timer;
}

class TglzCustomButton : public QWidget, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(int FocusedRectMargin READ FocusedRectMargin WRITE SetFocusedRectMargin)
    Q_PROPERTY(int MouseContinuouslyDownInterval READ MouseContinuouslyDownInterval WRITE
                   SetMouseContinuouslyDownInterval)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)

public:
    explicit TglzCustomButton(QWidget* parent = nullptr);
    ~TglzCustomButton() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    int FocusedRectMargin() const { return focusedRectMargin_; }
    void SetFocusedRectMargin(int margin);
    int MouseContinuouslyDownInterval() const { return repeatInterval_; }
    void SetMouseContinuouslyDownInterval(int ms) { repeatInterval_ = ms; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    bool Default() const { return default_; }
    void SetDefault(bool on);

    skin::NotifyEvent OnClick;
    skin::NotifyEvent OnMouseEnter;
    skin::NotifyEvent OnMouseExit;
    skin::NotifyEvent OnMouseContinuouslyDown;

    // Sets the form's modal result and runs OnClick; what a release over the
    // button, Space, Enter, Escape or the accelerator end in.
    virtual void Click();

    // Enter (default highlight on) or Escape (Cancel set) without shift keys:
    // clicks and answers true. The window's dialog-key filter asks every button.
    bool DialogKey(int key, Qt::KeyboardModifiers modifiers);

    bool IsPressed() const { return state_.pressed(); }
    bool IsHot() const { return state_.hot(); }
    bool DefaultHighlight() const { return defaultHighlight_; }
    bool Repeating() const { return state_.repeating(); }

    // The pixels the next paint copies to the screen.
    QImage Render();

protected:
    virtual void AutoSizeAdjust();
    virtual void CaptionChanged() {}
    virtual void FontChanged();
    virtual void TransparentChanged();
    virtual void EnabledChanged() {}
    void UIStyleChanged() override {}
    virtual void DrawBackground(QImage& canvas, const QImage& picture);
    virtual void DrawCaption(QImage& canvas);
    virtual void DrawFocus(QImage& canvas);
    virtual QImage GetNormalBitmap();
    virtual QImage GetHotBitmap();
    virtual QImage GetPressedBitmap();
    virtual QImage GetDisabledBitmap();

    bool imageTransparent() const { return imageTransparent_; }
    // Draws the caption bold at the next paint only.
    void setBoldCaptionOnce() { boldCaption_ = true; }
    bool boldCaption() const { return boldCaption_; }

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void apply(skin::ButtonPressState::Input input);
    void startRepeat();
    void stopRepeat();
    void updateDefaultHighlight(QWidget* focused);
    QImage frame(int number);

    skin::ButtonPressState state_;
    std::unique_ptr<platform::Timer> repeat_;
    QString caption_;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool imageTransparent_ = false;
    bool cancel_ = false;
    bool default_ = false;
    bool defaultHighlight_ = false;
    bool boldCaption_ = false;
    int modalResult_ = 0;
    int focusedRectMargin_ = 2;
    int repeatInterval_ = 100;
    int mnemonicId_ = 0;
};
