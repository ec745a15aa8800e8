/*
 * Builds GIF test input by hand and runs giflib as a second codec to compare ours against.
 * LzwStreamBuilder packs LZW codes into a code-size byte plus sub-blocks, and GifBuilder appends
 * header, screen, extension and frame records to one byte array, taking such a stream as a frame's
 * raw data. encodeIndices turns top-down indices into the bottom-up DIB our encoder reads, and
 * photoLike makes noisy gradient indices. giflibDecode and giflibEncode pass GIF bytes through
 * giflib in memory, using callbacks that either keep a read position or append to a QByteArray.
 */
#include "GifTestSupport.h"

#include "imaging/GifLzw.h"

#include <cmath>
#include <cstring>
#include <gif_lib.h>
#include <stdexcept>

namespace giftest {

// Starts at width codeSize + 1, with the next free table entry right after the clear and end
// codes. For example, codeSize 2 gives clear 4, end 5, first free entry 6 and width 3.
LzwStreamBuilder::LzwStreamBuilder(int codeSize) : codeSize_(codeSize), width_(codeSize + 1), next_((1 << codeSize) + 2)
{
}

// Places c's low bits above the pending ones in acc_ and flushes each full byte, low byte first.
// At most 7 bits stay pending, so acc_ holds no more than 19 bits for a 12-bit code.
void LzwStreamBuilder::put(int c, int width)
{
    acc_ |= static_cast<std::uint32_t>(c) << nbits_;
    nbits_ += width;
    while (nbits_ >= 8) {
        data_.push_back(static_cast<std::uint8_t>(acc_ & 0xFF));
        acc_ >>= 8;
        nbits_ -= 8;
    }
}

// Emits the clear code at the current width, then resets the width and table count as a decoder
// does on reading it. The next code adds no table entry.
LzwStreamBuilder& LzwStreamBuilder::clear()
{
    put(clearCode(), width_);
    width_ = codeSize_ + 1;
    next_ = clearCode() + 2;
    first_ = true;
    return *this;
}

// Writes c at the current width, then counts the table entry a decoder would add for it; the first
// code after a clear adds none. When the count reaches 1 << width the width grows, up to 12. For
// example, with codeSize 2 the width is 3 until next_ reaches 8, then 4. Once next_ is 4096
// nothing grows.
LzwStreamBuilder& LzwStreamBuilder::code(int c)
{
    put(c, width_);
    if (first_) {
        first_ = false;
    } else if (next_ < 4096) {
        ++next_;
        if (next_ == (1 << width_) && width_ < 12)
            ++width_;
    }
    return *this;
}

LzwStreamBuilder& LzwStreamBuilder::codes(std::initializer_list<int> cs)
{
    for (int c : cs)
        code(c);
    return *this;
}

// Writes the end code (clear + 1) at the current width without counting a table entry.
LzwStreamBuilder& LzwStreamBuilder::end()
{
    put(clearCode() + 1, width_);
    return *this;
}

// Works on a copy so the pending partial byte can be flushed without changing the builder; bytes()
// can be called again after more codes are added.
QByteArray LzwStreamBuilder::bytes(bool terminator) const
{
    std::vector<std::uint8_t> all = data_;
    if (nbits_ > 0)
        all.push_back(static_cast<std::uint8_t>(acc_ & 0xFF));
    QByteArray out;
    out.append(static_cast<char>(codeSize_));
    // Splits the codes into sub-blocks of at most 255 bytes, each led by its length. For example,
    // 600 bytes give blocks of 255, 255 and 90. An empty stream gives no sub-block at all.
    for (std::size_t i = 0; i < all.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, all.size() - i);
        out.append(static_cast<char>(n));
        out.append(reinterpret_cast<const char*>(all.data() + i), static_cast<qsizetype>(n));
    }
    // Without the terminator the data ends with no zero-length block.
    if (terminator)
        out.append('\0');
    return out;
}

