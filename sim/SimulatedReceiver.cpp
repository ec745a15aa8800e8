/*
 * Emulates the station's HID side as a list of interfaces and a map of open handles. Each
 * interface has a path, a kernel-style name, a setup and an owner tag; each handle records the
 * interface and node it was opened on. Plugging a receiver power-cycles its firmware and appends
 * its input interfaces, then its command interface. Unplugging erases interfaces by owner, so
 * their handles stay in the map but no longer resolve through live. Every transfer first passes
 * beforeTransfer, where the one-shot fault countdowns fire, and is then checked against the
 * interface's behaviour and recorded; a command interface passes sets and gets to its firmware.
 */
#include "sim/SimulatedReceiver.h"

#include "platform/Clock.h"
#include "sim/Logging.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {
// Owner tags. removeOwned and the command-path lookups select by these, so unplug removes only the
// first receiver's interfaces and leaves other devices and the second receiver in place.
constexpr int kOther = 0;
constexpr int kReceiver = 1;
constexpr int kSecondReceiver = 2;
} // namespace

SimulatedReceiver::SimulatedReceiver(ReceiverConfig config)
    : config_(config),
      transmitter_(std::make_unique<SimulatedTransmitter>()),
      firmware_(std::make_unique<ReceiverFirmware>(*transmitter_, faults_))
{
    if (config_.plugged)
        plug();
}

SimulatedReceiver::~SimulatedReceiver() = default;

int SimulatedReceiver::freeNode() const
{
    std::set<int> held;
    for (const Interface& i : interfaces_)
        held.insert(i.node);
    for (const auto& [handle, open] : handles_)
        held.insert(open.node);
    // Scans upward from 0. With nodes 0 and 2 held (2 perhaps by a handle whose interface is
    // already gone), the result is 1.
    int node = 0;
    while (held.count(node) != 0)
        ++node;
    return node;
}

int SimulatedReceiver::addInterface(const InterfaceSetup& setup, ReceiverFirmware* firmware, int owner)
{
    Interface i;
    // Ids and instance numbers only ever grow, so a re-plugged device never reuses a mark or a
    // name, though it may reuse a node.
    i.id = nextInterfaceId_++;
    i.node = freeNode();
    i.path = "/dev/sim-hidraw" + std::to_string(i.node);
    char name[32];
    // The pre-incremented instance count makes the last field unique: the third device named for
    // 1BCF:053A becomes 0003:1BCF:053A.0003.
    std::snprintf(name, sizeof name, "0003:%04X:%04X.%04X", setup.vendorId, setup.productId, ++instances_);
    i.name = name;
    i.setup = setup;
    i.firmware = firmware;
    i.owner = owner;
    interfaces_.push_back(i);
    return i.id;
}

void SimulatedReceiver::removeOwned(int owner)
{
    std::erase_if(interfaces_, [owner](const Interface& i) { return i.owner == owner; });
}

void SimulatedReceiver::plugReceiver(ReceiverFirmware* firmware, int owner)
{
    // The power cycle drops the firmware's prepared answer and bind window before any interface
    // appears. The command interface copies the input setup but takes the configured feature
    // length and Firmware behaviour. It is added last, so it enumerates after the input
    // interfaces.
    firmware->powerCycle();
    InterfaceSetup input{config_.vendorId, config_.productId, config_.versionNumber, 0, true,
                        InterfaceBehaviour::Silent};
    input.nameReadable = config_.namesReadable;
    for (int k = 0; k < config_.inputInterfaces; ++k)
        addInterface(input, nullptr, owner);
    InterfaceSetup command = input;
    command.featureLength = config_.featureLength;
    command.behaviour = InterfaceBehaviour::Firmware;
    addInterface(command, firmware, owner);
}

void SimulatedReceiver::plug()
{
    // A second plug is ignored, so the receiver's interfaces are never doubled.
    if (plugged_)
        return;
    plugged_ = true;
    plugReceiver(firmware_.get(), kReceiver);
}

void SimulatedReceiver::unplug()
{
    plugged_ = false;
    // Handles on the erased interfaces stay in handles_ and keep their nodes held, but live can no
    // longer find their interface id, so every transfer on them fails.
    removeOwned(kReceiver);
}

int SimulatedReceiver::plugOther(const InterfaceSetup& setup) { return addInterface(setup, nullptr, kOther); }

void SimulatedReceiver::unplugOther(int id)
{
    // Matching the owner too means an id belonging to a receiver interface removes nothing here.
    std::erase_if(interfaces_, [id](const Interface& i) { return i.id == id && i.owner == kOther; });
}

void SimulatedReceiver::resetReceiver()
{
    // A reset never plugs in a receiver that was out.
    if (!plugged_)
        return;
    // The interfaces come back with new ids and names from addInterface's counters. Their nodes
    // may come back the same if no handle holds them, but old handles stay dead.
    unplug();
    plug();
}

