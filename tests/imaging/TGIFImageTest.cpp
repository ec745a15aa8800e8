/*
 * Tests for TGIFImage covering how it reads GIF headers, block structure, extensions and frames,
 * how it handles damaged input, and how it writes, assigns, draws and uses the clipboard. Input
 * streams are assembled block by block with GifBuilder and LzwStreamBuilder, and a few tests check
 * against a reference encoder. readError and writeError turn a thrown EInvalidGraphicOperation
 * into its message, so a table of cases can compare text directly, with an empty string meaning
 * success. Each test builds its own TGIFImage, so no state is shared between tests; only the
 * clipboard test relies on the system clipboard holding what it has just written.
 */
#include "GifTestSupport.h"

#include "imaging/BitmapHelpers.h"
#include "imaging/GraphicErrors.h"
#include "imaging/TGIFImage.h"

#include <QBuffer>
#include <random>
#include <QPainter>
#include <gtest/gtest.h>

using namespace imaging;
using giftest::GifBuilder;
using giftest::LzwStreamBuilder;

namespace {

// 2 x 2 pixels 0, 1, 2, 3 at code size 2.
QByteArray smallRaw()
{
    // The clear code comes first so the decoder starts from a fresh table, then four literal
    // codes, one for each pixel of a 2 x 2 frame, then the end code.
    return LzwStreamBuilder(2).clear().codes({0, 1, 2, 3}).end().bytes();
}

// This is the 2 x 2 screen with the 4-colour global table that the other tests index into. It is
// returned without a trailer so callers can append blocks before finishing it.
GifBuilder smallGif(const char* sig = "GIF89a")
{
    GifBuilder b;
    b.header(sig).screen(2, 2, 2);
    return b;
}

// This gives the message of the first EInvalidGraphicOperation thrown while loading, or an empty
// string when loading succeeds. Exceptions of any other type pass through to the test.
std::string readError(const QByteArray& gif)
{
    TGIFImage image;
    try {
        image.LoadFromBytes(gif);
    } catch (const EInvalidGraphicOperation& e) {
        return e.what();
    }
    return {};
}

TEST(TGIFImageRead, HeaderVersions)
{
    struct Case {
        const char* sig;
        const char* error;
        TGIFImage::Version version;
    };
    // The signature is matched without regard to case, as "gif89A" shows, but only the 87a and 89a
    // versions are accepted.
    const Case cases[] = {
        {"GIF89a", "", TGIFImage::gv89a},
        {"gif89A", "", TGIFImage::gv89a},
        {"GIF87a", "", TGIFImage::gv87a},
        {"GIF88a", "Unknown GIF version", TGIFImage::gvNone},
        {"GIG89a", "Unknown GIF version", TGIFImage::gvNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sig);
        const QByteArray gif = smallGif(c.sig).frame(0, 0, 2, 2, smallRaw()).trailer().bytes();
        EXPECT_EQ(readError(gif), c.error);
        // An empty expected error marks a case that loads, so only those cases are loaded again to
        // check the version.
        if (!*c.error) {
            TGIFImage image;
            image.LoadFromBytes(gif);
            EXPECT_EQ(image.GetVersion(), c.version);
        }
    }
    // Input shorter than the header fails as a read error before the version is looked at.
    EXPECT_EQ(readError("GIF8"), "Stream read error");
}

TEST(TGIFImageRead, ErrorsOfTheBlockStructure)
{
    const struct {
        const char* name;
        QByteArray gif;
        const char* error;
    } cases[] = {
        {"unknown extension label", smallGif().raw(QByteArray("!\x3A\x00", 3)).trailer().bytes(), "Unrecognized extension block: 3a"},
        {"stray byte after an extension", smallGif().graphicControl(1, 0, -1).raw("X;").bytes(), "Stream read error"},
        {"stray byte at the start", smallGif().raw("X;").bytes(), "Stream read error"},
        {"cut in a descriptor", smallGif().raw(QByteArray(",\x00\x00", 3)).bytes(), "Stream read error"},
        {"cut in a local table", smallGif().raw(QByteArray(",\0\0\0\0\x02\0\x02\0\x87\x01\x02", 12)).bytes(), "Stream read error"},
    };
    // The damaged-structure cases are split: an unknown extension label is reported with its hex
    // value, while stray or truncated bytes all surface as the generic read error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readError(c.gif), c.error);
    }
}

