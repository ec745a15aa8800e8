// Loading the standard build's settings from a large "TX.ini" (50 MB: the keys
// the program reads plus a million lines another tool left in it) against one
// read and parse of that file, in the same run: "ratio" is the load's time over
// the single read's, so a load that reads the file again for each key shows as
// a ratio near the number of keys (about 45), a load in one read near 1.
// "per_key_ratio" is what reading every key of the table anew costs against the
// same single read: the load as it was before it read the file once.
#include "console/ComponentText.h"
#include "console/SettingsFile.h"
#include "tests/console/NoControlsWindow.h"
#include "console_std/StdSettingKeys.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {


// The lines of another tool in section where (before or after "TX"), then the
// program's own keys.
QString makeLargeTxIni(const QTemporaryDir& dir, bool othersFirst)
{
    const QString path = dir.filePath(othersFirst ? "first.ini" : "after.ini");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray others = "[History]\r\n";
    for (int i = 0; others.size() < 50'000'000; ++i)
        others += "Unit" + QByteArray::number(i) + "=2026-11-01 08:30:05,300101,303D-4142-0001,303D-4142-0001\r\n";
    QByteArray own = "[TX]\r\nMouseOnly=1\r\nCustKey1=7\r\nSleep=56\r\nPName=Wireless Optical Mouse\r\n"
                     "RXSNINFO=object TProdSN;  IsSN = True;  IsDate = True;  FixSNByteCount = 2;"
                     "  IncSNByteCount = 2;  IncInitSN = 5;  IsFixAscii = True;end;\r\n"
                     "[Device]\r\n0=1BCF0600\r\n";
    f.write(othersFirst ? others + own : own + others);
    return path;
}

void LoadLargeSettingsFile(benchmark::State& state)
{
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    QTemporaryDir dir;
    const QString path = makeLargeTxIni(dir, state.range(0) != 0);
    const console::SettingsFile file(console_std::stdsettings::kTable, numbering::Build::Standard);
    testsupport::NoControlsWindow window;
    std::unique_ptr<TProdSN> rxSn, txSn;
    std::unique_ptr<TProdRFID> rxRfid, txRfid;
    double loadMs = 0;
    double readMs = 0;
    double perKeyMs = 0;
    for (auto _ : state) {
        using clock = std::chrono::steady_clock;
        const auto start = clock::now();
        benchmark::DoNotOptimize(file.load(path, window, {rxSn, txSn, rxRfid, txRfid}));
        const auto loaded = clock::now();
        platform::IniFile once(path);
        benchmark::DoNotOptimize(once.beginRead());
        benchmark::DoNotOptimize(once.readString("TX", "PName", {}));
        once.endRead();
        const auto read = clock::now();
        const platform::IniFile anew(path);
        for (const console::SettingKey& key : console_std::stdsettings::kTable.keys)
            benchmark::DoNotOptimize(
                anew.readString("TX", QString::fromLatin1(key.key.data(), static_cast<qsizetype>(key.key.size())), {}));
        perKeyMs += std::chrono::duration<double, std::milli>(clock::now() - read).count();
        loadMs += std::chrono::duration<double, std::milli>(loaded - start).count();
        readMs += std::chrono::duration<double, std::milli>(read - loaded).count();
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
    }
    state.counters["load_ms"] = loadMs / static_cast<double>(state.iterations());
    state.counters["one_read_ms"] = readMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = loadMs / readMs;
    state.counters["per_key_ratio"] = perKeyMs / readMs;
}
BENCHMARK(LoadLargeSettingsFile)->Arg(0)->Arg(1)->ArgName("others_first")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
