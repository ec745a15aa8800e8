// The main window as its definition stores it: its frame, the title bar's
// double-click, and every control's caption and place in each UI language.
#include "console/Lang.h"
#include "console/TForm1.h"
#include "console/TForm1SettingsLock.h"
#include "console/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/DefinitionFonts.h"
#include "skin/TglzButton.h"
#include "skin/ControlFrames.h"
#include "skin/Themes.h"
#include "skin/ThemeItems.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzRadioButton.h"
#include "skin/TglzComboBox.h"
#include "skin/TglzForm.h"
#include "skin/TglzGroupBox.h"
#include "skin/TglzPageControl.h"
#include "skin/TglzTitleBar.h"
#include "tests/console/DialogLook.h"
#include "tests/console/LayoutFaults.h"
#include "tests/console/ModalAnswers.h"
#include "tests/console/MainFrameColumn.h"
#include "tests/skin/FrameColumn.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#if __has_include("console/TForm2.h")
#include "console/TForm2.h"
#endif

#include <optional>
#include <set>

namespace {

// The bind build's window on virtual time and an unplugged simulated receiver,
// in a directory of its own, with the fonts the program registers.
class Window {
public:
    Window()
    {
        EXPECT_TRUE(skin::registerDefinitionFonts()) << "the Tahoma of the fonts-wine package is missing";
        rx.unplug();
        platform::setHidTransport(&rx);
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        form.emplace(nullptr, [] {});
        form->Halt = [] {};
    }
    ~Window()
    {
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
        console::CurrentLanguage = console::lkEng;
    }
    Ui::TForm1& ui() { return *form->ui; }
    void unlock()
    {
        form->SettingsLocked = false;
        form->FormResize();
    }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    std::optional<TForm1> form;
};

using Btn = TglzTitleBarBtnType;

TEST(TForm1Frame, AsStored)
{
    Window w;
    testsupport::expectFrameAsStored(*w.ui().glzForm1, testsupport::kMainFrameColumn, "TForm1");
    // The look reaches the controls on the frame.
    EXPECT_EQ(w.ui().gbBIND->UIStyle(), TglzUIStyle::Pearl);
}

#if __has_include("console/TForm2.h")
TEST(TForm2Frame, AsStored)
{
    TForm2 chooser(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND"));
    chooser.ui();
    const TglzForm* frame = chooser.findChild<TglzForm*>(QStringLiteral("sfrm1"));
    ASSERT_NE(frame, nullptr);
    testsupport::expectFrameAsStored(*frame,
                                     {
                                         .uiStyle = TglzUIStyle::Amber,
                                         .uiStyleAutoUpdateSub = false,
                                         .borderColor = 0x00000000,
                                         .borderWidth = 1,
                                         .color = 0x00FBFBFB,
                                         .buttons = {{Btn::glzControlBox, false},
                                                     {Btn::glzClose, false},
                                                     {Btn::glzMax, false},
                                                     {Btn::glzMin, false}},
                                         .fontPixelHeight = 13,
                                         .fontColor = skin::clWhite,
                                         .menuBarColor = 0x00FBFBFB,
                                         .roundCorner = 0,
                                     },
                                     "TForm2");
}
#endif

// The main window's size follows the settings lock: a double-click on its
// title, which would maximise a window with a visible maximise button, leaves
// it as it was, locked and unlocked.
TEST(TForm1Frame, DoubleClickOnTheTitleLeavesTheWindowWhereItWas)
{
    Window w;
    TForm1& f = *w.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (bool locked : {true, false}) {
        f.SettingsLocked = locked;
        f.FormResize();
        QCoreApplication::processEvents();
        const QRect before = f.geometry();
        TglzTitleBar* bar = w.ui().glzForm1->TitleBar();
        const skin::TitleBarLayout layout = bar->currentLayout();
        // Nothing is drawn for the hidden button, and no gap is left for it.
        EXPECT_TRUE(layout.buttonRects[2].isEmpty());
        EXPECT_EQ(layout.buttonRects[3].right() + 2, layout.buttonRects[1].left());
        const QPoint onCaption(layout.captionLeft + 40, bar->height() / 2);
        ASSERT_EQ(bar->buttonAt(onCaption), -1);
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, onCaption);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isMaximized()) << locked;
        EXPECT_EQ(f.geometry(), before) << locked;
    }
}

