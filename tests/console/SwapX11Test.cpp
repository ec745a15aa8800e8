// PairlineBind finds every next unit: the program on a virtual X display with
// its simulator, a bind started with PageDown from the X server, and the unit's
// receiver pulled out and the next one plugged in 0.3 s later, at a moment
// during or after the bind, also after the receiver hung. The next receiver is
// set up by the first detection tick after the bind's end that looks; a
// receiver that stays is not set up again, seen once the next tick has passed.
// Read from the simulator's transcript.
#include "BindProgram.h"
#include "SimTranscript.h"
#include "XWindows.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testsupport::kBindTicks;
using testsupport::readFile;

// The set-up of a receiver just found tells it the device type "mouse".
const QByteArray kSetUp = " set 01 17 3C 5A 01 ";

TEST(SwapX11, TheReceiverPluggedInDuringOrAfterABindIsSetUpOnceTheBindHasEnded)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    struct Case {
        const char* what;
        int pullAfterMs; // after the bind's start; -1: the receiver stays
        bool hangs;      // the receiver stops answering first
    } cases[] = {
        {"0.3 s into the bind", 300, false},
        {"2 s into the bind", 2000, false},
        {"after the bind", 6000, false},
        {"hung in the bind, then another in its place", 300, true},
        {"none: the receiver stays", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::BindStation station("PairlineBind-swap-test", "[TX]\r\nBindMode=0\r\n");
        const auto text = [&station] { return readFile(station.transcript); };
        QProcess program;
        const unsigned long window = testsupport::startShown(station, program);
        ASSERT_NE(window, 0ul);
        const auto say = [&](const char* line) { testsupport::sayToSimulator(program, line); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return text().contains(kSetUp); }, 60000));

        // PageDown until the bind starts.
        const qsizetype pressedAt = text().size();
        const auto bindStart = [&] { return text().indexOf(" set 01 08 00 01 ", pressedAt); };
        bool binding = false;
        for (int i = 0; i < 20 && !binding; ++i) {
            ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
            binding = QTest::qWaitFor([&] { return bindStart() >= 0; }, 1000);
        }
        ASSERT_TRUE(binding) << "PageDown never started a bind";
        const qsizetype boundAt = bindStart();

        if (c.pullAfterMs < 0) {
            // Detection does not look during the bind: the enumerations after its
            // start come once it has ended.
            ASSERT_TRUE(testsupport::waitForEnumerations(text, boundAt, kBindTicks.pastTheNextTick()));
            EXPECT_EQ(text().mid(boundAt).count(kSetUp), 0) << "the same receiver set up again";
        } else {
            ASSERT_TRUE(
                testsupport::waitUntilProgramClock(testsupport::timeOfLineAt(text(), boundAt) + c.pullAfterMs));
            if (c.hangs) {
                say("hang");
                // The transfer waits for the kernel's time-out; the bind ends with
                // it, and detection looks again.
                qsizetype failedAt = -1;
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return (failedAt = text().indexOf(" failed", boundAt)) >= 0; }, 60000));
                ASSERT_TRUE(testsupport::waitForEnumerations(text, failedAt, 1));
                say("answer");
            }
            say("unplug");
            QTest::qWait(300); // the receiver is out for 0.3 s
            say("plug");
            qsizetype pluggedAt = -1;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (pluggedAt = text().indexOf("control: plug", boundAt)) >= 0; }, 30000));
            // The bind ends without its receiver; the next tick that looks sets the next one up.
            qsizetype setUpAt = -1;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (setUpAt = text().indexOf(kSetUp, pluggedAt)) >= 0; }, 60000))
                << "the receiver plugged in was never set up";
            EXPECT_LE(testsupport::enumerationsBetween(text(), pluggedAt, setUpAt), 2 * kBindTicks.tick)
                << "the receiver plugged in was not set up by the first tick that looked after it";
            ASSERT_TRUE(testsupport::waitForEnumerations(text, setUpAt, kBindTicks.pastTheNextTick()));
            EXPECT_EQ(text().mid(pluggedAt).count(kSetUp), 1) << "one plug-in, one set-up";
        }

        program.terminate();
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    }
}

} // namespace
