// One main for every test program: widget tests need a QApplication, and the
// offscreen platform keeps them from needing a display.
#include "skin/FontConfiguration.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Each test program, and every program it starts, keeps its per-user
    // settings in a folder of its own, never the developer's. Its user has
    // chosen English, so main windows open without asking for the language;
    // tests of the chooser clear that value.
    QTemporaryDir userConfig(QDir::tempPath() + QStringLiteral("/pairline-test-config-XXXXXX"));
    if (userConfig.isValid()) {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()).constData(), 1);
        QSettings(userConfig.filePath(QStringLiteral("VIRELON/RF_BIND.conf")), QSettings::IniFormat)
            .setValue(QStringLiteral("LngSection"), QStringLiteral("lkEng"));
    }
    // Windows draw with the programs' font configuration, as in the programs;
    // PAIRLINE_TEST_FONTS=system keeps the system's, for comparing the two.
    if (qEnvironmentVariable("PAIRLINE_TEST_FONTS") != QLatin1String("system"))
        skin::useOwnFontConfiguration();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
