// Costs the settings load and save pay for reading the file anew on every call
// and saving it whole on every write (or once per update), and the descriptor
// parse of each transfer.
#include "platform/HidDescriptor.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A settings file the size of a bind-build TX.ini: 70 keys in section "TX".
QString makeTxIni(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("TX.ini");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("[TX]\r\n");
        for (int i = 0; i < 70; ++i)
            f.write(QStringLiteral("Key%1=%2\r\n").arg(i).arg(i * 37).toUtf8());
    }
    return path;
}

void IniReadAllKeys(benchmark::State& state)
{
    QTemporaryDir dir;
    const platform::IniFile ini(makeTxIni(dir));
    for (auto _ : state)
        for (int i = 0; i < 70; ++i)
            benchmark::DoNotOptimize(ini.readInteger("TX", QStringLiteral("Key%1").arg(i), 0));
}
BENCHMARK(IniReadAllKeys)->UseRealTime();

void IniWriteOneKey(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::IniFile ini(makeTxIni(dir));
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.writeInteger("TX", "Key35", ++n));
}
BENCHMARK(IniWriteOneKey)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One settings write as the window makes it: every key changed in one update,
// the file replaced once; wall time, since the cost is in the file system.
void IniWriteAllKeysInOneUpdate(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::IniFile ini(makeTxIni(dir));
    int n = 0;
    for (auto _ : state) {
        if (!ini.beginUpdate())
            state.SkipWithError("cannot read the file");
        for (int i = 0; i < 70; ++i)
            benchmark::DoNotOptimize(ini.writeInteger("TX", QStringLiteral("Key%1").arg(i), ++n));
        benchmark::DoNotOptimize(ini.endUpdate());
    }
}
BENCHMARK(IniWriteAllKeysInOneUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void FeatureReportLength(benchmark::State& state)
{
    // The receiver's vendor collection behind a boot keyboard's worth of items.
    std::vector<std::uint8_t> d;
    for (int i = 0; i < 20; ++i)
        d.insert(d.end(), {0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02});
    d.insert(d.end(), {0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0xB1, 0x02});
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::featureReportByteLength(d));
}
BENCHMARK(FeatureReportLength);

} // namespace

BENCHMARK_MAIN();
