#pragma once
// The receiver's firmware as tables: one handler per opcode over its 64-word
// EEPROM, parameter words, direct and RF chip registers and bind state; RF
// opcodes are relayed to the transmitter. A set stores the request and prepares
// the answer (possibly ready only later on the platform clock); a get returns
// the prepared answer once it is ready, else a report without 0xCC.

#include "devicelink/CommandReport.h"
#include "sim/Faults.h"
#include "sim/SimulatedTransmitter.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace sim {

// Who presses bind keys while the receiver's bind window is open.
enum class BindTarget : std::uint8_t { Nobody, Mouse, Keyboard };

class ReceiverFirmware {
public:
    ReceiverFirmware(SimulatedTransmitter& transmitter, Faults& faults);

    // One set transfer (at most nine bytes are looked at; missing ones count as 0).
    void set(std::span<const std::uint8_t> request);
    // One get transfer: the prepared answer, or "no answer yet".
    devicelink::CommandReport get();
    // Forgets what lives in RAM (prepared answer, bind window), as a power cycle does.
    void powerCycle();

    SimulatedTransmitter& transmitter() { return transmitter_; }

    std::array<std::uint16_t, 64> eeprom{};
    std::array<std::uint16_t, 4> parameterWords{};
    std::array<std::uint8_t, 256> directRegisters{};
    std::array<std::uint8_t, 256> rficRegisters{};
    std::uint8_t deviceType = 0;

    // Bind status: channel (valid in 2..0x52), the IDs of the bound mouse and keyboard.
    std::uint8_t channel = 0x20;
    std::uint8_t mouseId = 0x21;
    std::uint8_t keyboardId = 0x42;
    // The transmitter is bound to this receiver (the link can come up).
    bool paired = true;
    // A bind started with 08 00 01 completes this long after the start, when the
    // transmitter is on and someone presses its bind keys; the window closes
    // unbound after bindWindowMs.
    BindTarget bindTarget = BindTarget::Mouse;
    // Who binds at each of the next bind starts (a mouse, then a keyboard, ...);
    // each start takes the first into bindTarget.
    std::deque<BindTarget> upcomingBinds;
    std::uint32_t bindDurationMs = 3000;
    std::uint32_t bindWindowMs = 30000;
    // IDs a successful bind gives; unset means the old ID plus one.
    std::optional<std::uint8_t> nextMouseId;
    std::optional<std::uint8_t> nextKeyboardId;
    bool bindWindowOpen() const { return bindOpen_; }
    int bindsStarted = 0;

    // Special command 1: RSSI threshold, mouse serial (changes with each query
    // while the link is up), keyboard serial, current, RSSI and bind channel
    // index, good channel count.
    std::array<std::uint8_t, 7> linkBytes{0x50, 0x00, 0x00, 0x03, 0x05, 0x07, 0x10};
    // Special command 4, byte 1 while the link is up.
    std::uint8_t linkUpByte = 0xBB;
    bool linkUp() const { return transmitter_.powered && paired; }

    // Counters of the commands that only act inside the receiver.
    int prepareWrites = 0;
    int closePobs = 0;
    int custKeyUpdates = 0;
    int jumpToPors = 0;
    int reloads = 0;
    int queries0A = 0;

private:
    using Request = std::array<std::uint8_t, devicelink::kReportSize>;
    using Handler = void (ReceiverFirmware::*)(const Request&);
    struct Entry {
        std::uint8_t opcode;
        Handler handler;
    };
    static const std::array<Entry, 14> kHandlers;

    void prepare(std::uint8_t opcode, const std::array<std::uint8_t, 7>& data, std::uint32_t delayMs = 0,
                 std::uint8_t ackOpcode = 0, std::uint8_t ackAddress = 0, bool isAck = false);
    void advance();

    void prepareEepromWrite(const Request& r);
    void eepromRead(const Request& r);
    void eepromWrite(const Request& r);
    void rficRead(const Request& r);
    void rficWrite(const Request& r);
    void bind(const Request& r);
    void bindStatus(const Request& r);
    void query0A(const Request& r);
    void jumpToPor(const Request& r);
    void reloadParameter(const Request& r);
    void directWrite(const Request& r);
    void directReadOrSpecial(const Request& r);
    void deviceTypeCommand(const Request& r);
    void parameterWord(const Request& r);
    void relay(const Request& r);

    SimulatedTransmitter& transmitter_;
    Faults& faults_;
    std::optional<devicelink::CommandReport> answer_;
    std::uint32_t answerReadyAt_ = 0;
    bool bindOpen_ = false;
    std::uint32_t bindStartedAt_ = 0;
};

} // namespace sim
