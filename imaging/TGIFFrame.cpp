/*
 * Implements a GIF frame: decoding its raw LZW data into a QImage or a bitmap file stream,
 * encoding a bitmap back to raw data, drawing, copying and comments. Data, size and colour table
 * live in a TGIFItem behind a shared pointer, so assigned frames share one item until
 * ensureOwnItem gives a frame a fresh one; bitmap_ caches the decode. Encode writes into the
 * owner's shared data: in an image without a global table the encoded frame's table becomes the
 * global one, otherwise the frame keeps its own. Changes that can alter the frame's extent ask the
 * owner to recompute the logical screen.
 */
#include "imaging/TGIFFrame.h"

#include "imaging/GifLzw.h"
#include "imaging/GraphicErrors.h"
#include "imaging/TGIFImage.h"

#include <QPainter>
#include <QtEndian>
#include <cstring>

namespace imaging {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// Maps GIF bits per pixel to a bitmap depth: 3 gives 4, 6 gives 8; 0 or above 8 throws.
int bitCountForFrameBits(int bits)
{
    if (bits == 1)
        return 1;
    if (bits >= 2 && bits <= 4)
        return 4;
    if (bits >= 5 && bits <= 8)
        return 8;
    throw EInvalidGraphicOperation(msg::WrongColorCount);
}

template <typename T>
void put(char*& p, T value)
{
    // Stores value little-endian at p and moves p past it.
    qToLittleEndian(value, p);
    p += sizeof(T);
}

} // namespace

TGIFFrame::TGIFFrame(TGIFImage* owner) : owner_(owner), item_(std::make_shared<TGIFItem>()) {}

void TGIFFrame::ensureOwnItem()
{
    // Replaces rather than clears the item, since other frames may share the old one; the new item
    // has no data and no table.
    item_ = std::make_shared<TGIFItem>();
}

const QImage& TGIFFrame::Bitmap()
{
    // Decodes once: only a null bitmap with data present triggers it, and a frame with neither
    // stays null.
    if (bitmap_.isNull() && !item_->raw.isEmpty())
        bitmap_ = DecodeToImage();
    return bitmap_;
}

