#pragma once
// Parses a GIF file held in memory into a TGIFImage: header, logical screen, colour
// tables, extensions and frames with their raw LZW data. Every read is bounded by the
// bytes present; fixed-size fields that run past the end raise "Stream read error".

#include "imaging/TExtension.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

namespace imaging {

class TGIFImage;
class TGIFFrame;
struct TGIFColorTable;

class GifReader {
public:
    GifReader(TGIFImage& image, const QByteArray& data) : image_(image), data_(data) {}
    // Reads everything into the image (already reset).
    void Read();

private:
    bool atEnd() const { return pos_ >= data_.size(); }
    std::uint8_t byte();
    QByteArray bytes(qsizetype n);
    std::uint16_t word();
    std::uint8_t nextSeparator();
    void readColorTable(TGIFColorTable& table, int count);
    TExtension readExtension();
    QList<QByteArray> readSubBlocks();
    void examineLoop(const TExtension& ext);
    void readFrame(TGIFFrame& frame, std::vector<TExtension>& pending);

    TGIFImage& image_;
    const QByteArray& data_;
    qsizetype pos_ = 0;
    bool trailerRead_ = false;
    std::shared_ptr<const TGIFColorTable> globalColors_;
};

} // namespace imaging
