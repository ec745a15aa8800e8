#include "console/DeviceDetection.h"
#include "tests/devicelink/LinkFixture.h"

#include <deque>
#include <functional>

using testsupport::SimBus;

namespace {

struct Detection : SimBus {
    explicit Detection(sim::ReceiverConfig config = {}) : SimBus(config) {}
    devicelink::DeviceLink link;
    console::DeviceDetector detector;
    int forgets = 0;
    int found = 0;
    console::VidPid typed;
    std::vector<std::string> told; // interfaces reported as not accessible

    bool tick()
    {
        console::DeviceDetector::Steps steps;
        steps.forgetDevice = [this] {
            ++forgets;
            EXPECT_EQ(link.CurrentVidPid, devicelink::VidPid{}); // IDs cleared before the window resets
        };
        steps.typedPair = [this] { return typed; };
        steps.deviceFound = [this] { ++found; };
        steps.accessDenied = [this](const std::string& path) { told.push_back(path); };
        return detector.Tick(link, console::BindKnownDeviceTable, steps);
    }
};

TEST(DetectionTick, CountSequences)
{
    struct Case {
        std::array<int, 4> counts;
        int last;
        bool acts;
        int lastAfter;
    } cases[] = {
        {{5, 6, 6, 6}, 0, false, 0}, // first pair differs: unstable
        {{5, 5, 6, 7}, 0, false, 0}, // second pair differs
        {{5, 5, 6, 6}, 0, true, 6},  // stable: the second pair counts
        {{6, 6, 6, 6}, 6, false, 6}, // stable and unchanged
        {{3, 3, 3, 3}, 6, true, 3},  // stable and changed (unplugged)
    };
    for (const Case& c : cases) {
        Detection f;
        f.link.DeviceHandle = platform::hidTransport().open(f.rx.commandPath());
        f.link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};
        std::deque<int> counts(c.counts.begin(), c.counts.end());
        f.detector.CountDevices = [&counts] {
            const int n = counts.front();
            counts.pop_front();
            return n;
        };
        f.detector.LastHidCount = c.last;
        EXPECT_EQ(f.tick(), c.acts);
        EXPECT_TRUE(counts.empty());
        EXPECT_EQ(f.detector.LastHidCount, c.lastAfter);
        EXPECT_EQ(f.forgets, c.acts ? 1 : 0);
        EXPECT_FALSE(f.detector.Busy);
        if (c.acts) { // the present receiver is found again after the drop
            EXPECT_EQ(f.found, 1);
        } else {
            EXPECT_EQ(f.link.CurrentVidPid, (devicelink::VidPid{sim::kReceiverVendorId, sim::kReceiverProductId}));
        }
    }
}

TEST(DetectionTick, ATickEnteredAgainReturnsAtOnce)
{
    Detection f;
    int counted = 0;
    f.detector.CountDevices = [&] {
        ++counted;
        if (counted == 1) {
            EXPECT_FALSE(f.tick()); // a nested tick from the message pump
        }
        return 2;
    };
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(counted, 4);
}

TEST(DetectionTick, UnplugWhileConnectedDropsTheDevice)
{
    Detection f;
    ASSERT_TRUE(f.tick());
    ASSERT_NE(f.link.DeviceHandle, -1);
    f.rx.unplug();
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(f.link.DeviceHandle, -1);
    EXPECT_EQ(f.link.CurrentVidPid, devicelink::VidPid{});
    EXPECT_EQ(f.found, 1);
    EXPECT_EQ(f.forgets, 2);
    EXPECT_EQ(f.rx.openHandles(), 0);
}

// A receiver this user may not open still changes the count, and the operator
// hears of it once per plug-in; other devices without access are no news.
TEST(DetectionTick, ReceiverThatDoesNotOpenIsCountedAndToldOncePerPlugIn)
{
    Detection f;
    ASSERT_TRUE(f.tick());
    sim::InterfaceSetup denied{sim::kReceiverVendorId, 0x05AA, 0x0100, 9};
    denied.accessDenied = true;
    sim::InterfaceSetup deniedKeyboard{0x046D, 0xC31C, 0x0100, 0};
    deniedKeyboard.accessDenied = true;
    int deniedId = 0;
    struct Step {
        const char* what;
        std::function<void(Detection&)> change;
        bool acts;
        int toldAfter;
    } steps[] = {
        {"a receiver without access is plugged in", [&](Detection& d) { deniedId = d.rx.plugOther(denied); }, true, 1},
        {"nothing changes", [](Detection&) {}, false, 1},
        {"a keyboard without access is plugged in", [&](Detection& d) { d.rx.plugOther(deniedKeyboard); }, true, 1},
        {"the receiver is pulled", [&](Detection& d) { d.rx.unplugOther(deniedId); }, true, 1},
        {"the receiver is plugged in again", [&](Detection& d) { deniedId = d.rx.plugOther(denied); }, true, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = devicelink::CountHidDevices();
        step.change(f);
        // Counted although it does not open.
        EXPECT_EQ(devicelink::CountHidDevices() != before, step.acts);
        EXPECT_EQ(f.tick(), step.acts);
        EXPECT_EQ(static_cast<int>(f.told.size()), step.toldAfter);
        // The receiver that opens stays the connected one.
        EXPECT_EQ(f.link.CurrentVidPid, (devicelink::VidPid{sim::kReceiverVendorId, sim::kReceiverProductId}));
    }
    EXPECT_NE(f.told.front(), f.told.back()); // the new plug-in's node
}

TEST(SearchReceiver, SlotOrderThenTheTypedPair)
{
    auto other = [](std::uint16_t pid) {
        sim::InterfaceSetup s;
        s.vendorId = 0x1BCF;
        s.productId = pid;
        s.featureLength = 9;
        return s;
    };
    struct Case {
        std::uint16_t receiverPid;
        std::uint16_t otherPid;
        console::VidPid typed;
        console::VidPid expected;
    } cases[] = {
        // The earlier slot wins whatever the enumeration order.
        {0x053C, 0x05CA, {}, {0x1BCF, 0x05CA}},
        {0x05CA, 0x053C, {}, {0x1BCF, 0x05CA}},
        // A built-in slot wins over a typed pair that also matches.
        {0x7777, 0x053F, {0x1BCF, 0x7777}, {0x1BCF, 0x053F}},
        // The typed pair is tried when no slot matches.
        {0x7777, 0x6666, {0x1BCF, 0x7777}, {0x1BCF, 0x7777}},
        {0x7777, 0x6666, {}, {}},
    };
    for (const Case& c : cases) {
        sim::ReceiverConfig config;
        config.productId = c.receiverPid;
        SimBus bus(config);
        bus.rx.plugOther(other(c.otherPid));
        devicelink::DeviceLink link;
        const auto found = console::searchReceiver(link, console::BindKnownDeviceTable, c.typed);
        EXPECT_EQ(found.value_or(console::VidPid{}), c.expected) << std::hex << c.receiverPid;
        EXPECT_EQ(link.DeviceHandle != -1, found.has_value());
        EXPECT_EQ(link.CurrentVidPid.productId, c.expected.productId);
    }
}

} // namespace
