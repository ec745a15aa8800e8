/*
 * Lists each command form the tool sends as a row of kCommandTable. A row holds its opcode, four
 * operand bytes that are either fixed or kVar for the sender to supply, whether an answer is read
 * back, which build sends it and a display name. commandRequest turns a Command and up to three
 * values into a CommandReport by filling the kVar slots in order. commandTableIsSound checks the
 * table at compile time, so a misplaced or out-of-order row, a wrong RF marker, an out-of-range
 * operand or more than three variables stops the build. A new command needs an enumerator and a
 * row at the same position.
 */
#pragma once
// The command set of the receiver and, through it, the transmitter: every opcode
// of both builds and every command form the consoles send, as data.

#include "devicelink/CommandReport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace devicelink {

namespace opcode {
inline constexpr std::uint8_t kPrepareEepromWrite = 0x01;
inline constexpr std::uint8_t kEepromRead = 0x03;
inline constexpr std::uint8_t kEepromWrite = 0x04;
inline constexpr std::uint8_t kRficRead = 0x06;
inline constexpr std::uint8_t kRficWrite = 0x07;
inline constexpr std::uint8_t kBind = 0x08;
inline constexpr std::uint8_t kBindStatus = 0x09;
inline constexpr std::uint8_t kQuery0A = 0x0A;
inline constexpr std::uint8_t kJumpToPor = 0x0E;
inline constexpr std::uint8_t kReloadParameter = 0x0F;
inline constexpr std::uint8_t kDirectRegWrite = 0x12;
inline constexpr std::uint8_t kDirectRegRead = 0x14; // also the special commands (14 FF AA n)
inline constexpr std::uint8_t kDeviceType = 0x17;
inline constexpr std::uint8_t kParameterWord = 0x19;
inline constexpr std::uint8_t kRfEepromWrite = 0x21;
inline constexpr std::uint8_t kRfIndexRegWrite = 0x22;
inline constexpr std::uint8_t kRfDirectRegWrite = 0x23;
inline constexpr std::uint8_t kRfEepromRead = 0x24;
inline constexpr std::uint8_t kRfIndexRegRead = 0x25;
inline constexpr std::uint8_t kRfDirectRegRead = 0x26;
inline constexpr std::uint8_t kRfRficWrite = 0x27;
inline constexpr std::uint8_t kRfRficRead = 0x28;
inline constexpr std::uint8_t kRfSensorWrite = 0x29;
inline constexpr std::uint8_t kRfSensorRead = 0x2A;
inline constexpr std::uint8_t kRfEnterAccess = 0x2B;
inline constexpr std::uint8_t kRfLeaveAccess = 0x2C;
inline constexpr std::uint8_t kRfSetupCpi = 0x2F;

// Opcodes the receiver relays to the transmitter.
inline constexpr std::uint8_t kFirstRf = 0x21;
inline constexpr std::uint8_t kLastRf = 0x2F;
// The range is inclusive, so 0x2D and 0x2E, which have no constant here, also count as relayed
// opcodes.
constexpr bool isRf(std::uint8_t op) { return op >= kFirstRf && op <= kLastRf; }
} // namespace opcode

// Special commands 14 FF AA n.
inline constexpr std::uint8_t kSpecialSelector = 0xFF;
inline constexpr std::uint8_t kSpecialLinkStatus = 1; // seven link bytes (RSSI threshold, serials, channels)
inline constexpr std::uint8_t kSpecialBindingStatus = 4; // byte 1 = 0xBB or 0x33 while the link is up
inline constexpr std::uint8_t kLinkUpMouse = 0xBB;
inline constexpr std::uint8_t kLinkUpKeyboard = 0x33;

// Transmitter direct register 0xFF: writing these values runs a function.
inline constexpr std::uint8_t kRfFunctionRegister = 0xFF;
inline constexpr std::uint8_t kRfFunctionJumpToPor = 0x3C;
inline constexpr std::uint8_t kRfFunctionFastReload = 0x3D;

