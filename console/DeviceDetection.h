#pragma once
// Noticing a receiver being plugged in or pulled out: the detection tick over
// the device link, and the commands that set up a receiver just connected.
// The window supplies what it shows through the steps.

#include "console/KnownDevices.h"
#include "devicelink/CommandReport.h"
#include "devicelink/DeviceLink.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace console {

using KnownDevices = std::array<VidPid, 11>;
// The slots a build tries, in order; each build has its own number of slots.
using KnownDeviceSlots = std::span<const VidPid>;

class DeviceDetector {
public:
    // One count of the present HID interfaces (four are taken per tick).
    std::function<int()> CountDevices;
    // Interface count at the last change acted on.
    int LastHidCount = 0;
    // Set while a tick runs; a tick entered again through the message pump returns.
    bool Busy = false;

    struct Steps {
        // The window's no-device state, after the IDs were cleared and before
        // the handle is closed.
        std::function<void()> forgetDevice;
        // The pair typed into the VID/PID fields (0 for an empty field).
        std::function<VidPid()> typedPair;
        // The device found is open and its IDs are current.
        std::function<void()> deviceFound;
    };

    DeviceDetector();

    // One detection tick: when the count is stable and changed, drops the
    // current device and connects the first known receiver present, the typed
    // pair last. True when a search ran.
    bool Tick(devicelink::DeviceLink& link, KnownDeviceSlots table, const Steps& steps);
};

// The first receiver present: the table's slots in order (empty ones skipped),
// then the typed pair. On success the link's handle is open on it and its IDs
// are current.
std::optional<VidPid> searchReceiver(devicelink::DeviceLink& link, KnownDeviceSlots table, VidPid typed);

// Without a device (the build's presence test) these send nothing.
// "ClosePOB" (08 00 40, set and get, answer unused).
void closePob(devicelink::DeviceLink& link);
// The bind status (09, set and get); none when the transfer failed.
std::optional<devicelink::BindStatus> queryBindStatus(devicelink::DeviceLink& link);
// The device type (17 3C 5A t, set only): 1 mouse, 2 keyboard.
void sendDeviceType(devicelink::DeviceLink& link, bool mouse);

} // namespace console
