/*
 * Turns QImages into bitmap file images and back: startDib lays down the 14-byte file header, the
 * 40-byte information header and the colour table. dibFromRows then copies rows already packed at
 * the target depth, while dibFromIndices packs one index byte per pixel into 8-, 4- or 1-bit rows.
 * SaveBitmapToDIBStream keeps the image's own depth, and BitmapToDIBStream converts to the depth
 * asked for first. ParseDIBStream checks a stream and returns a view into its bytes, which
 * DIBStreamToImage copies into a QImage. Transparent drawing and the not-implemented handler live
 * here too.
 */
#include "imaging/BitmapHelpers.h"

#include "imaging/ColorReduction.h"
#include "imaging/GifLzw.h"
#include "imaging/GraphicErrors.h"
#include "imaging/ImagingLog.h"

#include <QPainter>
#include <QtEndian>
#include <cstring>

namespace imaging {

MappingMethod DefaultMappingMethod = mapHistogram;

namespace {

// With these two sizes the colour table starts at byte 54, and the pixel offset is 54 plus 4 bytes
// per palette entry.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// The sixteen colours a 4-bit bitmap of the screen's standard palette has.
constexpr QRgb kStandard16[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Writes value little-endian at p and moves p past it, so successive calls lay the header fields
// down in file order.
template <typename T>
void put(char*& p, T value)
{
    qToLittleEndian(value, p);
    p += sizeof(T);
}

// Reads a little-endian field at any byte offset of the stream.
template <typename T>
T get(const char* p)
{
    return qFromLittleEndian<T>(p);
}

// A bitmap file image with room for the pixels; returns where the bottom row goes.
char* startDib(QByteArray& out, int width, int height, int bitCount, const QList<QRgb>& palette, int usedColors = 0)
{
    // Indexed depths get 2^bitCount entries and 24 bits none; e.g. 4 bits gives 16 entries, 64
    // bytes, so offset is 14 + 40 + 64 = 118.
    const int entries = bitCount <= 8 ? 1 << bitCount : 0;
    const std::int64_t imageSize = DibRowBytes(width, bitCount) * height;
    const int offset = kFileHeaderSize + kInfoHeaderSize + 4 * entries;
    // The buffer starts zero-filled: row padding stays zero, and dibFromIndices can OR nibbles and
    // bits into rows.
    out = QByteArray(offset + imageSize, '\0');
    char* p = out.data();
    *p++ = 'B';
    *p++ = 'M';
    // File header: total size, a reserved zero, then where the pixels start.
    put<std::uint32_t>(p, static_cast<std::uint32_t>(offset + imageSize));
    put<std::uint32_t>(p, 0);
    put<std::uint32_t>(p, static_cast<std::uint32_t>(offset));
    // Information header: its size, width, a positive height (rows stored bottom-up), one plane,
    // bit count, compression 0 (none), image size, two zero resolutions, colours used, zero
    // important colours.
    put<std::uint32_t>(p, kInfoHeaderSize);
    put<std::int32_t>(p, width);
    put<std::int32_t>(p, height);
    put<std::uint16_t>(p, 1);
    put<std::uint16_t>(p, static_cast<std::uint16_t>(bitCount));
    put<std::uint32_t>(p, 0);
    put<std::uint32_t>(p, static_cast<std::uint32_t>(imageSize));
    put<std::uint32_t>(p, 0);
    put<std::uint32_t>(p, 0);
    put<std::uint32_t>(p, static_cast<std::uint32_t>(usedColors));
    put<std::uint32_t>(p, 0);
    // A palette shorter than the table is padded with black, and each entry is stored blue, green,
    // red, zero.
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        *p++ = static_cast<char>(qBlue(c));
        *p++ = static_cast<char>(qGreen(c));
        *p++ = static_cast<char>(qRed(c));
        *p++ = 0;
    }
    // p now stands at offset, the first byte of the bottom row.
    return p;
}

// Writes rows given top-down by rowAt(y) (already packed at bitCount) bottom-up.
template <typename RowAt>
QByteArray dibFromRows(int width, int height, int bitCount, const QList<QRgb>& palette, RowAt rowAt, int usedColors = 0)
{
    QByteArray out;
    char* bits = startDib(out, width, height, bitCount, palette, usedColors);
    const std::int64_t rowBytes = DibRowBytes(width, bitCount);
    // Only the bytes that hold pixels are copied; e.g. width 10 at 1 bit is 2 bytes, and the rest
    // of the padded row stays zero.
    const std::int64_t packed = (std::int64_t(width) * bitCount + 7) / 8;
    for (int y = 0; y < height; ++y)
        std::memcpy(bits + (height - 1 - y) * rowBytes, rowAt(y), static_cast<std::size_t>(packed));
    return out;
}

// indices holds width * height bytes, row by row from the top; at 4 bits an even x takes the high
// nibble (x 3 goes to the low nibble of byte 1), and at 1 bit x 0 takes bit 7.
QByteArray dibFromIndices(int width, int height, int bitCount, const QList<QRgb>& palette,
                          const std::vector<std::uint8_t>& indices, int usedColors = 0)
{
    QByteArray out;
    char* bits = startDib(out, width, height, bitCount, palette, usedColors);
    const std::int64_t rowBytes = DibRowBytes(width, bitCount);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(bits + (height - 1 - y) * rowBytes);
        const std::uint8_t* in = indices.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            if (bitCount == 8)
                row[x] = in[x];
            else if (bitCount == 4)
                row[x >> 1] |= static_cast<std::uint8_t>((in[x] & 0xF) << ((x & 1) ? 0 : 4));
            else
                row[x >> 3] |= static_cast<std::uint8_t>((in[x] & 1) << (7 - (x & 7)));
        }
    }
    return out;
}

