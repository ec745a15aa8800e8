#pragma once
// A right-aligned edit for a floating-point Value shown through Mask.

#include "skin/TglzEdit.h"

class TglzNumberEdit : public TglzEdit {
    Q_OBJECT
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(int AutoSelectSigns READ AutoSelectSigns WRITE SetAutoSelectSigns)

public:
    explicit TglzNumberEdit(QWidget* parent = nullptr);

    QString Mask() const { return mask_; }
    void SetMask(const QString& mask) { mask_ = mask; }
    double Value() const { return value_; }
    void SetValue(double value);
    int AutoSelectSigns() const { return autoSelectSigns_; }
    void SetAutoSelectSigns(int n) { autoSelectSigns_ = n; }

protected:
    void TextChanged() override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The text without thousands separators, as a number; false when it is none.
    bool parseText(double& out) const;
    void selectLastSigns();

    QString mask_ = QStringLiteral("0.00");
    double value_ = 0;
    int autoSelectSigns_ = 2;
    bool rewriting_ = false;
};
