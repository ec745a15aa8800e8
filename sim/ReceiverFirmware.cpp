/*
 * Simulates the receiver's firmware behind the device link. set() takes one request, copies it
 * into a fixed Request and lets bind timing move on. It then drops any waiting answer and either
 * relays RF opcodes to the SimulatedTransmitter or runs the kHandlers entry for the opcode,
 * logging opcodes it does not know. Handlers change the EEPROM, the register arrays, the bind
 * state and the public counters, and those that answer call prepare(). prepare() stores one report
 * with a ready time, which get() hands out, repeatedly, until the next set or powerCycle. The
 * counted fault switches in Faults alter answers and writes along the way.
 */
#include "sim/ReceiverFirmware.h"

#include "devicelink/Opcodes.h"
#include "platform/Clock.h"
#include "sim/Logging.h"

#include <algorithm>

namespace sim {

namespace op = devicelink::opcode;
using devicelink::CommandReport;

namespace {
// The receiver checks the fixed operands of its commands that change state.
constexpr bool operandsMatch(std::span<const std::uint8_t> r, devicelink::Command c)
{
    // Each fixed operand, meaning one that is not kVar, must equal the request byte at
    // kFirstOperandByte plus its position.
    const devicelink::CommandForm& f = devicelink::commandForm(c);
    for (std::size_t i = 0; i < devicelink::kOperandCount; ++i)
        if (f.operands[i] != devicelink::kVar && r[devicelink::kFirstOperandByte + i] != f.operands[i])
            return false;
    return true;
}

// The signed difference keeps this right across a tick-count wrap: now 5 against at 0xFFFFFFF0 is
// a difference of 21, so it counts as reached.
bool reached(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; }

// For example, 0x12 gives 0x12ED: the byte, then its complement 0x12 ^ 0xFF.
std::uint16_t byteAndComplement(std::uint8_t v) { return static_cast<std::uint16_t>(v * 256 + (v ^ 0xFF)); }

// Receiver words a keyboard bind fills, and the keyboard's bytes it puts there.
constexpr std::array<int, 6> kKeyboardBindWords{43, 44, 45, 48, 49, 50};
// The word at position i of kKeyboardBindWords receives byte i with its complement.
constexpr std::array<std::uint8_t, 6> kKeyboardBindBytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
} // namespace

// set() searches this table in order and runs the first entry whose opcode matches.
const std::array<ReceiverFirmware::Entry, 14> ReceiverFirmware::kHandlers = {{
    {op::kPrepareEepromWrite, &ReceiverFirmware::prepareEepromWrite},
    {op::kEepromRead, &ReceiverFirmware::eepromRead},
    {op::kEepromWrite, &ReceiverFirmware::eepromWrite},
    {op::kRficRead, &ReceiverFirmware::rficRead},
    {op::kRficWrite, &ReceiverFirmware::rficWrite},
    {op::kBind, &ReceiverFirmware::bind},
    {op::kBindStatus, &ReceiverFirmware::bindStatus},
    {op::kQuery0A, &ReceiverFirmware::query0A},
    {op::kJumpToPor, &ReceiverFirmware::jumpToPor},
    {op::kReloadParameter, &ReceiverFirmware::reloadParameter},
    {op::kDirectRegWrite, &ReceiverFirmware::directWrite},
    {op::kDirectRegRead, &ReceiverFirmware::directReadOrSpecial},
    {op::kDeviceType, &ReceiverFirmware::deviceTypeCommand},
    {op::kParameterWord, &ReceiverFirmware::parameterWord},
}};

ReceiverFirmware::ReceiverFirmware(SimulatedTransmitter& transmitter, Faults& faults)
    : transmitter_(transmitter), faults_(faults)
{
    rficRegisters[1] = 0x03;
}

void ReceiverFirmware::powerCycle()
{
    // Only the waiting answer and the bind window go; the EEPROM, the registers, the IDs and the
    // counters keep their values.
    answer_.reset();
    bindOpen_ = false;
}

void ReceiverFirmware::set(std::span<const std::uint8_t> request)
{
    Request r{};
    // A shorter request leaves its remaining bytes zero, and a longer one is cut to the Request
    // size.
    std::copy_n(request.begin(), std::min(request.size(), r.size()), r.begin());
    // Advancing first records a bind that is already due before the new command can close the
    // window.
    advance();
    // A new request replaces whatever answer was waiting.
    answer_.reset();
    const std::uint8_t opcode = r[devicelink::kOpcodeByte];
    if (op::isRf(opcode)) {
        relay(r);
        return;
    }
    for (const Entry& e : kHandlers)
        if (e.opcode == opcode) {
            (this->*e.handler)(r);
            return;
        }
    qCDebug(lcSim) << "receiver ignores opcode" << opcode;
}

CommandReport ReceiverFirmware::get()
{
    advance();
    // The answer is not consumed, so every get from its ready time on returns the same report.
    if (answer_ && reached(platform::tickCount(), answerReadyAt_))
        return *answer_;
    return devicelink::emptyReport();
}

void ReceiverFirmware::prepare(std::uint8_t opcode, const std::array<std::uint8_t, 7>& data,
                               std::uint32_t delayMs, std::uint8_t ackOpcode, std::uint8_t ackAddress, bool isAck)
{
    CommandReport a;
    std::copy(data.begin(), data.end(), a.bytes.begin());
    if (isAck) {
        a[devicelink::kAckOpcodeByte] = ackOpcode;
        a[devicelink::kAckAddressByte] = ackAddress;
    }
    // Each withheld status uses up one count of the fault for this opcode and leaves the status
    // byte 0.
    a[devicelink::kStatusByte] = faults_.withholdStatus.take(opcode) ? 0x00 : devicelink::kValidStatus;
    answer_ = a;
    // For example, at tick 1000 with a 30 ms delay, get returns the answer from tick 1030 on.
    answerReadyAt_ = platform::tickCount() + delayMs;
}

// Time-driven state: the bind window completes or closes as time passes.
void ReceiverFirmware::advance()
{
    if (!bindOpen_)
        return;
    const std::uint32_t now = platform::tickCount();
    // A bind completes only with a target, a powered transmitter and bindDurationMs gone. Without
    // nextMouseId, mouse ID 7 becomes 8, and 255 wraps to 0.
    if (bindTarget != BindTarget::Nobody && transmitter_.powered && reached(now, bindStartedAt_ + bindDurationMs)) {
        bindOpen_ = false;
        paired = true;
        if (bindTarget == BindTarget::Mouse) {
            mouseId = nextMouseId.value_or(static_cast<std::uint8_t>(mouseId + 1));
        } else {
            keyboardId = nextKeyboardId.value_or(static_cast<std::uint8_t>(keyboardId + 1));
            for (std::size_t i = 0; i < kKeyboardBindWords.size(); ++i)
                eeprom[kKeyboardBindWords[i]] = byteAndComplement(kKeyboardBindBytes[i]);
        }
        qCDebug(lcSim) << "bind complete: mouse" << mouseId << "keyboard" << keyboardId;
    } else if (reached(now, bindStartedAt_ + bindWindowMs)) {
        bindOpen_ = false;
    }
}

void ReceiverFirmware::prepareEepromWrite(const Request& r)
{
    if (operandsMatch(r, devicelink::Command::PrepareEepromWrite))
        ++prepareWrites;
}

void ReceiverFirmware::eepromRead(const Request& r)
{
    const std::uint8_t address = r[2];
    // An address past the EEPROM prepares no answer, so get stays empty.
    if (address >= eeprom.size())
        return;
    std::uint16_t word = eeprom[address];
    // The inverted word, such as 0xED12 for 0x12ED, makes the read-back differ from what was
    // stored.
    if (faults_.corruptReadBacks.take(r[1]))
        word = static_cast<std::uint16_t>(~word);
    // The answer carries the high byte first, then the low byte.
    prepare(r[1], {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)});
}

