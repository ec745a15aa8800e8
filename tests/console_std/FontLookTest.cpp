// The windows of both programs look, to the pixel, the same with the programs'
// own font configuration as with the system's: the main windows and the
// language chooser in every UI language, and every message box of the windows
// with a Chinese text. Each configuration draws in a process of its own (the
// font configuration is per process); the pictures are compared here.
#include "console/Lang.h"
#include "console/TForm1.h"
#include "console/TForm2.h"

#include "SystemFonts.h"
#include "TextInk.h"
#include "console_std/TForm1.h"
#include "console_std/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/DefinitionFonts.h"
#include "skin/TfrmMsg.h"
#include "skin/TglzForm.h"
#include "skin/TglzMessageDialog.h"
#include "skin/TglzRadioButton.h"
#include "skin/TglzTitleBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

namespace {

constexpr char kFolderVariable[] = "PAIRLINE_FONT_LOOK_DIR";

// Every picture of the window: the window itself in the current language, and
// its message boxes with a text in that language.
void drawWindow(QWidget& window, const QString& folder, const QString& name)
{
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    const QString message = console::CurrentLanguage == console::lkEng
                                ? QStringLiteral("Connection failed, please check the receiver.")
                                : QString::fromUtf8(console::CurrentLanguage == console::lkCht ? "連接失敗，請檢查接收器。"
                                                                                             : "连接失败，请检查接收器。");
    int n = 0;
    for (TglzMessageDialog* dialog : window.findChildren<TglzMessageDialog*>()) {
        dialog->setText(message);
        const std::unique_ptr<TfrmMsg> box = dialog->BuildForm();
        EXPECT_TRUE(box->grab().save(QDir(folder).filePath(name + QStringLiteral("_msg%1.png").arg(n++))));
    }
}

// Both windows need a clock, a receiver (none plugged in) and a directory of their own.
class WindowBench {
public:
    WindowBench()
    {
        rx.unplug();
        platform::setHidTransport(&rx);
        QDir::setCurrent(dir.path());
    }
    ~WindowBench()
    {
        console::CurrentLanguage = console::lkEng;
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }
    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    const QString previousDir = QDir::currentPath();
};

// The drawing side: run as a child process by the comparison below, with the
// font configuration the test main chose, into the folder the variable names.
TEST(FontLook, DISABLED_Draw)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(skin::registerDefinitionFonts()) << "the Tahoma of the fonts-wine package is missing";
    WindowBench bench;
    platform::VirtualClock& clock = bench.clock;
    const char* names[] = {"eng", "cht", "chs"};
    {
        TForm1 bind(nullptr, [] {});
        bind.Halt = [] {};
        // Unlocked in "Setting and Connect" mode: every control of the window shows.
        bind.SettingsLocked = false;
        auto* goAndBind = bind.findChild<TglzRadioButton*>(QStringLiteral("rbGoAndBind"));
        ASSERT_NE(goAndBind, nullptr);
        goAndBind->SetChecked(true);
        bind.FormResize();
        bind.show();
        bind.Form2->ui();
        for (console::TLanguateKind language : {console::lkEng, console::lkCht, console::lkChs}) {
            console::CurrentLanguage = language;
            bind.ApplyLanguage();
            clock.runFor(10);
            drawWindow(bind, folder, QStringLiteral("bind_") + names[language]);
            drawWindow(*bind.Form2, folder, QStringLiteral("chooser_") + names[language]);
        }
    }
    {
        console_std::TForm1 standard(QStringList{}, nullptr, [] {});
        standard.Halt = [] {};
        standard.show();
        for (console::TLanguateKind language : {console::lkEng, console::lkCht, console::lkChs}) {
            console::CurrentLanguage = language;
            standard.ApplyLanguage();
            // The title carries a random number; both sides draw the same one.
            QString caption = standard.ui->glzForm1->Caption();
            caption.replace(QRegularExpression(QStringLiteral("TempID=\\d+")), QStringLiteral("TempID=188"));
            standard.ui->glzForm1->setCaption(caption);
            clock.runFor(10);
            drawWindow(standard, folder, QStringLiteral("std_") + names[language]);
        }
    }
}

// The pictures one configuration drew, by file name.
QStringList drawWith(const QString& fonts, const QString& folder)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PAIRLINE_TEST_FONTS"), fonts);
    env.insert(QString::fromLatin1(kFolderVariable), folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FontLook.DISABLED_Draw"), QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << fonts.toStdString();
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

TEST(FontLook, OwnConfigurationDrawsAsTheSystems)
{
    if (const auto beyond = testsupport::systemFontsBeyondOwn(); !beyond.empty())
        GTEST_SKIP() << "the system draws with fonts the programs do not carry, first " << beyond.front();
    QTemporaryDir own, system;
    const QStringList ownPictures = drawWith(QStringLiteral("own"), own.path());
    const QStringList systemPictures = drawWith(QStringLiteral("system"), system.path());
    ASSERT_EQ(ownPictures, systemPictures);
    // Both windows in three languages, the chooser in three, and message boxes.
    EXPECT_GT(ownPictures.size(), 9);
    for (const QString& name : ownPictures) {
        const QImage a(QDir(own.path()).filePath(name));
        const QImage b(QDir(system.path()).filePath(name));
        ASSERT_FALSE(a.isNull()) << name.toStdString();
        EXPECT_EQ(a.size(), b.size()) << name.toStdString();
        EXPECT_TRUE(a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32))
            << name.toStdString() << " differs";
    }
}

// What the windows draw bold draws with thicker strokes than regular, Latin and
// Chinese alike: the title captions, the result labels and the dialogs' captions.
TEST(FontLook, TheWindowsBoldTextIsBold)
{
    ASSERT_TRUE(skin::registerDefinitionFonts());
    WindowBench bench;
    {
        TForm1 bind(nullptr, [] {});
        bind.Halt = [] {};
        console_std::TForm1 standard(QStringList{}, nullptr, [] {});
        standard.Halt = [] {};
        auto* bindFrame = bind.findChild<TglzForm*>(QStringLiteral("glzForm1"));
        auto* bindResult = bind.findChild<QLabel*>(QStringLiteral("lblResult"));
        ASSERT_TRUE(bindFrame && bindResult);
        const struct {
            const char* what;
            QFont font;
        } bolds[] = {
            {"bind title", bindFrame->TitleBar()->Font()},
            {"bind result", bindResult->font()},
            {"standard title", standard.ui->glzForm1->TitleBar()->Font()},
            {"standard result", standard.ui->lblResult->font()},
            {"standard dialog caption", standard.dlgBind->CaptionFont()},
        };
        const char* const texts[] = {"PASS", "FAIL", "Mouse PASS", "Virelon 2.4GHz RF SoC Manufacture Tool", "鼠标PASS",
                                     "對碼"};
        for (const auto& b : bolds) {
            ASSERT_TRUE(b.font.bold()) << b.what;
            for (const char* text : texts)
                EXPECT_GT(testsupport::boldInkRatio(b.font, QString::fromUtf8(text)), 1.3) << b.what << ": " << text;
        }
    }
}

// The test programs draw with the programs' configuration: only its fonts are listed.
TEST(FontLook, TestsRunWithTheProgramsConfiguration)
{
    FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file), FcResultMatch);
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        EXPECT_TRUE(path.startsWith(QStringLiteral("/usr/share/fonts/truetype/dejavu/")) ||
                    path.startsWith(QStringLiteral("/usr/share/fonts/truetype/wqy/")))
            << path.toStdString();
    }
}

} // namespace
