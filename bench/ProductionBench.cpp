// One complete production run of the bind build, Set TX and a mouse bind, against
// the simulator on the real clock, measured against the shortest run the protocol
// allows for the product (bench/BindRun.h): the run logic behind a window that
// shows nothing, and the program's real main window (TForm1, shown, on the
// platform of the benchmark's application) with the same product, loaded from
// its settings file, and the same receiver firmware. The product the window-less
// run configures is the one the window reads from its controls.
//
// The counters are those of bench/RunRatio.h; both "ratio" and "window_ratio"
// should stay below 1.02.

#include "bench/BindRun.h"
#include "bench/RunBenchMain.h"
#include "bench/RunRatio.h"
#include "bench/StationFolder.h"
#include "console/TForm1.h"
#include "console/TForm1Production.h"

#include "console/ui_TForm1.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// The product: "Setting and Bind", power saving with wake-up by the L+R+M keys,
// three CPI stages, the second battery level, custom keys WWW HOME and MAIL, and
// a name of 22 characters.
constexpr char kSettings[] = "[TX]\r\n"
                             "BindMode=1\r\n"
                             "PowerSaving=1\r\n"
                             "CPISelect=1\r\n"
                             "BTY=1\r\n"
                             "CustKey1=7\r\n"
                             "CustKey2=8\r\n"
                             "PName=Wireless Optical Mouse\r\n";

// The program's main window in a folder of its own holding the product's
// settings, on the station's simulated receiver, connected and painted; made
// after the clock it runs on is installed. run() presses Go.
class WindowStation {
public:
    WindowStation()
    {
        form.emplace(nullptr, [] {});
        form->Halt = [] {};
        bench::showPainted(*form);
        form->DetectHIDDeviceCounterTimer();
        platform::processMessages();
    }

    bool run()
    {
        const bool connected = form->Link.DeviceHandle != -1;
        form->ui->btnGo->OnClick(form->ui->btnGo);
        return connected && form->Link.CommandFailed == 0 &&
               form->ui->lblResult->text() == QStringLiteral("Mouse PASS");
    }

    bench::StationFolder folder{kSettings};
    std::optional<TForm1> form;
};

void BM_SettingAndBindRun(benchmark::State& state)
{
    const console::ProductSettings product = WindowStation().form->Production->productSettings();
    const double bindDurationMs = bench::bindrun::QuietStation(product).device.rx.firmware().bindDurationMs;
    const double floorMs = bench::bindrun::runFloorMs(product, bindDurationMs);
    bench::measureRunRatios(
        state, floorMs,
        {{"", [&] { return std::make_unique<bench::RunStationOf<bench::bindrun::QuietStation>>(product); }},
         {"window_", [] { return std::make_unique<bench::RunStationOf<WindowStation>>(); }}});
}

BENCHMARK(BM_SettingAndBindRun)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
