// Cost of one RFID: the production run takes two per unit, the panel's previews more.
#include "numbering/TProdRFID.h"

#include <benchmark/benchmark.h>

namespace {

void BM_NextRfidIncrementing(benchmark::State& state)
{
    TProdRFID rfid;
    for (auto _ : state) {
        int r = rfid.NextRFID();
        if (r == TProdRFID::NoRFID) {
            rfid.SetIncInitRFID(0);
            r = rfid.NextRFID();
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NextRfidIncrementing);

// The longest step: over a whole forbidden top byte (0x25 is 0xA5 with bit 7 set).
void BM_NextRfidOverForbiddenTopByte(benchmark::State& state)
{
    TProdRFID rfid;
    for (auto _ : state) {
        rfid.SetIncInitRFID(0x24FEFF);
        benchmark::DoNotOptimize(rfid.NextRFID());
    }
}
BENCHMARK(BM_NextRfidOverForbiddenTopByte);

void BM_NextRfidRandom(benchmark::State& state)
{
    TProdRFID rfid;
    rfid.SetIsRandom(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(rfid.NextRFID());
}
BENCHMARK(BM_NextRfidRandom)->Iterations(1'000'000);

} // namespace

BENCHMARK_MAIN();
