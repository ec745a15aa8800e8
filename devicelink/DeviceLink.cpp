#include "devicelink/DeviceLink.h"

#include "devicelink/HidDevices.h"
#include "devicelink/Logging.h"
#include "devicelink/Opcodes.h"
#include "platform/Clock.h"
#include "platform/HidTransport.h"

namespace devicelink {

DeviceLink::DeviceLink(const LinkProfile& profile)
    : CommandRetries(profile.commandRetries), profile_(profile)
{
}

bool DeviceLink::devicePresent() const
{
    if (profile_.presence == PresenceTest::VidPid)
        return CurrentVidPid.vendorId != 0 && CurrentVidPid.productId != 0;
    return DeviceHandle != -1;
}

void DeviceLink::closeDevice()
{
    if (DeviceHandle != -1)
        platform::hidTransport().close(DeviceHandle);
    DeviceHandle = -1;
}

bool DeviceLink::interfaceGone() const
{
    if (DeviceHandle == -1)
        return false;
    platform::HidAttributes attributes;
    return !platform::hidTransport().attributes(DeviceHandle, attributes);
}

bool DeviceLink::noteFailure(bool ok) const
{
    if (!ok && DeviceHandle != -1 && !timedOut_ && platform::hidTransport().timedOut(DeviceHandle)) {
        timedOut_ = true;
        qCWarning(lcDeviceLink) << "the receiver stopped answering: its transfers time out";
    }
    return ok;
}

bool DeviceLink::setFeature(const CommandReport& report) const
{
    return noteFailure(HidSetFeature(DeviceHandle, report, profile_.hid));
}

bool DeviceLink::setGetFeature(CommandReport& report) const
{
    return noteFailure(HidSetGetFeature(DeviceHandle, report, profile_.hid));
}

bool DeviceLink::getFeature(CommandReport& report) const
{
    return noteFailure(HidGetFeature(DeviceHandle, report, profile_.hid));
}

bool DeviceLink::SendCommand(std::uint8_t opcode, std::uint8_t address, std::uint8_t operand3,
                             std::uint8_t operand4)
{
    return sendReport(commandRequest(opcode, address, operand3, operand4));
}

bool DeviceLink::sendReport(const CommandReport& report)
{
    if (CurrentVidPid.vendorId == 0 || CurrentVidPid.productId == 0)
        return false;
    return setFeature(report);
}

void DeviceLink::WriteParameterWord(int index, std::uint16_t value)
{
    platform::processMessages();
    if (!devicePresent()) {
        CommandFailed = 1;
        return;
    }
    // Sent once, never read back; a send the receiver refused still leaves the
    // product unconfigured, so it counts as a failed command like any other.
    if (!SendCommand(opcode::kParameterWord, static_cast<std::uint8_t>(index),
                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)))
        CommandFailed = 1;
}

void DeviceLink::WriteEepromWord(int address, std::uint16_t value)
{
    platform::processMessages();
    if (!devicePresent()) {
        CommandFailed = 1;
        return;
    }
    if (profile_.prepareEepromWrite)
        (void)sendReport(commandRequest(Command::PrepareEepromWrite));
    const auto addr = static_cast<std::uint8_t>(address);
    for (int tries = 0; tries < CommandRetries; ++tries) {
        if (!SendCommand(opcode::kEepromWrite, addr, static_cast<std::uint8_t>(value >> 8),
                         static_cast<std::uint8_t>(value & 0xFF))) {
            CommandFailed = 1;
            return;
        }
        platform::sleepMs(timing::kEepromReadBackDelayMs);
        // A failed read-back (-1) compares as 0xFFFF, so a write of 0xFFFF ends
        // here; the failed read has already set CommandFailed.
        if (static_cast<std::uint16_t>(ReadEepromWord(address) & 0xFFFF) == value)
            return;
    }
    qCInfo(lcDeviceLink) << "device refused: EEPROM word" << address << "does not read back as written";
    CommandFailed = 1;
}

int DeviceLink::ReadEepromWord(int address)
{
    if (!devicePresent()) {
        CommandFailed = 1;
        return -1;
    }
    for (int tries = 0; tries < CommandRetries; ++tries) {
        CommandReport report = commandRequest(Command::EepromRead, static_cast<std::uint8_t>(address));
        if (!setGetFeature(report)) {
            CommandFailed = 1;
            return -1;
        }
        platform::processMessages();
        if (hasValidStatus(report.span()))
            return answerWord(report.span());
    }
    CommandFailed = 1;
    return -1;
}

int DeviceLink::RfRead(std::uint8_t opcode, std::uint8_t address)
{
    const std::uint32_t start = platform::tickCount();
    if (!devicePresent()) {
        CommandFailed = 1;
        return -1;
    }
    for (int tries = 0; tries < CommandRetries; ++tries) {
        CommandReport report = rfRequest(opcode, address);
        // A failed exchange leaves the status byte of the request (0) in place.
        (void)setGetFeature(report);
        platform::processMessages();
        const bool last = platform::tickCount() - start > timing::kRfReadLimitMs;
        if (hasValidStatus(report.span()))
            return report[0];
        if (last)
            break;
    }
    CommandFailed = 1;
    return -1;
}

void DeviceLink::RfWrite(std::uint8_t opcode, std::uint8_t address, std::uint8_t data)
{
    platform::sleepMs(timing::kRfWritePauseMs);
    if (!devicePresent()) {
        CommandFailed = 1;
        return;
    }
    if (!setFeature(rfRequest(opcode, address, data)))
        CommandFailed = 1;
}

