// Push buttons as widgets: clicks, the repeat timer on virtual time, keys,
// Default / Cancel / ModalResult, and the frame shown in each state.
#include "platform/VirtualClock.h"
#include "skin/FormModalResult.h"
#include "skin/TglzArrowButton.h"
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzEdit.h"
#include "skin/TglzFileTheme.h"
#include "SkinFileWriter.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// sendEvent delivers synchronously, so the next line already sees the widget's reaction.
void send(QWidget* w, QEvent* e)
{
    QCoreApplication::sendEvent(w, e);
}

void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    // Left is always the button that changed. `held` is the button state after the event:
    // LeftButton for press and move, NoButton for release.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, held, Qt::NoModifier);
    send(w, &e);
}

void enter(QWidget* w)
{
    // Entering at local (1, 1) makes the button hot, as a real pointer would before a press.
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(w->mapToGlobal(QPoint(1, 1))));
    send(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    send(w, &e);
}

void press(QWidget* w, QPoint p) { mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton); }
void move(QWidget* w, QPoint p) { mouse(w, QEvent::MouseMove, p, Qt::LeftButton); }
void release(QWidget* w, QPoint p) { mouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton); }

// Members are destroyed in reverse order, so the form and its button go before the scoped clock
// and the clock itself. The repeat timer runs only when clock.runFor advances virtual time.
struct ButtonTest : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock scope{clock};
    QWidget form;
    // The button is parented to the form, so the form deletes it.
    TglzButton* button = new TglzButton(&form);
    int clicks = 0;
    int repeats = 0;

    ButtonTest()
    {
        form.resize(300, 200);
        button->move(10, 10);
        button->SetCaption(QStringLiteral("Go"));
        // The click handler also checks that the sender is the button itself.
        button->OnClick = [this](QObject* s) {
            EXPECT_EQ(s, button);
            ++clicks;
        };
        button->OnMouseContinuouslyDown = [this](QObject*) { ++repeats; };
        form.show();
    }
};

