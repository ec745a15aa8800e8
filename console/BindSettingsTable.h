/*
 * Describes how the settings file maps onto the window's controls, as data handed over in kTable.
 * kKeys ties each key of section "TX" to a control and a SettingKind, in the order loading reads
 * them. Radio keys go through RadioLayout tables that give the number stored for the checked
 * radio. kWriteOrder lists the same keys in the order saving writes them, and a compile-time check
 * holds it to kKeys. kNoFile lists the steps loading takes when the file is absent.
 */
#pragma once
// PairlineBind's settings file "TX.ini", section "TX": its keys in reading order,
// the order in which they are written, and what loading does without the file.

#include "console/SettingsTable.h"

#include <array>

namespace console::bindsettings {

// The same name appears as a literal where the bench's station folder writes the product's
// settings, so a change here would leave that file unread.
inline constexpr std::string_view kSettingsFileName = "TX.ini";

// Each RadioChoice pairs a radio's name with the number stored under the key when that radio is
// checked, so a checked rbRF_DR_6A saves DC-DC=1. An empty first field in a layout sets no
// condition on it. The third field holds the layout's highest choice number: 2 for these three
// radios, 1 for the two-radio layouts below.
inline constexpr RadioChoice kDcDcRadios[] = {{"rbRF_DR_65", 0}, {"rbRF_DR_6A", 1}, {"rbRF_DR_6F", 2}};
inline constexpr RadioLayout kDcDc[] = {{{}, kDcDcRadios, 2}};
inline constexpr RadioChoice kPowerOnBindRadios[] = {{"rbRF_DR_05", 0}, {"rbRF_DR_0A", 1}};
inline constexpr RadioLayout kPowerOnBind[] = {{{}, kPowerOnBindRadios, 1}};
inline constexpr RadioChoice kBindModeRadios[] = {{"rbBindOnly", 0}, {"rbGoAndBind", 1}};
inline constexpr RadioLayout kBindMode[] = {{{}, kBindModeRadios, 1}};
inline constexpr RadioChoice kSmootherRadios[] = {{"rbRF_DR_35", 0}, {"rbRF_DR_3A", 1}};
inline constexpr RadioLayout kSmoother[] = {{{}, kSmootherRadios, 1}};
inline constexpr RadioChoice kLaserDiodeRadios[] = {{"rbRF_DR_55", 0}, {"rbRF_DR_5A", 1}};
inline constexpr RadioLayout kLaserDiode[] = {{{}, kLaserDiodeRadios, 1}};
inline constexpr RadioChoice kPan3204LRadios[] = {{"rbRF_DR_75", 0}, {"rbRF_DR_7A", 1}};
inline constexpr RadioLayout kPan3204L[] = {{{}, kPan3204LRadios, 1}};
inline constexpr RadioChoice kPan3204LLRadios[] = {{"rbRF_DR_85", 0}, {"rbRF_DR_8A", 1}};
inline constexpr RadioLayout kPan3204LL[] = {{{}, kPan3204LLRadios, 1}};
inline constexpr RadioChoice kSoftIssRadios[] = {{"rbRF_DR_15", 0}, {"rbRF_DR_1A", 1}};
inline constexpr RadioLayout kSoftIss[] = {{{}, kSoftIssRadios, 1}};
// PowerSaving and DC-DC are the two three-way options. Every other option layout from here to
// kWakeup is a pair of radios saving 0 or 1.
inline constexpr RadioChoice kPowerSavingRadios[] = {{"rbRF_DR_45", 0}, {"rbRF_DR_4A", 1}, {"rbRF_DR_4F", 2}};
inline constexpr RadioLayout kPowerSaving[] = {{{}, kPowerSavingRadios, 2}};
inline constexpr RadioChoice kWakeupRadios[] = {{"rbRF_DR_25", 0}, {"rbRF_DR_2A", 1}};
inline constexpr RadioLayout kWakeup[] = {{{}, kWakeupRadios, 1}};
// CPISelect stores how many CPI stages are chosen: rbRF_CPI_2, rbRF_CPI_3 and rbRF_CPI_4 save 0, 1
// and 2. rbRF_CPI_3 and rbRF_CPI_4 are also the conditions kCpiLevel tests.
inline constexpr RadioChoice kCpiSelectRadios[] = {{"rbRF_CPI_2", 0}, {"rbRF_CPI_3", 1}, {"rbRF_CPI_4", 2}};
inline constexpr RadioLayout kCpiSelect[] = {{{}, kCpiSelectRadios, 2}};
// The default CPI level by the stage radios as loaded: three, four, else two stages.
inline constexpr RadioChoice kCpiThree[] = {{"rbRF_CPI_H", 2}, {"rbRF_CPI_ML", 1}, {"rbRF_CPI_L", 0}};
// The same radio saves a different number by layout. rbRF_CPI_H stores CPI=3 with four stages, 2
// with three and 1 with two, and only the four-stage layout has rbRF_CPI_MH.
inline constexpr RadioChoice kCpiFour[] = {{"rbRF_CPI_H", 3}, {"rbRF_CPI_MH", 2}, {"rbRF_CPI_ML", 1}, {"rbRF_CPI_L", 0}};
inline constexpr RadioChoice kCpiTwo[] = {{"rbRF_CPI_H", 1}, {"rbRF_CPI_L", 0}};
// The first field names the stage radio that picks the layout, with the empty one taking the
// two-stage case. This is why CPISelect, which checks rbRF_CPI_3 or rbRF_CPI_4, comes before CPI
// in kKeys.
inline constexpr RadioLayout kCpiLevel[] = {
    {"rbRF_CPI_3", kCpiThree, 2}, {"rbRF_CPI_4", kCpiFour, 3}, {{}, kCpiTwo, 1}};

// Loading reads these entries top to bottom, so entries that look at other controls sit below the
// entries that set them. Delay's visibility depends on cbKeyboardbind and rbKbdMse, which the
// KBind and MouseOnly entries above it set. SensorType runs btnCPITypeClick before CPIL to CPIUH
// are read. The VID entry also carries PID through partnerKey, so PID has no entry of its own.
// Fields left out take SettingKey's member defaults.
inline constexpr SettingKey kKeys[] = {
    {.key = "MouseOnly", .kind = SettingKind::BoolPair, .control = "rbMouseOnly", .partner = "rbKbdMse", .defaultValue = 1},
    {.key = "CustKey1", .kind = SettingKind::ItemIndex, .control = "cbCustKey1", .defaultFrom = DefaultFrom::Window},
    {.key = "CustKey2", .kind = SettingKind::ItemIndex, .control = "cbCustKey2", .defaultFrom = DefaultFrom::Window},
    {.key = "VID", .kind = SettingKind::HexPair, .control = "edtVID_SET", .partner = "edtPID_SET", .partnerKey = "PID"},
    {.key = "PName", .kind = SettingKind::Text, .control = "edtEEPROM_20", .defaultText = "USB 2.4G Wireless Desktop"},
    {.key = "DC-DC", .kind = SettingKind::Radio, .layouts = kDcDc},
    {.key = "CPISelect", .kind = SettingKind::Radio, .defaultFrom = DefaultFrom::RadioNumber, .layouts = kCpiSelect},
    {.key = "CPI", .kind = SettingKind::Radio, .layouts = kCpiLevel},
    {.key = "PowerOnBind", .kind = SettingKind::Radio, .layouts = kPowerOnBind},
    {.key = "BindMode", .kind = SettingKind::Radio, .layouts = kBindMode},
    {.key = "Smoother", .kind = SettingKind::Radio, .layouts = kSmoother},
    {.key = "LaserDiode", .kind = SettingKind::Radio, .layouts = kLaserDiode},
    {.key = "PAN3204L", .kind = SettingKind::Radio, .layouts = kPan3204L},
    {.key = "PAN3204LL", .kind = SettingKind::Radio, .layouts = kPan3204LL},
    {.key = "SoftISS", .kind = SettingKind::Radio, .layouts = kSoftIss},
    {.key = "PowerSaving", .kind = SettingKind::Radio, .layouts = kPowerSaving},
    {.key = "Wakeup", .kind = SettingKind::Radio, .layouts = kWakeup},
    {.key = "BTY", .kind = SettingKind::BatteryIndex, .control = "cbRF_Set_BTY_Low_Level", .defaultValue = 6},
    {.key = "TX_Erased", .kind = SettingKind::Bool, .control = "TX_Erased"},
    {.key = "RX_Erased", .kind = SettingKind::Bool, .control = "RX_Erased"},
    {.key = "Sleep", .kind = SettingKind::Spin, .control = "glzSpinEdit1", .defaultValue = 56},
    {.key = "WakeupPeriod", .kind = SettingKind::Spin, .control = "glzSpinEdit2", .defaultValue = 15},
    {.key = "KBind", .kind = SettingKind::Bool, .control = "cbKeyboardbind"},
    {.key = "RXAutoBind", .kind = SettingKind::Bool, .control = "cbRXAutoBind"},
    {.key = "Delay", .kind = SettingKind::Variable, .control = "DelaySetting", .after = After::VisibleIfChecked,
     .afterA = "cbKeyboardbind", .afterB = "rbKbdMse"},
    {.key = "SelfCPI", .kind = SettingKind::Bool, .control = "cbSelfCPI"},
    {.key = "UltraHighDoubleCount", .kind = SettingKind::Bool, .control = "cbUltraHigh"},
    {.key = "HighDoubleCount", .kind = SettingKind::Bool, .control = "cbHigh"},
    {.key = "MidDoubleCount", .kind = SettingKind::Bool, .control = "cbMid"},
    {.key = "LowDoubleCount", .kind = SettingKind::Bool, .control = "cbLow"},
    {.key = "SensorType", .kind = SettingKind::ItemIndex, .control = "cbSensorType", .defaultFrom = DefaultFrom::Window,
     .after = After::RunHandler, .afterA = "btnCPITypeClick"},
    {.key = "CPIL", .kind = SettingKind::ItemIndex, .control = "cbCPIL", .defaultFrom = DefaultFrom::Window},
    {.key = "CPIM", .kind = SettingKind::ItemIndex, .control = "cbCPIM", .defaultFrom = DefaultFrom::Window},
    {.key = "CPIH", .kind = SettingKind::ItemIndex, .control = "cbCPIH", .defaultFrom = DefaultFrom::Window},
    {.key = "CPIUH", .kind = SettingKind::ItemIndex, .control = "cbCPIUH", .defaultFrom = DefaultFrom::Window},
    {.key = "Fn_Function", .kind = SettingKind::Bool, .control = "Fn_Enabled", .after = After::RefreshWindow},
    {.key = "FnF1", .kind = SettingKind::OptionalList, .control = "FnF1", .after = After::RefreshControl},
    {.key = "FnF2", .kind = SettingKind::OptionalList, .control = "FnF2", .after = After::RefreshControl},
    {.key = "FnF3", .kind = SettingKind::OptionalList, .control = "FnF3", .after = After::RefreshControl},
    {.key = "FnF4", .kind = SettingKind::OptionalList, .control = "FnF4", .after = After::RefreshControl},
    {.key = "FnF5", .kind = SettingKind::OptionalList, .control = "FnF5", .after = After::RefreshControl},
    {.key = "FnF6", .kind = SettingKind::OptionalList, .control = "FnF6", .after = After::RefreshControl},
    {.key = "FnF7", .kind = SettingKind::OptionalList, .control = "FnF7", .after = After::RefreshControl},
    {.key = "FnF8", .kind = SettingKind::OptionalList, .control = "FnF8", .after = After::RefreshControl},
    {.key = "FnF9", .kind = SettingKind::OptionalList, .control = "FnF9", .after = After::RefreshControl},
    {.key = "FnF10", .kind = SettingKind::OptionalList, .control = "FnF10", .after = After::RefreshControl},
    {.key = "FnF11", .kind = SettingKind::OptionalList, .control = "FnF11", .after = After::RefreshControl},
    {.key = "FnF12", .kind = SettingKind::OptionalList, .control = "FnF12", .after = After::RefreshControl},
    {.key = "Fn_PB", .kind = SettingKind::Bool, .control = "FNPB"},
    {.key = "FnPR", .kind = SettingKind::ItemIndex, .control = "FnPR", .after = After::RefreshControl},
    {.key = "FnBreak", .kind = SettingKind::ItemIndex, .control = "FnBreak", .after = After::RefreshControl},
    {.key = "Fn_UIO", .kind = SettingKind::Bool, .control = "FnUIO"},
    {.key = "Fn_Direction", .kind = SettingKind::Bool, .control = "fndirection"},
    {.key = "EnableFnMAC", .kind = SettingKind::Bool, .control = "Fn_MAC"},
    {.key = generatorkey::RxSerial, .kind = SettingKind::Generator, .slot = GeneratorSlot::RxSerial},
    {.key = generatorkey::TxSerial, .kind = SettingKind::Generator, .slot = GeneratorSlot::TxSerial},
    {.key = generatorkey::RxRfid, .kind = SettingKind::Generator, .slot = GeneratorSlot::RxRfid},
    {.key = generatorkey::TxRfid, .kind = SettingKind::Generator, .slot = GeneratorSlot::TxRfid},
};

// Saving follows this order, not kKeys. The Fn keys come right after PName here but after CPIUH
// when read, SoftISS precedes Wakeup, and Delay is written before KBind. The generator keys end
// both lists, and PID is absent for the same reason as in kKeys.
inline constexpr std::string_view kWriteOrder[] = {
    "MouseOnly", "CustKey1", "CustKey2", "VID", "PName", "Fn_PB", "Fn_UIO", "Fn_Direction", "FnPR", "FnBreak",
    "Fn_Function", "EnableFnMAC", "FnF1", "FnF2", "FnF3", "FnF4", "FnF5", "FnF6", "FnF7", "FnF8", "FnF9",
    "FnF10", "FnF11", "FnF12", "DC-DC", "CPISelect", "CPI", "PowerOnBind", "BindMode", "SoftISS", "Wakeup",
    "Smoother", "PowerSaving", "LaserDiode", "PAN3204L", "PAN3204LL", "BTY", "TX_Erased", "RX_Erased",
    "Delay", "KBind", "RXAutoBind", "Sleep", "WakeupPeriod", "SelfCPI", "UltraHighDoubleCount",
    "HighDoubleCount", "MidDoubleCount", "LowDoubleCount", "SensorType", "CPIL", "CPIM", "CPIH", "CPIUH",
    generatorkey::RxSerial, generatorkey::TxSerial, generatorkey::RxRfid, generatorkey::TxRfid,
};
// Stops the build unless writesEveryKeyOnce accepts the two lists together, so a key added to
// kKeys needs its place in kWriteOrder as well.
static_assert(writesEveryKeyOnce(kKeys, kWriteOrder));

// Without the file: the custom keys' default items, three radios, the battery
// list's third item, empty VID, PID and product name; every other control keeps
// the window definition's state.
inline constexpr NoFileStep kNoFile[] = {
    {NoFileStep::DefaultItem, "cbCustKey1", 0, "CustKey1"},
    {NoFileStep::DefaultItem, "cbCustKey2", 0, "CustKey2"},
    {NoFileStep::Check, "rbRF_DR_1A"},
    {NoFileStep::Check, "rbRF_CPI_H"},
    {NoFileStep::Check, "rbRF_DR_45"},
    {NoFileStep::SelectItem, "cbRF_Set_BTY_Low_Level", 2},
    {NoFileStep::ClearText, "edtVID_SET"},
    {NoFileStep::ClearText, "edtPID_SET"},
    {NoFileStep::ClearText, "edtEEPROM_20"},
};

// Bundles the section name, reading order, writing order and no-file steps into the one value the
// settings code is given. The file name stays outside it in kSettingsFileName.
inline constexpr SettingsTable kTable{"TX", kKeys, kWriteOrder, kNoFile};

} // namespace console::bindsettings