void ReceiverFirmware::eepromWrite(const Request& r)
{
    const std::uint8_t address = r[2];
    if (address >= eeprom.size() || faults_.dropEepromWrites.take(r[1]))
        return;
    // Byte 3 becomes the high byte and byte 4 the low byte.
    eeprom[address] = static_cast<std::uint16_t>(r[3] * 256 + r[4]);
}

void ReceiverFirmware::rficRead(const Request& r) { prepare(r[1], {0x00, rficRegisters[r[2]]}); }

void ReceiverFirmware::rficWrite(const Request& r) { rficRegisters[r[2]] = r[3]; }

void ReceiverFirmware::bind(const Request& r)
{
    if (operandsMatch(r, devicelink::Command::StartSoftBind)) {
        bindOpen_ = true;
        bindStartedAt_ = platform::tickCount();
        // With no upcoming bind queued, the previous target stays.
        if (!upcomingBinds.empty()) {
            bindTarget = upcomingBinds.front();
            upcomingBinds.pop_front();
        }
        ++bindsStarted;
    } else if (operandsMatch(r, devicelink::Command::ClosePob)) {
        ++closePobs;
        // ClosePob answers with no data, only the status.
        prepare(r[1], {});
    } else if (operandsMatch(r, devicelink::Command::UpdateCustKey)) {
        ++custKeyUpdates;
    }
}

