/*
 * Parses a GIF byte stream held in data_ into a TGIFImage: the signature and version, the logical
 * screen and global colour table, then extension and image blocks until the trailer. Read drives
 * the loop. byte, bytes and word throw when they would run past the end, while nextSeparator skips
 * zero bytes. Extensions gathered in pending are handed to the next frame by readFrame, which
 * takes graphic control settings from them, and application or plain text extensions go to
 * examineLoop. Frame data is kept undecoded, from its code size byte through its terminator, and
 * damaged data sets corrupted_ flags instead of stopping the read where that is possible.
 */
#include "imaging/GifReader.h"

#include "imaging/GraphicErrors.h"
#include "imaging/TGIFImage.h"

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

constexpr std::uint8_t kExtensionIntroducer = '!';
constexpr std::uint8_t kImageSeparator = ',';
constexpr std::uint8_t kTrailer = ';';
constexpr std::uint16_t kMaxRepeatCount = 30000;
// Read casts the matching index straight to TGIFImage::Version, so the order must follow that
// enum, and index 0 is never compared.
constexpr const char* kVersions[] = {"", "87a", "89a"};
constexpr const char* kLoopIdentifiers[] = {"NETSCAPE2.0", "ANIMEXTS1.0"};

bool sameIgnoringCase(const QByteArray& a, const char* b)
{
    return a.size() == static_cast<qsizetype>(std::strlen(b)) && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Only the powers of two from 2 to 256 are accepted. For example, 16 gives 4, while 0, 1 or 3
// throw.
int BitsForColorCount(int count)
{
    for (int bits = 1; bits <= 8; ++bits)
        if (count == (1 << bits))
            return bits;
    throw EInvalidGraphicOperation(msg::WrongColorCount);
}

std::uint8_t GifReader::byte()
{
    if (atEnd())
        throw EInvalidGraphicOperation(msg::StreamRead);
    return static_cast<std::uint8_t>(data_[pos_++]);
}

// Written as n > size - pos_ so that pos_ + n cannot overflow.
QByteArray GifReader::bytes(qsizetype n)
{
    if (n > data_.size() - pos_)
        throw EInvalidGraphicOperation(msg::StreamRead);
    QByteArray out = data_.mid(pos_, n);
    pos_ += n;
    return out;
}

// Little-endian. The low byte is read into its own variable first because the order in which the
// operands of | are evaluated is unspecified. For example, 0x34 then 0x12 gives 0x1234.
std::uint16_t GifReader::word()
{
    const std::uint8_t lo = byte();
    return static_cast<std::uint16_t>(lo | (byte() << 8));
}

// Returns the first non-zero byte, or 0 only at the end of the data. trailerRead_ is reset on each
// call, so it stays true only if the most recent separator was the trailer.
std::uint8_t GifReader::nextSeparator()
{
    trailerRead_ = false;
    while (!atEnd()) {
        const std::uint8_t b = byte();
        if (b != 0) {
            trailerRead_ = b == kTrailer;
            return b;
        }
        // Zeros where a block should start are skipped, but the file is not well formed.
        image_.corrupted_ = true;
    }
    return 0;
}

void GifReader::readColorTable(TGIFColorTable& table, int count)
{
    const QByteArray rgb = bytes(qsizetype(count) * 3);
    table.count = count;
    // Entries past count are zeroed so that no colour from an earlier table remains.
    table.colors.fill(0);
    for (int i = 0; i < count; ++i)
        table.colors[i] = qRgb(static_cast<std::uint8_t>(rgb[3 * i]), static_cast<std::uint8_t>(rgb[3 * i + 1]),
                               static_cast<std::uint8_t>(rgb[3 * i + 2]));
}

// Stops at a zero length or at the end of the data. A length that runs past the end throws through
// bytes.
QList<QByteArray> GifReader::readSubBlocks()
{
    QList<QByteArray> blocks;
    while (!atEnd()) {
        const std::uint8_t len = byte();
        if (len == 0)
            break;
        blocks.append(bytes(len));
    }
    return blocks;
}

TExtension GifReader::readExtension()
{
    const std::uint8_t label = byte();
    TExtension ext;
    switch (label) {
    case 0xF9: ext.kind = TExtension::ekGraphicControl; break;
    case 0xFE: ext.kind = TExtension::ekComment; break;
    case 0x01: ext.kind = TExtension::ekPlainText; break;
    case 0xFF: ext.kind = TExtension::ekApplication; break;
    default:
        throw EInvalidGraphicOperation(QString::asprintf(msg::UnrecognizedExtension, label).toStdString());
    }
    // A graphic control extension keeps only its fixed header, and no sub-block list is read for
    // it.
    ext.header = bytes(TExtension::HeaderSizeOf(ext.kind));
    if (ext.kind != TExtension::ekGraphicControl)
        ext.subBlocks = readSubBlocks();
    return ext;
}

void GifReader::examineLoop(const TExtension& ext)
{
    if (ext.kind != TExtension::ekApplication || ext.subBlocks.isEmpty() || ext.header.isEmpty())
        return;
    // header[0] is the identifier length, capped at 11 bytes, and that many bytes after it are
    // compared with each known identifier.
    const int idLength = std::min<int>(static_cast<std::uint8_t>(ext.header[0]), 11);
    const bool known = std::any_of(std::begin(kLoopIdentifiers), std::end(kLoopIdentifiers), [&](const char* id) {
        return SameBytes(ext.header.constData() + 1, id, idLength);
    });
    const QByteArray& first = ext.subBlocks.first();
    if (!known || first.size() < 3 || first[0] != 1)
        return;
    image_.looping_ = true;
    // The count is little-endian in sub-block bytes 1 and 2. For example, 0xE8 0x03 gives 1000,
    // and 0xFF 0xFF gives 65535, which is stored as 30000.
    const int count = static_cast<std::uint8_t>(first[1]) + 256 * static_cast<std::uint8_t>(first[2]);
    image_.repeatCount_ = static_cast<std::uint16_t>(std::min<int>(count, kMaxRepeatCount));
}

void GifReader::readFrame(TGIFFrame& frame, std::vector<TExtension>& pending)
{
    TGIFItem& item = *frame.item_;
    const int left = word();
    const int top = word();
    int width = word();
    int height = word();
    const std::uint8_t packed = byte();
    frame.interlaced_ = packed & 0x40;
    // Bit 7 flags a local table, and bits 0 to 2 give its size. For example, 5 gives 6 bits and 64
    // entries.
    if (packed & 0x80) {
        item.bitsPerPixel = (packed & 7) + 1;
        auto local = std::make_shared<TGIFColorTable>();
        readColorTable(*local, 1 << item.bitsPerPixel);
        item.colors = std::move(local);
        frame.ownColorTable_ = true;
    } else {
        frame.ownColorTable_ = false;
        item.colors = NoColorTable();
    }

    // The raw data as it stands; a block cut short by the end of the data is kept as far
    // as it goes and the frame is marked corrupt.
    QByteArray& raw = item.raw;
    if (atEnd()) {
        frame.corrupted_ = true;
    } else {
        // start is the code size byte. The sub-blocks are walked without copying, so raw covers
        // the code size byte through the terminator.
        const qsizetype start = pos_++;
        while (!atEnd()) {
            const std::uint8_t len = static_cast<std::uint8_t>(data_[pos_++]);
            if (len == 0)
                break;
            if (len > data_.size() - pos_) {
                frame.corrupted_ = true;
                pos_ = data_.size();
                break;
            }
            pos_ += len;
        }
        raw = data_.mid(start, pos_ - start);
    }
    if (frame.corrupted_ && !GifTolerateCorruptData)
        throw EInvalidGraphicOperation(msg::StreamRead);

    frame.origin_ = QPoint(left, top);
    // A zero width or height is taken from the logical screen.
    if (width == 0)
        width = image_.screenWidth_;
    if (height == 0)
        height = image_.screenHeight_;
    item.width = width;
    item.height = height;
    item.packed = packed;
    if (!frame.ownColorTable_)
        item.colors = globalColors_;

    frame.delay_ = 0;
    // Each graphic control in pending is applied in turn. A later one overrides transparency and
    // disposal, while the delay keeps the largest value.
    for (const TExtension& ext : pending) {
        if (ext.kind != TExtension::ekGraphicControl)
            continue;
        const auto h = [&](int i) { return static_cast<std::uint8_t>(ext.header[i]); };
        const std::uint8_t gcePacked = h(1);
        if (gcePacked & 1) {
            // A transparent index outside the colour table leaves transparentColor_ as it was.
            const int index = h(4);
            if (index < item.colors->count)
                frame.transparentColor_ = rgbToColor(item.colors->colors[index]);
        } else {
            frame.transparentColor_ = clNone;
        }
        // A delay beyond what 16 bits of milliseconds hold stays at the longest one.
        const int delay = std::min(65535, (h(2) | (h(3) << 8)) * 10);
        frame.delay_ = static_cast<std::uint16_t>(std::max<int>(frame.delay_, delay));
        frame.disposal_ = (gcePacked >> 2) & 7;
    }
    frame.extensions_ = std::move(pending);
    // A moved-from vector is in an unspecified state, so it is cleared to give the next frame an
    // empty list.
    pending.clear();
}

void GifReader::Read()
{
    TGIFData& data = *image_.data_;
    const QByteArray signature = bytes(3);
    const QByteArray version = bytes(3);
    if (!sameIgnoringCase(signature, "GIF"))
        throw EInvalidGraphicOperation(msg::UnknownVersion);
    image_.version_ = TGIFImage::gvNone;
    for (int v = 1; v < 3; ++v)
        if (sameIgnoringCase(version, kVersions[v])) {
            image_.version_ = static_cast<TGIFImage::Version>(v);
            break;
        }
    if (image_.version_ == TGIFImage::gvNone)
        throw EInvalidGraphicOperation(msg::UnknownVersion);

    image_.screenWidth_ = word();
    image_.screenHeight_ = word();
    const std::uint8_t packed = byte();
    const std::uint8_t background = byte();
    data.aspectRatio = byte();
    // Bits 0 to 2 give the table size, bits 4 to 6 the colour resolution, and bit 7 whether the
    // table is present.
    data.bitsPerPixel = (packed & 7) + 1;
    data.colorResolution = ((packed >> 4) & 7) + 1;
    if (packed & 0x80) {
        readColorTable(data.globalColors, 1 << data.bitsPerPixel);
        // The background colour is set only when its index lies inside the table.
        if (background < data.globalColors.count)
            image_.backgroundColor_ = rgbToColor(data.globalColors.colors[background]);
    }

    // A single shared copy is made after the table is read, so every frame without its own table
    // points to the same one.
    globalColors_ = std::make_shared<const TGIFColorTable>(data.globalColors);
    std::vector<TExtension> pending;
    std::uint8_t separator = nextSeparator();
    while (separator != 0 && separator != kTrailer && !atEnd()) {
        while (separator == kExtensionIntroducer) {
            TExtension ext = readExtension();
            if (ext.kind == TExtension::ekPlainText)
                pending.clear(); // the text takes the place of an image: its controls go with it
            if (ext.kind == TExtension::ekPlainText || ext.kind == TExtension::ekApplication)
                examineLoop(ext);
            else
                pending.push_back(std::move(ext));
            // Treating the end of the data as the trailer ends both loops, but trailerRead_ stays
            // false, so the image is marked corrupted.
            separator = atEnd() ? kTrailer : nextSeparator();
        }
        if (separator == kImageSeparator) {
            auto frame = std::make_unique<TGIFFrame>(&image_);
            // This sets a default depth from the global table, which readFrame replaces when the
            // frame has a local table.
            if (data.globalColors.count > 0)
                frame->item_->bitsPerPixel = BitsForColorCount(data.globalColors.count);
            readFrame(*frame, pending);
            image_.frames_.push_back(std::move(frame));
            separator = atEnd() ? kTrailer : nextSeparator();
            // Any other byte after a frame becomes 0, which ends the loop without an error.
            if (separator != kExtensionIntroducer && separator != kImageSeparator && separator != kTrailer)
                separator = 0;
        } else if (data.comment.isEmpty() && !pending.empty()) {
            // Comments after the last frame belong to the whole image.
            for (const TExtension& ext : pending) {
                if (ext.kind != TExtension::ekComment)
                    continue;
                if (!data.comment.isEmpty())
                    data.comment.append(QStringLiteral("\r\n\r\n"));
                for (const QByteArray& line : ext.subBlocks)
                    data.comment.append(QString::fromLatin1(line));
            }
            pending.clear();
        } else if (separator != 0 && separator != kTrailer) {
            throw EInvalidGraphicOperation(msg::StreamRead);
        }
    }
    // Data that stops without its trailer, or ends in stray bytes, is read as far as it
    // goes but marked.
    if (!trailerRead_)
        image_.corrupted_ = true;
}

} // namespace imaging
