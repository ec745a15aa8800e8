#include "console_std/RfidPair.h"

#include "numbering/RfidBytes.h"

#include <cstdio>

namespace console_std {

int nextValidRfidAfter(int t)
{
    const std::int64_t half = t & static_cast<int>(numbering::RfidTopBit);
    const std::int64_t span = numbering::RfidTopBit;
    const std::int64_t offset = t - half;
    for (std::int64_t step = 1; step < span; ++step) {
        const std::int64_t candidate = half + (offset + step) % span;
        if (numbering::isValidRfid(candidate))
            return static_cast<int>(candidate);
    }
    return -1;
}

RfidPair makeRfidPair(int r, int t)
{
    RfidPair p;
    p.rx = r;
    p.tx = sameRfidOnDevice(r, t) ? nextValidRfidAfter(t) : t;
    const std::uint64_t link = (static_cast<std::uint64_t>(r & 0xFFFFFF) << 24) | static_cast<std::uint64_t>(p.tx & 0xFFFFFF);
    for (int k = 0; k < 6; ++k)
        p.bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(link >> (8 * (5 - k)));
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", p.bytes[0], p.bytes[1], p.bytes[2]);
    p.dongleText = text;
    p.bytes[0] |= 0x80;
    p.bytes[3] |= 0x80;
    p.rxCheck = static_cast<std::uint8_t>(p.bytes[0] ^ p.bytes[1] ^ p.bytes[2] ^ 0xFF);
    p.txCheck = static_cast<std::uint8_t>(p.bytes[3] ^ p.bytes[4] ^ p.bytes[5] ^ 0xFF);
    return p;
}

} // namespace console_std
