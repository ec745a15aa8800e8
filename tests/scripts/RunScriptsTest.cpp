// The start scripts as a user runs them: from the checkout (here a copy of its
// scripts), with PAIRLINE_HID=sim and no receiver. Each builds its program (here
// into this build folder, where it is already built) and starts it in the
// program's own folder under the checkout; the window shows on the X display, and
// when the program is asked to close it saves its settings in that folder, never
// in the one the script was started from. Its log is appended to the log file
// there, after what earlier starts left in it, each line with its time.
#include "tests/console/XWindows.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Script {
    const char* name;
    const char* file;
    const char* ownKey; // a key of "TX.ini" that only this program writes
    const char* otherKey;
};

class RunScripts : public ::testing::TestWithParam<Script> {};

// A checkout holding a copy of the source's scripts, so that what the scripts
// create under it stays out of the source.
bool copyScripts(const QString& checkout)
{
    const QDir from(QStringLiteral(PAIRLINE_SOURCE_DIR "/scripts"));
    const QDir to(checkout + QStringLiteral("/scripts"));
    if (!QDir().mkpath(to.path()))
        return false;
    for (const QString& name : from.entryList(QDir::Files)) {
        if (!QFile::copy(from.filePath(name), to.filePath(name)) ||
            !QFile::setPermissions(to.filePath(name), QFile::permissions(from.filePath(name))))
            return false;
    }
    return true;
}

TEST_P(RunScripts, BuildStartOnTheSimulatorAndKeepSettingsAndLogInTheProgramsOwnFolder)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const Script& s = GetParam();
    QTemporaryDir checkout;
    ASSERT_TRUE(checkout.isValid());
    ASSERT_TRUE(copyScripts(checkout.path()));
    const QString station = checkout.filePath(QStringLiteral("station/") + QLatin1String(s.name));
    ASSERT_TRUE(QDir().mkpath(station));
    QFile log(station + QStringLiteral("/") + QLatin1String(s.name) + QStringLiteral(".log"));
    const QByteArray earlier = "2026-01-05 07:59:58 a line of an earlier start\n";
    ASSERT_TRUE(log.open(QIODevice::WriteOnly) && log.write(earlier) == earlier.size());
    log.close();

    QProcess program;
    program.setWorkingDirectory(checkout.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PAIRLINE_HID", "sim");
    env.insert("PAIRLINE_BUILD_DIR", PAIRLINE_BUILD_DIR);
    env.insert("QT_QPA_PLATFORM", "xcb");
    // No session bus to start: without an address the bus library forks a helper
    // from the program's bus thread, and under AddressSanitizer that child can
    // hang before it execs, holding the program's start-up with it.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pairline-test-bus");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(checkout.filePath(QStringLiteral("scripts/") + QLatin1String(s.file)), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // The script ends by becoming the program: the window is the script's process's.
    unsigned long window = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = testsupport::findXWindow(program.processId())) != 0; }, 240000))
        << "no window of " << s.name << " appeared";
    ASSERT_TRUE(testsupport::focusXWindow(window));
    QTest::qWait(1000);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_FALSE(QFile::exists(checkout.filePath("TX.ini"))) << s.name << " saved in the folder it was started from";
    const platform::IniFile ini(station + QStringLiteral("/TX.ini"));
    EXPECT_FALSE(ini.readString("TX", s.ownKey, "").isEmpty()) << s.name << " saved no " << s.ownKey;
    EXPECT_TRUE(ini.readString("TX", s.otherKey, "").isEmpty()) << s.otherKey << " is not " << s.name << "'s";

    // The file's copy of the log may be written a moment after the program ended.
    const QRegularExpression closeLine(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "
                                                      "pairline.platform: asked to close$"),
                                       QRegularExpression::MultilineOption);
    QByteArray kept;
    const auto readLog = [&] {
        kept = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        log.close();
        return kept;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return QString::fromUtf8(readLog()).contains(closeLine); }, 10000))
        << s.name << "'s log holds no line of this start:\n" << kept.toStdString();
    EXPECT_TRUE(kept.startsWith(earlier)) << "the log of an earlier start is gone:\n" << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RunScripts,
                         ::testing::Values(Script{"PairlineBind", "run-bind.sh", "SensorType", "RFPower"},
                                           Script{"PairlineStd", "run-std.sh", "RFPower", "SensorType"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
