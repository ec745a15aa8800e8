#pragma once
// The standard build's two EEPROM images and the byte values its settings stage:
// the transmitter's 128 bytes (written over RF one byte at a time) and the
// receiver's 64 words (the bind build's word layout plus the words of the RFID
// pair, serial numbers, keyboard bind, sensor option and battery level).

#include "console/SettingWords.h"

#include <array>
#include <cstdint>

namespace console_std {

inline constexpr int TxEepromBytes = 128;
using TxEepromImage = console::BasicEepromImage<TxEepromBytes>;
using RxEepromImage = console::EepromImage;

// Both images of one Set TX.
struct StdEepromImages {
    TxEepromImage tx;
    RxEepromImage rx;
    void clear()
    {
        tx.clear();
        rx.clear();
    }
};

// Transmitter EEPROM byte addresses.
namespace txaddr {
inline constexpr std::array<int, 3> TxRfid{8, 9, 10};
inline constexpr int TxRfidCheck = 11;
inline constexpr std::array<int, 3> RxRfid{12, 13, 14};
inline constexpr int RxRfidCheck = 15;
inline constexpr int SwitchCpi = 18;
inline constexpr int Wakeup = 20;
inline constexpr int PowerSaving = 22;
inline constexpr int PowerOnConnect = 24;
inline constexpr int BatteryLow = 26;
inline constexpr int LrmBinding = 28;
inline constexpr int SerialFirst = 0x78; // six serial-number bytes
inline constexpr int SerialPad = 0x7E;   // two 0xFF after them
} // namespace txaddr

// Receiver words the standard build adds to the shared layout.
namespace stdrxword {
inline constexpr std::array<int, 3> RxRfid{0, 1, 2};
inline constexpr std::array<int, 6> KeyboardBind{43, 44, 45, 48, 49, 50};
inline constexpr int SensorOption = 46;
inline constexpr int BatteryLevel = 47;
inline constexpr std::array<int, 3> TxRfid{51, 52, 53};
inline constexpr int SerialFirst = 60; // three words of two serial-number bytes
inline constexpr int SerialEnd = 63;   // 0x0000 after them
} // namespace stdrxword

// The transmitter options staged as a byte and its complement at two addresses.
enum class TxOption : std::uint8_t {
    SwitchCpiEnable,       // rbRF_DR_15
    SwitchCpiDisable,      // rbRF_DR_1A
    WakeMotionAndButtons,  // rbRF_DR_25
    WakeButtonsOnly,       // rbRF_DR_2A
    PowerSavingOff,        // rbRF_DR_45
    PowerSavingLrmWake,    // rbRF_DR_4A
    PowerSavingOn,         // rbRF_DR_4F
    PowerOnConnectEnable,  // rbRF_DR_5A
    PowerOnConnectDisable, // rbRF_DR_55
};

struct TxOptionBytes {
    TxOption option;
    int address;
    std::uint8_t first;
    std::uint8_t second;
};

inline constexpr std::array<TxOptionBytes, 9> TxOptionTable{{
    {TxOption::SwitchCpiEnable, txaddr::SwitchCpi, 0x33, 0xCC},
    {TxOption::SwitchCpiDisable, txaddr::SwitchCpi, 0xCC, 0x33},
    {TxOption::WakeMotionAndButtons, txaddr::Wakeup, 0x55, 0xAA},
    {TxOption::WakeButtonsOnly, txaddr::Wakeup, 0xAA, 0x55},
    {TxOption::PowerSavingOff, txaddr::PowerSaving, 0x3C, 0xC3},
    {TxOption::PowerSavingLrmWake, txaddr::PowerSaving, 0xC5, 0x3A},
    {TxOption::PowerSavingOn, txaddr::PowerSaving, 0xCA, 0x35},
    {TxOption::PowerOnConnectEnable, txaddr::PowerOnConnect, 0x5A, 0xA5},
    {TxOption::PowerOnConnectDisable, txaddr::PowerOnConnect, 0x55, 0xAA},
}};

constexpr const TxOptionBytes& txOptionBytes(TxOption option)
{
    return TxOptionTable[static_cast<std::size_t>(option)];
}

constexpr bool txOptionTableIsSound()
{
    for (std::size_t i = 0; i < TxOptionTable.size(); ++i) {
        const auto& e = TxOptionTable[i];
        if (static_cast<std::size_t>(e.option) != i || (e.first ^ 0xFF) != e.second)
            return false;
    }
    return true;
}
static_assert(txOptionTableIsSound(), "indexed by option, every pair a byte and its complement");

// L+R+M binding (check box LRMBinding) at addresses 28, 29.
inline constexpr std::array<std::uint8_t, 2> LrmBindingOn{0x24, 0xDB};
inline constexpr std::array<std::uint8_t, 2> LrmBindingOff{0x00, 0xFF};

// Battery-low level a of the list item: 2.2 V, 2.0 V, 1.8 V; no selection as 2.0 V.
constexpr std::uint8_t batteryLevelByte(int itemIndex)
{
    return itemIndex == 0 ? 0x40 : itemIndex == 2 ? 0x00 : 0x20;
}

// Receiver word 47: the level with the five low bits the receiver keeps in word
// 47's high byte (a failed read, -1, gives all five set).
constexpr std::uint16_t batteryLevelWord(std::uint8_t level, int word47)
{
    const auto a = static_cast<std::uint8_t>(level | ((static_cast<std::uint32_t>(word47) & 0x1F00) >> 8));
    return console::byteComplement(a);
}
static_assert(batteryLevelWord(0x40, 0x9F60) == 0x5FA0 && batteryLevelWord(0x40, -1) == 0x5FA0);

// Receiver RF chip register 1 for the ComboRFPower item ("0", "-5", "-10", "-20" dBm).
constexpr std::uint8_t rfPowerByte(int item)
{
    return item == 0 ? 0x1B : item == 1 ? 0x13 : item == 2 ? 0x0B : 0x03;
}
inline constexpr std::uint8_t FullRfPower = 0x1B;
inline constexpr std::uint8_t RfPowerRegister = 1;

// The sensor option code for the ID in the transmitter's sensor register 0.
inline constexpr std::uint32_t SensorOptionUndetermined = 0;
constexpr std::uint32_t sensorOptionCode(std::uint8_t sensorId)
{
    return sensorId == 0x11 || sensorId == 0x29 ? 0x91 : 0x9D;
}

} // namespace console_std
