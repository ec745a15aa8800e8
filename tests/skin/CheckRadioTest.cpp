// The event rules of check boxes and radio buttons that the consoles build
// on, their keys, and the frame and size they show.
#include "skin/ControlPaint.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzGroupBox.h"
#include "skin/TglzRadioButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Two parents: rbA1, rbA2 (group 0) and rbA3 (group 1) on one; rbB1 (group 0) on the other.
struct RadioWindow {
    // The window owns both panels and, through them, the four radios, so one RadioWindow going out
    // of scope deletes all of them. Members are built in declaration order, so each panel exists
    // before the radios that use it as their parent.
    QWidget window;
    QWidget* panelA = new QWidget(&window);
    QWidget* panelB = new QWidget(&window);
    TglzRadioButton* a1 = new TglzRadioButton(panelA);
    TglzRadioButton* a2 = new TglzRadioButton(panelA);
    TglzRadioButton* a3 = new TglzRadioButton(panelA);
    TglzRadioButton* b1 = new TglzRadioButton(panelB);
    // Names of the radios whose OnClick ran, in the order they fired.
    std::vector<std::string> log;

    RadioWindow()
    {
        // a3 is moved to group 1 before anything is checked, so checking a3 never unchecks a1 or
        // a2, which stay in group 0.
        a3->SetGroupIndex(1);
        const std::pair<TglzRadioButton*, const char*> named[] = {{a1, "a1"}, {a2, "a2"}, {a3, "a3"}, {b1, "b1"}};
        for (auto [rb, name] : named) {
            rb->setObjectName(QString::fromLatin1(name));
            // The handler captures rb so it can check that OnClick is given the radio itself as
            // its sender. It captures this so each window logs only its own radios.
            rb->OnClick = [this, rb](QObject* s) {
                EXPECT_EQ(s, rb);
                log.push_back(rb->objectName().toStdString());
            };
        }
    }
    // Builds one character per radio in the order a1 a2 a3 b1. For example, right after the start
    // state in the table it is "1010".
    std::string checked() const
    {
        std::string s;
        for (auto* rb : {a1, a2, a3, b1})
            s += rb->Checked() ? '1' : '0';
        return s;
    }
};

