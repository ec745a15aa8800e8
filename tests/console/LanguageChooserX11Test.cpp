// The first start of PairlineBind for a user with no settings yet, on a virtual
// X display: the language chooser opens before the main window, on the language
// of the user's locale, and Enter from the X server keeps that language.
#include "XWindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const kCaption = "Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND";

QVariant storedLanguage(const QString& configDir)
{
    return QSettings(configDir + QStringLiteral("/VIRELON/RF_BIND.conf"), QSettings::IniFormat)
        .value(QStringLiteral("LngSection"));
}

TEST(LanguageChooserX11, FirstStartAsksAndEnterKeepsTheLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy of its own: the single-instance rule ends only programs of its name.
    const QString program = dir.filePath(QStringLiteral("PairlineBind-language"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAIRLINE_BIND_EXE), program));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(config) && QDir().mkpath(home));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("PAIRLINE_HID"), QStringLiteral("sim"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_TW.UTF-8"));
    QProcess bind;
    bind.setProcessEnvironment(env);
    bind.setWorkingDirectory(dir.path());
    bind.setProcessChannelMode(QProcess::ForwardedChannels);
    bind.start(program, {});
    ASSERT_TRUE(bind.waitForStarted(10000));

    unsigned long chooser = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (chooser = testsupport::findMappedXWindow(kCaption)) != 0; }, 30000))
        << "no chooser shown";
    if (chooser) {
        EXPECT_FALSE(storedLanguage(config).isValid()) << "stored before the user answered";
        ASSERT_TRUE(testsupport::sendXKey(chooser, testsupport::returnKeysym()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return storedLanguage(config).isValid(); }, 20000)) << "nothing stored";
        EXPECT_EQ(storedLanguage(config).toString(), QStringLiteral("lkCht"));
        // The main window follows the chooser.
        EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::findMappedXWindow(kCaption) != 0; }, 20000));
        EXPECT_EQ(bind.state(), QProcess::Running);
    }

    bind.terminate();
    if (!bind.waitForFinished(15000)) {
        bind.kill();
        bind.waitForFinished(5000);
    }
}

} // namespace
