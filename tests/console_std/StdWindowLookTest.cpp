// The standard window as the operator meets it: the frame as stored, the UI
// language kept per user and chosen on the first start, the settings lock, every
// control's caption and place in each language, and its pictures.
#include "console/Lang.h"
#include "console/TForm2.h"
#include "console/UserLanguage.h"
#include "console_std/StdLang.h"
#include "console_std/StdLockControls.h"
#include "console_std/TForm1.h"
#include "console_std/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/UserRegistry.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/ControlPaint.h"
#include "skin/DefinitionFonts.h"
#include "skin/TglzInputDialog.h"
#include "skin/TglzForm.h"
#include "skin/TglzTitleBar.h"
#include "tests/console/LayoutFaults.h"
#include "tests/console/ModalAnswers.h"
#include "tests/console/MainFrameColumn.h"
#include "tests/skin/FrameColumn.h"

#include "console/ui_TForm2.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace console;
using testsupport::doubleClick;
using testsupport::modalsDuring;
using testsupport::typePassword;

namespace {

const QString kKey = platform::UserRegistry::rootKey();

// The standard window on virtual time and an unplugged simulated receiver, in a
// directory of its own, with a user registry of its own holding the given
// language value (none for nullopt).
class Station {
public:
    explicit Station(std::optional<QString> stored = QStringLiteral("lkEng"))
    {
        EXPECT_TRUE(skin::registerDefinitionFonts()) << "the Tahoma of the fonts-wine package is missing";
        if (stored)
            registry.writeString(kKey, kLanguageValueName, *stored);
        clock.setPumpQtEvents(true);
        rx.unplug();
        platform::setHidTransport(&rx);
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    ~Station()
    {
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
        CurrentLanguage = lkEng;
    }
    console_std::TForm1& start()
    {
        form.emplace(QStringList{}, nullptr, [] {});
        form->Halt = [] {};
        return *form;
    }
    console_std::Ui::TForm1& ui() { return *form->ui; }
    std::optional<QString> stored() const { return registry.readString(kKey, kLanguageValueName); }

    testsupport::UserConfigHome home;
    platform::UserRegistry registry;
    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    std::optional<console_std::TForm1> form;
};

QString stdText(TLanguateKind language, std::uint8_t key)
{
    QString t;
    GetLangText(console_std::StdLangTable, language, key, t);
    return t;
}

QString shotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    return QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

using Btn = TglzTitleBarBtnType;

TEST(StdFrame, AsStored)
{
    Station st;
    st.start();
    testsupport::expectFrameAsStored(*st.ui().glzForm1, testsupport::kMainFrameColumn, "TForm1");
    // The look reaches the controls on the frame.
    EXPECT_EQ(st.ui().gbSysStatus->UIStyle(), TglzUIStyle::Pearl);
}

// The window has no maximise button: a double-click on its title leaves it as it was.
TEST(StdFrame, DoubleClickOnTheTitleLeavesTheWindowWhereItWas)
{
    Station st;
    console_std::TForm1& f = st.start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QRect before = f.geometry();
    TglzTitleBar* bar = st.ui().glzForm1->TitleBar();
    const QPoint onCaption(bar->currentLayout().captionLeft + 40, bar->height() / 2);
    ASSERT_EQ(bar->buttonAt(onCaption), -1);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, onCaption);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isMaximized());
    EXPECT_EQ(f.geometry(), before);
}

// The standard build's captions read its own table, in the language kept or chosen.
TEST(StdLanguage, StartUpUsesTheStoredLanguageOrAsksOnce)
{
    const struct {
        std::optional<QString> stored;
        std::optional<TLanguateKind> chosen; // the chooser's answer when it asks
        TLanguateKind language;
        const char* storedAfter;
    } cases[] = {
        {QStringLiteral("lkCht"), std::nullopt, lkCht, "lkCht"},
        {QStringLiteral("CHS"), std::nullopt, lkChs, "CHS"},
        {QStringLiteral("lkeng"), std::nullopt, lkEng, "lkeng"},
        {QStringLiteral("Chinese"), lkCht, lkCht, "lkCht"},
        {std::nullopt, lkChs, lkChs, "lkChs"},
        {QString(), lkEng, lkEng, "lkEng"},
    };
    for (const auto& c : cases) {
        const std::string name = c.stored ? c.stored->toStdString() : "<none>";
        Station st(c.stored);
        bool showingWhileAsked = false;
        testsupport::ChooserAnswer answer([&](TForm2& chooser) {
            // The link poll's early exit asks the window while the chooser shows.
            const auto* window = qobject_cast<const console_std::TForm1*>(chooser.parentWidget());
            showingWhileAsked = window && window->LanguageChooserShowing();
            chooser.ui()->cbbLang->setItemIndex(*c.chosen);
        });
        console_std::TForm1& f = st.start();
        EXPECT_EQ(answer.shown, c.chosen ? 1 : 0) << name;
        EXPECT_EQ(showingWhileAsked, c.chosen.has_value()) << name;
        EXPECT_EQ(CurrentLanguage, c.language) << name;
        EXPECT_EQ(CurrentLangTable.data(), console_std::StdLangTable.data()) << name;
        EXPECT_EQ(st.stored(), QString::fromLatin1(c.storedAfter)) << name;
        EXPECT_EQ(st.ui().cbbLang->ItemIndex(), c.language) << name;
        EXPECT_EQ(st.ui().btnGo->Caption(), stdText(c.language, 37)) << name;
        EXPECT_EQ(st.ui().gbSysStatus->Caption(), stdText(c.language, 0)) << name;
        EXPECT_FALSE(f.LanguageChooserShowing()) << name;
        if (c.chosen) {
            ASSERT_NE(f.Form2, nullptr);
            EXPECT_EQ(f.Form2->findChild<TglzForm*>(QStringLiteral("sfrm1"))->Caption(),
                      st.ui().glzForm1->Caption())
                << name;
        }
    }
}

