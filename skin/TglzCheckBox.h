#pragma once
// The skinned check box: one of four frames of the look's check picture and
// the caption. OnClick runs on every change of Checked, from the mouse, the
// keyboard or code, and never when Checked is set to the value it has.

#include "skin/NotifyEvent.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"
#include "skin/SkinnedControl.h"

#include <QImage>
#include <QWidget>

class TglzCheckBox : public QWidget, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(Qt::CheckState State READ State WRITE SetState)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(skin::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    explicit TglzCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    Qt::CheckState State() const { return checked_ ? Qt::Checked : Qt::Unchecked; }
    void SetState(Qt::CheckState state) { SetChecked(state == Qt::Checked); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    skin::TColor Color() const { return color_; }
    // Setting a colour of its own ends taking the parent's.
    void SetColor(skin::TColor colour);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    skin::NotifyEvent OnClick;

    // A click from any path: toggles (a radio button only checks itself).
    void Click() { Toggle(); }

    // The pixels the next paint copies to the screen.
    QImage Render();

protected:
    virtual bool ShowFocus() const;
    virtual bool ImageTransparent() const { return false; }
    virtual int ImageItem() const;
    virtual void DoClickEvent();
    virtual void BeforeToggle() {}
    virtual void Toggle();
    virtual bool KeyToggles() const { return true; }

    // Frame `frame` of the look's picture for ImageItem.
    virtual QImage FramePicture(int frame) const;
    // The frame for the current state.
    QImage picture() const;
    // Width and height from the picture and the caption, when AutoSize is on.
    // Done whenever one of them changes, never while painting.
    void adjustSize();
    void fireOnClick();
    void UIStyleChanged() override;

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QString caption_;
    skin::TColor color_ = skin::clBtnFace;
    bool checked_ = false;
    bool transparent_ = false;
    bool autoSize_ = true;
    bool leftHeld_ = false;
    bool constructed_ = false;
    bool parentColor_ = true;
    int mnemonicId_ = 0;
    // The last measurement of the caption, for adjustSize.
    QString measuredCaption_;
    QFont measuredFont_;
    int captionWidth_ = -1;
    int fontHeight_ = 0;
};
