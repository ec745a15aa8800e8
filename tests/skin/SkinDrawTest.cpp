/*
 * Checks the skin drawing helpers by comparing output images pixel for pixel against expected
 * pictures. Sources come from coded(), whose pixels encode their own coordinates, so a wrong value
 * shows which source pixel was copied. Targets start as canvas() filled with kCanvas, so untouched
 * pixels are recognisable. Hand-built expectations are Region lists fed to expectedFrom() and
 * compared by samePixels(). The randomised tests instead compare StretchBitmap and TileDraw with
 * the plain per-pixel routines in namespace reference, and the widget tests check that
 * DrawParentBackground renders the parent without its sibling.
 */
#include "skin/SkinDraw.h"

#include <QPainter>
#include <QWidget>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace skin;

namespace {

// A source whose every pixel names its own coordinates (and is never clFuchsia).
QRgb code(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, 0x10 + (x >> 8)); }

// Fills a w by h RGB32 image with code(x, y) at each pixel; for example pixel (300, 5) holds red
// 44, green 5 and blue 0x11.
QImage coded(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, code(x, y));
    return img;
}

// Background of every target; a pixel still equal to it after drawing was left untouched by the
// routine under test.
constexpr QRgb kCanvas = 0xFF123456u;

// Returns a w by h RGB32 image filled with kCanvas, the starting state for both actual and
// expected outputs.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kCanvas);
    return img;
}

// One region of an expected picture: target rectangle and the source pixel of each target pixel.
struct Region {
    // Every pixel of this rectangle, edges included, is written by the region.
    QRect target;
    // Maps a target pixel (x, y) to the source pixel whose colour it should get.
    std::function<QPoint(int, int)> source;
};

// Starts from a w by h canvas and applies the regions in list order, so a later region overwrites
// pixels an earlier one set; pixels covered by no region keep kCanvas.
QImage expectedFrom(const QImage& src, int w, int h, const std::vector<Region>& regions)
{
    QImage out = canvas(w, h);
    for (const auto& r : regions)
        for (int y = r.target.top(); y <= r.target.bottom(); ++y)
            for (int x = r.target.left(); x <= r.target.right(); ++x) {
                const QPoint s = r.source(x, y);
                out.setPixel(x, y, src.pixel(s));
            }
    return out;
}

::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected)
{
    // Sizes must match before any pixel is compared; the scan then stops at the first differing
    // pixel in row order and reports both values in hex.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is " << std::hex << actual.pixel(x, y) << ", expected "
                       << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CopyBitmapFrame, CutsEqualWidthFramesCountedFromOne)
{
    const QImage strip = coded(222, 21);
    // With 3 frames in a 222-pixel strip each frame is 222 / 3 = 74 wide and frame 2 starts at
    // column 74, so frame numbers begin at one; in the later check width 10 and count 3 give
    // 3-wide frames, frame 3 covers columns 6..8 and column 9 is left out.
    const QImage frame = copyBitmapFrame(strip, 3, 2);
    ASSERT_EQ(frame.size(), QSize(74, 21));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 74; ++x)
            ASSERT_EQ(frame.pixel(x, y), code(74 + x, y)) << x << "," << y;
    // A width that does not divide drops the remainder on the right.
    EXPECT_EQ(copyBitmapFrame(coded(10, 3), 3, 3).pixel(2, 1), code(8, 1));
}

TEST(CopyBitmapFrame, DegenerateCountsAndFramesDoNotCrash)
{
    const QImage strip = coded(30, 5);
    // A count of zero or below yields a null image, as does a null strip below.
    EXPECT_TRUE(copyBitmapFrame(strip, 0, 1).isNull());
    EXPECT_TRUE(copyBitmapFrame(strip, -3, 1).isNull());
    EXPECT_TRUE(copyBitmapFrame(strip, 31, 1).isNull()); // frames 0 pixels wide
    EXPECT_TRUE(copyBitmapFrame(QImage(), 3, 1).isNull());
    // Frames outside the strip are black, not read from beyond the picture.
    const QImage beyond = copyBitmapFrame(strip, 3, 7);
    ASSERT_EQ(beyond.size(), QSize(10, 5));
    EXPECT_EQ(beyond.pixel(0, 0), 0xFF000000u);
    // Frame 0 would start at column -10, which is likewise outside the strip.
    EXPECT_EQ(copyBitmapFrame(strip, 3, 0).pixel(9, 4), 0xFF000000u);
    // A frame number this large must still give the 10 by 5 frame size.
    EXPECT_EQ(copyBitmapFrame(strip, 3, INT32_MAX).size(), QSize(10, 5));
}

