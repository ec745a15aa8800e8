#pragma once
// The bind build's setting controls whose Enabled state follows the settings
// lock, in the order in which they are set. The Fn-key lists are found by name
// without regard to case (some carry "Fnf" in the window definition). The erase
// buttons are not here: they follow their own check boxes.

#include <array>
#include <string_view>

namespace console {

struct LockedControl {
    std::string_view name;
    bool anyCase = false;
};

inline constexpr std::array<LockedControl, 63> BindLockedControls = {{
    {"rbBindOnly"}, {"rbGoAndBind"},
    {"glzSpinEdit1"}, {"glzSpinEdit2"},
    {"TX_Erased"}, {"RX_Erased"},
    {"rbMouseOnly"}, {"rbKbdMse"},
    {"cbCustKey1"}, {"cbCustKey2"},
    {"rbRF_DR_05"}, {"rbRF_DR_0A"}, {"rbRF_DR_55"}, {"rbRF_DR_5A"},
    {"edtVID_SET"}, {"edtPID_SET"}, {"edtEEPROM_20"},
    {"cbSelfCPI"},
    {"rbRF_CPI_2"}, {"rbRF_CPI_3"}, {"rbRF_CPI_4"}, {"rbRF_CPI_H"}, {"rbRF_CPI_MH"}, {"rbRF_CPI_ML"},
    {"rbRF_CPI_L"},
    {"rbRF_DR_15"}, {"rbRF_DR_1A"}, {"rbRF_DR_25"}, {"rbRF_DR_2A"}, {"rbRF_DR_35"}, {"rbRF_DR_3A"},
    {"rbRF_DR_45"}, {"rbRF_DR_4A"}, {"rbRF_DR_4F"}, {"rbRF_DR_65"}, {"rbRF_DR_6A"}, {"rbRF_DR_6F"},
    {"rbRF_DR_75"}, {"rbRF_DR_7A"}, {"rbRF_DR_85"}, {"rbRF_DR_8A"},
    {"cbRF_Set_BTY_Low_Level"}, {"cbKeyboardbind"}, {"cbRXAutoBind"},
    {"FnF1", true}, {"FnF2", true}, {"FnF3", true}, {"FnF4", true}, {"FnF5", true}, {"FnF6", true},
    {"FnF7", true}, {"FnF8", true}, {"FnF9", true}, {"FnF10", true}, {"FnF11", true}, {"FnF12", true},
    {"FNPB"}, {"FnPR"}, {"FnBreak"}, {"FnUIO"}, {"fndirection"}, {"Fn_MAC"}, {"Fn_Enabled"},
}};

constexpr bool namesDistinct(const auto& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[i].name == list[j].name || list[i].name.empty())
                return false;
    return true;
}
static_assert(namesDistinct(BindLockedControls));

} // namespace console
