/*
 * Adapts a TGIFImage to FrameSource by forwarding each query to the referenced image. It converts
 * the image's colours to RGB and maps clNone to an empty optional.
 */
#include "imaging/GifFrameSource.h"

#include "imaging/TGIFImage.h"

namespace imaging {

int GifFrameSource::frameCount() const { return image_.FrameCount(); }

QSize GifFrameSource::logicalScreen() const { return {image_.ScreenWidth(), image_.ScreenHeight()}; }

AnimationFrame GifFrameSource::frame(int index) const
{
    TGIFFrame& f = image_.Frames(index);
    AnimationFrame out;
    out.bitmap = f.Bitmap();
    out.origin = f.Origin();
    // A clNone transparent colour leaves transparent empty, which the composer treats as no colour
    // left out.
    if (f.TransparentColor() != clNone)
        out.transparent = colorToRgb(f.TransparentColor());
    out.disposal = f.Disposal();
    out.delayMs = f.Delay();
    return out;
}

int GifFrameSource::currentIndex() const { return image_.CurrentFrameIndex(); }

std::optional<QRgb> GifFrameSource::background() const
{
    if (image_.BackgroundColor() == clNone)
        return std::nullopt;
    return colorToRgb(image_.BackgroundColor());
}

bool GifFrameSource::transparent() const { return image_.GetTransparent(); }

bool GifFrameSource::empty() const { return image_.GetEmpty(); }

// Assigns the image's single OnChange slot, replacing any earlier callback.
void GifFrameSource::bindChange(std::function<void()> onChange) { image_.OnChange = std::move(onChange); }

void GifFrameSource::assignFrom(const TGIFImage& source) { image_.Assign(&source); }

} // namespace imaging
