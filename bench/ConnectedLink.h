#pragma once
// A simulated receiver installed as the HID transport, and a device link of the
// given build connected to it; made after the clock it runs on is installed.

#include "devicelink/DeviceLink.h"
#include "devicelink/HidDevices.h"
#include "platform/HidTransport.h"
#include "sim/SimulatedReceiver.h"

namespace bench {

struct ConnectedLink {
    explicit ConnectedLink(const devicelink::LinkProfile& build) : link(build)
    {
        platform::setHidTransport(&rx);
        int version = 0;
        connected = devicelink::FindHidDevice(sim::kReceiverVendorId, sim::kReceiverProductId, version,
                                              link.DeviceHandle);
        link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};
        rx.transcript().setKeepEntries(false);
    }
    ~ConnectedLink()
    {
        link.closeDevice();
        platform::setHidTransport(nullptr);
    }
    ConnectedLink(const ConnectedLink&) = delete;
    ConnectedLink& operator=(const ConnectedLink&) = delete;

    sim::SimulatedReceiver rx;
    devicelink::DeviceLink link;
    bool connected = false;
};

} // namespace bench
