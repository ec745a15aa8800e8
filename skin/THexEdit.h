#pragma once
// The hex input field. Programs read and write its number only through
// GetValue and SetValue; while IsFilter is on, typed characters other than hex
// digits and backspace never reach the text (pasting is not filtered).

#include "skin/HexText.h"
#include "skin/TVrlEdit.h"

#include <cstdint>

class THexEdit : public TVrlEdit {
    Q_OBJECT
    Q_PROPERTY(bool IsFilter READ IsFilter WRITE SetIsFilter)

public:
    explicit THexEdit(QWidget* parent = nullptr);

    bool IsFilter() const { return isFilter_; }
    void SetIsFilter(bool on) { isFilter_ = on; }

    // Empty text reads 0. Text that is not hex (pasted, set by code, or typed
    // with the filter off) reads as a failed result carrying the conversion
    // message; the field keeps its text.
    virtual skin::HexValue GetValue() const;
    // 0 or less empties the field; otherwise upper-case hex without leading zeros.
    virtual void SetValue(std::int32_t value);

protected:
    // True when the key event was dropped before the edit saw it.
    virtual bool FilterWndProc(QKeyEvent* e);

    void keyPressEvent(QKeyEvent* e) override;

private:
    bool isFilter_ = true;
};
