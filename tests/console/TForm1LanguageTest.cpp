// The UI language on the main window and its chooser: what start-up asks and
// keeps, what a switch re-labels, that every Chinese text can be drawn with the
// controls' fonts, and pictures of both windows in each language.
#include "console/LangTable.h"
#include "console/TForm1.h"
#include "console/TForm2.h"
#include "console/UserLanguage.h"
#include "platform/HidTransport.h"
#include "platform/UserRegistry.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"

#include "console/ui_TForm1.h"
#include "console/ui_TForm2.h"

#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "tests/console/ModalAnswers.h"
#include "tests/platform/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

using namespace console;

namespace {

const QString kKey = platform::UserRegistry::rootKey();

using testsupport::ScopedEnv;

using testsupport::ChooserAnswer;

// The main window on the simulated receiver and virtual time, with a user
// registry of its own holding the given language value (none for nullopt).
class Station {
public:
    explicit Station(std::optional<QString> stored)
    {
        if (stored)
            registry.writeString(kKey, kLanguageValueName, *stored);
        clock.setPumpQtEvents(true);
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
    TForm1& start()
    {
        form.emplace(nullptr, [] {});
        form->Halt = nullptr;
        return *form;
    }
    std::optional<QString> stored() const { return registry.readString(kKey, kLanguageValueName); }
    Ui::TForm1& ui() { return *form->ui; }
    // The user picks a language in the main window's list.
    void choose(TLanguateKind language)
    {
        ui().cbbLang->setItemIndex(language);
        ui().cbbLang->OnChange(ui().cbbLang);
    }

    testsupport::UserConfigHome home;
    platform::UserRegistry registry;
    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    std::optional<TForm1> form;
};

QString text(TLanguateKind language, std::uint8_t key)
{
    QString t;
    GetLangText(LangTable, language, key, t);
    return t;
}

// The caption of a group box, button, radio button or check box, or a label's text.
QString shownText(const QWidget* control)
{
    const QVariant caption = control->property("Caption");
    if (caption.isValid())
        return caption.toString();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return QStringLiteral("<no text>");
}

TEST(Language, StartUpUsesTheStoredLanguageOrAsksOnce)
{
    const struct {
        std::optional<QString> stored;
        const char* locale;
        bool asks;
        TLanguateKind language; // what the chooser opens on, when it asks, and the result of Enter
        std::optional<QString> storedAfter;
    } cases[] = {
        {"CHT", "zh_CN.UTF-8", false, lkCht, "CHT"},
        {"lkchs", "en_US.UTF-8", false, lkChs, "lkchs"},
        {"Chinese", "zh_TW.UTF-8", true, lkCht, "lkCht"},
        {"", "zh_CN.GB18030", true, lkChs, "lkChs"},
        {std::nullopt, "en_US.UTF-8", true, lkEng, "lkEng"},
        {std::nullopt, "zh_HK.UTF-8", true, lkCht, "lkCht"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.stored ? *c.stored : QStringLiteral("<none>")).toStdString() + " " + c.locale);
        ScopedEnv locale("LC_ALL", c.locale);
        Station st(c.stored);
        std::optional<int> openedOn;
        QString chooserCaption;
        QPoint chooserAt;
        ChooserAnswer answer([&](TForm2& chooser) {
            openedOn = chooser.ui()->cbbLang->ItemIndex();
            chooserCaption = chooser.ui()->sfrm1->Caption();
            chooserAt = chooser.pos();
            EXPECT_EQ(chooser.ui()->sfrm1->UIStyle(), TglzUIStyle::Amber);
        });
        TForm1& form = st.start();
        EXPECT_EQ(answer.shown, c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(openedOn, int(c.language));
            EXPECT_EQ(chooserCaption, form.ui->glzForm1->Caption());
            const QRect s = QGuiApplication::primaryScreen()->geometry();
            EXPECT_EQ(chooserAt, QPoint(s.width() / 2 - form.Form2->width() / 2, s.height() / 2 - form.Form2->height() / 2));
        }
        EXPECT_EQ(CurrentLanguage, c.language);
        EXPECT_EQ(st.ui().cbbLang->ItemIndex(), int(c.language));
        EXPECT_EQ(st.ui().gbSysStatus->Caption(), text(c.language, 0x00));
        EXPECT_EQ(st.stored(), c.storedAfter);
    }
}

TEST(Language, ChooserWindow)
{
    Station st(QStringLiteral("lkEng"));
    TForm1& form = st.start();
    ASSERT_NE(form.Form2, nullptr);
    TForm2& chooser = *form.Form2;
    // The language was stored, so the chooser was never needed: its controls are
    // made only when it is first used.
    EXPECT_EQ(chooser.findChild<TglzForm*>(), nullptr);
    const QMargins m = chooser.ui()->sfrm1->clientMargins();
    EXPECT_EQ(chooser.size().shrunkBy(m), QSize(353, 182));
    EXPECT_EQ(chooser.ui()->lbl1->text(), "Please select a language.");
    EXPECT_EQ(chooser.ui()->lbl1->font().pixelSize(), 16);
    EXPECT_EQ(chooser.ui()->img1->size(), QSize(32, 32));
    EXPECT_FALSE(chooser.ui()->img1->Picture().isNull());
    ASSERT_EQ(chooser.ui()->cbbLang->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(chooser.ui()->cbbLang->ItemText(i).isEmpty());
        EXPECT_EQ(chooser.ui()->cbbLang->ItemImageIndex(i), i);
    }
    EXPECT_EQ(chooser.ui()->cbbLang->ImageList()->Count(), 3);
    EXPECT_EQ(chooser.ui()->btnOK->Caption(), "OK");
    EXPECT_TRUE(chooser.ui()->btnOK->Default());
    EXPECT_EQ(chooser.ui()->btnOK->ModalResult(), 1);
    EXPECT_FALSE(chooser.isVisible());

    // Forgotten, the language is asked for at the next start.
    form.btnClearLngClick(&form);
    EXPECT_EQ(st.stored(), std::nullopt);
}

// Every control of the caption list reads its text in each language; the
// switch is kept at once.
TEST(Language, SwitchingRelabelsEveryControlAndIsKept)
{
    Station st(QStringLiteral("lkEng"));
    st.start();
    Ui::TForm1& ui = st.ui();
    const std::pair<QWidget*, std::uint8_t> fixed[] = {
        {ui.gbSysStatus, 0x00}, {ui.gbCustKey, 0x07}, {ui.lblHK1, 0x08}, {ui.lblHK2, 0x09},
        {ui.gbCPISelect, 0x2E}, {ui.rbRF_CPI_2, 0x2F}, {ui.rbRF_CPI_3, 0x30}, {ui.rbRF_CPI_4, 0x31},
        {ui.gbCPI, 0x10}, {ui.rbRF_CPI_H, 0x11}, {ui.rbRF_CPI_L, 0x12},
        {ui.gbBindMode, 0x42}, {ui.rbBindOnly, 0x43}, {ui.rbGoAndBind, 0x45},
        {ui.gbPowerOnBind, 0x35}, {ui.rbRF_DR_05, 0x0B}, {ui.rbRF_DR_0A, 0x0C},
        {ui.gbISS, 0x0A}, {ui.rbRF_DR_15, 0x0B}, {ui.rbRF_DR_1A, 0x0C},
        {ui.gbWKUP, 0x0D}, {ui.rbRF_DR_25, 0x0E}, {ui.rbRF_DR_2A, 0x0F},
        {ui.gbSmoother, 0x36}, {ui.rbRF_DR_35, 0x0B}, {ui.rbRF_DR_3A, 0x0C},
        {ui.gbNL, 0x13}, {ui.rbRF_DR_45, 0x14}, {ui.rbRF_DR_4A, 0x15}, {ui.rbRF_DR_4F, 0x16},
        {ui.gbA4005, 0x37}, {ui.rbRF_DR_55, 0x0B}, {ui.rbRF_DR_5A, 0x0C},
        {ui.gbDCDC, 0x2D}, {ui.rbRF_DR_65, 0x38}, {ui.rbRF_DR_6A, 0x39}, {ui.rbRF_DR_6F, 0x3A},
        {ui.gbPAN3204L, 0x3B}, {ui.rbRF_DR_75, 0x0B}, {ui.rbRF_DR_7A, 0x0C},
        {ui.gbPAN3204LL, 0x3C}, {ui.rbRF_DR_85, 0x0B}, {ui.rbRF_DR_8A, 0x0C},
        {ui.gbBTY, 0x19}, {ui.cbKeyboardbind, 0x17}, {ui.cbRXAutoBind, 0x44},
        {ui.gbVIDPID, 0x1D}, {ui.lblStrDesc, 0x1E},
        {ui.btnEEPROM_R_VID, 0x1B}, {ui.btnEEPROM_R_PID, 0x1B}, {ui.btnEEPROM_R_20, 0x1B},
        {ui.btnEEPROM_W_VID, 0x1C}, {ui.btnEEPROM_W_PID, 0x1C}, {ui.btnEEPROM_W_20, 0x1C},
        {ui.lblHotKey, 0x28}, {ui.gbRXType, 0x29}, {ui.rbMouseOnly, 0x2A}, {ui.rbKbdMse, 0x2B},
        {ui.gbSelf, 0x3D},
    };
    // In the order that makes each one a change.
    for (TLanguateKind language : {lkCht, lkChs, lkEng, lkChs}) {
        SCOPED_TRACE(int(language));
        for (const bool bindOnly : {true, false}) {
            (bindOnly ? ui.rbBindOnly : ui.rbGoAndBind)->SetChecked(true);
            st.choose(language);
            EXPECT_EQ(CurrentLanguage, language);
            EXPECT_EQ(st.stored(), LanguageName(language));
            for (const auto& [control, key] : fixed)
                EXPECT_EQ(shownText(control), text(language, key)) << control->objectName().toStdString();
            EXPECT_EQ(ui.btnCombo_Cmd_Soft_Bind_SW->Caption(), text(language, 0x01));
            EXPECT_EQ(ui.btnGo->Caption(), text(language, bindOnly ? 0x01 : 0x06));
            const int customKeyLeft = language == lkChs ? 55 : 60;
            EXPECT_EQ(ui.cbCustKey1->x(), customKeyLeft);
            EXPECT_EQ(ui.cbCustKey2->x(), customKeyLeft);
        }
    }
}

// The middle CPI radios follow the stage count; with two stages they are not
// shown and keep what they read. While the soft bind runs, its button reads
// "Connecting...".
TEST(Language, CpiStageCaptionsAndTheRunningSoftBind)
{
    Station st(QStringLiteral("lkEng"));
    st.start();
    Ui::TForm1& ui = st.ui();
    const QString kept = QStringLiteral("kept");
    const struct {
        TglzRadioButton* stages;
        std::optional<std::uint8_t> lowKey;  // rbRF_CPI_ML; nullopt: keeps its text
        std::optional<std::uint8_t> highKey; // rbRF_CPI_MH
    } cases[] = {
        {ui.rbRF_CPI_2, std::nullopt, std::nullopt},
        {ui.rbRF_CPI_3, 0x34, std::nullopt},
        {ui.rbRF_CPI_4, 0x32, 0x33},
    };
    for (TLanguateKind language : {lkCht, lkChs, lkEng}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stages->objectName().toStdString() + " " + std::to_string(language));
            c.stages->SetChecked(true);
            ui.rbRF_CPI_ML->SetCaption(kept);
            ui.rbRF_CPI_MH->SetCaption(kept);
            st.choose(language);
            EXPECT_EQ(ui.rbRF_CPI_ML->Caption(), c.lowKey ? text(language, *c.lowKey) : kept);
            EXPECT_EQ(ui.rbRF_CPI_MH->Caption(), c.highKey ? text(language, *c.highKey) : kept);
        }
    }

    st.form->tmrSoftBind.setEnabled(true);
    for (TLanguateKind language : {lkCht, lkChs, lkEng}) {
        st.choose(language);
        EXPECT_EQ(ui.btnCombo_Cmd_Soft_Bind_SW->Caption(), text(language, 0x02));
    }
    st.form->tmrSoftBind.setEnabled(false);
    st.choose(lkCht);
    EXPECT_EQ(ui.btnCombo_Cmd_Soft_Bind_SW->Caption(), text(lkCht, 0x01));
}

