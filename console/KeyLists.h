#pragma once
// The item lists behind the custom-key, Fn-key and battery-low combo boxes, with the
// code each item carries. The lists are filled from these tables; staging looks the
// codes up here by item index.

#include <array>
#include <cstdint>
#include <string_view>

namespace console {

struct CustomKeyItem {
    std::string_view text;
    std::uint16_t code; // HID consumer-page usage
};

inline constexpr std::array<CustomKeyItem, 24> CustomKeyList{{
    {"[DISABLE]", 0x000},
    {"WWW BACK", 0x224},
    {"WWW FORWARD", 0x225},
    {"WWW STOP", 0x226},
    {"WWW REFRESH", 0x227},
    {"WWW SEARCH", 0x221},
    {"WWW FAVORITES", 0x22A},
    {"WWW HOME", 0x223},
    {"MAIL", 0x18A},
    {"MUTE", 0x0E2},
    {"VOLUME -", 0x0EA},
    {"VOLUME +", 0x0E9},
    {"PLAY/PAUSE", 0x0CD},
    {"STOP", 0x0B7},
    {"PREVIOUS TRACK/Replay", 0x0B6},
    {"NEXT TRACK/Skip", 0x0B5},
    {"MEDIA Select", 0x183},
    {"MY COMPUTER", 0x194},
    {"CALCULATOR", 0x192},
    {"More Info", 0x209},
    {"Record", 0x0B2},
    {"Forward", 0x0B3},
    {"Rewind", 0x0B4},
    {"Guide", 0x08D},
}};
// What the two custom-key lists select after they are filled.
inline constexpr int CustomKey1DefaultIndex = 7; // "WWW HOME"
inline constexpr int CustomKey2DefaultIndex = 8; // "MAIL"

// Fn-key lists: item 0 disables the key, item k (1..64) carries code 0xBF + k.
// Items 57 to 62 are padded with blanks to 22 characters, as the lists show them.
inline constexpr std::array<std::string_view, 65> FnKeyList{{
    "<Disabled>", "W3 BACK", "W3 FORWARD", "W3 STOP", "W3 REFRESH", "W3 SEARCH",
    "W3 FAVORITES", "W3 HOME", "MAIL", "MUTE", "VOLUE-", "VOLUE+", "PLAY/PAUSE", "STOP",
    "PREVIOUSTRACK/Replay", "NEXTTRACK/Skip", "MEDIASelect", "MYCOMPUTER", "CALCULATOR",
    "MoreInfo", "Record", "Forward", "Rewind", "Guide", "BassBoost", "Loud", "BassUp",
    "BassDown", "TrebleUp", "TrebleDown", "<Reserved>", "<Reserved>", "<Reserved>", "H1",
    "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9", "H10", "H11", "H12", "H13", "MCE",
    "MyMusic", "MyVideo", "MyTV", "ProgramManual", "LiveTV", "RecordedTV", "Messenger",
    "DVDMenu", "MyPicture", "MyRadio",
    "CDROM Eject           ", "Power                 ", "Sleep                 ",
    "Wake up               ", "Scroll Lock           ", "Num Lock              ",
    "Back To Desktop", "Lock PC",
}};

// Code of an Fn-key list item; no selection (-1) or an index out of range gives 0.
constexpr std::uint8_t fnKeyCode(int itemIndex)
{
    return itemIndex >= 1 && itemIndex < static_cast<int>(FnKeyList.size())
               ? static_cast<std::uint8_t>(0xBF + itemIndex)
               : 0;
}

inline constexpr std::array<std::string_view, 3> BatteryLowList{{
    "Set BTY Low Level: VBAT <= 2.2V(Two-Cell)/1.1V(One-Cell)",
    "Set BTY Low Level: VBAT <= 2.0V(Two-Cell)/1.0V(One-Cell)",
    "Set BTY Low Level: VBAT <= 1.8V(Two-Cell)/0.9V(One-Cell)",
}};
inline constexpr int BatteryLowDefaultIndex = 1;

namespace detail {
constexpr bool paddedTo22(int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (FnKeyList[static_cast<std::size_t>(i)].size() != 22)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::paddedTo22(57, 62));
static_assert(fnKeyCode(1) == 0xC0 && fnKeyCode(64) == 0xFF && fnKeyCode(0) == 0 && fnKeyCode(-1) == 0);

} // namespace console
