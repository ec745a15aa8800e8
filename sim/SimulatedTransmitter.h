#pragma once
// The transmitter (mouse or keyboard) behind the receiver's RF link, as firmware
// tables: its 128-byte EEPROM, index, direct, sensor and RF chip registers, the
// access state and the CPI level, with one handler per RF opcode.

#include <array>
#include <cstdint>

namespace sim {

class SimulatedTransmitter {
public:
    // What the transmitter sends back over RF for one relayed command.
    struct Reply {
        enum Kind : std::uint8_t { None, Value, Ack };
        Kind kind = None;
        std::uint8_t value = 0;
    };

    SimulatedTransmitter();

    // A command the receiver relays: opcode 0x21..0x2F with its address and data.
    Reply handle(std::uint8_t opcode, std::uint8_t address, std::uint8_t data);

    std::array<std::uint8_t, 128> eeprom{};
    std::array<std::uint8_t, 256> indexRegisters{};
    std::array<std::uint8_t, 256> directRegisters{};
    std::array<std::uint8_t, 256> sensorRegisters{};
    std::array<std::uint8_t, 256> rficRegisters{};

    bool powered = true;
    // Time from the relayed request to the reply being ready at the receiver.
    std::uint32_t replyDelayMs = 2;
    // EEPROM writes are taken only while access is entered.
    bool inAccess = false;
    bool ledOn = false;
    std::uint8_t cpiLevel = 0;
    int jumpToPorCount = 0;
    int fastReloadCount = 0;
    int eepromWrites = 0;

private:
    using Handler = Reply (SimulatedTransmitter::*)(std::uint8_t address, std::uint8_t data);
    struct Entry {
        std::uint8_t opcode;
        Handler handler;
    };
    static const std::array<Entry, 13> kHandlers;

    Reply eepromWrite(std::uint8_t address, std::uint8_t data);
    Reply eepromRead(std::uint8_t address, std::uint8_t);
    Reply indexWrite(std::uint8_t reg, std::uint8_t data);
    Reply indexRead(std::uint8_t reg, std::uint8_t);
    Reply directWrite(std::uint8_t reg, std::uint8_t data);
    Reply directRead(std::uint8_t reg, std::uint8_t);
    Reply rficWrite(std::uint8_t reg, std::uint8_t data);
    Reply rficRead(std::uint8_t reg, std::uint8_t);
    Reply sensorWrite(std::uint8_t reg, std::uint8_t data);
    Reply sensorRead(std::uint8_t reg, std::uint8_t);
    Reply enterAccess(std::uint8_t key, std::uint8_t led);
    Reply leaveAccess(std::uint8_t, std::uint8_t);
    Reply setupCpi(std::uint8_t level, std::uint8_t check);
};

} // namespace sim