TEST(DrawSkinBitmapStretched, WorkedExampleSeventyFourByTwentyOneIntoEightyByTwentySeven)
{
    const QImage src = coded(74, 21);
    QImage out = canvas(80, 27);
    // The picture is cut at 37 columns and 10 rows and the corners are copied unscaled: the right
    // corners are 74 - 38 = 36 wide, so they start at 80 - 36 = 44, and the bottom corners are 21
    // - 12 = 9 high, starting at 27 - 9 = 18. The gaps are filled by repeating one source row or
    // column: rows 10 and 11 for the left and right edges, column 37 for the top and bottom edges,
    // and pixel (37, 10) for the centre; the bottom edge starts at column 36 and row 17,
    // overlapping its neighbours.
    DrawSkinBitmapStretched(src, out, QRect(0, 0, 80, 27), false);

    // In drawing order; later regions overdraw earlier ones.
    const std::vector<Region> regions = {
        {rectLTRB(0, 0, 37, 10), [](int x, int y) { return QPoint(x, y); }},                    // top-left
        {rectLTRB(0, 18, 37, 27), [](int x, int y) { return QPoint(x, y - 18 + 12); }},         // bottom-left, rows 12..20
        {rectLTRB(0, 10, 37, 18), [](int x, int) { return QPoint(x, 10); }},                    // left edge, row 10
        {rectLTRB(44, 0, 80, 10), [](int x, int y) { return QPoint(x - 44 + 38, y); }},         // top-right, columns 38..73
        {rectLTRB(44, 18, 80, 27), [](int x, int y) { return QPoint(x - 44 + 38, y - 18 + 12); }},
        {rectLTRB(44, 10, 80, 18), [](int x, int) { return QPoint(x - 44 + 38, 11); }},         // right edge, row 11
        {rectLTRB(37, 0, 44, 10), [](int, int y) { return QPoint(37, y); }},                    // top edge, column 37
        {rectLTRB(37, 10, 44, 17), [](int, int) { return QPoint(37, 10); }},                    // centre pixel
        {rectLTRB(36, 17, 44, 27), [](int, int y) { return QPoint(37, 11 + (y - 17)); }},       // bottom edge, rows 11..20
    };
    // samePixels names the first wrong pixel, and its colour decodes through code() to the source
    // pixel that was actually used.
    EXPECT_TRUE(samePixels(out, expectedFrom(src, 80, 27, regions)));
}

TEST(DrawSkinBitmapStretched, KeyRulesForCornersAndMiddle)
{
    // Picture exactly the rectangle's size, fuchsia everywhere: only the corners
    // become opaque when Transparent is false; edges and centre are always see-through.
    QImage src(20, 10, QImage::Format_RGB32);
    src.fill(qRgb(255, 0, 255));
    QImage opaque = canvas(20, 10);
    DrawSkinBitmapStretched(src, opaque, QRect(0, 0, 20, 10), false);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(255, 0, 255));     // corner drawn as is
    EXPECT_EQ(opaque.pixel(19, 9), qRgb(255, 0, 255));
    EXPECT_EQ(opaque.pixel(10, 5), kCanvas);              // centre not drawn

    QImage seeThrough = canvas(20, 10);
    // With Transparent true the fuchsia corners drop out too, so the canvas must come back
    // unchanged.
    DrawSkinBitmapStretched(src, seeThrough, QRect(0, 0, 20, 10), true);
    EXPECT_EQ(seeThrough, canvas(20, 10));
}