void DeviceLink::RfEnterAccess(bool withLed)
{
    if (!devicePresent())
        return;
    const CommandReport r =
        commandRequest(withLed ? Command::RfEnterAccessWithLed : Command::RfEnterAccessWithoutLed);
    RfWrite(r[kOpcodeByte], r[3], r[4]);
}

void DeviceLink::RfLeaveAccess()
{
    if (!devicePresent())
        return;
    const CommandReport r = commandRequest(Command::RfLeaveAccess);
    RfWrite(r[kOpcodeByte], r[3], r[4]);
}

bool DeviceLink::RfAccess()
{
    bool accessOk = false;
    for (int pass = 0; pass < CommandRetries && !accessOk && !interfaceGone(); ++pass) {
        RfEnterAccess(false);
        platform::sleepMs(timing::kAccessSettleMs);
        for (int poll = 0; poll < CommandRetries; ++poll) {
            platform::sleepMs(timing::kAccessPollGapMs);
            CommandReport answer = emptyReport();
            const bool read = getFeature(answer);
            platform::processMessages();
            if (read && hasValidStatus(answer.span())) {
                accessOk = true;
                break;
            }
        }
    }
    if (!accessOk)
        CommandFailed = 1;
    return accessOk;
}

void DeviceLink::RfEepromWrite(std::uint8_t address, std::uint8_t data)
{
    if (profile_.rfEepromWrite == RfEepromWriteStyle::PolledAttempts)
        rfEepromWritePolled(address, data);
    else
        rfEepromWriteVerified(address, [data] { return std::optional<std::uint8_t>(data); });
}

void DeviceLink::RfEepromWrite(std::uint8_t address, const RfDataSource& data)
{
    if (profile_.rfEepromWrite == RfEepromWriteStyle::VerifiedWithAccess) {
        rfEepromWriteVerified(address, data);
        return;
    }
    if (const auto byte = data())
        rfEepromWritePolled(address, *byte);
    else
        CommandFailed = 1;
}

bool DeviceLink::pollRfEepromWriteAck(std::uint8_t address)
{
    for (int poll = 0; poll < timing::kAckPolls; ++poll) {
        CommandReport answer = emptyReport();
        if (getFeature(answer)) {
            platform::processMessages();
            if (isRfWriteAck(answer.span(), opcode::kRfEepromWrite, address))
                return true;
        }
        platform::sleepMs(timing::kAckPollGapMs);
    }
    return false;
}

void DeviceLink::rfEepromWriteVerified(std::uint8_t address, const RfDataSource& dataSource)
{
    // Failed reads and access runs inside set CommandFailed on their way; a call
    // that ends with its byte in place reports the flag as it found it.
    const std::uint8_t failedBefore = CommandFailed;
    // Whether the latest write arrived: acknowledged, or read back equal. An
    // acknowledgement counts for its own write only, never for a later pass.
    bool lastWriteGood = false;
    for (int outer = 1; outer <= CommandRetries; ++outer) {
        const std::optional<std::uint8_t> data = dataSource();
        if (!data) {
            qCInfo(lcDeviceLink) << "transmitter EEPROM write refused: the data is no byte";
            lastWriteGood = false;
            break;
        }
        // Once a read-back differed, the pass re-enters access and writes again,
        // even when a later read-back of the same write matched.
        bool mismatch = false;
        for (int middle = 1; middle <= CommandRetries; ++middle) {
            // A receiver that went takes no pass more: each would fail, some
            // twenty seconds of them for one byte.
            if (interfaceGone()) {
                lastWriteGood = false;
                mismatch = false;
                break;
            }
            RfWrite(opcode::kRfEepromWrite, address, *data);
            platform::sleepMs(timing::kAckFirstPollDelayMs);
            lastWriteGood = pollRfEepromWriteAck(address);
            if (lastWriteGood)
                break;
            for (int read = 0; read < CommandRetries; ++read) {
                const int value = RfRead(opcode::kRfEepromRead, address);
                platform::sleepMs(timing::kRfReadBackGapMs);
                if (value == *data) {
                    lastWriteGood = true;
                    break;
                }
                mismatch = true;
            }
            if (!mismatch)
                break;
            (void)RfAccess();
        }
        if (!mismatch)
            break;
    }
    if (lastWriteGood) {
        CommandFailed = failedBefore;
        return;
    }
    qCInfo(lcDeviceLink) << "device refused: transmitter EEPROM byte" << address
                         << "neither acknowledged nor read back";
    CommandFailed = 1;
}

void DeviceLink::rfEepromWritePolled(std::uint8_t address, std::uint8_t data)
{
    // A refused send or a failed read-back between the polls sets CommandFailed
    // on its way; once a later try is acknowledged the byte is in place, and the
    // call reports the flag as it found it.
    const std::uint8_t failedBefore = CommandFailed;
    // A receiver that went takes no attempt or poll more: each would fail.
    for (int attempt = 0; attempt < timing::kPolledAttempts && !interfaceGone(); ++attempt) {
        RfWrite(opcode::kRfEepromWrite, address, data);
        platform::sleepMs(timing::kPolledFirstPollDelayMs);
        for (int poll = 0; poll < timing::kPolledPolls && !interfaceGone(); ++poll) {
            platform::processMessages();
            CommandReport answer = emptyReport();
            // Only the acknowledgement of this very write ends it: an answer still
            // held from an earlier command says nothing about this byte.
            if (getFeature(answer) && isRfWriteAck(answer.span(), opcode::kRfEepromWrite, address)) {
                CommandFailed = failedBefore;
                return;
            }
            (void)RfRead(opcode::kRfEepromRead, address);
        }
    }
    CommandFailed = 1;
}

} // namespace devicelink
