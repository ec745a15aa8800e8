#pragma once
// The skinned radio button. Whenever it becomes checked, by a click or by
// code, it unchecks the radio buttons with the same parent and GroupIndex and
// runs OnClick; unchecking runs nothing, and a click never unchecks it.

#include "skin/TglzCheckBox.h"

class TglzRadioButton : public TglzCheckBox {
    Q_OBJECT
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)

public:
    explicit TglzRadioButton(QWidget* parent = nullptr);

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }

protected:
    bool ImageTransparent() const override { return true; }
    int ImageItem() const override;
    void DoClickEvent() override;
    void Toggle() override;
    bool KeyToggles() const override { return false; }
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int groupIndex_ = 0;
};
