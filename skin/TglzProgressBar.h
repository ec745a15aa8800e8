/*
 * Declares the skinned progress bar, with its range and position as 32-bit integers (0, 100 and 50
 * at first), its orientation, colours, caption switches and fill picture, each exposed as a Qt
 * property. text_ starts as "50%" to match the first position, because the caption is rebuilt only
 * when a value actually changes. The look comes from SkinnedControl through UIStyleChanged, and
 * Render produces the image that paintEvent copies.
 */
#pragma once
// A bar filled with the look's progress picture up to Position, with the
// percentage as its caption.

#include "skin/SkinnedControl.h"
#include "skin/TglzFileTheme.h"
#include "skin/Themes.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class TglzProgressBar : public QWidget, public skin::SkinnedControl {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(TglzProgressBarOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(skin::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(skin::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(skin::TColor CaptionColor READ CaptionColor WRITE SetCaptionColor)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE SetShowCaption)
    Q_PROPERTY(bool SmartShowCaption READ SmartShowCaption WRITE SetSmartShowCaption)
    Q_PROPERTY(QImage Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(TglzUIStyle UIStyle READ UIStyle WRITE setUIStyle)
    Q_PROPERTY(TglzFileTheme* FileTheme READ FileTheme WRITE setFileTheme)

public:
    // Vertical bars fill from the bottom and use the picture turned by 90 degrees.
    enum TglzProgressBarOrientation { glzHorizontal, glzVertical };
    Q_ENUM(TglzProgressBarOrientation)

    explicit TglzProgressBar(QWidget* parent = nullptr);

    std::int32_t Min() const { return min_; }
    void SetMin(std::int32_t v);
    std::int32_t Max() const { return max_; }
    void SetMax(std::int32_t v);
    std::int32_t Position() const { return position_; }
    void SetPosition(std::int32_t v);
    TglzProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TglzProgressBarOrientation o);
    skin::TColor Color() const { return color_; }
    void SetColor(skin::TColor c);
    skin::TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(skin::TColor c);
    skin::TColor CaptionColor() const { return captionColor_; }
    void SetCaptionColor(skin::TColor c);
    // A vertical bar shows no caption, whatever ShowCaption says.
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool on);
    // No caption while Position = Min.
    bool SmartShowCaption() const { return smartShowCaption_; }
    void SetSmartShowCaption(bool on);
    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    // The caption: the percentage followed by "%".
    QString Text() const { return text_; }

    // The pixels the next paint copies to the screen.
    QImage Render() const;

protected:
    // Overwrites Picture, Color and BorderColor with the look's values, so values set earlier are
    // lost on a style change.
    void UIStyleChanged() override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Recomputes text_ from min_, max_ and position_, then schedules a repaint.
    void updateText();

    std::int32_t min_ = 0;
    std::int32_t max_ = 100;
    std::int32_t position_ = 50;
    TglzProgressBarOrientation orientation_ = glzHorizontal;
    skin::TColor color_ = skin::clBtnFace;
    skin::TColor borderColor_ = skin::clBlack;
    skin::TColor captionColor_ = skin::clBlack;
    bool showCaption_ = true;
    bool smartShowCaption_ = false;
    // When empty, the filled part shows only the background colour.
    QImage picture_;
    QString text_ = QStringLiteral("50%");
};
