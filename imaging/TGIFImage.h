#pragma once
// A multi-frame GIF image: reads GIF87a and GIF89a from files, streams and the
// length-prefixed "Data" form of window definitions, decodes each frame when its
// bitmap is first needed, draws a frame and writes the image back, reusing the raw
// data of frames read and encoding frames that exist only as bitmaps.
//
// Limits: the logical screen and each frame are at most 65535 x 65535 (the format's
// 16-bit fields) and a frame decodes to at most 2^28 pixels; a larger frame raises
// EInvalidGraphicOperation when decoded instead of taking gigabytes.

#include "imaging/BitmapHelpers.h"
#include "imaging/Progress.h"
#include "imaging/TGIFData.h"
#include "imaging/TGIFFrame.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace imaging {

// Frames up to this many pixels decode; larger ones are refused. 2^28 (256 MB at 8 bits);
// a fuzzer lowers it to keep each run short.
extern std::int64_t GifMaxFramePixels;

// Corrupt data is marked on the frame rather than rejected. Always on in this system.
extern bool GifTolerateCorruptData;

class TGIFImage {
public:
    enum Version { gvNone = 0, gv87a = 1, gv89a = 2 };

    TGIFImage();
    ~TGIFImage();
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    // Reading. Each replaces the image; frame 0 is decoded at once and a failure to do
    // so removes it. Errors raise EInvalidGraphicOperation with the codec's messages.
    void LoadFromStream(QIODevice& stream);        // from the position to the end
    void LoadFromFile(const QString& fileName);
    void LoadFromBytes(const QByteArray& gif);     // a whole GIF file in memory
    void ReadData(QIODevice& stream);              // 4-byte length, then the GIF
    // The reader behind all of them: size bytes from source, optionally decoding frame 0.
    void ReadGif(QIODevice& source, qint64 size, bool decodeFirst);

    // Writing: without and with the 4-byte length in front.
    void SaveToStream(QIODevice& stream);
    void SaveToFile(const QString& fileName);
    QByteArray SaveToBytes();
    void WriteData(QIODevice& stream);

    void LoadFromClipboardFormat();
    void SaveToClipboardFormat();

    void Assign(const TGIFImage* source);
    void Assign(const TGIFFrame& source);
    void Assign(const QImage& bitmap);
    // The current frame's bitmap into target (empty when the image is).
    void AssignTo(QImage& target);
    int AppendFrame(const QImage& graphic, TColor transparentColor = clNone);

    void Draw(QPainter& canvas, const QRect& rect);
    bool Equals(const TGIFImage& other) const { return data_ == other.data_; }
    bool GetEmpty();
    int GetWidth();
    int GetHeight();
    [[noreturn]] void SetWidth(int);
    [[noreturn]] void SetHeight(int);
    bool GetTransparent() const;
    QList<QRgb> GetPalette();
    // The decoded bitmap of the current frame (frame 0 when the index is out of range).
    const QImage& ImageBitmap();

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    TGIFFrame& Frames(int index) { return *frames_.at(static_cast<std::size_t>(index)); }
    const TGIFFrame& Frames(int index) const { return *frames_.at(static_cast<std::size_t>(index)); }
    int CurrentFrameIndex() const { return currentFrame_; }
    void SetCurrentFrameIndex(int index) { currentFrame_ = index; }
    int ScreenWidth() const { return frames_.empty() ? 0 : screenWidth_; }
    int ScreenHeight() const { return frames_.empty() ? 0 : screenHeight_; }
    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor c) { backgroundColor_ = c; }
    std::uint16_t RepeatCount() const { return repeatCount_; }
    void SetRepeatCount(std::uint16_t n) { repeatCount_ = n; }
    bool Looping() const { return looping_; }
    void SetLooping(bool on) { looping_ = on; }
    Version GetVersion() const { return version_; }
    QStringList& Comment() { return data_->comment; }
    bool Corrupted() const { return corrupted_; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; }
    bool PaletteModified() const { return paletteModified_; }
    void SetPaletteModified(bool on) { paletteModified_ = on; }
    const TGIFData& Data() const { return *data_; }
    TGIFData& Data() { return *data_; }

    // Raised after reading and after every assignment.
    std::function<void()> OnChange;
    ProgressFn OnProgress;

    void ResetImage();

private:
    friend class TGIFFrame;
    friend class GifReader;
    friend class GifWriter;

    void changed();
    void recomputeScreen();
    void progress(TProgressStage stage, int percent, const QString& message = {});

    std::shared_ptr<TGIFData> data_;
    std::vector<std::unique_ptr<TGIFFrame>> frames_;
    int currentFrame_ = -1;
    TColor backgroundColor_ = clNone;
    std::uint16_t repeatCount_ = 1;
    bool looping_ = false;
    Version version_ = gvNone;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool corrupted_ = false;
    bool transparent_ = true;
    bool paletteModified_ = false;
};

} // namespace imaging
