// One standard production run (Go with Set TX: transmitter image over RF,
// receiver image, link check) against the simulator on the real clock, measured
// against the floor the protocol prescribes for this product: every command the
// run must send, once, with the waits the protocol puts around it when the
// device answers at once (access settling, the RF write pauses, the first poll
// delay of each transmitter byte, the read-back delay of each receiver word, the
// set/get pauses, the reload pauses and the link check's gap). That floor is
// worked out below from the protocol's rules and this product's settings, not
// from what our code asked for, so an extra wait, retry or poll raises the
// ratio; "ratio" should stay below 1.02 (bench/RunRatio.h).

#include "bench/RunRatio.h"
#include "console/ComponentText.h"
#include "console/EngineeringCommands.h"
#include "console_std/StdProductionRun.h"
#include "devicelink/HidDevices.h"
#include "devicelink/Opcodes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/HidTransport.h"
#include "sim/SimulatedReceiver.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

// The product the station configures.
console_std::StdProductSettings stationSettings()
{
    console_std::StdProductSettings s;
    s.customKey1Index = 7;
    s.customKey2Index = 8;
    s.batteryIndex = 1;
    s.productName = "Wireless Optical Mouse";
    return s;
}

// A window that shows nothing: only what the run reads from it.
class QuietStdWindow : public console_std::StdSetTxRunWindow {
public:
    QuietStdWindow(devicelink::DeviceLink& link, console_std::Generators g)
        : link_(link), gens_(g), settings_(stationSettings())
    {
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
    void showRefusal(const std::string&) override {}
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
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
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
    // The numbers are stored as the station stores them: flushed to disk.
    QTemporaryDir dir;
    console_std::NumberingStore numbering{dir.filePath(QStringLiteral("TX.ini"))};
    console_std::StdEepromImages images;
    QuietStdWindow window{link, {rxSerial.get(), txSerial.get(), rxRfid.get(), txRfid.get()}};
    console_std::StdOptionStaging options{images, link, state.SettingsPhase};
    console_std::StdSetTxRun setTx{link, images, options, window, state, numbering};
    console_std::StdProductionRun go{link, setTx, window, state, {}};
};

// The protocol's own numbers, written out here so that a change of ours to the
// constants in the code shows as a change of the ratio.
constexpr double kExchangeMs = 8;         // between the set and the get of an answered command
constexpr double kSpecialPauseMs = 2;     // after each special command
constexpr double kRfWritePauseMs = 8;     // before every command relayed to the transmitter
constexpr double kAccessSettleMs = 50;    // after entering or leaving RF access
constexpr double kFirstPollMs = 24;       // a transmitter byte write to its first poll
constexpr double kReadBackDelayMs = 20;   // a receiver word write to its read-back
constexpr double kReloadPauseMs = 50;     // after each fast reload and each parameter reload
constexpr double kLinkGapMs = 24;         // between the two link queries
constexpr double kRfPowerResetGapMs = 20; // between the two RF power resets

// Acknowledged at its first poll, which is a get only.
constexpr double kTxByteMs = kRfWritePauseMs + kFirstPollMs;
// The preparation and the write are sets only; the read-back an exchange.
constexpr double kRxWordMs = kReadBackDelayMs + kExchangeMs;
constexpr double kAccessMs = kRfWritePauseMs + kAccessSettleMs;

// Transmitter bytes the product needs: the RFID pair with its two check bytes at
// 8..15; the option pairs at 18..27 (switch CPI, wake-up, power management,
// power-on connecting, battery level) and the L+R+M pair at 28, 29; the serial
// number at 0x78..0x7D and its two pad bytes, when serial numbers are on.
int txBytes(bool serialNumbers) { return 8 + 5 * 2 + 2 + (serialNumbers ? 8 : 0); }

// Receiver words the product needs: the RFIDs 0..2 and 51..53; the custom keys
// 3..6; vendor and product ID 15..18 (zeros when none is typed); the name's
// length 19 and its characters two a word from 20; the keyboard-bind words 43..45
// and 48..50 cleared; sensor option 46; battery level 47; receiver type 56; sleep
// and wake-up periods 57, 58; the serial number 60..62 and its end 63, when on.
int rxWords(const console_std::StdProductSettings& s, bool serialNumbers)
{
    const auto nonBlank = s.productName.find_first_not_of(' ');
    const int nameChars = std::min<int>(static_cast<int>(s.productName.size()), 46);
    const int nameWords = nonBlank == std::string::npos ? 0 : (nameChars + 1) / 2;
    return 6 + 4 + 4 + 1 + nameWords + 6 + 1 + 1 + 1 + 2 + (serialNumbers ? 4 : 0);
}

// A mouse-only product whose transmitter answers the first link check. The
// sensor is read because a new station has not determined its option code yet.
double floorMs(const console_std::StdProductSettings& s, bool txSerial, bool rxSerial)
{
    double t = 0;
    t += kAccessMs;                        // enter access
    // RF power to the receiver's RF chip: a set, no pause
    t += kAccessMs;                        // enter access again
    t += kExchangeMs;                      // sensor register 0: a read has no pause before it
    t += kRfWritePauseMs;                  // CPI level
    t += kExchangeMs;                      // battery word 47 read
    t += kAccessMs;                        // enter access for the transmitter image
    t += txBytes(txSerial) * kTxByteMs;    // the transmitter image
    t += 2 * (kRfWritePauseMs + kReloadPauseMs); // two fast reloads
    t += kAccessMs;                        // leave access
    // two custom-key updates: sets, no pause
    t += rxSerial ? kRxWordMs : 0;         // serial end word 63, written at once
    t += rxWords(s, rxSerial) * kRxWordMs; // the receiver image
    t += 2 * kReloadPauseMs;               // two parameter reloads, sets only
    t += 2 * (kExchangeMs + kSpecialPauseMs) + kLinkGapMs; // one link check
    if (s.resetRf && s.rfPowerItem != 0)   // full RF power again after the pass
        t += kAccessMs + kRfWritePauseMs + kRfPowerResetGapMs;
    t += kAccessMs;                        // leave access
    return t;
}

void BM_StandardRun(benchmark::State& state)
{
    const console_std::StdProductSettings s = stationSettings();
    if (s.keyboardBind && !s.mouseOnly) {
        state.SkipWithError("the floor has no model of the keyboard-bind wait");
        return;
    }
    // Station turns serial numbers on for both devices.
    bench::measureRunRatio<Station>(state, floorMs(s, true, true));
}

BENCHMARK(BM_StandardRun)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// What keeping a unit's numbers in the settings file costs the run: the two
// stores of a passing unit (its numbers before the writes, its serial numbers
// after the pass), each one replacement of the file flushed to disk, on the
// same station's generators; "share_of_floor" is their time over the run's floor.
void BM_NumberStoresOfOneUnit(benchmark::State& state)
{
    const double floor = floorMs(stationSettings(), true, true);
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    Station st;
    const console_std::Generators g{st.rxSerial.get(), st.txSerial.get(), st.rxRfid.get(), st.txRfid.get()};
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto claim = st.numbering.claim(g);
        const bool stored = !claim.refusal && !st.numbering.storePass(g, claim.numbers);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!stored)
            state.SkipWithError("the numbers were not stored");
        state.SetIterationTime(took.count() / 1000.0);
        totalMs += took.count();
    }
    state.counters["per_unit_ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["share_of_floor"] = totalMs / static_cast<double>(state.iterations()) / floor;
}

BENCHMARK(BM_NumberStoresOfOneUnit)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
