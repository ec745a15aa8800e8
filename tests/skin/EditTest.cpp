// Edits: the hex field's value and key filter, the spin edit's limits and
// steps, alignment, the numeric edit's mask, the themed border.
#include "platform/VirtualClock.h"
#include "skin/FormatFloat.h"
#include "skin/TVrlEdit.h"
#include "skin/THexEdit.h"
#include "skin/TglzArrowButton.h"
#include "skin/TglzNumberEdit.h"
#include "skin/TglzSpinButtons.h"
#include "skin/TglzSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Fixture for every edit test. The virtual clock is made current through ScopedClock, so the spin
// buttons' repeat advances when the test calls runFor. A shown, active window is the parent of
// each edit, so key clicks and focus changes reach the widgets, and the window deletes the edits
// when it goes.
struct EditWindow : ::testing::Test {
    platform::VirtualClock clock;
    // Declared after clock, so it is built after it and destroyed before it.
    platform::ScopedClock scope{clock};
    QWidget window;
    EditWindow()
    {
        window.resize(300, 200);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Shows the widget, focuses it and flushes pending events, so it holds focus before QTest
    // sends keys. It returns the widget so it can wrap a new-expression.
    template <class T>
    T* focused(T* w)
    {
        w->show();
        w->setFocus();
        QCoreApplication::processEvents();
        return w;
    }
};

TEST_F(EditWindow, HexValueReadAndWrittenThroughTheField)
{
    auto* e = new THexEdit(&window);
    // Zero and negative values both show as empty text, yet the empty field reads back as 0 with
    // no error.
    e->SetValue(0);
    EXPECT_EQ(e->text(), QString());
    EXPECT_EQ(e->GetValue().Value, 0);
    EXPECT_TRUE(e->GetValue().ok());
    e->SetValue(-5);
    EXPECT_EQ(e->text(), QString());
    e->SetValue(4096);
    EXPECT_EQ(e->text(), QStringLiteral("1000"));
    e->setText(QStringLiteral("ffff"));
    EXPECT_EQ(e->GetValue().Value, 0xFFFF);
    // Text set by a program that is no hex number: a failed result, text kept.
    e->setText(QStringLiteral("12 G"));
    const auto r = e->GetValue();
    EXPECT_FALSE(r.ok());
    // The expected message quotes the text in the prefixed form shown, not as it stands in the
    // field.
    EXPECT_EQ(r.Error, QStringLiteral("'$012 G' is not a valid integer value"));
    EXPECT_EQ(e->text(), QStringLiteral("12 G"));
}

TEST_F(EditWindow, HexKeyFilterTable)
{
    auto* e = focused(new THexEdit(&window));
    // Upper case is why an unshifted A gives "1A" and why a pasted "xy" becomes "XY".
    e->SetCharCase(TglzEdit::ecUpperCase);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool filter;
        const char* after; // text after typing the key into "1"
    };
    // With the filter on, only hex digits and Backspace change the text, and G, space, minus and
    // Ctrl+V are dropped. With it off, G and the pasted clipboard go in.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, true, "1A"},     {Qt::Key_F, Qt::ShiftModifier, true, "1F"},
        {Qt::Key_9, Qt::NoModifier, true, "19"},     {Qt::Key_G, Qt::NoModifier, true, "1"},
        {Qt::Key_Space, Qt::NoModifier, true, "1"},  {Qt::Key_Minus, Qt::NoModifier, true, "1"},
        {Qt::Key_Backspace, Qt::NoModifier, true, ""}, {Qt::Key_V, Qt::ControlModifier, true, "1"},
        {Qt::Key_G, Qt::NoModifier, false, "1G"},    {Qt::Key_V, Qt::ControlModifier, false, "1XY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        // Reset on each row, so both Ctrl+V rows paste the same "xy".
        QApplication::clipboard()->setText(QStringLiteral("xy"));
        e->SetIsFilter(c.filter);
        e->setText(QStringLiteral("1"));
        // Each row starts from "1" with the cursor at its end, so a key that gets through is
        // appended.
        e->setCursorPosition(1);
        QTest::keyClick(e, c.key, c.mods);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.after));
    }
}

TEST_F(EditWindow, HexFilterLeavesEnterAndEscapeToTheWindow)
{
    auto* e = focused(new THexEdit(&window));
    int windowKeys = 0;
    // Counts key presses that reach the window and returns false, so they still go on. Return and
    // Escape are passed up; G is not.
    struct Counter : QObject {
        int* n;
        explicit Counter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* ev) override
        {
            if (ev->type() == QEvent::KeyPress)
                ++*n;
            return false;
        }
    } counter(&windowKeys);
    window.installEventFilter(&counter);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Escape);
    QTest::keyClick(e, Qt::Key_G);
    EXPECT_EQ(windowKeys, 2);
    // Removed before counter, a local, goes out of scope, since the window outlives it.
    window.removeEventFilter(&counter);
}

