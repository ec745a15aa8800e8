// Our codec against giflib: files written by ImageMagick and giflib decoded by both,
// our written files decoded by giflib, and an optional corpus of GIFs from the wild.

#include "GifTestSupport.h"

#include "imaging/GraphicErrors.h"
#include "imaging/TGIFImage.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <sstream>
#include <QFile>
#include <gtest/gtest.h>

using namespace imaging;
using giftest::OracleImage;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Top-down palette indices of a decoded frame bitmap.
std::vector<std::uint8_t> indicesOf(const QImage& bmp)
{
    // Walks rows from the top, matching OracleFrame's top-down order. The bitmap is expected to be
    // indexed.
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(bmp.width()) * bmp.height());
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            out.push_back(static_cast<std::uint8_t>(bmp.pixelIndex(x, y)));
    return out;
}

TColor colorAt(const std::vector<std::uint8_t>& rgb, int index)
{
    // Reads entry index from a flat RGB list. An index of -1 or past the table gives clNone, which
    // is what a frame without transparency is compared against.
    if (index < 0 || std::size_t(index) * 3 + 2 >= rgb.size())
        return clNone;
    return rgbToColor(qRgb(rgb[index * 3], rgb[index * 3 + 1], rgb[index * 3 + 2]));
}

// Compares what both decoders make of gif; returns the differences (empty when equal).
// Frames ours marks corrupt are compared by geometry only: giflib decodes defects
// into whatever the broken table gives.
std::string differences(TGIFImage& ours, const OracleImage& theirs)
{
    std::ostringstream why;
    // A count mismatch returns at once, since the frames cannot be paired.
    if (ours.FrameCount() != static_cast<int>(theirs.frames.size()))
        return "frame count " + std::to_string(ours.FrameCount()) + " vs " + std::to_string(theirs.frames.size());
    if (ours.ScreenWidth() != theirs.width || ours.ScreenHeight() != theirs.height)
        why << "screen differs; ";
    // Ours counts as -1 when not looping. giflib's count is capped at 30000 before comparing, so
    // ours is expected to report the capped value.
    const int loop = ours.Looping() ? ours.RepeatCount() : -1;
    if (loop != std::min(theirs.loopCount, 30000))
        why << "loop " << loop << " vs " << theirs.loopCount << "; ";
    for (int i = 0; i < ours.FrameCount(); ++i) {
        TGIFFrame& f = ours.Frames(i);
        const giftest::OracleFrame& t = theirs.frames[std::size_t(i)];
        const QImage& bmp = f.Bitmap();
        // A geometry mismatch skips the frame's other checks.
        if (f.Origin() != QPoint(t.left, t.top) || bmp.size() != QSize(t.width, t.height)) {
            why << "frame " << i << " geometry; ";
            continue;
        }
        // Corrupted frames skip only the pixel check; delay, disposal and transparency are still
        // compared.
        if (!f.Corrupted() && indicesOf(bmp) != t.indices)
            why << "frame " << i << " pixels; ";
        // Ours keeps the delay in milliseconds and giflib in centiseconds, and a missing graphic
        // control counts as 0. The check is skipped when the scaled delay passes 65535; for
        // example, 7000 cs gives 70000.
        if (f.Delay() != std::max(t.delayCs, 0) * 10 && t.delayCs * 10 <= 65535)
            why << "frame " << i << " delay " << f.Delay() << " vs " << t.delayCs << "; ";
        if (f.Disposal() != t.disposal)
            why << "frame " << i << " disposal; ";
        // Ours stores transparency as a colour, so the index is turned into a colour from the
        // frame's active table.
        if (f.TransparentColor() != colorAt(t.colors, t.transparent))
            why << "frame " << i << " transparency; ";
    }
    return why.str();
}

