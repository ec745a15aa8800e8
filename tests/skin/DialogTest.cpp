// The message and input dialogs: built windows, keys, results and the clipboard.
#include "skin/TfrmInput.h"
#include "skin/TfrmMsg.h"
#include "skin/TglzButton.h"
#include "skin/TglzEdit.h"
#include "skin/TglzForm.h"
#include "skin/TglzInputDialog.h"
#include "skin/TglzMessageDialog.h"
#include "skin/TglzTitleBar.h"
#include "tests/skin/FrameColumn.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs execute while act works on the modal window; a window still open two
// seconds later is ended with -1 so a broken key never hangs the test.
int runModal(const std::function<int()>& execute, const std::function<void(QDialog*)>& act)
{
    // The zero-delay timer is queued before execute starts; it fires inside the modal window's own
    // event loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If no modal window is up, act is skipped and the result depends on execute alone.
        if (!w)
            return;
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        act(w);
        // act may already have ended and destroyed the dialog, so the watchdog holds a QPointer
        // and does nothing once it is null or hidden.
        QPointer<QDialog> guard(w);
        QTimer::singleShot(2000, [guard] {
            if (guard && guard->isVisible())
                guard->done(-1);
        });
    });
    // Blocks until the window ends, by act's keys or by the watchdog's -1.
    return execute();
}

void key(QDialog* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Keys go to the focused child when there is one, so an edit field or a default button sees
    // them as a user's typing would.
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, k, mods);
}

TEST(TglzMessageDialog, DefaultsWithTwoButtons)
{
    TglzMessageDialog dlg;
    dlg.setButtonCount(2);
    dlg.setCaption(QStringLiteral("Pairline"));
    dlg.setText(QStringLiteral("Write the settings?"));
    auto form = dlg.BuildForm();
    // Button 2 is made first, so the Cancel button comes first in the list even though OK is
    // placed to its left.
    const QList<TglzButton*> buttons = form->buttons(); // in creation order: button 2, button 1
    ASSERT_EQ(buttons.size(), 2);
    TglzButton* ok = buttons[1];
    TglzButton* cancel = buttons[0];
    EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->Caption(), QStringLiteral("Cancel"));
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_TRUE(ok->Default());
    EXPECT_FALSE(ok->Cancel());
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_FALSE(cancel->Default());
    // OK answers 1 and Cancel 2; these are the values Execute returns in the key tests below.
    EXPECT_EQ(ok->ModalResult(), 1);
    EXPECT_EQ(cancel->ModalResult(), 2);
    EXPECT_EQ(form->glzForm1->Caption(), QStringLiteral("Pairline"));
    // The dialog definitions store Meadow (see the frame column below), yet a dialog with no owner
    // window builds its frame in Marine.
    EXPECT_EQ(form->glzForm1->UIStyle(), TglzUIStyle::Marine); // the dialog's look replaces Meadow
    // The copied text frames the caption, the message and the buttons with dashed lines and CRLF
    // line ends, listing the buttons in creation order separated by three spaces.
    EXPECT_EQ(form->clipboardText(),
              QStringLiteral("---------------------------\r\nPairline\r\n---------------------------\r\n"
                             "Write the settings?\r\n---------------------------\r\nCancel   OK\r\n"
                             "---------------------------"));
}

TEST(TglzMessageDialog, WindowGeometryForIconAndButtonCounts)
{
    struct Case {
        TglzIconType icon;
        int buttons;
        int width;
        int labelLeft;
    } cases[] = {
        {TglzIconType::glzWarning, 1, 342, 88}, {TglzIconType::glzInformation, 3, 342, 88},
        {TglzIconType::glzNone, 1, 278, 24},    {TglzIconType::glzNone, 2, 278, 24},
        {TglzIconType::glzNone, 3, 342, 24},
    };
    for (const Case& c : cases) {
        TglzMessageDialog dlg;
        dlg.setIconType(c.icon);
        dlg.setButtonCount(c.buttons);
        dlg.setText(QStringLiteral("Connect Fail"));
        auto form = dlg.BuildForm();
        EXPECT_EQ(form->width(), c.width);
        EXPECT_EQ(form->height(), 169); // one line keeps the icon area
        EXPECT_EQ(form->lbl->x(), c.labelLeft);
        EXPECT_EQ(form->Image1->isHidden(), c.icon == TglzIconType::glzNone);
        const QList<TglzButton*> buttons = form->buttons();
        ASSERT_EQ(buttons.size(), c.buttons);
        // The rightmost button keeps a fixed 24-pixel margin: at width 342 it spans 245 to 318 at
        // y 124.
        EXPECT_EQ(buttons.first()->geometry(), QRect(c.width - 97, 124, 73, 25)); // the rightmost
    }
}