// Squared RGB distance, at most 3 * 255 * 255 = 195075, so it fits an int; on a tie the first
// entry wins.
int nearestIndex(QRgb c, const QRgb* table, int count)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < count; ++i) {
        const int dr = qRed(c) - qRed(table[i]);
        const int dg = qGreen(c) - qGreen(table[i]);
        const int db = qBlue(c) - qBlue(table[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

// A count of zero or less counts as equal without touching either pointer.
bool SameBytes(const void* a, const void* b, int count)
{
    return count <= 0 || std::memcmp(a, b, static_cast<std::size_t>(count)) == 0;
}

// Only the indexed formats have a colour count; every other one gives 0.
int PixelFormatColors(PixelFormat format)
{
    switch (format) {
    case pf1bit: return 2;
    case pf4bit: return 16;
    case pf8bit: return 256;
    default: return 0;
    }
}

PixelFormat PixelFormatOf(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Invalid: return pfDevice;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    case QImage::Format_Indexed8: return image.colorCount() <= 16 ? pf4bit : pf8bit;
    case QImage::Format_RGB555: return pf15bit;
    case QImage::Format_RGB16: return pf16bit;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return pf24bit;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return pf32bit;
    default: return pfCustom;
    }
}

namespace {
// A function-local static, so the handler exists on first use whatever the order of static
// initialisation.
NotImplementedHandler& notImplementedHandler()
{
    static NotImplementedHandler handler;
    return handler;
}
} // namespace

void SetNotImplementedHandler(NotImplementedHandler handler)
{
    notImplementedHandler() = std::move(handler);
}

void ShowNotImplemented()
{
    const QString text = QString::fromLatin1(msg::NotImplemented);
    if (notImplementedHandler())
        notImplementedHandler()(text);
    else
        qCWarning(lcImaging) << text;
    throw EAbort();
}

void RaiseInvalidBitmap()
{
    throw EInvalidGraphic(msg::InvalidBitmap);
}

QByteArray SaveBitmapToDIBStream(const QImage& bitmap)
{
    if (bitmap.isNull())
        RaiseInvalidBitmap();
    const int w = bitmap.width();
    const int h = bitmap.height();
    switch (PixelFormatOf(bitmap)) {
    // Format_Mono stores bits most significant first, the order 1-bit bitmap rows use, so its rows
    // copy straight.
    case pf1bit: {
        const QImage mono = bitmap.convertToFormat(QImage::Format_Mono);
        return dibFromRows(w, h, 1, mono.colorTable(), [&](int y) { return mono.constScanLine(y); });
    }
    case pf4bit: {
        std::vector<std::uint8_t> indices(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(indices.data() + std::size_t(y) * w, bitmap.constScanLine(y), std::size_t(w));
        return dibFromIndices(w, h, 4, bitmap.colorTable(), indices);
    }
    case pf8bit:
        return dibFromRows(w, h, 8, bitmap.colorTable(), [&](int y) { return bitmap.constScanLine(y); });
    default: {
        // Any other depth is saved as 24 bits; BGR888 already has the blue, green, red byte order
        // of bitmap rows, and alpha is dropped.
        const QImage bgr = bitmap.convertToFormat(QImage::Format_BGR888);
        return dibFromRows(w, h, 24, {}, [&](int y) { return bgr.constScanLine(y); });
    }
    }
}

QByteArray BitmapToDIBStream(const QImage& bitmap, PixelFormat format, MappingMethod method)
{
    if (bitmap.isNull())
        RaiseInvalidBitmap();
    // mapGrayscale always takes the converting path, even when the depth already matches.
    if (PixelFormatOf(bitmap) == format && method != mapGrayscale)
        return SaveBitmapToDIBStream(bitmap);
    const int w = bitmap.width();
    const int h = bitmap.height();
    switch (format) {
    case pf1bit: {
        const QImage mono = bitmap.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        return dibFromRows(w, h, 1, mono.colorTable(), [&](int y) { return mono.constScanLine(y); });
    }
    case pf4bit: {
        // 4-bit output maps each pixel to the nearest of the sixteen standard colours, so method
        // plays no part here.
        const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
        std::vector<std::uint8_t> indices(std::size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < w; ++x)
                indices[std::size_t(y) * w + x] = static_cast<std::uint8_t>(nearestIndex(row[x], kStandard16, 16));
        }
        return dibFromIndices(w, h, 4, QList<QRgb>(std::begin(kStandard16), std::end(kStandard16)), indices);
    }
    case pf8bit: {
        // ReduceColors gives at most 256 palette entries and one index per pixel; its usedColors
        // goes into the header.
        const ReducedColors reduced = ReduceColors(bitmap, method, PixelFormatColors(pf8bit));
        return dibFromIndices(w, h, 8, QList<QRgb>(reduced.palette.begin(), reduced.palette.end()), reduced.indices,
                              reduced.usedColors);
    }
    case pf24bit: {
        const QImage bgr = bitmap.convertToFormat(QImage::Format_BGR888);
        return dibFromRows(w, h, 24, {}, [&](int y) { return bgr.constScanLine(y); });
    }
    // ShowNotImplemented throws, so no value is returned on this path.
    default:
        ShowNotImplemented();
    }
}

DibView ParseDIBStream(const QByteArray& stream)
{
    DibView v;
    // A stream needs at least the 54 header bytes and the "BM" mark.
    if (stream.size() < kFileHeaderSize + kInfoHeaderSize || stream[0] != 'B' || stream[1] != 'M')
        return v;
    const char* d = stream.constData();
    // These offsets are the fields startDib writes: pixel offset at 10, header size at 14, width
    // 18, height 22, bit count 28, compression 30, colours used 46.
    const std::uint32_t offset = get<std::uint32_t>(d + 10);
    const std::uint32_t headerSize = get<std::uint32_t>(d + 14);
    const std::int32_t width = get<std::int32_t>(d + 18);
    const std::int32_t height = get<std::int32_t>(d + 22);
    const std::uint16_t bitCount = get<std::uint16_t>(d + 28);
    const std::uint32_t compression = get<std::uint32_t>(d + 30);
    const std::uint32_t used = get<std::uint32_t>(d + 46);
    // Only uncompressed bitmaps with positive width and height, so bottom-up rows, at 1, 4, 8 or
    // 24 bits are taken.
    if (headerSize < kInfoHeaderSize || width <= 0 || height <= 0 || compression != 0 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24))
        return v;
    const std::int64_t rowBytes = DibRowBytes(width, bitCount);
    // Every row must lie inside the stream.
    if (std::int64_t(offset) + rowBytes * height > stream.size())
        return v;
    // Colours used picks the table length when it is between 1 and 2^bitCount - 1; e.g. 8 bits
    // with 20 used gives 20 entries, with 0 or 300 it gives 256.
    const int entries = bitCount <= 8 ? (used > 0 && used < (1u << bitCount) ? int(used) : 1 << bitCount) : 0;
    const std::int64_t tableAt = kFileHeaderSize + std::int64_t(headerSize);
    // The table follows the information header, whatever its size, and must end before the pixels
    // start.
    if (tableAt + 4 * entries > offset)
        return v;
    for (int i = 0; i < entries; ++i) {
        const auto* e = reinterpret_cast<const std::uint8_t*>(d + tableAt + 4 * i);
        v.palette.append(qRgb(e[2], e[1], e[0]));
    }
    v.width = width;
    v.height = height;
    v.bitCount = bitCount;
    v.rowBytes = rowBytes;
    // bits points into stream's own bytes, so the view holds only while that stream lives
    // unchanged.
    v.bits = reinterpret_cast<const std::uint8_t*>(d + offset);
    v.valid = true;
    return v;
}

QImage DIBStreamToImage(const QByteArray& stream)
{
    const DibView v = ParseDIBStream(stream);
    if (!v.valid)
        return {};
    // File row 0 is the image's bottom row.
    const auto bottomUp = [&](int y) { return v.bits + (v.height - 1 - y) * v.rowBytes; };
    QImage image;
    switch (v.bitCount) {
    case 1:
        image = QImage(v.width, v.height, QImage::Format_Mono);
        for (int y = 0; y < v.height; ++y)
            std::memcpy(image.scanLine(y), bottomUp(y), static_cast<std::size_t>((v.width + 7) / 8));
        break;
    case 4:
        image = QImage(v.width, v.height, QImage::Format_Indexed8);
        for (int y = 0; y < v.height; ++y) {
            const std::uint8_t* in = bottomUp(y);
            std::uint8_t* out = image.scanLine(y);
            for (int x = 0; x < v.width; ++x)
                out[x] = (x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4;
        }
        break;
    case 8:
        image = QImage(v.width, v.height, QImage::Format_Indexed8);
        for (int y = 0; y < v.height; ++y)
            std::memcpy(image.scanLine(y), bottomUp(y), static_cast<std::size_t>(v.width));
        break;
    default:
        image = QImage(v.width, v.height, QImage::Format_RGB32);
        for (int y = 0; y < v.height; ++y) {
            const std::uint8_t* in = bottomUp(y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < v.width; ++x)
                out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        }
        break;
    }
    if (image.isNull())
        return {};
    // Indexed images take the file's colour table; 24-bit images have none.
    if (v.bitCount <= 8)
        image.setColorTable(v.palette);
    return image;
}

void MaskedStretchBlit(QPainter& dest, const QRect& destRect, const QImage& source, const QRect& sourceRect,
                       TColor transparent)
{
    // A 32-bit ARGB copy lets keyed pixels be set to 0, fully transparent; matching compares the
    // RGB part only, so alpha is ignored.
    QImage copy = source.copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colorToRgb(transparent) & 0x00FFFFFF;
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if ((row[x] & 0x00FFFFFF) == key)
                row[x] = 0;
    }
    // Smoothing is off while drawing so keyed pixels are not blended into their neighbours, and
    // the caller's setting is put back afterwards.
    const bool smooth = dest.testRenderHint(QPainter::SmoothPixmapTransform);
    dest.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dest.drawImage(destRect, copy);
    dest.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawBitmapTransparent(QPainter& canvas, const QImage& bitmap, int x, int y, int width, int height,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight, TColor transparent)
{
    if (bitmap.isNull())
        return;
    if (width < 1)
        width = bitmap.width();
    if (height < 1)
        height = bitmap.height();
    // A source width or height below 1 resets the whole source rectangle, its x and y included.
    if (sourceWidth < 1 || sourceHeight < 1) {
        sourceX = sourceY = 0;
        sourceWidth = bitmap.width();
        sourceHeight = bitmap.height();
    }
    const QRect destRect(x, y, width, height);
    const QRect sourceRect(sourceX, sourceY, sourceWidth, sourceHeight);
    if (transparent == clNone) {
        canvas.drawImage(destRect, bitmap, sourceRect);
        return;
    }
    // A 1-bit bitmap keys on white whatever colour was passed, clNone aside.
    const bool mono = bitmap.depth() == 1;
    if (mono)
        transparent = clWhite;
    else if (transparent == clDefault)
        transparent = rgbToColor(bitmap.pixel(0, bitmap.height() - 1));
    // Only the low 24 bits, the colour itself, are passed on.
    MaskedStretchBlit(canvas, destRect, bitmap, sourceRect, transparent & 0x00FFFFFF);
}

// QRect's width and height already count both edges, so the rectangle's size passes straight
// through.
void DrawBitmapRectTransparent(QPainter& canvas, int x, int y, int width, int height, const QImage& bitmap,
                               const QRect& source, TColor transparent)
{
    DrawBitmapTransparent(canvas, bitmap, x, y, width, height, source.x(), source.y(), source.width(),
                          source.height(), transparent);
}

} // namespace imaging
