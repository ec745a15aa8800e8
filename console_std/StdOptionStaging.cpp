/*
 * Implements the option handlers: they stage transmitter bytes into the byte image, pass each byte
 * to the window through an optional callback, and hand receiver changes to the shared receiver
 * staging. Every handler first checks the settings phase it shares by reference with its owner, so
 * nothing is staged unless Set TX is running. stageTxByte and stageTxPair skip that check because
 * Set TX calls them itself.
 */
#include "console_std/StdOptionStaging.h"

#include "devicelink/Opcodes.h"

namespace console_std {

// phase_ refers to the caller's variable, so a phase change there is seen here with no call; rx_
// stages into the same receiver image.
StdOptionStaging::StdOptionStaging(StdEepromImages& images, devicelink::DeviceLink& link, int& settingsPhase)
    : images_(images), link_(link), phase_(settingsPhase), rx_(images.rx, link)
{
}

void StdOptionStaging::stageTxByte(int address, std::uint8_t data)
{
    // The display callback is optional; without it the byte is still staged.
    if (showRfEeprom_)
        showRfEeprom_(address, data);
    images_.tx.set(address, data);
}

void StdOptionStaging::stageTxPair(int address, std::uint8_t first, std::uint8_t second)
{
    stageTxByte(address, first);
    stageTxByte(address + 1, second);
}

void StdOptionStaging::txOption(TxOption option)
{
    if (!staging())
        return;
    const TxOptionBytes& b = txOptionBytes(option);
    stageTxPair(b.address, b.first, b.second);
}

void StdOptionStaging::batteryLevel(int itemIndex)
{
    if (!staging())
        return;
    const std::uint8_t a = batteryLevelByte(itemIndex);
    // Item 0 gives 0x40 at address 26 and its complement 0xBF at address 27.
    stageTxPair(txaddr::BatteryLow, a, static_cast<std::uint8_t>(a ^ 0xFF));
    // A failed read (-1) sets CommandFailed, which ends Set TX.
    images_.rx.set(stdrxword::BatteryLevel, batteryLevelWord(a, link_.ReadEepromWord(stdrxword::BatteryLevel)));
}

void StdOptionStaging::cpi(bool high)
{
    if (!staging())
        return;
    const int level = high ? 1 : 0;
    if (showCpi_)
        showCpi_(level);
    // Only the opcode byte and bytes 3 and 4 of the request go over RF, and nothing goes into the
    // image.
    const auto r = devicelink::commandRequest(devicelink::Command::RfSetupCpi, static_cast<std::uint8_t>(level));
    link_.RfWrite(r[devicelink::kOpcodeByte], r[3], r[4]);
}

void StdOptionStaging::customKey(int which, int itemIndex)
{
    if (!staging())
        return;
    rx_.customKeyChange(which, itemIndex);
}

void StdOptionStaging::receiverType(bool mouseOnly)
{
    if (!staging())
        return;
    rx_.receiverType(mouseOnly);
}

} // namespace console_std
