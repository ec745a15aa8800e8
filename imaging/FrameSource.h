#pragma once
// What composing and stepping an animation needs to know of its image. The
// animated control reads a TGIFImage through it; tests give it frames directly.

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <optional>

namespace imaging {

struct AnimationFrame {
    QImage bitmap;                   // the decoded frame, its own size
    QPoint origin;                   // where it lies on the logical screen
    std::optional<QRgb> transparent; // the colour that is not drawn, if any
    int disposal = 0;                // the GIF disposal field, 0 to 7
    int delayMs = 0;
};

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual int frameCount() const = 0;
    virtual QSize logicalScreen() const = 0;
    virtual AnimationFrame frame(int index) const = 0;
    // The image's own current frame (not the one shown), -1 for none.
    virtual int currentIndex() const = 0;
    virtual std::optional<QRgb> background() const = 0;
    // The image reports itself transparent (some frame has a transparent colour).
    virtual bool transparent() const = 0;
};

// The delay the timer waits on frame index: 0 (the timer parks) when the index is
// out of range or the image cannot animate, else the frame's delay kept within
// 50 ms to 10 s, so a 0 or tiny delay cannot spin the UI thread.
std::uint32_t clampedFrameDelay(const FrameSource& source, int index);

} // namespace imaging
