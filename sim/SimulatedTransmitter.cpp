/*
 * Models the transmitter's side of relayed RF commands. handle looks the opcode up in a fixed
 * table and calls the matching member, which returns a Reply of kind None, Value or Ack. An
 * unpowered transmitter, an unknown opcode, an out-of-range EEPROM address, a wrong key or a wrong
 * check byte all give None. EEPROM writes need access entered first through enterAccess;
 * leaveAccess or a jump-to-POR write clears it again.
 */
#include "sim/SimulatedTransmitter.h"

#include "devicelink/Opcodes.h"

namespace sim {

namespace op = devicelink::opcode;
using Reply = SimulatedTransmitter::Reply;

namespace {
// enterAccess needs kAccessKey and setupCpi needs kCpiCheck, or they answer None and change
// nothing. kLedOn only decides whether the LED comes on.
constexpr std::uint8_t kAccessKey = 0x5A;
constexpr std::uint8_t kLedOn = 0xCC;
constexpr std::uint8_t kCpiCheck = 0xCC;
// The optical sensor the default mouse carries reports this in its register 0.
constexpr std::uint8_t kSensorId = 0x11;

Reply value(std::uint8_t v) { return {Reply::Value, v}; }
constexpr Reply kAck{Reply::Ack, 0};
constexpr Reply kNone{};
} // namespace

const std::array<SimulatedTransmitter::Entry, 13> SimulatedTransmitter::kHandlers = {{
    {op::kRfEepromWrite, &SimulatedTransmitter::eepromWrite},
    {op::kRfIndexRegWrite, &SimulatedTransmitter::indexWrite},
    {op::kRfDirectRegWrite, &SimulatedTransmitter::directWrite},
    {op::kRfEepromRead, &SimulatedTransmitter::eepromRead},
    {op::kRfIndexRegRead, &SimulatedTransmitter::indexRead},
    {op::kRfDirectRegRead, &SimulatedTransmitter::directRead},
    {op::kRfRficWrite, &SimulatedTransmitter::rficWrite},
    {op::kRfRficRead, &SimulatedTransmitter::rficRead},
    {op::kRfSensorWrite, &SimulatedTransmitter::sensorWrite},
    {op::kRfSensorRead, &SimulatedTransmitter::sensorRead},
    {op::kRfEnterAccess, &SimulatedTransmitter::enterAccess},
    {op::kRfLeaveAccess, &SimulatedTransmitter::leaveAccess},
    {op::kRfSetupCpi, &SimulatedTransmitter::setupCpi},
}};

SimulatedTransmitter::SimulatedTransmitter()
{
    // The EEPROM starts with every byte 0xFF. The sensor's register 0 holds kSensorId; all other
    // registers start at 0.
    eeprom.fill(0xFF);
    sensorRegisters[0] = kSensorId;
}

Reply SimulatedTransmitter::handle(std::uint8_t opcode, std::uint8_t address, std::uint8_t data)
{
    if (!powered)
        return kNone;
    // A linear scan of the 13 entries; the first matching opcode wins.
    for (const Entry& e : kHandlers)
        if (e.opcode == opcode)
            return (this->*e.handler)(address, data);
    return kNone;
}

Reply SimulatedTransmitter::eepromWrite(std::uint8_t address, std::uint8_t data)
{
    // The address is a byte but the EEPROM holds 128 bytes, so 0x80..0xFF are refused with None.
    // Without access nothing is written or counted.
    if (!inAccess || address >= eeprom.size())
        return kNone;
    eeprom[address] = data;
    ++eepromWrites;
    return kAck;
}

Reply SimulatedTransmitter::eepromRead(std::uint8_t address, std::uint8_t)
{
    // Reads need no access; addresses of 128 and above give None.
    if (address >= eeprom.size())
        return kNone;
    return value(eeprom[address]);
}

Reply SimulatedTransmitter::indexWrite(std::uint8_t reg, std::uint8_t data)
{
    // The register arrays have 256 entries, so any byte address is in range.
    indexRegisters[reg] = data;
    return kAck;
}

Reply SimulatedTransmitter::indexRead(std::uint8_t reg, std::uint8_t) { return value(indexRegisters[reg]); }

Reply SimulatedTransmitter::directWrite(std::uint8_t reg, std::uint8_t data)
{
    // The two function codes written to the function register act as commands and are not stored.
    // Jump-to-POR also drops access and the LED; fast reload is only counted. Any other value
    // written to that register is stored.
    if (reg == devicelink::kRfFunctionRegister && data == devicelink::kRfFunctionJumpToPor) {
        ++jumpToPorCount;
        inAccess = false;
        ledOn = false;
        return kAck;
    }
    if (reg == devicelink::kRfFunctionRegister && data == devicelink::kRfFunctionFastReload) {
        ++fastReloadCount;
        return kAck;
    }
    directRegisters[reg] = data;
    return kAck;
}

Reply SimulatedTransmitter::directRead(std::uint8_t reg, std::uint8_t) { return value(directRegisters[reg]); }

Reply SimulatedTransmitter::rficWrite(std::uint8_t reg, std::uint8_t data)
{
    rficRegisters[reg] = data;
    return kAck;
}

Reply SimulatedTransmitter::rficRead(std::uint8_t reg, std::uint8_t) { return value(rficRegisters[reg]); }

Reply SimulatedTransmitter::sensorWrite(std::uint8_t reg, std::uint8_t data)
{
    sensorRegisters[reg] = data;
    return kAck;
}

Reply SimulatedTransmitter::sensorRead(std::uint8_t reg, std::uint8_t) { return value(sensorRegisters[reg]); }

Reply SimulatedTransmitter::enterAccess(std::uint8_t key, std::uint8_t led)
{
    if (key != kAccessKey)
        return kNone;
    inAccess = true;
    // Any LED byte other than kLedOn still enters access, with the LED off.
    ledOn = led == kLedOn;
    return kAck;
}

Reply SimulatedTransmitter::leaveAccess(std::uint8_t, std::uint8_t)
{
    inAccess = false;
    ledOn = false;
    return kAck;
}

Reply SimulatedTransmitter::setupCpi(std::uint8_t level, std::uint8_t check)
{
    // A wrong check byte leaves the level unchanged.
    if (check != kCpiCheck)
        return kNone;
    cpiLevel = level;
    return kAck;
}

} // namespace sim
