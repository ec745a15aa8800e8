#pragma once
// Shows a multi-frame GIF and steps through its frames on a TThreadedTimer, each
// frame for its own delay (kept within 50 ms to 10 s). The consoles show their
// bind-in-progress animation with it.
//
// Frames are composed as the GIF's disposal methods leave the screen, reusing the
// previous picture when stepping forward by one. With Loop off the animation
// stops after the last frame, back on the first, and fires OnStop once.

#include "imaging/TAnimatedImageControl.h"
#include "imaging/FrameComposer.h"
#include "imaging/TimerSleeper.h"

#include <functional>
#include <memory>

class TThreadedTimer;

namespace imaging {
class GifFrameSource;
class TGIFImage;
} // namespace imaging

class TGifAnimator : public TAnimatedImageControl {
    Q_OBJECT
    Q_PROPERTY(bool Animate READ Animate WRITE setAnimate)
    Q_PROPERTY(bool AsyncDrawing READ AsyncDrawing WRITE setAsyncDrawing)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(int FrameIndex READ FrameIndex WRITE setFrameIndex)
    Q_PROPERTY(bool Loop READ Loop WRITE setLoop)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // sleeper: how the timer's thread waits; tests hand one in.
    explicit TGifAnimator(QWidget* parent = nullptr,
                          std::shared_ptr<imaging::TimerSleeper> sleeper = {});
    ~TGifAnimator() override;

    bool Animate() const { return animate_; }
    void setAnimate(bool on);
    bool AsyncDrawing() const { return asyncDrawing_; }
    void setAsyncDrawing(bool on);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool Center() const { return center_; }
    void setCenter(bool on);
    int FrameIndex() const { return frameIndex_; }
    void setFrameIndex(int index);
    bool Loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);

    // The owned image; changing it (reading, assigning) resets the animation.
    imaging::TGIFImage& Image() { return *image_; }
    const imaging::TGIFImage& Image() const { return *image_; }
    // Copies source into the owned image.
    void setImage(const imaging::TGIFImage& source);

    void setOnStart(TNotifyEvent e) { onStart_ = std::move(e); }
    void setOnStop(TNotifyEvent e) { onStop_ = std::move(e); }
    void setOnChange(TNotifyEvent e) { onChange_ = std::move(e); }
    void setOnFrameChanged(TNotifyEvent e) { onFrameChanged_ = std::move(e); }

    // The current frame's delay as the timer's interval; 0 when it must not tick.
    std::uint32_t CurrentFrameDelay() const;
    TThreadedTimer& timer() const { return *timer_; }
    // The frame cache, for tests.
    const imaging::FrameComposer& composer() const { return composer_; }

protected:
    void DrawPicture(QPainter& canvas) override;
    void Paint(QPainter& canvas) override;
    void AdjustSize();

private:
    void StepFrame();
    void StopAtEnd();
    void HandleImageChange();
    void RefreshPicture();
    void setAndRepaint(bool& field, bool value);
    void NotifyChange() { fire(onChange_); }
    void NotifyFrameChanged() { fire(onFrameChanged_); }
    void NotifyStart() { fire(onStart_); }
    void NotifyStop() { fire(onStop_); }
    void fire(const TNotifyEvent& e)
    {
        if (e)
            e(this);
    }

    std::unique_ptr<imaging::TGIFImage> image_;
    std::unique_ptr<imaging::GifFrameSource> source_;
    TThreadedTimer* timer_; // a child; ended first in the destructor
    imaging::FrameComposer composer_;

    bool destroying_ = false;
    bool animate_ = false;
    bool asyncDrawing_ = false;
    bool autoSize_ = true;
    bool center_ = false;
    int frameIndex_ = 0;
    bool loop_ = true;
    bool stretch_ = false;
    bool transparent_ = true;

    TNotifyEvent onStart_, onStop_, onChange_, onFrameChanged_;
};
