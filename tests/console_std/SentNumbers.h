#pragma once
// What one unit's run sent to its devices, read from the reports the receiver
// got: the RFIDs (bit 7 of the top byte cleared) and the serial numbers of which
// every byte went out; and the check that no number reached two units.

#include "devicelink/Opcodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stdtest {

struct Sent {
    std::optional<int> rxRfid, txRfid;
    std::optional<std::string> txSerial, rxSerial;
    bool passed = false;
    // Failed, and its serial numbers went to the next unit: such a unit is
    // mended and run again.
    bool failed = false;
    std::string how;
};

// sets: every report the receiver took (9 bytes each), in order.
inline Sent sentIn(const std::vector<std::vector<std::uint8_t>>& sets)
{
    std::map<int, int> txBytes; // transmitter EEPROM address -> byte
    std::map<int, int> rxWords; // receiver EEPROM word -> value
    for (const auto& b : sets) {
        if (b.size() < 5)
            continue;
        if (b[1] == devicelink::opcode::kRfEepromWrite)
            txBytes[b[3]] = b[4];
        else if (b[1] == devicelink::opcode::kEepromWrite)
            rxWords[b[2]] = b[3] * 256 + b[4];
    }
    auto rfid = [](const std::map<int, int>& m, std::array<int, 3> at, bool words) -> std::optional<int> {
        int v = 0;
        for (int a : at) {
            if (!m.count(a))
                return std::nullopt;
            v = v * 256 + (words ? m.at(a) >> 8 : m.at(a));
        }
        return v & 0x7FFFFF;
    };
    Sent s;
    s.txRfid = rfid(txBytes, {8, 9, 10}, false);
    if (!s.txRfid)
        s.txRfid = rfid(rxWords, {51, 52, 53}, true);
    s.rxRfid = rfid(txBytes, {12, 13, 14}, false);
    if (!s.rxRfid)
        s.rxRfid = rfid(rxWords, {0, 1, 2}, true);
    auto serial = [](const std::map<int, int>& m, int first, int last) -> std::optional<std::string> {
        std::string text;
        for (int a = first; a <= last; ++a) {
            if (!m.count(a))
                return std::nullopt;
            text += std::to_string(m.at(a)) + ".";
        }
        return text;
    };
    s.txSerial = serial(txBytes, 0x78, 0x7D);
    s.rxSerial = serial(rxWords, 60, 62);
    return s;
}

// No RFID reached two units' devices, in either role (a receiver's RFID is never
// another unit's transmitter's either; the devices read both in one space), and no
// serial number reached two units, but for a failed unit's, which goes to the
// next unit.
inline void expectNothingRepeats(const std::vector<Sent>& units)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Sent& u = units[i];
        if (u.rxRfid && u.txRfid) {
            EXPECT_NE(*u.rxRfid, *u.txRfid) << "the two RFIDs of " << u.how << " #" << i;
        }
        for (std::size_t j = i + 1; j < units.size(); ++j) {
            const Sent& a = units[i];
            const Sent& b = units[j];
            const std::string which = a.how + " #" + std::to_string(i) + " and " + b.how + " #" + std::to_string(j);
            auto differ = [&which](const auto& x, const auto& y, const char* what) {
                if (x && y) {
                    EXPECT_NE(*x, *y) << what << " of " << which;
                }
            };
            differ(a.rxRfid, b.rxRfid, "receiver RFID");
            differ(a.txRfid, b.txRfid, "transmitter RFID");
            differ(a.rxRfid, b.txRfid, "receiver RFID of the first as transmitter RFID of the second");
            differ(a.txRfid, b.rxRfid, "transmitter RFID of the first as receiver RFID of the second");
            if (a.failed)
                continue;
            differ(a.txSerial, b.txSerial, "transmitter serial number");
            differ(a.rxSerial, b.rxSerial, "receiver serial number");
        }
    }
}

} // namespace stdtest