// The answer bytes are the channel, then the mouse ID, then the keyboard ID.
void ReceiverFirmware::bindStatus(const Request& r) { prepare(r[1], {channel, mouseId, keyboardId}); }

void ReceiverFirmware::query0A(const Request& r)
{
    ++queries0A;
    prepare(r[1], {});
}

void ReceiverFirmware::jumpToPor(const Request& r)
{
    if (!operandsMatch(r, devicelink::Command::JumpToPor))
        return;
    ++jumpToPors;
    bindOpen_ = false;
}

void ReceiverFirmware::reloadParameter(const Request& r)
{
    if (operandsMatch(r, devicelink::Command::ReloadParameter))
        ++reloads;
}

void ReceiverFirmware::directWrite(const Request& r) { directRegisters[r[2]] = r[3]; }

void ReceiverFirmware::directReadOrSpecial(const Request& r)
{
    // A request that does not carry SpecialCommand's fixed operands is a plain read of register
    // r[2].
    if (!operandsMatch(r, devicelink::Command::SpecialCommand)) {
        prepare(r[1], {directRegisters[r[2]]});
        return;
    }
    // Byte 4 chooses the special query; any other value prepares no answer.
    const std::uint8_t n = r[4];
    if (n == devicelink::kSpecialLinkStatus) {
        // While the link is up the mouse serial moves on with every query.
        if (linkUp())
            ++linkBytes[1];
        prepare(r[1], linkBytes);
    } else if (n == devicelink::kSpecialBindingStatus) {
        // The second byte is linkUpByte while the link is up, and zero otherwise.
        prepare(r[1], {0x00, linkUp() ? linkUpByte : std::uint8_t{0x00}});
    }
}

void ReceiverFirmware::deviceTypeCommand(const Request& r)
{
    if (operandsMatch(r, devicelink::Command::DeviceType))
        deviceType = r[4];
}

void ReceiverFirmware::parameterWord(const Request& r)
{
    // Word indexes past the table are ignored.
    if (r[2] < parameterWords.size())
        parameterWords[r[2]] = static_cast<std::uint16_t>(r[3] * 256 + r[4]);
}

void ReceiverFirmware::relay(const Request& r)
{
    // A request without the RF marker at byte 2 reaches neither the transmitter nor an answer.
    if (r[2] != devicelink::kRfMarker)
        return;
    const std::uint8_t opcode = r[1];
    // A dropped transmitter EEPROM write never reaches the transmitter, so neither a reply nor an
    // acknowledgement follows. A dead byte of -1 never matches, because r[3] holds 0 to 255.
    if (opcode == op::kRfEepromWrite
        && (faults_.dropTxEepromWrites.take(opcode) || r[3] == faults_.deadTxEepromByte))
        return;
    const SimulatedTransmitter::Reply reply = transmitter_.handle(opcode, r[3], r[4]);
    switch (reply.kind) {
    case SimulatedTransmitter::Reply::None:
        return;
    case SimulatedTransmitter::Reply::Value:
        // A value answer is one byte, inverted when a read-back fault hits, and ready after the
        // transmitter's reply delay.
        prepare(opcode,
                {faults_.corruptReadBacks.take(opcode) ? static_cast<std::uint8_t>(~reply.value) : reply.value},
                transmitter_.replyDelayMs);
        return;
    case SimulatedTransmitter::Reply::Ack:
        // The transmitter has already taken the write; only the acknowledgement is lost.
        if (faults_.ackNever.take(opcode))
            return;
        // Each echo fault uses up its own count and shifts its byte by one; opcode 0x21, for
        // example, is echoed as 0x22.
        prepare(opcode, {}, transmitter_.replyDelayMs + faults_.ackDelayMs,
                static_cast<std::uint8_t>(opcode + (faults_.ackEchoesOtherOpcode.take(opcode) ? 1 : 0)),
                static_cast<std::uint8_t>(r[3] + (faults_.ackEchoesOtherAddress.take(opcode) ? 1 : 0)), true);
        return;
    }
}

} // namespace sim
