// One standard production run (Go with Set TX) against the simulator on the real
// clock, measured against the shortest run the protocol allows for the product
// (bench/StdRun.h): the run logic behind a window that shows nothing, and the
// program's real main window (console_std::TForm1, shown, on the platform of the
// benchmark's application) with the same product, loaded from its settings file,
// the same numbering and the same receiver firmware. In loader mode the program
// starts and runs once per unit, so each run has a window of its own. The product
// the window-less run configures is the one the window reads from its controls.
//
// The counters are those of bench/RunRatio.h; both "ratio" and "window_ratio"
// should stay below 1.02.

#include "bench/RunBenchMain.h"
#include "bench/RunRatio.h"
#include "bench/StationFolder.h"
#include "bench/StdRun.h"
#include "console_std/TForm1.h"
#include "console_std/TForm1StdProduction.h"
#include "console/ComponentText.h"

#include "console_std/ui_TForm1.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

#include <optional>

namespace {

// The product: the second battery level, custom keys WWW HOME and MAIL, a name
// of 22 characters; the rest as a new station has it.
constexpr char kSettings[] = "[TX]\r\n"
                             "BTY=1\r\n"
                             "CustKey1=7\r\n"
                             "CustKey2=8\r\n"
                             "PName=Wireless Optical Mouse\r\n";

// The program's main window in a folder of its own holding the product's
// settings, on the station's simulated receiver, connected (both lamps on) and
// painted; made after the clock it runs on is installed. run() presses Go.
class WindowStation {
public:
    WindowStation()
    {
        form.emplace(QStringList{}, nullptr, [] {});
        form->Halt = [] {};
        bench::stdrun::numberUnits(*form->RxSerialGen, *form->TxSerialGen, *form->RxRfidGen, *form->TxRfidGen);
        bench::showPainted(*form);
        form->Timer2Timer();
        platform::processMessages();
    }

    bool run()
    {
        const bool ready = form->ui->ledRX->Value() && form->ui->ledTX->Value();
        form->ui->btnGo->OnClick(form->ui->btnGo);
        return ready && form->RunState.RunPassed == 1 && form->ui->lblResult->text() == QStringLiteral("PASS");
    }

    bench::StationFolder folder{kSettings};
    std::optional<console_std::TForm1> form;
};

void BM_StandardRun(benchmark::State& state)
{
    const console_std::StdProductSettings product = WindowStation().form->Production->productSettings();
    if (!bench::stdrun::modelled(product)) {
        state.SkipWithError("the floor has no model of the keyboard-bind wait");
        return;
    }
    // Both stations number their units with serial numbers for both devices.
    const double floorMs = bench::stdrun::runFloorMs(product, true, true);
    bench::measureRunRatios(
        state, floorMs,
        {{"", [&] { return std::make_unique<bench::RunStationOf<bench::stdrun::QuietStation>>(product); }},
         {"window_", [] { return std::make_unique<bench::RunStationOf<WindowStation>>(); }}});
}

BENCHMARK(BM_StandardRun)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// What keeping a unit's numbers in the settings file costs a run: the two stores
// of a passing unit (its numbers before the writes, its serial numbers after the
// pass), each one replacement of the file flushed to disk; "share_of_floor" is
// their time over the run's floor. Both stores are in BM_StandardRun's runs too.
void BM_NumberStoresOfOneUnit(benchmark::State& state)
{
    const double floorMs =
        bench::stdrun::runFloorMs(WindowStation().form->Production->productSettings(), true, true);
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    QTemporaryDir folder;
    console_std::NumberingStore store(folder.filePath(QStringLiteral("TX.ini")));
    auto rxSerial = TProdSN::Create(numbering::Build::Standard);
    auto txSerial = TProdSN::Create(numbering::Build::Standard);
    auto rxRfid = TProdRFID::Create();
    auto txRfid = TProdRFID::Create();
    bench::stdrun::numberUnits(*rxSerial, *txSerial, *rxRfid, *txRfid);
    const console_std::Generators g{rxSerial.get(), txSerial.get(), rxRfid.get(), txRfid.get()};
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto claim = store.claim(g);
        const bool stored = !claim.refusal && !store.storePass(g, claim.numbers);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!stored)
            state.SkipWithError("the numbers were not stored");
        state.SetIterationTime(took.count() / 1000.0);
        totalMs += took.count();
    }
    state.counters["per_unit_ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["share_of_floor"] = totalMs / static_cast<double>(state.iterations()) / floorMs;
}

BENCHMARK(BM_NumberStoresOfOneUnit)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
