// Our GIF codec against giflib on the same inputs in the same run, equal work on
// both sides. "ratio" is ours / giflib (below 1: ours is faster). In every
// iteration the side that runs first alternates, so neither gets the warm cache.
//
// - Decode: every frame's indices out of the file. Ours through the path the
//   program takes (TGIFFrame::Bitmap()); giflib's DGifSlurp, nothing copied out.
// - ToScreen: what the animation control needs to draw every frame: decode and
//   compose each frame onto an RGB picture of the logical screen. Ours through
//   FrameComposer as the control does; giflib's slurp followed by the plain loop a
//   program on giflib writes (indices through the colour table, transparent
//   pixels left as they were).
// - Encode: the same file content written by both: ours from bitmaps as the
//   program holds them; giflib spews the very tables, extensions and pixels our
//   file holds (read back from it outside the timing). The compressed streams may
//   differ in length (both are valid LZW); "bytes_ratio" reports it.
// - Corpus: with GIF_CORPUS=<folder>, every .gif below it decoded by both sides
//   (Decode's work); "ratio" is the total time of ours over giflib's.

#include "../tests/imaging/GifTestSupport.h"

#include "imaging/FrameComposer.h"
#include "imaging/GifFrameSource.h"
#include "imaging/TGIFImage.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <cstring>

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

// Runs both sides once, in the order the iteration number picks, and adds their times.
template <class Ours, class Theirs>
void alternate(std::int64_t iteration, Clock::duration& ours, Clock::duration& theirs, Ours&& runOurs,
               Theirs&& runTheirs)
{
    const auto timed = [](auto&& f) {
        const auto t0 = Clock::now();
        f();
        return Clock::now() - t0;
    };
    if (iteration % 2 == 0) {
        ours += timed(runOurs);
        theirs += timed(runTheirs);
    } else {
        theirs += timed(runTheirs);
        ours += timed(runOurs);
    }
}

// giflib reading from memory.
struct Memory {
    const QByteArray* data;
    qsizetype pos = 0;
};

int readMemory(GifFileType* file, GifByteType* buf, int len)
{
    auto* m = static_cast<Memory*>(file->UserData);
    const qsizetype n = std::min<qsizetype>(len, m->data->size() - m->pos);
    std::memcpy(buf, m->data->constData() + m->pos, static_cast<std::size_t>(n));
    m->pos += n;
    return static_cast<int>(n);
}

GifFileType* giflibSlurp(const QByteArray& gif, Memory& memory)
{
    memory = Memory{&gif};
    int err = 0;
    GifFileType* file = DGifOpen(&memory, readMemory, &err);
    if (file && DGifSlurp(file) != GIF_OK) {
        DGifCloseFile(file, &err);
        return nullptr;
    }
    return file;
}

void giflibClose(GifFileType* file)
{
    int err = 0;
    if (file)
        DGifCloseFile(file, &err);
}

// Ours: read the file and decode every frame as the program does.
int ourDecode(const QByteArray& gif, imaging::TGIFImage& image)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    image.ReadGif(buffer, gif.size(), false);
    int frames = 0;
    for (int i = 0; i < image.FrameCount(); ++i)
        frames += !image.Frames(i).Bitmap().isNull();
    return frames;
}

// One decode of the file by each side, in the order the iteration picks.
void decodeBoth(std::int64_t iteration, Clock::duration& ours, Clock::duration& theirs, const QByteArray& gif)
{
    alternate(
        iteration, ours, theirs,
        [&] {
            imaging::TGIFImage image;
            try {
                benchmark::DoNotOptimize(ourDecode(gif, image));
            } catch (const std::exception&) {
                // A file ours refuses still costs what it cost.
            }
        },
        [&] {
            Memory memory{nullptr};
            GifFileType* file = giflibSlurp(gif, memory);
            benchmark::DoNotOptimize(file);
            giflibClose(file);
        });
}

void BM_Decode(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)));
    Clock::duration ours{}, theirs{};
    std::int64_t iteration = 0;
    for (auto _ : state)
        decodeBoth(iteration++, ours, theirs, in.gif);
    report(state, ours, theirs);
}

// The picture a giflib program draws: each frame's opaque pixels through its
// colour table onto an RGB screen, in order (the inputs dispose by leaving in place).
void giflibCompose(GifFileType* file, QImage& screen)
{
    screen = QImage(file->SWidth, file->SHeight, QImage::Format_RGB32);
    screen.fill(0xFF000000u);
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& s = file->SavedImages[i];
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : file->SColorMap;
        QRgb colours[256] = {};
        for (int c = 0; map && c < map->ColorCount && c < 256; ++c)
            colours[c] = qRgb(map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue);
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(file, i, &gcb);
        const int left = s.ImageDesc.Left, top = s.ImageDesc.Top;
        const int w = std::min(s.ImageDesc.Width, file->SWidth - left);
        const int h = std::min(s.ImageDesc.Height, file->SHeight - top);
        for (int y = 0; y < h; ++y) {
            const GifByteType* src = s.RasterBits + std::size_t(y) * s.ImageDesc.Width;
            auto* dst = reinterpret_cast<QRgb*>(screen.scanLine(top + y)) + left;
            for (int x = 0; x < w; ++x)
                if (src[x] != gcb.TransparentColor)
                    dst[x] = colours[src[x]];
        }
        benchmark::DoNotOptimize(screen.constBits());
    }
}

