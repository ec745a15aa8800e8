#pragma once
// Builds the picture of one animation frame as the GIF's disposal methods leave
// the logical screen, keeping the last result so that stepping to the next frame
// only draws that frame over it.
//
// The picture is opaque (RGB32) with a key colour that marks see-through pixels:
// the fill and every frame's transparent pixels take the brush colour, which is
// the current frame's transparent colour when it has one. Disposal values 4 to 7
// are undefined in GIF and act as 0 (leave the frame in place).

#include "imaging/FrameSource.h"

#include <QImage>
#include <QRgb>

#include <optional>

namespace imaging {

struct ComposedFrame {
    const QImage* bitmap = nullptr;  // owned by the composer, valid until its next use
    std::optional<QRgb> transparent; // the key colour of see-through pixels
};

class FrameComposer {
public:
    // windowColor: the fill when the image gives neither a transparent nor a
    // background colour.
    ComposedFrame compose(const FrameSource& source, int index, QRgb windowColor);
    // Drops the kept picture (the image changed).
    void reset();
    int cacheIndex() const { return cacheIndex_; }
    // How many frames the last compose drew (for tests of the cache).
    int framesDrawn() const { return framesDrawn_; }

private:
    void drawFrame(QImage& target, const AnimationFrame& f);

    QImage cache_;
    int cacheIndex_ = -1;
    std::optional<QRgb> cacheTrans_;
    QRgb cacheBrush_ = 0;
    int framesDrawn_ = 0;
};

// Disposal as the composer acts on it: the values GIF leaves undefined act as 0.
int effectiveDisposal(int disposal);

} // namespace imaging