GifBuilder& GifBuilder::header(const char* sig)
{
    // Copies exactly six bytes, so sig needs at least six characters.
    data_.append(sig, 6);
    return *this;
}

// Writes v as a 16-bit little-endian word; bits above 16 are dropped.
void GifBuilder::word(int v)
{
    data_.append(static_cast<char>(v & 0xFF));
    data_.append(static_cast<char>((v >> 8) & 0xFF));
}

GifBuilder& GifBuilder::screen(int w, int h, int globalBits, int background)
{
    word(w);
    word(h);
    // The packed byte holds the global-table flag, and the colour resolution and table size both
    // as globalBits - 1. For example, globalBits 3 gives 0x80 | 0x20 | 0x02 = 0xA2 and an 8-entry
    // table. A value of 0 writes no table.
    data_.append(static_cast<char>(globalBits ? 0x80 | ((globalBits - 1) << 4) | (globalBits - 1) : 0));
    data_.append(static_cast<char>(background));
    data_.append('\0');
    // Entry i is (i, 255 - i, i * 7), each kept to its low byte by the char cast.
    for (int i = 0; i < (globalBits ? 1 << globalBits : 0); ++i) {
        data_.append(static_cast<char>(i));
        data_.append(static_cast<char>(255 - i));
        data_.append(static_cast<char>(i * 7));
    }
    return *this;
}

GifBuilder& GifBuilder::graphicControl(int delay, int disposal, int transparent)
{
    // Extension introducer, graphic control label and block size 4.
    data_.append("!\xF9\x04", 3);
    // Disposal goes in bits 2 to 4 and the transparency flag in bit 0. With transparent -1 the
    // flag is clear and the index byte is written as 0.
    data_.append(static_cast<char>((disposal << 2) | (transparent >= 0 ? 1 : 0)));
    word(delay);
    data_.append(static_cast<char>(transparent >= 0 ? transparent : 0));
    data_.append('\0');
    return *this;
}

GifBuilder& GifBuilder::comment(const std::vector<QByteArray>& lines)
{
    // Each line becomes one sub-block led by its size cast to a byte, so a line must be at most
    // 255 bytes. The zero byte ends the extension.
    data_.append("!\xFE", 2);
    for (const QByteArray& l : lines) {
        data_.append(static_cast<char>(l.size()));
        data_.append(l);
    }
    data_.append('\0');
    return *this;
}

GifBuilder& GifBuilder::plainText()
{
    // Plain text extension with a 12-byte header of zeros, one two-byte sub-block and a
    // terminator.
    data_.append("!\x01\x0C", 3);
    data_.append(QByteArray(12, '\0'));
    data_.append("\x02hi\x00", 4);
    return *this;
}

// Application extension: the 11-byte identifier, then one 3-byte sub-block holding the bytes as
// given, then a terminator. A loop sub-block takes b1 = 1 and the count little-endian in b2 and
// b3, which is how readExtensions reads it.
GifBuilder& GifBuilder::loop(int b1, int b2, int b3, const char* id)
{
    data_.append("!\xFF\x0B", 3);
    data_.append(id, 11);
    data_.append('\x03');
    data_.append(static_cast<char>(b1));
    data_.append(static_cast<char>(b2));
    data_.append(static_cast<char>(b3));
    data_.append('\0');
    return *this;
}

// Image descriptor: ',' then four words. The packed byte sets the local-table flag with size
// localBits - 1, plus 0x40 for interlace. Local entries are (255 - i, i, i * 3), unlike the global
// table, and raw follows unchanged.
GifBuilder& GifBuilder::frame(int left, int top, int w, int h, const QByteArray& raw, int localBits, bool interlaced)
{
    data_.append(',');
    word(left);
    word(top);
    word(w);
    word(h);
    data_.append(static_cast<char>((localBits ? 0x80 | (localBits - 1) : 0) | (interlaced ? 0x40 : 0)));
    for (int i = 0; i < (localBits ? 1 << localBits : 0); ++i) {
        data_.append(static_cast<char>(255 - i));
        data_.append(static_cast<char>(i));
        data_.append(static_cast<char>(i * 3));
    }
    data_.append(raw);
    return *this;
}

