#pragma once
// The standard build's keys of "TX.ini", section "TX", as data for the settings
// file engine: names, kinds and defaults in the order the reader applies them
// (the read-only section "Device" is read between RX_Erased and BTY) and the
// order the writer stores them. Plus the value rules that differ from the bind
// build's: the battery list index, the vendor/product ID pair and the "Device"
// section, which extends the known-device table.

#include "console/KnownDevices.h"
#include "console_std/StdKnownDevices.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {
class IniFile;
}

namespace console_std {

inline constexpr std::string_view SettingsSection = "TX";
inline constexpr std::string_view DeviceSection = "Device";

enum class StdSetting : std::uint8_t {
    MouseOnly,
    CustKey1,
    CustKey2,
    SoftISS,
    Delay,
    CPI,
    Wakeup,
    PowerSaving,
    TX_Erased,
    RX_Erased,
    Device, // the section "Device", read at this point
    BTY,
    VID,
    PID,
    LRMBinding,
    PName,
    RFPower,
    Sleep,
    WakeupPeriod,
    KBind,
    EnabledZEPH,
    ResetRF,
    RXSNINFO,
    TXSNINFO,
    RXRFIDINFO,
    TXRFIDINFO,
};

enum class KeyKind : std::uint8_t { Bool, Int, String, Generator, Section };

struct StdSettingKey {
    StdSetting id;
    std::string_view name;
    KeyKind kind;
    int intDefault = 0; // Int (and Bool as 0/1)
    std::string_view textDefault = {};
};

// Reading order; the table is indexed by StdSetting.
inline constexpr std::array<StdSettingKey, 26> StdSettingKeys{{
    {StdSetting::MouseOnly, "MouseOnly", KeyKind::Bool, 1},
    {StdSetting::CustKey1, "CustKey1", KeyKind::Int, 7}, // the lists' default items
    {StdSetting::CustKey2, "CustKey2", KeyKind::Int, 8},
    {StdSetting::SoftISS, "SoftISS", KeyKind::Bool, 1},
    {StdSetting::Delay, "Delay", KeyKind::Int, 0},
    {StdSetting::CPI, "CPI", KeyKind::Int, 0},
    {StdSetting::Wakeup, "Wakeup", KeyKind::Int, 0},
    {StdSetting::PowerSaving, "PowerSaving", KeyKind::Int, 0},
    {StdSetting::TX_Erased, "TX_Erased", KeyKind::Bool, 0},
    {StdSetting::RX_Erased, "RX_Erased", KeyKind::Bool, 0},
    {StdSetting::Device, "Device", KeyKind::Section, 0},
    {StdSetting::BTY, "BTY", KeyKind::Int, 6},
    {StdSetting::VID, "VID", KeyKind::Int, 0},
    {StdSetting::PID, "PID", KeyKind::Int, 0},
    {StdSetting::LRMBinding, "LRMBinding", KeyKind::Bool, 0},
    {StdSetting::PName, "PName", KeyKind::String, 0, "USB 2.4G Wireless Desktop"},
    {StdSetting::RFPower, "RFPower", KeyKind::Int, 3},
    {StdSetting::Sleep, "Sleep", KeyKind::Int, 56},
    {StdSetting::WakeupPeriod, "WakeupPeriod", KeyKind::Int, 15},
    {StdSetting::KBind, "KBind", KeyKind::Bool, 0},
    {StdSetting::EnabledZEPH, "EnabledZEPH", KeyKind::Bool, 0},
    {StdSetting::ResetRF, "ResetRF", KeyKind::Bool, 1},
    {StdSetting::RXSNINFO, "RXSNINFO", KeyKind::Generator},
    {StdSetting::TXSNINFO, "TXSNINFO", KeyKind::Generator},
    {StdSetting::RXRFIDINFO, "RXRFIDINFO", KeyKind::Generator},
    {StdSetting::TXRFIDINFO, "TXRFIDINFO", KeyKind::Generator},
}};

// Writing order ("Device" is never written; VID and PID are deleted unless both
// are set; each RFID object first takes IncInitRFID := NextRFID).
inline constexpr std::array<StdSetting, 25> StdSettingWriteOrder{
    StdSetting::CustKey1,    StdSetting::CustKey2,   StdSetting::MouseOnly,  StdSetting::SoftISS,
    StdSetting::Sleep,       StdSetting::WakeupPeriod, StdSetting::CPI,      StdSetting::PowerSaving,
    StdSetting::Wakeup,      StdSetting::BTY,        StdSetting::VID,        StdSetting::PID,
    StdSetting::TX_Erased,   StdSetting::RX_Erased,  StdSetting::PName,      StdSetting::LRMBinding,
    StdSetting::RFPower,     StdSetting::ResetRF,    StdSetting::Delay,      StdSetting::KBind,
    StdSetting::EnabledZEPH, StdSetting::RXSNINFO,   StdSetting::TXSNINFO,   StdSetting::RXRFIDINFO,
    StdSetting::TXRFIDINFO,
};

constexpr const StdSettingKey& stdSettingKey(StdSetting id) { return StdSettingKeys[static_cast<std::size_t>(id)]; }

constexpr bool stdSettingTablesAreSound()
{
    for (std::size_t i = 0; i < StdSettingKeys.size(); ++i)
        if (static_cast<std::size_t>(StdSettingKeys[i].id) != i)
            return false;
    // Every key but the read-only section is written exactly once.
    for (const StdSettingKey& k : StdSettingKeys) {
        int written = 0;
        for (StdSetting w : StdSettingWriteOrder)
            written += w == k.id ? 1 : 0;
        if (written != (k.kind == KeyKind::Section ? 0 : 1))
            return false;
    }
    return true;
}
static_assert(stdSettingTablesAreSound());
static_assert(stdSettingKey(StdSetting::RX_Erased).name == "RX_Erased"
              && StdSettingKeys[static_cast<std::size_t>(StdSetting::RX_Erased) + 1].kind == KeyKind::Section
              && StdSettingKeys[static_cast<std::size_t>(StdSetting::Device) + 1].id == StdSetting::BTY);

// SettingsPhase: the option handlers stage only inside Set TX; loading the
// settings sets their controls (and so runs them) while it is Loading.
namespace settingsphase {
inline constexpr int Idle = 0;
inline constexpr int InSetTx = 1;
inline constexpr int Loading = 2;
} // namespace settingsphase

// BTY: 0..7 is the battery list's item index, anything else index 6 (the list
// has three items, so 3..7 leave it without selection).
constexpr int batteryIndexFromSetting(int value) { return value >= 0 && value <= 7 ? value : 6; }

// VID and PID: both above 0 fill the two fields; otherwise both stay empty.
struct VidPidFields {
    bool filled = false;
    std::int32_t vendorId = 0;
    std::int32_t productId = 0;
};
constexpr VidPidFields vidPidFromSettings(int vid, int pid)
{
    if (vid > 0 && pid > 0)
        return {true, vid, pid};
    return {};
}

// The known-device table of the standard build: slots 0..6 built in, 7..20 from
// the "Device" section, 21..23 empty.
inline constexpr int KnownDeviceSlots = 24;
inline constexpr int FirstDeviceSectionSlot = kFirstSettingsSlot;
inline constexpr int DeviceSectionKeys = kSettingsSlots;
using StdKnownDeviceTable = StdKnownDevices;
static_assert(FirstDeviceSectionSlot + DeviceSectionKeys + 3 == KnownDeviceSlots);

// A "Device" value: vendor ID from its first four characters, product ID from its
// last four (a value of four characters or fewer gives both from the same
// digits; "0" is an empty slot). Nothing when either part is no hex number.
std::optional<console::VidPid> deviceSlotFromValue(std::string_view value);

// Fills slots 7..20 from the file's "Device" section (keys "0" to "13", default
// "0"). A value that is no hex number leaves its slot empty and is logged.
void loadDeviceSection(const platform::IniFile& file, StdKnownDeviceTable& table);

} // namespace console_std
