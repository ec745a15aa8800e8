#pragma once
// A frame source built from plain pictures, for composing without a GIF.

#include "imaging/FrameSource.h"

#include <QColor>
#include <QImage>

#include <vector>

struct SyntheticFrames : imaging::FrameSource {
    QSize screen{8, 8};
    std::vector<imaging::AnimationFrame> frames;
    int current = 0;
    std::optional<QRgb> bg;
    mutable int framesRead = 0;

    // A frame of one colour with a see-through border of key when key is given.
    void add(QRect r, QRgb colour, int disposal, std::optional<QRgb> key = std::nullopt,
             int delayMs = 100)
    {
        QImage img(r.size(), QImage::Format_RGB32);
        img.fill(colour);
        if (key) {
            for (int x = 0; x < img.width(); ++x) {
                img.setPixel(x, 0, *key);
                img.setPixel(x, img.height() - 1, *key);
            }
        }
        frames.push_back({img, r.topLeft(), key, disposal, delayMs});
    }

    int frameCount() const override { return static_cast<int>(frames.size()); }
    QSize logicalScreen() const override { return screen; }
    imaging::AnimationFrame frame(int i) const override
    {
        ++framesRead;
        return frames.at(static_cast<std::size_t>(i));
    }
    int currentIndex() const override { return current; }
    std::optional<QRgb> background() const override { return bg; }
    bool transparent() const override
    {
        for (const auto& f : frames)
            if (f.transparent)
                return true;
        return false;
    }
};