TEST(DrawSkinBitmapStretched, SameSizeDoesNotReproduceThePicture)
{
    const QImage src = coded(21, 11);
    QImage out = canvas(21, 11);
    // At equal size the edges and centre are still filled from single source rows and columns, so
    // the middle differs from the source while the corner pixels match it.
    DrawSkinBitmapStretched(src, out, QRect(0, 0, 21, 11), false);
    EXPECT_NE(out, src);
    EXPECT_EQ(out.pixel(0, 0), code(0, 0));
    EXPECT_EQ(out.pixel(20, 10), code(20, 10));
}

TEST(DrawSkinBitmapStretched, TinyOrNegativeSizesDrawNothingOutsideRect)
{
    struct Case { QSize picture; QRect rect; };
    // Cases cover one-pixel and two-pixel pictures, empty and negative-width rectangles, a
    // one-pixel-wide rectangle, and one far wider than the 40-pixel canvas.
    const Case cases[] = {
        {{1, 1}, QRect(0, 0, 30, 20)}, {{2, 2}, QRect(0, 0, 1, 1)}, {{74, 21}, QRect(0, 0, 0, 0)},
        {{74, 21}, QRect(0, 0, -5, 8)}, {{74, 21}, QRect(0, 0, 1, 27)}, {{1, 21}, QRect(0, 0, 80, 2)},
        {{3, 3}, QRect(0, 0, 3, 3)}, {{74, 21}, QRect(0, 0, 5000, 4)},
    };
    for (const auto& c : cases) {
        const QImage src = coded(c.picture.width(), c.picture.height());
        QImage out = canvas(40, 30);
        DrawSkinBitmapStretched(src, out, c.rect, false);
        // The inside test uses PointInRectXY on the rectangle trimmed by one on the right and
        // bottom; for an empty rectangle every pixel of the canvas is checked.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (!PointInRectXY(x, y, c.rect.adjusted(0, 0, -1, -1)) || c.rect.isEmpty()) {
                    ASSERT_EQ(out.pixel(x, y), kCanvas) << x << "," << y << " picture " << c.picture.width() << "x"
                                                        << c.picture.height();
                }
    }
}

TEST(DrawThreePartHorizontal, WorkedExampleThirtyByTwenty)
{
    const QImage src = coded(30, 20);
    QImage out = canvas(120, 30);
    // Ends 10 columns wide are copied unscaled at both sides of the 100 by 20 target, and the
    // middle 80 columns stretch source columns 10..19 by nearest pixel: target x 60 takes source x
    // 10 + 40 * 10 / 80 = 15.
    DrawThreePartHorizontal(src, out, rectLTRB(10, 5, 110, 25), false, false);
    const std::vector<Region> regions = {
        {QRect(10, 5, 10, 20), [](int x, int y) { return QPoint(x - 10, y - 5); }},
        {QRect(100, 5, 10, 20), [](int x, int y) { return QPoint(x - 100 + 20, y - 5); }},
        {rectLTRB(20, 5, 100, 25), [](int x, int y) { return QPoint(10 + (x - 20) * 10 / 80, y - 5); }},
    };
    EXPECT_TRUE(samePixels(out, expectedFrom(src, 120, 30, regions)));
}

