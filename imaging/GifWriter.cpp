/*
 * Serialises a TGIFImage into GIF bytes gathered in out_. Write drives the whole run: it encodes
 * frames that have only a bitmap, lets prepareExtensions bring each frame's graphic control header
 * in line with its delay, transparency and disposal, then appends the header, logical screen,
 * global table, optional loop block, each frame's extensions, descriptor, local table and raw
 * data, the image comment and the trailer. The helpers writeWord, writeSubBlocks and
 * writeExtension only append to out_, so they must be called in file order. Any frame extension or
 * an image comment raises the version to 89a.
 */
#include "imaging/GifWriter.h"

#include "imaging/GraphicErrors.h"
#include "imaging/TGIFImage.h"

#include <algorithm>

namespace imaging {

namespace {

// Indexed by the version Write settles on; an image with gvNone is written as gv87a.
constexpr const char* kVersions[] = {"", "87a", "89a"};
constexpr const char kLoopIdentifier[] = "NETSCAPE2.0";

// Index of the first table entry of the colour, or -1.
int indexOf(const TGIFColorTable& table, TColor color)
{
    // clNone never matches, so a frame without a transparent colour gets no transparency index.
    if (color == clNone)
        return -1;
    const QRgb rgb = colorToRgb(color);
    // Compares only the low 24 RGB bits, ignoring alpha, and takes the first hit, so a duplicated
    // colour resolves to the lower index.
    for (int i = 0; i < table.count; ++i)
        if ((table.colors[i] & 0xFFFFFF) == (rgb & 0xFFFFFF))
            return i;
    return -1;
}

// Appends entries RGB triples of the table, black past its count, in one append.
void appendColors(QByteArray& out, const TGIFColorTable& table, int entries)
{
    // A stack buffer sized for the largest table lets the whole table go out in one append; the
    // clamp keeps entries within it.
    char rgb[3 * 256];
    entries = std::clamp(entries, 0, 256);
    for (int i = 0; i < entries; ++i) {
        // Entries past count are written as black: count 5 with entries 8 gives three 0,0,0
        // triples.
        const QRgb c = i < table.count ? table.colors[i] : 0;
        rgb[3 * i] = static_cast<char>(qRed(c));
        rgb[3 * i + 1] = static_cast<char>(qGreen(c));
        rgb[3 * i + 2] = static_cast<char>(qBlue(c));
    }
    out.append(rgb, 3 * entries);
}

} // namespace

void GifWriter::writeWord(int value)
{
    // Low byte first, as GIF stores 16-bit fields: 300 is written as 0x2C then 0x01.
    out_.append(static_cast<char>(value & 0xFF));
    out_.append(static_cast<char>((value >> 8) & 0xFF));
}

void GifWriter::writeSubBlocks(const QList<QByteArray>& lines)
{
    for (const QByteArray& line : lines) {
        // An empty line would write a zero length byte, which ends the sub-block sequence early.
        if (line.isEmpty())
            continue;
        // One length byte states at most 255, so a longer line is cut to 255 bytes and the rest is
        // not written.
        const qsizetype n = std::min<qsizetype>(line.size(), 255);
        out_.append(static_cast<char>(n));
        out_.append(line.constData(), n);
    }
    // The zero-length block that ends the sequence.
    out_.append('\0');
}

void GifWriter::writeExtension(const TExtension& ext)
{
    out_.append('!');
    out_.append(static_cast<char>(TExtension::LabelOf(ext.kind)));
    // Comments have no fixed header; a graphic control block writes only its six-byte header,
    // whose last byte stays zero and ends the block.
    if (ext.kind != TExtension::ekComment)
        out_.append(ext.header);
    if (ext.kind != TExtension::ekGraphicControl)
        writeSubBlocks(ext.subBlocks);
}

void GifWriter::prepareExtensions(TGIFFrame& frame)
{
    auto& exts = frame.extensions_;
    const auto isControl = [](const TExtension& e) { return e.kind == TExtension::ekGraphicControl; };
    // A control block is needed when any of delay, transparency or disposal is set; an existing
    // one is updated rather than a second one added.
    const bool needsControl = frame.delay_ != 0 || frame.transparentColor_ != clNone || frame.disposal_ != 0;
    if (needsControl && std::none_of(exts.begin(), exts.end(), isControl))
        exts.emplace_back(TExtension::ekGraphicControl);
    // Only the last control block is updated; earlier ones are written as they stand.
    const auto last = std::find_if(exts.rbegin(), exts.rend(), isControl);
    if (last != exts.rend()) {
        QByteArray& h = last->header;
        // Pads a short header taken from a file so that bytes 1 to 5 can be written.
        if (h.size() < 6)
            h.append(QByteArray(6 - h.size(), '\0'));
        // Delay is held in milliseconds and stored in hundredths of a second, truncated: 125 ms
        // gives 12.
        const int delay = frame.delay_ / 10;
        h[2] = static_cast<char>(delay & 0xFF);
        h[3] = static_cast<char>(delay >> 8);
        std::uint8_t packed = static_cast<std::uint8_t>(h[1]);
        // Looks the colour up in the frame's table; a colour not found clears transparency bit 0
        // instead of writing an index.
        const int index = indexOf(*frame.item_->colors, frame.transparentColor_);
        if (index >= 0) {
            h[4] = static_cast<char>(index);
            packed |= 1;
        } else {
            packed &= ~1;
        }
        // Disposal fills bits 2 to 4: disposal 2 turns packed 0x01 into 0x09.
        packed = static_cast<std::uint8_t>((packed & ~0x1C) | (frame.disposal_ << 2));
        h[1] = static_cast<char>(packed);
    }
    // An empty comment would write nothing but a terminator, so such extensions are dropped.
    exts.erase(std::remove_if(exts.begin(), exts.end(),
                              [](const TExtension& e) { return e.kind == TExtension::ekComment && e.subBlocks.isEmpty(); }),
               exts.end());
    // Extension blocks need the 89a version.
    if (!exts.empty())
        image_.version_ = TGIFImage::gv89a;
}

QByteArray GifWriter::Write()
{
    if (image_.frames_.empty())
        throw EInvalidGraphicOperation(msg::NoDataToWrite);
    // Runs before prepareExtensions because Encode replaces the item's colour table, which the
    // transparency lookup reads, and may fill the global table and grow the screen.
    for (auto& frame : image_.frames_)
        if (frame->item_->raw.isEmpty())
            frame->Encode();
    for (auto& frame : image_.frames_)
        prepareExtensions(*frame);
    TGIFData& data = *image_.data_;
    if (!data.comment.isEmpty())
        image_.version_ = TGIFImage::gv89a;
    // An image that never had a version is written as the older, plainer one.
    const int version = image_.version_ == TGIFImage::gvNone ? TGIFImage::gv87a : image_.version_;
    out_.append("GIF");
    out_.append(kVersions[version]);

    // The screen covers every frame; it keeps the size it was read with when that is
    // larger, so that rewriting an image does not crop its canvas.
    const int readWidth = image_.screenWidth_;
    const int readHeight = image_.screenHeight_;
    image_.recomputeScreen();
    image_.screenWidth_ = std::max(image_.screenWidth_, readWidth);
    image_.screenHeight_ = std::max(image_.screenHeight_, readHeight);
    writeWord(image_.screenWidth_);
    writeWord(image_.screenHeight_);
    const TGIFColorTable& global = data.globalColors;
    if (global.count > 0) {
        // BitsForColorCount throws on a count that is not a power of two, so a global table must
        // hold 2, 4 ... 256 entries.
        const int tableBits = BitsForColorCount(global.count);
        const int imageBits = std::clamp(data.bitsPerPixel, 1, 8);
        // 0x80 marks a global table, tableBits minus 1 fills bits 4 to 6 and imageBits minus 1
        // bits 0 to 2: 16 colours with bitsPerPixel 8 give 0x80+0x30+0x07 = 0xB7.
        out_.append(static_cast<char>(0x80 + (tableBits - 1) * 16 + (imageBits - 1)));
        // Background index, 0 when the background colour is not in the table.
        out_.append(static_cast<char>(std::max(0, indexOf(global, image_.backgroundColor_))));
    } else {
        // No global table: the packed byte and the background index are both zero.
        out_.append('\0');
        out_.append('\0');
    }
    out_.append(static_cast<char>(data.aspectRatio));
    appendColors(out_, global, global.count);

    // Written only for images with more than one frame: an application block of size 11, the
    // identifier, a three-byte sub-block holding 1 and the little-endian repeat count, then the
    // terminator.
    if (image_.looping_ && image_.frames_.size() > 1) {
        out_.append("!\xFF\x0B", 3);
        out_.append(kLoopIdentifier, 11);
        out_.append('\x03');
        out_.append('\x01');
        writeWord(image_.repeatCount_);
        out_.append('\0');
    }

    for (auto& frame : image_.frames_) {
        for (const TExtension& ext : frame->extensions_)
            writeExtension(ext);
        const TGIFItem& item = *frame->item_;
        out_.append(',');
        writeWord(frame->origin_.x());
        writeWord(frame->origin_.y());
        writeWord(item.width);
        writeWord(item.height);
        std::uint8_t packed = 0;
        int tableBits = 0;
        if (frame->ownColorTable_) {
            // BitsToHoldColors rounds up: 5 colours give 3 bits, packed 0x82, and 8 entries are
            // written.
            tableBits = BitsToHoldColors(item.colors->count);
            packed = static_cast<std::uint8_t>(0x80 + tableBits - 1);
        }
        if (frame->interlaced_)
            packed |= 0x40;
        out_.append(static_cast<char>(packed));
        // The descriptor announces 2^bits entries: a shorter table is padded with black.
        if (frame->ownColorTable_)
            appendColors(out_, *item.colors, 1 << tableBits);
        // raw already holds code size, sub-blocks and terminator, so it goes out unchanged.
        out_.append(item.raw);
    }

    // The image comment follows the last frame, one Latin-1 sub-block per line; characters outside
    // Latin-1 are not kept.
    if (!data.comment.isEmpty()) {
        out_.append("!\xFE", 2);
        QList<QByteArray> lines;
        for (const QString& line : data.comment)
            lines.append(line.toLatin1());
        writeSubBlocks(lines);
    }
    out_.append(';');
    return out_;
}

} // namespace imaging
