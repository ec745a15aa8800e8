#pragma once
// Keys of the standard build's text table that the window's code shows by name.

#include <cstdint>

namespace console_std::stdkey {
inline constexpr std::uint8_t UsbInfo = 0;
inline constexpr std::uint8_t BindDialogCaption = 2; // "Connect"
inline constexpr std::uint8_t SoftBindIdle = 3;      // "&Connect"
inline constexpr std::uint8_t SoftBindRunning = 4;   // "&Connecting"
inline constexpr std::uint8_t ConnectSuccess = 5;
inline constexpr std::uint8_t ConnectFail = 6;
inline constexpr std::uint8_t PleaseCheckDevice = 36;
} // namespace console_std::stdkey
