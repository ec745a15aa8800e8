/*
 * Checks the HID layer against a simulated bus. Three parts are covered: PresentHidInterfaces,
 * which lists the interfaces an ID filter accepts; FindHidDevice, which opens the command
 * interface that matches given IDs and a version; and the feature transfers that use its handle.
 * Each case builds a fresh SimBus, shapes what is plugged through the simulated receiver, and then
 * checks the returned list or handle, the handles left open, the transcript and the clock. One
 * test uses a timer to show that neither lookup processes messages.
 */
#include "tests/devicelink/LinkFixture.h"

#include "devicelink/HidDevices.h"
#include "platform/Clock.h"

#include <functional>

using devicelink::CommandReport;
using devicelink::FindHidDevice;
using testsupport::SimBus;
using ::testing::ElementsAre;

namespace {

constexpr int kVid = sim::kReceiverVendorId;
constexpr int kPid = sim::kReceiverProductId;

// Neither the look nor the search processes messages: no timer runs among
// them, so a detection tick's looks see one moment.
TEST(PresentHidInterfaces, NeitherTheLookNorTheSearchProcessesMessages)
{
    // A keyboard beside the receiver's two interfaces makes three interfaces for an accept-all
    // filter to list.
    SimBus bus;
    bus.rx.plugOther({0x046D, 0xC31C});
    platform::Timer timer;
    timer.setInterval(10);
    int fired = 0;
    timer.setOnTimer([&] { ++fired; });
    // Sleeping 10 ms makes the 10 ms timer due, so any message processing would fire it.
    platform::sleepMs(10);
    EXPECT_EQ(devicelink::PresentHidInterfaces([](int, int) { return true; }).size(), 3u);
    int version = 0;
    int handle = -1;
    EXPECT_TRUE(FindHidDevice(kVid, kPid, version, handle));
    EXPECT_EQ(fired, 0);
    platform::processMessages();
    EXPECT_EQ(fired, 1) << "the timer was due all along";
}

// Which receiver interfaces are there: wanted ones under their devices' names,
// those this user may not open marked, nothing else.
TEST(PresentHidInterfaces, TheWantedInterfacesUnderTheirPlugInsNames)
{
    using devicelink::PresentInterface;
    // Filters on vendor ID alone, so a receiver with product ID 05AA passes too.
    const auto receiversOnly = [](int vendorId, int) { return vendorId == kVid; };
    struct Case {
        const char* name;
        std::function<void(sim::SimulatedReceiver&)> setUp;
        std::vector<PresentInterface> expected;
    };
    // The receiver's input and command interfaces; each name holds the IDs in hex and ends in a
    // running number that grows with each plug-in.
    const PresentInterface input{"/dev/sim-hidraw0", "0003:1BCF:053A.0001", kVid, kPid};
    const PresentInterface command{"/dev/sim-hidraw1", "0003:1BCF:053A.0002", kVid, kPid};
    const Case cases[] = {
        {"nothing plugged", [](sim::SimulatedReceiver& rx) { rx.unplug(); }, {}},
        {"the receiver", [](sim::SimulatedReceiver&) {}, {input, command}},
        {"and a keyboard", [](sim::SimulatedReceiver& rx) { rx.plugOther({0x046D, 0xC31C}); }, {input, command}},
        {"and a receiver this user may not open",
         [](sim::SimulatedReceiver& rx) {
             // An interface this user may not open is still listed, with its access-denied flag
             // set.
             sim::InterfaceSetup denied{kVid, 0x05AA, 0x0100, 9};
             denied.accessDenied = true;
             rx.plugOther(denied);
         },
         {input, command, {"/dev/sim-hidraw2", "0003:1BCF:05AA.0003", kVid, 0x05AA, true}}},
        {"and a receiver whose kernel's name cannot be read: its path and plug-in mark, its IDs from opening it",
         [](sim::SimulatedReceiver& rx) {
             // When the kernel's name cannot be read, the listing names the interface by its path
             // and plug-in number and sets the last flag.
             sim::InterfaceSetup nameless{kVid, 0x05AA, 0x0100, 9};
             nameless.nameReadable = false;
             rx.plugOther(nameless);
         },
         {input, command, {"/dev/sim-hidraw2", "/dev/sim-hidraw2 (plug-in 3)", kVid, 0x05AA, false, true}}},
        {"and one of those this user may not open: its IDs cannot be learnt",
         [](sim::SimulatedReceiver& rx) {
             // When the name cannot be read and the interface cannot be opened either, the
             // interface is left out of the list.
             sim::InterfaceSetup nameless{kVid, 0x05AA, 0x0100, 9};
             nameless.nameReadable = false;
             nameless.accessDenied = true;
             rx.plugOther(nameless);
         },
         {input, command}},
        {"and an interface of it that does not open",
         [](sim::SimulatedReceiver& rx) { rx.plugOther({kVid, 0x05AA, 0x0100, 9, false}); }, {input, command}},
        {"no HID support", [](sim::SimulatedReceiver& rx) { rx.setAvailable(false); }, {}},
    };
    for (const Case& c : cases) {
        SimBus bus;
        c.setUp(bus.rx);
        EXPECT_EQ(devicelink::PresentHidInterfaces(receiversOnly), c.expected) << c.name;
        EXPECT_EQ(bus.rx.openHandles(), 0) << c.name << ": every handle is closed";
    }
}

// Pulled out and plugged in again, the receiver's interfaces get new names; a
// node goes to the next plug-in once no handle holds it, as the kernel's do.
TEST(PresentHidInterfaces, APlugInGetsNewNamesWhileNodesAreHandedOn)
{
    // FindHidDevice holds the command node across the first replug, so only the input node's path
    // is reused then. After the handle is closed, both paths come back, and every name differs
    // from those in both earlier listings.
    SimBus bus;
    const auto all = [](int, int) { return true; };
    const auto before = devicelink::PresentHidInterfaces(all);
    ASSERT_EQ(before.size(), 2u);
    int version = 0;
    int handle = -1;
    ASSERT_TRUE(FindHidDevice(kVid, kPid, version, handle)); // held over the pull
    bus.rx.unplug();
    bus.rx.plug();
    const auto held = devicelink::PresentHidInterfaces(all);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].path, before[0].path);
    EXPECT_NE(held[1].path, before[1].path) << "the held node is not handed on";
    bus.rx.close(handle);
    bus.rx.unplug();
    bus.rx.plug();
    const auto after = devicelink::PresentHidInterfaces(all);
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].path, before[i].path) << i;
        EXPECT_NE(after[i].name, before[i].name) << i;
        EXPECT_NE(after[i].name, held[i].name) << i;
    }
}

