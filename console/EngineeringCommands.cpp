/*
 * Carries out the engineering page's single commands over the device link and formats their
 * answers for the page's fields. Each command first checks that the link reports a device, then
 * either sends one set report or repeats set-and-get exchanges. After each exchange it pauses for
 * the profile's delay and pumps messages, until the answer's status is valid or CommandRetries
 * tries are used up. Failures are recorded by setting the link's CommandFailed to 1. The RF EEPROM
 * byte write is handed to the link unchanged.
 */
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
    // The check refuses rather than wraps: 256 gives none instead of 0, and -1 gives none instead
    // of 255.
    if (value < 0 || value > 0xFF)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

QString rfReadText(int value)
{
    // The cast makes arg format the bits as unsigned. The width 2 with '0' fill is only a minimum,
    // so 0x5 gives "05" while 0x123 gives "123".
    return QStringLiteral("%1").arg(static_cast<std::uint32_t>(value), 2, 16, QLatin1Char('0')).toUpper();
}

QString registerByteText(std::uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString specialAnswerText(std::uint8_t value)
{
    // Zero skips FormatHexValue so that it always shows as two digits.
    return value == 0 ? QStringLiteral("00") : skin::FormatHexValue(value);
}

namespace {

// The build's device-present test: the open handle, or the standard build's current IDs.
bool hasHandle(const DeviceLink& link) { return link.devicePresent(); }

void sendOnce(DeviceLink& link, const CommandReport& report)
{
    if (!hasHandle(link))
        return;
    // A set-only command has no answer to check, so only a failed send marks CommandFailed.
    if (!link.setFeature(report))
        link.CommandFailed = 1;
}

// Exchanges until a valid answer; the pause and the message pump follow each try.
std::optional<CommandReport> exchangeUntilValid(DeviceLink& link, const CommandReport& request,
                                                std::uint32_t pauseMs)
{
    for (int tries = 0; tries < link.CommandRetries; ++tries) {
        // The request is copied anew on each try because setGetFeature replaces the report's bytes
        // with the answer.
        CommandReport report = request;
        const bool ok = link.setGetFeature(report);
        if (pauseMs > 0)
            platform::sleepMs(pauseMs);
        // The pump runs after every try, so the window keeps handling events across a long run of
        // retries.
        platform::processMessages();
        // A try counts only when the transfer succeeded and the status is valid. With
        // CommandRetries 3 and three invalid answers, the loop ends and CommandFailed is set.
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
    // The direct register's value is answer byte 0. The RFIC read below takes byte 1.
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
        // Success here means only that the send went through. The pause and pump follow every
        // send, the successful one included, before returning.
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
        // Unlike exchangeUntilValid, a transfer that fails ends the command at once. Only an
        // answer with an invalid status leads to another try.
        if (!link.setGetFeature(report))
            return std::nullopt;
        if (link.profile().registerReadPauseMs > 0)
            platform::sleepMs(link.profile().registerReadPauseMs);
        platform::processMessages();
        if (devicelink::hasValidStatus(report.span())) {
            SpecialAnswer answer;
            // The first seven report bytes, counted from index 0, become the answer.
            std::copy_n(report.bytes.begin(), answer.size(), answer.begin());
            return answer;
        }
    }
    return std::nullopt;
}

void rfEepromByteWrite(DeviceLink& link, std::uint8_t address,
                       const std::function<std::optional<std::uint8_t>()>& readData)
{
    link.RfEepromWrite(address, readData);
}

} // namespace console
