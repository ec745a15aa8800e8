#pragma once
// The receivers the bind build connects to by itself, tried in slot order when
// detection sees the receivers present change. A slot with a zero ID is empty.

#include <array>
#include <cstdint>

namespace console {

struct VidPid {
    std::int32_t vendorId = 0;
    std::int32_t productId = 0;
    constexpr bool empty() const { return vendorId == 0 || productId == 0; }
    friend constexpr bool operator==(const VidPid&, const VidPid&) = default;
};

inline constexpr std::array<VidPid, 11> BindKnownDeviceTable{{
    {0x1BCF, 0x053A},
    {0x1BCF, 0x05CA},
    {0x1BCF, 0x05AA},
    {0x1BCF, 0x053F},
    {0x1BCF, 0x05CF},
    {0x1BCF, 0x053E},
    {0x1BCF, 0x053C},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
}};

} // namespace console