TEST(DrawThreePartHorizontal, KeyChoiceAndMiddleAlwaysOpaque)
{
    // 9 x 3 picture: key candidates at (0,0) = red and (0,2) = blue; fuchsia elsewhere in column 0..2.
    QImage src(9, 3, QImage::Format_RGB32);
    src.fill(qRgb(255, 0, 255));
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(0, 2, qRgb(0, 0, 255));
    struct Case { bool keyFromPixel, topPixel; QRgb at00, at01, at02; };
    // Without keyFromPixel the key is fuchsia, so (0, 1) vanishes while red and blue show; with
    // it, topPixel takes the key from the top-left pixel (red), otherwise from the bottom-left one
    // (blue), and fuchsia is then drawn.
    const Case cases[] = {
        {false, false, qRgb(255, 0, 0), kCanvas, qRgb(0, 0, 255)},
        {true, true, kCanvas, qRgb(255, 0, 255), qRgb(0, 0, 255)},
        {true, false, qRgb(255, 0, 0), qRgb(255, 0, 255), kCanvas},
    };
    for (const auto& c : cases) {
        QImage out = canvas(20, 3);
        DrawThreePartHorizontal(src, out, QRect(0, 0, 20, 3), c.keyFromPixel, c.topPixel);
        EXPECT_EQ(out.pixel(0, 0), c.at00);
        EXPECT_EQ(out.pixel(0, 1), c.at01);
        EXPECT_EQ(out.pixel(0, 2), c.at02);
        EXPECT_EQ(out.pixel(10, 1), qRgb(255, 0, 255)); // the middle is opaque
    }
    // A rectangle narrower than two columns draws no middle of negative width.
    QImage narrow = canvas(20, 3);
    // With ends of 3 columns each, a 4-wide rectangle leaves 4 - 6 = -2 for the middle, so nothing
    // may appear at column 5, just past the rectangle.
    DrawThreePartHorizontal(src, narrow, QRect(0, 0, 4, 3), false, false);
    EXPECT_EQ(narrow.pixel(5, 1), kCanvas);
}

TEST(TileDraw, CopiesStartAtTheCanvasOriginWithinWidthAndHeight)
{
    const QImage pic = coded(30, 7);
    QImage out = canvas(130, 40);
    // Copies are placed at multiples of the picture size from the canvas origin while their start
    // lies inside the 100 by 15 area, at columns 0, 30, 60, 90 and rows 0, 7, 14; each copy is
    // drawn whole, so the last reaches column 119 and row 20.
    TileDraw(out, pic, QRect(0, 0, 100, 15), false);
    for (int x : {0, 30, 60, 90})
        EXPECT_EQ(out.pixel(x, 0), code(0, 0)) << x;
    EXPECT_EQ(out.pixel(119, 20), code(29, 6));   // last copy starts at 90, 14
    EXPECT_EQ(out.pixel(120, 0), kCanvas);        // no copy starts at 120
    EXPECT_EQ(out.pixel(0, 21), kCanvas);         // nor at row 21
    // An empty picture over any area neither hangs nor draws.
    QImage untouched = canvas(10, 10);
    // A picture of zero width or height would give a step of zero, so these calls check that the
    // loop ends and draws nothing.
    TileDraw(untouched, QImage(), QRect(0, 0, 10, 10));
    TileDraw(untouched, QImage(0, 5, QImage::Format_RGB32), QRect(0, 0, 10, 10));
    EXPECT_EQ(untouched, canvas(10, 10));
}

TEST(TileDraw, TransparentUsesBottomLeftPixel)
{
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.fill(qRgb(1, 2, 3));
    pic.setPixel(1, 0, qRgb(9, 9, 9));
    QImage out = canvas(4, 2);
    // The key comes from the bottom-left pixel (0, 1), colour (1, 2, 3), so only the grey pixel in
    // column 1 is drawn; the second copy at x 2 puts it at (3, 0).
    TileDraw(out, pic, QRect(0, 0, 4, 2), true);
    EXPECT_EQ(out.pixel(0, 0), kCanvas);
    EXPECT_EQ(out.pixel(3, 0), qRgb(9, 9, 9));
}

// The copying routines against the plain definition, one pixel at a time: every
// target pixel takes the source pixel its coordinates name, unless that pixel has
// the key colour or lies outside the picture, the canvas or the clip.
namespace reference {

// Nearest-pixel stretch of sourceRect onto target; an empty target or source rectangle draws
// nothing. Target pixels off the canvas or outside the clip are skipped, as are mapped source
// pixels outside the picture, which lets sourceRect reach past the picture's edges.
void stretch(QImage& canvas, const QRect& target, const QImage& source, const QRect& sourceRect,
             std::optional<std::uint32_t> key, const std::optional<QRect>& clip)
{
    if (target.width() <= 0 || target.height() <= 0 || sourceRect.width() <= 0 || sourceRect.height() <= 0)
        return;
    for (int y = target.y(); y < target.y() + target.height(); ++y)
        for (int x = target.x(); x < target.x() + target.width(); ++x) {
            if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height() || (clip && !clip->contains(x, y)))
                continue;
            // Offsets are scaled in 64-bit arithmetic; with target width 40 and source width 20,
            // target offset 7 maps to 7 * 20 / 40 = 3 columns into the source rectangle.
            const int sx = sourceRect.x() + static_cast<int>(static_cast<long long>(x - target.x()) *
                                                             sourceRect.width() / target.width());
            const int sy = sourceRect.y() + static_cast<int>(static_cast<long long>(y - target.y()) *
                                                             sourceRect.height() / target.height());
            if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height())
                continue;
            const QRgb px = source.pixel(sx, sy);
            // The key is compared with the RGB bits alone, ignoring alpha, and each written pixel
            // is forced opaque, which is how ARGB pictures with partial alpha come out.
            if (key && (px & 0xFFFFFFu) != *key)
                canvas.setPixel(x, y, 0xFF000000u | px);
            else if (!key)
                canvas.setPixel(x, y, 0xFF000000u | px);
        }
}

