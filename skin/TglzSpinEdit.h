#pragma once
// An integer edit with up and down buttons. Equal MinValue and MaxValue (both
// 0 at first) mean no limits; steps stop at the ends of the 32-bit range.

#include "skin/TglzEdit.h"

#include <cstdint>

class TglzSpinButtons;

class TglzSpinEdit : public TglzEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    explicit TglzSpinEdit(QWidget* parent = nullptr);

    std::int32_t MinValue() const { return minValue_; }
    void SetMinValue(std::int32_t v) { minValue_ = v; }
    std::int32_t MaxValue() const { return maxValue_; }
    void SetMaxValue(std::int32_t v) { maxValue_ = v; }
    std::int32_t Increment() const { return increment_; }
    void SetIncrement(std::int32_t v) { increment_ = v; }
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool on) { editorEnabled_ = on; }
    // The text as a decimal number; MinValue when it is not one.
    std::int32_t Value() const;
    // Clamped to the limits, then shown.
    void SetValue(std::int32_t value);

    TglzSpinButtons* Button() const { return buttons_; }

    virtual bool AcceptsKey(QChar key) const;
    virtual void StepUp(QObject* sender);
    virtual void StepDown(QObject* sender);

protected:
    void StyleChanged() override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void step(std::int64_t delta);
    bool cutPasteAllowed() const { return editorEnabled_ && !isReadOnly(); }

    TglzSpinButtons* buttons_ = nullptr;
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 0;
    std::int32_t increment_ = 1;
    bool editorEnabled_ = true;
};
