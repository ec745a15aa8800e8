// Receivers that hang, reset, go or are swapped in the middle of a station's
// work: the run ends, says how, takes bounded time, and detection connects the
// receiver again once it answers.
#include "ProductionFixture.h"

#include "console/DeviceDetection.h"
#include "console/KnownDevices.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;
using console::ResultLabel;
using sim::BindTarget;

namespace {

constexpr std::uint32_t kTimeOut = platform::kHidTransferTimeoutMs;

struct FaultStation : Station {
    FaultStation()
    {
        detector.LastPresent = devicelink::PresentHidInterfaces([](int vendorId, int productId) {
            return console::knownReceiver(console::BindKnownDeviceTable, {}, {vendorId, productId});
        });
    }

    // One detection tick, connecting as the main window does: a receiver that
    // does not answer its bind status is not kept.
    void tick()
    {
        console::DeviceDetector::Steps steps;
        steps.forgetDevice = [this] { window.resetDeviceUi(); };
        steps.deviceFound = [this] {
            console::closePob(link);
            if (console::queryBindStatus(link))
                return true;
            link.CurrentVidPid = {};
            link.closeDevice();
            return false;
        };
        detector.Tick(link, console::BindKnownDeviceTable, steps);
    }
    bool connected() const { return link.DeviceHandle != -1 && link.CurrentVidPid.vendorId != 0; }

    // Runs f at a moment of its own in the middle of what follows.
    void at(std::uint32_t ms, std::function<void()> f)
    {
        later.setEnabled(false);
        later.setInterval(ms);
        later.setOnTimer([this, f = std::move(f)] {
            later.setEnabled(false);
            f();
        });
        later.setEnabled(true);
    }

    console::DeviceDetector detector;
    platform::Timer later;
};

TEST(ReceiverFaults, RunsCutShortEndBoundedSayHowAndTheReceiverComesBack)
{
    const Label settingFail{console::SetTxRun::FailedText, console::labelcolour::Fail};
    struct Case {
        const char* what;
        bool bindOnly;
        std::function<void(FaultStation&)> fault;   // before Go
        Label shown;                                 // lblResult after the run
        std::uint32_t runLimitMs;                    // the run ends within this
        std::function<void(FaultStation&)> recover; // between the run and detection
        int ticksToConnect;
        std::uint16_t productIdAfter;
    } cases[] = {
        {"hung for good from the first transfer of Set TX", false,
         [](FaultStation& s) { s.rx.faults().hangTransfers = sim::Countdown::always(); }, settingFail,
         2 * kTimeOut, [](FaultStation& s) { s.rx.faults().hangTransfers = {}; },
         1 + console::DeviceDetector::HungRetryTicks, sim::kReceiverProductId},
        {"hangs in the middle of the bind", true,
         [](FaultStation& s) { s.at(1500, [&s] { s.rx.faults().hangTransfers = sim::Countdown::always(); }); },
         ConnectFail, 1500 + 2 * kTimeOut, [](FaultStation& s) { s.rx.faults().hangTransfers = {}; },
         1 + console::DeviceDetector::HungRetryTicks, sim::kReceiverProductId},
        {"unplugged in the middle of the bind, back before the next tick", true,
         [](FaultStation& s) { s.at(1500, [&s] { s.rx.unplug(); }); }, ConnectFail, 4000,
         [](FaultStation& s) { s.rx.plug(); }, 1, sim::kReceiverProductId},
        {"resets in the middle of Set TX", false, [](FaultStation& s) { s.rx.faults().resetBeforeTransfer = 12; },
         settingFail, 2000, [](FaultStation&) {}, 1, sim::kReceiverProductId},
        {"resets in the middle of the bind", true,
         [](FaultStation& s) { s.at(1500, [&s] { s.rx.resetReceiver(); }); }, ConnectFail, 4000,
         [](FaultStation&) {}, 1, sim::kReceiverProductId},
        {"another receiver plugged in its place between two ticks", true, [](FaultStation&) {}, MousePass, 20000,
         [](FaultStation& s) { s.rx.swapReceiver(0x05CA); }, 1, 0x05CA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaultStation st;
        st.window.bindOnly = c.bindOnly;
        c.fault(st);
        const std::uint64_t start = st.clock.now();
        st.go.run();
        EXPECT_LE(st.clock.now() - start, c.runLimitMs);
        EXPECT_FALSE(st.go.running());
        EXPECT_FALSE(st.softBind.running());
        EXPECT_EQ(st.window.result(ResultLabel::Mouse), c.shown);
        EXPECT_EQ(st.window.goCaption, c.bindOnly ? "Connect" : "Setting and Connect");
        EXPECT_FALSE(st.window.elapsed.empty());
        EXPECT_TRUE(st.window.detectionEnabled);

        c.recover(st);
        int ticks = 0;
        do {
            st.tick();
            ++ticks;
            // Forgetting the receiver leaves the run's result standing.
            EXPECT_EQ(st.window.result(ResultLabel::Mouse), c.shown);
        } while (!st.connected() && ticks < 10);
        EXPECT_EQ(ticks, c.ticksToConnect);
        EXPECT_TRUE(st.connected());
        EXPECT_EQ(st.link.CurrentVidPid, (devicelink::VidPid{sim::kReceiverVendorId, c.productIdAfter}));
        EXPECT_FALSE(st.link.interfaceGone());
    }
}

} // namespace
