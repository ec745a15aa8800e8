#pragma once
// Writes a TGIFImage as a GIF file: encodes frames that exist only as bitmaps, fills
// in each frame's graphic control extension, then writes header, logical screen,
// colour tables, loop extension, frames, the image comment and the trailer.

#include <QByteArray>
#include <QList>

namespace imaging {

class TGIFImage;
class TGIFFrame;
class TExtension;

class GifWriter {
public:
    explicit GifWriter(TGIFImage& image) : image_(image) {}
    QByteArray Write();

private:
    void prepareExtensions(TGIFFrame& frame);
    void writeSubBlocks(const QList<QByteArray>& lines);
    void writeExtension(const TExtension& ext);
    void writeWord(int value);

    TGIFImage& image_;
    QByteArray out_;
};

} // namespace imaging