void BM_ToScreen(benchmark::State& state)
{
    const Input& in = input(static_cast<int>(state.range(0)));
    Clock::duration ours{}, theirs{};
    std::int64_t iteration = 0;
    for (auto _ : state) {
        alternate(
            iteration++, ours, theirs,
            [&] {
                QBuffer buffer;
                buffer.setData(in.gif);
                buffer.open(QIODevice::ReadOnly);
                imaging::TGIFImage image;
                image.ReadGif(buffer, in.gif.size(), false);
                imaging::GifFrameSource source(image);
                imaging::FrameComposer composer;
                for (int i = 0; i < image.FrameCount(); ++i)
                    benchmark::DoNotOptimize(composer.compose(source, i, 0xFFFFFFu).bitmap);
            },
            [&] {
                Memory memory{nullptr};
                GifFileType* file = giflibSlurp(in.gif, memory);
                QImage screen;
                if (file)
                    giflibCompose(file, screen);
                giflibClose(file);
            });
    }
    report(state, ours, theirs);
}

int writeMemory(GifFileType* file, const GifByteType* buf, int len)
{
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(buf), len);
    return len;
}

// Writes the slurped file as it is: the same screen, tables, extensions and pixels.
QByteArray giflibSpew(const GifFileType* source)
{
    QByteArray out;
    int err = 0;
    GifFileType* file = EGifOpen(&out, writeMemory, &err);
    if (!file)
        return {};
    file->SWidth = source->SWidth;
    file->SHeight = source->SHeight;
    file->SColorResolution = source->SColorResolution;
    file->SBackGroundColor = source->SBackGroundColor;
    file->AspectByte = source->AspectByte;
    file->SColorMap = source->SColorMap ? GifMakeMapObject(source->SColorMap->ColorCount, source->SColorMap->Colors)
                                        : nullptr;
    for (int i = 0; i < source->ImageCount; ++i)
        GifMakeSavedImage(file, &source->SavedImages[i]);
    for (int e = 0; e < source->ExtensionBlockCount; ++e) {
        const ExtensionBlock& b = source->ExtensionBlocks[e];
        GifAddExtensionBlock(&file->ExtensionBlockCount, &file->ExtensionBlocks, b.Function, b.ByteCount, b.Bytes);
    }
    EGifSpew(file); // closes and frees the file
    return out;
}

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
    const auto ourEncode = [&] {
        imaging::TGIFImage image;
        for (const QImage& bmp : bitmaps)
            image.AppendFrame(bmp);
        return image.SaveToBytes();
    };
    // giflib writes what our file holds: read it back once, outside the timing.
    const QByteArray ourFile = ourEncode();
    Memory memory{nullptr};
    GifFileType* content = giflibSlurp(ourFile, memory);
    if (!content) {
        state.SkipWithError("giflib could not read our file");
        return;
    }
    QByteArray theirFile;
    Clock::duration ours{}, theirs{};
    std::int64_t iteration = 0;
    for (auto _ : state) {
        alternate(
            iteration++, ours, theirs, [&] { benchmark::DoNotOptimize(ourEncode()); },
            [&] { theirFile = giflibSpew(content); });
    }
    giflibClose(content);
    report(state, ours, theirs);
    state.counters["bytes_ratio"] =
        theirFile.isEmpty() ? 0.0 : static_cast<double>(ourFile.size()) / static_cast<double>(theirFile.size());
}

void inputs(benchmark::internal::Benchmark* b)
{
    b->ArgName("input")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}

// Every .gif below GIF_CORPUS that giflib reads, both sides decoding all frames.
void BM_Corpus(benchmark::State& state, const std::vector<QByteArray>& files)
{
    Clock::duration ours{}, theirs{};
    std::int64_t iteration = 0;
    for (auto _ : state)
        for (const QByteArray& gif : files)
            decodeBoth(iteration++, ours, theirs, gif);
    report(state, ours, theirs);
    state.counters["files"] = static_cast<double>(files.size());
}

std::vector<QByteArray> corpus(const QString& folder)
{
    std::vector<QByteArray> files;
    QDirIterator it(folder, {QStringLiteral("*.gif"), QStringLiteral("*.GIF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray gif = f.readAll();
        Memory memory{nullptr};
        GifFileType* file = giflibSlurp(gif, memory);
        if (file)
            files.push_back(std::move(gif));
        giflibClose(file);
    }
    return files;
}

} // namespace

// 0: 640 x 480 photo-like 256 colours; 1: 50 x 50 four-frame animation; 2: 2400 x 1800 1-bit page.
BENCHMARK(BM_Decode)->Apply(inputs);
BENCHMARK(BM_ToScreen)->Apply(inputs);
BENCHMARK(BM_Encode)->Apply(inputs);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const QByteArray folder = qgetenv("GIF_CORPUS");
    std::vector<QByteArray> files;
    if (!folder.isEmpty()) {
        files = corpus(QString::fromLocal8Bit(folder));
        benchmark::RegisterBenchmark("BM_Corpus", [&files](benchmark::State& s) { BM_Corpus(s, files); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
