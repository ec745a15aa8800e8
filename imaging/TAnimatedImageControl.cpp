#include "imaging/TAnimatedImageControl.h"

#include "imaging/ImagingLog.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

TAnimatedImageControl::TAnimatedImageControl(QWidget* parent) : QWidget(parent)
{
    resize(105, 105);
}

TAnimatedImageControl::~TAnimatedImageControl() = default;

QColor TAnimatedImageControl::Color() const
{
    const QWidget* p = parentWidget();
    return (p ? p->palette() : palette()).color(QPalette::Window);
}

void TAnimatedImageControl::RedrawNow()
{
    if (QThread::currentThread() == thread()) {
        repaint();
        return;
    }
    // Widgets paint only on their own thread; the call is dropped with the control.
    QMetaObject::invokeMethod(this, [this] { repaint(); }, Qt::QueuedConnection);
}

void TAnimatedImageControl::CopyParentBackground(QPainter& canvas)
{
    const auto mode = canvas.compositionMode();
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    const QPaintDevice* d = canvas.device();
    canvas.fillRect(QRect(0, 0, d->width(), d->height()), Qt::transparent);
    canvas.setCompositionMode(mode);
}

void TAnimatedImageControl::Paint(QPainter& canvas) { PaintPicture(canvas); }

namespace {

// Sets a flag for a scope and puts the old value back on every way out.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace

void TAnimatedImageControl::PaintPicture(QPainter& canvas)
{
    canvas.fillRect(rect(), Color());
    FlagScope painting(paintingNow_, true);
    DrawPicture(canvas);
}

QImage TAnimatedImageControl::renderBuffered()
{
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    {
        FlagScope buffered(inBufferedPaint_, true);
        QPainter canvas(&buffer);
        Paint(canvas);
    }
    return buffer;
}

void TAnimatedImageControl::paintEvent(QPaintEvent*)
{
    // An exception must not unwind through the event loop; the picture is
    // simply not shown this time.
    QImage buffer;
    try {
        buffer = renderBuffered();
    } catch (const std::exception& e) {
        qCWarning(imaging::lcImaging, "Animation not painted: %s", e.what());
        return;
    }
    QPainter screen(this);
    screen.drawImage(0, 0, buffer);
}
