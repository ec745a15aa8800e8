// The first start of either program for a user with no settings yet, on a
// virtual X display: the language chooser opens before the main window, on the
// language of the user's locale, and Enter from the X server keeps that language.
#include "XWindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVariant storedLanguage(const QString& configDir)
{
    return QSettings(configDir + QStringLiteral("/VIRELON/RF_BIND.conf"), QSettings::IniFormat)
        .value(QStringLiteral("LngSection"));
}

struct Program {
    const char* name;
    const char* exe;
    // The main window's caption, which the chooser shows too (the standard
    // build's ends in a number drawn at start-up).
    const char* caption;
    bool captionIsPrefix;
    const char* locale;
    const char* language;
};

class LanguageChooserX11 : public ::testing::TestWithParam<Program> {};

TEST_P(LanguageChooserX11, FirstStartAsksAndEnterKeepsTheLanguage)
{
    const Program& p = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy in a folder of its own: the single-instance rule ends only programs
    // started from the same file.
    const QString program = dir.filePath(QLatin1String(p.name) + QStringLiteral("-language"));
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(p.exe), program));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(config) && QDir().mkpath(home));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("PAIRLINE_HID"), QStringLiteral("sim"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(p.locale));
    QProcess console;
    console.setProcessEnvironment(env);
    console.setWorkingDirectory(dir.path());
    console.setProcessChannelMode(QProcess::ForwardedChannels);
    console.start(program, {});
    ASSERT_TRUE(console.waitForStarted(10000));

    unsigned long chooser = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (chooser = testsupport::findMappedXWindow(p.caption, p.captionIsPrefix)) != 0; }, 30000))
        << "no chooser shown";
    if (chooser) {
        EXPECT_FALSE(storedLanguage(config).isValid()) << "stored before the user answered";
        ASSERT_TRUE(testsupport::sendXKey(chooser, testsupport::returnKeysym()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return storedLanguage(config).isValid(); }, 20000)) << "nothing stored";
        EXPECT_EQ(storedLanguage(config).toString(), QLatin1String(p.language));
        // The main window follows the chooser.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return testsupport::findMappedXWindow(p.caption, p.captionIsPrefix) != 0; }, 20000));
        EXPECT_EQ(console.state(), QProcess::Running);
    }

    console.terminate();
    if (!console.waitForFinished(15000)) {
        console.kill();
        console.waitForFinished(5000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, LanguageChooserX11,
    ::testing::Values(Program{"PairlineBind", PAIRLINE_BIND_EXE,
                              "Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND", false, "zh_TW.UTF-8",
                              "lkCht"},
                      Program{"PairlineStd", PAIRLINE_STD_EXE, "Virelon 2.4GHz RF SoC Manufacture Tool V0.35 STD TempID=",
                              true, "zh_CN.UTF-8", "lkChs"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