TEST(TglzMessageDialog, LongTextWrapsAndPushesTheButtonsDown)
{
    TglzMessageDialog dlg;
    // The button count is left at its default here, so buttons() is expected to hold at least the
    // first button used below.
    dlg.setText(QStringLiteral("First line\nSecond line\nThird line\nFourth line\nFifth line\nSixth line"));
    auto form = dlg.BuildForm();
    const int bottom = form->lbl->y() + form->lbl->height();
    EXPECT_GT(bottom, 104);
    // The label keeps its 225-pixel width and grows downward; the buttons sit 20 pixels below it
    // and the window ends 65 below it.
    EXPECT_EQ(form->buttons().first()->y(), bottom + 20);
    EXPECT_EQ(form->height(), bottom + 65);
    EXPECT_EQ(form->lbl->width(), 225);
}

TEST(TglzMessageDialog, CtrlCCopiesTheMessage)
{
    TglzMessageDialog dlg;
    dlg.setCaption(QStringLiteral("Setting"));
    dlg.setText(QStringLiteral("Mouse PASS"));
    auto form = dlg.BuildForm();
    // Clearing first ensures the comparison sees text put there by Ctrl+C, not left from an
    // earlier test.
    QApplication::clipboard()->clear();
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), form->clipboardText());
    EXPECT_TRUE(form->clipboardText().contains(QStringLiteral("\r\nMouse PASS\r\n")));
}

TEST(TglzMessageDialog, EnterEscAndCloseResults)
{
    TglzMessageDialog two;
    two.setButtonCount(2);
    // With two buttons, Enter triggers the default (1) and Escape the cancel button (2).
    EXPECT_EQ(runModal([&] { return two.Execute(); }, [](QDialog* w) { key(w, Qt::Key_Return); }), 1);
    EXPECT_EQ(runModal([&] { return two.Execute(); }, [](QDialog* w) { key(w, Qt::Key_Escape); }), 2);

    // One button with result 1: Escape does nothing, Enter presses it.
    TglzMessageDialog one;
    // A single button is only the default, so Escape leaves the window open and Enter then answers
    // 1.
    EXPECT_EQ(runModal([&] { return one.Execute(); },
                       [](QDialog* w) {
                           key(w, Qt::Key_Escape);
                           EXPECT_TRUE(w->isVisible());
                           key(w, Qt::Key_Return);
                       }),
              1);
    // Closing through the title bar's Close button answers 2.
    EXPECT_EQ(runModal([&] { return one.Execute(); },
                       [](QDialog* w) {
                           TglzTitleBar* bar = w->findChild<TglzForm*>()->TitleBar();
                           // Clicks the centre of the first button rect in the title bar's current
                           // layout; the dialog frames carry only a Close button.
                           const QPoint close = bar->currentLayout().buttonRects[0].center();
                           QTest::mouseClick(bar, Qt::LeftButton, {}, close);
                       }),
              2);
}

TEST(TglzInputDialog, ValueTextKeptOnCancelAndTakenOnOk)
{
    TglzInputDialog dlg;
    dlg.setCaption(QStringLiteral("Setting"));
    dlg.setPromptText(QStringLiteral("PASSWORD:"));
    dlg.setPasswordChar(QLatin1Char('*'));
    dlg.setValueText(QStringLiteral("old"));
    const auto typeAnd = [](Qt::Key finish) {
        return [finish](QDialog* w) {
            auto* field = w->findChild<TglzEdit*>(QStringLiteral("edt_value"));
            // Selecting all first makes the typed digits replace the preset "old".
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("1234"));
            // Each typed character shows as the password character, while ValueText later receives
            // the real digits.
            EXPECT_EQ(field->displayText(), QStringLiteral("****"));
            QTest::keyClick(field, finish);
        };
    };
    // Escape ends with 2 and the preset value is left untouched.
    EXPECT_EQ(runModal([&] { return dlg.Execute(); }, typeAnd(Qt::Key_Escape)), 2);
    EXPECT_EQ(dlg.ValueText(), QStringLiteral("old"));
    EXPECT_EQ(runModal([&] { return dlg.Execute(); }, typeAnd(Qt::Key_Return)), 1);
    EXPECT_EQ(dlg.ValueText(), QStringLiteral("1234"));
    // Confirmed with an empty field.
    EXPECT_EQ(runModal([&] { return dlg.Execute(); },
                       [](QDialog* w) {
                           auto* field = w->findChild<TglzEdit*>(QStringLiteral("edt_value"));
                           field->clear();
                           QTest::keyClick(field, Qt::Key_Return);
                       }),
              1);
    // Confirming an empty field still stores it, so ValueText becomes empty rather than keeping
    // "1234".
    EXPECT_EQ(dlg.ValueText(), QString());
}