std::string compareWithGiflib(const QByteArray& gif)
{
    std::string error;
    // If giflib rejects the file, the result names its error and ours is not run.
    const auto theirs = giftest::giflibDecode(gif, &error);
    if (!theirs)
        return "giflib rejects: " + error;
    TGIFImage ours;
    ours.LoadFromBytes(gif);
    return differences(ours, *theirs);
}

TEST(GiflibOracle, DecodesImageMagickFilesAlike)
{
    const QDir dir(giftest::testDataPath("gif"));
    const QStringList files = dir.entryList({"*.gif"}, QDir::Files);
    // Requiring at least five files makes an empty data directory fail rather than pass.
    ASSERT_GE(files.size(), 5);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(compareWithGiflib(readFile(dir.filePath(name))), "");
    }
    TGIFImage anim;
    anim.LoadFromFile(dir.filePath("anim.gif"));
    EXPECT_EQ(anim.FrameCount(), 4);
    EXPECT_TRUE(anim.Looping());
    EXPECT_EQ(anim.RepeatCount(), 2); // ImageMagick stores "-loop 3" as 2 repeats
    // Milliseconds: 250 here stands for 25 centiseconds in the file.
    EXPECT_EQ(anim.Frames(1).Delay(), 250);
    TGIFImage comment;
    comment.LoadFromFile(dir.filePath("comment.gif"));
    EXPECT_EQ(comment.Frames(0).Comment(), QStringList{"made by ImageMagick for the tests"});
}

TEST(GiflibOracle, DecodesGiflibFilesAlike)
{
    // A fixed seed makes every run encode the same pictures.
    std::mt19937 rng(3);
    for (int bits : {1, 2, 3, 4, 5, 8}) {
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << " bits" << (interlaced ? " interlaced" : ""));
            std::vector<giftest::OracleWriteFrame> frames;
            for (int n = 0; n < 3; ++n) {
                giftest::OracleWriteFrame f;
                // Frames grow from 13 x 11 to 47 x 21 and shift right and down, staying inside the
                // 80 x 40 screen.
                f.width = 13 + 17 * n;
                f.height = 11 + 5 * n;
                f.left = n * 3;
                f.top = n;
                f.interlaced = interlaced;
                // Only the last frame has a local table: giflib leaks one that a later frame drops.
                f.localBits = n == 2 ? std::max(1, bits - 1) : 0;
                // Indices stay below the size of the table the frame uses. For example, at 8 bits
                // frame 2 has a 7-bit local table and 128 colours.
                f.indices = giftest::photoLike(f.width, f.height, 1 << (f.localBits ? f.localBits : bits), rng);
                // Every delay is 0 or more, so every frame gets a graphic control; frame n has a
                // delay of 10n cs and disposal n.
                f.delayCs = 10 * n;
                f.disposal = n;
                f.transparent = n == 2 ? 1 : -1;
                frames.push_back(std::move(f));
            }
            // Loop count 7, or 0 at 8 bits, so both a nonzero and a zero count are compared.
            const QByteArray gif = giftest::giflibEncode(80, 40, bits, frames, bits == 8 ? 0 : 7);
            EXPECT_EQ(compareWithGiflib(gif), "");
        }
    }
}

