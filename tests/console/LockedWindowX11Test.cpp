// PairlineBind locked, as the line runs it, with both erase runs armed in its
// "TX.ini": Tab and Space from the X server go round every control the keyboard
// can reach, and the simulator's transcript shows that nothing was erased. No
// window manager gives the window the focus; the program takes it itself.
#include "BindProgram.h"
#include "XWindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testsupport::readFile;

// Bind starts (Go's or the soft-bind button's) in the transcript.
qsizetype bindStarts(const QString& transcript) { return readFile(transcript).count(" set 01 08 00 01"); }

TEST(LockedWindowX11, TabAndSpaceEraseNothing)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // "Bind Only": Go writes nothing to either EEPROM, so every EEPROM write in
    // the transcript would be an erase run's.
    const testsupport::BindStation station("PairlineBind-locked-test",
                                           "[TX]\r\nBindMode=0\r\nTX_Erased=1\r\nRX_Erased=1\r\n");
    ASSERT_TRUE(station.ready);
    const QString& transcript = station.transcript;

    QProcess program;
    ASSERT_TRUE(station.start(program));

    unsigned long window = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = testsupport::findXWindow(program.processId())) != 0; }, 60000))
        << "the window never appeared";
    // Connected: the device type was sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(transcript).contains(" set 01 17 3C 5A 01"); }, 30000));

    // Round the focus chain more than once, whatever its length was: a Space
    // that started Go's bind waits for its end, so no run in progress hides one
    // that the next Space would start.
    for (int step = 0; step < 16; ++step) {
        ASSERT_TRUE(testsupport::sendXKey(window, testsupport::tabKeysym()));
        QTest::qWait(150);
        const qsizetype bindsBefore = bindStarts(transcript);
        ASSERT_TRUE(testsupport::sendXKey(window, testsupport::spaceKeysym()));
        QTest::qWait(500);
        if (bindStarts(transcript) > bindsBefore)
            QTest::qWait(5000);
        // Closes the language list, should Space have dropped it.
        ASSERT_TRUE(testsupport::sendXKey(window, testsupport::escapeKeysym()));
        QTest::qWait(150);
    }
    const QByteArray sent = readFile(transcript);
    EXPECT_FALSE(sent.contains(" set 01 21 ")) << "the transmitter's EEPROM was written";
    EXPECT_FALSE(sent.contains(" set 01 04 ")) << "the receiver's EEPROM was written";

    // The keys reached the window all along: PageDown runs Go.
    const qsizetype bindsBefore = bindStarts(transcript);
    ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bindStarts(transcript) > bindsBefore; }, 10000));

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

} // namespace