// Set sends the request alone; SetGet also expects the answer to be read back into the report.
enum class Transfer : std::uint8_t { Set, SetGet };
// StandardOnly rows such as PrepareEepromWrite (01 07 08 05) match kStandardBuild, whose profile
// sets prepareEepromWrite.
enum class Builds : std::uint8_t { Both, StandardOnly, BindOnly };

// Each command form the tool sends. The enumerators index kCommandTable.
enum class Command : std::uint8_t {
    // Enumerator values start at 0 and rise by one in table order; moving one here without moving
    // its row fails the static_assert below.
    PrepareEepromWrite,
    EepromRead,
    EepromWrite,
    RficRead,
    RficWrite,
    // StartSoftBind, ClosePob and UpdateCustKey share opcode 0x08 and differ only in their fixed
    // operands: 00 01, 00 40 and 0B.
    StartSoftBind,
    ClosePob,
    UpdateCustKey,
    BindStatus,
    Query0A,
    JumpToPor,
    ReloadParameter,
    DirectRegWrite,
    DirectRegRead,
    // This form shares 0x14 with DirectRegRead; its fixed first operand 0xFF (kSpecialSelector) is
    // what marks the special form.
    SpecialCommand,
    DeviceType,
    ParameterWord,
    RfEepromWrite,
    RfIndexRegWrite,
    RfDirectRegWrite,
    RfEepromRead,
    RfIndexRegRead,
    RfDirectRegRead,
    RfRficWrite,
    RfRficRead,
    RfSensorWrite,
    RfSensorRead,
    // Both access forms use 0x2B; the third operand picks the variant, 0x33 without LED and 0xCC
    // with it.
    RfEnterAccessWithoutLed,
    RfEnterAccessWithLed,
    RfLeaveAccess,
    RfSetupCpi,
};

// An operand the sender supplies; any other value is fixed by the form.
inline constexpr std::int16_t kVar = -1;

// Operands are 16-bit so that kVar, which is -1, stays distinct from every byte value 0x00..0xFF.
struct CommandForm {
    Command id;
    std::uint8_t opcode;
    std::array<std::int16_t, kOperandCount> operands; // bytes 2..5
    Transfer transfer;
    Builds builds;
    std::string_view name;
};