// Each case starts from a1 and a3 checked, then acts once. For example, "another parent" checks
// b1, which is group 0 on panelB; a1, group 0 on panelA, stays checked, so the result is "1011"
// and only "b1" is logged.
TEST(RadioRules, Table)
{
    struct Case {
        const char* name;
        std::function<void(RadioWindow&)> act;
        std::vector<std::string> clicks; // OnClick of the acting step only
        const char* checked;             // a1 a2 a3 b1 afterwards
    };
    const std::vector<Case> cases = {
        {"checking from code fires and unchecks the same group and parent",
         [](RadioWindow& w) { w.a2->SetChecked(true); }, {"a2"}, "0110"},
        {"a click checks", [](RadioWindow& w) { w.a2->Click(); }, {"a2"}, "0110"},
        {"another group is left alone", [](RadioWindow& w) { w.a3->SetChecked(false); }, {}, "1000"},
        {"another parent is left alone", [](RadioWindow& w) { w.b1->SetChecked(true); }, {"b1"}, "1011"},
        {"re-checking a checked radio fires nothing", [](RadioWindow& w) { w.a1->SetChecked(true); }, {}, "1010"},
        {"clicking a checked radio changes nothing", [](RadioWindow& w) { w.a1->Click(); }, {}, "1010"},
        {"unchecking from code fires nothing and leaves none checked",
         [](RadioWindow& w) { w.a1->SetChecked(false); }, {}, "0010"},
        {"State writes Checked", [](RadioWindow& w) { w.a2->SetState(Qt::Checked); }, {"a2"}, "0110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for every case, so no checked state or log entry leaks from one case into
        // the next.
        RadioWindow w;
        // Start: a1 and a3 checked (each fires once), b1 not.
        w.a1->SetChecked(true);
        w.a3->SetChecked(true);
        // ASSERT returns from the whole test body, so a wrong start state ends all the remaining
        // cases, not just this one.
        ASSERT_EQ(w.log, (std::vector<std::string>{"a1", "a3"}));
        // Cleared so that only the OnClick calls of the acting step are compared with c.clicks.
        w.log.clear();
        c.act(w);
        EXPECT_EQ(w.log, c.clicks);
        EXPECT_EQ(w.checked(), std::string(c.checked));
    }
}

// Traced: SetChecked(false) matches the current value and does not fire; true fires (true); true
// again does not; Click fires (false); the first SetState(Checked) fires (true); the second does
// not. That gives {true, false, true}.
TEST(CheckBoxRules, OnClickOnEveryChangeOnly)
{
    QWidget window;
    auto* cb = new TglzCheckBox(&window);
    std::vector<bool> seen;
    cb->OnClick = [&](QObject* s) {
        EXPECT_EQ(s, cb);
        // Checked() is read inside the handler, so the recorded values show that the new state is
        // already stored when OnClick runs.
        seen.push_back(cb->Checked());
    };
    cb->SetChecked(false); // the value it has
    EXPECT_TRUE(seen.empty());
    cb->SetChecked(true);
    cb->SetChecked(true);
    cb->Click();
    cb->SetState(Qt::Checked);
    cb->SetState(Qt::Checked);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(cb->State(), Qt::Checked);
}

TEST(CheckBoxRules, HandlerThatSetsAnotherControlSeesItsNewState)
{
    // The settings reader sets controls whose handlers set others: every
    // handler runs after its own state is stored.
    QWidget window;
    auto* master = new TglzCheckBox(&window);
    auto* slave = new TglzRadioButton(&window);
    int slaveClicks = 0;
    slave->OnClick = [&](QObject*) { ++slaveClicks; };
    // Inside master's handler master->Checked() must already be true for the slave to end up
    // checked. The slave's own OnClick then fires exactly once.
    master->OnClick = [&](QObject*) { slave->SetChecked(master->Checked()); };
    master->SetChecked(true);
    EXPECT_TRUE(slave->Checked());
    EXPECT_EQ(slaveClicks, 1);
}

// The fixture shows the window and makes it active so that keyboard focus and Alt accelerators can
// reach the controls.
struct KeyWindow : ::testing::Test {
    QWidget window;
    TglzCheckBox* cb = new TglzCheckBox(&window);
    TglzRadioButton* rb = new TglzRadioButton(&window);
    int cbClicks = 0, rbClicks = 0;
    KeyWindow()
    {
        cb->OnClick = [this](QObject*) { ++cbClicks; };
        rb->OnClick = [this](QObject*) { ++rbClicks; };
        // The "&" marks the accelerator letter; the tests below reach these controls with Alt+E
        // and Alt+M.
        cb->SetCaption(QStringLiteral("&Enable"));
        rb->SetCaption(QStringLiteral("&Mouse"));
        // The radio sits below the check box so the two controls do not overlap.
        rb->move(0, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        // Lets the show and the activation take effect before any test sends keys.
        QCoreApplication::processEvents();
    }
};

// A Space press alone does nothing; the click happens on the release. On the radio, neither Space
// nor Return checks it or fires OnClick.
TEST_F(KeyWindow, SpaceTogglesCheckBoxOnKeyUpButNotRadio)
{
    cb->setFocus();
    QTest::keyPress(cb, Qt::Key_Space);
    EXPECT_EQ(cbClicks, 0);
    QTest::keyRelease(cb, Qt::Key_Space);
    EXPECT_EQ(cbClicks, 1);
    EXPECT_TRUE(cb->Checked());
    rb->setFocus();
    QTest::keyClick(rb, Qt::Key_Space);
    QTest::keyClick(rb, Qt::Key_Return);
    EXPECT_EQ(rbClicks, 0);
    EXPECT_FALSE(rb->Checked());
}

TEST_F(KeyWindow, AcceleratorFocusesAndClicks)
{
    // The key goes to the window, not the radio. The accelerator alone must find rb, check it,
    // fire OnClick once and give it focus.
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(rb->Checked());
    EXPECT_EQ(rbClicks, 1);
    EXPECT_TRUE(rb->hasFocus());
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(cb->Checked());
}

TEST_F(KeyWindow, MouseClickIsAReleaseOverTheControl)
{
    // Builds the press and the release by hand so the release point can differ from the press
    // point. sendEvent delivers each event immediately. pressType lets the second press of a
    // double click be sent.
    auto click = [](QWidget* w, QPoint down, QPoint up, QEvent::Type pressType = QEvent::MouseButtonPress) {
        QMouseEvent p(pressType, QPointF(down), QPointF(w->mapToGlobal(down)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &p);
        QMouseEvent r(QEvent::MouseButtonRelease, QPointF(up), QPointF(w->mapToGlobal(up)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &r);
    };
    click(cb, {3, 3}, {3, 3});
    EXPECT_EQ(cbClicks, 1);
    // The release lands far past the control's right edge, so no click is counted.
    click(cb, {3, 3}, {300, 3});
    EXPECT_EQ(cbClicks, 1);
    // The second press of a double click is one more click of a check box.
    click(cb, {3, 3}, {3, 3});
    click(cb, {3, 3}, {3, 3}, QEvent::MouseButtonDblClick);
    // Count: 1 from the first click, none from the release outside, 2 from the next click, and 3
    // from the double-click press with its release. Three toggles from unchecked leave the box
    // checked.
    EXPECT_EQ(cbClicks, 3);
    EXPECT_TRUE(cb->Checked());
}

// Solid frames show which one each state paints.
class SolidCheck : public TglzCheckBox {
public:
    using TglzCheckBox::TglzCheckBox;
    // Each frame gets its own opaque colour, with the green byte at 0x30 times the frame. For
    // example, frame 2 gives 0x30 * 2 = 0x60, shifted to 0x6000, which yields 0xFF006000.
    static QRgb colour(int frame) { return 0xFF000000u | (0x30u * static_cast<unsigned>(frame)) << 8; }

protected:
    // Replaces each frame's picture with a 13 x 13 solid square, so any pixel inside the painted
    // picture tells which frame was used.
    QImage FramePicture(int frame) const override
    {
        QImage i(13, 13, QImage::Format_RGB32);
        i.fill(colour(frame));
        return i;
    }
};

TEST(CheckFrames, FramePerStateRenderedAndSampled)
{
    QWidget window;
    auto* cb = new SolidCheck(&window);
    cb->SetAutoSize(false);
    cb->resize(93, 17);
    struct Case {
        bool checked, enabled;
        int frame;
    };
    // Frames 1 to 4 cover checked/enabled, unchecked/enabled, checked/disabled and
    // unchecked/disabled, in that order.
    for (const Case c : {Case{true, true, 1}, Case{false, true, 2}, Case{true, false, 3}, Case{false, false, 4}}) {
        cb->SetChecked(c.checked);
        cb->setEnabled(c.enabled);
        const QImage img = cb->Render();
        // Picture at x = 1, centred vertically.
        EXPECT_EQ(img.pixel(1 + 6, 8), SolidCheck::colour(c.frame)) << c.frame;
        // Column 0 lies left of the picture, so the frame's colour must not reach it.
        EXPECT_NE(img.pixel(0, 8), SolidCheck::colour(c.frame));
    }
}

TEST(CheckSize, AutoSizeFollowsCaptionAndNeverChangesInPaint)
{
    QWidget window;
    auto* cb = new TglzCheckBox(&window);
    // Before any caption is set, the check box has its default size of 93 x 17.
    EXPECT_EQ(cb->size(), QSize(93, 17));
    cb->setUIStyle(TglzUIStyle::Marine);
    cb->SetCaption(QStringLiteral("Enable"));
    const QFontMetrics fm(cb->font());
    // Width is picture plus caption plus 8. Height is the larger of text height + 2 and the
    // picture's 13, plus 4. For example, with a font 15 pixels high, 17 beats 13 and the height is
    // 21.
    const QSize expected(13 + fm.horizontalAdvance(QStringLiteral("Enable")) + 8, std::max(fm.height() + 2, 13) + 4);
    EXPECT_EQ(cb->size(), expected);
    // Painting leaves the size as it is, even one set from outside.
    cb->resize(200, 30);
    (void)cb->grab();
    EXPECT_EQ(cb->size(), QSize(200, 30));
    // Pearl's picture is taller.
    cb->setUIStyle(TglzUIStyle::Pearl);
    // Changing the look sizes the control again. Only the picture width differs, so the caption's
    // advance must match the one measured above.
    EXPECT_EQ(cb->size().width(), 15 + fm.horizontalAdvance(QStringLiteral("Enable")) + 8);
}

// Disabled, the caption greys as a disabled button's does, whatever colour the
// font has: the same glyph pixels, grey instead of the font's colour.
TEST(CheckFrames, CaptionGreysWhenDisabled)
{
    QWidget window;
    auto* cb = new TglzCheckBox(&window);
    QFont f = cb->font();
    // Without antialiasing, every glyph pixel is exactly the palette colour, so the pixels can be
    // counted by equality.
    f.setStyleStrategy(QFont::NoAntialias);
    cb->setFont(f);
    QPalette pal = cb->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0, 0)); // every colour group
    cb->setPalette(pal);
    cb->SetCaption(QStringLiteral("HHH"));
    // Counts pixels of one colour from column 20 rightward, past the picture, so only the caption
    // is counted.
    auto captionPixels = [&](QRgb colour) {
        const QImage img = cb->Render();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 20; x < img.width(); ++x)
                n += img.pixel(x, y) == colour;
        return n;
    };
    const QRgb grey = skin::DisabledTextColor.rgb();
    const int enabled = captionPixels(qRgb(0xFF, 0, 0));
    ASSERT_GT(enabled, 0);
    // Grey is absent while enabled. So the same count in grey after disabling shows that the very
    // same glyph pixels were recoloured.
    EXPECT_EQ(captionPixels(grey), 0);
    cb->setEnabled(false);
    EXPECT_EQ(captionPixels(qRgb(0xFF, 0, 0)), 0);
    EXPECT_EQ(captionPixels(grey), enabled);
}

TEST(CheckSize, RadioPictureIsSeeThroughByItsBottomLeftPixel)
{
    QWidget window;
    auto* rb = new TglzRadioButton(&window);
    rb->SetAutoSize(false);
    rb->resize(60, 17);
    // The colour is converted with skin::colorToRgb, the same as the expectation below, so the
    // test makes no assumption about its byte order.
    rb->SetColor(0x00123456);
    const QImage img = rb->Render();
    // The built-in picture's bottom-left pixel is the key, so that corner shows Color.
    EXPECT_EQ(img.pixel(1, 2 + 12) & 0xFFFFFF, skin::colorToRgb(0x00123456));
}

} // namespace