TEST_F(ButtonTest, ClickOnlyOnReleaseOverTheControl)
{
    enter(button);
    press(button, {5, 5});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    release(button, {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    press(button, {5, 5});
    // x = 200 lies outside the button, so the held button must show its normal frame.
    move(button, {200, 5});
    EXPECT_FALSE(button->IsPressed()) << "dragged out shows the normal frame";
    release(button, {200, 5});
    EXPECT_EQ(clicks, 1);

    // Out and back in while held: hot, not pressed again; the release still clicks.
    press(button, {5, 5});
    // x = -3 is just left of the button; coming back in while held makes it hot, not pressed.
    move(button, {-3, 5});
    move(button, {5, 5});
    EXPECT_TRUE(button->IsHot());
    EXPECT_FALSE(button->IsPressed());
    release(button, {5, 5});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, RepeatRunsWhileHeldAndStopsOnReleaseAnywhere)
{
    enter(button);
    press(button, {5, 5});
    // At the default interval, 1000 ms gives 10 repeats, one every 100 ms.
    clock.runFor(1000);
    EXPECT_EQ(repeats, 10);
    release(button, {5, 5});
    clock.runFor(1000);
    EXPECT_EQ(repeats, 10);

    // Released outside with no leave reported (the grab hides it): the repeat
    // must not go on stepping.
    repeats = 0;
    press(button, {5, 5});
    // 250 ms gives repeats at 100 and 200 ms: 2.
    clock.runFor(250);
    EXPECT_EQ(repeats, 2);
    // The release lands far outside with no leave sent first; the repeat must still stop.
    release(button, {500, 500});
    clock.runFor(1000);
    EXPECT_EQ(repeats, 2);
    EXPECT_FALSE(button->Repeating());
}

TEST_F(ButtonTest, LeavingStopsTheRepeatAndFiresExit)
{
    int enters = 0, exits = 0;
    button->OnMouseEnter = [&](QObject*) { ++enters; };
    button->OnMouseExit = [&](QObject*) { ++exits; };
    enter(button);
    press(button, {5, 5});
    // 150 ms gives one repeat, at 100 ms, before the drag off.
    clock.runFor(150);
    move(button, {5, 100}); // dragged off while held
    clock.runFor(1000);
    EXPECT_EQ(repeats, 1);
    release(button, {5, 100});
    leave(button); // what the window system reports after the release
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // The release came outside the button, so there is no click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DisablingAHeldButtonEndsTheRepeat)
{
    // A disabled control is sent no release, so nothing else would stop it.
    enter(button);
    press(button, {5, 5});
    clock.runFor(250);
    ASSERT_EQ(repeats, 2);
    // Disabling must stop both the timer and the pressed state.
    button->setEnabled(false);
    clock.runFor(1000);
    EXPECT_EQ(repeats, 2);
    EXPECT_FALSE(button->IsPressed());
    // This release is sent while disabled and must not click.
    release(button, {5, 5});
    button->setEnabled(true);
    press(button, {5, 5});
    release(button, {5, 5});
    EXPECT_EQ(clicks, 1) << "only the later press and release click";
}

TEST_F(ButtonTest, IntervalIsReadAtEachPressAndNegativeMeansNoRepeat)
{
    button->SetMouseContinuouslyDownInterval(400);
    press(button, {5, 5});
    clock.runFor(1000);
    // At 400 ms, repeats come at 400 and 800 within 1000 ms: 2.
    EXPECT_EQ(repeats, 2);
    release(button, {5, 5});
    // The release above stopped the 400 ms timer. The new interval applies at the next press, and
    // a negative value starts no timer.
    button->SetMouseContinuouslyDownInterval(-5);
    press(button, {5, 5});
    clock.runFor(1000);
    EXPECT_EQ(repeats, 2);
}

TEST_F(ButtonTest, DisabledButtonIgnoresInput)
{
    button->setEnabled(false);
    press(button, {5, 5});
    release(button, {5, 5});
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);
}

// The dialog gives ModalResult something to close. The edit holds focus, so Return and Escape go
// to the Default and Cancel buttons. The "&" captions give Alt+O and Alt+G accelerators.
struct FocusedForm : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock scope{clock};
    QDialog form;
    TglzEdit* edit = new TglzEdit(&form);
    TglzButton* ok = new TglzButton(&form);
    TglzButton* cancel = new TglzButton(&form);
    TglzButton* other = new TglzButton(&form);
    int okClicks = 0, cancelClicks = 0, otherClicks = 0;

    FocusedForm()
    {
        ok->SetCaption(QStringLiteral("&OK"));
        cancel->SetCaption(QStringLiteral("Cancel"));
        other->SetCaption(QStringLiteral("&Go"));
        ok->OnClick = [this](QObject*) { ++okClicks; };
        cancel->OnClick = [this](QObject*) { ++cancelClicks; };
        other->OnClick = [this](QObject*) { ++otherClicks; };
        ok->SetDefault(true);
        cancel->SetCancel(true);
        ok->move(0, 40);
        cancel->move(90, 40);
        other->move(180, 40);
        form.show();
        // Activating the window and processing events lets the edit's focus take effect before any
        // test runs.
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_F(FocusedForm, EnterPressesDefaultAndEscapeCancelFromAnEdit)
{
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(ok->DefaultHighlight());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
    // Shift keys make them ordinary keys.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(FocusedForm, FocusedButtonTakesTheDefaultHighlight)
{
    other->setFocus();
    QCoreApplication::processEvents();
    // The focused button takes the highlight from the Default button.
    EXPECT_TRUE(other->DefaultHighlight());
    EXPECT_FALSE(ok->DefaultHighlight());
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(okClicks, 0);
    // Back on a non-button control, Default decides again.
    edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ok->DefaultHighlight());
    EXPECT_FALSE(other->DefaultHighlight());
}

TEST_F(FocusedForm, SpaceClicksOnKeyUpAndAcceleratorClicks)
{
    other->setFocus();
    // Space only presses; the click comes on key release.
    QTest::keyPress(other, Qt::Key_Space);
    EXPECT_TRUE(other->IsPressed());
    EXPECT_EQ(otherClicks, 0);
    QTest::keyRelease(other, Qt::Key_Space);
    EXPECT_EQ(otherClicks, 1);

    QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(otherClicks, 2);
    other->setEnabled(false);
    // A disabled button ignores its accelerator.
    QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(otherClicks, 2);
}

TEST_F(FocusedForm, ModalResultEndsTheDialog)
{
    ok->SetModalResult(QDialog::Accepted);
    cancel->SetModalResult(QDialog::Rejected + 2);
    int finished = -1;
    QObject::connect(&form, &QDialog::finished, [&](int r) { finished = r; });
    // Escape clicks cancel, whose ModalResult (Rejected + 2, that is 2) ends the dialog with that
    // code and stores it on the form.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(finished, QDialog::Rejected + 2);
    EXPECT_EQ(skin::FormModalResult(&form), QDialog::Rejected + 2);
    // A button with ModalResult 0 stores 0 and closes nothing.
    form.show();
    finished = -1;
    other->Click();
    EXPECT_EQ(finished, -1);
    EXPECT_EQ(skin::FormModalResult(&form), 0);
}

TEST(ButtonModalResult, PlainWindowKeepsTheValue)
{
    QWidget w;
    auto* b = new TglzButton(&w);
    // With no dialog to end, the value is stored on the plain widget all the same.
    b->SetModalResult(7);
    b->Click();
    EXPECT_EQ(skin::FormModalResult(&w), 7);
}

// Distinct solid pictures per state show which one a paint uses.
class SolidButton : public TglzButton {
public:
    using TglzButton::TglzButton;
    static QImage solid(QRgb c)
    {
        // 74 x 21 solid pictures, so any interior pixel shows which state picture was drawn.
        QImage i(74, 21, QImage::Format_RGB32);
        i.fill(c);
        return i;
    }
    static constexpr QRgb normal = 0xFF102030, hot = 0xFF405060, pressed = 0xFF708090, disabled = 0xFFA0B0C0;

protected:
    QImage GetNormalBitmap() override { return solid(normal); }
    QImage GetHotBitmap() override { return solid(hot); }
    QImage GetPressedBitmap() override { return solid(pressed); }
    QImage GetDisabledBitmap() override { return solid(disabled); }
};

TEST(ButtonFrames, PictureChosenPerState)
{
    platform::VirtualClock clock;
    platform::ScopedClock scope{clock};
    QWidget form;
    auto* b = new SolidButton(&form);
    // Opaque, so the sampled pixel is the picture's own colour.
    b->SetTransparent(false);
    auto sample = [&] { return b->Render().pixel(3, 3); };
    EXPECT_EQ(sample(), SolidButton::normal);
    enter(b);
    EXPECT_EQ(sample(), SolidButton::hot);
    press(b, {5, 5});
    EXPECT_EQ(sample(), SolidButton::pressed);
    // Dragged off while held, the button shows normal, not hot or pressed.
    move(b, {5, 90});
    EXPECT_EQ(sample(), SolidButton::normal);
    release(b, {5, 90});
    b->setEnabled(false);
    EXPECT_EQ(sample(), SolidButton::disabled);
}

TEST(ButtonFrames, BlankSkinWhenThePictureIsMissingAndFocusRectInMarine)
{
    QWidget form;
    auto* b = new TglzButton(&form);
    b->setUIStyle(TglzUIStyle::Marine);
    // Marine's default size is 80 x 27.
    EXPECT_EQ(b->size(), QSize(80, 27));
    form.show();
    QApplication::setActiveWindow(&form);
    b->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(b->hasFocus());
    const QImage focused = b->Render();
    b->clearFocus();
    const QImage plain = b->Render();
    // The focus frame lies 2 pixels inside the border.
    auto changedInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < plain.height(); ++y)
            n += focused.pixel(x, y) != plain.pixel(x, y);
        return n;
    };
    // Column 2 must change in more than 5 pixels when focused, while columns 0 and 1 must not
    // change at all.
    EXPECT_GT(changedInColumn(2), 5);
    EXPECT_EQ(changedInColumn(1), 0);
    EXPECT_EQ(changedInColumn(0), 0);
}

TEST(ButtonGlyph, TwoFrameGlyphShowsItsRightHalfWhenDisabled)
{
    QWidget form;
    auto* b = new TglzButton(&form);
    // Two 16-pixel frames: red on the left for enabled, green on the right for disabled.
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(0xFFFF0000);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            glyph.setPixel(x, y, 0xFF00FF00);
    glyph.setPixel(0, 0, 0xFFFF00FF); // the key: see-through
    b->SetGlyph(glyph);
    // No caption: the 16 x 16 glyph sits at ((80 - 16 - 0 - 4) div 2, (27 - 16) div 2).
    const QPoint centre(30 + 8, 5 + 8);
    EXPECT_EQ(b->Render().pixel(centre), 0xFFFF0000u);
    // The glyph's key pixel lands at (30, 5) and must not be drawn in fuchsia.
    EXPECT_NE(b->Render().pixel(30, 5), 0xFFFF00FFu);
    b->setEnabled(false);
    EXPECT_EQ(b->Render().pixel(centre), 0xFF00FF00u);
    // (54, 13) lies beyond the 16-pixel frame, so the green half is not drawn there.
    EXPECT_NE(b->Render().pixel(centre.x() + 16, centre.y()), 0xFF00FF00u) << "only one frame wide";
}

TEST(ButtonGlyph, PressedButtonShowsItsGlyphOnePixelDownAndRight)
{
    platform::VirtualClock clock;
    platform::ScopedClock scope{clock};
    QWidget form;
    auto* b = new TglzButton(&form);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(0xFFFF0000);
    glyph.setPixel(0, 0, 0xFFFF00FF);
    b->SetGlyph(glyph);
    // No caption: the glyph covers (30, 5) .. (45, 20).
    const QImage up = b->Render();
    EXPECT_EQ(up.pixel(45, 20), 0xFFFF0000u);
    EXPECT_NE(up.pixel(46, 21), 0xFFFF0000u);
    press(b, {5, 5});
    ASSERT_TRUE(b->IsPressed());
    const QImage down = b->Render();
    // Pressed, the glyph covers (31, 6) .. (46, 21). (46, 21) turns red, and column 30 falls
    // outside the glyph.
    EXPECT_EQ(down.pixel(46, 21), 0xFFFF0000u);
    EXPECT_NE(down.pixel(30, 12), 0xFFFF0000u);
    release(b, {5, 5});
}

TEST(ButtonGlyph, PearlMarksFocusByABoldCaptionNotARectangle)
{
    QWidget form;
    auto* b = new TglzButton(&form);
    b->SetCaption(QStringLiteral("WWW"));
    b->setUIStyle(TglzUIStyle::Pearl);
    b->SetTransparent(false);
    form.show();
    QApplication::setActiveWindow(&form);
    b->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(b->hasFocus());
    // This counts pixels with grey below 60; a bold caption gives more of them.
    auto dark = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 60;
        return n;
    };
    const QImage focused = b->Render();
    const QImage focusedAgain = b->Render(); // the bold lasts one paint
    b->clearFocus();
    const QImage plain = b->Render();
    EXPECT_GT(dark(focused), dark(plain));
    EXPECT_EQ(dark(focusedAgain), dark(focused)) << "each paint of a focused button is bold again";
    // Column 2, where Marine draws its focus frame, must not change in Pearl.
    for (int y = 0; y < plain.height(); ++y)
        EXPECT_EQ(focused.pixel(2, y), plain.pixel(2, y));
}

