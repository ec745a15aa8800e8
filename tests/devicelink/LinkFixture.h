#pragma once
// A receiver on the simulated bus, virtual time from 0 and a DeviceLink that is
// connected to it the way the console connects, with an empty transcript.

#include "devicelink/DeviceLink.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

class SimBus {
public:
    explicit SimBus(sim::ReceiverConfig config = {}) : rx(config) { platform::setHidTransport(&rx); }
    ~SimBus() { platform::setHidTransport(nullptr); }
    SimBus(const SimBus&) = delete;
    SimBus& operator=(const SimBus&) = delete;

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
};

class ConnectedLink : public SimBus {
public:
    explicit ConnectedLink(const devicelink::LinkProfile& profile = devicelink::kBindBuild,
                           sim::ReceiverConfig config = {})
        : SimBus(config), link(profile)
    {
        connect();
    }

    // Finds the receiver as the detection does and makes it the current device.
    bool connect()
    {
        int version = 0;
        int handle = -1;
        if (!devicelink::FindHidDevice(sim::kReceiverVendorId, sim::kReceiverProductId, version, handle))
            return false;
        link.DeviceHandle = handle;
        link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};
        rx.transcript().clear();
        return true;
    }

    std::vector<std::string> lines() { return rx.transcript().lines(); }

    devicelink::DeviceLink link;
};

// Counts transcript lines that are sets of the given opcode.
inline int setsOf(sim::SimulatedReceiver& rx, std::uint8_t opcode)
{
    int n = 0;
    for (const auto& e : rx.transcript().entries())
        n += e.isSet && e.bytes.size() > 1 && e.bytes[1] == opcode ? 1 : 0;
    return n;
}

// Opcode and operands (bytes 1..4) of every set, in order: "04 3F 00 00".
inline std::vector<std::string> setOperands(sim::SimulatedReceiver& rx)
{
    std::vector<std::string> out;
    for (const auto& e : rx.transcript().entries()) {
        if (!e.isSet)
            continue;
        char text[16];
        std::snprintf(text, sizeof text, "%02X %02X %02X %02X", e.bytes[1], e.bytes[2], e.bytes[3], e.bytes[4]);
        out.emplace_back(text);
    }
    return out;
}

inline int gets(sim::SimulatedReceiver& rx)
{
    int n = 0;
    for (const auto& e : rx.transcript().entries())
        n += e.isSet ? 0 : 1;
    return n;
}

} // namespace testsupport
