#pragma once
// One frame of a TGIFImage: where it lies on the logical screen, how long it shows
// and how it is disposed of, its colour table and raw LZW data, and the bitmap that
// is decoded from the data when first asked for.

#include "imaging/BitmapHelpers.h"
#include "imaging/TExtension.h"
#include "imaging/TGIFData.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;

namespace imaging {

class TGIFImage;

class TGIFFrame {
public:
    explicit TGIFFrame(TGIFImage* owner);

    TGIFImage* Owner() const { return owner_; }

    // The decoded bitmap: Format_Mono for 1-bit frames, else Format_Indexed8 with the
    // frame's colour table (padded with grey). Decoded on first use; a frame without
    // data gives a null image.
    const QImage& Bitmap();
    bool HasBitmap() const { return !bitmap_.isNull(); }
    // Width and height of the decoded bitmap; 0 without bitmap and data.
    int Width();
    int Height();

    // The frame's data as a bitmap file image (header, palette, bottom-up pixels).
    QByteArray DecodeToDIBStream();
    // The frame's pixels as Bitmap holds them (what DIBStreamToImage makes of
    // DecodeToDIBStream), decoded straight into the image.
    QImage DecodeToImage();
    // Makes raw data from the bitmap (frames that exist only as bitmaps).
    void Encode();

    // Draws the frame into rect, leaving out the transparent colour when asked and set.
    void Draw(QPainter& canvas, const QRect& rect, bool useTransparency);

    void Assign(const TGIFFrame& source);
    void Assign(const TGIFImage& source);
    // A bitmap, with the colour that stands for see-through pixels when it has one.
    void Assign(const QImage& graphic, TColor transparentColor = clNone);
    void Clear(); // a fresh item and no bitmap

    // The text of the frame's last comment extension, one entry per line.
    QStringList Comment() const;
    void SetComment(const QStringList& lines);

    QPoint Origin() const { return origin_; }
    void SetOrigin(QPoint p) { origin_ = p; }
    bool Interlaced() const { return interlaced_; }
    bool Corrupted() const { return corrupted_; }
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool on) { grayscale_ = on; }
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor c) { transparentColor_ = c; }
    // Milliseconds.
    std::uint16_t Delay() const { return delay_; }
    void SetDelay(std::uint16_t ms) { delay_ = ms; }
    // 0 unspecified, 1 leave, 2 restore to background, 3 restore to previous.
    std::uint8_t Disposal() const { return disposal_; }
    void SetDisposal(std::uint8_t d) { disposal_ = d & 7; }
    bool OwnColorTable() const { return ownColorTable_; }
    int BitsPerPixel() const { return item_->bitsPerPixel; }
    const TGIFColorTable& ColorTable() const { return *item_->colors; }
    const QByteArray& RawData() const { return item_->raw; }
    const std::vector<TExtension>& Extensions() const { return extensions_; }
    // Size from the image descriptor (the logical screen's where it said 0).
    QSize ItemSize() const { return {item_->width, item_->height}; }

private:
    friend class TGIFImage;
    friend class GifReader;
    friend class GifWriter;

    void ensureOwnItem();
    // Assign without recomputing the owner's screen, for copying many frames at once.
    void assignFrom(const TGIFFrame& source);

    TGIFImage* owner_;
    QImage bitmap_;
    std::shared_ptr<TGIFItem> item_;
    std::vector<TExtension> extensions_;
    QPoint origin_;
    bool interlaced_ = false;
    bool corrupted_ = false;
    bool grayscale_ = false;
    TColor transparentColor_ = clNone;
    std::uint16_t delay_ = 0;
    std::uint8_t disposal_ = 0;
    bool ownColorTable_ = false;
};

} // namespace imaging