TEST_F(EditWindow, PasteIsNotFiltered)
{
    auto* e = new THexEdit(&window);
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    // paste() goes round the key filter, so letters go in and GetValue then fails.
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("xyz"));
    EXPECT_FALSE(e->GetValue().ok());
}

TEST_F(EditWindow, SpinLimitsKeysAndFocus)
{
    auto* s = focused(new TglzSpinEdit(&window));
    auto* other = new THexEdit(&window);
    other->show();
    // Range 3 to 19: Up at 19 stays at 19 and Down gives 18.
    s->SetMinValue(3);
    s->SetMaxValue(19);
    s->SetValue(19);
    QTest::keyClick(s, Qt::Key_Up);
    EXPECT_EQ(s->Value(), 19);
    QTest::keyClick(s, Qt::Key_Down);
    EXPECT_EQ(s->text(), QStringLiteral("18"));

    // Typed beyond the limit: rewritten when focus leaves.
    s->selectAll();
    QTest::keyClicks(s, QStringLiteral("25"));
    EXPECT_EQ(s->text(), QStringLiteral("25"));
    // Moving focus away clamps the typed 25 to MaxValue 19.
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->text(), QStringLiteral("19"));

    // Letters never reach the text.
    s->setFocus();
    QCoreApplication::processEvents();
    s->setCursorPosition(2);
    QTest::keyClick(s, Qt::Key_Q);
    EXPECT_EQ(s->text(), QStringLiteral("19"));

    // Pasted text that is no number reads as MinValue and stays.
    s->setText(QStringLiteral("abc"));
    EXPECT_EQ(s->Value(), 3);
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->text(), QStringLiteral("abc"));
}

TEST_F(EditWindow, SpinWithoutLimitsAndAtTheEndsOfTheRange)
{
    auto* s = new TglzSpinEdit(&window);
    // With no limits set, any int is taken. Steps saturate: INT_MAX plus one stays INT_MAX, and
    // INT_MIN + 5 minus INT_MAX stops at INT_MIN instead of wrapping.
    s->SetValue(-1000);
    EXPECT_EQ(s->Value(), -1000);
    s->SetValue(INT_MAX);
    s->StepUp(nullptr);
    EXPECT_EQ(s->Value(), INT_MAX) << "a step past the top stops there";
    s->SetIncrement(INT_MAX);
    s->SetValue(INT_MIN + 5);
    s->StepDown(nullptr);
    EXPECT_EQ(s->Value(), INT_MIN);
}

TEST_F(EditWindow, ReadOnlySpinKeepsItsValue)
{
    auto* s = focused(new TglzSpinEdit(&window));
    s->SetValue(5);
    // Neither the Up key nor a direct StepDown call moves a read-only value.
    s->setReadOnly(true);
    QTest::keyClick(s, Qt::Key_Up);
    s->StepDown(nullptr);
    EXPECT_EQ(s->Value(), 5);
}

TEST_F(EditWindow, EditorDisabledTakesNoTyping)
{
    auto* s = focused(new TglzSpinEdit(&window));
    // Digits and Backspace are dropped, but Up still steps 0 to 1.
    s->SetEditorEnabled(false);
    s->setCursorPosition(1);
    QTest::keyClick(s, Qt::Key_7);
    QTest::keyClick(s, Qt::Key_Backspace);
    EXPECT_EQ(s->text(), QStringLiteral("0"));
    QTest::keyClick(s, Qt::Key_Up);
    EXPECT_EQ(s->text(), QStringLiteral("1"));
}

