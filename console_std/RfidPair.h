#pragma once
// The link address one run writes into both devices: the receiver's RFID R and the
// transmitter's RFID T as six bytes b0..b5 (R in b0..b2, T in b3..b5, most
// significant first), bit 7 set in b0 and b3, with a check byte for each half.

#include <array>
#include <cstdint>
#include <string>

namespace console_std {

struct RfidPair {
    int rx = 0; // R as drawn
    int tx = 0; // T, moved on when it equals R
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

// The first valid RFID above t in t's half of the 24-bit range, wrapping to the
// half's start; -1 when the half holds none other than t.
int nextValidRfidAfter(int t);

// The pair for R and T. A T that is R on the devices becomes the next valid RFID
// after it, never a number holding a reserved byte; -1 for T when there is none.
RfidPair makeRfidPair(int r, int t);

} // namespace console_std
