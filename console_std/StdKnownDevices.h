#pragma once
// The receivers the standard build connects to: 24 slots tried in order. Start-up
// fills the first seven; the settings file fills slots 7 to 20 from its
// "Device" section; the last three stay empty.

#include "console/KnownDevices.h"

#include <QString>

#include <array>
#include <optional>

namespace console_std {

using StdKnownDevices = std::array<console::VidPid, 24>;

inline constexpr int kFirstSettingsSlot = 7;
inline constexpr int kSettingsSlots = 14;

inline constexpr StdKnownDevices StdBuiltinDevices{{
    {0x1BCF, 0x053A},
    {0x1BCF, 0x05CA},
    {0x1BCF, 0x05AA},
    {0x1BCF, 0x053F},
    {0x1BCF, 0x05CF},
    {0x1BCF, 0x053E},
    {0x1BCF, 0x05CE},
}};
static_assert(StdBuiltinDevices[kFirstSettingsSlot].empty());

// A value of the settings file's "Device" section: vendor ID from the first four
// characters, product ID from the last four, both hexadecimal ("1BCF0600"; four
// characters or fewer give both IDs from the same digits). "0", the default, is
// an empty slot. Nothing for a value that is no such number, which the operator
// can only have typed by hand.
std::optional<console::VidPid> deviceSlotFromText(const QString& value);

} // namespace console_std
