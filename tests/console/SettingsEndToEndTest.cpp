// PairlineBind as a station runs it: started in a folder holding its "TX.ini", on
// the simulated receiver, on an X display. PageDown from the X server runs Go in
// the mode the file chose, and when the program is asked to close (SIGTERM) the
// file holds the settings, with what the program does not know kept.
#include "BindProgram.h"
#include "XWindows.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testsupport::readFile;

TEST(SettingsEndToEnd, TheFilesModeRunsAndTheSettingsAreSavedOnClose)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy of the program in a folder of its own: the single-instance rule ends
    // older instances of the same executable file only, and no other one is touched.
    const QString exe = dir.filePath("PairlineBind-settings-test");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAIRLINE_BIND_EXE), exe));
    ASSERT_TRUE(QDir(dir.path()).mkdir("station"));
    const QString station = dir.filePath("station");
    const QString txIni = station + "/TX.ini";
    const QString transcript = dir.filePath("transcript.log");
    {
        QFile f(txIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; station 7\r\n[TX]\r\nBindMode=1\r\nPName=Station Mouse\r\nSleep=120\r\nOther=kept\r\n"
                "\r\n[Device]\r\n0=1BCF0600\r\n");
    }

    QProcess program;
    ASSERT_TRUE(testsupport::startBindProgram(program, exe, station, transcript));

    unsigned long window = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = testsupport::findXWindow(program.processId())) != 0; }, 60000))
        << "the window never appeared";
    ASSERT_TRUE(testsupport::focusXWindow(window));

    // Go is enabled once detection has connected the receiver; until then
    // PageDown does nothing, so it is pressed until the bind starts.
    const QByteArray bindStart = " set 01 08 00 01";
    bool bound = false;
    for (int i = 0; i < 60 && !bound; ++i) {
        ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
        bound = QTest::qWaitFor([&] { return readFile(transcript).contains(bindStart); }, 1000);
    }
    ASSERT_TRUE(bound) << "PageDown never started a bind";
    const QByteArray sent = readFile(transcript);
    // "Setting and Bind" from the file: Set TX's parameter words came first.
    const qsizetype words = sent.indexOf(" set 01 19");
    ASSERT_GE(words, 0) << "Set TX did not run";
    EXPECT_LT(words, sent.indexOf(bindStart));
    // The bind ends within the soft-bind timer's ticks.
    QTest::qWait(4000);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    const platform::IniFile ini(txIni);
    EXPECT_EQ(ini.readInteger("TX", "BindMode", -1), 1);
    EXPECT_EQ(ini.readString("TX", "PName", ""), "Station Mouse");
    EXPECT_EQ(ini.readInteger("TX", "Sleep", -1), 120);
    EXPECT_EQ(ini.readString("TX", "Other", ""), "kept");
    EXPECT_EQ(ini.readString("Device", "0", ""), "1BCF0600");
    EXPECT_TRUE(ini.readString("TX", "RXSNINFO", "").startsWith("object TProdSN;"));
    EXPECT_TRUE(ini.readString("TX", "TXRFIDINFO", "").startsWith("object TProdRFID;"));
    EXPECT_EQ(ini.readSection("TX").size(), 58); // every key but VID and PID, and "Other"
    const QByteArray bytes = readFile(txIni);
    EXPECT_TRUE(bytes.startsWith("; station 7\r\n[TX]\r\nBindMode=1\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
}

} // namespace