void tile(QImage& canvas, const QImage& picture, const QRect& rect, bool transparent)
{
    // When transparent, the key is the RGB of the picture's bottom-left pixel, as
    // TransparentUsesBottomLeftPixel shows for TileDraw.
    const std::optional<std::uint32_t> key =
        transparent ? std::optional<std::uint32_t>(picture.pixel(0, picture.height() - 1) & 0xFFFFFFu)
                    : std::nullopt;
    // Copy starts step by the picture size and must lie below both the rectangle's size and the
    // canvas size; copies are not clipped to the rectangle, so the last may stick out past it.
    for (int y = 0; y < std::min(rect.height(), canvas.height()); y += picture.height())
        for (int x = 0; x < std::min(rect.width(), canvas.width()); x += picture.width())
            stretch(canvas, QRect(x, y, picture.width(), picture.height()), picture, picture.rect(), key,
                    std::nullopt);
}

} // namespace reference

// A picture of some keyed pixels, in either 32-bit format (the ARGB one with
// pixels that are not opaque, which the routines draw opaque).
QImage mottled(int w, int h, QImage::Format format, unsigned seed)
{
    // Fills with pseudo-random colours from a linear congruential sequence, roughly one pixel in
    // five being kFuchsiaRgb; RGB32 pixels get full alpha, ARGB32 ones take the state's top byte.
    // The seed is taken by value, so the caller's sequence does not advance.
    QImage img(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const QRgb rgb = (seed >> 8) % 5 == 0 ? kFuchsiaRgb : (seed >> 4) & 0xFFFFFFu;
            img.setPixel(x, y, (format == QImage::Format_RGB32 ? 0xFF000000u : (seed & 0xFF000000u)) | rgb);
        }
    return img;
}

TEST(StretchBitmap, AgreesWithThePixelByPixelDefinition)
{
    unsigned seed = 7;
    // Returns a pseudo-random integer in [lo, hi] and advances the shared seed; the same values
    // feed both StretchBitmap and the reference, so the exact sequence does not matter.
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 8) % static_cast<unsigned>(hi - lo + 1));
    };
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        for (int round = 0; round < 300; ++round) {
            const QImage src = mottled(next(1, 20), next(1, 20), format, seed);
            // The source rectangle may start left of or above the picture and be larger than it,
            // exercising the skip of source pixels outside the picture.
            const QRect sourceRect(next(-3, 5), next(-3, 5), next(1, 22), next(1, 22));
            // Half the cases unscaled, the others stretched or shrunk.
            const QRect target = round % 2 == 0 ? QRect(next(-8, 30), next(-8, 30), sourceRect.width(),
                                                        sourceRect.height())
                                                : QRect(next(-8, 30), next(-8, 30), next(1, 40), next(1, 40));
            // Every third round keys out fuchsia and every fifth clips to a random rectangle that
            // may be empty; rounds divisible by both use both.
            const std::optional<std::uint32_t> key =
                round % 3 == 0 ? std::optional<std::uint32_t>(kFuchsiaRgb) : std::nullopt;
            const std::optional<QRect> clip =
                round % 5 == 0 ? std::optional<QRect>(QRect(next(0, 10), next(0, 10), next(0, 25), next(0, 25)))
                               : std::nullopt;
            QImage ours = canvas(32, 32);
            QImage expected = canvas(32, 32);
            // Both start from identical canvases, so equality means the same pixels were written
            // with the same values.
            StretchBitmap(ours, target, src, sourceRect, key, clip);
            reference::stretch(expected, target, src, sourceRect, key, clip);
            ASSERT_EQ(ours, expected) << "format " << format << " round " << round;
        }
    }
}

