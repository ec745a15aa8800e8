/*
 * Checks the imaging helpers against hand-picked pixels. It covers colour reduction by each
 * mapping method, conversion to and from DIB streams with their errors, and transparent drawing
 * onto a QPainter canvas. Small images with known pixels go in, and each case compares palette
 * indices, palette entries or drawn pixels with values worked out by hand. The not-implemented
 * handler is process-wide, so the DIB test sets it and then clears it again.
 */
#include "imaging/BitmapHelpers.h"
#include "imaging/ColorReduction.h"
#include "imaging/GraphicErrors.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <set>

using namespace imaging;

namespace {

// Builds a w×h RGB32 image filled with one colour, the input for the conversion and DIB cases.
QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Six pixels laid out as a 3×2 image and mapped by each fixed-palette method; the indices follow
// the pixels in row order.
TEST(ColorReduction, FixedPalettes)
{
    QImage img(3, 2, QImage::Format_RGB32);
    const QRgb pixels[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 0),
                           qRgb(100, 200, 40),  qRgb(8, 12, 250), qRgb(43, 44, 45)};
    for (int i = 0; i < 6; ++i)
        img.setPixel(i % 3, i / 3, pixels[i]);
    struct Case {
        MappingMethod method;
        std::vector<std::uint8_t> indices;
    };
    // Grayscale values fit weights of 0.299, 0.587 and 0.114, truncated: red gives 0.299×255 =
    // 76.2, so 76. The cube combines six levels per channel as (r×6+g)×6+b, so white is 215 and
    // red is 5×36 = 180. The 784 table has 7×8×4 = 224 entries, with white at the last one, 223.
    // In the channel triple each block of 64 holds one channel divided by 4: pixel (1,1) is blue,
    // and 250/4 gives 128+62.
    const Case cases[] = {
        {mapGrayscale, {255, 76, 0, 151, 37, 43}},
        {mapCube666, {215, 180, 0, (2 * 6 + 4) * 6 + 1, 5, (1 * 6 + 1) * 6 + 1}},
        {mapTruncate784, {223, 6 * 32, 0, (2 * 8 + 5) * 4 + 0, 3, (1 * 8 + 1) * 4 + 1}},
        // (row + column) mod 3 picks red, green or blue.
        {mapChannelTriple, {63, 64 + 0, 128 + 0, 64 + 50, 128 + 62, 43 / 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method));
        const ReducedColors r = ReduceColors(img, c.method);
        EXPECT_EQ(r.indices, c.indices);
    }
    const ReducedColors cube = ReduceColors(img, mapCube666);
    EXPECT_EQ(cube.palette[180], qRgb(255, 0, 0));
    // Entry 216 lies past the 216 cube colours and holds mid grey.
    EXPECT_EQ(cube.palette[216], qRgb(128, 128, 128));
    EXPECT_EQ(ReduceColors(img, mapTruncate784).palette[223], qRgb(255, 255, 255));
    EXPECT_EQ(ReduceColors(img, mapChannelTriple).palette[64 + 50], qRgb(0, 200, 0));
    // The boundary between the first two of four levels lies between 0x2A and 0x2B.
    EXPECT_EQ(NearestLevel4(0x2A), 0);
    EXPECT_EQ(NearestLevel4(0x2B), 1);
}

