#pragma once
// A TGIFImage as the animation control reads it: frames decoded on demand, colours
// as RGB, the image's change notification as a plain callback.

#include "imaging/FrameSource.h"

#include <functional>

namespace imaging {

class TGIFImage;

class GifFrameSource : public FrameSource {
public:
    explicit GifFrameSource(TGIFImage& image) : image_(image) {}

    int frameCount() const override;
    QSize logicalScreen() const override;
    AnimationFrame frame(int index) const override;
    int currentIndex() const override;
    std::optional<QRgb> background() const override;
    bool transparent() const override;
    bool empty() const;

    // Calls onChange after every read or assignment of the image; null unbinds.
    void bindChange(std::function<void()> onChange);
    // Copies source into the image (which then notifies).
    void assignFrom(const TGIFImage& source);

private:
    TGIFImage& image_;
};

} // namespace imaging