namespace {

TEST(CheckColour, TakesItsParentsColourUntilGivenItsOwn)
{
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    window.setPalette(pal);
    auto* onWindow = new TglzCheckBox(&window);
    auto* group = new TglzGroupBox(&window);
    auto* inGroup = new TglzCheckBox(group);
    for (auto* cb : {onWindow, inGroup}) {
        cb->SetAutoSize(false);
        cb->resize(93, 17);
    }
    const QRgb windowColour = qRgb(0x12, 0x34, 0x56);
    // Pixel (90, 2) is background to the right of the empty caption, so it shows the colour the
    // control fills with.
    EXPECT_EQ(onWindow->Render().pixel(90, 2), windowColour);
    // The group box takes the window's colour, and its children through it.
    EXPECT_EQ(inGroup->Render().pixel(90, 2), windowColour);
    EXPECT_EQ(group->Render().pixel(50, 50), windowColour);
    // Giving the group its own colour clears its ParentColor. The child in the group still follows
    // its parent, so it now paints the group's colour instead of the window's.
    group->SetColor(0x00FF0000);
    EXPECT_FALSE(group->ParentColor());
    EXPECT_EQ(inGroup->Render().pixel(90, 2), qRgb(0, 0, 0xFF));
    onWindow->SetColor(0x0000FF00);
    EXPECT_FALSE(onWindow->ParentColor());
    EXPECT_EQ(onWindow->Render().pixel(90, 2), qRgb(0, 0xFF, 0));
}

} // namespace