TEST(GiflibOracle, GiflibReadsWhatWeWrite)
{
    std::mt19937 rng(9);
    TGIFImage image;
    // A 256-colour picture, a 2-colour one and a 16-colour one, each a bitmap only.
    QImage photo(37, 23, QImage::Format_Indexed8);
    // Entry i is (i, 255 - i, i * 7 & 0xFF); the 16-colour picture reuses the first 16 entries.
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    photo.setColorTable(table);
    const auto photoIndices = giftest::photoLike(37, 23, 256, rng);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            photo.setPixel(x, y, photoIndices[std::size_t(y) * 37 + x]);
    QImage mono(19, 9, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 19; ++x)
            mono.setPixel(x, y, (x * y + x) % 3 == 0);
    QImage sixteen(11, 7, QImage::Format_Indexed8);
    sixteen.setColorTable(table.mid(0, 16));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x)
            sixteen.setPixel(x, y, (x + 2 * y) % 16);

    image.AppendFrame(photo);
    image.AppendFrame(mono);
    image.AppendFrame(sixteen);
    // Delays are set in milliseconds and come back from giflib in centiseconds: 250 becomes 25 and
    // 1000 becomes 100.
    image.Frames(0).SetDelay(250);
    image.Frames(0).SetDisposal(1);
    // This is the colour of table entry 200, so the index written out is 200.
    image.Frames(0).SetTransparentColor(rgbToColor(table[200]));
    image.Frames(1).SetOrigin({5, 6});
    image.Frames(1).SetDelay(1000);
    image.Frames(1).SetDisposal(2);
    image.Frames(2).SetTransparentColor(rgbToColor(qRgb(1, 2, 3))); // in no table: no transparency
    image.Frames(2).SetComment({"frame two"});
    image.SetLooping(true);
    image.SetRepeatCount(12);
    image.Comment() = QStringList{"line one", QString(300, 'x')};
    const QByteArray gif = image.SaveToBytes();
    EXPECT_TRUE(gif.startsWith("GIF89a"));

    std::string error;
    const auto theirs = giftest::giflibDecode(gif, &error);
    ASSERT_TRUE(theirs) << error;
    ASSERT_EQ(theirs->frames.size(), 3u);
    EXPECT_EQ(theirs->width, 37);
    EXPECT_EQ(theirs->height, 23);
    EXPECT_EQ(theirs->loopCount, 12);
    // The first frame comes back with exactly the indices it was built from.
    EXPECT_EQ(theirs->frames[0].indices, photoIndices);
    EXPECT_EQ(theirs->frames[0].delayCs, 25);
    EXPECT_EQ(theirs->frames[0].disposal, 1);
    EXPECT_EQ(theirs->frames[0].transparent, 200);
    EXPECT_EQ(theirs->frames[1].indices, indicesOf(mono));
    EXPECT_EQ(theirs->frames[1].left, 5);
    EXPECT_EQ(theirs->frames[1].delayCs, 100);
    EXPECT_EQ(theirs->frames[1].disposal, 2);
    EXPECT_EQ(theirs->frames[1].transparent, -1);
    EXPECT_EQ(theirs->frames[2].indices, indicesOf(sixteen));
    EXPECT_EQ(theirs->frames[2].transparent, -1);
    // The first frame's table became the global one; the later frames carry their own.
    EXPECT_EQ(theirs->frames[1].colors, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255}));
    // A 300-character line goes out as a 255-byte sub-block.
    EXPECT_EQ(theirs->comments, (std::vector<std::string>{"frame two", "line one" + std::string(255, 'x')}));

    // And we read it back the same.
    TGIFImage again;
    // Our reader must agree with giflib on the same bytes.
    again.LoadFromBytes(gif);
    EXPECT_EQ(differences(again, *theirs), "");
    EXPECT_EQ(again.Comment(), (QStringList{"line one", QString(255, 'x')}));
}

