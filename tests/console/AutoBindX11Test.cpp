// PairlineBind with "RX Auto Binding" on, as the line runs it: the operator
// presses PageDown again and again while a unit's receiver is plugged in and
// found. The receiver's set-up and the bind it starts hold the one-run gate, so
// the plug-in gives one bind, read from the simulator's transcript.
#include "BindProgram.h"
#include "SimTranscript.h"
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

// A bind start that reached the receiver.
const QByteArray kBindStart = " set 01 08 00 01 00 00 00 00 00\n";

TEST(AutoBindX11, PageDownWhileAReceiverIsFoundGivesOneBind)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const testsupport::BindStation station("PairlineBind-auto-bind-test", "[TX]\r\nBindMode=0\r\nRXAutoBind=1\r\n");
    QProcess program;
    const unsigned long window = testsupport::startShown(station, program);
    ASSERT_NE(window, 0ul);
    const auto say = [&](const char* line) { testsupport::sayToSimulator(program, line); };

    const auto text = [&station] { return readFile(station.transcript); };
    // Bind starts after position from.
    const auto bindStarts = [&](qsizetype from) { return text().mid(from).count(kBindStart); };
    // Detection does not look during a bind: the enumerations after its start
    // come once it has ended, and then the tick after it.
    const auto pastTheNextTick = [&](qsizetype boundAt) {
        return testsupport::waitForEnumerations(text, boundAt, testsupport::kBindTicks.pastTheNextTick());
    };

    // The receiver there at the start is bound by itself, once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bindStarts(0) == 1; }, 60000));
    ASSERT_TRUE(pastTheNextTick(text().indexOf(kBindStart)));
    ASSERT_EQ(bindStarts(0), 1);

    for (int unit = 0; unit < 3; ++unit) {
        SCOPED_TRACE(unit);
        const qsizetype from = text().size();
        // The next unit's receiver: in once the window has seen the last one go.
        say("replug");
        // PageDown all along, from then until a second after the bind began.
        qsizetype boundAt = -1;
        QElapsedTimer pressing;
        pressing.start();
        QElapsedTimer sinceBind;
        while (!(boundAt >= 0 && sinceBind.elapsed() > 1000) && pressing.elapsed() < 60000) {
            ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
            QTest::qWait(25);
            if (boundAt < 0 && (boundAt = text().indexOf(kBindStart, from)) >= 0)
                sinceBind.start();
        }
        ASSERT_GE(boundAt, 0) << "the plugged receiver was not bound";
        ASSERT_TRUE(pastTheNextTick(boundAt));
        EXPECT_EQ(bindStarts(from), 1) << text().mid(from).toStdString();
    }

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

} // namespace
