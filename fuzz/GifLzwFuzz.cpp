// Encodes arbitrary pixels and decodes them again: the decoder must give back every
// pixel. The first bytes choose the shape, the rest are the pixels, repeated to fill
// the frame so that small inputs still reach a full string table and its resets.

#include "imaging/GifLzw.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

int pixelAt(const std::vector<std::uint8_t>& pixels, std::int64_t rowBytes, int x, int y, int bits)
{
    const std::uint8_t* row = pixels.data() + y * rowBytes;
    switch (bits) {
    case 8:
        return row[x];
    case 4:
        return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    default:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    static constexpr int kBits[] = {1, 4, 8};
    const int bits = kBits[data[0] % 3];
    const bool interlaced = data[0] & 0x80;
    const int width = 1 + (data[1] | data[2] << 8) % 1024;
    const int height = 1 + data[3] % 256;
    const std::span<const std::uint8_t> source(data + 4, size - 4);
    const std::int64_t rowBytes = imaging::DibRowBytes(width, bits);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes * height));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = source[i % source.size()];

    QByteArray raw;
    imaging::EncodeLzw(raw, width, height, bits, interlaced, pixels);
    std::vector<std::uint8_t> decoded(pixels.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.constData());
    const bool corrupt = imaging::DecodeLzw(std::span(bytes, static_cast<std::size_t>(raw.size())), width, height,
                                            bits, interlaced, bits, false, decoded);
    if (corrupt)
        std::abort();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixelAt(pixels, rowBytes, x, y, bits) != pixelAt(decoded, rowBytes, x, y, bits))
                std::abort();
    return 0;
}
