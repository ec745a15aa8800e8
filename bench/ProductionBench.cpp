// One complete production run, Set TX and a mouse bind, against the simulator on
// the real clock, measured against the floor the protocol prescribes for this
// product: every word the product needs written once with its read-back delay and
// exchange pause, the two reload pauses, the bind's status pair, and the Go wait
// loop of 100 ms steps meeting the 1000 ms bind ticks until the tick that sees the
// bind the transmitter completes 3 s after the bind command. That floor is worked
// out below from the protocol's rules and this product's settings, not from what
// our code asked for, so an extra wait, retry or tick raises the ratio.
//
// The counters are those of bench/RunRatio.h; "ratio" should stay below 1.02.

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

// The product of QuietWindow::productSettings, word by word as the receiver's
// EEPROM map stages it: custom keys 3..6, power-on bind 7, Fn words 8..14 and 54,
// vendor and product ID 15..18 (written as 0 when none is typed), name length 19
// and the 22 characters of the name in 20..30, receiver type 56, sleep and wake-up
// periods 57 and 58.
constexpr int kWordsWritten = 4 + 1 + 8 + 4 + 1 + 11 + 1 + 2;
// The four parameter words, the two custom-key updates, the bind command and the
// reloads are sent without an answer: they cost no exchange pause.
// The protocol's own numbers, written out here so that a change of ours to the
// constants in the code shows as a change of the ratio.
constexpr double kExchangeMs = 16;      // between the set and the get of an answered command
constexpr double kReadBackDelayMs = 20; // a word write to its read-back
constexpr double kReloadPauseMs = 50;   // after each of the two reloads
constexpr double kWaitStepMs = 100;     // Go's wait loop
constexpr double kTickMs = 1000;        // the bind tick

double setTxFloorMs()
{
    return kWordsWritten * (kReadBackDelayMs + kExchangeMs) + 2 * kReloadPauseMs;
}

// Go's wait loop: sleep 100 ms, then the messages, among them a due bind tick.
// The tick runs a status pair and one link probe (the transmitter is linked), and
// decides the bind once it starts after the transmitter has bound.
double bindFloorMs(double bindDurationMs)
{
    constexpr double step = kWaitStepMs;
    constexpr double interval = kTickMs;
    constexpr double statusPair = 2 * kExchangeMs;
    constexpr double tick = statusPair + kExchangeMs;
    double t = statusPair; // the start's status pair, then the bind command
    const double enabled = t;
    const double bound = enabled + bindDurationMs;
    double due = enabled + interval;
    for (;;) {
        t += step;
        if (t < due)
            continue;
        const bool decides = t >= bound;
        t += tick;
        while (due <= t)
            due += interval;
        if (decides)
            return t;
    }
}

void BM_SettingAndBindRun(benchmark::State& state)
{
    const double bindDurationMs = Station().rx.firmware().bindDurationMs;
    bench::measureRunRatio<Station>(state, setTxFloorMs() + bindFloorMs(bindDurationMs));
}

BENCHMARK(BM_SettingAndBindRun)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
