#pragma once
// Byte values an RFID must not hold, and the test every generated RFID passes.
//
// The callers set bit 7 of the top byte when they write an RFID, so the top byte is
// tested with that bit set; two RFIDs that differ only in that bit are the same RFID
// on the device.

#include <algorithm>
#include <array>
#include <cstdint>

namespace numbering {

inline constexpr std::uint32_t RfidSpace = 0x1000000;  // 24-bit numbers
inline constexpr std::uint32_t RfidTopBit = 0x800000;  // set by the callers when written
// The last count of the numbering: RFIDs are counted as the devices tell them apart,
// without bit 7 of the top byte. Never a valid RFID itself (its low byte is 0xFF).
inline constexpr std::int32_t RfidLastCount = RfidTopBit - 1;

// Reserved by the link protocol: no byte of an RFID may take one of these values.
inline constexpr std::array<std::uint8_t, 8> RfidForbiddenBytes{0x00, 0x0F, 0x55, 0x5A, 0xA5, 0xAA, 0xF0, 0xFF};

// Top bytes reserved for the system, as they are without bit 7: the devices see
// 0x91, 0x95, ... 0xA9. Numbers with them are passed over in either half, never
// shifted onto the next top byte: a shifted number would come again when the count
// or the random sequence reaches it, and 0x29 would become 0x2A, which is 0xAA once
// bit 7 is set.
inline constexpr std::array<std::uint8_t, 6> RfidReservedTopBytes{0x11, 0x15, 0x19, 0x1C, 0x21, 0x29};

static_assert(std::is_sorted(RfidForbiddenBytes.begin(), RfidForbiddenBytes.end()));
static_assert(std::is_sorted(RfidReservedTopBytes.begin(), RfidReservedTopBytes.end()));

constexpr bool isRfidForbiddenByte(std::uint8_t b)
{
    return std::binary_search(RfidForbiddenBytes.begin(), RfidForbiddenBytes.end(), b);
}

// Whether r may be used as an RFID.
constexpr bool isValidRfid(std::int64_t r)
{
    if (r < 0 || r >= RfidSpace)
        return false;
    const auto top = static_cast<std::uint8_t>(r >> 16);
    return !isRfidForbiddenByte(static_cast<std::uint8_t>(top | 0x80))
        && !isRfidForbiddenByte(static_cast<std::uint8_t>(r >> 8))
        && !isRfidForbiddenByte(static_cast<std::uint8_t>(r))
        && !std::binary_search(RfidReservedTopBytes.begin(), RfidReservedTopBytes.end(),
                               static_cast<std::uint8_t>(top & 0x7F));
}

// A stored or entered number as the numbering counts it: the devices see every RFID
// with bit 7 of its top byte set, so N and N + 0x800000 are one RFID and count as N.
// A number beyond 24 bits lies past every RFID (a used-up range); one below 0 lies
// before them all.
constexpr std::int32_t rfidCount(std::int32_t v)
{
    if (v < 0)
        return v;
    if (static_cast<std::uint32_t>(v) >= RfidSpace)
        return RfidLastCount;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) & (RfidTopBit - 1));
}

static_assert(!isValidRfid(RfidLastCount));
static_assert(rfidCount(0x923456) == 0x123456 && rfidCount(0x123456) == 0x123456);
static_assert(rfidCount(0x1000000) == RfidLastCount && rfidCount(-1) == -1);

static_assert(isValidRfid(0x000101) && !isValidRfid(0x000100) && !isValidRfid(0x250101));
static_assert(isValidRfid(0x260101) && !isValidRfid(0x110101) && !isValidRfid(0x290101));
static_assert(!isValidRfid(0x910101) && !isValidRfid(0xA90101) && isValidRfid(0x920101));

} // namespace numbering
