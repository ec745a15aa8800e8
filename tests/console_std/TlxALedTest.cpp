/*
 * Checks the TlxALed widget against its baked LED pictures, its recolouring, the flood fill it
 * uses, and its blinking. The fixture installs a virtual clock for each test, so the lamp's timer
 * fires only when a test calls clock.runFor, and activeTimers shows whether a blink timer is
 * running. The picture tests read raw pictures with baked::find and compare them with the widget's
 * onBitmap, offBitmap and picture. The behaviour tests step the clock by one interval at a time
 * and check the shown state between steps.
 */
#include "console_std/TlxALed.h"
#include "console_std/FloodFill.h"
#include "platform/VirtualClock.h"
#include "resources/console_std/LedPictures.h"
#include "skin/BakedPicture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Opaque ARGB values. The raw pictures paint the face lime and the background silver, and the
// first test checks exactly this, so the later tests can find the face by counting lime pixels.
constexpr QRgb kLime = 0xFF00FF00, kSilver = 0xFFC0C0C0, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Counts exact pixel matches, which measures the area of a face or background in pixels.
int count(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

// Samples the face: for a 16x16 picture this is pixel (8,8); for 16x22 it is (8,11).
QRgb centre(const QImage& img) { return img.pixel(img.width() / 2, img.height() / 2); }

// The ScopedClock keeps this clock installed for the test's lifetime, so a timer started by a
// TlxALed runs on virtual time and stops with the fixture.
struct LedFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock scoped{clock};
};

using TlxALedPictures = LedFixture;
using TlxALedBehaviour = LedFixture;

TEST_F(TlxALedPictures, EveryShapeHasItsSizeSixteenColoursAFaceAtTheCentreAndBackgroundAtTheCorner)
{
    struct Case {
        TlxALed::TLEDStyle style;
        QSize size;
        const char* bordered;
        const char* plain;
    };
    const Case cases[] = {
        {TlxALed::LEDSmall, {16, 16}, "BSM", "NSM"},       {TlxALed::LEDLarge, {22, 22}, "BLG", "NLG"},
        {TlxALed::LEDSqSmall, {16, 16}, "BSQSM", "NSQSM"}, {TlxALed::LEDSqLarge, {22, 22}, "BSQLG", "NSQLG"},
        {TlxALed::LEDVertical, {16, 22}, "BVT", "NVT"},    {TlxALed::LEDHorizontal, {22, 16}, "BHZ", "NHZ"},
    };
    // The folder is relative to the working directory; each picture is saved scaled 8 times (16x16
    // becomes 128x128) for viewing, and the result of save is not checked.
    QDir().mkpath(QStringLiteral("led_pictures"));
    for (const Case& c : cases) {
        for (const char* name : {c.bordered, c.plain}) {
            const QImage raw = baked::find(baked::ledPictures(), QString::fromLatin1(name));
            ASSERT_FALSE(raw.isNull()) << name;
            EXPECT_EQ(raw.size(), c.size) << name;
            // For non-indexed formats colorCount is 0, so this bounds only palette pictures.
            EXPECT_LE(raw.colorCount(), 16) << name;
            const QImage rgb = raw.convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(centre(rgb), kLime) << name;
            EXPECT_EQ(rgb.pixel(0, 0), kSilver) << name;
            rgb.scaled(rgb.size() * 8).save(QStringLiteral("led_pictures/%1.png").arg(QLatin1String(name)));
        }
        TlxALed led;
        led.setBordered(true);
        led.setLEDStyle(c.style);
        EXPECT_EQ(led.resourceName(), QLatin1String(c.bordered));
        EXPECT_EQ(led.size(), c.size);
        led.setBordered(false);
        EXPECT_EQ(led.resourceName(), QLatin1String(c.plain));
    }
    // Names outside the known set, including a size code without its B or N prefix, yield a null
    // image.
    EXPECT_TRUE(baked::find(baked::ledPictures(), QStringLiteral("BXX")).isNull());
    EXPECT_TRUE(baked::find(baked::ledPictures(), QStringLiteral("SM")).isNull());
}

TEST_F(TlxALedPictures, RecolouringFillsTheWholeFaceAndOnlyThePlainShapesBackground)
{
    // Only the face's area is taken from the raw picture; the colours come from the widget's
    // bitmaps.
    for (const bool bordered : {true, false}) {
        TlxALed led;
        led.setLEDStyle(TlxALed::LEDSqLarge);
        led.setBordered(bordered);
        led.setTrueColor(skin::clRed);
        led.setFalseColor(skin::clBlue);
        // The colour is in 0x00BBGGRR order, so 0x00123456 gives red 0x56, green 0x34, blue 0x12,
        // that is 0xFF563412 as a QRgb.
        led.setBorderColor(0x00123456);
        const QImage raw = baked::find(baked::ledPictures(), led.resourceName()).convertToFormat(QImage::Format_RGB32);
        const int face = count(raw, kLime);
        EXPECT_EQ(count(led.onBitmap(), kRed), face) << bordered;
        EXPECT_EQ(count(led.offBitmap(), kBlue), face) << bordered;
        EXPECT_EQ(count(led.onBitmap(), kLime), 0) << bordered;
        const QRgb corner = led.onBitmap().pixel(0, 0);
        if (bordered) {
            EXPECT_EQ(corner, kSilver);
        } else {
            EXPECT_EQ(corner, 0xFF563412u); // $00BBGGRR
            // In the plain shape every silver background pixel is recoloured, none left over.
            EXPECT_EQ(count(led.offBitmap(), kSilver), 0);
        }
    }
}

