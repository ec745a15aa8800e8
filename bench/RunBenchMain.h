#pragma once
// main() of a run benchmark. The programs' windows need a widget application: it
// runs on the offscreen platform unless QT_QPA_PLATFORM names another (xcb, to
// see what the run pays on a display), draws with the programs' own font
// configuration, and its user has chosen English, in a per-user configuration
// folder of its own, so that no language chooser comes first. The real clock's
// timers and message pump are Qt's.

#include "skin/DefinitionFonts.h"
#include "skin/FontConfiguration.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline int runBenchmarks(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir userConfig(QDir::tempPath() + QStringLiteral("/pairline-bench-config-XXXXXX"));
    if (!userConfig.isValid())
        return 1;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()).constData(), 1);
    QSettings(userConfig.filePath(QStringLiteral("VIRELON/RF_BIND.conf")), QSettings::IniFormat)
        .setValue(QStringLiteral("LngSection"), QStringLiteral("lkEng"));
    skin::useOwnFontConfiguration();
    QApplication app(argc, argv);
    skin::registerDefinitionFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
