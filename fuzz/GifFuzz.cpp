// Reads arbitrary bytes as a GIF, decodes every frame and writes the image back.
// Errors the codec raises are expected; crashes, over-reads, leaks and hangs are not.

#include "imaging/BitmapHelpers.h"
#include "imaging/TGIFImage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Large frames are as valid as small ones but cost a second each under the sanitizers.
    imaging::GifMaxFramePixels = std::int64_t(1) << 20;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    imaging::TGIFImage image;
    try {
        image.LoadFromBytes(bytes);
    } catch (const std::exception&) {
    }
    for (int i = 0; i < image.FrameCount(); ++i) {
        try {
            // Through the stream, not the cached bitmap, so that many large frames do
            // not pile up in memory.
            const QImage bitmap = imaging::DIBStreamToImage(image.Frames(i).DecodeToDIBStream());
            (void)bitmap;
        } catch (const std::exception&) {
        }
    }
    try {
        if (image.FrameCount() > 0) {
            const QByteArray written = image.SaveToBytes();
            imaging::TGIFImage again;
            again.LoadFromBytes(written);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
