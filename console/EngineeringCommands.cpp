#include "console/EngineeringCommands.h"

#include "console/ConsoleLog.h"
#include "devicelink/Opcodes.h"
#include "platform/Clock.h"
#include "skin/HexText.h"

namespace console {

using devicelink::Command;
using devicelink::CommandReport;
using devicelink::DeviceLink;
namespace timing = devicelink::timing;

std::optional<std::uint8_t> operandByte(std::int32_t value)
{
    if (value < 0 || value > 0xFF)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

QString rfReadText(int value)
{
    return QStringLiteral("%1").arg(static_cast<std::uint32_t>(value), 2, 16, QLatin1Char('0')).toUpper();
}

QString registerByteText(std::uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString specialAnswerText(std::uint8_t value)
{
    return value == 0 ? QStringLiteral("00") : skin::FormatHexValue(value);
}

namespace {

bool hasHandle(const DeviceLink& link) { return link.DeviceHandle != -1; }

void sendOnce(DeviceLink& link, const CommandReport& report)
{
    if (!hasHandle(link))
        return;
    if (!link.setFeature(report))
        link.CommandFailed = 1;
}

// Exchanges until a valid answer; the pause and the message pump follow each try.
std::optional<CommandReport> exchangeUntilValid(DeviceLink& link, const CommandReport& request,
                                                std::uint32_t pauseMs)
{
    for (int tries = 0; tries < link.CommandRetries; ++tries) {
        CommandReport report = request;
        const bool ok = link.setGetFeature(report);
        if (pauseMs > 0)
            platform::sleepMs(pauseMs);
        platform::processMessages();
        if (ok && devicelink::hasValidStatus(report.span()))
            return report;
    }
    link.CommandFailed = 1;
    return std::nullopt;
}

} // namespace

void jumpToPor(DeviceLink& link) { sendOnce(link, devicelink::commandRequest(Command::JumpToPor)); }

void reloadParameter(DeviceLink& link) { sendOnce(link, devicelink::commandRequest(Command::ReloadParameter)); }

std::optional<std::uint8_t> readDirectRegister(DeviceLink& link, std::uint8_t address)
{
    if (!hasHandle(link))
        return std::nullopt;
    const auto answer = exchangeUntilValid(link, devicelink::commandRequest(Command::DirectRegRead, address),
                                           link.profile().registerReadPauseMs);
    if (!answer)
        return std::nullopt;
    return (*answer)[0];
}

std::optional<std::uint8_t> readRficRegister(DeviceLink& link, std::uint8_t reg)
{
    if (!hasHandle(link))
        return std::nullopt;
    const auto answer = exchangeUntilValid(link, devicelink::commandRequest(Command::RficRead, reg),
                                           link.profile().rficReadPauseMs);
    if (!answer)
        return std::nullopt;
    return (*answer)[1];
}

void writeDirectRegister(DeviceLink& link, std::uint8_t address, std::uint8_t data)
{
    if (!hasHandle(link))
        return;
    (void)link.setFeature(devicelink::commandRequest(Command::DirectRegWrite, address, data));
}

void writeRficRegister(DeviceLink& link, std::uint8_t reg, std::uint8_t data)
{
    if (!hasHandle(link))
        return;
    const CommandReport request = devicelink::commandRequest(Command::RficWrite, reg, data);
    for (int tries = 0; tries < link.CommandRetries; ++tries) {
        const bool sent = link.setFeature(request);
        platform::sleepMs(link.profile().rficWritePauseMs);
        platform::processMessages();
        if (sent)
            return;
    }
}

std::optional<SpecialAnswer> specialCommand(DeviceLink& link, std::uint8_t n)
{
    if (!hasHandle(link))
        return std::nullopt;
    for (int tries = 0; tries < link.CommandRetries; ++tries) {
        CommandReport report = devicelink::commandRequest(Command::SpecialCommand, n);
        if (!link.setGetFeature(report))
            return std::nullopt;
        if (link.profile().registerReadPauseMs > 0)
            platform::sleepMs(link.profile().registerReadPauseMs);
        platform::processMessages();
        if (devicelink::hasValidStatus(report.span())) {
            SpecialAnswer answer;
            std::copy_n(report.bytes.begin(), answer.size(), answer.begin());
            return answer;
        }
    }
    return std::nullopt;
}

namespace {

bool pollAcknowledgement(DeviceLink& link, std::uint8_t address)
{
    for (int poll = 0; poll < timing::kAckPolls; ++poll) {
        CommandReport answer = devicelink::emptyReport();
        if (link.getFeature(answer)) {
            platform::processMessages();
            if (devicelink::isRfWriteAck(answer.span(), devicelink::opcode::kRfEepromWrite, address))
                return true;
        }
        platform::sleepMs(timing::kAckPollGapMs);
    }
    return false;
}

} // namespace

void rfEepromByteWrite(DeviceLink& link, std::uint8_t address,
                       const std::function<std::optional<std::uint8_t>()>& readData)
{
    // Failed reads and access runs inside set CommandFailed on their way; a call
    // that ends with its byte in place reports the flag as it found it.
    const std::uint8_t failedBefore = link.CommandFailed;
    // Whether the latest write arrived: acknowledged, or read back equal. An
    // acknowledgement counts for its own write only.
    bool lastWriteGood = false;
    for (int outer = 1; outer <= link.CommandRetries; ++outer) {
        const std::optional<std::uint8_t> data = readData();
        if (!data) {
            qCInfo(lcConsole) << "RF EEPROM write refused: the data is no byte";
            lastWriteGood = false;
            break;
        }
        // Once a read-back differed, the pass re-enters access and writes again,
        // even when a later read-back of the same write matched.
        bool mismatch = false;
        for (int middle = 1; middle <= link.CommandRetries; ++middle) {
            link.RfWrite(devicelink::opcode::kRfEepromWrite, address, *data);
            platform::sleepMs(timing::kAckFirstPollDelayMs);
            lastWriteGood = pollAcknowledgement(link, address);
            if (lastWriteGood)
                break;
            for (int read = 0; read < link.CommandRetries; ++read) {
                const int value = link.RfRead(devicelink::opcode::kRfEepromRead, address);
                platform::sleepMs(timing::kRfReadBackGapMs);
                if (value == *data) {
                    lastWriteGood = true;
                    break;
                }
                mismatch = true;
            }
            if (!mismatch)
                break;
            (void)link.RfAccess();
        }
        if (!mismatch)
            break;
    }
    if (lastWriteGood) {
        link.CommandFailed = failedBefore;
        return;
    }
    qCInfo(lcConsole) << "transmitter EEPROM byte" << address << "neither acknowledged nor read back";
    link.CommandFailed = 1;
}

} // namespace console