TEST_F(EditWindow, SpinButtonsStepAndRepeatWhileHeld)
{
    auto* s = new TglzSpinEdit(&window);
    s->resize(60, 21);
    s->show();
    s->SetValue(10);
    TglzSpinButtons* pair = s->Button();
    // The pair sits 2 pixels in from the right and the top: x = 60 - 15 - 2 = 43, height 21 - 4 =
    // 17.
    EXPECT_EQ(pair->geometry(), QRect(60 - 15 - 2, 2, 15, 17));
    // Up button: Height div 2 + 1; the down button overlaps it by one row.
    EXPECT_EQ(pair->UpButton()->geometry(), QRect(0, 0, 15, 9));
    // 17 div 2 + 1 = 9 rows each, so the up button covers rows 0 to 8 and the down button starts
    // at 8.
    EXPECT_EQ(pair->DownButton()->geometry(), QRect(0, 8, 15, 9));

    auto* up = pair->UpButton();
    const QPoint p(3, 3);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), QPointF(up->mapToGlobal(p)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(up, &down);
    // Advances only the virtual clock: with a 400 ms repeat, 1000 ms gives repeats at 400 and 800.
    clock.runFor(1000); // repeats every 400 ms
    QMouseEvent rel(QEvent::MouseButtonRelease, QPointF(p), QPointF(up->mapToGlobal(p)), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(up, &rel);
    EXPECT_EQ(s->Value(), 13); // two repeats and the click
    // After the release no more steps come, so the repeat ended with the button.
    clock.runFor(2000);
    EXPECT_EQ(s->Value(), 13);
    // A programmatic click steps once, with no repeat.
    pair->DownButton()->Click();
    EXPECT_EQ(s->Value(), 12);
}

TEST_F(EditWindow, SpinButtonsTakeTheEditsLook)
{
    auto* s = new TglzSpinEdit(&window);
    // Setting the look on the edit carries it to the button pair and to its down button.
    s->setUIStyle(TglzUIStyle::Glacier);
    EXPECT_EQ(s->Button()->UIStyle(), TglzUIStyle::Glacier);
    EXPECT_EQ(s->Button()->DownButton()->UIStyle(), TglzUIStyle::Glacier);
}

TEST_F(EditWindow, SeeThroughArrowCornersShowTheField)
{
    // Pearl's arrow pictures are see-through at their rounded corners: what
    // shows there is the field's own colour, not unpainted pixels.
    auto* s = new TglzSpinEdit(&window);
    s->resize(60, 21);
    // The colour is set before the look, and the check shows the look does not cover it at the
    // corners.
    s->SetColor(0x00C0FFEE);
    s->setUIStyle(TglzUIStyle::Pearl);
    s->show();
    ASSERT_TRUE(s->Button()->UpButton()->Transparent());
    const QImage img = s->grab().toImage();
    const QPoint corner = s->Button()->geometry().topLeft();
    // Masking drops the alpha byte; colorToRgb gives the skin colour in the layout that
    // QImage::pixel returns.
    EXPECT_EQ(img.pixel(corner) & 0xFFFFFF, skin::colorToRgb(0x00C0FFEE));
}

TEST_F(EditWindow, BorderFromTheLookAndAlignment)
{
    auto* e = new TVrlEdit(&window);
    e->setUIStyle(TglzUIStyle::Meadow);
    // The Meadow look sets the border colour.
    EXPECT_EQ(e->BorderColor(), 0x00686868);
    e->setText(QStringLiteral("1.234"));
    e->SetAlignment(TVrlEdit::taCenter);
    // taCenter maps to Qt's horizontal centre, and realigning leaves the text as it was.
    EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(e->text(), QStringLiteral("1.234"));
    e->resize(80, 21);
    e->SetColor(skin::clWhite);
    const QImage img = e->grab().toImage();
    // Column 0 at mid-height is the Meadow border and column 1 is already the white field, so the
    // border is one pixel wide.
    EXPECT_EQ(img.pixel(0, 10) & 0xFFFFFF, 0x686868u);
    EXPECT_EQ(img.pixel(1, 10) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(EditWindow, NumberEditFormatsThroughItsMask)
{
    auto* n = new TglzNumberEdit(&window);
    // A new field shows 0 with two decimals.
    EXPECT_EQ(n->text(), QStringLiteral("0.00"));
    n->SetValue(3.14159);
    EXPECT_EQ(n->text(), QStringLiteral("3.14"));
    n->setText(QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(n->Value(), 2.5);
    // Text that is no number is not kept: the field returns to the last good value, 2.5, formatted
    // as "2.50".
    n->setText(QStringLiteral("x"));
    EXPECT_EQ(n->text(), QStringLiteral("2.50")) << "back to the last good value";
}

TEST(FormatFloat, MaskTable)
{
    struct Case {
        double v;
        const char* mask;
        const char* out;
    };
    // 0 forces a digit ("000" gives 007) and # drops it (0.5 gives ".5"). A comma groups
    // thousands, and ";" splits the positive, negative and zero sections; the negative one prints
    // no minus of its own. Quoted text is copied as it stands, and -0.001 rounds to "0.00" with no
    // sign.
    const Case cases[] = {
        {0, "0.00", "0.00"},          {3.14159, "0.00", "3.14"},      {-2.5, "0.00", "-2.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"}, {0.5, "#.##", ".5"}, {1.5, "#.##", "1.5"},
        {7, "000", "007"},            {-7, "0;(0)", "(7)"},           {0, "0;-0;\"zero\"", "zero"},
        {12.3, "\"V\"0.0\" mA\"", "V12.3 mA"}, {-0.001, "0.00", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skin::FormatFloat(c.v, QString::fromLatin1(c.mask)), QString::fromLatin1(c.out)) << c.mask;
}

} // namespace