void SimulatedReceiver::swapReceiver(std::uint16_t productId)
{
    const bool wasPlugged = plugged_;
    // The old interfaces go before the firmware they point to is destroyed. faults_ is shared, so
    // armed countdowns carry over to the new firmware.
    unplug();
    config_.productId = productId;
    transmitter_ = std::make_unique<SimulatedTransmitter>();
    firmware_ = std::make_unique<ReceiverFirmware>(*transmitter_, faults_);
    if (wasPlugged)
        plug();
}

ReceiverFirmware& SimulatedReceiver::plugSecondReceiver()
{
    // Made only once; later calls return the same firmware without adding interfaces.
    if (!secondFirmware_) {
        secondTransmitter_ = std::make_unique<SimulatedTransmitter>();
        secondFirmware_ = std::make_unique<ReceiverFirmware>(*secondTransmitter_, faults_);
        plugReceiver(secondFirmware_.get(), kSecondReceiver);
    }
    return *secondFirmware_;
}

std::string SimulatedReceiver::commandPath() const
{
    // Empty while the receiver is unplugged, since only interfaces with owner 1 and firmware
    // qualify.
    for (const Interface& i : interfaces_)
        if (i.owner == kReceiver && i.firmware)
            return i.path;
    return {};
}

std::string SimulatedReceiver::secondCommandPath() const
{
    for (const Interface& i : interfaces_)
        if (i.owner == kSecondReceiver && i.firmware)
            return i.path;
    return {};
}

std::vector<std::string> SimulatedReceiver::enumerate()
{
    std::vector<std::string> paths;
    // Without HID support nothing is listed and nothing is noted.
    if (!available_)
        return paths;
    // Detection enumerates four times a tick, so the file shows the program's
    // ticks as they pass.
    transcript_.note("enumerate");
    // A one-shot countdown: armed with 12, the twelfth call plugs the receiver and sets the
    // counter to -1, so it never fires again. The paths this call returns already include the
    // receiver.
    if (faults_.plugAtEnumeration > 0 && --faults_.plugAtEnumeration == 0) {
        faults_.plugAtEnumeration = -1;
        plug();
    }
    for (const Interface& i : interfaces_)
        paths.push_back(i.path);
    return paths;
}

int SimulatedReceiver::open(const std::string& path)
{
    // Reset on every call, so the flag describes only the latest open.
    lastOpenDenied_ = false;
    for (const Interface& i : interfaces_) {
        if (i.path != path || !available_)
            continue;
        // Access denial is checked before opens, and it stops the search at once.
        if (i.setup.accessDenied) {
            lastOpenDenied_ = true;
            return -1;
        }
        if (i.setup.opens) {
            // Handle numbers start at 3 and are never reused. The recorded node keeps freeNode
            // from handing that node out until the handle is closed.
            const int handle = nextHandle_++;
            handles_[handle] = {i.id, i.node};
            return handle;
        }
    }
    return -1;
}

const SimulatedReceiver::Interface* SimulatedReceiver::at(const std::string& path) const
{
    const auto i = std::find_if(interfaces_.begin(), interfaces_.end(),
                                [&path](const Interface& x) { return x.path == path; });
    return i == interfaces_.end() || !available_ ? nullptr : &*i;
}

// The IDs come from the kernel's name, as hidraw's do.
bool SimulatedReceiver::idsWithoutOpening(const std::string& path, platform::HidAttributes& out)
{
    const Interface* i = at(path);
    if (!i || !i->setup.nameReadable)
        return false;
    // The version reads as 0 here; only attributes on an open handle reports the configured
    // version number.
    out = {i->setup.vendorId, i->setup.productId, 0};
    return true;
}

std::string SimulatedReceiver::instanceName(const std::string& path)
{
    const Interface* i = at(path);
    return i && i->setup.nameReadable ? i->name : std::string();
}

std::string SimulatedReceiver::plugInMark(const std::string& path)
{
    const Interface* i = at(path);
    // The mark is the interface id, which no later interface ever receives again.
    return i ? "plug-in " + std::to_string(i->id) : std::string();
}

void SimulatedReceiver::close(int handle)
{
    // Closing frees the handle's node for freeNode and forgets its time-out.
    handles_.erase(handle);
    timedOut_.erase(handle);
}

SimulatedReceiver::Interface* SimulatedReceiver::live(int handle)
{
    const auto h = handles_.find(handle);
    // A timed-out handle stays dead until it is closed, even while its interface is still present.
    if (timedOut_.count(handle) != 0)
        return nullptr;
    if (h == handles_.end())
        return nullptr;
    const auto i = std::find_if(interfaces_.begin(), interfaces_.end(),
                                [id = h->second.interfaceId](const Interface& x) { return x.id == id; });
    return i == interfaces_.end() ? nullptr : &*i;
}

bool SimulatedReceiver::attributes(int handle, platform::HidAttributes& out)
{
    const Interface* i = live(handle);
    if (!i)
        return false;
    out = {i->setup.vendorId, i->setup.productId, i->setup.versionNumber};
    return true;
}