// std::array deduces its element type and length from the rows, so the length grows with each
// added row.
inline constexpr std::array kCommandTable = {
    CommandForm{Command::PrepareEepromWrite, opcode::kPrepareEepromWrite, {0x07, 0x08, 0x05, 0}, Transfer::Set, Builds::StandardOnly, "prepare EEPROM word write"},
    CommandForm{Command::EepromRead, opcode::kEepromRead, {kVar, 0, 0, 0}, Transfer::SetGet, Builds::Both, "EEPROM word read"},
    CommandForm{Command::EepromWrite, opcode::kEepromWrite, {kVar, kVar, kVar, 0}, Transfer::Set, Builds::Both, "EEPROM word write"},
    CommandForm{Command::RficRead, opcode::kRficRead, {kVar, 0, 0, 0}, Transfer::SetGet, Builds::Both, "C_Rd_RFIC_XRC8820T"},
    CommandForm{Command::RficWrite, opcode::kRficWrite, {kVar, kVar, 0, 0}, Transfer::Set, Builds::Both, "C_Wrt_RFIC_XRC8820T"},
    CommandForm{Command::StartSoftBind, opcode::kBind, {0x00, 0x01, 0, 0}, Transfer::Set, Builds::Both, "start soft bind"},
    CommandForm{Command::ClosePob, opcode::kBind, {0x00, 0x40, 0, 0}, Transfer::SetGet, Builds::BindOnly, "ClosePOB"},
    CommandForm{Command::UpdateCustKey, opcode::kBind, {0x0B, 0, 0, 0}, Transfer::Set, Builds::Both, "Update Cust Key"},
    CommandForm{Command::BindStatus, opcode::kBindStatus, {0x00, 0, 0, 0}, Transfer::SetGet, Builds::Both, "bind status"},
    CommandForm{Command::Query0A, opcode::kQuery0A, {0x00, 0, 0, 0}, Transfer::SetGet, Builds::StandardOnly, "query after the bind status"},
    CommandForm{Command::JumpToPor, opcode::kJumpToPor, {0x55, 0xAA, 0xCC, 0}, Transfer::Set, Builds::Both, "C_JUMP_TO_POR"},
    CommandForm{Command::ReloadParameter, opcode::kReloadParameter, {0xCC, 0x33, 0x55, 0}, Transfer::Set, Builds::Both, "C_RELOAD_PARAMETER"},
    CommandForm{Command::DirectRegWrite, opcode::kDirectRegWrite, {kVar, kVar, 0, 0}, Transfer::Set, Builds::Both, "C_Wrt_Direct_Reg"},
    CommandForm{Command::DirectRegRead, opcode::kDirectRegRead, {kVar, 0, 0, 0}, Transfer::SetGet, Builds::Both, "C_Rd_Direct_Reg"},
    CommandForm{Command::SpecialCommand, opcode::kDirectRegRead, {kSpecialSelector, kRfMarker, kVar, 0}, Transfer::SetGet, Builds::Both, "special command"},
    CommandForm{Command::DeviceType, opcode::kDeviceType, {0x3C, 0x5A, kVar, 0}, Transfer::Set, Builds::Both, "device type"},
    CommandForm{Command::ParameterWord, opcode::kParameterWord, {kVar, kVar, kVar, 0}, Transfer::Set, Builds::BindOnly, "parameter word"},
    CommandForm{Command::RfEepromWrite, opcode::kRfEepromWrite, {kRfMarker, kVar, kVar, 0}, Transfer::Set, Builds::Both, "C_RF_Wrt_EEPROM"},
    CommandForm{Command::RfIndexRegWrite, opcode::kRfIndexRegWrite, {kRfMarker, kVar, kVar, 0}, Transfer::Set, Builds::Both, "C_RF_Wrt_Index_Reg"},
    CommandForm{Command::RfDirectRegWrite, opcode::kRfDirectRegWrite, {kRfMarker, kVar, kVar, 0}, Transfer::Set, Builds::Both, "C_RF_Wrt_Direct_Reg"},
    CommandForm{Command::RfEepromRead, opcode::kRfEepromRead, {kRfMarker, kVar, 0, 0}, Transfer::SetGet, Builds::Both, "C_RF_Rd_EEPROM"},
    CommandForm{Command::RfIndexRegRead, opcode::kRfIndexRegRead, {kRfMarker, kVar, 0, 0}, Transfer::SetGet, Builds::Both, "C_RF_Rd_Index_Reg"},
    CommandForm{Command::RfDirectRegRead, opcode::kRfDirectRegRead, {kRfMarker, kVar, 0, 0}, Transfer::SetGet, Builds::Both, "C_RF_Rd_Direct_Reg"},
    CommandForm{Command::RfRficWrite, opcode::kRfRficWrite, {kRfMarker, kVar, kVar, 0}, Transfer::Set, Builds::Both, "C_RF_Wrt_RFIC_XRC8820T"},
    CommandForm{Command::RfRficRead, opcode::kRfRficRead, {kRfMarker, kVar, 0, 0}, Transfer::SetGet, Builds::Both, "C_RF_Rd_RFIC_XRC8820T"},
    CommandForm{Command::RfSensorWrite, opcode::kRfSensorWrite, {kRfMarker, kVar, kVar, 0}, Transfer::Set, Builds::Both, "C_RF_Wrt_Sensor"},
    CommandForm{Command::RfSensorRead, opcode::kRfSensorRead, {kRfMarker, kVar, 0, 0}, Transfer::SetGet, Builds::Both, "C_RF_Rd_Sensor"},
    CommandForm{Command::RfEnterAccessWithoutLed, opcode::kRfEnterAccess, {kRfMarker, 0x5A, 0x33, 0}, Transfer::Set, Builds::Both, "C_RF_ENTER_ACCESS wo LED"},
    CommandForm{Command::RfEnterAccessWithLed, opcode::kRfEnterAccess, {kRfMarker, 0x5A, 0xCC, 0}, Transfer::Set, Builds::Both, "C_RF_ENTER_ACCESS w LED"},
    CommandForm{Command::RfLeaveAccess, opcode::kRfLeaveAccess, {kRfMarker, 0x00, 0x00, 0}, Transfer::Set, Builds::Both, "C_RF_LEAVE_ACCESS"},
    CommandForm{Command::RfSetupCpi, opcode::kRfSetupCpi, {kRfMarker, kVar, 0xCC, 0}, Transfer::Set, Builds::Both, "C_RF_SETUP_CPI"},
};

