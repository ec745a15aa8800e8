#pragma once
// The text-table keys and label colours a production run shows. Texts are looked
// up by key in the current UI language; colours are the class library's
// $00BBGGRR values.

#include <cstdint>

namespace console {

namespace textkey {
inline constexpr std::uint8_t Connect = 0x01;
inline constexpr std::uint8_t Connecting = 0x02;
inline constexpr std::uint8_t ConnectFail = 0x04;
inline constexpr std::uint8_t SettingAndConnecting = 0x05;
inline constexpr std::uint8_t SettingAndConnect = 0x06;
inline constexpr std::uint8_t MousePass = 0x3E;
inline constexpr std::uint8_t KeyboardPass = 0x3F;
inline constexpr std::uint8_t PressMouseBindKeys = 0x40;    // "Press L M R Keys Bind"
inline constexpr std::uint8_t PressKeyboardBindKeys = 0x41; // "Press Esc 1 + Keys Bind"
} // namespace textkey

namespace labelcolour {
inline constexpr std::uint32_t Pass = 0xFF0000; // blue: PASS and prompts
inline constexpr std::uint32_t Fail = 0x0000FF; // red: failures
} // namespace labelcolour

// The Go button's caption for the mode, idle and while a bind runs.
constexpr std::uint8_t goCaption(bool bindOnly, bool binding)
{
    if (binding)
        return bindOnly ? textkey::Connecting : textkey::SettingAndConnecting;
    return bindOnly ? textkey::Connect : textkey::SettingAndConnect;
}

} // namespace console
