#pragma once
// The command protocol to the receiver and, through it, the transmitter: the
// device state the console keeps and the command primitives with their retries,
// pauses and the command-failed flag. Each console owns one DeviceLink, made with
// its build's profile; no window is needed to use or test it.
//
// Failures are no exceptions: readers return -1, writers send nothing, and
// CommandFailed is set (never cleared here; the console clears it). The long
// retry loops (RF access, transmitter EEPROM byte writes) stop once the
// receiver's interface is gone (interfaceGone): no try could reach it.

#include "devicelink/CommandReport.h"
#include "devicelink/LinkProfile.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace devicelink {

struct VidPid {
    int vendorId = 0;
    int productId = 0;
    bool operator==(const VidPid&) const = default;
};

class DeviceLink {
public:
    explicit DeviceLink(const LinkProfile& profile = kBindBuild);
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    const LinkProfile& profile() const { return profile_; }

    // The connected receiver: its open interface (-1 none) and its IDs (0, 0 none).
    int DeviceHandle = -1;
    VidPid CurrentVidPid;
    // Tries of every command loop; fixed per build.
    const int CommandRetries;
    // Set to 1 by every failed primitive.
    std::uint8_t CommandFailed = 0;

    // The build's device-present test.
    bool devicePresent() const;
    // Closes the device handle when one is open and sets it to -1.
    void closeDevice();
    // A handle is open but its interface is gone (unplugged, reset) or dead (a
    // transfer timed out): the receiver must be searched for again.
    bool interfaceGone() const;
    // A transfer on the device handle ended by the kernel's time-out since the
    // flag was last cleared: the receiver stopped answering. Closing the handle
    // keeps the flag, so detection can still tell why the receiver went.
    bool receiverTimedOut() const { return timedOut_; }
    void clearReceiverTimedOut() { timedOut_ = false; }

    // The transfers of the HID layer on DeviceHandle with the build's timing, for
    // commands whose answers the caller reads itself.
    [[nodiscard]] bool setFeature(const CommandReport& report) const;
    [[nodiscard]] bool setGetFeature(CommandReport& report) const;
    [[nodiscard]] bool getFeature(CommandReport& report) const;

    // 01 opcode address operand3 operand4, set only; false without current IDs.
    bool SendCommand(std::uint8_t opcode, std::uint8_t address, std::uint8_t operand3, std::uint8_t operand4);
    // 01 19 index hi lo, sent once, neither answered nor verified; a refused send
    // sets CommandFailed.
    void WriteParameterWord(int index, std::uint16_t value);
    // Receiver EEPROM word write, verified by reading the word back.
    void WriteEepromWord(int address, std::uint16_t value);
    // Receiver EEPROM word: 0..0xFFFF, or -1 without a valid answer.
    [[nodiscard]] int ReadEepromWord(int address);
    // Transmitter-side read through the receiver: 0..0xFF, or -1.
    [[nodiscard]] int RfRead(std::uint8_t opcode, std::uint8_t address);
    // Transmitter-side write through the receiver; not answered.
    void RfWrite(std::uint8_t opcode, std::uint8_t address, std::uint8_t data);

    // RF ENTER ACCESS (with or without the transmitter's LED) and RF LEAVE ACCESS;
    // without a device nothing is sent and CommandFailed stays as it was.
    void RfEnterAccess(bool withLed);
    void RfLeaveAccess();
    // ENTER ACCESS without LED until the receiver acknowledges it, up to
    // CommandRetries attempts; CommandFailed when no attempt was acknowledged.
    bool RfAccess();
    // Transmitter EEPROM byte write, acknowledged or verified as the build does it.
    // The standard build's write makes three attempts of one write and up to 31
    // polls each; a poll counts only when it reads this write's acknowledgement.
    // The bind build's write fails (CommandFailed) unless its last write was
    // acknowledged or read back equal; an acknowledgement counts for its own write
    // only. In either build a call that ends with its byte in place leaves the
    // flag as it was, whatever its earlier tries set on their way.
    void RfEepromWrite(std::uint8_t address, std::uint8_t data);
    // The same, with the byte asked for once per outer pass (the engineering page
    // reads its data field anew); none refuses the write and fails it.
    using RfDataSource = std::function<std::optional<std::uint8_t>()>;
    void RfEepromWrite(std::uint8_t address, const RfDataSource& data);

private:
    // SendCommand's rule for any prepared request.
    bool sendReport(const CommandReport& report);
    // After a failed transfer: notes whether the kernel timed it out.
    bool noteFailure(bool ok) const;
    bool pollRfEepromWriteAck(std::uint8_t address);
    void rfEepromWriteVerified(std::uint8_t address, const RfDataSource& data);
    void rfEepromWritePolled(std::uint8_t address, std::uint8_t data);

    const LinkProfile profile_;
    mutable bool timedOut_ = false;
};

} // namespace devicelink