GifBuilder& GifBuilder::raw(const QByteArray& bytes)
{
    data_.append(bytes);
    return *this;
}

GifBuilder& GifBuilder::trailer()
{
    data_.append(';');
    return *this;
}

// Lays the top-down indices out as a bottom-up DIB with padded rows. 8 bits take one index per
// byte, 4 bits put the high nibble first, and any other bitCount is packed 1 bit per index, most
// significant first. For example, at 4 bits x = 3 lands in the low nibble of byte 1. Indices must
// fit in bitCount bits, since they are ORed in.
QByteArray encodeIndices(const std::vector<std::uint8_t>& indices, int w, int h, int bitCount, bool interlaced)
{
    const std::int64_t rowBytes = imaging::DibRowBytes(w, bitCount);
    std::vector<std::uint8_t> dib(static_cast<std::size_t>(rowBytes * h), 0);
    for (int y = 0; y < h; ++y) {
        // Row y of the picture is row h - 1 - y of the buffer, so the first row of indices is
        // stored last.
        std::uint8_t* row = dib.data() + (h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = indices[std::size_t(y) * w + x];
            if (bitCount == 8)
                row[x] = v;
            else if (bitCount == 4)
                row[x / 2] |= static_cast<std::uint8_t>(v << ((x & 1) ? 0 : 4));
            else
                row[x / 8] |= static_cast<std::uint8_t>(v << (7 - x % 8));
        }
    }
    QByteArray out;
    imaging::EncodeLzw(out, w, h, bitCount, interlaced, dib);
    return out;
}

// Each index is a smooth sine and cosine surface scaled to 0..colors-1, plus noise of -3..3,
// clamped into range. The same rng state gives the same picture. For example, at (0,0) v = 0.75,
// so with 256 colours c = 191 plus noise.
std::vector<std::uint8_t> photoLike(int w, int h, int colors, std::mt19937& rng)
{
    std::vector<std::uint8_t> out(std::size_t(w) * h);
    std::uniform_int_distribution<int> noise(-3, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = 0.5 + 0.25 * std::sin(x * 0.05) + 0.25 * std::cos(y * 0.07 + x * 0.01);
            const int c = static_cast<int>(v * (colors - 1)) + noise(rng);
            out[std::size_t(y) * w + x] = static_cast<std::uint8_t>(std::clamp(c, 0, colors - 1));
        }
    return out;
}

namespace {

// Read state for the giflib input callback: the whole GIF and how far giflib has read into it.
struct MemoryReader {
    const QByteArray* data;
    qsizetype pos = 0;
};

// Copies up to n bytes from the current position and returns how many were copied: fewer than n
// near the end, 0 past it.
int readFromMemory(GifFileType* gif, GifByteType* buf, int n)
{
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    const qsizetype take = std::min<qsizetype>(n, r->data->size() - r->pos);
    std::memcpy(buf, r->data->constData() + r->pos, static_cast<std::size_t>(take));
    r->pos += take;
    return static_cast<int>(take);
}

// Appends every byte giflib writes to the QByteArray passed as user data and reports all n as
// written.
int writeToMemory(GifFileType* gif, const GifByteType* buf, int n)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(buf), n);
    return n;
}

