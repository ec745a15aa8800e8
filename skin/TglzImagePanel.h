#pragma once
// The picture panel as placed on windows.

#include "skin/TglzCustomPanel.h"

class TglzImagePanel : public TglzCustomPanel {
    Q_OBJECT
public:
    explicit TglzImagePanel(QWidget* parent = nullptr);
};