TEST(StdLanguage, TheListRelabelsTheWindowAndKeepsTheChoice)
{
    Station st;
    console_std::TForm1& f = st.start();
    for (const TLanguateKind language : {lkChs, lkCht, lkEng}) {
        st.ui().cbbLang->setItemIndex(language);
        st.ui().cbbLang->OnChange(st.ui().cbbLang);
        EXPECT_EQ(CurrentLanguage, language);
        EXPECT_EQ(st.stored(), LanguageName(language));
        EXPECT_EQ(st.ui().btnGo->Caption(), stdText(language, 37));
        EXPECT_EQ(st.ui().lblRFPower->text(), stdText(language, 39));
        EXPECT_EQ(st.ui().cbCustKey1->x(), language == lkChs ? 90 : 65);
    }
    f.btnClearLngClick(&f);
    EXPECT_EQ(st.stored(), std::nullopt);
}

// --- Settings lock ------------------------------------------------------------------

QWidget* lockedControl(console_std::TForm1& f, const LockedControl& c)
{
    return f.findChild<QWidget*>(QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size())));
}

void expectSettingControls(console_std::TForm1& f, bool enabled)
{
    for (const LockedControl& c : console_std::StdLockControls) {
        QWidget* w = lockedControl(f, c);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->isEnabledTo(w->parentWidget()), enabled) << c.name;
    }
}

// Every fifth locked double-click asks; the window keeps its size; the controls
// follow only a change of the lock, not a double-click that changes nothing.
TEST(StdSettingsLock, FiveDoubleClicksAndThePasswordUnlockAndTheControlsFollowOnlyAChange)
{
    Station st;
    console_std::TForm1& f = st.start();
    f.show();
    st.clock.runFor(10);
    const QSize size = f.size();
    QWidget* logo = st.ui().imgLogo;
    EXPECT_EQ(f.dlgPass->Caption(), "Setting");
    EXPECT_EQ(f.dlgPass->PromptText(), "PASSWORD:");

    // A control the operator could not reach is left as it is by double-clicks
    // that change nothing.
    QWidget* probe = lockedControl(f, console_std::StdLockControls.front());
    probe->setEnabled(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }), 0);
    EXPECT_TRUE(probe->isEnabledTo(probe->parentWidget()));
    EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }, typePassword(QStringLiteral("Dorvakine"))), 1);
    EXPECT_FALSE(f.SettingsLocked);
    EXPECT_TRUE(st.ui().gbSetting->isEnabled());
    expectSettingControls(f, true);
    EXPECT_EQ(f.size(), size);

    EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }, testsupport::answerLocked), 1);
    EXPECT_TRUE(f.SettingsLocked);
    EXPECT_FALSE(st.ui().gbSetting->isEnabled());
    expectSettingControls(f, false);
    EXPECT_EQ(f.size(), size);

    // The count went on: the prompt comes again at the tenth locked double-click,
    // and the password in other letters does not open.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }), 0);
    EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }, typePassword(QStringLiteral("DORVAKINE"))), 1);
    EXPECT_TRUE(f.SettingsLocked);
    EXPECT_EQ(f.LockClickCount, 10);
    expectSettingControls(f, false);
}

// The darkest grey drawn by each widget of the group, its own frame and caption
// counted for the group itself.
std::map<QString, int> darkestInk(QWidget& group)
{
    const QImage shot = group.grab().toImage();
    std::map<QString, int> darkest;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QWidget* w = group.childAt(x, y);
            const QString name = (w ? w : &group)->objectName();
            const int grey = qGray(shot.pixel(x, y));
            const auto [at, fresh] = darkest.try_emplace(name, grey);
            if (!fresh)
                at->second = std::min(at->second, grey);
        }
    }
    return darkest;
}