// The repeat count is read low byte first, so 0x10, 0x27 gives 0x2710 = 10000. The all-ones count
// comes back as 30000, the animation extension id also counts as looping, and an unrecognised id
// leaves the defaults: not looping, with a repeat count of 1.
TEST(TGIFImageRead, LoopExtension)
{
    const struct {
        int lo, hi;
        const char* id;
        bool looping;
        int repeat;
    } cases[] = {
        {0x10, 0x27, "NETSCAPE2.0", true, 10000},
        {0xFF, 0xFF, "NETSCAPE2.0", true, 30000},
        {0, 0, "ANIMEXTS1.0", true, 0},
        {5, 0, "XMP DataXMP", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TGIFImage image;
        image.LoadFromBytes(smallGif().loop(1, c.lo, c.hi, c.id).frame(0, 0, 2, 2, smallRaw()).trailer().bytes());
        EXPECT_EQ(image.Looping(), c.looping);
        EXPECT_EQ(image.RepeatCount(), c.repeat);
    }
}

TEST(TGIFImageRead, GraphicControlAndPlainText)
{
    TGIFImage image;
    // Two control blocks in a row come before the second frame, and the later one, (40, 2, 1), is
    // the one that applies. The first argument is in hundredths of a second, so 25 reads back as a
    // delay of 250.
    image.LoadFromBytes(smallGif()
                            .graphicControl(25, 1, 3)
                            .frame(0, 0, 2, 2, smallRaw())
                            .graphicControl(25, 0, -1)
                            .graphicControl(40, 2, 1)
                            .frame(0, 0, 2, 2, smallRaw())
                            .graphicControl(50, 3, 2)
                            .plainText()
                            .frame(0, 0, 2, 2, smallRaw())
                            .graphicControl(7000, 0, 9) // index outside the 4-colour table
                            .frame(0, 0, 2, 2, smallRaw())
                            .trailer()
                            .bytes());
    ASSERT_EQ(image.FrameCount(), 4);
    EXPECT_EQ(image.Frames(0).Delay(), 250);
    EXPECT_EQ(image.Frames(0).Disposal(), 1);
    // The builder's global table holds (i, 255 - i, 7i).
    EXPECT_EQ(image.Frames(0).TransparentColor(), rgbToColor(qRgb(3, 252, 21)));
    EXPECT_EQ(image.Frames(1).Delay(), 400);
    EXPECT_EQ(image.Frames(1).Disposal(), 2);
    EXPECT_EQ(image.Frames(1).TransparentColor(), rgbToColor(qRgb(1, 254, 7)));
    // The plain text threw away the control block before it.
    EXPECT_EQ(image.Frames(2).Delay(), 0);
    EXPECT_EQ(image.Frames(2).Disposal(), 0);
    EXPECT_EQ(image.Frames(2).TransparentColor(), clNone);
    // A delay of 7000 hundredths would be 70000 ms, but it is held as 65535.
    EXPECT_EQ(image.Frames(3).Delay(), 65535);
    EXPECT_EQ(image.Frames(3).TransparentColor(), clNone);
    // The image counts as transparent because frame 0 has a valid transparent index, even though
    // frames 2 and 3 have none.
    EXPECT_TRUE(image.GetTransparent());
    EXPECT_FALSE(image.Corrupted());
}

TEST(TGIFImageRead, CommentsAfterTheLastFrameJoin)
{
    TGIFImage image;
    image.LoadFromBytes(smallGif()
                            .comment({"frame note"})
                            .frame(0, 0, 2, 2, smallRaw())
                            .comment({"first", "second"})
                            .comment({"third"})
                            .trailer()
                            .bytes());
    // Comments that come after the last frame belong to the image, and separate comment blocks are
    // joined by a "\r\n\r\n" entry. A comment placed before a frame stays with that frame.
    EXPECT_EQ(image.Comment(), (QStringList{"first", "second", "\r\n\r\n", "third"}));
    EXPECT_EQ(image.Frames(0).Comment(), QStringList{"frame note"});
}

TEST(TGIFImageRead, FrameGeometryAndDecoding)
{
    TGIFImage image;
    // This builds a screen with a 1-bit global table and background index 1. The first frame has
    // width 0 and height 1, and the second frame carries its own 2-bit local table.
    image.LoadFromBytes(GifBuilder()
                            .header()
                            .screen(2, 3, 1, 1)
                            .frame(0, 0, 0, 1, LzwStreamBuilder(2).clear().codes({1, 0}).end().bytes())
                            .frame(1, 1, 1, 1, LzwStreamBuilder(2).clear().code(2).end().bytes(), 2)
                            .trailer()
                            .bytes());
    ASSERT_EQ(image.FrameCount(), 2);
    EXPECT_EQ(image.ScreenWidth(), 2);
    EXPECT_EQ(image.ScreenHeight(), 3);
    EXPECT_EQ(image.BackgroundColor(), rgbToColor(qRgb(1, 254, 7)));
    EXPECT_EQ(image.CurrentFrameIndex(), 0);
    // Frame 0 was decoded at once; a zero width took the screen's.
    TGIFFrame& f0 = image.Frames(0);
    ASSERT_TRUE(f0.HasBitmap());
    EXPECT_EQ(f0.Bitmap().size(), QSize(2, 1));
    // A 2-colour table decodes to a monochrome bitmap.
    EXPECT_EQ(f0.Bitmap().format(), QImage::Format_Mono);
    EXPECT_EQ(f0.Bitmap().pixelIndex(0, 0), 1);
    EXPECT_EQ(f0.Bitmap().pixelIndex(1, 0), 0);
    // Frame 1 has its own 4-colour table and decodes when asked.
    TGIFFrame& f1 = image.Frames(1);
    EXPECT_FALSE(f1.HasBitmap());
    EXPECT_TRUE(f1.OwnColorTable());
    EXPECT_EQ(f1.Bitmap().format(), QImage::Format_Indexed8);
    // A 4-entry local table still yields a 16-entry Indexed8 table, and its unused slots, such as
    // entry 4, hold mid grey.
    EXPECT_EQ(f1.Bitmap().colorCount(), 16);
    EXPECT_EQ(f1.Bitmap().pixelIndex(0, 0), 2);
    EXPECT_EQ(f1.Bitmap().color(2), qRgb(253, 2, 6));
    EXPECT_EQ(f1.Bitmap().color(4), qRgb(128, 128, 128));
    EXPECT_EQ(f1.Origin(), QPoint(1, 1));
    // GetWidth and GetHeight follow the current frame (2 x 1), not the 2 x 3 screen.
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 1);
}

