#pragma once
// The small up or down button of a spin edit: the button picture with a
// black triangle and no caption.

#include "skin/TglzCustomButton.h"

class TglzArrowButton : public TglzCustomButton {
    Q_OBJECT
    Q_PROPERTY(TglzArrowButtonType Arrow READ Arrow WRITE SetArrow)

public:
    enum TglzArrowButtonType { glzUp, glzDown };
    Q_ENUM(TglzArrowButtonType)

    explicit TglzArrowButton(QWidget* parent = nullptr);

    TglzArrowButtonType Arrow() const { return arrow_; }
    void SetArrow(TglzArrowButtonType arrow);

protected:
    void UIStyleChanged() override;
    void DrawBackground(QImage& canvas, const QImage& picture) override;
    void DrawCaption(QImage&) override {}

private:
    TglzArrowButtonType arrow_ = glzUp;
};

using TglzArrowButtonType = TglzArrowButton::TglzArrowButtonType;