// The characters of text that font, with the fonts the system falls back on,
// draws as the missing-glyph box (glyph 0).
QString undrawable(const QString& text, const QFont& font)
{
    QString missing;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes())
                drawn = drawn || glyph != 0;
        if (!drawn && !one.trimmed().isEmpty())
            missing += one;
    }
    return missing;
}

// Every Chinese text of the table, in every font the controls of both windows
// draw with, comes out without a missing-glyph box.
TEST(Language, EveryChineseTextCanBeDrawnWithTheControlsFonts)
{
    Station st(QStringLiteral("lkEng"));
    TForm1& form = st.start();
    std::map<QString, QFont> fonts;
    ASSERT_NE(form.Form2, nullptr);
    form.Form2->ui();
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Form2)})
        for (QWidget* w : window->findChildren<QWidget*>())
            fonts.emplace(w->font().key(), w->font());
    ASSERT_FALSE(fonts.empty());
    // The check itself sees a character no font has.
    EXPECT_FALSE(undrawable(QString(QChar(0xE000)) + QStringLiteral("a"), fonts.begin()->second).isEmpty());
    for (const auto& [key, font] : fonts)
        for (const LangRow& row : LangTable)
            for (TLanguateKind language : {lkCht, lkChs}) {
                const QString t = text(language, row.Key);
                EXPECT_EQ(undrawable(t, font), QString())
                    << "key " << int(row.Key) << " \"" << t.toStdString() << "\" in " << key.toStdString();
            }
}

