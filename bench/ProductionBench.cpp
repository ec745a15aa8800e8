// One complete production run, Set TX and a mouse bind, against the simulator on
// the real clock. Its floor is the waits the run asks for: transfer pauses,
// read-back delays, reload pauses and the 100 ms steps of the wait loops in which
// the 1000 ms bind ticks come due. "ratio" is real time over the sum of those
// waits and should stay below 1.02; "oversleep_ms" is how late the operating
// system woke the sleeps, and "own_ratio" the ratio without it: what our code
// adds. "virtual_ms" is the same run on virtual time, for comparison.

#include "bench/OversleepClock.h"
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
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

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
    bool passed() const
    {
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

// The same run on virtual time.
double virtualMs()
{
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    Station st;
    const std::uint64_t start = clock.now();
    st.go.run();
    return st.passed() ? static_cast<double>(clock.now() - start) : 0.0;
}

void BM_SettingAndBindRun(benchmark::State& state)
{
    const double onVirtualTime = virtualMs();
    if (onVirtualTime <= 0) {
        state.SkipWithError("the run did not pass on virtual time");
        return;
    }
    bench::OversleepClock clock(platform::clock());
    platform::ScopedClock scoped(clock);
    double measuredMs = 0;
    int runs = 0;
    for (auto _ : state) {
        Station st;
        const auto start = std::chrono::steady_clock::now();
        st.go.run();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        if (!st.passed())
            state.SkipWithError("the run did not pass");
        measuredMs += took.count();
        ++runs;
    }
    state.counters["floor_ms"] = clock.requestedMs / runs;
    state.counters["virtual_ms"] = onVirtualTime;
    state.counters["ratio"] = measuredMs / clock.requestedMs;
    state.counters["oversleep_ms"] = clock.oversleepMs / runs;
    state.counters["own_ratio"] = (measuredMs - clock.oversleepMs) / clock.requestedMs;
}

BENCHMARK(BM_SettingAndBindRun)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The real clock's timers and message pump are Qt's.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
