#pragma once
// A small lamp: one of six LED shapes whose face shows the on or the off colour,
// steady or blinking while on. The shapes are 16-colour pictures with a lime face
// and a silver background; loading recolours them by flood fill, the face to the
// on and off colours and, for the plain shapes, the background to BorderColor.
// A blinking lamp owns exactly one platform timer.

#include "platform/Clock.h"
#include "skin/Colors.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class TlxALed : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int TrueColor READ TrueColor WRITE setTrueColor)
    Q_PROPERTY(int FalseColor READ FalseColor WRITE setFalseColor)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(bool Blink READ Blink WRITE setBlink)
    Q_PROPERTY(bool Bordered READ Bordered WRITE setBordered)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(TLEDStyle LEDStyle READ LEDStyle WRITE setLEDStyle)

public:
    enum TLEDStyle { LEDSmall, LEDLarge, LEDSqSmall, LEDSqLarge, LEDVertical, LEDHorizontal };
    Q_ENUM(TLEDStyle)

    explicit TlxALed(QWidget* parent = nullptr);
    ~TlxALed() override;

    skin::TColor TrueColor() const { return trueColor_; }
    void setTrueColor(skin::TColor c);
    skin::TColor FalseColor() const { return falseColor_; }
    void setFalseColor(skin::TColor c);
    skin::TColor BorderColor() const { return borderColor_; }
    void setBorderColor(skin::TColor c);
    bool Blink() const { return blink_; }
    void setBlink(bool on);
    bool Bordered() const { return bordered_; }
    void setBordered(bool on);
    bool Value() const { return value_; }
    void setValue(bool on);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    TLEDStyle LEDStyle() const { return style_; }
    void setLEDStyle(TLEDStyle style);

    // Fired on every blink step, after the lamp flipped.
    std::function<void(QObject* Sender)> OnTimer;
    std::function<void(QObject* Sender)> OnMouseEnter;
    std::function<void(QObject* Sender)> OnMouseLeave;

    // The two recoloured pictures and which one the lamp shows.
    const QImage& onBitmap() const { return onBitmap_; }
    const QImage& offBitmap() const { return offBitmap_; }
    bool showsOn() const { return showsOn_; }
    bool blinking() const { return static_cast<bool>(blinkTimer_); }
    // The resource name of the shape in use ("BSQLG", "NVT", ...).
    QString resourceName() const;

    // The lamp's pixels as painted.
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void loadBitmaps();
    void startBlinking();
    void stopBlinking();
    void blinkStep();
    void show(bool on);

    skin::TColor trueColor_ = skin::clLime;
    skin::TColor falseColor_ = 0x00C0C0C0;
    skin::TColor borderColor_ = skin::clBtnFace;
    bool blink_ = true;
    bool bordered_ = true;
    bool value_ = false;
    int interval_ = 1000;
    TLEDStyle style_ = LEDSmall;

    QImage onBitmap_;
    QImage offBitmap_;
    bool showsOn_ = false;
    std::unique_ptr<platform::Timer> blinkTimer_;
};