TEST(TGIFImageRead, DamagedDataIsMarkedNotFatal)
{
    // Cut inside the frame's data: the frame keeps what there is, the rest stays 0.
    const QByteArray full = GifBuilder()
                                .header()
                                .screen(4, 4, 8)
                                .frame(0, 0, 4, 4, giftest::encodeIndices(std::vector<std::uint8_t>(16, 7), 4, 4, 8))
                                .trailer()
                                .bytes();
    // Each pass drops one more byte from the end of a 4 x 4 frame of index 7. Every cut is
    // tolerated: the image is flagged corrupted but keeps its one full-size frame.
    for (qsizetype cut = full.size() - 1; cut > 781 + 10; --cut) {
        SCOPED_TRACE(cut);
        TGIFImage image;
        image.LoadFromBytes(full.left(cut));
        EXPECT_TRUE(image.Corrupted());
        ASSERT_EQ(image.FrameCount(), 1);
        const QImage& bmp = image.Frames(0).Bitmap();
        ASSERT_EQ(bmp.size(), QSize(4, 4));
        // The end code is gone in every cut: the last pixel is never reached as 7 unless
        // only the terminator and trailer were cut.
        if (cut < full.size() - 2) {
            EXPECT_TRUE(image.Frames(0).Corrupted());
        }
    }
    // A frame with no colour table at all cannot be decoded.
    EXPECT_EQ(readError(GifBuilder().header().screen(2, 2, 0).frame(0, 0, 2, 2, smallRaw()).trailer().bytes()),
              "Wrong number of colors; must be a power of 2");
}

