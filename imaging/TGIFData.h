#pragma once
// What the frames of one GIF image share, and what each frame keeps of the file. Both
// are held by shared pointer, so copies of an image or frame share them.

#include <QByteArray>
#include <QStringList>
#include <QtGui/qrgb.h>
#include <array>
#include <cstdint>
#include <memory>

namespace imaging {

struct TGIFColorTable {
    int count = 0; // 0 = no table
    std::array<QRgb, 256> colors{};
};

// The table of a frame that has none; shared by all of them.
inline const std::shared_ptr<const TGIFColorTable>& NoColorTable()
{
    static const auto none = std::make_shared<const TGIFColorTable>();
    return none;
}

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
    // The local table, or the global one's. Shared and never changed in place: frames
    // without a table of their own all point at one copy.
    std::shared_ptr<const TGIFColorTable> colors = NoColorTable();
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
