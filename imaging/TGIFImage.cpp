/*
 * Implements loading, saving, clipboard exchange and assignment for a multi-frame GIF image whose
 * state is the shared TGIFData, the owned frame list and a current-frame index. Every load path
 * ends in ReadGif, which resets the image, reads the byte count exactly and hands the bytes to
 * GifReader; every save path goes through SaveToBytes and GifWriter. Reads and the Assign
 * overloads raise OnChange when done. Accessors turn an out-of-range current index into a usable
 * frame, and most of them decode that frame's bitmap on demand.
 */
#include "imaging/TGIFImage.h"

#include "imaging/GifReader.h"
#include "imaging/GifWriter.h"
#include "imaging/GraphicErrors.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

namespace imaging {

bool GifTolerateCorruptData = true;
std::int64_t GifMaxFramePixels = std::int64_t(1) << 28;

namespace {

// The clipboard format that holds the image's streamed form.
const QString kClipboardFormat = QStringLiteral("GIF Image");
// Each device read asks for at most 65536 bytes.
constexpr qint64 kReadChunk = 1 << 16;

// Reads exactly n bytes, growing the buffer only as data arrives, so that a length
// field claiming gigabytes costs nothing when the data is short.
QByteArray readExactly(QIODevice& source, qint64 n)
{
    QByteArray out;
    // A short read just loops again. For n = 100000 the reads ask for 65536 and then 34464 bytes.
    while (out.size() < n) {
        const QByteArray chunk = source.read(std::min(kReadChunk, n - out.size()));
        // An empty read means end of data or a device error, so a declared length longer than the
        // data fails here.
        if (chunk.isEmpty())
            throw EInvalidGraphicOperation(msg::StreamRead);
        out.append(chunk);
    }
    return out;
}

} // namespace

TGIFImage::TGIFImage() : data_(std::make_shared<TGIFData>())
{
    ResetImage();
    // ResetImage leaves transparent_ and paletteModified_ alone, so these keep their values across
    // later loads and assignments.
    transparent_ = true;
}

TGIFImage::~TGIFImage()
{
    OnChange = nullptr;
}

void TGIFImage::ResetImage()
{
    // A new TGIFData is made rather than clearing the old one, because Assign may share data_ with
    // another image; this detaches the image without touching the other.
    data_ = std::make_shared<TGIFData>();
    frames_.clear();
    corrupted_ = false;
    currentFrame_ = -1;
    backgroundColor_ = clNone;
    repeatCount_ = 1;
    looping_ = false;
    version_ = gvNone;
    screenWidth_ = 0;
    screenHeight_ = 0;
}

void TGIFImage::changed()
{
    if (OnChange)
        OnChange();
}

void TGIFImage::progress(TProgressStage stage, int percent, const QString& message)
{
    if (OnProgress)
        OnProgress(stage, percent, message);
}

// The logical screen is the furthest extent, origin plus size, over all frames. A frame at (10,5)
// sized 20x30 needs at least 30x35. The result is capped at the format's 16-bit limit.
void TGIFImage::recomputeScreen()
{
    int w = 0;
    int h = 0;
    for (const auto& f : frames_) {
        QSize size = f->ItemSize();
        // A frame with no raw data exists only as a bitmap, so its bitmap size is used instead of
        // its item's size.
        if (f->item_->raw.isEmpty() && !f->bitmap_.isNull())
            size = f->bitmap_.size();
        w = std::max(w, f->origin_.x() + size.width());
        h = std::max(h, f->origin_.y() + size.height());
    }
    screenWidth_ = std::min(w, 65535);
    screenHeight_ = std::min(h, 65535);
}

void TGIFImage::ReadGif(QIODevice& source, qint64 size, bool decodeFirst)
{
    // The reset comes first, so a failed read leaves an empty or partly read image, never the
    // previous one.
    ResetImage();
    progress(TProgressStage::psStarting, 0);
    try {
        // A size of zero or less reads nothing, and the image stays empty without an error.
        if (size > 0) {
            const QByteArray bytes = readExactly(source, size);
            GifReader(*this, bytes).Read();
        }
        if (!frames_.empty()) {
            currentFrame_ = 0;
            if (decodeFirst) {
                try {
                    // Bitmap() decodes frame 0 now. If it throws, the frame is removed and the
                    // error passes on.
                    frames_.front()->Bitmap();
                } catch (...) {
                    frames_.erase(frames_.begin());
                    throw;
                }
            }
        }
    } catch (const std::exception& e) {
        progress(TProgressStage::psEnding, 0, QString::fromUtf8(e.what()));
        throw;
    }
    // The image counts as corrupted when any one frame is.
    for (const auto& f : frames_)
        corrupted_ = corrupted_ || f->corrupted_;
    progress(TProgressStage::psEnding, 100);
    paletteModified_ = true;
    changed();
}

void TGIFImage::LoadFromStream(QIODevice& stream)
{
    // A sequential device has no usable size, so everything left is read into a buffer first.
    if (stream.isSequential()) {
        const QByteArray all = stream.readAll();
        QBuffer buffer;
        buffer.setData(all);
        buffer.open(QIODevice::ReadOnly);
        ReadGif(buffer, all.size(), true);
        return;
    }
    // For a random-access device the GIF is taken to run from the current position to the end.
    ReadGif(stream, stream.size() - stream.pos(), true);
}

void TGIFImage::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphicOperation(msg::StreamRead);
    LoadFromStream(file);
}