QImage TGIFFrame::DecodeToImage()
{
    // The picture DIBStreamToImage(DecodeToDIBStream()) gives, decoded straight
    // into the image: no bitmap stream is built and read back for each frame.
    const TGIFItem& item = *item_;
    // The depth is checked first, so a bad bitsPerPixel throws before any allocation.
    const int bitCount = bitCountForFrameBits(item.bitsPerPixel);
    // The product is taken in 64 bits so large sizes cannot overflow before the comparison.
    if (std::int64_t(item.width) * item.height > GifMaxFramePixels)
        throw EInvalidGraphicOperation("GIF frame too large");
    if (item.width <= 0 || item.height <= 0)
        return {};
    // 4-bit frames are held one byte a pixel, as 8-bit ones.
    QImage image(item.width, item.height, bitCount == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    // A null QImage means allocation failed; it is returned instead of being written to.
    if (image.isNull())
        return {};
    // Any pixel the decoder leaves unwritten shows colour index 0.
    image.fill(0);
    // 2^bitCount entries, alpha forced opaque, grey 128 past the table's count: a 3-colour 4-bit
    // frame gets 13 grey slots.
    QList<QRgb> palette(qsizetype(1) << bitCount);
    for (qsizetype i = 0; i < palette.size(); ++i) {
        if (i < item.colors->count) {
            const QRgb c = item.colors->colors[i];
            palette[i] = qRgb(qRed(c), qGreen(c), qBlue(c));
        } else {
            palette[i] = qRgb(128, 128, 128);
        }
    }
    image.setColorTable(palette);
    const auto raw = std::span(reinterpret_cast<const std::uint8_t*>(item.raw.constData()),
                               static_cast<std::size_t>(item.raw.size()));
    ProgressFn progress;
    // Progress is reported only when the owner has a listener.
    if (owner_ && owner_->OnProgress)
        progress = owner_->OnProgress;
    const bool corrupt = DecodeLzwRows(raw, item.width, item.height, bitCount, interlaced_,
                                       item.bitsPerPixel, GifTolerateCorruptData, image.bits(), image.bytesPerLine(),
                                       progress);
    // corrupted_ only ever turns true here; a clean decode does not clear an earlier mark.
    corrupted_ = corrupted_ || corrupt;
    return image;
}

int TGIFFrame::Width()
{
    // Avoids decoding when there is nothing to decode; otherwise the size comes from forcing the
    // decode.
    if (bitmap_.isNull() && item_->raw.isEmpty())
        return 0;
    return Bitmap().width();
}

int TGIFFrame::Height()
{
    if (bitmap_.isNull() && item_->raw.isEmpty())
        return 0;
    return Bitmap().height();
}

QByteArray TGIFFrame::DecodeToDIBStream()
{
    const TGIFItem& item = *item_;
    const int bitCount = bitCountForFrameBits(item.bitsPerPixel);
    if (std::int64_t(item.width) * item.height > GifMaxFramePixels)
        throw EInvalidGraphicOperation("GIF frame too large");
    // DibRowBytes gives the padded row length; the pixel area is that times the height.
    const std::int64_t imageSize = DibRowBytes(item.width, bitCount) * item.height;
    const int paletteEntries = 1 << bitCount;
    // Pixels start after both headers and 4 bytes per palette entry: 8 bits give 14+40+1024 =
    // 1078.
    const int offset = kFileHeaderSize + kInfoHeaderSize + 4 * paletteEntries;

    QByteArray stream(offset + imageSize, '\0');
    char* p = stream.data();
    *p++ = 'B';
    *p++ = 'M';
    put<std::uint32_t>(p, static_cast<std::uint32_t>(offset + imageSize));
    // Reserved fields.
    put<std::uint32_t>(p, 0);
    put<std::uint32_t>(p, static_cast<std::uint32_t>(offset));
    put<std::uint32_t>(p, kInfoHeaderSize);
    put<std::int32_t>(p, item.width);
    put<std::int32_t>(p, item.height); // positive: rows stored bottom-up
    // One plane.
    put<std::uint16_t>(p, 1);
    put<std::uint16_t>(p, static_cast<std::uint16_t>(bitCount));
    // No compression.
    put<std::uint32_t>(p, 0);
    put<std::uint32_t>(p, static_cast<std::uint32_t>(imageSize));
    // Resolutions and colour counts, four 32-bit fields left at the stream's zero fill.
    p += 16;
    for (int i = 0; i < paletteEntries; ++i) {
        if (i < item.colors->count) {
            const QRgb c = item.colors->colors[i];
            *p++ = static_cast<char>(qBlue(c));
            *p++ = static_cast<char>(qGreen(c));
            *p++ = static_cast<char>(qRed(c));
            *p++ = 0;
        } else {
            // Grey padding, as in DecodeToImage.
            std::memset(p, 128, 4);
            p += 4;
        }
    }
    const auto raw = std::span(reinterpret_cast<const std::uint8_t*>(item.raw.constData()),
                               static_cast<std::size_t>(item.raw.size()));
    auto pixels = std::span(reinterpret_cast<std::uint8_t*>(stream.data()) + offset, static_cast<std::size_t>(imageSize));
    ProgressFn progress;
    if (owner_ && owner_->OnProgress)
        progress = owner_->OnProgress;
    // The decoder writes straight into the pixel area of the stream.
    const bool corrupt = DecodeLzw(raw, item.width, item.height, bitCount, interlaced_, item.bitsPerPixel,
                                   GifTolerateCorruptData, pixels, progress);
    corrupted_ = corrupted_ || corrupt;
    return stream;
}

void TGIFFrame::Encode()
{
    // Only a non-empty bitmap can be encoded.
    if (bitmap_.isNull() || bitmap_.width() == 0 || bitmap_.height() == 0)
        throw EInvalidGraphicOperation(msg::NoDataToWrite);
    QByteArray stream;
    const PixelFormat format = PixelFormatOf(bitmap_);
    // Paletted bitmaps are saved as they are; others are reduced to 8 bits, grey when grayscale_
    // is set, with a direct save when the reduction returns nothing.
    if (format == pf1bit || format == pf4bit || format == pf8bit) {
        stream = SaveBitmapToDIBStream(bitmap_);
    } else {
        const MappingMethod method = grayscale_ ? mapGrayscale : DefaultMappingMethod;
        stream = BitmapToDIBStream(bitmap_, pf8bit, method);
        // Also marks the frame grey when the default mapping is grayscale.
        if (method == mapGrayscale)
            grayscale_ = true;
        if (stream.isEmpty())
            stream = SaveBitmapToDIBStream(bitmap_);
    }
    const DibView dib = ParseDIBStream(stream);
    // Only 1, 4 or 8-bit results can become GIF data.
    if (!dib.valid || (dib.bitCount != 1 && dib.bitCount != 4 && dib.bitCount != 8))
        throw EInvalidGraphicOperation(msg::EncodingError);
    // The table takes all 2^bitCount entries, alpha forced opaque; slots past the bitmap's palette
    // stay zero.
    const int colorCount = 1 << dib.bitCount;
    interlaced_ = false;
    TGIFColorTable table;
    table.count = colorCount;
    for (int i = 0; i < colorCount && i < dib.palette.size(); ++i)
        table.colors[i] = dib.palette[i] | 0xFF000000u;

    QByteArray raw;
    try {
        ProgressFn progress;
        if (owner_ && owner_->OnProgress)
            progress = owner_->OnProgress;
        EncodeLzw(raw, dib.width, dib.height, dib.bitCount, false,
                  std::span(dib.bits, static_cast<std::size_t>(dib.rowBytes * dib.height)), progress);
    } catch (const EAbort&) {
        ensureOwnItem();
        throw;
    }
    TGIFItem& item = *item_;
    item.raw = raw;
    item.colors = std::make_shared<const TGIFColorTable>(table);
    // For a power of two this is its exponent: 256 colours give 8.
    item.bitsPerPixel = BitsToHoldColors(colorCount);
    // With a global table present the frame writes its own; otherwise this table becomes the
    // global one. A frame without owner always keeps its own.
    if (owner_ && owner_->data_->globalColors.count > 0) {
        ownColorTable_ = true;
    } else if (owner_) {
        owner_->data_->globalColors = table;
        owner_->data_->bitsPerPixel = item.bitsPerPixel;
        ownColorTable_ = false;
    } else {
        ownColorTable_ = true;
    }
    item.width = bitmap_.width();
    item.height = bitmap_.height();
    if (owner_) {
        // Grows the screen to cover the frame; it never shrinks here.
        owner_->screenWidth_ = std::max(owner_->screenWidth_, origin_.x() + item.width);
        owner_->screenHeight_ = std::max(owner_->screenHeight_, origin_.y() + item.height);
    }
}

void TGIFFrame::Draw(QPainter& canvas, const QRect& rect, bool useTransparency)
{
    const QImage& bmp = Bitmap();
    if (bmp.isNull())
        return;
    // Transparency applies only when asked for and set; otherwise the bitmap is drawn scaled into
    // rect.
    if (transparentColor_ != clNone && useTransparency)
        DrawBitmapRectTransparent(canvas, rect.left(), rect.top(), rect.width(), rect.height(), bmp,
                                  QRect(0, 0, bmp.width(), bmp.height()), transparentColor_);
    else
        canvas.drawImage(rect, bmp);
}

void TGIFFrame::Clear()
{
    ensureOwnItem();
    bitmap_ = QImage();
    // Clearing can shrink the frames' extent, so the screen is recomputed.
    if (owner_)
        owner_->recomputeScreen();
}

void TGIFFrame::Assign(const TGIFFrame& source)
{
    if (&source == this)
        return;
    assignFrom(source);
    if (owner_)
        owner_->recomputeScreen();
}

void TGIFFrame::assignFrom(const TGIFFrame& source)
{
    item_ = source.item_;
    // A table counts as global only within one owner; copied into another image, the frame writes
    // it as its own.
    ownColorTable_ = (owner_ && owner_ == source.owner_) ? source.ownColorTable_ : true;
    origin_ = source.origin_;
    interlaced_ = source.interlaced_;
    transparentColor_ = source.transparentColor_;
    delay_ = source.delay_;
    disposal_ = source.disposal_;
    grayscale_ = source.grayscale_;
    corrupted_ = source.corrupted_;
    bitmap_ = source.bitmap_; // none when the source has none: an old one belongs to the old item
    // Only the comment is copied, into this frame's own extensions; an empty source comment leaves
    // this frame's comment as it was.
    const QStringList comment = source.Comment();
    if (!comment.isEmpty())
        SetComment(comment);
}

void TGIFFrame::Assign(const TGIFImage& source)
{
    if (source.FrameCount() == 0) {
        Clear();
        return;
    }
    // A negative current index means the first frame; a too-large one is clamped to the last.
    const int index = source.CurrentFrameIndex() < 0 ? 0 : std::min(source.CurrentFrameIndex(), source.FrameCount() - 1);
    Assign(source.Frames(index));
}

void TGIFFrame::Assign(const QImage& graphic, TColor transparentColor)
{
    if (graphic.isNull() || graphic.width() == 0 || graphic.height() == 0) {
        Clear();
        return;
    }
    // Drops the old item so its raw data is not written for the new bitmap; Write then encodes the
    // bitmap.
    ensureOwnItem();
    bitmap_ = graphic;
    // clNone keeps the frame's existing transparent colour.
    if (transparentColor != clNone)
        transparentColor_ = transparentColor;
    if (owner_)
        owner_->recomputeScreen();
}

QStringList TGIFFrame::Comment() const
{
    // Searches from the end, so the last comment extension wins.
    for (auto it = extensions_.rbegin(); it != extensions_.rend(); ++it)
        if (it->kind == TExtension::ekComment) {
            QStringList lines;
            for (const QByteArray& block : it->subBlocks)
                lines.append(QString::fromLatin1(block));
            return lines;
        }
    return {};
}

void TGIFFrame::SetComment(const QStringList& lines)
{
    // Rewrites the last comment extension, adding one at the end if none exists; an empty list
    // leaves an empty one, which the writer drops.
    TExtension* last = nullptr;
    for (TExtension& ext : extensions_)
        if (ext.kind == TExtension::ekComment)
            last = &ext;
    if (!last) {
        extensions_.emplace_back(TExtension::ekComment);
        last = &extensions_.back();
    }
    last->subBlocks.clear();
    for (const QString& line : lines)
        last->subBlocks.append(line.toLatin1());
}

} // namespace imaging
