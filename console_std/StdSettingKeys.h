#pragma once
// PairlineStd's settings file "TX.ini", section "TX": its keys in reading order
// (the read-only section "Device" between RX_Erased and BTY), the order in which
// they are written, and what loading does without the file. The file itself is
// read and written by console::SettingsFile, as in the bind build.

#include "console/SettingsTable.h"
#include "console_std/StdKnownDevices.h"

namespace console_std {

// SettingsPhase: the option handlers stage only inside Set TX; loading the
// settings sets their controls (and so runs them) while it is Loading.
namespace settingsphase {
inline constexpr int Idle = 0;
inline constexpr int InSetTx = 1;
inline constexpr int Loading = 2;
} // namespace settingsphase

namespace stdsettings {

using console::After;
using console::DefaultFrom;
using console::NoFileStep;
using console::RadioChoice;
using console::RadioLayout;
using console::SettingKey;
using console::SettingKind;
namespace generatorkey = console::generatorkey;

inline constexpr std::string_view kSettingsFileName = "TX.ini";

inline constexpr RadioChoice kCpiRadios[] = {{"rbRF_CPI_H", 1}, {"rbRF_CPI_L", 0}};
inline constexpr RadioLayout kCpi[] = {{{}, kCpiRadios, 1}};
inline constexpr RadioChoice kWakeupRadios[] = {{"rbRF_DR_25", 0}, {"rbRF_DR_2A", 1}};
inline constexpr RadioLayout kWakeup[] = {{{}, kWakeupRadios, 1}};
inline constexpr RadioChoice kPowerSavingRadios[] = {{"rbRF_DR_45", 0}, {"rbRF_DR_4A", 1}, {"rbRF_DR_4F", 2}};
inline constexpr RadioLayout kPowerSaving[] = {{{}, kPowerSavingRadios, 2}};

inline constexpr SettingKey kKeys[] = {
    {.key = "MouseOnly", .kind = SettingKind::BoolPair, .control = "rbMouseOnly", .partner = "rbKbdMse", .defaultValue = 1},
    {.key = "CustKey1", .kind = SettingKind::ItemIndex, .control = "cbCustKey1", .defaultFrom = DefaultFrom::Window},
    {.key = "CustKey2", .kind = SettingKind::ItemIndex, .control = "cbCustKey2", .defaultFrom = DefaultFrom::Window},
    {.key = "SoftISS", .kind = SettingKind::BoolPair, .control = "rbRF_DR_15", .partner = "rbRF_DR_1A", .defaultValue = 1},
    {.key = "Delay", .kind = SettingKind::Variable, .control = "DelaySetting"},
    {.key = "CPI", .kind = SettingKind::Radio, .layouts = kCpi},
    {.key = "Wakeup", .kind = SettingKind::Radio, .layouts = kWakeup},
    {.key = "PowerSaving", .kind = SettingKind::Radio, .layouts = kPowerSaving},
    {.key = "TX_Erased", .kind = SettingKind::Bool, .control = "TX_Erased"},
    {.key = "RX_Erased", .kind = SettingKind::Bool, .control = "RX_Erased"},
    {.key = "Device", .kind = SettingKind::DeviceSlots, .control = "Device", .defaultText = "0",
     .firstSlot = kFirstSettingsSlot, .slotCount = kSettingsSlots},
    {.key = "BTY", .kind = SettingKind::BatteryIndex, .control = "cbRF_Set_BTY_Low_Level", .defaultValue = 6},
    {.key = "VID", .kind = SettingKind::HexPair, .control = "edtVID_SET", .partner = "edtPID_SET", .partnerKey = "PID"},
    {.key = "LRMBinding", .kind = SettingKind::Bool, .control = "LRMBinding"},
    {.key = "PName", .kind = SettingKind::Text, .control = "edtEEPROM_20", .defaultText = "USB 2.4G Wireless Desktop"},
    {.key = "RFPower", .kind = SettingKind::ItemIndex, .control = "ComboRFPower", .defaultValue = 3},
    {.key = "Sleep", .kind = SettingKind::Spin, .control = "glzSpinEdit1", .defaultValue = 56},
    {.key = "WakeupPeriod", .kind = SettingKind::Spin, .control = "glzSpinEdit2", .defaultValue = 15},
    {.key = "KBind", .kind = SettingKind::Bool, .control = "cbKeyboardbind"},
    {.key = "EnabledZEPH", .kind = SettingKind::Bool, .control = "CallZEPH"},
    // The receiver-type radios hide the keyboard-bind box; loading only shows it.
    {.key = "ResetRF", .kind = SettingKind::Bool, .control = "cbResetRF", .defaultValue = 1,
     .after = After::ShowIfChecked, .afterA = "cbKeyboardbind", .afterB = "rbKbdMse"},
    {.key = generatorkey::RxSerial, .kind = SettingKind::Generator, .slot = console::GeneratorSlot::RxSerial},
    {.key = generatorkey::TxSerial, .kind = SettingKind::Generator, .slot = console::GeneratorSlot::TxSerial},
    {.key = generatorkey::RxRfid, .kind = SettingKind::Generator, .slot = console::GeneratorSlot::RxRfid},
    {.key = generatorkey::TxRfid, .kind = SettingKind::Generator, .slot = console::GeneratorSlot::TxRfid},
};
static_assert(kKeys[9].key == "RX_Erased" && kKeys[10].kind == SettingKind::DeviceSlots && kKeys[11].key == "BTY");
static_assert(kFirstSettingsSlot + kSettingsSlots + 3 == static_cast<int>(StdKnownDevices{}.size()));

inline constexpr std::string_view kWriteOrder[] = {
    "CustKey1", "CustKey2", "MouseOnly", "SoftISS", "Sleep", "WakeupPeriod", "CPI", "PowerSaving",
    "Wakeup", "BTY", "VID", "TX_Erased", "RX_Erased", "PName", "LRMBinding", "RFPower",
    "ResetRF", "Delay", "KBind", "EnabledZEPH", generatorkey::RxSerial, generatorkey::TxSerial, generatorkey::RxRfid,
    generatorkey::TxRfid,
};
static_assert(console::writesEveryKeyOnce(kKeys, kWriteOrder));

// Without the file: the custom keys' default items; "Switch CPI by L+R"
// disabled, CPI low, power saving off, power-on connecting on; the battery list
// without selection (Set TX then stages 2.0 V); no VID, PID or product name.
// Every other control keeps the window definition's state.
inline constexpr NoFileStep kNoFile[] = {
    {NoFileStep::DefaultItem, "cbCustKey1", 0, "CustKey1"},
    {NoFileStep::DefaultItem, "cbCustKey2", 0, "CustKey2"},
    {NoFileStep::Check, "rbRF_DR_1A"},
    {NoFileStep::Check, "rbRF_CPI_L"},
    {NoFileStep::Check, "rbRF_DR_45"},
    {NoFileStep::Check, "rbRF_DR_5A"},
    {NoFileStep::SelectItem, "cbRF_Set_BTY_Low_Level", 6},
    {NoFileStep::ClearText, "edtVID_SET"},
    {NoFileStep::ClearText, "edtPID_SET"},
    {NoFileStep::ClearText, "edtEEPROM_20"},
};

inline constexpr console::SettingsTable kTable{"TX", kKeys, kWriteOrder, kNoFile};

} // namespace stdsettings
} // namespace console_std
