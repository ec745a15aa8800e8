#include "console/DeviceDetection.h"

#include "console/BindRules.h"
#include "console/ConsoleLog.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"

namespace console {

using devicelink::Command;
using devicelink::DeviceLink;

DeviceDetector::DeviceDetector() : CountDevices(&devicelink::CountHidDevices) {}

bool DeviceDetector::Tick(DeviceLink& link, KnownDeviceSlots table, const Steps& steps)
{
    if (Busy)
        return false;
    Busy = true;
    const int first1 = CountDevices();
    const int first2 = CountDevices();
    const int second1 = CountDevices();
    const int second2 = CountDevices();
    const DetectionDecision decision = decideDetection(first1, first2, second1, second2, LastHidCount);
    if (!decision.act) {
        Busy = false;
        return false;
    }
    qCInfo(lcConsole) << "HID interface count changed from" << LastHidCount << "to" << decision.count;
    link.CurrentVidPid = {};
    if (steps.forgetDevice)
        steps.forgetDevice();
    link.closeDevice();
    const VidPid typed = steps.typedPair ? steps.typedPair() : VidPid{};
    if (searchReceiver(link, table, typed) && steps.deviceFound)
        steps.deviceFound();
    LastHidCount = decision.count;
    Busy = false;
    return true;
}

std::optional<VidPid> searchReceiver(DeviceLink& link, KnownDeviceSlots table, VidPid typed)
{
    auto tryPair = [&link](VidPid pair) {
        int version = 0;
        if (!devicelink::FindHidDevice(pair.vendorId, pair.productId, version, link.DeviceHandle))
            return false;
        link.CurrentVidPid = {pair.vendorId, pair.productId};
        return true;
    };
    for (const VidPid& slot : table) {
        if (!slot.empty() && tryPair(slot))
            return slot;
    }
    if (!typed.empty() && tryPair(typed))
        return typed;
    return std::nullopt;
}

void closePob(DeviceLink& link)
{
    if (!link.devicePresent())
        return;
    devicelink::CommandReport report = devicelink::commandRequest(Command::ClosePob);
    (void)link.setGetFeature(report);
}

std::optional<devicelink::BindStatus> queryBindStatus(DeviceLink& link)
{
    if (!link.devicePresent())
        return std::nullopt;
    devicelink::CommandReport report = devicelink::commandRequest(Command::BindStatus);
    if (!link.setGetFeature(report))
        return std::nullopt;
    return devicelink::bindStatusOf(report.span());
}

void sendDeviceType(DeviceLink& link, bool mouse)
{
    if (!link.devicePresent())
        return;
    (void)link.setFeature(devicelink::commandRequest(Command::DeviceType, mouse ? 1 : 2));
}

} // namespace console
