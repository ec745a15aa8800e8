#pragma once
// Plain routines the GIF codec and the animation control share: colours, pixel
// formats, transparent drawing and the device-independent bitmap (DIB) stream.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <cstdint>
#include <functional>

class QPainter;

namespace imaging {

// A colour as the window definitions store it: $00BBGGRR, or one of the marks below.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;    // no transparent colour
inline constexpr TColor clDefault = 0x20000000; // take the transparent colour from the bitmap
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clWhite = 0x00FFFFFF;

inline constexpr QRgb colorToRgb(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline constexpr TColor rgbToColor(QRgb rgb)
{
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

enum PixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

enum MappingMethod : std::uint8_t {
    mapHistogram,
    mapMedianCut,
    mapTruncate784,
    mapCube666,
    mapChannelTriple,
    mapGrayscale,
};

// The method the GIF frame encoder uses unless a frame is marked grayscale.
extern MappingMethod DefaultMappingMethod;

inline int IntMax(int a, int b) { return a > b ? a : b; }
inline int IntMin(int a, int b) { return a < b ? a : b; }
inline int RectWidth(const QRect& r) { return r.right() + 1 - r.left(); }
inline int RectHeight(const QRect& r) { return r.bottom() + 1 - r.top(); }
bool SameBytes(const void* a, const void* b, int count);
inline TColor PaletteRelativeColor(TColor c) { return (c & 0x00FFFFFF) + 0x02000000; }
inline int BytesPerScanLine(int bits) { return (bits + 31) / 32 * 4; }
int PixelFormatColors(PixelFormat format);

// The pixel format a QImage stands for. Indexed images of at most 16 colours count as
// 4-bit ones, the depth a 4-bit GIF frame decodes to.
PixelFormat PixelFormatOf(const QImage& image);

// Tells the user "Function not yet implemented" through the handler the program installed
// (this layer has no windows; without a handler the text goes to the log), then ends the
// current operation silently with EAbort.
[[noreturn]] void ShowNotImplemented();
using NotImplementedHandler = std::function<void(const QString& text)>;
void SetNotImplementedHandler(NotImplementedHandler handler);
[[noreturn]] void RaiseInvalidBitmap();

// A bitmap file image ("BM" header, information header, colour table, bottom-up rows)
// of bitmap in the target format, its colours reduced by method when the target is
// 8-bit. Raises EInvalidGraphic for a null bitmap and EAbort for a format it cannot make.
QByteArray BitmapToDIBStream(const QImage& bitmap, PixelFormat format, MappingMethod method);
// The bitmap saved unchanged in its own format (1, 4, 8 or 24 bits per pixel).
QByteArray SaveBitmapToDIBStream(const QImage& bitmap);

// A bitmap file image read back: what the information header and colour table say,
// and the bottom-up rows. valid is false when the bytes do not hold a whole bitmap.
struct DibView {
    bool valid = false;
    int width = 0;
    int height = 0;
    int bitCount = 0;
    QList<QRgb> palette;
    const std::uint8_t* bits = nullptr;
    std::int64_t rowBytes = 0;
};
DibView ParseDIBStream(const QByteArray& stream);
// The bitmap the stream holds: 1-bit as Format_Mono, 4- and 8-bit as Format_Indexed8,
// deeper ones as Format_RGB32. A null image when the stream is not valid.
QImage DIBStreamToImage(const QByteArray& stream);

// Transparent stretch copy: the pixels of source's rectangle that have the colour
// transparent are left out; the others are stretched onto the destination rectangle.
void MaskedStretchBlit(QPainter& dest, const QRect& destRect, const QImage& source, const QRect& sourceRect,
                       TColor transparent);
// Defaults and checks, then MaskedStretchBlit: a destination size below 1 takes the
// bitmap's, a source size below 1 the whole bitmap; clNone draws plainly, clDefault
// takes the bottom-left pixel's colour, and a monochrome bitmap always keys on white.
void DrawBitmapTransparent(QPainter& canvas, const QImage& bitmap, int x, int y, int width, int height,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight, TColor transparent);
void DrawBitmapRectTransparent(QPainter& canvas, int x, int y, int width, int height, const QImage& bitmap,
                               const QRect& source, TColor transparent);

} // namespace imaging
