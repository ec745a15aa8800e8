// The programs' control input: lines that change the simulated station while
// a program runs.
#include "sim/SimulatorControl.h"

#include "devicelink/CommandReport.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Ids = std::pair<int, int>;

// The IDs of the interfaces present, in enumeration order.
std::vector<Ids> present()
{
    std::vector<Ids> ids;
    for (const devicelink::PresentInterface& p : devicelink::PresentHidInterfaces([](int, int) { return true; }))
        ids.emplace_back(p.vendorId, p.productId);
    return ids;
}

// "plug other" puts another HID device with the IDs given beside the receiver,
// "unplug other" pulls every one with those IDs out; lines that name no pair of
// IDs change nothing.
TEST(SimulatorControl, PlugOtherAndUnplugOtherPutInAndPullOutAnotherDevice)
{
    platform::VirtualClock clock;
    platform::ScopedClock scoped{clock};
    sim::SimulatorControl control;
    const Ids rx{0x1BCF, 0x053A};
    const Ids mouse{0x046D, 0xC077};
    const Ids keyboard{0x046D, 0xC31C};
    struct Step {
        const char* line;
        std::vector<Ids> after;
    } steps[] = {
        {"plug other 046D:C077", {rx, rx, mouse}},
        {"plug other 46d:c31c", {rx, rx, mouse, keyboard}},
        {"plug other 046D:C077", {rx, rx, mouse, keyboard, mouse}},
        {"plug other 046D", {rx, rx, mouse, keyboard, mouse}},
        {"plug other 1046D:C077", {rx, rx, mouse, keyboard, mouse}},
        {"plug other 046D:C0G7", {rx, rx, mouse, keyboard, mouse}},
        {"unplug other 046D:C31D", {rx, rx, mouse, keyboard, mouse}},
        {"unplug other 046d:c077", {rx, rx, keyboard}},
        {"unplug", {keyboard}},
        {"unplug other 046D:C31C", {}},
    };
    for (const Step& step : steps) {
        control.command(step.line);
        EXPECT_EQ(present(), step.after) << step.line;
    }
}

// The other device is found by its IDs, and answers no command: a set goes
// through, its answer never comes.
TEST(SimulatorControl, AnotherDeviceIsFoundByItsIdsAndAnswersNoCommand)
{
    platform::VirtualClock clock;
    platform::ScopedClock scoped{clock};
    sim::SimulatorControl control;
    control.command("plug other 046D:C077");
    int version = 0;
    int handle = -1;
    ASSERT_TRUE(devicelink::FindHidDevice(0x046D, 0xC077, version, handle));
    const devicelink::CommandReport query = devicelink::commandRequest(devicelink::Command::BindStatus);
    EXPECT_TRUE(devicelink::HidSetFeature(handle, query));
    devicelink::CommandReport answer = query;
    EXPECT_FALSE(devicelink::HidSetGetFeature(handle, answer));
    platform::hidTransport().close(handle);
}

} // namespace
