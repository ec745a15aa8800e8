#pragma once
// The link address one run writes into both devices: the receiver's RFID R and the
// transmitter's RFID T as six bytes b0..b5 (R in b0..b2, T in b3..b5, most
// significant first), bit 7 set in b0 and b3, with a check byte for each half.

#include <array>
#include <cstdint>
#include <string>

namespace console_std {

struct RfidPair {
    int rx = 0; // R
    int tx = 0; // T
    // b0..b5 as written, bit 7 set in b0 and b3.
    std::array<std::uint8_t, 6> bytes{};
    // b0 xor b1 xor b2 xor 0xFF, and the same over b3..b5.
    std::uint8_t rxCheck = 0;
    std::uint8_t txCheck = 0;
    // The receiver's RFID as drawn, six hex digits (edtMseDongleAddr).
    std::string dongleText;
};

// Whether two RFIDs are one on the devices, which see the top byte with bit 7 set.
constexpr bool sameRfidOnDevice(int a, int b) { return ((a ^ b) & 0x7FFFFF) == 0; }

// The pair for R and T as the numbering store's claim gave and recorded them.
// The claim never gives a unit's two devices one RFID: a T moved on here would
// be an RFID nothing recorded, which a later unit could be given as well.
RfidPair makeRfidPair(int r, int t);

} // namespace console_std