void TGIFImage::LoadFromBytes(const QByteArray& gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    ReadGif(buffer, gif.size(), true);
}

void TGIFImage::ReadData(QIODevice& stream)
{
    const QByteArray length = readExactly(stream, 4);
    // The prefix is a 32-bit little-endian length; readExactly keeps a huge value from allocating
    // up front.
    ReadGif(stream, qFromLittleEndian<std::uint32_t>(length.constData()), true);
}

QByteArray TGIFImage::SaveToBytes()
{
    return GifWriter(*this).Write();
}

void TGIFImage::SaveToStream(QIODevice& stream)
{
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size())
        throw EInvalidGraphicOperation("Stream write error");
}

void TGIFImage::SaveToFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInvalidGraphicOperation("Stream write error");
    SaveToStream(file);
}

void TGIFImage::WriteData(QIODevice& stream)
{
    const QByteArray bytes = SaveToBytes();
    char length[4];
    // The length is written in the same 32-bit little-endian form that ReadData reads.
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(bytes.size()), length);
    if (stream.write(length, 4) != 4 || stream.write(bytes) != bytes.size())
        throw EInvalidGraphicOperation("Stream write error");
}

void TGIFImage::LoadFromClipboardFormat()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    // This format holds WriteData's output: a 4-byte length, then the GIF.
    if (mime->hasFormat(kClipboardFormat)) {
        QBuffer buffer;
        buffer.setData(mime->data(kClipboardFormat));
        buffer.open(QIODevice::ReadOnly);
        const QByteArray length = readExactly(buffer, 4);
        // Frame 0 is not decoded here. When the clipboard also carries a plain image, that image
        // becomes frame 0's bitmap instead.
        ReadGif(buffer, qFromLittleEndian<std::uint32_t>(length.constData()), false);
        if (!frames_.empty()) {
            currentFrame_ = 0;
            if (mime->hasImage())
                frames_.front()->bitmap_ = qvariant_cast<QImage>(mime->imageData());
        }
        return;
    }
    // Without the streamed form, a plain clipboard image becomes a single-frame image.
    if (mime->hasImage())
        Assign(qvariant_cast<QImage>(mime->imageData()));
}

void TGIFImage::SaveToClipboardFormat()
{
    if (frames_.empty())
        return;
    auto* mime = new QMimeData;
    mime->setImageData(frames_.front()->Bitmap());
    // The streamed form is offered only when every frame still has raw data; otherwise only the
    // bitmap of frame 0 goes to the clipboard.
    const bool allRaw = std::all_of(frames_.begin(), frames_.end(), [](const auto& f) { return !f->item_->raw.isEmpty(); });
    if (allRaw) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteData(buffer);
        mime->setData(kClipboardFormat, buffer.data());
    }
    // The clipboard takes ownership of mime.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TGIFImage::Assign(const TGIFImage* source)
{
    // Without this guard, frames_.clear() would destroy the frames being copied.
    if (source == this)
        return;
    if (!source) {
        ResetImage();
    } else {
        // The data is shared, not copied: after this, Equals reports the two images equal and
        // comment edits show in both.
        data_ = source->data_;
        version_ = source->version_;
        backgroundColor_ = source->backgroundColor_;
        repeatCount_ = source->repeatCount_;
        looping_ = source->looping_;
        corrupted_ = source->corrupted_;
        frames_.clear();
        for (const auto& src : source->frames_) {
            auto frame = std::make_unique<TGIFFrame>(this);
            frame->item_->bitsPerPixel = src->item_->bitsPerPixel;
            frames_.push_back(std::move(frame));
            frames_.back()->assignFrom(*src);
            frames_.back()->ownColorTable_ = src->ownColorTable_;
        }
        screenWidth_ = source->screenWidth_;
        screenHeight_ = source->screenHeight_;
        currentFrame_ = source->currentFrame_;
    }
    changed();
}

