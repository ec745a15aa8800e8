#pragma once
// Noticing a receiver being plugged in or pulled out: the detection tick over
// the device link, and the commands that set up a receiver just connected.
// The window supplies what it shows through the steps.

#include "console/BindRules.h"
#include "console/KnownDevices.h"
#include "console/RunGate.h"
#include "devicelink/CommandReport.h"
#include "devicelink/DeviceLink.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace console {

using KnownDevices = std::array<VidPid, 11>;

class DeviceDetector {
public:
    // A receiver whose transfers timed out is tried again after this many ticks
    // with nothing else changed: each try at it may cost the kernel's time-out,
    // during which the window does not answer.
    static constexpr int HungRetryTicks = 4;

    // One look at the present interfaces with the IDs wanted (four are taken
    // per tick).
    std::function<ReceiversPresent(const std::function<bool(int vendorId, int productId)>& wanted)> LookForReceivers;
    // The receivers present at the last change acted on.
    ReceiversPresent LastPresent;
    // Set while a tick runs; a tick entered again through the message pump returns.
    bool Busy = false;
    // Ticks until a receiver that stopped answering is tried again; 0 none.
    int HungRetryIn = 0;

    struct Steps {
        // The window's no-device state, after the IDs were cleared and before
        // the handle is closed.
        std::function<void()> forgetDevice;
        // The pair typed into the VID/PID fields (0 for an empty field).
        std::function<VidPid()> typedPair;
        // The device found is open and its IDs are current: the window sets it
        // up. True when the receiver answered, which makes the set-up its
        // plug-in's one.
        std::function<bool()> deviceFound;
        // The receiver set up, dropped because it stopped answering, answers
        // again with this bind status: the window shows it connected again,
        // sending it nothing and keeping the result shown.
        std::function<void(const devicelink::BindStatus&)> deviceAnswersAgain;
        // A receiver's interface that this user may not open, once per plug-in.
        std::function<void(const std::string& path)> accessDenied;
        // The window's runs. While one is in progress the tick neither looks
        // nor touches the device: the run owns its receiver, and one plugged in
        // meanwhile is left alone until a tick after the run's end. The tick's
        // own work on the device (forgetting it, the search, deviceFound with
        // whatever that starts, the receiver reopened) holds the gate: no run
        // starts among its commands.
        RunGate* runs = nullptr;
    };

    DeviceDetector();

    // One detection tick. It acts when what is present is stable and another
    // than at the last change acted on (a receiver plugged in, pulled out, or
    // pulled and plugged in again, also between two ticks or during a run; see
    // decideDetection), when the connected receiver's interface went dead (it
    // stopped answering), or when such a receiver is due to be tried again
    // (after HungRetryTicks ticks, or at once when what is present changes).
    //
    // One plug-in, one set-up: a plug-in whose set-up got the receiver's answer
    // is never set up again while it stays plugged in, whichever way it would be
    // found; the search passes over it. Connected, it is kept until another
    // receiver is found beside it, and dropped only when it stops answering; it
    // is then reopened once it answers again, without a set-up. Otherwise the
    // tick drops the device and connects the first known receiver present, the
    // typed pair last. Nothing while a run of Steps::runs is in progress. True
    // when the tick acted.
    bool Tick(devicelink::DeviceLink& link, KnownDeviceSlots table, const Steps& steps);

    // True while the tick's own work holds the run gate: the device dropped, the
    // search, and deviceFound with what that starts.
    bool settingUp() const { return settingUp_; }

private:
    // Tells of receivers' interfaces newly denied, or whose kernel's name
    // cannot be read, since the last search: once per plug-in each.
    void reportNews(const Steps& steps);
    // The tick's work once it has decided to act.
    void act(devicelink::DeviceLink& link, KnownDeviceSlots table, VidPid typed, const Steps& steps, bool changed,
             bool gone);
    // The link is open on a plug-in found: it is the one connected, and the
    // window sets it up.
    void connect(const Steps& steps, devicelink::PresentInterface plugIn);
    // The plug-in connected, set up, which stopped answering: reopened where it
    // is now, and shown again once it answers.
    void reopen(devicelink::DeviceLink& link, const Steps& steps);
    // The device forgotten: IDs cleared, the window's no-device state, the handle closed.
    static void dropDevice(devicelink::DeviceLink& link, const Steps& steps);
    // The plug-ins detection keeps in view whatever their IDs: those set up, and the one connected.
    ReceiversPresent inView() const;

    std::set<std::string> denied_;   // names of the denied receiver interfaces at the last search
    std::set<std::string> nameless_; // and of those whose kernel's name could not be read
    bool settingUp_ = false;
    // The plug-in the tick last connected, found or reopened.
    std::optional<devicelink::PresentInterface> connected_;
    // The plug-ins whose set-up got the receiver's answer, while they stay plugged in.
    ReceiversPresent setUp_;
    // The one connected, set up, was dropped for not answering: it is reopened once it answers.
    bool dropped_ = false;
};

// A receiver found, its interface open.
struct ReceiverFound {
    VidPid ids;
    int handle = -1;
    std::string path;
};

// The first receiver present: the table's slots in order (empty ones skipped),
// then the typed pair, passing over the plug-ins named in passOver.
std::optional<ReceiverFound> findReceiver(KnownDeviceSlots table, VidPid typed,
                                          const std::vector<std::string>& passOver = {});

// Without a device (the build's presence test) these send nothing.
// "ClosePOB" (08 00 40, set and get, answer unused).
void closePob(devicelink::DeviceLink& link);
// The bind status (09, set and get); none when the transfer failed.
std::optional<devicelink::BindStatus> queryBindStatus(devicelink::DeviceLink& link);
// The device type (17 3C 5A t, set only): 1 mouse, 2 keyboard.
void sendDeviceType(devicelink::DeviceLink& link, bool mouse);

} // namespace console
