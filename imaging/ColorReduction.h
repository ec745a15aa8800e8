#pragma once
// The six colour reductions that turn a true-colour bitmap into 8-bit palette indices.

#include "imaging/BitmapHelpers.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

namespace imaging {

struct ReducedColors {
    std::array<QRgb, 256> palette{};
    int usedColors = 0;               // 0 = the whole palette
    std::vector<std::uint8_t> indices; // one per pixel, rows from the top
};

// Reduces image (any format; read as 24-bit RGB) to at most colorsWanted entries
// (the histogram's limit; the fixed palettes always have 256).
ReducedColors ReduceColors(const QImage& image, MappingMethod method, int colorsWanted = 256);

// Index of the nearest level of the 4-, 6-, 7- and 8-level sets (the lower on a tie).
int NearestLevel4(std::uint8_t v);
int NearestLevel6(std::uint8_t v);
int NearestLevel7(std::uint8_t v);
int NearestLevel8(std::uint8_t v);

} // namespace imaging
