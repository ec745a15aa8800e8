#include "imaging/TGifAnimator.h"

#include "imaging/BitmapHelpers.h"
#include "imaging/GifFrameSource.h"
#include "imaging/TGIFImage.h"
#include "imaging/TThreadedTimer.h"

#include <QPainter>

#include <mutex>

TGifAnimator::TGifAnimator(QWidget* parent, std::shared_ptr<imaging::TimerSleeper> sleeper)
    : TAnimatedImageControl(parent), image_(std::make_unique<imaging::TGIFImage>()),
      source_(std::make_unique<imaging::GifFrameSource>(*image_)),
      timer_(new TThreadedTimer(this, std::move(sleeper)))
{
    source_->bindChange([this] { HandleImageChange(); });
    // Animate stays off: the timer has no tick handler and its thread stays parked.
}

TGifAnimator::~TGifAnimator()
{
    destroying_ = true;
    onStart_ = onStop_ = onChange_ = onFrameChanged_ = nullptr;
    setAnimate(false);
    // Ending the timer first stops its thread and withdraws a tick it has already
    // handed to the UI thread, so no step runs against what is freed below.
    delete timer_;
    timer_ = nullptr;
    composer_.reset();
    source_->bindChange(nullptr);
}

void TGifAnimator::setAnimate(bool on)
{
    if (on == animate_)
        return;
    if (on) {
        timer_->setOnTimer([this](QObject*) { StepFrame(); });
        timer_->setEnabled(true);
        animate_ = timer_->Enabled();
        NotifyStart();
    } else {
        timer_->setEnabled(false);
        timer_->setOnTimer(nullptr);
        animate_ = false;
        NotifyStop();
        RefreshPicture();
    }
}

void TGifAnimator::setFrameIndex(int index)
{
    if (index == frameIndex_ || index < 0 || index >= source_->frameCount())
        return;
    {
        std::lock_guard lock(DrawLock);
        frameIndex_ = index;
        timer_->setInterval(CurrentFrameDelay());
    }
    NotifyFrameChanged();
    RefreshPicture();
}

void TGifAnimator::setImage(const imaging::TGIFImage& source)
{
    std::lock_guard lock(DrawLock);
    source_->assignFrom(source); // raises the image's change notification
}

void TGifAnimator::setAndRepaint(bool& field, bool value)
{
    if (field == value)
        return;
    {
        std::lock_guard lock(DrawLock);
        field = value;
    }
    RefreshPicture();
    if (animate_)
        RedrawNow();
}

void TGifAnimator::setCenter(bool on) { setAndRepaint(center_, on); }
void TGifAnimator::setStretch(bool on) { setAndRepaint(stretch_, on); }
void TGifAnimator::setTransparent(bool on) { setAndRepaint(transparent_, on); }

void TGifAnimator::setAsyncDrawing(bool on)
{
    if (on == asyncDrawing_)
        return;
    std::lock_guard lock(DrawLock);
    timer_->setSyncEvent(!on);
    asyncDrawing_ = on;
}

void TGifAnimator::setAutoSize(bool on)
{
    autoSize_ = on;
    AdjustSize();
}

std::uint32_t TGifAnimator::CurrentFrameDelay() const
{
    return imaging::clampedFrameDelay(*source_, frameIndex_);
}

void TGifAnimator::HandleImageChange()
{
    {
        std::lock_guard lock(DrawLock);
        composer_.reset();
        frameIndex_ = source_->currentIndex();
        if (frameIndex_ >= 0 && source_->frameCount() >= 1)
            timer_->setInterval(CurrentFrameDelay());
    }
    RefreshPicture();
    NotifyChange();
}

void TGifAnimator::RefreshPicture()
{
    if (destroying_)
        return;
    AdjustSize();
    if (!PaintingNow())
        update();
}

void TGifAnimator::AdjustSize()
{
    if (!autoSize_ || source_->empty())
        return;
    const QSize screen = source_->logicalScreen();
    resize(screen);
}

void TGifAnimator::StepFrame()
{
    if (isHidden() || source_->frameCount() < 2 || !parentWidget())
        return;
    std::unique_lock lock(DrawLock);
    const int count = source_->frameCount();
    frameIndex_ = frameIndex_ < count - 1 ? frameIndex_ + 1 : 0;
    const bool stop = !loop_ && frameIndex_ == 0;

    if (asyncDrawing_) {
        // On the timer's thread: the frame state is set under the lock; what must
        // run on the UI thread is handed over after it is released, so the UI
        // thread never waits for the lock while this thread waits for the UI.
        timer_->setInterval(CurrentFrameDelay());
        lock.unlock();
        if (onFrameChanged_)
            timer_->SyncCall([this] { NotifyFrameChanged(); });
        RedrawNow();
        if (stop)
            timer_->SyncCall([this] { StopAtEnd(); });
        return;
    }

    struct IntervalUpdate {
        TGifAnimator* self;
        // Also when a handler raised: the next tick keeps the frame's own delay.
        ~IntervalUpdate()
        {
            const int i = self->frameIndex_;
            if (i >= 0 && i < self->source_->frameCount())
                self->timer_->setInterval(self->CurrentFrameDelay());
        }
    };
    {
        IntervalUpdate update{this};
        NotifyFrameChanged();
        RedrawNow();
    }
    if (stop)
        StopAtEnd();
}

void TGifAnimator::StopAtEnd() { setAnimate(false); }

void TGifAnimator::Paint(QPainter& canvas)
{
    // No design-time frame: there is no form designer.
    PaintPicture(canvas);
}

void TGifAnimator::DrawPicture(QPainter& canvas)
{
    if (source_->transparent() || source_->empty())
        CopyParentBackground(canvas);
    const QSize screen = source_->logicalScreen();
    if (source_->empty() || screen.width() < 1 || screen.height() < 1)
        return;

    // Composing and drawing under the lock: the picture is never drawn while a
    // tick on another thread rebuilds it.
    std::lock_guard lock(DrawLock);
    const imaging::ComposedFrame composed =
        composer_.compose(*source_, frameIndex_, palette().color(QPalette::Base).rgb());
    if (!composed.bitmap)
        return;
    const QImage& bitmap = *composed.bitmap;
    QRect dest(0, 0, bitmap.width(), bitmap.height());
    if (stretch_)
        dest = rect();
    else if (center_)
        dest.moveTo((width() - bitmap.width()) / 2, (height() - bitmap.height()) / 2);

    if (composed.transparent && transparent_)
        imaging::DrawBitmapRectTransparent(canvas, dest.left(), dest.top(), dest.width(),
                                           dest.height(), bitmap, bitmap.rect(),
                                           imaging::rgbToColor(*composed.transparent));
    else
        canvas.drawImage(dest, bitmap);
}