void TGIFImage::Assign(const TGIFFrame& source)
{
    // Copy what the frame needs of its image before the reset can release it.
    TGIFData owned;
    if (source.owner_) {
        const TGIFData& d = *source.owner_->data_;
        owned.aspectRatio = d.aspectRatio;
        owned.bitsPerPixel = d.bitsPerPixel;
        owned.colorResolution = d.colorResolution;
        owned.globalColors = d.globalColors;
    }
    // source may be one of this image's own frames, so a detached copy keeps it alive through the
    // reset.
    TGIFFrame copy(nullptr);
    copy.Assign(source);
    copy.ownColorTable_ = source.ownColorTable_;
    ResetImage();
    *data_ = owned;
    auto frame = std::make_unique<TGIFFrame>(this);
    frames_.push_back(std::move(frame));
    currentFrame_ = 0;
    frames_.back()->Assign(copy);
    frames_.back()->ownColorTable_ = copy.ownColorTable_;
    if (version_ == gvNone)
        version_ = gv87a;
    changed();
}

void TGIFImage::Assign(const QImage& bitmap)
{
    ResetImage();
    AppendFrame(bitmap);
    changed();
}

void TGIFImage::AssignTo(QImage& target)
{
    // An index past the end is clamped to the last frame; a negative one falls to ImageBitmap,
    // which uses frame 0.
    if (GetEmpty())
        target = QImage();
    else if (currentFrame_ < 0)
        target = ImageBitmap();
    else
        target = Frames(std::min(currentFrame_, FrameCount() - 1)).Bitmap();
}

int TGIFImage::AppendFrame(const QImage& graphic, TColor transparentColor)
{
    frames_.push_back(std::make_unique<TGIFFrame>(this));
    // The new frame becomes current before it is filled in.
    currentFrame_ = FrameCount() - 1;
    frames_.back()->Assign(graphic, transparentColor);
    if (version_ == gvNone)
        version_ = gv87a;
    // A second frame forces GIF89a. A single frame keeps any version already set, or 87a when none
    // was.
    if (frames_.size() > 1)
        version_ = gv89a;
    return currentFrame_;
}

void TGIFImage::Draw(QPainter& canvas, const QRect& rect)
{
    if (currentFrame_ >= 0 && currentFrame_ < FrameCount())
        Frames(currentFrame_).Draw(canvas, rect, GetTransparent());
}

bool TGIFImage::GetEmpty()
{
    if (frames_.empty())
        return true;
    // The index is clamped into range, so with 3 frames an index of -1 checks frame 0 and an index
    // of 7 checks frame 2.
    const TGIFFrame& f = Frames(std::min(std::max(currentFrame_, 0), FrameCount() - 1));
    if (!f.bitmap_.isNull())
        return false;
    return f.item_->raw.isEmpty();
}

int TGIFImage::GetWidth()
{
    // An out-of-range current index reports 0 even when frames exist.
    if (GetEmpty() || currentFrame_ < 0 || currentFrame_ >= FrameCount())
        return 0;
    return Frames(currentFrame_).Bitmap().width();
}

int TGIFImage::GetHeight()
{
    if (GetEmpty() || currentFrame_ < 0 || currentFrame_ >= FrameCount())
        return 0;
    return Frames(currentFrame_).Bitmap().height();
}

void TGIFImage::SetWidth(int)
{
    throw EInvalidGraphicOperation(msg::CannotResize);
}

void TGIFImage::SetHeight(int)
{
    throw EInvalidGraphicOperation(msg::CannotResize);
}

bool TGIFImage::GetTransparent() const
{
    // The flag alone is not enough: at least one frame must name a transparent colour.
    return transparent_ && std::any_of(frames_.begin(), frames_.end(),
                                       [](const auto& f) { return f->transparentColor_ != clNone; });
}

QList<QRgb> TGIFImage::GetPalette()
{
    if (frames_.empty())
        return {};
    return ImageBitmap().colorTable();
}

const QImage& TGIFImage::ImageBitmap()
{
    // An empty image gets one frame made from a null QImage so a reference can be returned. This
    // changes the image and raises OnChange.
    if (frames_.empty()) {
        currentFrame_ = 0;
        Assign(QImage());
        return frames_.front()->Bitmap();
    }
    // An out-of-range index reads frame 0 but leaves currentFrame_ unchanged.
    const int index = currentFrame_ < 0 || currentFrame_ >= FrameCount() ? 0 : currentFrame_;
    return frames_[static_cast<std::size_t>(index)]->Bitmap();
}

} // namespace imaging
