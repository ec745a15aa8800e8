#include "imaging/FrameComposer.h"

#include "imaging/BitmapHelpers.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace imaging {
namespace {

QRect frameRect(const AnimationFrame& f) { return QRect(f.origin, f.bitmap.size()); }

void fillRect(QImage& target, const QRect& r, QRgb colour)
{
    QPainter p(&target);
    p.fillRect(r, QColor::fromRgb(colour | 0xFF000000u));
}

// A frame of palette indices straight onto the RGB picture: each index through
// the frame's colour table, the transparent colour left out. What the general draw
// below does for such a frame, without converting the whole frame first.
bool drawIndexed(QImage& target, const AnimationFrame& f)
{
    if (f.bitmap.format() != QImage::Format_Indexed8 || target.format() != QImage::Format_RGB32)
        return false;
    const QRect area = frameRect(f).intersected(target.rect());
    const QList<QRgb> table = f.bitmap.colorTable();
    std::array<QRgb, 256> colours{};
    std::array<bool, 256> skip{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // An index past the table draws nothing, as the general draw's padding does.
        skip[i] = i >= static_cast<std::size_t>(table.size());
        if (skip[i])
            continue;
        colours[i] = table[static_cast<qsizetype>(i)] | 0xFF000000u;
        skip[i] = f.transparent && (colours[i] & 0x00FFFFFFu) == (*f.transparent & 0x00FFFFFFu);
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* src = f.bitmap.constScanLine(y - f.origin.y()) + (area.left() - f.origin.x());
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x)
            if (!skip[src[x]])
                dst[x] = colours[src[x]];
    }
    return true;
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
    if (drawIndexed(target, f))
        return;
    // The frame's own draw: its transparent colour left out.
    QPainter p(&target);
    DrawBitmapRectTransparent(p, f.origin.x(), f.origin.y(), f.bitmap.width(), f.bitmap.height(),
                              f.bitmap, QRect(QPoint(0, 0), f.bitmap.size()),
                              f.transparent ? rgbToColor(*f.transparent) : clNone);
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

} // namespace imaging
