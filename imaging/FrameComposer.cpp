#include "imaging/FrameComposer.h"

#include <algorithm>

namespace imaging {
namespace {

QRect frameRect(const AnimationFrame& f) { return QRect(f.origin, f.bitmap.size()); }

bool sameColour(QRgb a, QRgb b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }

void fillRect(QImage& target, const QRect& r, QRgb colour)
{
    const QRect clipped = r.intersected(target.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        std::fill(row + clipped.left(), row + clipped.right() + 1, colour | 0xFF000000u);
    }
}

} // namespace

int effectiveDisposal(int disposal) { return disposal >= 1 && disposal <= 3 ? disposal : 0; }

std::uint32_t clampedFrameDelay(const FrameSource& source, int index)
{
    const int count = source.frameCount();
    if (index < 0 || index >= count || count < 2)
        return 0;
    return static_cast<std::uint32_t>(std::clamp(source.frame(index).delayMs, 50, 10000));
}

void FrameComposer::reset()
{
    cache_ = QImage();
    cacheIndex_ = -1;
    cacheTrans_.reset();
}

void FrameComposer::drawFrame(QImage& target, const AnimationFrame& f)
{
    ++framesDrawn_;
    const QImage src = f.bitmap.convertToFormat(QImage::Format_RGB32);
    const QRect area = frameRect(f).intersected(target.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y - f.origin.y()));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = in[x - f.origin.x()];
            if (!f.transparent || !sameColour(c, *f.transparent))
                out[x] = c | 0xFF000000u;
        }
    }
}

ComposedFrame FrameComposer::compose(const FrameSource& source, int index, QRgb windowColor)
{
    const int count = source.frameCount();
    framesDrawn_ = 0;
    if (count < 1) {
        reset();
        return {};
    }
    // Never index below the first frame, whatever the caller holds.
    index = std::clamp(index, 0, count - 1);

    const bool useCache = !cache_.isNull() && cacheIndex_ >= 0 && cacheIndex_ == index - 1 &&
                          effectiveDisposal(source.frame(cacheIndex_).disposal) != 3;
    std::optional<QRgb> trans;
    if (useCache) {
        trans = cacheTrans_;
        const AnimationFrame previous = source.frame(cacheIndex_);
        if (effectiveDisposal(previous.disposal) == 2)
            fillRect(cache_, frameRect(previous), cacheBrush_);
        drawFrame(cache_, source.frame(index));
    } else {
        const QSize screen = source.logicalScreen();
        QImage picture(screen, QImage::Format_RGB32);
        // The fill follows the image's own current frame, not the one composed.
        const int current = source.currentIndex();
        const std::optional<QRgb> currentTrans =
            current >= 0 && current < count ? source.frame(current).transparent : std::nullopt;
        QRgb brush = windowColor;
        if (currentTrans) {
            trans = currentTrans;
            brush = *currentTrans;
        } else if (source.background() && source.transparent()) {
            brush = *source.background();
        }
        picture.fill(brush | 0xFF000000u);

        // Start from the latest frame at or below index that hides all before it:
        // a full-screen frame that is opaque, or one cleared to the background.
        int start = index;
        while (start > 0) {
            const AnimationFrame f = source.frame(start);
            if (f.bitmap.size() == screen &&
                (!f.transparent || (effectiveDisposal(f.disposal) == 2 && start < index)))
                break;
            --start;
        }
        for (int i = start; i < index; ++i) {
            const AnimationFrame f = source.frame(i);
            switch (effectiveDisposal(f.disposal)) {
            case 0:
            case 1:
                drawFrame(picture, f);
                break;
            case 2:
                if (i != start)
                    fillRect(picture, frameRect(f), brush);
                break;
            default: // restore to previous: as if never drawn
                break;
            }
        }
        drawFrame(picture, source.frame(index));
        cache_ = std::move(picture);
        cacheBrush_ = brush;
    }
    cacheIndex_ = index;
    cacheTrans_ = trans;
    return {&cache_, trans};
}

QImage keyedImage(const QImage& picture, QRgb key)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (sameColour(row[x], key))
                row[x] = 0;
    }
    return out;
}

} // namespace imaging