// versionIn is the version asked, 0 for any; handleSet says whether the handle left its -77
// sentinel; versionOut is the version it must then hold.
struct FindCase {
    const char* name;
    std::function<void(sim::SimulatedReceiver&)> setUp;
    int vid, pid, versionIn;
    bool found;
    bool handleSet;
    int versionOut;
};

TEST(FindHidDevice, MatchesIdsAndFeatureReportsAndTheVersionRule)
{
    // A second command interface with the receiver's IDs, version 0x0200 and garbage answers,
    // plugged in after the receiver's own.
    const auto plugVersion0200 = [](sim::SimulatedReceiver& rx) {
        rx.plugOther({kVid, kPid, 0x0200, 9, true, sim::InterfaceBehaviour::Garbage});
    };
    // Asking for a different version fails, but the call still hands back the handle and the
    // version it found, here 0x0100.
    const FindCase cases[] = {
        {"nothing plugged", [](sim::SimulatedReceiver& rx) { rx.unplug(); }, kVid, kPid, 0, false, false, 0},
        {"receiver, version 0", [](sim::SimulatedReceiver&) {}, kVid, kPid, 0, true, true, 0x0100},
        {"receiver, its own version", [](sim::SimulatedReceiver&) {}, kVid, kPid, 0x0100, true, true, 0x0100},
        {"receiver, another version: not found but handle and version set", [](sim::SimulatedReceiver&) {},
         kVid, kPid, 0x0200, false, true, 0x0100},
        {"other product ID", [](sim::SimulatedReceiver&) {}, kVid, 0x05CA, 0, false, false, 0},
        {"other vendor ID", [](sim::SimulatedReceiver&) {}, 0x046D, kPid, 0, false, false, 0},
        {"only interfaces without feature reports",
         [](sim::SimulatedReceiver& rx) {
             rx.unplug();
             rx.plugOther({kVid, kPid, 0x0100, 0});
         },
         kVid, kPid, 0, false, false, 0},
        {"no HID support", [](sim::SimulatedReceiver& rx) { rx.setAvailable(false); }, kVid, kPid, 0, false,
         false, 0},
        // A later match with version 0x0200: each match is judged against the
        // version the earlier one left, and the last one's version is returned.
        {"two versions, 0 asked", plugVersion0200, kVid, kPid, 0, true, true, 0x0200},
        {"two versions, the first's asked", plugVersion0200, kVid, kPid, 0x0100, true, true, 0x0200},
        {"two versions, the last's asked: the first match changed the version", plugVersion0200, kVid, kPid, 0x0200,
         false, true, 0x0200},
    };
    for (const FindCase& c : cases) {
        SimBus bus;
        c.setUp(bus.rx);
        int version = c.versionIn;
        // No handle the bus hands out is -77, so a changed value shows that the call set one.
        int handle = -77;
        EXPECT_EQ(FindHidDevice(c.vid, c.pid, version, handle), c.found) << c.name;
        EXPECT_EQ(handle != -77, c.handleSet) << c.name;
        // Without a handle, the version stays as asked.
        EXPECT_EQ(version, c.handleSet ? c.versionOut : c.versionIn) << c.name;
        EXPECT_EQ(bus.rx.openHandles(), c.handleSet ? 1 : 0) << c.name << ": only the returned handle stays open";
        if (c.handleSet) {
            std::uint16_t length = 0;
            // The receiver's command interface has 9-byte feature reports, so a length of 9 shows
            // that the handle is not the input interface's.
            ASSERT_TRUE(bus.rx.featureReportLength(handle, length));
            EXPECT_EQ(length, 9) << c.name << ": the command interface, not the input one";
        }
    }
}