TEST(TglzInputDialog, BuiltWindowCentresItsButtons)
{
    TglzInputDialog dlg;
    dlg.setPromptText(QStringLiteral("PASSWORD:"));
    dlg.setButtonOKCaption(QStringLiteral("Yes"));
    auto form = dlg.BuildForm();
    EXPECT_EQ(form->lbl_prompt->text(), QStringLiteral("PASSWORD:"));
    EXPECT_EQ(form->btn1->Caption(), QStringLiteral("Yes"));
    // The 73-wide buttons sit 8 pixels either side of the centre, so OK starts at width / 2 - 81
    // and Cancel at width / 2 + 8.
    EXPECT_EQ(form->btn1->x(), form->width() / 2 - 73 - 8);
    EXPECT_EQ(form->btn2->x(), form->width() / 2 + 8);
    EXPECT_TRUE(form->btn1->Default());
    EXPECT_TRUE(form->btn2->Cancel());
    // Only the password character, never set here, changes the echo mode, so the field shows plain
    // text.
    EXPECT_EQ(form->edt_value->echoMode(), QLineEdit::Normal);
}

// A dialog has its owner window's look as the window's frame has it when the
// dialog window is built, whenever the dialog or the frame was made, until a
// look is set on the dialog itself; the caption colour follows the look.
TEST(TglzDialog, TakesItsWindowsLookUntilOneIsSet)
{
    struct Case {
        const char* what;
        bool frameFirst;           // the window's frame exists when the dialog is made
        TglzUIStyle windowLook;    // the frame's look when the dialog window is built
        std::optional<TglzUIStyle> ownLook; // set on the dialog
        TglzUIStyle shown;
        skin::TColor captionColor;
    };
    const Case cases[] = {
        {"made after the frame", true, TglzUIStyle::Pearl, std::nullopt, TglzUIStyle::Pearl, skin::clBlack},
        {"made before the frame", false, TglzUIStyle::Pearl, std::nullopt, TglzUIStyle::Pearl, skin::clBlack},
        {"the window took another look", true, TglzUIStyle::Amber, std::nullopt, TglzUIStyle::Amber, skin::clWhite},
        {"a look of its own", false, TglzUIStyle::Pearl, TglzUIStyle::Glacier, TglzUIStyle::Glacier, skin::clWhite},
    };
    for (const Case& c : cases) {
        // A new owner window per case, so no frame or look carries over from the previous row.
        QWidget window;
        TglzForm* frame = nullptr;
        const auto makeFrame = [&] {
            frame = new TglzForm(&window);
            frame->setUIStyle(TglzUIStyle::Pearl);
        };
        if (c.frameFirst)
            makeFrame();
        // The dialog is owned by the window, not the frame; the rows prove its look is taken from
        // the window's frame even when that frame is created later.
        TglzMessageDialog dlg(&window);
        if (!frame)
            makeFrame();
        if (c.ownLook)
            dlg.setUIStyle(*c.ownLook);
        // The frame's look changes after the dialog exists, so the dialog must read it when asked
        // or when building, not copy it at construction.
        frame->setUIStyle(c.windowLook);
        EXPECT_EQ(dlg.UIStyle(), c.shown) << c.what;
        // The caption colour follows the look shown: black for Pearl, white for Amber and Glacier.
        EXPECT_EQ(dlg.CaptionFontColor(), c.captionColor) << c.what;
        const auto built = dlg.BuildForm();
        EXPECT_EQ(built->glzForm1->UIStyle(), c.shown) << c.what;
        EXPECT_EQ(built->glzForm1->FontColor(), c.captionColor) << c.what;
    }
    // A dialog without a window is Marine; a caption colour set after the look
    // holds until the next look is set.
    TglzInputDialog lone;
    EXPECT_EQ(lone.UIStyle(), TglzUIStyle::Marine);
    // A colour set by hand holds in the built frame until setUIStyle replaces it with the new
    // look's colour.
    lone.setCaptionFontColor(0x000000FF);
    EXPECT_EQ(lone.BuildForm()->glzForm1->FontColor(), 0x000000FF);
    lone.setUIStyle(TglzUIStyle::Pearl);
    EXPECT_EQ(lone.CaptionFontColor(), skin::clBlack);
}

// Both dialog windows' frames as their definitions store them.
TEST(DialogWindows, FramesAsStored)
{
    // Designated initializers need C++20; the fields left unnamed keep FrameColumn's defaults.
    const testsupport::FrameColumn dialogColumn{
        .uiStyle = TglzUIStyle::Meadow,
        .uiStyleAutoUpdateSub = true,
        .borderColor = 0x00C82C00,
        .borderWidth = 3,
        .color = 0x00DEEBEF,
        .buttons = {{TglzTitleBarBtnType::glzClose, true}},
        .fontPixelHeight = 11,
        .fontColor = skin::clWhite,
        .menuBarColor = 0x00DEEBEF,
        .roundCorner = 13,
    };
    TfrmMsg msg;
    testsupport::expectFrameAsStored(*msg.glzForm1, dialogColumn, "TfrmMsg");
    TfrmInput input;
    testsupport::expectFrameAsStored(*input.glzForm1, dialogColumn, "TfrmInput");
    // Only the Close button is present, so item 0 is that button.
    EXPECT_EQ(input.glzForm1->TitleBarButtons()->Items(0)->Top(), 5);
}

} // namespace
