#pragma once
// The controls whose Enabled state follows the standard window's settings lock
// (the Enabled state of gbSetting), in the order in which they are set.

#include "console/SettingsLockControls.h"

#include <array>

namespace console_std {

inline constexpr std::array<console::LockedControl, 49> StdLockControls{{
    {"rbMouseOnly"}, {"rbKbdMse"}, {"glzSpinEdit1"}, {"glzSpinEdit2"}, {"cbCustKey1"}, {"cbCustKey2"},
    {"rbRF_DR_15"}, {"rbRF_DR_1A"}, {"rbRF_CPI_H"}, {"rbRF_CPI_L"}, {"rbRF_DR_45"}, {"rbRF_DR_4A"}, {"rbRF_DR_4F"},
    {"CallZEPH"}, {"cbRF_Set_BTY_Low_Level"}, {"edtVID_SET"}, {"edtPID_SET"}, {"edtEEPROM_20"}, {"ComboRFPower"},
    {"cbResetRF"}, {"LRMBinding"},
    {"cbRX_IsSN"}, {"cbRX_IsDate"}, {"edtRX_FixByteCount"}, {"edtRX_IncByteCount"}, {"edtRX_FixSN"}, {"edtRX_IncInitSN"},
    {"rbRX_FixAscii"}, {"rbRX_FixHex"},
    {"cbTX_IsSN"}, {"cbTX_IsDate"}, {"edtTX_FixByteCount"}, {"edtTX_IncByteCount"}, {"edtTX_FixSN"}, {"edtTX_IncInitSN"},
    {"rbTX_FixAscii"}, {"rbTX_FixHex"},
    {"cbKeyboardbind"}, {"rbRX_RandomRFID"}, {"rbRX_CustomRFID"}, {"edtRX_IncInitRFID"}, {"rbTX_RandomRFID"},
    {"rbTX_CustomRFID"}, {"edtTX_IncInitRFID"}, {"gbWKUP"}, {"rbRF_DR_25"}, {"rbRF_DR_2A"}, {"TX_Erased"}, {"RX_Erased"},
}};

static_assert(console::namesDistinct(StdLockControls));

} // namespace console_std