TEST(GiflibOracle, GifBindPictureReadsBack)
{
    // 50 x 50, four frames, loop count 0, delay 25, transparent index 255, disposal 1,
    // code size 8, not interlaced, as the bind animation stores it.
    std::mt19937 rng(1);
    // Frame rectangles inside the 50 x 50 screen, checked against Origin and ItemSize below.
    const QRect rects[] = {{0, 0, 50, 50}, {9, 9, 13, 13}, {3, 4, 19, 18}, {0, 0, 21, 21}};
    std::vector<giftest::OracleWriteFrame> frames;
    for (const QRect& r : rects) {
        giftest::OracleWriteFrame f;
        f.left = r.x();
        f.top = r.y();
        f.width = r.width();
        f.height = r.height();
        f.indices = giftest::photoLike(f.width, f.height, 256, rng);
        f.delayCs = 25;
        f.disposal = 1;
        f.transparent = 255;
        frames.push_back(std::move(f));
    }
    const QByteArray gif = giftest::giflibEncode(50, 50, 8, frames, 0);
    // Puts the GIF's size in front as a 4-byte little-endian count, filling only the low two
    // bytes, so the GIF must be under 65536 bytes. For example, a 3000-byte GIF gets 0xB8, 0x0B,
    // 0, 0.
    QByteArray streamed(4, '\0');
    streamed[0] = static_cast<char>(gif.size() & 0xFF);
    streamed[1] = static_cast<char>(gif.size() >> 8);
    streamed.append(gif);
    QBuffer in(&streamed);
    in.open(QIODevice::ReadOnly);
    TGIFImage image;
    image.ReadData(in);
    ASSERT_EQ(image.FrameCount(), 4);
    EXPECT_TRUE(image.Looping());
    EXPECT_EQ(image.RepeatCount(), 0);
    EXPECT_TRUE(image.Frames(0).HasBitmap());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(image.Frames(i).Delay(), 250);
        EXPECT_EQ(image.Frames(i).Disposal(), 1);
        // Each frame's raw data starts with the LZW code size byte, 8 for the 256-colour table.
        EXPECT_EQ(static_cast<int>(image.Frames(i).RawData()[0]), 8);
        EXPECT_EQ(QRect(image.Frames(i).Origin(), image.Frames(i).ItemSize()), rects[i]);
    }
    EXPECT_EQ(compareWithGiflib(gif), "");
}

// Every .gif under $GIF_CORPUS decoded by both. A file giflib rejects must fail in
// ours too: an error, or the image or a frame marked corrupt.
TEST(GiflibOracle, Corpus)
{
    // Runs only when GIF_CORPUS names a directory, which is searched recursively for .gif and .GIF
    // files.
    const QByteArray root = qgetenv("GIF_CORPUS");
    if (root.isEmpty())
        GTEST_SKIP() << "GIF_CORPUS not set";
    QStringList files;
    QDirIterator it(QString::fromLocal8Bit(root), {"*.gif", "*.GIF"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    ASSERT_FALSE(files.isEmpty()) << "no .gif files under " << root.constData();
    int compared = 0;
    int rejectedByBoth = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray gif = readFile(path);
        std::string error;
        const auto theirs = giftest::giflibDecode(gif, &error);
        TGIFImage ours;
        std::string ourError;
        bool oursCorrupt = false;
        // Bitmap() is requested for each frame before Corrupted() is read. Any exception during
        // loading or decoding is kept as our error.
        try {
            ours.LoadFromBytes(gif);
            for (int i = 0; i < ours.FrameCount(); ++i) {
                ours.Frames(i).Bitmap();
                oursCorrupt = oursCorrupt || ours.Frames(i).Corrupted();
            }
            oursCorrupt = oursCorrupt || ours.Corrupted();
        } catch (const std::exception& e) {
            ourError = e.what();
        }
        if (!theirs) {
            // When giflib rejects a file, ours must either throw or report corruption. Such files
            // are counted and not compared further.
            EXPECT_TRUE(!ourError.empty() || oursCorrupt) << "giflib rejects (" << error << "), ours accepts";
            ++rejectedByBoth;
            continue;
        }
        // Extensions of other labels and frames without any colour table are refused on purpose.
        if (ourError.rfind("Unrecognized extension block", 0) == 0 || ourError == msg::WrongColorCount)
            continue;
        // Any other error from ours on a file giflib accepts fails the test at once.
        ASSERT_EQ(ourError, "");
        EXPECT_EQ(differences(ours, *theirs), "");
        ++compared;
    }
    // Reports how many files were actually compared and how many both decoders rejected.
    std::printf("corpus: %d compared, %d rejected by both, %lld files\n", compared, rejectedByBoth,
                static_cast<long long>(files.size()));
}

} // namespace
