#include "console/EngineeringCommands.h"

#include "devicelink/Opcodes.h"
#include "platform/Clock.h"

#include <algorithm>

namespace console {

using devicelink::Command;

std::optional<std::array<std::uint8_t, 7>> specialCommand(devicelink::DeviceLink& link, std::uint8_t n)
{
    if (link.DeviceHandle == -1)
        return std::nullopt;
    for (int tries = 0; tries < link.CommandRetries; ++tries) {
        devicelink::CommandReport report = devicelink::commandRequest(Command::SpecialCommand, n);
        if (!link.setGetFeature(report))
            return std::nullopt;
        platform::processMessages();
        if (link.profile().registerReadPauseMs > 0)
            platform::sleepMs(link.profile().registerReadPauseMs);
        if (devicelink::hasValidStatus(report.span())) {
            std::array<std::uint8_t, 7> bytes{};
            std::copy_n(report.bytes.begin(), bytes.size(), bytes.begin());
            return bytes;
        }
    }
    return std::nullopt;
}

void reloadParameters(devicelink::DeviceLink& link)
{
    if (link.DeviceHandle == -1)
        return;
    if (!link.setFeature(devicelink::commandRequest(Command::ReloadParameter)))
        link.CommandFailed = 1;
}

} // namespace console