// Counts the kVar slots; commandTableIsSound caps the count at 3 because commandRequest has only
// v1, v2 and v3 to fill them.
constexpr std::size_t variableOperands(const CommandForm& f)
{
    std::size_t n = 0;
    for (auto v : f.operands)
        n += v == kVar ? 1 : 0;
    return n;
}

// This is used only in a static_assert, so every check below runs at compile time and a bad row
// never reaches a device.
constexpr bool commandTableIsSound()
{
    for (std::size_t i = 0; i < kCommandTable.size(); ++i) {
        const CommandForm& f = kCommandTable[i];
        if (static_cast<std::size_t>(f.id) != i)
            return false; // the enumerators index the table
        // Equal opcodes may follow each other, as the three 0x08 bind forms do.
        if (i > 0 && f.opcode < kCommandTable[i - 1].opcode)
            return false; // sorted by opcode
        // Only operand 0 is checked, so SpecialCommand can carry kRfMarker in its second operand
        // on receiver opcode 0x14 and still pass.
        if (opcode::isRf(f.opcode) != (f.operands[0] == kRfMarker))
            return false; // exactly the relayed opcodes carry the RF marker
        // Keeping operands within -1..0xFF means the cast in commandRequest never cuts a fixed
        // value.
        for (auto v : f.operands)
            if (v < kVar || v > 0xFF)
                return false;
        if (variableOperands(f) > 3)
            return false;
    }
    return true;
}
static_assert(commandTableIsSound());
// A table that stops before the RfSetupCpi row fails here, and so does a newly appended row until
// this check names its command.
static_assert(kCommandTable.back().id == Command::RfSetupCpi);

// This is valid for every enumerator because the checks above tie each one to its own row.
constexpr const CommandForm& commandForm(Command c) { return kCommandTable[static_cast<std::size_t>(c)]; }

// The request of a command form; v1, v2, v3 fill its variable operands in order.
constexpr CommandReport commandRequest(Command c, std::uint8_t v1 = 0, std::uint8_t v2 = 0, std::uint8_t v3 = 0)
{
    const CommandForm& f = commandForm(c);
    // Values beyond the form's kVar count are ignored and missing ones are 0; a form without any
    // kVar ignores all three.
    const std::uint8_t vars[3] = {v1, v2, v3};
    std::size_t next = 0;
    // The loop then writes all kOperandCount operand bytes, fixed or variable, over whatever this
    // one-argument overload left there.
    CommandReport r = commandRequest(f.opcode);
    for (std::size_t i = 0; i < kOperandCount; ++i)
        r.bytes[kFirstOperandByte + i] =
            f.operands[i] == kVar ? vars[next++] : static_cast<std::uint8_t>(f.operands[i]);
    return r;
}

// SpecialCommand's single kVar is its third operand, so v1 = 4 gives 14 FF AA 04. RfSetupCpi's
// kVar is its second operand, so v1 = 2 lands between the marker and the fixed 0xCC.
static_assert(commandRequest(Command::SpecialCommand, 4) == commandRequest(0x14, 0xFF, 0xAA, 0x04));
static_assert(commandRequest(Command::RfSetupCpi, 2) == commandRequest(0x2F, 0xAA, 0x02, 0xCC));

} // namespace devicelink
