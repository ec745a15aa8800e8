#pragma once
// A framed container with its caption in the top line. Its look goes to its
// children: setting UIStyle or FileTheme sets them on every direct child that
// publishes both.

#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"
#include "skin/TglzCustomPanel.h"

class TglzCustomGroupBox : public TglzCustomPanel, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(skin::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(skin::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    explicit TglzCustomGroupBox(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    skin::TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(skin::TColor colour);
    // Setting a colour of its own ends taking the parent's.
    void SetColor(skin::TColor colour);
    // Filled with the parent's colour rather than its own.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    // The caption's height in pixels: the room the top line takes.
    int CaptionHeight() const;

    QImage Render() override;

protected:
    virtual void ApplyStyle(TglzUIStyle style, TglzFileTheme* fileTheme);

    void UIStyleChanged() override;
    void fileThemeRemoved() override;
    void changeEvent(QEvent* e) override;

private:
    // The child area: room for the frame and the caption.
    void alignControls();

    QString caption_;
    skin::TColor borderColor_ = skin::clBlack;
    bool parentColor_ = true;
};
