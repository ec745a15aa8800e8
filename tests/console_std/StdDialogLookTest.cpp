// The standard window's dialogs as the operator sees them: each shown the way
// the program shows it, in the main window's look (also after the window took
// another look), titled as it should be, with its icon, in each UI language.
// Screenshots go to the screenshot folder.
#include "console/Lang.h"
#include "console_std/StdLang.h"
#include "skin/TfrmMsg.h"
#include "skin/TglzForm.h"
#include "skin/TglzMessageDialog.h"
#include "tests/console/DialogLook.h"
#include "tests/console/ModalAnswers.h"
#include "tests/console_std/StdWindowStation.h"

#include <QDialog>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using stdwindowtest::Station;

namespace {

enum class Dialog { Password, DeviceNotReady, ConnectSuccess, ConnectFail };

// Starts from an empty QString, so the result is whatever GetLangText writes for this key and
// language in the standard build's table.
QString stdText(console::TLanguateKind language, std::uint8_t key)
{
    QString t;
    console::GetLangText(console_std::StdLangTable, language, key, t);
    return t;
}

// The dialog the library builds in look with caption, as the program's dialog
// should be, shown beside it.
QImage referenceShot(Dialog dialog, console::TLanguateKind language, TglzUIStyle look, const QString& caption)
{
    // The password prompt is not a message dialog, so its reference comes from the shared helper
    // in the look alone; caption and language play no part in it.
    if (dialog == Dialog::Password)
        return testsupport::passwordPromptShot(look);
    TglzMessageDialog ref;
    ref.setUIStyle(look);
    ref.setCaption(caption);
    if (dialog == Dialog::DeviceNotReady) {
        ref.setIconType(TglzIconType::glzWarning);
        // Both lamps are listed because this case unplugs the receiver before Go, so neither lamp
        // is lit; the lines follow key 36's text, each ending in CR LF.
        ref.setText(stdText(language, 36) + QStringLiteral("\r\n* Mouse TX\r\n* Mouse RX\r\n"));
    } else {
        ref.setIconType(TglzIconType::glzInformation);
        // Keys 5 and 6 are the success and fail texts, the same keys StdLangTest checks as
        // "Connect Success" and "Connect Fail".
        ref.setText(stdText(language, dialog == Dialog::ConnectSuccess ? 5 : 6));
    }
    // The built form is owned here and destroyed once its shot is taken.
    const std::unique_ptr<TfrmMsg> window = ref.BuildForm();
    return testsupport::shownShot(*window);
}

QString shotPath(const QString& name)
{
    // The folder is made first so that the first image saved into it does not fail.
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    return QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

} // namespace

TEST(StdDialogs, EachInTheWindowsLookWithItsCaptionAndIcon)
{
    struct Case {
        const char* name;
        Dialog dialog;
        console::TLanguateKind language;
        // The look the window takes after its dialogs were made; none: the one its definition stores.
        std::optional<TglzUIStyle> windowLook;
    };
    // Each of the four dialogs is tried in three languages with the stored look, plus once in
    // English after a switch to Meadow: 16 cases in all.
    std::vector<Case> cases;
    const std::pair<const char*, Dialog> dialogs[] = {{"password", Dialog::Password},
                                                      {"device_not_ready", Dialog::DeviceNotReady},
                                                      {"connect_success", Dialog::ConnectSuccess},
                                                      {"connect_fail", Dialog::ConnectFail}};
    for (const auto& [name, dialog] : dialogs) {
        for (const console::TLanguateKind language : {console::lkEng, console::lkCht, console::lkChs})
            cases.push_back({name, dialog, language, std::nullopt});
        cases.push_back({name, dialog, console::lkEng, TglzUIStyle::Meadow});
    }
    // Indexed by the language value, so lkEng, lkCht and lkChs are taken to be 0, 1 and 2 in that
    // order.
    static const char* const kLanguages[] = {"eng", "cht", "chs"};
    for (const Case& c : cases) {
        // For example, the fail dialog in English after the look change is saved as
        // "std_dialog_connect_fail_eng_meadow".
        const QString shot = QStringLiteral("std_dialog_%1_%2%3")
                                 .arg(QLatin1String(c.name), QLatin1String(kLanguages[c.language]),
                                      QLatin1String(c.windowLook ? "_meadow" : ""));
        SCOPED_TRACE(shot.toStdString());
        // Each case gets a fresh station; the callback sets the simulated receiver up so the
        // wanted dialog appears: unplugged for device not ready, bound to nobody for a failed
        // connect.
        Station st({}, {}, [&c](sim::SimulatedReceiver& rx) {
            if (c.dialog == Dialog::DeviceNotReady)
                rx.unplug();
            if (c.dialog == Dialog::ConnectFail)
                rx.firmware().bindTarget = sim::BindTarget::Nobody;
        });
        console_std::TForm1& f = *st.form;
        auto& ui = st.ui();
        // Dialogs are shown modally before the language and look change, so they are made first
        // and must still follow the window's later look and language.
        st.showDialogsModally();
        console::CurrentLanguage = c.language;
        f.ApplyLanguage();
        if (c.windowLook)
            ui.glzForm1->setUIStyle(*c.windowLook);
        // The look is read after any change, so the reference is built in the look the window has
        // when its dialog shows.
        const TglzUIStyle look = ui.glzForm1->UIStyle();
        st.tick();

        QString caption;
        std::function<void()> show;
        switch (c.dialog) {
        case Dialog::Password:
            // The password caption is fixed text, not taken from the language table.
            caption = QStringLiteral("Setting");
            show = [&] {
                // The prompt is expected after five double-clicks on the logo; modalsDuring must
                // count it as the single dialog shown.
                for (int i = 0; i < 5; ++i)
                    testsupport::doubleClick(ui.imgLogo);
            };
            break;
        case Dialog::DeviceNotReady:
            // The window's own caption, "TempID" and all.
            caption = ui.glzForm1->Caption();
            show = [&] { ui.btnGo->Click(); };
            break;
        case Dialog::ConnectSuccess:
        case Dialog::ConnectFail:
            // Key 2, "Connect" in English, captions both outcomes of the soft bind.
            caption = stdText(c.language, 2);
            show = [&] {
                ui.btnCombo_Cmd_Soft_Bind_SW->OnClick(ui.btnCombo_Cmd_Soft_Bind_SW);
                // The simulated clock runs up to 20000 ms until the soft-bind timer stops, so the
                // result dialog opens inside show.
                st.clock.runUntil([&] { return !f.tmrSoftBind.enabled(); }, 20000);
            };
            break;
        }
        // modalsDuring runs show and hands each modal widget that opens to this handler, which
        // shoots it, compares it with the reference in the same look and caption, and closes it.
        const int shown = testsupport::modalsDuring(show, [&](QWidget* w) {
            auto* window = qobject_cast<QDialog*>(w);
            // A failed ASSERT here leaves only this handler, not the test.
            ASSERT_NE(window, nullptr);
            const QImage image = testsupport::shownShot(*window);
            EXPECT_TRUE(image.save(shotPath(shot)));
            for (const testsupport::Fault& fault :
                 testsupport::dialogLookFaults(image, look, referenceShot(c.dialog, c.language, look, caption)))
                ADD_FAILURE() << fault.what;
            // Closing the modal lets show return; without it the run would stay inside the
            // dialog's loop.
            window->done(2);
        });
        EXPECT_EQ(shown, 1);
    }
    // The language is global, so it goes back to English for the tests that follow.
    console::CurrentLanguage = console::lkEng;
}