TEST(TileDraw, AgreesWithThePixelByPixelDefinition)
{
    // Every combination runs, including a 40 by 40 picture larger than the 45 by 27 canvas and an
    // area of zero width, which must draw nothing.
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32})
        for (const bool transparent : {false, true})
            for (const QSize pic : {QSize(1, 1), QSize(7, 3), QSize(13, 11), QSize(40, 40)})
                for (const QRect rect : {QRect(0, 0, 50, 30), QRect(0, 0, 29, 1), QRect(0, 0, 100, 100),
                                         QRect(5, 5, 0, 12)}) {
                    // The seed varies with the picture width so each size gets different colours.
                    const QImage src = mottled(pic.width(), pic.height(), format, 99u + pic.width());
                    QImage ours = canvas(45, 27);
                    QImage expected = canvas(45, 27);
                    TileDraw(ours, src, rect, transparent);
                    reference::tile(expected, src, rect, transparent);
                    ASSERT_EQ(ours, expected) << pic.width() << "x" << pic.height() << " over " << rect.width()
                                              << "x" << rect.height() << (transparent ? " transparent" : "");
                }
}

TEST(Rotate, QuarterAndHalfTurnMapping)
{
    const QImage src = coded(3, 2);
    QImage q = src;
    // A 3 by 2 picture becomes 2 by 3; source (0, 0) goes to (0, 2) and source (2, 1) to (1, 0).
    RotateBitmap90(q);
    ASSERT_EQ(q.size(), QSize(2, 3));
    // Source (x, y) lands on (y, oldWidth - 1 - x): counter-clockwise.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(q.pixel(y, 2 - x), code(x, y));
    QImage h = src;
    // The half turn keeps the size and sends (x, y) to (2 - x, 1 - y), so (0, 0) ends at (2, 1).
    RotateBitmap180(h);
    ASSERT_EQ(h.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(h.pixel(2 - x, 1 - y), code(x, y));
    QImage empty;
    // Rotating a null image must leave it null.
    RotateBitmap90(empty);
    RotateBitmap180(empty);
    EXPECT_TRUE(empty.isNull());
}

TEST(DrawBitmap, KeyIsAnExactMatchNotABlend)
{
    QImage src(3, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 255));
    src.setPixel(1, 0, qRgb(254, 0, 255));
    src.setPixel(2, 0, qRgb(255, 1, 255));
    QImage out = canvas(3, 1);
    // Only the exact key drops out; a neighbour one step off in red or green is drawn as is.
    DrawBitmap(out, 0, 0, src, kFuchsiaRgb);
    EXPECT_EQ(out.pixel(0, 0), kCanvas);
    EXPECT_EQ(out.pixel(1, 0), qRgb(254, 0, 255));
    EXPECT_EQ(out.pixel(2, 0), qRgb(255, 1, 255));
}

TEST(Geometry, PointInRectCountsEveryEdge)
{
    // Both right and bottom edges count as inside: (30, 40) is in, while (31, 30) and (20, 41) are
    // just out.
    const QRect r = rectLTRB(10, 20, 30, 40);
    struct Case { int x, y; bool in; };
    const Case cases[] = {{10, 20, true}, {30, 40, true}, {30, 20, true}, {9, 20, false}, {31, 30, false},
                          {20, 41, false}, {20, 19, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointInRectXY(c.x, c.y, r), c.in) << c.x << "," << c.y;
        EXPECT_EQ(PointInRect(QPoint(c.x, c.y), r), c.in);
    }
}

