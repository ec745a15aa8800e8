// Costs of the skin routines a paint event runs, and of reading a skin file.
#include "skin/BuiltinPictures.h"
#include "skin/SkinDraw.h"
#include "skin/Themes.h"
#include "skin/TglzThemeFileReader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace skin;

namespace {

void BM_ButtonPaint(benchmark::State& state)
{
    // One button paint: cut the frame, nine-slice it over an 80 x 27 off-screen bitmap.
    QImage strip;
    // The strip is loaded once, outside the timed loop, so each iteration costs only the frame cut
    // and the stretched draw.
    LoadBuiltinBitmap(TglzUIStyle::Glacier, item::ButtonImage, &strip);
    QImage canvas = newBitmap(80, 27, clWhite);
    for (auto _ : state) {
        const QImage frame = copyBitmapFrame(strip, 3, 2);
        DrawSkinBitmapStretched(frame, canvas, canvas.rect(), true);
        // Reading the canvas bits through DoNotOptimize keeps the compiler from dropping the
        // drawing as unused.
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_ButtonPaint);

void BM_TileFormBackground(benchmark::State& state)
{
    // The tile is fetched once; each iteration covers the whole 800 x 600 canvas with it.
    const QImage tile = builtinPicture("PEARL_FORM_BACKGROUND");
    QImage canvas = newBitmap(800, 600, clWhite);
    for (auto _ : state) {
        TileDraw(canvas, tile, canvas.rect());
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_TileFormBackground);

void BM_ParseSkinFile(benchmark::State& state)
{
    // A file of 48 integer entries and one 222 x 21 picture.
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        builtinPicture("MARINE_BUTTON").save(&b, "BMP");
    }
    QByteArray file(24, 0);
    file.replace(0, 10, "Glazkit_TB");
    // Writes v as four bytes, least significant first, at offset at.
    auto put = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put(12, 24);
    put(20, 24);
    const int entries = 50;
    // The entry table holds 50 slots of 77 bytes from offset 24, so the data begins at 24 + 77 *
    // 50 = 3874. The loop fills 49 slots and leaves the last one zeroed.
    const int dataStart = 24 + 77 * entries;
    file.resize(dataStart, 0);
    for (int i = 0; i < entries - 1; ++i) {
        // Each entry is laid out as follows: name from byte 0, a kind byte at 64 (0 for the
        // picture, 1 otherwise), data offset at 65, length at 69, and the next entry's offset at
        // 73. For example, entry 0 sits at 24 and points on to 101.
        const int at = 24 + 77 * i;
        const QByteArray name = QByteArray("Item") + QByteArray::number(i);
        file.replace(at, name.size(), name);
        const bool image = i == 0;
        file[at + 64] = char(image ? 0 : 1);
        // The offset is taken before the append, so it points at the data appended just below.
        put(at + 65, quint32(file.size()));
        put(at + 69, quint32(image ? bmp.size() : 4));
        put(at + 73, quint32(at + 77));
        file.append(image ? bmp : QByteArray(4, char(i)));
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                              std::size_t(file.size()));
    for (auto _ : state) {
        // A fresh SkinFileContents each iteration makes every parse start from empty output.
        SkinFileContents contents;
        benchmark::DoNotOptimize(parseSkinFile(bytes, contents));
    }
}
BENCHMARK(BM_ParseSkinFile);

} // namespace

int main(int argc, char** argv)
{
    // The final 0 leaves an already set QT_QPA_PLATFORM alone. Otherwise the offscreen platform
    // lets the QGuiApplication start without a display before any benchmark runs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
