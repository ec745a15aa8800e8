#pragma once
// The single commands of the engineering page as code over the device link: what
// each sends, how often it tries, and what it answers. The window's handlers take
// their operands from the page's fields and show the answers through the text
// rules below; the production runs call those handlers.

#include "devicelink/DeviceLink.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace console {

// A field value as one report byte; a value that does not fit is refused, never cut.
std::optional<std::uint8_t> operandByte(std::int32_t value);

// An RF read's answer in its data field: at least two upper-case hex digits; a
// failed read (-1) shows as the 32-bit hex form of -1, "FFFFFFFF".
QString rfReadText(int value);
// A register byte: exactly two upper-case hex digits.
QString registerByteText(std::uint8_t value);
// A special-command answer byte: a non-zero byte as the hex field shows a value
// (no leading zeros, so 0x05 is "5"), zero as "00".
QString specialAnswerText(std::uint8_t value);

// The commands that build their own report do nothing without a device handle.
// Jump to power-on reset and reload parameters: one set each; a failed send sets
// CommandFailed.
void jumpToPor(devicelink::DeviceLink& link);
void reloadParameter(devicelink::DeviceLink& link);

// Receiver register reads: up to CommandRetries exchanges until a valid answer;
// without one, CommandFailed and no value.
std::optional<std::uint8_t> readDirectRegister(devicelink::DeviceLink& link, std::uint8_t address);
std::optional<std::uint8_t> readRficRegister(devicelink::DeviceLink& link, std::uint8_t reg);
// Direct register write: one set. RF chip register write: sends until one send
// succeeds or CommandRetries sends were made.
void writeDirectRegister(devicelink::DeviceLink& link, std::uint8_t address, std::uint8_t data);
void writeRficRegister(devicelink::DeviceLink& link, std::uint8_t reg, std::uint8_t data);

// Special command n (14 FF AA n): the seven answer bytes of the first valid answer
// within CommandRetries exchanges; none when no exchange gave one or an exchange
// failed outright.
using SpecialAnswer = std::array<std::uint8_t, 7>;
std::optional<SpecialAnswer> specialCommand(devicelink::DeviceLink& link, std::uint8_t n);

// Transmitter EEPROM byte write with acknowledgement polls, read-back, re-access
// and repeated passes. readData gives the byte to write and is asked once per
// outer pass (the operator may change the field meanwhile); none refuses the
// pass. The call fails (CommandFailed) unless its last write was acknowledged or
// read back equal; an acknowledgement counts for its own write only.
void rfEepromByteWrite(devicelink::DeviceLink& link, std::uint8_t address,
                       const std::function<std::optional<std::uint8_t>()>& readData);

} // namespace console
