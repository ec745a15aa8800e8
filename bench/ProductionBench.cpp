// One complete production run, Set TX and a mouse bind, against the simulator on
// the real clock. Its floor is the waits the run asks for: transfer pauses,
// read-back delays, reload pauses and the 100 ms steps of the wait loops in which
// the 1000 ms bind ticks come due. "ratio" is real time over the sum of those
// waits and should stay below 1.02; "oversleep_ms" is how late the operating
// system woke the sleeps, and "own_ratio" the ratio without it: what our code
// adds. "virtual_ms" is the same run on virtual time, for comparison.

#include "bench/RunRatio.h"
#include "console/EngineeringCommands.h"
#include "console/ProductionRun.h"
#include "console/RunTexts.h"
#include "console/RxStaging.h"
#include "console/SetTxRun.h"
#include "console/SoftBind.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"
#include "platform/Clock.h"
#include "platform/HidTransport.h"
#include "sim/SimulatedReceiver.h"

#include <benchmark/benchmark.h>

namespace {

// A window that shows nothing: only what the runs read from it.
class QuietWindow : public console::ProductionWindow {
public:
    QuietWindow(devicelink::DeviceLink& link, platform::Timer& timer) : link_(link), timer_(timer) {}

    console::BindPicture picture = console::BindPicture::Connected;
    std::uint8_t mouseResult = 0;

    void resetDeviceUi() override { timer_.setEnabled(false); }
    std::optional<std::array<std::uint8_t, 7>> probeLink() override
    {
        return console::specialCommand(link_, devicelink::kSpecialBindingStatus);
    }
    void showBindPicture(console::BindPicture p) override { picture = p; }
    void setBindCaptions(std::uint8_t, std::uint8_t) override {}
    bool bindOnlyMode() override { return false; }
    void showResult(console::ResultLabel label, std::uint8_t key, std::uint32_t) override
    {
        if (label == console::ResultLabel::Mouse)
            mouseResult = key;
    }
    void clearRunFields() override { mouseResult = 0; }
    void setDetectionEnabled(bool) override {}
    bool keyboardBindChecked() override { return false; }
    bool keyboardMouseProduct() override { return false; }
    void showElapsed(const std::string&) override {}
    void showFailure(console::ResultLabel, const std::string&) override {}
    console::ProductSettings productSettings() override
    {
        console::ProductSettings s;
        s.parameters.powerSaving = console::PowerSaving::WakeByButtons;
        s.parameters.stageCount = 3;
        s.parameters.batteryIndex = 1;
        s.customKey1Index = 7;
        s.customKey2Index = 8;
        s.productName = "Wireless Optical Mouse";
        return s;
    }
    void runSelfCpiHandlers() override {}
    void showReceiverType(bool) override {}
    void showIdBytes(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void clearVidPidFields() override {}
    void reloadParameters() override { console::reloadParameter(link_); }

private:
    devicelink::DeviceLink& link_;
    platform::Timer& timer_;
};

// A connected station; made after the clock it runs on is installed.
struct Station {
    Station()
    {
        platform::setHidTransport(&rx);
        int version = 0;
        connected = devicelink::FindHidDevice(sim::kReceiverVendorId, sim::kReceiverProductId, version,
                                              link.DeviceHandle);
        link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};
        rx.transcript().setKeepEntries(false);
        tmrSoftBind.setEnabled(false);
        tmrSoftBind.setInterval(console::SoftBind::TickIntervalMs);
        tmrSoftBind.setOnTimer([this] { softBind.tick(); });
    }
    ~Station()
    {
        tmrSoftBind.setEnabled(false);
        link.closeDevice();
        platform::setHidTransport(nullptr);
    }
    bool run()
    {
        go.run();
        return connected && link.CommandFailed == 0 && window.mouseResult == console::textkey::MousePass;
    }

    sim::SimulatedReceiver rx;
    devicelink::DeviceLink link{devicelink::kBindBuild};
    bool connected = false;
    platform::Timer tmrSoftBind;
    int softBindTick = 0;
    std::uint8_t savedMouseId = 0;
    std::uint8_t savedKeyboardId = 0;
    console::EepromImage image;
    QuietWindow window{link, tmrSoftBind};
    console::RxStaging staging{image, link};
    console::SoftBind softBind{link, window, tmrSoftBind, softBindTick, savedMouseId, savedKeyboardId};
    console::SetTxRun setTx{link, staging, window};
    console::ProductionRun go{softBind, setTx, window};
};

void BM_SettingAndBindRun(benchmark::State& state) { bench::measureRunRatio<Station>(state); }

BENCHMARK(BM_SettingAndBindRun)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