// Each frame's bitmap is decoded straight into the image; it is the picture the
// frame's bitmap stream reads back as: format, size, colour table and pixels, at
// every depth, odd widths, interlaced rows, local tables and data cut short.
TEST(TGIFImageRead, BitmapIsWhatTheBitmapStreamHolds)
{
    // A fixed seed keeps the generated pixel data the same on every run, so any failure can be
    // reproduced.
    std::mt19937 rng(5);
    struct Case {
        int bits;
        int width;
        int height;
        bool interlaced;
        int localBits;
    };
    const Case cases[] = {{1, 1, 1, false, 0},  {1, 13, 5, true, 0},   {2, 7, 9, false, 0},  {3, 3, 17, true, 0},
                          {4, 31, 4, false, 0}, {5, 9, 9, false, 0},   {8, 50, 50, false, 0}, {8, 17, 23, true, 0},
                          {8, 6, 6, false, 2},  {2, 12, 3, false, 6}};
    for (const Case& c : cases) {
        giftest::OracleWriteFrame f;
        f.width = c.width;
        f.height = c.height;
        f.interlaced = c.interlaced;
        f.localBits = c.localBits;
        // When the frame has a local table, the pixel values are drawn from its range (1 <<
        // localBits); otherwise they come from the global table's range.
        f.indices = giftest::photoLike(c.width, c.height, 1 << (c.localBits ? c.localBits : c.bits), rng);
        // The reference encoder writes the GIF, so the reader is checked against data it did not
        // produce itself.
        const QByteArray gif = giftest::giflibEncode(c.width, c.height, c.bits, {f});
        // Whole, and cut inside the frame's data (tolerated, the rest left 0).
        for (const qsizetype cut : {qsizetype(0), qsizetype(5)}) {
            SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.width << "x" << c.height
                                            << (c.interlaced ? " interlaced" : "") << " cut " << cut);
            TGIFImage image;
            image.LoadFromBytes(gif.left(gif.size() - cut));
            ASSERT_EQ(image.FrameCount(), 1);
            TGIFFrame& frame = image.Frames(0);
            // The two decoding paths must agree on format, size, colour table and every pixel
            // index.
            const QImage direct = frame.DecodeToImage();
            const QImage streamed = DIBStreamToImage(frame.DecodeToDIBStream());
            ASSERT_FALSE(direct.isNull());
            EXPECT_EQ(direct.format(), streamed.format());
            EXPECT_EQ(direct.size(), streamed.size());
            EXPECT_EQ(direct.colorTable(), streamed.colorTable());
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x)
                    ASSERT_EQ(direct.pixelIndex(x, y), streamed.pixelIndex(x, y)) << x << "," << y;
            // The cached bitmap must carry the same colour table as a fresh decode.
            EXPECT_EQ(frame.Bitmap().colorTable(), direct.colorTable());
        }
    }
}

TEST(TGIFImageRead, HugeFrameIsRefusedNotAllocated)
{
    // 65535 x 65535 is about 4.3 billion pixels. Loading must throw instead of trying to allocate
    // that much.
    const QByteArray gif =
        GifBuilder().header().screen(65535, 65535, 8).frame(0, 0, 65535, 65535, smallRaw()).trailer().bytes();
    TGIFImage image;
    EXPECT_THROW(image.LoadFromBytes(gif), EInvalidGraphicOperation);
    EXPECT_EQ(image.FrameCount(), 0); // frame 0 failed to decode and was removed
}

