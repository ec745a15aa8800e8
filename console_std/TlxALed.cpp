/*
 * Builds the lamp's two pictures and keeps track of which one is painted. loadBitmaps takes the
 * baked picture for the current style and bordering, sizes the widget to it, and flood-fills the
 * face from the centre with the on and off colours; unbordered shapes also get their background
 * filled from the corner. Value, Blink and the blink timer only flip showsOn_ and repaint, while
 * the colour, style and border setters rebuild both pictures first. A timer exists only while
 * Value and Blink are both true.
 */
#include "console_std/TlxALed.h"

#include "console_std/FloodFill.h"
#include "resources/console_std/LedPictures.h"
#include "skin/BakedPicture.h"

#include <QEnterEvent>
#include <QPainter>

namespace {

struct StyleInfo {
    int width;
    int height;
    const char* name; // without the B/N prefix
};

constexpr StyleInfo kStyles[] = {
    {16, 16, "SM"}, {22, 22, "LG"}, {16, 16, "SQSM"}, {22, 22, "SQLG"}, {16, 22, "VT"}, {22, 16, "HZ"},
};
// style_ indexes kStyles directly, so every enum value needs its own row here.
static_assert(std::size(kStyles) == TlxALed::LEDHorizontal + 1);

// Sets alpha to 0xFF so the fill colour is opaque in the RGB32 pictures.
QRgb opaque(skin::TColor c) { return 0xFF000000u | skin::colorToRgb(c); }

} // namespace

TlxALed::TlxALed(QWidget* parent) : QWidget(parent)
{
    resize(16, 16);
    loadBitmaps();
}

TlxALed::~TlxALed() { stopBlinking(); }

QString TlxALed::resourceName() const
{
    // For example, a bordered LEDSqLarge gives "B" + "SQLG" = "BSQLG".
    return QLatin1String(bordered_ ? "B" : "N") + QLatin1String(kStyles[style_].name);
}

void TlxALed::loadBitmaps()
{
    const StyleInfo& s = kStyles[style_];
    resize(s.width, s.height);
    const QImage picture = baked::find(baked::ledPictures(), resourceName()).convertToFormat(QImage::Format_RGB32);
    onBitmap_ = picture;
    offBitmap_ = picture;
    // For the 16x22 vertical shape this is (8, 11), inside the face.
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    floodFillSurface(onBitmap_, centre, ledpictures::kFace, opaque(trueColor_));
    floodFillSurface(offBitmap_, centre, ledpictures::kFace, opaque(falseColor_));
    // Bordered shapes keep their background as baked.
    if (!bordered_) {
        floodFillSurface(onBitmap_, {0, 0}, ledpictures::kBackground, opaque(borderColor_));
        floodFillSurface(offBitmap_, {0, 0}, ledpictures::kBackground, opaque(borderColor_));
    }
}

void TlxALed::show(bool on)
{
    showsOn_ = on;
    update();
}

void TlxALed::setValue(bool on)
{
    if (on == value_)
        return;
    value_ = on;
    if (on) {
        show(true);
        if (blink_)
            startBlinking();
    } else {
        stopBlinking();
        show(false);
    }
}

void TlxALed::startBlinking()
{
    if (blinkTimer_)
        return;
    // The lamp starts lit, so the first timer step turns it off.
    showsOn_ = true;
    blinkTimer_ = std::make_unique<platform::Timer>();
    // A negative interval is clamped to 0.
    blinkTimer_->setInterval(static_cast<std::uint32_t>(std::max(interval_, 0)));
    blinkTimer_->setOnTimer([this] { blinkStep(); });
}

void TlxALed::stopBlinking() { blinkTimer_.reset(); }

void TlxALed::blinkStep()
{
    show(!showsOn_);
    if (OnTimer)
        OnTimer(this);
}

void TlxALed::setBlink(bool on)
{
    if (on == blink_)
        return;
    // Shows the steady state before the change, so a lamp stopped mid-blink while off lights again
    // if its value is true.
    show(value_);
    blink_ = on;
    if (blink_ && value_)
        startBlinking();
    else
        stopBlinking();
}

namespace {
// A colour change while blinking restarts the blink with the new pictures.
template <class Store> void recolour(TlxALed& led, skin::TColor& field, skin::TColor c, Store reload)
{
    if (field == c)
        return;
    // Turning blink off and back on drops the old timer and starts a fresh one, lit, with the new
    // pictures.
    const bool wasBlinking = led.Blink();
    if (wasBlinking)
        led.setBlink(false);
    field = c;
    reload();
    led.setBlink(wasBlinking);
    led.update();
}
} // namespace

void TlxALed::setTrueColor(skin::TColor c) { recolour(*this, trueColor_, c, [this] { loadBitmaps(); }); }
void TlxALed::setFalseColor(skin::TColor c) { recolour(*this, falseColor_, c, [this] { loadBitmaps(); }); }
void TlxALed::setBorderColor(skin::TColor c) { recolour(*this, borderColor_, c, [this] { loadBitmaps(); }); }

void TlxALed::setLEDStyle(TLEDStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    loadBitmaps();
    update();
}

void TlxALed::setBordered(bool on)
{
    if (on == bordered_)
        return;
    bordered_ = on;
    loadBitmaps();
    update();
}

void TlxALed::setInterval(int ms)
{
    interval_ = ms;
    if (blinkTimer_)
        blinkTimer_->setInterval(static_cast<std::uint32_t>(std::max(ms, 0)));
}

QImage TlxALed::picture() const
{
    // Stretched to the widget size, as paintEvent draws it into rect().
    return (showsOn_ ? onBitmap_ : offBitmap_).scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void TlxALed::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), showsOn_ ? onBitmap_ : offBitmap_);
}

void TlxALed::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TlxALed::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
