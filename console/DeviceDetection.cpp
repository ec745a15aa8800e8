#include "console/DeviceDetection.h"

#include "console/BindRules.h"
#include "console/ConsoleLog.h"
#include "console/ReentryGuard.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"

#include <algorithm>

namespace console {

using devicelink::Command;
using devicelink::DeviceLink;

DeviceDetector::DeviceDetector()
    : CountDevices(&devicelink::CountHidDevices), DeniedDevices(&devicelink::DeniedHidDevices)
{
}

bool DeviceDetector::Tick(DeviceLink& link, KnownDeviceSlots table, const Steps& steps)
{
    const ReentryGuard guard(Busy);
    if (!guard.entered())
        return false;
    if (steps.runs && steps.runs->busy())
        return false;

    const int first1 = CountDevices();
    const int first2 = CountDevices();
    const int second1 = CountDevices();
    const int second2 = CountDevices();
    const DetectionDecision decision = decideDetection(first1, first2, second1, second2, LastHidCount);
    const bool stable = first1 == first2 && second1 == second2;
    // The count alone misses a receiver that went and came back between two
    // ticks, or another one plugged in its place, and a hung one.
    const bool gone = stable && !decision.act && link.interfaceGone();
    bool retry = false;
    if (stable && !decision.act && !gone && HungRetryIn > 0)
        retry = --HungRetryIn == 0;
    if (!decision.act && !gone && !retry)
        return false;

    if (steps.runs)
        (void)steps.runs->run([&] { act(link, table, steps, decision.act, gone, decision.count); });
    else
        act(link, table, steps, decision.act, gone, decision.count);
    return true;
}

void DeviceDetector::act(DeviceLink& link, KnownDeviceSlots table, const Steps& steps, bool changed, bool gone,
                         int count)
{
    if (changed)
        qCInfo(lcConsole) << "HID interface count changed from" << LastHidCount << "to" << count;
    else if (gone)
        qCInfo(lcConsole) << "the connected receiver's interface went away";
    link.CurrentVidPid = {};
    if (steps.forgetDevice)
        steps.forgetDevice();
    link.closeDevice();
    LastHidCount = count;
    if (!changed && gone && link.receiverTimedOut()) {
        HungRetryIn = HungRetryTicks;
        return;
    }

    HungRetryIn = 0;
    link.clearReceiverTimedOut();
    const VidPid typed = steps.typedPair ? steps.typedPair() : VidPid{};
    if (searchReceiver(link, table, typed) && steps.deviceFound)
        steps.deviceFound();
    // Found, but still not answering: not asked again before the retry.
    if (link.receiverTimedOut())
        HungRetryIn = HungRetryTicks;
    reportDenied(table, typed, steps);
}

void DeviceDetector::reportDenied(KnownDeviceSlots table, VidPid typed, const Steps& steps)
{
    std::set<std::string> now;
    for (const devicelink::DeniedInterface& d : DeniedDevices ? DeniedDevices() : decltype(DeniedDevices())()) {
        const VidPid ids{d.vendorId, d.productId};
        const bool receiver = !ids.empty()
                              && (ids == typed || std::find(table.begin(), table.end(), ids) != table.end());
        if (!receiver)
            continue;
        now.insert(d.path);
        if (denied_.count(d.path) == 0) {
            qCWarning(lcConsole) << "receiver interface" << d.path.c_str() << "cannot be opened: no access";
            if (steps.accessDenied)
                steps.accessDenied(d.path);
        }
    }
    denied_ = std::move(now);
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
