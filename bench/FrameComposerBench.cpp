// What one frame of the bind animation costs to compose: a step that draws over
// the kept picture against a rebuild from the first frame.
#include "imaging/FrameComposer.h"
#include "imaging/GifFrameSource.h"
#include "imaging/TGIFImage.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct BindPicture {
    imaging::TGIFImage image;
    imaging::GifFrameSource source{image};
    BindPicture() { image.LoadFromFile(QStringLiteral(PAIRLINE_SOURCE_DIR "/resources/animation/gifBind.gif")); }
};

void BM_StepOverCache(benchmark::State& state)
{
    BindPicture bind;
    imaging::FrameComposer composer;
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % 4;
        benchmark::DoNotOptimize(composer.compose(bind.source, index, 0xFFFFFFFF).bitmap);
    }
}
BENCHMARK(BM_StepOverCache);

void BM_RebuildLastFrame(benchmark::State& state)
{
    BindPicture bind;
    imaging::FrameComposer composer;
    for (auto _ : state) {
        composer.reset();
        benchmark::DoNotOptimize(composer.compose(bind.source, 3, 0xFFFFFFFF).bitmap);
    }
}
BENCHMARK(BM_RebuildLastFrame);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
