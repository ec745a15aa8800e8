#include "console/DeviceDetection.h"

#include "console/BindRules.h"
#include "console/ConsoleLog.h"
#include "console/ReentryGuard.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"

#include <QStringList>

#include <algorithm>

namespace console {

using devicelink::Command;
using devicelink::DeviceLink;

namespace {

QStringList namesOf(const ReceiversPresent& present)
{
    QStringList names;
    for (const devicelink::PresentInterface& p : present)
        names << QString::fromStdString(p.name) + (p.denied ? QStringLiteral(" (no access)") : QString());
    return names;
}

} // namespace

DeviceDetector::DeviceDetector() : LookForReceivers(&devicelink::PresentHidInterfaces) {}

bool DeviceDetector::Tick(DeviceLink& link, KnownDeviceSlots table, const Steps& steps)
{
    const ReentryGuard guard(Busy);
    if (!guard.entered())
        return false;
    if (steps.runs && steps.runs->busy())
        return false;

    // Which receivers are there, not how many interfaces: a receiver pulled out
    // and plugged in again (or another one in its place) between two ticks, or
    // during a run whose ticks did nothing, leaves the count as it was.
    const VidPid typed = steps.typedPair ? steps.typedPair() : VidPid{};
    const auto wanted = [&](int vendorId, int productId) {
        return watchedReceiver(table, typed, LastPresent, {vendorId, productId});
    };
    DetectionDecision decision = decideDetection(
        {LookForReceivers(wanted), LookForReceivers(wanted), LookForReceivers(wanted), LookForReceivers(wanted)},
        LastPresent, table, typed);
    // Nothing changed, but the connected receiver's interface is dead: it hung.
    const bool gone = decision.stable && !decision.act && link.interfaceGone();
    bool retry = false;
    if (decision.stable && !decision.act && !gone && HungRetryIn > 0)
        retry = --HungRetryIn == 0;
    if (!decision.act && !gone && !retry)
        return false;

    const auto work = [&] {
        const ReentryGuard holding(settingUp_);
        act(link, table, typed, steps, decision.act, gone, std::move(decision.present));
    };
    if (steps.runs)
        (void)steps.runs->run(work);
    else
        work();
    return true;
}

void DeviceDetector::act(DeviceLink& link, KnownDeviceSlots table, VidPid typed, const Steps& steps, bool changed,
                         bool gone, ReceiversPresent present)
{
    if (changed)
        qCInfo(lcConsole).noquote() << "receivers present:" << namesOf(present).join(QStringLiteral(", "))
                                    << "(before:" << namesOf(LastPresent).join(QStringLiteral(", ")) + ")";
    else if (gone)
        qCInfo(lcConsole) << "the connected receiver's interface went away";
    link.CurrentVidPid = {};
    if (steps.forgetDevice)
        steps.forgetDevice();
    link.closeDevice();
    LastPresent = std::move(present);
    if (!changed && gone && link.receiverTimedOut()) {
        HungRetryIn = HungRetryTicks;
        return;
    }

    HungRetryIn = 0;
    link.clearReceiverTimedOut();
    if (searchReceiver(link, table, typed) && steps.deviceFound)
        steps.deviceFound();
    // Found, but still not answering: not asked again before the retry.
    if (link.receiverTimedOut())
        HungRetryIn = HungRetryTicks;
    reportNews(steps);
}

void DeviceDetector::reportNews(const Steps& steps)
{
    std::set<std::string> denied;
    std::set<std::string> nameless;
    // Notes the interface in now; true when it was not there at the last search.
    const auto isNew = [](std::set<std::string>& now, const std::set<std::string>& before, const std::string& name) {
        now.insert(name);
        return before.count(name) == 0;
    };
    for (const devicelink::PresentInterface& p : LastPresent) {
        if (p.denied && isNew(denied, denied_, p.name)) {
            qCWarning(lcConsole) << "receiver interface" << p.path.c_str() << "cannot be opened: no access";
            if (steps.accessDenied)
                steps.accessDenied(p.path);
        }
        if (p.nameUnreadable && isNew(nameless, nameless_, p.name))
            qCWarning(lcConsole).noquote()
                << "the kernel's name of receiver interface" << QString::fromStdString(p.path)
                << "cannot be read; it is told from a device plugged in after it by"
                << (p.name == p.path ? QStringLiteral("its node alone, so one plugged into the same node is not seen")
                                     : QString::fromStdString(p.name));
    }
    denied_ = std::move(denied);
    nameless_ = std::move(nameless);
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