// --- Every control of the window in every UI language -----------------------------

using testsupport::Fault;
using testsupport::layoutFaults;

// What the bind window's definition does on purpose.
const testsupport::LayoutExceptions kBindExceptions{
    .stacked =
        {
            // The device and bind state pictures share one place.
            {QStringLiteral("imgConnected"), QStringLiteral("imgNoneDev")},
            {QStringLiteral("gifBind"), QStringLiteral("imgConnected")},
            {QStringLiteral("gifBind"), QStringLiteral("imgNoneDev")},
            // The customer logo takes the built-in logo's place.
            {QStringLiteral("imgCust"), QStringLiteral("imgLogo")},
        },
    // Placed beyond the window's right edge at both sizes, where they are never in view.
    .outside = {QStringLiteral("imgNoneDev"), QStringLiteral("imgConnected"), QStringLiteral("gifBind"),
                QStringLiteral("btnCombo_Cmd_Soft_Bind_SW"), QStringLiteral("gbDoubleCount")},
};

class TForm1Layout : public ::testing::TestWithParam<console::TLanguateKind> {};

// Unlocked in "Setting and Bind" mode every group is shown; locked, the window
// shows the bind controls only. Either way no caption is cut, no control leaves
// its parent and no two shown controls cover each other.
TEST_P(TForm1Layout, CaptionsFitAndControlsKeepTheirPlaces)
{
    Window w;
    console::CurrentLanguage = GetParam();
    w.form->ApplyLanguage();
    w.unlock();
    w.ui().rbGoAndBind->SetChecked(true);
    for (bool locked : {false, true}) {
        w.form->SettingsLocked = locked;
        w.form->FormResize();
        for (const Fault& f : layoutFaults(w.ui().glzForm1, w.ui().pbSetTX, kBindExceptions))
            ADD_FAILURE() << (locked ? "locked: " : "unlocked: ") << f.what;
    }
    // The engineering page, which the window keeps hidden.
    for (const Fault& f : testsupport::pageFaults(w.ui().spgcntrl1))
        ADD_FAILURE() << "engineering page " << f.what;
}

#if __has_include("console/TForm2.h")
// The language chooser's controls, in each language.
TEST_P(TForm1Layout, ChooserCaptionsFitAndControlsKeepTheirPlaces)
{
    EXPECT_TRUE(skin::registerDefinitionFonts());
    console::CurrentLanguage = GetParam();
    TForm2 chooser(QStringLiteral("Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND"));
    chooser.ui();
    auto* frame = chooser.findChild<TglzForm*>(QStringLiteral("sfrm1"));
    ASSERT_NE(frame, nullptr);
    for (const Fault& f : layoutFaults(frame, nullptr))
        ADD_FAILURE() << f.what;
    console::CurrentLanguage = console::lkEng;
}
#endif

