// Cost of laying out a tab strip, which every paint and every click of the strip
// does, and of scrolling the active tab into view (layouts repeated per step).
#include "skin/TabStripLayout.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

skin::TabStripMetrics strip()
{
    skin::TabStripMetrics m;
    m.stripWidth = 400;
    m.tabHeight = 17;
    m.lineHeight = 5;
    m.arrowWidth = 18;
    m.arrowHeight = 17;
    return m;
}

void BM_TabStripLayout(benchmark::State& state)
{
    const std::vector<int> widths(static_cast<std::size_t>(state.range(0)), 64);
    for (auto _ : state)
        benchmark::DoNotOptimize(skin::layoutTabStrip(strip(), widths, {}, 0, 0));
}
BENCHMARK(BM_TabStripLayout)->Arg(6)->Arg(64)->Arg(512);

void BM_RevealLastTab(benchmark::State& state)
{
    const std::vector<int> widths(static_cast<std::size_t>(state.range(0)), 64);
    const int last = static_cast<int>(state.range(0)) - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(skin::layoutRevealingActive(strip(), widths, {}, last, 0));
}
BENCHMARK(BM_RevealLastTab)->Arg(6)->Arg(64)->Arg(512);

} // namespace
