/*
 * Gives the skinned combo box a constructor that passes its owner on.
 */
#include "skin/TglzComboBox.h"

TglzComboBox::TglzComboBox(QWidget* owner) : TglzCustomComboBox(owner) {}