// Locked, nothing in the settings group looks as if it could be used: every
// caption, label and value there is drawn in the grey of disabled text, the
// radio buttons' and check boxes' captions included. Unlocked, the same texts
// are dark, so each is seen. Fonts decide the pixels: only each widget's darkest
// one is compared, with a bound between black and that grey (frames are grey
// in both states).
TEST(StdSettingsLock, EveryLockedControlLooksDisabled)
{
    Station st;
    console_std::TForm1& f = st.start();
    f.show();
    st.clock.runFor(10);
    st.ui().edtVID_SET->setText(QStringLiteral("1BCF"));
    st.ui().edtPID_SET->setText(QStringLiteral("053A"));
    st.ui().edtEEPROM_20->setText(QStringLiteral("Mouse"));
    st.ui().cbRF_Set_BTY_Low_Level->setItemIndex(0);
    QWidget& group = *st.ui().gbSetting;
    for (const LockedControl& c : console_std::StdLockControls) {
        const QWidget* w = lockedControl(f, c);
        ASSERT_NE(w, nullptr) << c.name;
        if (w->isVisibleTo(&f)) {
            EXPECT_TRUE(group.isAncestorOf(w)) << c.name << " is shown outside the settings group";
        }
    }

    const int dark = qGray(skin::DisabledTextColor.rgb()) * 3 / 4;
    ASSERT_TRUE(f.SettingsLocked);
    const std::map<QString, int> locked = darkestInk(group);
    EXPECT_TRUE(group.grab().save(shotPath(QStringLiteral("std_settings_locked"))));
    testsupport::unlockSettings(st.ui().imgLogo);
    ASSERT_FALSE(f.SettingsLocked);
    const std::map<QString, int> unlocked = darkestInk(group);

    for (const char* named : {"rbMouseOnly", "rbRF_DR_15", "cbResetRF", "lblRFPower", "edtVID_SET", "cbCustKey1"})
        EXPECT_LT(unlocked.at(QLatin1String(named)), dark) << named << " unlocked";
    for (const auto& [name, ink] : unlocked) {
        if (ink < dark) {
            EXPECT_GE(locked.at(name), dark) << name.toStdString() << " looks usable while locked";
        }
    }
}

// --- Every control in every language ---------------------------------------------------

// What the standard window's definition does on purpose.
const testsupport::LayoutExceptions kStdExceptions{
    .stacked =
        {
            // The device and bind state pictures share one place.
            {QStringLiteral("imgConnected"), QStringLiteral("imgNoneDev")},
            {QStringLiteral("gifBind"), QStringLiteral("imgConnected")},
            {QStringLiteral("gifBind"), QStringLiteral("imgNoneDev")},
            // The customer logo takes the built-in logo's place.
            {QStringLiteral("imgCust"), QStringLiteral("imgLogo")},
        },
    .outside = {},
};

class StdLayout : public ::testing::TestWithParam<TLanguateKind> {};

// Locked and unlocked, no caption is cut, no control leaves its parent and no two
// shown controls cover each other; the pictures show both states.
TEST_P(StdLayout, CaptionsFitAndControlsKeepTheirPlaces)
{
    static const char* const kNames[] = {"eng", "cht", "chs"};
    Station st;
    console_std::TForm1& f = st.start();
    f.show();
    st.clock.runFor(10);
    st.ui().cbbLang->setItemIndex(GetParam());
    st.ui().cbbLang->OnChange(st.ui().cbbLang);
    for (const bool locked : {true, false}) {
        st.ui().gbSetting->setEnabled(!locked);
        f.SettingsLockChanged();
        QCoreApplication::processEvents();
        for (const testsupport::Fault& fault : layoutFaults(st.ui().glzForm1, st.ui().pbSetTX, kStdExceptions))
            ADD_FAILURE() << (locked ? "locked: " : "unlocked: ") << fault.what;
        const QString file = shotPath(QStringLiteral("std_window_%1_%2")
                                          .arg(QLatin1String(kNames[GetParam()]),
                                               QLatin1String(locked ? "locked" : "unlocked")));
        EXPECT_TRUE(f.grab().save(file)) << file.toStdString();
    }
    // The engineering page, which the window keeps hidden.
    for (const testsupport::Fault& fault : testsupport::pageFaults(st.ui().spgcntrl1))
        ADD_FAILURE() << "engineering page " << fault.what;
}

std::string languageName(const ::testing::TestParamInfo<TLanguateKind>& info)
{
    static const char* const kNames[] = {"lkEng", "lkCht", "lkChs"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, StdLayout, ::testing::Values(lkEng, lkCht, lkChs), languageName);

} // namespace