TEST(TGIFImageData, StreamedFormRoundTrip)
{
    const QByteArray gif = smallGif().frame(0, 0, 2, 2, smallRaw()).trailer().bytes();
    QByteArray streamed;
    // The streamed form is a 4-byte little-endian length followed by the GIF. A single length byte
    // is enough here because this small GIF is under 128 bytes.
    streamed.append(static_cast<char>(gif.size()));
    streamed.append(QByteArray(3, '\0'));
    streamed.append(gif);
    streamed.append("rest");
    QBuffer in(&streamed);
    in.open(QIODevice::ReadOnly);
    TGIFImage image;
    int changes = 0;
    image.OnChange = [&] { ++changes; };
    image.ReadData(in);
    EXPECT_EQ(changes, 1);
    // ReadData consumes exactly the prefix and the GIF, leaving "rest" unread for whatever comes
    // next in the stream.
    EXPECT_EQ(in.pos(), 4 + gif.size());
    EXPECT_EQ(image.FrameCount(), 1);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    image.WriteData(out);
    // An unchanged image is written from its raw data, byte for byte.
    EXPECT_EQ(out.data(), streamed.left(4 + gif.size()));

    // With only 10 bytes available, the prefix promises more data than the stream holds, so
    // ReadData throws the read error.
    QByteArray shortData = streamed.left(10);
    QBuffer cut(&shortData);
    cut.open(QIODevice::ReadOnly);
    try {
        image.ReadData(cut);
        FAIL();
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

} // namespace

namespace {

// This mirrors readError for SaveToBytes: an empty string means the write succeeded.
std::string writeError(TGIFImage& image)
{
    try {
        image.SaveToBytes();
    } catch (const EInvalidGraphicOperation& e) {
        return e.what();
    }
    return {};
}

// This builds an Indexed8 image whose pixel (x, y) is (x + y) % colors, which makes a diagonal
// stripe pattern. The red values spread from 0 to 255, so for 4 colours they are 0, 85, 170 and
// 255. The max() call avoids dividing by zero when colors is 1.
QImage indexed(int w, int h, int colors)
{
    QImage img(w, h, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colors; ++i)
        table.append(qRgb(i * 255 / std::max(colors - 1, 1), 40, 255 - i));
    img.setColorTable(table);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % colors);
    return img;
}

TEST(TGIFImageWrite, ErrorsAndSize)
{
    TGIFImage image;
    EXPECT_EQ(writeError(image), "No GIF Data to write");
    // The frame is added, but it has no pixels, so the write still finds nothing to encode.
    image.AppendFrame(QImage()); // an empty bitmap leaves a frame with nothing to encode
    EXPECT_EQ(writeError(image), "No GIF Data to write");
    try {
        image.SetWidth(3);
        FAIL();
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot change the Size of a GIF image");
    }
    // The size is taken from the frames and the screen, so both setters refuse a change.
    EXPECT_THROW(image.SetHeight(3), EInvalidGraphicOperation);
}

TEST(TGIFImageWrite, VersionAndLoopExtension)
{
    TGIFImage one;
    one.Assign(indexed(5, 4, 200));
    one.SetLooping(true);
    const QByteArray single = one.SaveToBytes();
    EXPECT_TRUE(single.startsWith("GIF87a"));
    // A single frame is written as 87a, and no loop extension is written even though looping is
    // on.
    EXPECT_FALSE(single.contains("NETSCAPE2.0")); // one frame: no loop extension

    one.AppendFrame(indexed(3, 3, 4));
    const QByteArray two = one.SaveToBytes();
    EXPECT_TRUE(two.startsWith("GIF89a"));
    // With two frames the file becomes 89a and the loop extension is written with the repeat count
    // set earlier.
    EXPECT_TRUE(two.contains(QByteArray("NETSCAPE2.0\x03\x01\x01\x00", 15)));

    TGIFImage delayed;
    delayed.AppendFrame(indexed(2, 2, 2));
    delayed.Frames(0).SetDelay(120);
    EXPECT_TRUE(delayed.SaveToBytes().startsWith("GIF89a")); // a control block needs 89a
}

// Saving an image that was loaded reproduces the loaded bytes exactly, including frame origins,
// delays, disposal and the loop setting.
TEST(TGIFImageWrite, ReadImageIsWrittenFromItsRawData)
{
    TGIFImage made;
    made.AppendFrame(indexed(31, 17, 256));
    made.AppendFrame(indexed(9, 5, 16));
    made.Frames(1).SetOrigin({4, 2});
    made.Frames(1).SetDelay(70);
    made.Frames(1).SetDisposal(2);
    made.SetLooping(true);
    made.SetRepeatCount(0);
    const QByteArray first = made.SaveToBytes();

    TGIFImage read;
    read.LoadFromBytes(first);
    EXPECT_EQ(read.SaveToBytes(), first);

    // A screen larger than every frame keeps its size.
    TGIFImage wide;
    wide.LoadFromBytes(GifBuilder().header().screen(20, 30, 2).frame(1, 2, 2, 2, smallRaw()).trailer().bytes());
    TGIFImage rewritten;
    rewritten.LoadFromBytes(wide.SaveToBytes());
    EXPECT_EQ(rewritten.ScreenWidth(), 20);
    EXPECT_EQ(rewritten.ScreenHeight(), 30);
    // These checks use the image read back from first. In frame 1, pixel (3, 1) is (3 + 1) % 16 =
    // 4, and its colour must survive the round trip.
    EXPECT_EQ(read.Frames(1).Delay(), 70);
    EXPECT_EQ(read.Frames(1).Bitmap().pixelIndex(3, 1), 4);
    EXPECT_EQ(read.Frames(1).Bitmap().color(4), indexed(9, 5, 16).color(4));
}

TEST(TGIFImageWrite, TrueColourFramesAreReducedFirst)
{
    QImage rgb(6, 4, QImage::Format_RGB32);
    const QRgb colors[] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            rgb.setPixel(x, y, colors[(x + y) % 3]);
    // Both reduction paths are tried on the same three-colour RGB picture. The histogram path must
    // reproduce each colour exactly, while grayscale must give the weighted grey.
    for (bool gray : {false, true}) {
        SCOPED_TRACE(gray ? "grayscale" : "histogram");
        TGIFImage image;
        image.AppendFrame(rgb);
        image.Frames(0).SetGrayscale(gray);
        TGIFImage back;
        back.LoadFromBytes(image.SaveToBytes());
        const QImage& bmp = back.Frames(0).Bitmap();
        ASSERT_EQ(bmp.size(), rgb.size());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const QRgb c = rgb.pixel(x, y);
                // The weights are 77, 150 and 29 out of 256. For example, (200, 10, 10) gives
                // (15400 + 1500 + 290) / 256 = 67.
                const int grey = (77 * qRed(c) + 150 * qGreen(c) + 29 * qBlue(c)) / 256;
                EXPECT_EQ(bmp.pixel(x, y), gray ? qRgb(grey, grey, grey) : c);
            }
    }
}