TEST(FindHidDevice, TwoReceiversWithTheSameIdsGiveTheLastAndCloseTheFirst)
{
    SimBus bus;
    // With two receivers sharing the same IDs, the last match is kept and the first one's handle
    // is closed, so a DeviceType command reaches only the second firmware.
    sim::ReceiverFirmware& second = bus.rx.plugSecondReceiver();
    int version = 0;
    int handle = -1;
    ASSERT_TRUE(FindHidDevice(kVid, kPid, version, handle));
    EXPECT_EQ(bus.rx.openHandles(), 1);
    ASSERT_TRUE(devicelink::HidSetFeature(handle, devicelink::commandRequest(devicelink::Command::DeviceType, 2)));
    EXPECT_EQ(second.deviceType, 2);
    EXPECT_EQ(bus.rx.firmware().deviceType, 0);
    EXPECT_EQ(bus.rx.transcript().entries().back().path, bus.rx.secondCommandPath());
}

TEST(FeatureTransfers, RefuseHandleMinusOneAndAReceiverThatIsGone)
{
    // Handle -1 after a close and a handle to an unplugged receiver are refused alike: nothing is
    // transferred, the report is unchanged and there is no pause.
    for (bool unplug : {false, true}) {
        SimBus bus;
        int version = 0;
        int handle = -1;
        ASSERT_TRUE(FindHidDevice(kVid, kPid, version, handle));
        if (unplug) {
            bus.rx.unplug();
        } else {
            bus.rx.close(handle);
            handle = -1;
        }
        CommandReport report = devicelink::commandRequest(devicelink::Command::BindStatus);
        const CommandReport before = report;
        EXPECT_FALSE(devicelink::HidSetFeature(handle, report));
        EXPECT_FALSE(devicelink::HidSetGetFeature(handle, report));
        EXPECT_FALSE(devicelink::HidGetFeature(handle, report));
        EXPECT_EQ(report, before);
        EXPECT_TRUE(bus.rx.transcript().entries().empty()) << "nothing is sent";
        EXPECT_EQ(bus.clock.now(), 0u) << "no pause without a transfer";
    }
}

TEST(FeatureTransfers, SetGetPausesByBuildAndTheAnswerOverwritesTheRequest)
{
    struct Case {
        devicelink::HidTransferOptions options;
        const char* getLine;
    };
    // The set-to-get pause is 16 ms in the bind build and 8 ms in the standard one.
    const Case cases[] = {
        {devicelink::kBindBuild.hid, "16 get 20 21 42 00 00 00 00 CC 00"},
        {devicelink::kStandardBuild.hid, "8 get 20 21 42 00 00 00 00 CC 00"},
    };
    for (const Case& c : cases) {
        testsupport::ConnectedLink f;
        CommandReport report = devicelink::commandRequest(devicelink::Command::BindStatus);
        ASSERT_TRUE(devicelink::HidSetGetFeature(f.link.DeviceHandle, report, c.options));
        EXPECT_THAT(f.lines(), ElementsAre("0 set 01 09 00 00 00 00 00 00 00", c.getLine));
        EXPECT_EQ(report[0], 0x20) << "byte 0 of the answer replaces the report ID";
    }
}

// A refused set ends the exchange before the pause and the get, so the clock stays at 0.
TEST(FeatureTransfers, AFailedSetReadsNoAnswer)
{
    testsupport::ConnectedLink f;
    f.rx.faults().failSets = sim::Countdown::times(1);
    CommandReport report = devicelink::commandRequest(devicelink::Command::BindStatus);
    EXPECT_FALSE(devicelink::HidSetGetFeature(f.link.DeviceHandle, report));
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 09 00 00 00 00 00 00 00 failed"));
    EXPECT_EQ(f.clock.now(), 0u);
}

// With 16-byte feature reports, requests and answers are padded with zeros to the full 16 bytes
// instead of 9.
TEST(FeatureTransfers, LongerFeatureReportsTravelInTheirOwnLength)
{
    sim::ReceiverConfig config;
    config.featureLength = 16;
    testsupport::ConnectedLink f{devicelink::kBindBuild, config};
    f.rx.firmware().eeprom[7] = 0xBEEF;
    EXPECT_EQ(f.link.ReadEepromWord(7), 0xBEEF);
    EXPECT_THAT(f.lines(), ElementsAre("0 set 01 03 07 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                       "16 get BE EF 00 00 00 00 00 CC 00 00 00 00 00 00 00 00"));
}

} // namespace