// Applies one list of extension blocks. A graphic control sets the frame's disposal, delay and
// transparent index (-1 when its flag is clear), but only when a frame is given. Comments and
// NETSCAPE2.0 or ANIMEXTS1.0 loop counts go to the image, and a later one overwrites an earlier
// one.
void readExtensions(int count, const ExtensionBlock* blocks, OracleFrame* frame, OracleImage& image)
{
    for (int i = 0; i < count; ++i) {
        const ExtensionBlock& b = blocks[i];
        if (b.Function == GRAPHICS_EXT_FUNC_CODE && frame && b.ByteCount >= 4) {
            frame->disposal = (b.Bytes[0] >> 2) & 7;
            // The delay is a little-endian word in centiseconds; for example, bytes 0xFA, 0x00
            // give 250.
            frame->delayCs = b.Bytes[1] | (b.Bytes[2] << 8);
            frame->transparent = (b.Bytes[0] & 1) ? b.Bytes[3] : -1;
        } else if (b.Function == COMMENT_EXT_FUNC_CODE) {
            // giflib keeps the first sub-block here and each further one as a continuation.
            std::string text(reinterpret_cast<const char*>(b.Bytes), static_cast<std::size_t>(b.ByteCount));
            for (int j = i + 1; j < count && blocks[j].Function == CONTINUE_EXT_FUNC_CODE; ++j)
                text.append(reinterpret_cast<const char*>(blocks[j].Bytes), static_cast<std::size_t>(blocks[j].ByteCount));
            image.comments.push_back(std::move(text));
        } else if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 && i + 1 < count &&
                   (std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 || std::memcmp(b.Bytes, "ANIMEXTS1.0", 11) == 0)) {
            // The loop data follows the identifier as a continuation block whose first byte must
            // be 1, followed by the count low byte first.
            const ExtensionBlock& sub = blocks[i + 1];
            if (sub.Function == CONTINUE_EXT_FUNC_CODE && sub.ByteCount >= 3 && sub.Bytes[0] == 1)
                image.loopCount = sub.Bytes[1] | (sub.Bytes[2] << 8);
        }
    }
}

} // namespace

// Decodes the whole file with DGifSlurp, then copies each saved image's geometry, raster, active
// colour table and extensions into an OracleImage. Returns nullopt, with giflib's message when it
// has one, if opening or slurping fails.
std::optional<OracleImage> giflibDecode(const QByteArray& gif, std::string* error)
{
    MemoryReader reader{&gif};
    int err = 0;
    // giflib reads through readFromMemory, which advances reader, so reader must outlive file.
    GifFileType* file = DGifOpen(&reader, readFromMemory, &err);
    if (!file) {
        if (error)
            *error = GifErrorString(err) ? GifErrorString(err) : "open failed";
        return std::nullopt;
    }
    if (DGifSlurp(file) != GIF_OK) {
        if (error)
            *error = GifErrorString(file->Error) ? GifErrorString(file->Error) : "slurp failed";
        DGifCloseFile(file, &err);
        return std::nullopt;
    }
    OracleImage image;
    image.width = file->SWidth;
    image.height = file->SHeight;
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& s = file->SavedImages[i];
        OracleFrame f;
        f.left = s.ImageDesc.Left;
        f.top = s.ImageDesc.Top;
        f.width = s.ImageDesc.Width;
        f.height = s.ImageDesc.Height;
        f.interlaced = s.ImageDesc.Interlace;
        f.indices.assign(s.RasterBits, s.RasterBits + std::size_t(f.width) * f.height);
        // A local table overrides the global one. With neither, colors stays empty and colorAt
        // yields clNone.
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : file->SColorMap;
        for (int c = 0; map && c < map->ColorCount; ++c) {
            f.colors.push_back(map->Colors[c].Red);
            f.colors.push_back(map->Colors[c].Green);
            f.colors.push_back(map->Colors[c].Blue);
        }
        readExtensions(s.ExtensionBlockCount, s.ExtensionBlocks, &f, image);
        image.frames.push_back(std::move(f));
    }
    // What follows the last frame.
    readExtensions(file->ExtensionBlockCount, file->ExtensionBlocks, nullptr, image);
    DGifCloseFile(file, &err);
    return image;
}

