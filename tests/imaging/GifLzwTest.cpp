/*
 * Checks the GIF LZW decoder and encoder. Hand-built code streams from LzwStreamBuilder test table
 * growth, clear codes, deferred and corrupt codes, truncation and interlacing. Random images are
 * then encoded with giftest::encodeIndices and decoded again by DecodeLzw, and one noisy image is
 * also checked against giflib's decoding. Pixels travel as bottom-up DIB rows padded per
 * DibRowBytes, which decode8 and the round-trip builder turn into or out of top-down order. The
 * tolerant flag decides whether a bad stream returns true as corrupt or throws
 * EInvalidGraphicOperation.
 */
#include "GifTestSupport.h"

#include "imaging/GifLzw.h"
#include "imaging/GraphicErrors.h"

#include <gtest/gtest.h>

using namespace imaging;
using giftest::LzwStreamBuilder;

namespace {

// Views the bytes of a QByteArray as the unsigned span that DecodeLzw and the oracle take.
std::span<const std::uint8_t> asSpan(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// What decode8 returns: the pixels in reading order and whether the decoder reported corruption.
struct Decoded {
    std::vector<std::uint8_t> pixels; // top-down indices
    bool corrupt = false;
};

// Decodes into an 8-bit bitmap and reads it back top-down.
Decoded decode8(const QByteArray& raw, int w, int h, int frameBits, bool interlaced = false, bool tolerant = true)
{
    // Rows are padded, so a width of 3 at 8 bits takes 4 bytes per row. The DIB's last row is the
    // image's top, hence the reversed y.
    const std::int64_t rowBytes = DibRowBytes(w, 8);
    std::vector<std::uint8_t> dib(static_cast<std::size_t>(rowBytes * h), 0);
    Decoded d;
    d.corrupt = DecodeLzw(asSpan(raw), w, h, 8, interlaced, frameBits, tolerant, dib);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d.pixels.push_back(dib[std::size_t((h - 1 - y) * rowBytes + x)]);
    return d;
}

// Expands (value, count) runs into a flat pixel list, for example {{1,2},{2,1}} into 1,1,2.
std::vector<std::uint8_t> repeated(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<std::uint8_t> out;
    for (auto [value, count] : runs)
        out.insert(out.end(), static_cast<std::size_t>(count), static_cast<std::uint8_t>(value));
    return out;
}

struct StreamCase {
    const char* name;
    QByteArray raw;
    int width;
    int height;
    int frameBits;
    std::vector<std::uint8_t> expected;
    bool corrupt;
};

// After a clear the first code adds no entry, so 4090 of the 4091 codes fill 6..4095. Code 4095,
// meaning "1 1", then brings the ones to 4091+2 = 4093. After the second clear, code 2 and code 6,
// not yet defined, give "2 2 2", which fills the 4096-pixel row.
QByteArray fullTableThenClear()
{
    // Code size 2: 4091 codes fill entries 6..4095 (every one "1 1"); the width stays 12
    // and 4095 may still be used; then a clear starts again at 3 bits.
    LzwStreamBuilder b(2);
    b.clear();
    for (int i = 0; i < 4091; ++i)
        b.code(1);
    EXPECT_EQ(b.width(), 12);
    b.code(4095).clear().codes({2, 6}).end();
    return b.bytes();
}

TEST(GifLzwDecoder, HandBuiltStreams)
{
    // Code size 2 puts clear at 4 and end at 5, so table entries start at 6. In the first case, 1
    // gives "1"; 6 is not yet defined, so it is the previous string plus its own first pixel, "1
    // 1"; 7 becomes "1 1 1" the same way, six pixels in all.
    const std::vector<StreamCase> cases = {
        {"string plus its own first pixel", LzwStreamBuilder(2).clear().codes({1, 6, 7}).end().bytes(), 6, 1, 2,
         {1, 1, 1, 1, 1, 1}, false},
        {"clear code at the table limit", fullTableThenClear(), 4096, 1, 2, repeated({{1, 4093}, {2, 3}}), false},
        {"no initial clear", LzwStreamBuilder(2).codes({1, 6, 2}).end().bytes(), 4, 1, 2, {1, 1, 1, 2}, false},
        {"truncated data", LzwStreamBuilder(8).clear().codes({1, 1}).bytes(false), 4, 1, 8, {1, 1, 0, 0}, true},
        {"code above the next free one", LzwStreamBuilder(2).clear().codes({1, 7, 1}).end().bytes(), 4, 1, 2,
         {1, 0, 0, 0}, true},
        {"code size 2 under a 256-colour table", LzwStreamBuilder(2).clear().codes({3, 2, 6}).end().bytes(), 4, 1, 8,
         {3, 2, 3, 2}, false},
        {"end code before the frame is full", LzwStreamBuilder(2).clear().codes({3, 2}).end().bytes(), 2, 2, 2,
         {3, 2, 0, 0}, true},
        {"string across row ends", LzwStreamBuilder(2).clear().codes({1, 6, 7, 8}).bytes(), 3, 3, 2,
         repeated({{1, 9}}), false},
        {"table code straight after a clear", LzwStreamBuilder(2).clear().code(6).bytes(), 2, 1, 2, {0, 0}, true},
        {"empty data", QByteArray(1, '\x02'), 2, 1, 2, {0, 0}, true},
        {"no data at all", QByteArray(), 2, 1, 2, {0, 0}, true},
        {"data past the last row is ignored", LzwStreamBuilder(2).clear().codes({1, 2, 3, 1}).end().bytes(), 2, 1, 2,
         {1, 2}, false},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = decode8(c.raw, c.width, c.height, c.frameBits);
        EXPECT_EQ(d.pixels, c.expected);
        EXPECT_EQ(d.corrupt, c.corrupt);
    }
}

// Shows that a code size outside 2..9 is clamped when tolerant and throws when not.
TEST(GifLzwDecoder, CodeSizeOutOfRange)
{
    // Size 11 counts as 9 (clear code 512, 10-bit codes); only the pixel after the first
    // clear comes through.
    LzwStreamBuilder b(9);
    // The builder encodes with size 9; only the header byte is changed afterwards to 11.
    b.clear().codes({5, 6, 7});
    QByteArray raw = b.bytes();
    raw[0] = 11;
    const Decoded d = decode8(raw, 3, 1, 8);
    EXPECT_EQ(d.pixels, (std::vector<std::uint8_t>{5, 0, 0}));
    EXPECT_TRUE(d.corrupt);

    try {
        (void)decode8(raw, 3, 1, 8, false, false);
        FAIL() << "no exception";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_STREQ(e.what(), "GIF code size not in range 2 to 9");
    }
    // Size 1 is below the range and also marks the stream corrupt.
    raw[0] = 1;
    EXPECT_TRUE(decode8(raw, 3, 1, 8).corrupt);
}

TEST(GifLzwDecoder, CorruptCodeRaisesWithoutTolerance)
{
    // Code 7 is used while 6 is the next free entry, so it cannot be decoded.
    const QByteArray raw = LzwStreamBuilder(2).clear().codes({1, 7}).end().bytes();
    try {
        (void)decode8(raw, 4, 1, 2, false, false);
        FAIL() << "no exception";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_STREQ(e.what(), "GIF encoded data is corrupt");
    }
}

TEST(GifLzwDecoder, PixelValuesStayWithinTheFrameDepth)
{
    // Code size 8 under a 2-colour table: roots are masked to the table's depth.
    const QByteArray raw = LzwStreamBuilder(8).clear().codes({255, 2}).end().bytes();
    // With a frame depth of 1, root 255 gives 255 & 1 = 1 and root 2 gives 0.
    EXPECT_EQ(decode8(raw, 2, 1, 1).pixels, (std::vector<std::uint8_t>{1, 0}));
}

TEST(GifLzwDecoder, InterlacedRowOrder)
{
    // One pixel per row; the n-th row of the data carries the value n.
    LzwStreamBuilder b(4);
    b.clear();
    for (int n = 0; n < 10; ++n)
        b.code(n);
    // Data row n goes to the n-th row of the interlace order, so row 8 takes value 1 and row 4
    // takes value 2. Read top-down, that gives 0, 5, 3, 6, 2, …
    const Decoded d = decode8(b.end().bytes(), 1, 10, 4, true);
    EXPECT_EQ(d.pixels, (std::vector<std::uint8_t>{0, 5, 3, 6, 2, 7, 4, 8, 1, 9}));
    EXPECT_FALSE(d.corrupt);

    std::vector<int> rows;
    for (RowOrder order(10, true); !order.done(); order.advance())
        rows.push_back(order.row());
    // Pass 1 takes every 8th row from 0, pass 2 every 8th from 4, pass 3 every 4th from 2 and pass
    // 4 every 2nd from 1.
    EXPECT_EQ(rows, (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
    // Passes that start beyond the height are skipped.
    rows.clear();
    for (RowOrder order(2, true); !order.done(); order.advance())
        rows.push_back(order.row());
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
}

TEST(GifLzwDecoder, RejectsABufferTooSmall)
{
    // Four 8-bit pixels need 4 bytes, so a 3-byte buffer is refused before any decoding.
    std::vector<std::uint8_t> dib(3);
    const QByteArray raw = LzwStreamBuilder(2).clear().code(1).end().bytes();
    EXPECT_THROW((void)DecodeLzw(asSpan(raw), 4, 1, 8, false, 2, true, dib), std::invalid_argument);
}

// Random bottom-up bitmaps with zero padding, encoded and decoded again.
struct RoundTrip {
    int bitCount;
    int width;
    int height;
    bool interlaced;
    int colors; // fewer colours make longer strings and reach the table reset sooner
};

TEST(GifLzwCoding, RoundTripsRandomImages)
{
    // A fixed seed keeps the random images, and so any failure, the same on every run.
    std::mt19937 rng(5);
    const RoundTrip cases[] = {
        {1, 1, 1, false, 2},     {1, 33, 17, false, 2},  {1, 257, 91, true, 2}, {4, 3, 5, false, 16},
        {4, 101, 77, true, 16},  {4, 999, 123, false, 3}, {8, 7, 3, false, 256}, {8, 333, 211, false, 256},
        {8, 641, 480, true, 200}, {8, 1023, 101, false, 7},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitCount << " bits, " << c.width << "x" << c.height
                                        << (c.interlaced ? " interlaced" : ""));
        std::uniform_int_distribution<int> pick(0, c.colors - 1);
        std::vector<std::uint8_t> indices(std::size_t(c.width) * c.height);
        for (auto& v : indices)
            v = static_cast<std::uint8_t>(pick(rng));
        const QByteArray raw = giftest::encodeIndices(indices, c.width, c.height, c.bitCount, c.interlaced);
        const std::int64_t rowBytes = DibRowBytes(c.width, c.bitCount);
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(rowBytes * c.height), 0);
        // Build the expected bitmap the same way the encoder input was built.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Packs each index the way a DIB holds it: at 4 bits the even x goes in the high
                // nibble, and at 1 bit x 0 is the top bit of its byte.
                std::uint8_t* row = expected.data() + (c.height - 1 - y) * rowBytes;
                const std::uint8_t v = indices[std::size_t(y) * c.width + x];
                if (c.bitCount == 8)
                    row[x] = v;
                else if (c.bitCount == 4)
                    row[x / 2] |= static_cast<std::uint8_t>(v << ((x & 1) ? 0 : 4));
                else
                    row[x / 8] |= static_cast<std::uint8_t>(v << (7 - x % 8));
            }
        std::vector<std::uint8_t> decoded(expected.size(), 0);
        const int frameBits = c.bitCount;
        EXPECT_FALSE(DecodeLzw(asSpan(raw), c.width, c.height, c.bitCount, c.interlaced, frameBits, true, decoded));
        EXPECT_EQ(decoded, expected);

        // Sub-blocks are full 255-byte blocks but the last, then the terminator.
        EXPECT_EQ(static_cast<int>(raw[0]), c.bitCount == 1 ? 2 : c.bitCount);
        std::vector<int> sizes;
        qsizetype pos = 1;
        // Walks the length-prefixed sub-blocks, which must end exactly on the zero terminator at
        // the last byte.
        while (pos < raw.size() && raw[pos] != 0) {
            sizes.push_back(static_cast<std::uint8_t>(raw[pos]));
            pos += sizes.back() + 1;
        }
        EXPECT_EQ(pos, raw.size() - 1);
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
            EXPECT_EQ(sizes[i], 255);
    }
}

TEST(GifLzwEncoder, ResetsBeforeCode4094AndGivesGiflibTheSamePixels)
{
    // Noise at 8 bits fills the table many times over.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, 255);
    const int w = 300, h = 200;
    std::vector<std::uint8_t> indices(std::size_t(w) * h);
    for (auto& v : indices)
        v = static_cast<std::uint8_t>(pick(rng));
    const QByteArray raw = giftest::encodeIndices(indices, w, h, 8);

    // Walk the codes as a decoder would, checking that none is above 4093.
    QByteArray data;
    for (qsizetype pos = 1; pos < raw.size() && raw[pos] != 0; pos += static_cast<std::uint8_t>(raw[pos]) + 1)
        data.append(raw.mid(pos + 1, static_cast<std::uint8_t>(raw[pos])));
    // Reads codes least significant bit first at 9 bits, the size for 8-bit pixels; 256 is clear
    // and 257 is end. The first code after a clear adds no entry, and each later code widens the
    // reading when the next entry reaches 1 << width, up to 12 bits.
    int width = 9, next = 258, clears = 0, maxCode = 0;
    bool first = true;
    std::uint64_t bitPos = 0;
    for (;;) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bitPos)
            code |= ((static_cast<std::uint8_t>(data[static_cast<qsizetype>(bitPos / 8)]) >> (bitPos % 8)) & 1) << i;
        if (code == 257)
            break;
        if (code == 256) {
            width = 9, next = 258, first = true, ++clears;
            continue;
        }
        maxCode = std::max(maxCode, code);
        if (first)
            first = false;
        else if (++next == (1 << width) && width < 12)
            ++width;
    }
    // No code above 4093 shows that the encoder resets early, and more than ten clears show that
    // the table filled repeatedly.
    EXPECT_LE(maxCode, 4093);
    EXPECT_GT(clears, 10);

    giftest::OracleWriteFrame f;
    // The raw LZW data is wrapped as one full-screen frame so that giflib can decode it
    // independently.
    const QByteArray gif = giftest::GifBuilder().header().screen(w, h, 8).frame(0, 0, w, h, raw).trailer().bytes();
    const auto oracle = giftest::giflibDecode(gif);
    ASSERT_TRUE(oracle);
    ASSERT_EQ(oracle->frames.size(), 1u);
    EXPECT_EQ(oracle->frames[0].indices, indices);
}

TEST(GifLzwEncoder, ReportsProgress)
{
    std::vector<std::pair<TProgressStage, int>> seen;
    const ProgressFn progress = [&](TProgressStage s, int p, const QString&) { seen.emplace_back(s, p); };
    std::vector<std::uint8_t> dib(static_cast<std::size_t>(DibRowBytes(5, 8) * 4), 1);
    QByteArray out;
    // Five pixels by four rows, every index 1, encoded with the progress callback.
    EncodeLzw(out, 5, 4, 8, false, dib, progress);
    ASSERT_GE(seen.size(), 3u);
    // The first report is the start at 0 and the last is the end at 100, with a running report of
    // 25 between them.
    EXPECT_EQ(seen.front(), std::make_pair(TProgressStage::psStarting, 0));
    EXPECT_EQ(seen[1], std::make_pair(TProgressStage::psRunning, 25));
    EXPECT_EQ(seen.back(), std::make_pair(TProgressStage::psEnding, 100));
}

} // namespace
