#include "skin/TglzImagePanel.h"

TglzImagePanel::TglzImagePanel(QWidget* parent) : TglzCustomPanel(parent) {}