TEST(ColorReduction, HistogramKeepsTheMostFrequentColours)
{
    QImage img(4, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(9, 9, 9));
    img.setPixel(2, 0, qRgb(9, 9, 9));
    img.setPixel(3, 0, qRgb(1, 2, 3));
    // Both colours occur twice, so the palette order comes only from the tie rule; the slots after
    // the used ones hold mid grey.
    const ReducedColors r = ReduceColors(img, mapHistogram, 256);
    EXPECT_EQ(r.palette[0], qRgb(1, 2, 3)); // a tie: the first found
    EXPECT_EQ(r.palette[1], qRgb(9, 9, 9));
    EXPECT_EQ(r.palette[2], qRgb(128, 128, 128));
    EXPECT_EQ(r.indices, (std::vector<std::uint8_t>{0, 1, 1, 0}));
    // With room for one colour, the other maps to its nearest.
    EXPECT_EQ(ReduceColors(img, mapHistogram, 1).indices, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(ColorReduction, HistogramCoarsensBlueThenRed)
{
    // 2100 colours, unique in red and green, blue following red's lowest bit: masking
    // blue alone leaves 2100, masking red too leaves 1050.
    QImage img(2100, 1, QImage::Format_RGB32);
    for (int i = 0; i < 2100; ++i)
        img.setPixel(i, 0, qRgb(i & 0xFF, i >> 8, i & 1));
    // With 256 slots every palette entry has an even red and no blue, apart from the grey fillers.
    // At least one odd green must remain, which shows that green was never masked.
    const ReducedColors r = ReduceColors(img, mapHistogram, 256);
    bool oddGreen = false;
    for (QRgb c : r.palette) {
        EXPECT_EQ(qRed(c) % 2, 0);
        EXPECT_EQ(qBlue(c), qRed(c) == 128 && qGreen(c) == 128 ? 128 : 0);
        oddGreen = oddGreen || qGreen(c) % 2;
    }
    EXPECT_TRUE(oddGreen);
}

TEST(ColorReduction, MedianCutSplitsByPixels)
{
    QImage img(4, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(255, 0, 0));
    img.setPixel(2, 0, qRgb(0, 0, 250));
    img.setPixel(3, 0, qRgb(5, 5, 5));
    // The two reds count as two pixels, which steers the cut. Palette colours are not the input
    // colours, as (255,15,15) for pure red shows.
    const ReducedColors r = ReduceColors(img, mapMedianCut, 256);
    EXPECT_EQ(r.usedColors, 3);
    const std::set<std::uint8_t> distinct(r.indices.begin(), r.indices.end());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(r.indices[0], r.indices[1]);
    EXPECT_EQ(r.palette[r.indices[0]], qRgb(255, 15, 15));
    EXPECT_EQ(r.palette[r.indices[2]], qRgb(15, 15, 255));
    EXPECT_EQ(r.palette[r.indices[3]], qRgb(0, 0, 0)); // all channels 16 or less: black
    // With room for only two colours, the three clusters must merge into two.
    EXPECT_EQ(ReduceColors(img, mapMedianCut, 2).usedColors, 2);
}

// Covers the pass-through case, the layout of an 8-bit stream, the conversions to 1 and 4 bits,
// and both error paths.
TEST(DibStream, ConversionRules)
{
    QImage eight(5, 3, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, 0));
    eight.setColorTable(table);
    eight.fill(77);
    // An 8-bit bitmap asked for as 8-bit is its own saved form.
    EXPECT_EQ(BitmapToDIBStream(eight, pf8bit, mapHistogram), SaveBitmapToDIBStream(eight));

    // A 5-pixel row at 8 bits pads to a multiple of four, which is 8 bytes. The total size is then
    // a 14-byte file header, a 40-byte info header, 256 four-byte palette entries and 3 rows of 8
    // bytes.
    const QByteArray dib = BitmapToDIBStream(solid(5, 3, qRgb(10, 20, 30)), pf8bit, mapHistogram);
    EXPECT_TRUE(dib.startsWith("BM"));
    const DibView v = ParseDIBStream(dib);
    ASSERT_TRUE(v.valid);
    EXPECT_EQ(v.bitCount, 8);
    EXPECT_EQ(v.rowBytes, 8);
    EXPECT_EQ(v.palette.size(), 256);
    EXPECT_EQ(DIBStreamToImage(dib).pixel(4, 2), qRgb(10, 20, 30));
    EXPECT_EQ(dib.size(), 14 + 40 + 4 * 256 + 8 * 3);

    const QImage mono = DIBStreamToImage(BitmapToDIBStream(solid(9, 2, qRgb(255, 255, 255)), pf1bit, mapHistogram));
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.pixel(8, 1), qRgb(255, 255, 255));
    // Near-red (250,0,0) reduced to 4 bits lands on the pure red of the 16-colour table.
    const QImage four = DIBStreamToImage(BitmapToDIBStream(solid(3, 3, qRgb(250, 0, 0)), pf4bit, mapHistogram));
    EXPECT_EQ(four.colorCount(), 16);
    EXPECT_EQ(four.pixel(2, 2), qRgb(255, 0, 0));

    QString told;
    // The handler gets the message text before the conversion throws EAbort, so it must be cleared
    // afterwards to keep it from reaching other tests.
    SetNotImplementedHandler([&](const QString& text) { told = text; });
    EXPECT_THROW(BitmapToDIBStream(solid(2, 2, 0), pf16bit, mapHistogram), EAbort);
    SetNotImplementedHandler({});
    EXPECT_EQ(told, "Function not yet implemented");
    try {
        BitmapToDIBStream(QImage(), pf8bit, mapHistogram);
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
    // Cut to 100 bytes, the stream stops inside the 1024-byte palette and must be rejected.
    EXPECT_FALSE(ParseDIBStream(dib.left(100)).valid);
}

TEST(TransparentDrawing, KeysAndDefaults)
{
    QImage bmp(2, 2, QImage::Format_RGB32);
    bmp.setPixel(0, 0, qRgb(255, 0, 0));
    bmp.setPixel(1, 0, qRgb(0, 0, 255));
    bmp.setPixel(0, 1, qRgb(255, 0, 0)); // bottom left: the default key
    bmp.setPixel(1, 1, qRgb(0, 255, 0));
    // Draws the 2×2 bitmap at the origin of a white 4×4 canvas at size w×h, with the given
    // transparent key.
    const auto draw = [&](TColor key, int w, int h) {
        QImage canvas(4, 4, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        DrawBitmapTransparent(p, bmp, 0, 0, w, h, 0, 0, 0, 0, key);
        p.end();
        return canvas;
    };
    // With no key every pixel is drawn, and a size of 0×0 keeps the bitmap's own 2×2, so (2,2)
    // stays white.
    const QImage plain = draw(clNone, 0, 0);
    EXPECT_EQ(plain.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(plain.pixel(2, 2), qRgb(255, 255, 255)); // a size below 1 takes the bitmap's
    // The default key is the bottom-left pixel, red, so both red pixels leave the canvas white. At
    // 4×4 each source pixel covers 2×2, which puts the blue pixel at x 2..3.
    const QImage keyed = draw(clDefault, 4, 4);
    EXPECT_EQ(keyed.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(keyed.pixel(1, 3), qRgb(255, 255, 255));
    EXPECT_EQ(keyed.pixel(3, 0), qRgb(0, 0, 255)); // stretched twice
    EXPECT_EQ(keyed.pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(draw(rgbToColor(qRgb(0, 0, 255)), 2, 2).pixel(1, 0), qRgb(255, 255, 255));

    // A monochrome bitmap always keys on white.
    QImage mono(2, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.setPixel(0, 0, 0);
    mono.setPixel(1, 0, 1);
    QImage canvas(2, 1, QImage::Format_RGB32);
    canvas.fill(qRgb(9, 9, 9));
    QPainter p(&canvas);
    // The key passed is black, yet the black pixel is drawn and the white one leaves the canvas
    // grey.
    DrawBitmapRectTransparent(p, 0, 0, 2, 1, mono, QRect(0, 0, 2, 1), rgbToColor(qRgb(0, 0, 0)));
    p.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(9, 9, 9));
}

} // namespace
