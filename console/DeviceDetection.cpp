/*
 * Watches which HID receivers are plugged in and keeps the DeviceLink connected to one of them.
 * Each Tick hands four fresh lookups to decideDetection. When the set changed, the connected
 * interface is gone or a hung-receiver countdown runs out, act drops, finds, connects or reopens
 * the device, through the run gate when one is given. Between ticks the detector keeps
 * LastPresent, the receivers already set up, the one connected and the countdown. Free helpers
 * find a receiver from the known slots or a typed pair and send single commands over a link.
 */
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
    // One entry per interface, marked " (no access)" when it could not be opened, for the log
    // lines in Tick.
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
    // The tick is skipped, returning false, when the guard on Busy is not entered or while the
    // gate has a run in progress.
    if (!guard.entered())
        return false;
    if (steps.runs && steps.runs->busy())
        return false;

    // Which receivers are there, not how many interfaces: a receiver pulled out
    // and plugged in again (or another one in its place) between two ticks, or
    // during a run whose ticks did nothing, leaves the count as it was.
    const VidPid typed = steps.typedPair ? steps.typedPair() : VidPid{};
    const ReceiversPresent viewed = inView();
    const auto wanted = [&](int vendorId, int productId) {
        return watchedReceiver(table, typed, viewed, {vendorId, productId});
    };
    // Four separate lookups, each filtered by wanted, go to decideDetection with the receivers
    // seen last time.
    DetectionDecision decision = decideDetection(
        {LookForReceivers(wanted), LookForReceivers(wanted), LookForReceivers(wanted), LookForReceivers(wanted)},
        LastPresent, table, typed, viewed);
    // The connected receiver's interface is dead: it hung, or went.
    const bool gone = decision.stable && link.interfaceGone();
    bool retry = false;
    // The countdown moves only on quiet ticks: with HungRetryIn at 3 and nothing changing, the
    // third such tick reaches 0 and forces one more attempt.
    if (decision.stable && !decision.act && !gone && HungRetryIn > 0)
        retry = --HungRetryIn == 0;
    if (!decision.act && !gone && !retry)
        return false;

    if (decision.act)
        qCInfo(lcConsole).noquote() << "receivers present:" << namesOf(decision.present).join(QStringLiteral(", "))
                                    << "(before:" << namesOf(LastPresent).join(QStringLiteral(", ")) + ")";
    else if (gone)
        qCInfo(lcConsole) << "the connected receiver's interface went away";
    // Stored before act runs, since act, reopen and reportNews all read LastPresent.
    LastPresent = std::move(decision.present);
    const auto work = [&] {
        const ReentryGuard holding(settingUp_);
        act(link, table, typed, steps, decision.act, gone);
    };
    if (steps.runs)
        (void)steps.runs->run(work);
    else
        work();
    // True once act was run or handed to the gate.
    return true;
}

void DeviceDetector::act(DeviceLink& link, KnownDeviceSlots table, VidPid typed, const Steps& steps, bool changed,
                         bool gone)
{
    const auto present = [this](const std::string& name) {
        return std::ranges::find(LastPresent, name, &devicelink::PresentInterface::name) != LastPresent.end();
    };
    // A plug-in set up that went is forgotten: plugged in again, it is another one.
    std::erase_if(setUp_, [&](const devicelink::PresentInterface& p) { return !present(p.name); });
    const bool keeping = connected_ && std::ranges::find(setUp_, connected_->name,
                                                         &devicelink::PresentInterface::name) != setUp_.end();
    // A kept receiver is still dropped when its interface is gone; dropped_ then marks it for
    // reopening rather than a fresh search.
    const bool dropping = !keeping || gone;
    if (dropping) {
        dropDevice(link, steps);
        // A receiver kept is dropped only for not answering.
        dropped_ = keeping;
        // A timeout with nothing changed leaves the device closed and arms the countdown instead
        // of searching now.
        if (!changed && gone && link.receiverTimedOut()) {
            HungRetryIn = HungRetryTicks;
            return;
        }
    }
    HungRetryIn = 0;
    link.clearReceiverTimedOut();

    // Beside a receiver kept, only another one plugged in is looked for: a
    // typed pair finds nothing while it stays (decideDetection).
    std::optional<ReceiverFound> found;
    // Set-up receivers are passed over, so the search never returns one in use; the typed pair is
    // tried only when no receiver is kept.
    if (!keeping || changed) {
        std::vector<std::string> passOver;
        std::ranges::transform(setUp_, std::back_inserter(passOver), &devicelink::PresentInterface::name);
        found = findReceiver(table, keeping ? VidPid{} : typed, passOver);
    }
    if (found) {
        // The current device is closed once before the new handle replaces it.
        if (!dropping)
            dropDevice(link, steps);
        link.DeviceHandle = found->handle;
        link.CurrentVidPid = {found->ids.vendorId, found->ids.productId};
        connect(steps, {found->path, devicelink::PlugInName(found->path), found->ids.vendorId, found->ids.productId});
    } else if (!keeping) {
        connected_.reset();
    } else if (dropped_) {
        reopen(link, steps);
    }
    // Found, but still not answering: not asked again before the retry.
    if (link.receiverTimedOut())
        HungRetryIn = HungRetryTicks;
    reportNews(steps);
}

