#pragma once
// A graphic control that paints its picture through an off-screen image and
// guards its picture state with a lock, for pictures that change on a timer.
// Descendants draw the picture itself in DrawPicture.

#include <QImage>
#include <QWidget>

#include <mutex>

class QPainter;

class TAnimatedImageControl : public QWidget {
    Q_OBJECT

public:
    explicit TAnimatedImageControl(QWidget* parent = nullptr);
    ~TAnimatedImageControl() override;

    // The picture state lock; re-entrant on one thread.
    void LockDrawing() { DrawLock.lock(); }
    void UnlockDrawing() { DrawLock.unlock(); }
    bool PaintingNow() const { return paintingNow_; }
    bool InBufferedPaint() const { return inBufferedPaint_; }

    // Repaints at once; from another thread, asks the UI thread to.
    void RedrawNow();
    // What one paint puts on the screen: the control's client area, see-through
    // where the parent is meant to show.
    QImage renderBuffered();

    // The fill colour: the parent's (the colour is not the control's own).
    QColor Color() const;

protected:
    virtual void DrawPicture(QPainter& canvas) = 0;
    virtual void Paint(QPainter& canvas);
    void PaintPicture(QPainter& canvas);
    // Palette-based displays do not exist here; there is never a palette to realise.
    bool ApplyPaletteChange() const { return false; }
    // Whoever draws over what lies under the control leaves it see-through: the
    // window system composes the parent and lower siblings beneath.
    static void CopyParentBackground(QPainter& canvas);

    void paintEvent(QPaintEvent* event) override;

    std::recursive_mutex DrawLock;

private:
    bool paintingNow_ = false;
    bool inBufferedPaint_ = false;
};
