#pragma once
// What the device link needs of the platform's HID class support: enumerate the
// present HID interfaces, open and close one, read its attributes and the length
// of its feature reports, and move one feature report each way.
//
// Handles are small non-negative integers; -1 means none. Two implementations:
// Linux hidraw (the programs) and the simulated receiver (PAIRLINE_HID=sim, tests).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct HidAttributes {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;
};

class HidTransport {
public:
    virtual ~HidTransport() = default;

    // False when the transport cannot be used at all (no HID support on this
    // machine); callers then see no interfaces and failed transfers.
    virtual bool available() const = 0;
    // Paths of the present HID interfaces, in a stable order.
    virtual std::vector<std::string> enumerate() = 0;
    // Opens an interface by path; -1 when it does not open.
    virtual int open(const std::string& path) = 0;
    virtual void close(int handle) = 0;
    // Fails for an interface that is gone, which is the device link's liveness test.
    [[nodiscard]] virtual bool attributes(int handle, HidAttributes& out) = 0;
    // The feature report length in bytes as the HID class driver reports it
    // (report ID byte included); 0 for an interface without feature reports.
    [[nodiscard]] virtual bool featureReportLength(int handle, std::uint16_t& out) = 0;
    // report.size() bytes, report[0] is the report ID.
    [[nodiscard]] virtual bool setFeature(int handle, std::span<const std::uint8_t> report) = 0;
    // Reads the feature report whose ID is report[0] into report.
    [[nodiscard]] virtual bool getFeature(int handle, std::span<std::uint8_t> report) = 0;
    // True once a transfer on this handle ended by the kernel's time-out: the
    // device stopped answering. From then on the handle is dead until closed:
    // its transfers and its attributes fail at once, so a hung receiver costs one
    // time-out, not one per command.
    virtual bool timedOut(int /*handle*/) const { return false; }
    // True when the latest open failed for lack of access (no udev rule granting
    // it, or the device belongs to another user's seat).
    virtual bool lastOpenDenied() const { return false; }
    // The vendor and product ID of an interface without opening it (version 0);
    // false when the system does not tell.
    virtual bool idsWithoutOpening(const std::string& /*path*/, HidAttributes& /*out*/) { return false; }
    // The name the system gave the device behind an interface when it was
    // plugged in. The next plug-in gets another name, while the interface's path
    // (the hidraw node) may be handed on to whatever comes next, so the name tells
    // a receiver pulled out and plugged in again, or swapped for another, from one
    // that stayed. Empty when the system does not tell.
    virtual std::string instanceName(const std::string& /*path*/) { return {}; }
    // For where that name cannot be read: another mark the system makes anew at
    // each plug-in of the device behind the interface, so it too tells a device
    // plugged in again from one that stayed. Empty when there is none.
    virtual std::string plugInMark(const std::string& /*path*/) { return {}; }
};

// The kernel's time-out of one feature transfer (a USB control transfer).
inline constexpr std::uint32_t kHidTransferTimeoutMs = 5000;

// The transport in force: the one installed by setHidTransport, else the one the
// environment chooses (PAIRLINE_HID=sim for the simulator, hidraw otherwise).
HidTransport& hidTransport();
// Installs t (not owned); nullptr returns to the environment's choice.
void setHidTransport(HidTransport* t);
// Lets the simulator library offer itself for PAIRLINE_HID=sim without the
// platform layer depending on it.
using HidTransportFactory = std::unique_ptr<HidTransport> (*)();
void registerSimulatedHidTransport(HidTransportFactory factory);

// The machine's own transport (hidraw); the unavailable one where it cannot work.
std::unique_ptr<HidTransport> makeSystemHidTransport();
// No interfaces, every transfer fails.
std::unique_ptr<HidTransport> makeUnavailableHidTransport();

} // namespace platform
