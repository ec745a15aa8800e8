// PairlineBind with "RX Auto Binding" on, as the line runs it: the operator
// presses PageDown again and again while a unit's receiver is plugged in and
// found. The receiver's set-up and the bind it starts hold the one-run gate, so
// the plug-in gives one bind, read from the simulator's transcript.
#include "BindProgram.h"
#include "XWindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testsupport::readFile;

// Bind starts that reached the receiver, after the transcript's first `from` bytes.
qsizetype bindStarts(const QString& transcript, qsizetype from = 0)
{
    qsizetype n = 0;
    for (const QByteArray& line : readFile(transcript).mid(from).split('\n'))
        n += line.contains(" set 01 08 00 01") && !line.contains("failed");
    return n;
}

TEST(AutoBindX11, PageDownWhileAReceiverIsFoundGivesOneBind)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const testsupport::BindStation station("PairlineBind-auto-bind-test", "[TX]\r\nBindMode=0\r\nRXAutoBind=1\r\n");
    const QString& transcript = station.transcript;
    QProcess program;
    const unsigned long window = testsupport::startShown(station, program);
    ASSERT_NE(window, 0ul);
    const auto say = [&](const char* line) { testsupport::sayToSimulator(program, line); };

    // The receiver there at the start is bound by itself, once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bindStarts(transcript) == 1; }, 30000));
    QTest::qWait(6000);
    ASSERT_EQ(bindStarts(transcript), 1);

    for (int unit = 0; unit < 3; ++unit) {
        SCOPED_TRACE(unit);
        say("unplug");
        QTest::qWait(4000); // the window sees it go
        const qsizetype from = readFile(transcript).size();
        say("plug");
        ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(transcript).mid(from).contains("control: plug"); }, 5000));
        // PageDown all along, from the plug until a second after the bind began.
        bool bound = false;
        QElapsedTimer sinceBind;
        for (int i = 0; i < 400 && !(bound && sinceBind.elapsed() > 1000); ++i) {
            ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
            QTest::qWait(25);
            if (!bound && bindStarts(transcript, from) > 0) {
                bound = true;
                sinceBind.start();
            }
        }
        ASSERT_TRUE(bound) << "the plugged receiver was not bound";
        QTest::qWait(6000); // the bind ends
        EXPECT_EQ(bindStarts(transcript, from), 1) << readFile(transcript).mid(from).toStdString();
    }

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

} // namespace
