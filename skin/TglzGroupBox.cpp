#include "skin/TglzGroupBox.h"

TglzGroupBox::TglzGroupBox(QWidget* parent) : TglzCustomGroupBox(parent) {}
