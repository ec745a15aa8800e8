#pragma once
// The group box as placed on windows.

#include "skin/TglzCustomGroupBox.h"

class TglzGroupBox : public TglzCustomGroupBox {
    Q_OBJECT
public:
    explicit TglzGroupBox(QWidget* parent = nullptr);
};