TEST(TGIFImageAssign, CopiesShareAndFramesFollow)
{
    TGIFImage source;
    source.LoadFromFile(giftest::testDataPath("gif/anim.gif"));
    source.SetCurrentFrameIndex(2);
    TGIFImage copy;
    int changes = 0;
    copy.OnChange = [&] { ++changes; };
    // Assigning another image fires OnChange once and copies the frames, the current index and the
    // raw data, so the copy saves to the same bytes as the source.
    copy.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.FrameCount(), 4);
    EXPECT_EQ(copy.CurrentFrameIndex(), 2);
    EXPECT_EQ(copy.ScreenWidth(), source.ScreenWidth());
    EXPECT_EQ(copy.Frames(3).RawData(), source.Frames(3).RawData());
    EXPECT_EQ(copy.Frames(1).Delay(), 250);
    EXPECT_EQ(copy.SaveToBytes(), source.SaveToBytes());

    TGIFImage single;
    // Assigning a single frame builds a one-frame 87a image from that frame's bitmap, which is not
    // Equal to the source.
    single.Assign(source.Frames(1));
    EXPECT_FALSE(single.Equals(source));
    ASSERT_EQ(single.FrameCount(), 1);
    EXPECT_EQ(single.GetVersion(), TGIFImage::gv87a);
    EXPECT_EQ(single.Frames(0).Bitmap(), source.Frames(1).Bitmap());

    // Assigning a null image clears it to empty, with width 0.
    copy.Assign(static_cast<const TGIFImage*>(nullptr));
    EXPECT_EQ(copy.FrameCount(), 0);
    EXPECT_TRUE(copy.GetEmpty());
    EXPECT_EQ(copy.GetWidth(), 0);
    // Asking an empty image for its bitmap gives it one empty frame.
    EXPECT_TRUE(copy.ImageBitmap().isNull());
    EXPECT_EQ(copy.FrameCount(), 1);

    QImage out;
    // AssignTo hands over the current frame's bitmap, which is frame 2 as set above.
    source.AssignTo(out);
    EXPECT_EQ(out, source.Frames(2).Bitmap());
}