std::string languageName(const ::testing::TestParamInfo<console::TLanguateKind>& info)
{
    static const char* const kNames[] = {"lkEng", "lkCht", "lkChs"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TForm1Layout, ::testing::Values(console::lkEng, console::lkCht, console::lkChs),
                         languageName);


// --- Pictures for a person to look at -------------------------------------------------

QString shotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    return QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

// The main window in each look, locked and unlocked, in "Connect" mode (as it
// starts) and in "Setting and Connect" mode; and its title bar inactive.
TEST(TForm1Screenshot, LockedAndUnlockedInEachLook)
{
    const std::pair<TglzUIStyle, const char*> looks[] = {{TglzUIStyle::Pearl, "pearl"},
                                                         {TglzUIStyle::Meadow, "meadow"},
                                                         {TglzUIStyle::Marine, "marine"},
                                                         {TglzUIStyle::Amber, "amber"},
                                                         {TglzUIStyle::Glacier, "glacier"}};
    Window w;
    TForm1& f = *w.form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const auto& [style, name] : looks) {
        w.ui().glzForm1->setUIStyle(style);
        const struct {
            bool locked;
            bool settings;
            const char* state;
        } states[] = {{true, false, "locked"},
                      {true, true, "locked_settings"},
                      {false, false, "unlocked"},
                      {false, true, "unlocked_settings"}};
        for (const auto& s : states) {
            (s.settings ? w.ui().rbGoAndBind : w.ui().rbBindOnly)->SetChecked(true);
            // As the password or a relock leaves it: the setting controls follow the lock.
            f.SettingsLocked = s.locked;
            f.Locking->setSettingsGroupEnabled(!s.locked);
            f.Locking->setSettingControlsEnabled(!s.locked);
            f.FormResize();
            QCoreApplication::processEvents();
            const QImage shot = f.grab().toImage();
            EXPECT_EQ(shot.size(), f.size());
            const QString file = shotPath(QStringLiteral("tform1_%1_%2").arg(QLatin1String(name), QLatin1String(s.state)));
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
        }
        TglzTitleBar* bar = w.ui().glzForm1->TitleBar();
        bar->setFormActive(false);
        EXPECT_TRUE(bar->render().save(shotPath(QStringLiteral("tform1_%1_title_inactive").arg(QLatin1String(name)))));
        bar->setFormActive(true);
    }
}

// Each sheet of the engineering page, which the window keeps hidden, as it would show.
TEST(TForm1Screenshot, EngineeringPages)
{
    Window w;
    TglzPageControl* pages = w.ui().spgcntrl1;
    pages->setVisible(true);
    for (int i = 0; i < pages->PageCount(); ++i) {
        pages->setActivePage(pages->Page(i));
        const QString file = shotPath(QStringLiteral("tform1_engineering_%1").arg(pages->Page(i)->objectName()));
        EXPECT_TRUE(pages->grab().save(file)) << file.toStdString();
    }
    pages->setVisible(false);
}

// --- The settings-lock prompt ---------------------------------------------------------

// The prompt is made with the window, before the window's frame: it still draws
// in the window's look, also in a look the window takes later, in each language.
TEST(TForm1Dialogs, PasswordPromptInTheWindowsLook)
{
    static const char* const kLanguages[] = {"eng", "cht", "chs"};
    // The look the window takes after it was made; none: the one its definition stores.
    const std::pair<console::TLanguateKind, std::optional<TglzUIStyle>> cases[] = {
        {console::lkEng, std::nullopt},
        {console::lkCht, std::nullopt},
        {console::lkChs, std::nullopt},
        {console::lkEng, TglzUIStyle::Meadow}};
    for (const auto& [language, windowLook] : cases) {
        const QString name = QStringLiteral("tform1_dialog_password_%1%2")
                                 .arg(QLatin1String(kLanguages[language]),
                                      QLatin1String(windowLook ? "_meadow" : ""));
        SCOPED_TRACE(name.toStdString());
        Window w;
        console::CurrentLanguage = language;
        w.form->ApplyLanguage();
        if (windowLook)
            w.ui().glzForm1->setUIStyle(*windowLook);
        const TglzUIStyle look = w.ui().glzForm1->UIStyle();
        const int shown = testsupport::modalsDuring(
            [&] {
                for (int i = 0; i < 5; ++i)
                    testsupport::doubleClick(w.ui().imgLogo);
            },
            [&](QWidget* shownWindow) {
                auto* prompt = qobject_cast<QDialog*>(shownWindow);
                ASSERT_NE(prompt, nullptr);
                const QImage shot = testsupport::shownShot(*prompt);
                EXPECT_TRUE(shot.save(shotPath(name)));
                for (const Fault& f : testsupport::dialogLookFaults(shot, look, testsupport::passwordPromptShot(look)))
                    ADD_FAILURE() << f.what;
                prompt->done(2);
            });
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
