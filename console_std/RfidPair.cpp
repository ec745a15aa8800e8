/*
 * Packs a receiver and a transmitter RFID into the six link bytes and their two check bytes.
 */
#include "console_std/RfidPair.h"

#include <QtGlobal>

#include <cstdio>

namespace console_std {

RfidPair makeRfidPair(int r, int t)
{
    Q_ASSERT(!sameRfidOnDevice(r, t));
    RfidPair p;
    p.rx = r;
    p.tx = t;
    // Only the low 24 bits of each RFID are kept: R=0x123456 and T=0x00ABCD give bytes 12 34 56 00
    // AB CD.
    const std::uint64_t link = (static_cast<std::uint64_t>(r & 0xFFFFFF) << 24) | static_cast<std::uint64_t>(p.tx & 0xFFFFFF);
    for (int k = 0; k < 6; ++k)
        p.bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(link >> (8 * (5 - k)));
    char text[8];
    // Taken before bit 7 is set, so the text shows R as drawn; the checks come after, over the
    // bytes as written.
    std::snprintf(text, sizeof text, "%02X%02X%02X", p.bytes[0], p.bytes[1], p.bytes[2]);
    p.dongleText = text;
    p.bytes[0] |= 0x80;
    p.bytes[3] |= 0x80;
    p.rxCheck = static_cast<std::uint8_t>(p.bytes[0] ^ p.bytes[1] ^ p.bytes[2] ^ 0xFF);
    p.txCheck = static_cast<std::uint8_t>(p.bytes[3] ^ p.bytes[4] ^ p.bytes[5] ^ 0xFF);
    return p;
}

} // namespace console_std
