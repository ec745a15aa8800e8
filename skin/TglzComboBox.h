#pragma once
// The skinned combo box of the windows. In a .ui file promote a QComboBox to it;
// Style defaults to csDropDown (editable) like the class library's, so a pick-only
// list states <property name="Style"><enum>TglzComboBox::csDropDownList</enum></property>.

#include "skin/TglzCustomComboBox.h"

class TglzComboBox : public TglzCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(TglzCustomComboBox::TComboBoxStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE setDropDownCount)
    Q_PROPERTY(skin::TColor Color READ Color WRITE setColor)

public:
    explicit TglzComboBox(QWidget* owner = nullptr);
};
