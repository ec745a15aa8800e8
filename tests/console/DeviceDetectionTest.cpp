#include "console/DeviceDetection.h"
#include "tests/CapturedLog.h"
#include "tests/devicelink/LinkFixture.h"

#include <cstdio>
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
        steps.deviceFound = [this] {
            ++found;
            return true;
        };
        steps.accessDenied = [this](const std::string& path) { told.push_back(path); };
        return detector.Tick(link, console::BindKnownDeviceTable, steps);
    }
};

// What one look saw: the receiver's two interfaces under its plug-in's names.
console::ReceiversPresent receiverNamed(int plugIn)
{
    console::ReceiversPresent present;
    for (int i = 0; i < 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "0003:1BCF:053A.%04X", 2 * plugIn + i);
        present.push_back({"/dev/hidraw" + std::to_string(i), name, sim::kReceiverVendorId, sim::kReceiverProductId});
    }
    return present;
}

TEST(DetectionTick, LookSequences)
{
    const console::ReceiversPresent none;
    const console::ReceiversPresent a = receiverNamed(1);
    const console::ReceiversPresent b = receiverNamed(2);
    struct Case {
        std::array<console::ReceiversPresent, 4> looks;
        console::ReceiversPresent last;
        bool acts;
        console::ReceiversPresent lastAfter;
    } cases[] = {
        {{a, b, b, b}, a, false, a},       // first pair differs: unstable
        {{a, a, b, none}, a, false, a},    // second pair differs
        {{a, a, b, b}, none, true, b},     // stable: the second pair counts
        {{b, b, b, b}, b, false, b},       // stable and unchanged
        {{b, b, b, b}, a, true, b},        // another plug-in, the same count
        {{none, none, none, none}, b, true, none}, // stable and changed (unplugged)
    };
    for (const Case& c : cases) {
        Detection f;
        f.link.DeviceHandle = platform::hidTransport().open(f.rx.commandPath());
        f.link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};
        std::deque<console::ReceiversPresent> looks(c.looks.begin(), c.looks.end());
        f.detector.LookForReceivers = [&looks](const auto&) {
            auto look = looks.front();
            looks.pop_front();
            return look;
        };
        f.detector.LastPresent = c.last;
        EXPECT_EQ(f.tick(), c.acts);
        EXPECT_TRUE(looks.empty());
        EXPECT_EQ(f.detector.LastPresent, c.lastAfter);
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
    int looked = 0;
    f.detector.LookForReceivers = [&](const auto&) {
        ++looked;
        if (looked == 1) {
            EXPECT_FALSE(f.tick()); // a nested tick from the message pump
        }
        return receiverNamed(1);
    };
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(looked, 4);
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

// Which receiver is there decides, not how many interfaces: a receiver pulled
// out and plugged in again, or another one in its place, between two ticks is
// set up again, also once the connected one's handle was closed (as PairlineStd
// does after each unit); a receiver that stayed is not, whatever else comes.
TEST(DetectionTick, AReceiverPluggedInBetweenTwoTicksIsSetUpAndOneThatStayedIsNot)
{
    struct Case {
        const char* what;
        bool handleClosed;
        std::function<void(sim::SimulatedReceiver&)> between;
        bool acts;
        int productIdAfter; // of the receiver connected after the tick; 0 none
    } cases[] = {
        {"pulled and plugged in again, its handle closed", true,
         [](sim::SimulatedReceiver& rx) {
             rx.unplug();
             rx.plug();
         }, true, sim::kReceiverProductId},
        {"pulled and plugged in again, its handle open", false,
         [](sim::SimulatedReceiver& rx) {
             rx.unplug();
             rx.plug();
         }, true, sim::kReceiverProductId},
        {"another receiver in its place, its handle closed", true,
         [](sim::SimulatedReceiver& rx) { rx.swapReceiver(0x05CA); }, true, 0x05CA},
        {"nothing, its handle closed", true, [](sim::SimulatedReceiver&) {}, false, 0},
        {"a keyboard plugged in beside it", false,
         [](sim::SimulatedReceiver& rx) { rx.plugOther({0x046D, 0xC31C}); }, false, sim::kReceiverProductId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Detection f;
        ASSERT_TRUE(f.tick());
        ASSERT_EQ(f.found, 1);
        if (c.handleClosed) {
            f.link.closeDevice();
            f.link.CurrentVidPid = {};
        }
        c.between(f.rx);
        EXPECT_EQ(f.tick(), c.acts);
        EXPECT_EQ(f.found, c.acts ? 2 : 1);
        EXPECT_EQ(f.link.CurrentVidPid.productId, c.productIdAfter);
        EXPECT_EQ(f.link.DeviceHandle != -1, c.productIdAfter != 0);
        EXPECT_FALSE(f.tick()) << "one plug-in, one set-up";
    }
}

// A receiver known only by the pair typed into the VID/PID fields is found once
// its pair is typed, and stays while the pair is typed anew: it is not dropped
// when the fields are cleared, nor set up again (a second auto-bind) when the
// same pair is typed once more.
TEST(DetectionTick, ATypedPairFindsItsReceiverAndTypingAgainSetsUpNothing)
{
    sim::ReceiverConfig config;
    config.productId = 0x7777;
    Detection f(config);
    const console::VidPid pair{sim::kReceiverVendorId, 0x7777};
    struct Step {
        const char* what;
        console::VidPid typed;
        bool acts;
        int found;
    } steps[] = {
        {"nothing typed", {}, false, 0},
        {"its pair typed", pair, true, 1},
        {"the fields cleared", {}, false, 1},
        {"its pair typed again", pair, false, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        f.typed = step.typed;
        EXPECT_EQ(f.tick(), step.acts);
        EXPECT_EQ(f.found, step.found);
        EXPECT_EQ(f.link.CurrentVidPid.productId, step.found ? 0x7777 : 0);
    }
}

// A typed pair changes which receiver is connected only where none is: with
// the receiver connected, typing the pair of another device that is plugged in
// (or comes after), the receiver's own pair or a pair of nothing plugged in
// sets nothing up again. Once the receiver is pulled out, a device of the typed
// pair is the receiver found.
TEST(DetectionTick, ATypedPairChangesTheReceiverOnlyWhereNoneIsConnected)
{
    const sim::InterfaceSetup mouse{0x046D, 0xC077, 0x0100, 9};
    struct Case {
        const char* what;
        console::VidPid typed;
        bool plugBefore; // the other device is plugged in before the pair is typed
        bool plugAfter;  // or after
        int productIdOnceTheReceiverIsPulled; // of the receiver connected then; 0 none
    } cases[] = {
        {"another device's pair", {0x046D, 0xC077}, true, false, 0xC077},
        {"another device's pair, the device plugged in after", {0x046D, 0xC077}, false, true, 0xC077},
        {"the receiver's own pair", {sim::kReceiverVendorId, sim::kReceiverProductId}, true, false, 0},
        {"a pair of nothing plugged in", {0x046D, 0xC31C}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Detection f;
        ASSERT_TRUE(f.tick());
        ASSERT_EQ(f.found, 1);
        if (c.plugBefore)
            f.rx.plugOther(mouse);
        f.typed = c.typed;
        EXPECT_FALSE(f.tick());
        if (c.plugAfter)
            f.rx.plugOther(mouse);
        EXPECT_FALSE(f.tick());
        EXPECT_EQ(f.found, 1) << "the receiver that stays is set up once";
        EXPECT_EQ(f.forgets, 1);
        EXPECT_EQ(f.link.CurrentVidPid, (devicelink::VidPid{sim::kReceiverVendorId, sim::kReceiverProductId}));

        f.rx.unplug();
        EXPECT_TRUE(f.tick());
        EXPECT_EQ(f.link.CurrentVidPid.productId, c.productIdOnceTheReceiverIsPulled);
        EXPECT_FALSE(f.tick()) << "one plug-in, one set-up";
    }
}

// With nothing connected, a device whose pair is typed is found at the next
// tick; so is one connected through a pair typed before, until it goes.
TEST(DetectionTick, WithNothingConnectedATypedPairFindsItsDeviceAtTheNextTick)
{
    sim::ReceiverConfig unplugged;
    unplugged.plugged = false;
    Detection f(unplugged);
    f.rx.plugOther({0x046D, 0xC077, 0x0100, 9});
    f.rx.plugOther({0x046D, 0xC31C, 0x0100, 9});
    EXPECT_FALSE(f.tick());
    f.typed = {0x046D, 0xC077};
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(f.link.CurrentVidPid.productId, 0xC077);
    f.typed = {0x046D, 0xC31C};
    EXPECT_FALSE(f.tick()) << "the device connected stays while it is plugged in";
    EXPECT_EQ(f.link.CurrentVidPid.productId, 0xC077);
    EXPECT_EQ(f.found, 1);
}

// Where the kernel's name of a receiver's devices cannot be read, its plug-in
// mark tells a receiver plugged into the same node again (as after PairlineStd
// closed its handle at the end of a run) from one that stayed; the log says so
// once per plug-in.
TEST(DetectionTick, AReceiverWhoseKernelNameCannotBeReadIsToldApartByItsPlugIn)
{
    sim::ReceiverConfig config;
    config.namesReadable = false;
    Detection f(config);
    const testsupport::CapturedLog log;
    const auto told = [] { return testsupport::CapturedLog::lines().filter(QStringLiteral("cannot be read")).size(); };
    ASSERT_TRUE(f.tick());
    EXPECT_EQ(told(), 2) << "its two interfaces";
    EXPECT_FALSE(f.tick());
    f.link.closeDevice();
    f.link.CurrentVidPid = {};
    const std::string node = f.rx.commandPath();
    f.rx.unplug();
    f.rx.plug();
    ASSERT_EQ(f.rx.commandPath(), node) << "the node is handed on";
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(f.found, 2);
    EXPECT_EQ(told(), 4);
    EXPECT_FALSE(f.tick()) << "one that stays is not set up again";
    // Another plug-in makes the tick act; the receiver that stayed is not told of again.
    f.rx.plugOther({sim::kReceiverVendorId, 0x05CA, 0x0100, 0});
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(told(), 4) << testsupport::CapturedLog::all();
}

// A receiver this user may not open is there all the same, and the operator
// hears of it once per plug-in; other devices without access are no news.
TEST(DetectionTick, ReceiverThatDoesNotOpenIsSeenAndToldOncePerPlugIn)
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
        {"a keyboard without access is plugged in", [&](Detection& d) { d.rx.plugOther(deniedKeyboard); }, false, 1},
        {"the receiver is pulled", [&](Detection& d) { d.rx.unplugOther(deniedId); }, true, 1},
        {"the receiver is plugged in again", [&](Detection& d) { deniedId = d.rx.plugOther(denied); }, true, 2},
        {"pulled and plugged in again between two ticks",
         [&](Detection& d) {
             d.rx.unplugOther(deniedId);
             deniedId = d.rx.plugOther(denied);
         },
         true, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(f);
        EXPECT_EQ(f.tick(), step.acts);
        EXPECT_EQ(static_cast<int>(f.told.size()), step.toldAfter);
        // The receiver that opens stays the connected one, set up once.
        EXPECT_EQ(f.link.CurrentVidPid, (devicelink::VidPid{sim::kReceiverVendorId, sim::kReceiverProductId}));
        EXPECT_EQ(f.found, 1);
    }
    EXPECT_EQ(f.told.front(), f.told.back()); // its node handed on to each plug-in
}

// A receiver set up is not set up again while it stays plugged in, connected
// or let go (as PairlineStd lets its unit's receiver go after the run): a
// receiver plugged in beside it is set up, and once that one is pulled out the
// search passes over the first.
TEST(DetectionTick, AReceiverSetUpIsPassedOverWhileItStays)
{
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "connected");
        Detection f;
        ASSERT_TRUE(f.tick());
        if (letGo) {
            f.link.closeDevice();
            f.link.CurrentVidPid = {};
        }
        const int beside = f.rx.plugOther({sim::kReceiverVendorId, sim::kReceiverProductId, 0x0100, 9});
        EXPECT_TRUE(f.tick());
        EXPECT_EQ(f.found, 2) << "the receiver plugged in beside it";
        f.rx.unplugOther(beside);
        EXPECT_TRUE(f.tick());
        EXPECT_EQ(f.found, 2) << "the receiver set up before set up again";
        EXPECT_EQ(f.link.DeviceHandle, -1);
        EXPECT_FALSE(f.tick());
    }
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
        const auto found = console::findReceiver(console::BindKnownDeviceTable, c.typed);
        EXPECT_EQ(found ? found->ids : console::VidPid{}, c.expected) << std::hex << c.receiverPid;
        EXPECT_EQ(bus.rx.openHandles(), found ? 1 : 0);
    }
}

} // namespace