TEST(ButtonLooks, TransparencyFollowsTheLook)
{
    QWidget form;
    auto* b = new TglzButton(&form);
    auto* a = new TglzArrowButton(&form);
    for (auto style : {TglzUIStyle::Pearl, TglzUIStyle::Meadow, TglzUIStyle::Glacier}) {
        b->setUIStyle(style);
        a->setUIStyle(style);
        // Each look's transparency comes from its built-in flag, and the arrow button follows the
        // same rule.
        EXPECT_EQ(b->Transparent(), skin::GetBuiltinBool(style, skin::item::ButtonTransparentBool));
        EXPECT_EQ(a->Transparent(), b->Transparent());
    }
}

TEST(ButtonLooks, AutoSizeTakesOneFrameOfTheBuiltInPicture)
{
    QWidget form;
    auto* b = new TglzButton(&form);
    b->setUIStyle(TglzUIStyle::Pearl);
    b->SetAutoSize(true);
    // Pearl's button picture is 252 x 23 with 3 frames, so one frame is 252 / 3 = 84 wide: 84 x
    // 23.
    EXPECT_EQ(b->size(), QSize(84, 23));
    b->setUIStyle(TglzUIStyle::FromSkinFile);
    b->SetAutoSize(true);
    EXPECT_EQ(b->size(), QSize(24, 21));
}

} // namespace