bool SimulatedReceiver::featureReportLength(int handle, std::uint16_t& out)
{
    const Interface* i = live(handle);
    if (!i)
        return false;
    out = i->setup.featureLength;
    return true;
}

// The receiver's command interface declares one feature report, ID 0x01; the HID
// stack refuses a transfer of any other report ID before the device sees it.
bool SimulatedReceiver::declaresReport(const Interface& i, std::span<const std::uint8_t> report)
{
    // Non-firmware interfaces take any report ID. Both callers reject an empty report before
    // calling this, so report[0] exists.
    return !i.firmware || report[0] == devicelink::kReportId;
}

bool SimulatedReceiver::beforeTransfer(int handle, std::uint8_t opcode, bool isSet,
                                       std::span<const std::uint8_t> report)
{
    // A one-shot countdown, like plugAtEnumeration. The unplug or reset gives the handle's
    // interface away, so the transfer then fails in live.
    if (faults_.unplugBeforeTransfer > 0 && --faults_.unplugBeforeTransfer == 0) {
        faults_.unplugBeforeTransfer = -1;
        unplug();
    }
    if (faults_.resetBeforeTransfer > 0 && --faults_.resetBeforeTransfer == 0) {
        faults_.resetBeforeTransfer = -1;
        resetReceiver();
    }
    // take is evaluated for every set, so the countdown is used up even when no stop action is
    // set. If the action returns, the transfer carries on.
    if (isSet && faults_.stopBeforeSet.take(opcode) && stopAction_) {
        transcript_.note("stopped before set " + Transcript::hex(report));
        stopAction_();
    }
    // The transmitter goes off before the set reaches the firmware, so that very command already
    // finds the link down.
    if (isSet && faults_.txOffBeforeSet.take(opcode))
        transmitter_->powered = false;
    if (faults_.transferDelayMs != 0)
        platform::sleepMs(faults_.transferDelayMs);
    const Interface* i = live(handle);
    // Only the receiver's own command interfaces hang; the host's driver then
    // gives up on the transfer after its time-out.
    if (i && i->firmware && faults_.hangTransfers.take(opcode)) {
        platform::sleepMs(platform::kHidTransferTimeoutMs);
        timedOut_.insert(handle);
        transcript_.record(i->path, isSet, false, isSet ? report : std::span<const std::uint8_t>{});
        qCInfo(lcSim) << "transfer on" << i->path.c_str() << "timed out";
        return false;
    }
    return true;
}

bool SimulatedReceiver::setFeature(int handle, std::span<const std::uint8_t> report)
{
    // The opcode is the byte after the report ID, or 0 for a report of one byte or less. It
    // selects which counted faults apply.
    const std::uint8_t opcode = report.size() > 1 ? report[1] : 0;
    if (!beforeTransfer(handle, opcode, true, report))
        return false;
    Interface* i = live(handle);
    if (!i || report.empty())
        return false;
    // Because of the short-circuit, failSets counts down only on sets that would otherwise
    // succeed; a Refusing interface never consumes it.
    const bool ok = i->setup.behaviour != InterfaceBehaviour::Refusing && declaresReport(*i, report)
                    && !faults_.failSets.take(opcode);
    transcript_.record(i->path, true, ok, report);
    // The firmware sees only successful sets, and each is recorded before it is handled.
    if (ok && i->firmware)
        i->firmware->set(report);
    return ok;
}

bool SimulatedReceiver::getFeature(int handle, std::span<std::uint8_t> report)
{
    // For a get, the opcode is whatever the caller left in byte 1 of its buffer.
    const std::uint8_t opcode = report.size() > 1 ? report[1] : 0;
    if (!beforeTransfer(handle, opcode, false, {}))
        return false;
    Interface* i = live(handle);
    if (!i || report.empty())
        return false;
    // Silent and Refusing interfaces fail every get, and failGets counts only gets that would
    // otherwise succeed.
    const bool ok = (i->setup.behaviour == InterfaceBehaviour::Firmware || i->setup.behaviour == InterfaceBehaviour::Garbage)
                    && declaresReport(*i, std::span<const std::uint8_t>(report)) && !faults_.failGets.take(opcode);
    if (!ok) {
        transcript_.record(i->path, false, false, {});
        return false;
    }
    if (i->firmware) {
        const devicelink::CommandReport answer = i->firmware->get();
        // The buffer is zeroed first, so one longer than the answer ends in zeros; a shorter one
        // gets the answer cut off.
        std::fill(report.begin(), report.end(), std::uint8_t{0});
        std::copy_n(answer.bytes.begin(), std::min(report.size(), answer.bytes.size()), report.begin());
    } else {
        for (std::uint8_t& b : report) {
            // A linear congruential step from a fixed seed. Its top byte fills each report byte,
            // so the same sequence of calls yields the same bytes.
            garbage_ = garbage_ * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(garbage_ >> 24);
        }
    }
    transcript_.record(i->path, false, true, report);
    return true;
}

} // namespace sim
