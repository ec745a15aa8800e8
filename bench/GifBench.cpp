// Decoding and encoding realistic GIFs with our codec and with giflib in the same run.
// Each benchmark runs both on the same input and reports their times and the ratio
// ours / giflib (below 1: ours is faster).

#include "../tests/imaging/GifTestSupport.h"

#include "imaging/TGIFImage.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

struct Input {
    int width;
    int height;
    int bits;
    std::vector<giftest::OracleWriteFrame> frames;
    QByteArray gif; // written by giflib
};

Input photo()
{
    std::mt19937 rng(1);
    Input in{640, 480, 8, {}, {}};
    giftest::OracleWriteFrame f;
    f.width = 640;
    f.height = 480;
    f.indices = giftest::photoLike(640, 480, 256, rng);
    in.frames.push_back(f);
    in.gif = giftest::giflibEncode(in.width, in.height, in.bits, in.frames);
    return in;
}

Input animation()
{
    std::mt19937 rng(2);
    Input in{50, 50, 8, {}, {}};
    const int rects[4][4] = {{0, 0, 50, 50}, {9, 9, 13, 13}, {3, 4, 19, 18}, {0, 0, 21, 21}};
    for (const auto& r : rects) {
        giftest::OracleWriteFrame f;
        f.left = r[0];
        f.top = r[1];
        f.width = r[2];
        f.height = r[3];
        f.indices = giftest::photoLike(f.width, f.height, 256, rng);
        f.delayCs = 25;
        f.disposal = 1;
        f.transparent = 255;
        in.frames.push_back(f);
    }
    in.gif = giftest::giflibEncode(in.width, in.height, in.bits, in.frames, 0);
    return in;
}

Input largeMono()
{
    // A scanned-page look: horizontal runs of ink on white.
    std::mt19937 rng(3);
    Input in{2400, 1800, 1, {}, {}};
    giftest::OracleWriteFrame f;
    f.width = in.width;
    f.height = in.height;
    f.indices.assign(std::size_t(f.width) * f.height, 0);
    std::uniform_int_distribution<int> len(1, 12);
    for (int y = 0; y < f.height; ++y) {
        if ((y / 24) % 2)
            continue;
        for (int x = 0; x < f.width;) {
            const int run = len(rng);
            const bool ink = len(rng) > 8;
            for (int i = 0; i < run && x < f.width; ++i, ++x)
                f.indices[std::size_t(y) * f.width + x] = ink;
        }
    }
    in.frames.push_back(f);
    in.gif = giftest::giflibEncode(in.width, in.height, in.bits, in.frames);
    return in;
}

const Input& input(int which)
{
    static const Input inputs[] = {photo(), animation(), largeMono()};
    return inputs[which];
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void report(benchmark::State& state, Clock::duration ours, Clock::duration theirs)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = seconds(ours) / n * 1e6;
    state.counters["giflib_us"] = seconds(theirs) / n * 1e6;
    state.counters["ratio"] = seconds(ours) / seconds(theirs);
}

// Every frame's pixels out of the file: our reader and decoder, giflib's DGifSlurp.
void BM_Decode(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)));
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        imaging::TGIFImage image;
        QBuffer buffer;
        buffer.setData(in.gif);
        buffer.open(QIODevice::ReadOnly);
        image.ReadGif(buffer, in.gif.size(), false);
        for (int i = 0; i < image.FrameCount(); ++i)
            benchmark::DoNotOptimize(image.Frames(i).DecodeToDIBStream());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(giftest::giflibDecode(in.gif));
        auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    report(state, ours, theirs);
}

// Every frame's pixels into a file: ours from bitmaps, giflib from index rows.
void BM_Encode(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)));
    std::vector<QImage> bitmaps;
    for (const auto& f : in.frames) {
        QImage bmp(f.width, f.height, in.bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < (1 << in.bits); ++i)
            table.append(qRgb(i, i, i));
        bmp.setColorTable(table);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                bmp.setPixel(x, y, f.indices[std::size_t(y) * f.width + x]);
        bitmaps.push_back(bmp);
    }
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        imaging::TGIFImage image;
        for (const QImage& bmp : bitmaps)
            image.AppendFrame(bmp);
        benchmark::DoNotOptimize(image.SaveToBytes());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(giftest::giflibEncode(in.width, in.height, in.bits, in.frames));
        auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    report(state, ours, theirs);
}

void inputs(benchmark::internal::Benchmark* b)
{
    b->ArgName("input")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}

} // namespace

// 0: 640 x 480 photo-like 256 colours; 1: 50 x 50 four-frame animation; 2: 2400 x 1800 1-bit page.
BENCHMARK(BM_Decode)->Apply(inputs);
BENCHMARK(BM_Encode)->Apply(inputs);

BENCHMARK_MAIN();