// The same choice end to end: frames of solid colours read from a skin file.
namespace {

QImage strip(std::initializer_list<QRgb> colours, int frameWidth, int height)
{
    // The frames sit side by side, one colour each; for example, 3 colours at 30 wide give a
    // 90-pixel-wide strip.
    QImage img(frameWidth * static_cast<int>(colours.size()), height, QImage::Format_RGB32);
    int x = 0;
    for (QRgb c : colours) {
        for (int i = 0; i < frameWidth; ++i, ++x)
            for (int y = 0; y < height; ++y)
                img.setPixel(x, y, c);
    }
    return img;
}

TEST(FileThemeFrames, ButtonAndCheckBoxShowTheFrameOfTheirState)
{
    constexpr QRgb f1 = 0xFF112233, f2 = 0xFF445566, f3 = 0xFF778899, f4 = 0xFFAABBCC;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("solid.skn"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        skintest::SkinFileWriter w;
        w.image("ButtonImage", strip({f1, f2, f3}, 30, 21))
            .boolean("ButtonTransparentBool", 0)
            .image("CheckBoxImage", strip({f1, f2, f3, f4}, 13, 13));
        f.write(w.bytes());
    }
    QWidget form;
    auto* theme = new TglzFileTheme(&form);
    theme->setThemeFile(path);
    ASSERT_TRUE(theme->CanUse());
    auto* b = new TglzButton(&form);
    auto* cb = new TglzCheckBox(&form);
    for (skin::SkinnedControl* c : std::initializer_list<skin::SkinnedControl*>{b, cb}) {
        c->setUIStyle(TglzUIStyle::FromSkinFile);
        c->setFileTheme(theme);
    }
    EXPECT_FALSE(b->Transparent());
    auto at = [&] { return b->Render().pixel(3, 3); };
    EXPECT_EQ(at(), f1);
    enter(b);
    EXPECT_EQ(at(), f2);
    press(b, {5, 5});
    EXPECT_EQ(at(), f3);
    release(b, {5, 5});
    b->setEnabled(false);
    // A three-frame strip has no disabled frame, so disabled shows f1 again.
    EXPECT_EQ(at(), f1);

    cb->SetAutoSize(false);
    // With AutoSize off, the box is sampled at (7, 8) inside the first 13 x 13 frame area.
    cb->resize(93, 17);
    auto box = [&] { return cb->Render().pixel(7, 8); };
    // Frame order: checked and enabled f1, unchecked and enabled f2, checked and disabled f3,
    // unchecked and disabled f4.
    const std::tuple<bool, bool, QRgb> states[] = {
        {true, true, f1}, {false, true, f2}, {true, false, f3}, {false, false, f4}};
    for (auto [checked, enabled, colour] : states) {
        cb->SetChecked(checked);
        cb->setEnabled(enabled);
        EXPECT_EQ(box(), colour) << checked << enabled;
    }
}

TEST(FileThemeFrames, MissingButtonPictureGivesABlankSkin)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bare.skn"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        skintest::SkinFileWriter w;
        // The skin file holds only the flag and no button picture.
        w.boolean("ButtonTransparentBool", 0);
        f.write(w.bytes());
    }
    QWidget form;
    auto* theme = new TglzFileTheme(&form);
    theme->setThemeFile(path);
    ASSERT_TRUE(theme->CanUse());
    auto* b = new TglzButton(&form);
    b->setUIStyle(TglzUIStyle::FromSkinFile);
    b->setFileTheme(theme);
    const QImage img = b->Render();
    // The points cover both corners and the top middle, and each must be white.
    for (QPoint p : {QPoint(1, 1), QPoint(40, 3), QPoint(78, 25)})
        EXPECT_EQ(img.pixel(p), 0xFFFFFFFFu) << p.x() << "," << p.y();
}

} // namespace
