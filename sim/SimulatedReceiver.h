#pragma once
// The simulated USB side of the station, behind the platform's HID transport:
// the receiver (its firmware and the transmitter behind it) with its HID
// interfaces, plus whatever else is plugged in: other HID devices, interfaces
// without feature reports, a second receiver with the same IDs, devices that
// answer garbage, short reports or nothing. Every transfer goes into the
// transcript with its time on the platform clock; the fault switches disturb it.
//
// Tests install it with platform::setHidTransport; the programs get one with
// PAIRLINE_HID=sim (sim::registerWithPlatform).

#include "platform/HidTransport.h"
#include "sim/Faults.h"
#include "sim/ReceiverFirmware.h"
#include "sim/SimulatedTransmitter.h"
#include "sim/Transcript.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// The vendor and product ID the simulated receiver reports: the chip maker's ID
// and the first receiver both builds know.
inline constexpr std::uint16_t kReceiverVendorId = 0x1BCF;
inline constexpr std::uint16_t kReceiverProductId = 0x053A;

enum class InterfaceBehaviour : std::uint8_t {
    Firmware, // a receiver's command interface
    Garbage,  // sets succeed, gets return arbitrary bytes
    Silent,   // sets succeed, gets fail
    Refusing, // every transfer fails
};

struct InterfaceSetup {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0x0100;
    std::uint16_t featureLength = 0; // 0: no feature reports
    bool opens = true;
    InterfaceBehaviour behaviour = InterfaceBehaviour::Silent;
    // Does not open for lack of access (no udev rule, another user's seat).
    bool accessDenied = false;
    // The kernel's name of its device can be read (instanceName), and with it
    // its IDs without opening; else only its plug-in mark tells it.
    bool nameReadable = true;
};

struct ReceiverConfig {
    std::uint16_t vendorId = kReceiverVendorId;
    std::uint16_t productId = kReceiverProductId;
    std::uint16_t versionNumber = 0x0100;
    std::uint16_t featureLength = 9;
    // Input interfaces of the receiver (mouse, keyboard) without feature
    // reports, enumerated before its command interface.
    int inputInterfaces = 1;
    bool plugged = true;
    // The kernel's names of its devices can be read (InterfaceSetup).
    bool namesReadable = true;
};

class SimulatedReceiver : public platform::HidTransport {
public:
    explicit SimulatedReceiver(ReceiverConfig config = {});
    ~SimulatedReceiver() override;

    ReceiverFirmware& firmware() { return *firmware_; }
    SimulatedTransmitter& transmitter() { return *transmitter_; }
    Faults& faults() { return faults_; }
    Transcript& transcript() { return transcript_; }

    // The receiver's interfaces appear (after everything present) or vanish;
    // handles to vanished interfaces fail from then on. As the kernel does it, an
    // interface that appears takes the lowest node number free (a vanished
    // interface's number is free once no handle holds it), and its device gets a
    // name of its own (instanceName) and a mark of its own (plugInMark), never
    // given before.
    void plug();
    void unplug();
    bool plugged() const { return plugged_; }
    // Another HID interface; returns its id for unplugOther.
    int plugOther(const InterfaceSetup& setup);
    void unplugOther(int id);
    // A second receiver with this one's IDs, enumerated after it.
    ReceiverFirmware& plugSecondReceiver();
    // The receiver restarts: its interfaces go and come back, their devices
    // under new names.
    void resetReceiver();
    // The receiver is pulled and another one, with this product ID and a
    // transmitter and firmware of its own, is plugged in its place; the count
    // of interfaces stays the same. References to the old firmware and
    // transmitter are void afterwards.
    void swapReceiver(std::uint16_t productId);
    // Paths of the receiver's command interface and of the second receiver's.
    std::string commandPath() const;
    std::string secondCommandPath() const;
    // A machine without HID support.
    void setAvailable(bool on) { available_ = on; }
    int openHandles() const { return static_cast<int>(handles_.size()); }
    // What the stopBeforeSet fault does: a program stops itself there (and is
    // killed), a test unwinds out of the run. Without one the fault does nothing.
    void setStopAction(std::function<void()> stop) { stopAction_ = std::move(stop); }

    // platform::HidTransport
    bool available() const override { return available_; }
    std::vector<std::string> enumerate() override;
    int open(const std::string& path) override;
    void close(int handle) override;
    bool attributes(int handle, platform::HidAttributes& out) override;
    bool featureReportLength(int handle, std::uint16_t& out) override;
    bool setFeature(int handle, std::span<const std::uint8_t> report) override;
    bool getFeature(int handle, std::span<std::uint8_t> report) override;
    bool timedOut(int handle) const override { return timedOut_.count(handle) != 0; }
    bool lastOpenDenied() const override { return lastOpenDenied_; }
    bool idsWithoutOpening(const std::string& path, platform::HidAttributes& out) override;
    std::string instanceName(const std::string& path) override;
    std::string plugInMark(const std::string& path) override;

private:
    struct Interface {
        int id = 0; // also its plug-in mark
        int node = 0;
        std::string path;
        std::string name; // "0003:VVVV:PPPP.NNNN", as the kernel names a USB HID device
        InterfaceSetup setup;
        ReceiverFirmware* firmware = nullptr;
        int owner = 0; // 1 receiver, 2 second receiver, 0 other
    };
    int addInterface(const InterfaceSetup& setup, ReceiverFirmware* firmware, int owner);
    // The lowest node number that no present interface and no open handle holds.
    int freeNode() const;
    void removeOwned(int owner);
    void plugReceiver(ReceiverFirmware* firmware, int owner);
    Interface* live(int handle);
    // The present interface at path; null when none is, or no HID support.
    const Interface* at(const std::string& path) const;
    static bool declaresReport(const Interface& i, std::span<const std::uint8_t> report);
    // Faults that hit every transfer: the planned unplug or reset, the transfer
    // delay and the hang; false when the transfer timed out.
    bool beforeTransfer(int handle, std::uint8_t opcode, bool isSet, std::span<const std::uint8_t> report);

    ReceiverConfig config_;
    Faults faults_;
    Transcript transcript_;
    std::unique_ptr<SimulatedTransmitter> transmitter_;
    std::unique_ptr<ReceiverFirmware> firmware_;
    std::unique_ptr<SimulatedTransmitter> secondTransmitter_;
    std::unique_ptr<ReceiverFirmware> secondFirmware_;
    std::vector<Interface> interfaces_;
    struct OpenHandle {
        int interfaceId = 0;
        int node = 0; // held until the handle is closed, also once the interface is gone
    };
    std::map<int, OpenHandle> handles_;
    std::set<int> timedOut_;     // handles whose transfer timed out
    bool lastOpenDenied_ = false;
    int nextInterfaceId_ = 1;
    int instances_ = 0; // devices named so far
    int nextHandle_ = 3;
    bool plugged_ = false;
    bool available_ = true;
    std::function<void()> stopAction_;
    std::uint32_t garbage_ = 0x2545F491;
};

} // namespace sim