TEST(Geometry, SetControlBoundsTakesLeftTopRightBottom)
{
    QWidget w;
    // Right and bottom become width and height by subtraction: 105 - 5 = 100 and 56 - 6 = 50.
    SetControlBounds(&w, rectLTRB(5, 6, 105, 56));
    EXPECT_EQ(w.geometry(), QRect(5, 6, 100, 50));
}

namespace {

// Widget that fills itself with one colour and counts its paint events, letting tests check both
// what DrawParentBackground drew and which widgets it painted.
class Painted : public QWidget {
public:
    explicit Painted(QRgb c, QWidget* parent = nullptr) : QWidget(parent), color(c) {}
    QRgb color;
    // Stays 0 unless Qt delivers a paint event to this widget.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgb(color));
        p.fillRect(QRect(10, 10, 1, 1), Qt::white); // a mark at parent (10, 10)
    }
};

} // namespace

TEST(DrawParentBackground, PaintsTheParentUnderTheControlOnly)
{
    Painted parent(qRgb(0, 200, 0));
    parent.resize(100, 60);
    Painted sibling(qRgb(200, 0, 0), &parent);
    sibling.setGeometry(0, 0, 100, 60); // covers everything, yet is not drawn
    QWidget control(&parent);
    control.setGeometry(8, 9, 20, 10);

    QImage out = canvas(20, 10);
    // The control sits at (8, 9) in the parent, so output pixel (2, 1) shows the parent's white
    // mark at (10, 10) and the rest shows the parent's green, not the red sibling above it.
    DrawParentBackground(out, &control);
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(out.pixel(2, 1), qRgb(255, 255, 255)); // parent (10, 10)
    EXPECT_EQ(out.pixel(19, 9), qRgb(0, 200, 0));
    // The sibling covering the control was never asked to paint.
    EXPECT_EQ(sibling.paints, 0);

    QWidget orphan;
    QImage untouched = canvas(5, 5);
    // A widget with no parent leaves the image as it was.
    DrawParentBackground(untouched, &orphan);
    EXPECT_EQ(untouched, canvas(5, 5));
}

namespace {

// A see-through control that paints its parent's background and a dot of its own.
class SeeThrough : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws through an off-screen black bitmap: DrawParentBackground fills it from the parent,
    // then this control adds its own dot at (0, 0) and puts the result on screen.
    void paintEvent(QPaintEvent*) override
    {
        QImage off = newBitmap(width(), height(), clBlack);
        DrawParentBackground(off, this);
        off.setPixel(0, 0, qRgb(1, 2, 3));
        QPainter(this).drawImage(0, 0, off);
    }
};

} // namespace

TEST(DrawParentBackground, WorksFromInsideAPaintEvent)
{
    Painted parent(qRgb(0, 0, 200));
    parent.resize(60, 40);
    SeeThrough control(&parent);
    control.setGeometry(5, 5, 20, 20);
    // Grabbing the parent paints the child too, so DrawParentBackground runs inside the child's
    // paint event during the grab.
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixel(5, 5), qRgb(1, 2, 3));
    // The control covers parent pixels 5..24, so (24, 24) is its last pixel and shows the parent's
    // blue through it.
    EXPECT_EQ(shot.pixel(24, 24), qRgb(0, 0, 200));
    EXPECT_EQ(shot.pixel(10, 10), qRgb(255, 255, 255)); // the parent's mark shows through
}

TEST(DrawControlBorder, OuterAndInnerRing)
{
    QImage out = canvas(6, 5);
    {
        QPainter p(&out);
        // Colours are given with red in the low byte; the outer ring takes the first colour and
        // the ring one pixel inside it the second.
        DrawControlBorder(p, out.rect(), 0x000000FF, 0x00FF0000, true);
    }
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));   // $000000FF is red
    EXPECT_EQ(out.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(1, 1), qRgb(0, 0, 255));   // $00FF0000 is blue
    EXPECT_EQ(out.pixel(4, 3), qRgb(0, 0, 255));
    // In a 6 by 5 image the inner ring runs from (1, 1) to (4, 3), so (2, 2) lies inside both
    // rings and keeps kCanvas.
    EXPECT_EQ(out.pixel(2, 2), kCanvas);
}
