// One standard production run (Go with Set TX: transmitter image over RF,
// receiver image, link check) against the simulator on the real clock. Its floor
// is the waits the run asks for: access settling, the RF write pauses, the first
// poll delays of the byte writes, the read-back delays of the word writes, the
// set/get pauses, the reload pauses and the link check's gaps; "ratio" should
// stay below 1.02 (bench/RunRatio.h).

#include "bench/RunRatio.h"
#include "console/EngineeringCommands.h"
#include "console_std/StdProductionRun.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/HidTransport.h"
#include "sim/SimulatedReceiver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A window that shows nothing: only what the run reads from it.
class QuietStdWindow : public console_std::StdSetTxRunWindow {
public:
    QuietStdWindow(devicelink::DeviceLink& link, console_std::Generators g) : link_(link), gens_(g)
    {
        settings_.customKey1Index = 7;
        settings_.customKey2Index = 8;
        settings_.batteryIndex = 1;
        settings_.productName = "Wireless Optical Mouse";
    }
    std::string result;

    console_std::StdProductSettings productSettings() override { return settings_; }
    console_std::Generators generators() override { return gens_; }
    void showResult(const std::string& text, std::uint32_t) override { result = text; }
    void showPicture(console_std::Picture, bool) override {}
    void setProgress(int) override {}
    void showDongleAddress(const std::string&) override {}
    void showTxSerial(const std::string&) override {}
    void showRxSerial(const std::string&) override {}
    void addDebugLine(const std::string&) override {}
    void showReceiverType(bool) override {}
    void clearVidPidFields() override {}
    void showNumbering() override {}
    bool checkTxLink() override
    {
        const auto first = console::specialCommand(link_, devicelink::kSpecialLinkStatus);
        platform::sleepMs(24);
        const auto second = console::specialCommand(link_, devicelink::kSpecialLinkStatus);
        return first && second && (*first)[1] != (*second)[1];
    }
    void startSoftBind() override {}
    bool softBindRunning() override { return false; }
    void stopSoftBind() override {}
    bool keyboardBindSeen() override { return false; }
    void stopBindAnimation() override {}
    void setLinkPollHold() override {}
    void setUnitDone() override {}
    void setDetectionEnabled(bool) override {}
    void setLinkPollingEnabled(bool) override {}
    void setGoEnabled(bool) override {}
    void clearRunFields() override { result.clear(); }
    bool txLedOn() override { return true; }
    bool rxLedOn() override { return true; }
    std::string text(std::uint8_t) override { return {}; }
    void showDeviceNotReady(const std::string&) override {}
    void showElapsed(const std::string&) override {}
    void resetDeviceUi() override {}
    void closeMainWindow() override {}

private:
    devicelink::DeviceLink& link_;
    console_std::Generators gens_;
    console_std::StdProductSettings settings_;
};

// A connected station with serial numbers and incrementing RFIDs; made after the
// clock it runs on is installed.
struct Station {
    Station()
    {
        platform::setHidTransport(&rx);
        connected = devicelink::FindHidDevice(sim::kReceiverVendorId, sim::kReceiverProductId, version,
                                              link.DeviceHandle);
        link.CurrentVidPid = {sim::kReceiverVendorId, sim::kReceiverProductId};
        rx.transcript().setKeepEntries(false);
        for (TProdSN* sn : {rxSerial.get(), txSerial.get()})
            sn->SetIsSN(true);
        rxRfid->SetIsRandom(false);
        txRfid->SetIsRandom(false);
    }
    ~Station()
    {
        link.closeDevice();
        platform::setHidTransport(nullptr);
    }
    bool run()
    {
        go.run();
        return connected && state.RunPassed == 1 && window.result == "PASS";
    }

    sim::SimulatedReceiver rx;
    devicelink::DeviceLink link{devicelink::kStandardBuild};
    int version = 0;
    bool connected = false;
    std::unique_ptr<TProdSN> rxSerial = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdSN> txSerial = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdRFID> rxRfid = TProdRFID::Create();
    std::unique_ptr<TProdRFID> txRfid = TProdRFID::Create();
    console_std::StdRunState state;
    console_std::StdEepromImages images;
    QuietStdWindow window{link, {rxSerial.get(), txSerial.get(), rxRfid.get(), txRfid.get()}};
    console_std::StdOptionStaging options{images, link, state.SettingsPhase};
    console_std::StdSetTxRun setTx{link, images, options, window, state};
    console_std::StdProductionRun go{link, setTx, window, state, {}};
};

// The floor of this run as the protocol prescribes it is still to be worked out;
// until then the benchmark reports against nothing (ratio 0).
void BM_StandardRun(benchmark::State& state) { bench::measureRunRatio<Station>(state, 0.0); }

BENCHMARK(BM_StandardRun)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