TEST(TGIFImageDraw, TransparentColourLeavesTheBackground)
{
    // Two-frame image whose second frame keys out its colour 1.
    TGIFImage image;
    // The control block's transparent index 1 applies to the only frame. Pixel (1, 0) is index 1
    // in the stream.
    image.LoadFromBytes(GifBuilder()
                            .header()
                            .screen(2, 2, 2)
                            .graphicControl(0, 0, 1)
                            .frame(0, 0, 2, 2, smallRaw())
                            .trailer()
                            .bytes());
    QImage canvas(2, 2, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        image.Draw(p, QRect(0, 0, 2, 2));
    }
    // Pixels 0, 1 / 2, 3 with the builder's table (i, 255 - i, 7i); 1 stays white.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(2, 253, 14));
    // With transparency turned off, index 1 is drawn in its table colour over the white left by
    // the first draw.
    image.SetTransparent(false);
    {
        QPainter p(&canvas);
        image.Draw(p, QRect(0, 0, 2, 2));
    }
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(1, 254, 7));
}

} // namespace

namespace {

TEST(TGIFImageClipboard, RoundTripThroughTheGifFormat)
{
    TGIFImage source;
    source.LoadFromFile(giftest::testDataPath("gif/anim.gif"));
    // The image goes to the clipboard in GIF form and comes back with all four frames and the same
    // bytes, but the current frame resets to 0.
    source.SaveToClipboardFormat();
    TGIFImage pasted;
    pasted.LoadFromClipboardFormat();
    ASSERT_EQ(pasted.FrameCount(), 4);
    EXPECT_EQ(pasted.CurrentFrameIndex(), 0);
    EXPECT_EQ(pasted.SaveToBytes(), source.SaveToBytes());

    // An image made of a bitmap only goes as a bitmap.
    TGIFImage made;
    // An image built only from a bitmap has no raw GIF data, yet the pasted image still has one
    // frame with the same pixels.
    made.AppendFrame(indexed(3, 2, 4));
    made.SaveToClipboardFormat();
    TGIFImage fromBitmap;
    fromBitmap.LoadFromClipboardFormat();
    ASSERT_EQ(fromBitmap.FrameCount(), 1);
    EXPECT_EQ(fromBitmap.Frames(0).Bitmap().pixel(2, 1), indexed(3, 2, 4).pixel(2, 1));
}

} // namespace