QString screenshotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    return QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

// Pictures of the unlocked main window and of the chooser in each language.
TEST(Language, Screenshots)
{
    Station st(QStringLiteral("lkEng"));
    TForm1& form = st.start();
    form.SettingsLocked = false;
    st.ui().rbGoAndBind->SetChecked(true);
    st.ui().rbRF_CPI_4->SetChecked(true);
    form.FormResize();
    form.show();
    st.clock.runFor(10);
    const char* names[] = {"eng", "cht", "chs"};
    for (TLanguateKind language : {lkEng, lkCht, lkChs}) {
        st.choose(language);
        st.clock.runFor(10);
        EXPECT_TRUE(form.grab().save(screenshotPath(QStringLiteral("language_main_") + names[language])));
        TForm2& chooser = *form.Form2;
        chooser.ui()->cbbLang->setItemIndex(language);
        chooser.show();
        st.clock.runFor(10);
        EXPECT_TRUE(chooser.grab().save(screenshotPath(QStringLiteral("language_chooser_") + names[language])));
        chooser.hide();
    }
}

// Pictures of the window as the operator works with it, after a passing and a
// failing run in each language.
TEST(Language, VerdictScreenshots)
{
    Station st(QStringLiteral("lkEng"));
    TForm1& form = st.start();
    form.show();
    const char* names[] = {"eng", "cht", "chs"};
    for (TLanguateKind language : {lkEng, lkCht, lkChs}) {
        st.choose(language);
        st.clock.runFor(2500);
        ASSERT_NE(form.Link.DeviceHandle, -1);
        for (bool pass : {true, false}) {
            st.rx.firmware().bindTarget = pass ? sim::BindTarget::Mouse : sim::BindTarget::Nobody;
            form.btnGoClick(&form);
            EXPECT_EQ(st.ui().lblResult->text(), text(language, pass ? 0x3E : 0x04)) << names[language];
            EXPECT_TRUE(form.grab().save(screenshotPath(QStringLiteral("verdict_%1_%2")
                                                            .arg(QLatin1String(pass ? "pass" : "fail"),
                                                                 QLatin1String(names[language])))));
        }
    }
}

} // namespace
