#pragma once
// What the frames of one GIF image share, and what each frame keeps of the file. Both
// are held by shared pointer, so copies of an image or frame share them.

#include <QByteArray>
#include <QStringList>
#include <QtGui/qrgb.h>
#include <array>
#include <cstdint>

namespace imaging {

struct TGIFColorTable {
    int count = 0; // 0 = no table
    std::array<QRgb, 256> colors{};
};

struct TGIFData {
    QStringList comment;
    std::uint8_t aspectRatio = 0;
    int bitsPerPixel = 8;
    int colorResolution = 8;
    TGIFColorTable globalColors;
};

struct TGIFItem {
    // The bytes behind the image descriptor: code size, sub-blocks, terminator.
    QByteArray raw;
    int width = 0;
    int height = 0;
    std::uint8_t packed = 0;
    TGIFColorTable colors; // the local table, or a copy of the global one
    int bitsPerPixel = 0;
};

// Bits per pixel for a colour count of 2, 4, ... 256; other counts raise
// "Wrong number of colors; must be a power of 2".
int BitsForColorCount(int count);
// The smallest b >= 1 with 2^b >= count.
inline int BitsToHoldColors(int count)
{
    int bits = 1;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

} // namespace imaging