void DeviceDetector::connect(const Steps& steps, devicelink::PresentInterface plugIn)
{
    // connected_ is set either way, but only a receiver whose deviceFound step returns true joins
    // setUp_; otherwise it is not kept and the next act searches again.
    connected_ = plugIn;
    dropped_ = false;
    if (steps.deviceFound && steps.deviceFound())
        setUp_.push_back(std::move(plugIn));
}

void DeviceDetector::reopen(DeviceLink& link, const Steps& steps)
{
    // Reached only for a kept, dropped receiver, so connected_ holds a value; it is looked up by
    // name in LastPresent for its current path.
    const auto now = std::ranges::find(LastPresent, connected_->name, &devicelink::PresentInterface::name);
    if (now == LastPresent.end() || !devicelink::OpenHidPlugIn(*now, link.DeviceHandle)) {
        HungRetryIn = HungRetryTicks;
        return;
    }
    connected_ = *now;
    link.CurrentVidPid = {now->vendorId, now->productId};
    const QString name = QString::fromStdString(now->name);
    const std::optional<devicelink::BindStatus> status = queryBindStatus(link);
    // The bind-status query is the answer test: with no reply the device is closed again and the
    // countdown armed.
    if (!status) {
        qCInfo(lcConsole).noquote() << "receiver" << name << "still does not answer";
        link.CurrentVidPid = {};
        link.closeDevice();
        HungRetryIn = HungRetryTicks;
        return;
    }
    dropped_ = false;
    qCInfo(lcConsole).noquote() << "receiver" << name << "answers again: reopened, not set up or bound again";
    if (steps.deviceAnswersAgain)
        steps.deviceAnswersAgain(*status);
}

void DeviceDetector::dropDevice(DeviceLink& link, const Steps& steps)
{
    // The ids are cleared and the forgetDevice step runs before the handle is closed.
    link.CurrentVidPid = {};
    if (steps.forgetDevice)
        steps.forgetDevice();
    link.closeDevice();
}

ReceiversPresent DeviceDetector::inView() const
{
    // The set-up receivers plus the connected one when it is not among them.
    ReceiversPresent viewed = setUp_;
    if (connected_ && std::ranges::find(viewed, connected_->name, &devicelink::PresentInterface::name) == viewed.end())
        viewed.push_back(*connected_);
    return viewed;
}

void DeviceDetector::reportNews(const Steps& steps)
{
    // Rebuilt on each call, so a warning comes once while an interface stays denied or nameless,
    // and again if it leaves and returns.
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

std::optional<ReceiverFound> findReceiver(KnownDeviceSlots table, VidPid typed, const std::vector<std::string>& passOver)
{
    auto tryPair = [&passOver](VidPid pair) -> std::optional<ReceiverFound> {
        ReceiverFound found{pair};
        int version = 0;
        if (!devicelink::FindHidDevice(pair.vendorId, pair.productId, version, found.handle, &found.path, passOver))
            return std::nullopt;
        return found;
    };
    // Known slots are tried in order, skipping empty ones; the first receiver found wins, and the
    // typed pair comes after all slots.
    for (const VidPid& slot : table) {
        if (slot.empty())
            continue;
        if (auto found = tryPair(slot))
            return found;
    }
    if (!typed.empty())
        return tryPair(typed);
    return std::nullopt;
}

void closePob(DeviceLink& link)
{
    // Does nothing without a device; the command's outcome is not reported.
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
    // Null when no device is present or the feature exchange fails; otherwise the status decoded
    // from the reply.
    if (!link.setGetFeature(report))
        return std::nullopt;
    return devicelink::bindStatusOf(report.span());
}

void sendDeviceType(DeviceLink& link, bool mouse)
{
    // Sends nothing without a device; the command's argument is 1 for a mouse and 2 otherwise.
    if (!link.devicePresent())
        return;
    (void)link.setFeature(devicelink::commandRequest(Command::DeviceType, mouse ? 1 : 2));
}

} // namespace console