// Writes a GIF89a into memory with giflib: a global table of 2^bits colours, an optional
// NETSCAPE2.0 loop, then each frame with an optional graphic control and local table, and finally
// an optional comment. Interlaced frames have their rows written in pass order. Throws
// std::runtime_error when giflib refuses the open, screen, descriptor or a line.
QByteArray giflibEncode(int w, int h, int bits, const std::vector<OracleWriteFrame>& frames, int loopCount,
                        const std::string& comment)
{
    QByteArray out;
    int err = 0;
    GifFileType* file = EGifOpen(&out, writeToMemory, &err);
    if (!file)
        throw std::runtime_error("EGifOpen failed");
    // Entry i is (i * 3 + salt, i * 5, 255 - i), cut to bytes; local tables use salt 17 so their
    // colours differ from the global ones.
    const auto makeMap = [](int b, int salt) {
        std::vector<GifColorType> colors(std::size_t(1) << b);
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i] = {static_cast<GifByteType>(i * 3 + salt), static_cast<GifByteType>(i * 5),
                         static_cast<GifByteType>(255 - i)};
        return GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    };
    ColorMapObject* global = makeMap(bits, 0);
    EGifSetGifVersion(file, true);
    if (EGifPutScreenDesc(file, w, h, bits, 0, global) != GIF_OK)
        throw std::runtime_error("EGifPutScreenDesc failed");
    if (loopCount >= 0) {
        const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // The sub-block is 1 followed by the count low byte first; counts above 65535 lose their
        // high bits.
        const GifByteType sub[] = {1, static_cast<GifByteType>(loopCount & 0xFF), static_cast<GifByteType>(loopCount >> 8)};
        EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(file, sizeof app, app);
        EGifPutExtensionBlock(file, sizeof sub, sub);
        EGifPutExtensionTrailer(file);
    }
    for (const OracleWriteFrame& f : frames) {
        // A graphic control is written only when the frame has a delay of 0 or more, a transparent
        // index or a disposal. A delay of -1 is written as 0 there.
        if (f.delayCs >= 0 || f.transparent >= 0 || f.disposal) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.disposal;
            gcb.DelayTime = std::max(f.delayCs, 0);
            gcb.TransparentColor = f.transparent >= 0 ? f.transparent : NO_TRANSPARENT_COLOR;
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        ColorMapObject* local = f.localBits ? makeMap(f.localBits, 17) : nullptr;
        if (EGifPutImageDesc(file, f.left, f.top, f.width, f.height, f.interlaced, local) != GIF_OK)
            throw std::runtime_error("EGifPutImageDesc failed");
        // Interlace passes: rows 0, 8, 16..., then 4, 12..., then 2, 6, 10..., then the odd rows.
        // For example, height 11 is written 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9.
        static constexpr int start[] = {0, 4, 2, 1};
        static constexpr int step[] = {8, 8, 4, 2};
        std::vector<GifPixelType> line(static_cast<std::size_t>(f.width));
        const auto putRow = [&](int y) {
            // indices must hold width x height bytes, row-major and top-down.
            std::memcpy(line.data(), f.indices.data() + std::size_t(y) * f.width, line.size());
            if (EGifPutLine(file, line.data(), f.width) != GIF_OK)
                throw std::runtime_error("EGifPutLine failed");
        };
        if (f.interlaced) {
            for (int p = 0; p < 4; ++p)
                for (int y = start[p]; y < f.height; y += step[p])
                    putRow(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                putRow(y);
        }
        if (local)
            GifFreeMapObject(local);
    }
    if (!comment.empty())
        EGifPutComment(file, comment.c_str());
    EGifCloseFile(file, &err);
    GifFreeMapObject(global);
    return out;
}

QString testDataPath(const QString& name)
{
    // Joins name onto the test data directory fixed at build time.
    return QStringLiteral(PAIRLINE_TEST_DATA "/") + name;
}

} // namespace giftest
