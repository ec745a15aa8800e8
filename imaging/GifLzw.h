#pragma once
// LZW coding of GIF frame data.
//
// A frame's raw data is the byte that holds the minimum code size followed by the
// data sub-blocks (each a length byte and up to 255 bytes) and a zero-length
// terminator. The pixels are a device-independent bitmap's: 1, 4 or 8 bits per
// pixel, rows padded to 4 bytes and stored bottom-up.

#include "imaging/Progress.h"

#include <QByteArray>
#include <cstdint>
#include <span>

namespace imaging {

// Bytes in one bottom-up bitmap row of width pixels at bitCount bits.
std::int64_t DibRowBytes(std::int64_t width, int bitCount);

// Decodes raw (starting at its code size byte) into pixels, which must be zeroed and
// hold DibRowBytes(width, bitCount) * height bytes. frameBits is the bit depth of
// the frame's colour table; pixel values are kept within it. Returns true when the
// data was corrupt: a code size out of range, a code that is not yet in the table,
// data that ends (or an end code that comes) before every row is written. Decoding
// stops there and leaves the rest of the pixels at 0. With tolerant false the first
// two of those raise EInvalidGraphicOperation instead. Never reads outside raw.
[[nodiscard]] bool DecodeLzw(std::span<const std::uint8_t> raw, int width, int height, int bitCount,
                             bool interlaced, int frameBits, bool tolerant, std::span<std::uint8_t> pixels,
                             const ProgressFn& progress = {});

// The same decoding into a picture stored top-down, as an image holds it: row y
// at rows + y * stride, one byte a pixel (bitCount 4 and 8) or packed most
// significant bit first (bitCount 1). A 4-bit row is written once it is complete,
// as into a 4-bit bitmap. The rows must be zeroed and stride must hold a row.
[[nodiscard]] bool DecodeLzwRows(std::span<const std::uint8_t> raw, int width, int height, int bitCount,
                                 bool interlaced, int frameBits, bool tolerant, std::uint8_t* rows,
                                 std::int64_t stride, const ProgressFn& progress = {});

// Encodes pixels (laid out as for DecodeLzw) and appends the code size byte, the
// sub-blocks and the terminator to out.
void EncodeLzw(QByteArray& out, int width, int height, int bitCount, bool interlaced,
               std::span<const std::uint8_t> pixels, const ProgressFn& progress = {});

// Image row that the n-th row of the data fills: plain order, or the GIF interlace
// passes (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1).
class RowOrder {
public:
    RowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}
    int row() const { return row_; }
    bool done() const { return row_ >= height_; }
    void advance();

private:
    int height_;
    bool interlaced_;
    int row_ = 0;
    int pass_ = 0;
};

} // namespace imaging