TEST_F(TlxALedPictures, TheVerticalAndHorizontalShapesSetTheirSizeWhateverWasSetBefore)
{
    TlxALed led;
    // A size set earlier is overridden: these two styles force their fixed picture size.
    led.resize(40, 5);
    led.setLEDStyle(TlxALed::LEDVertical);
    EXPECT_EQ(led.size(), QSize(16, 22));
    led.resize(3, 3);
    led.setLEDStyle(TlxALed::LEDHorizontal);
    EXPECT_EQ(led.size(), QSize(22, 16));
}

TEST_F(TlxALedPictures, FloodFillStopsAtOtherColoursAndLeavesAFillOfTheSameColourAlone)
{
    // A 5x3 lime image with a black column at x = 2, leaving a 2x3 lime region on each side.
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(kLime);
    for (int y = 0; y < 3; ++y)
        img.setPixel(2, y, 0xFF000000); // a wall down the middle
    floodFillSurface(img, {0, 1}, kLime, kRed);
    // Only the left region is filled: 2 columns times 3 rows gives 6 red pixels.
    EXPECT_EQ(count(img, kRed), 6);
    EXPECT_EQ(img.pixel(4, 1), kLime);
    // Replacing a colour with itself must leave the image alone and still return.
    floodFillSurface(img, {4, 1}, kLime, kLime); // no change, and it ends
    floodFillSurface(img, {9, 9}, kLime, kBlue); // outside: nothing
    // (2,0) lies on the black wall, which is not the surface colour, so no fill starts.
    floodFillSurface(img, {2, 0}, kLime, kBlue); // the start is no surface pixel
    EXPECT_EQ(count(img, kBlue), 0);
}

TEST_F(TlxALedBehaviour, SteadyAndBlinkingLamps)
{
    struct Case {
        bool blink;
        bool expectTimer;
    };
    // Steady first, then blinking, both with a 300 ms interval.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        TlxALed led;
        led.setBlink(c.blink);
        led.setInterval(300);
        int steps = 0;
        led.OnTimer = [&steps](QObject*) { ++steps; };
        EXPECT_FALSE(led.showsOn());
        led.setValue(true);
        EXPECT_TRUE(led.showsOn()) << c.blink;
        EXPECT_EQ(led.blinking(), c.expectTimer);
        EXPECT_EQ(clock.activeTimers(), c.expectTimer ? 1u : 0u);
        // One interval later the blinking lamp has toggled off and OnTimer ran once; the steady
        // lamp stays on.
        clock.runFor(300);
        EXPECT_EQ(led.showsOn(), !c.blink);
        EXPECT_EQ(steps, c.blink ? 1 : 0);
        clock.runFor(300);
        EXPECT_TRUE(led.showsOn());
        // Turning the value off stops any timer and shows the off picture.
        led.setValue(false);
        EXPECT_FALSE(led.showsOn());
        EXPECT_FALSE(led.blinking());
        EXPECT_EQ(clock.activeTimers(), 0u);
        EXPECT_EQ(centre(led.picture()), centre(led.offBitmap()));
    }
}

TEST_F(TlxALedBehaviour, SettingTheSameValueAgainNeitherRestartsNorRepaints)
{
    TlxALed led;
    led.setInterval(100);
    // setBlink is never called here, yet the lamp blinks, so blinking is the default this test
    // relies on.
    led.setValue(true);
    clock.runFor(100); // blinked to off
    ASSERT_FALSE(led.showsOn());
    led.setValue(true);
    EXPECT_FALSE(led.showsOn()); // not repainted on, not restarted
    EXPECT_EQ(clock.activeTimers(), 1u);
    clock.runFor(100);
    EXPECT_TRUE(led.showsOn()); // the same period goes on
    led.setValue(false);
    led.setValue(false);
    // A second false after the first leaves no timer behind.
    EXPECT_EQ(clock.activeTimers(), 0u);
}

TEST_F(TlxALedBehaviour, AColourChangeWhileBlinkingRestartsWithOneTimerAndTheNewColour)
{
    TlxALed led;
    led.setInterval(100);
    led.setValue(true);
    clock.runFor(100);
    ASSERT_FALSE(led.showsOn());
    // A colour change while blinking restarts the blink on the on phase with the new colour.
    led.setTrueColor(skin::clRed);
    EXPECT_TRUE(led.Blink());
    EXPECT_TRUE(led.blinking());
    EXPECT_EQ(clock.activeTimers(), 1u);
    EXPECT_TRUE(led.showsOn()); // blinking starts again from on
    EXPECT_EQ(centre(led.picture()), kRed);
    // Blink switched off while on: the lamp stays on, steady.
    led.setBlink(false);
    EXPECT_FALSE(led.blinking());
    EXPECT_TRUE(led.showsOn());
    led.setBlink(true);
    EXPECT_TRUE(led.blinking());
    // Retiming a running blink.
    led.setInterval(40);
    clock.runFor(40);
    EXPECT_FALSE(led.showsOn());
}

} // namespace
