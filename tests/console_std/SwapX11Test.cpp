// PairlineStd finds every next unit: the program on a virtual X display with its
// simulator, a run started with PageDown from the X server, and the unit's
// receiver pulled out and the next one plugged in 0.3 s later, at a moment
// during or after the run. The next receiver is set up once, by the first
// detection tick after the run's end that looks, and lights its lamps; the
// receiver of a unit that stays is not set up again, seen once the next tick has
// passed. Read from the simulator's transcript and the window's pixels.
#include "StdProgram.h"
#include "console_std/StdKnownDevices.h"
#include "tests/console/SimTranscript.h"
#include "tests/console/XWindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::grab;
using testsupport::limePixels;

constexpr testsupport::TickEnumerations kStdTicks{console_std::StdBuiltinDevices};

// The set-up of a receiver just found tells it the device type "mouse".
const QString kSetUp = QStringLiteral(" set 01 17 3C 5A 01 ");

// Moments of a run in the transcript: its first RF access, the start of its
// keyboard bind, and the leave-access at its end (after the reloads).
enum class Mark { RunStart, KeyboardBind, RunEnd };

// Where the mark lies in text, from `from` on; -1 before it came.
qsizetype find(const QString& text, qsizetype from, Mark mark)
{
    switch (mark) {
    case Mark::RunStart: return text.indexOf(QStringLiteral(" set 01 2B AA "), from);
    case Mark::KeyboardBind: return text.indexOf(QStringLiteral(" set 01 08 00 01 "), from);
    case Mark::RunEnd: {
        const qsizetype reload = text.indexOf(QStringLiteral(" set 01 0F "), from);
        return reload < 0 ? -1 : text.indexOf(QStringLiteral(" set 01 2C AA "), reload);
    }
    }
    return -1;
}

TEST(StdSwapX11, TheReceiverPluggedInDuringOrAfterARunIsSetUpOnceTheRunHasEnded)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display";
    const QByteArray mouse = "[TX]\r\n";
    const QByteArray keyboard = "[TX]\r\nMouseOnly=0\r\nKBind=1\r\n";
    struct Case {
        const char* what;
        QByteArray ini;
        Mark after;
        int pullAfterMs; // after the mark, on the program's clock; -1: the receiver stays
    } cases[] = {
        {"0.3 s into the run", mouse, Mark::RunStart, 300},
        {"2 s into the run", mouse, Mark::RunStart, 2000},
        {"1 s into the keyboard bind", keyboard, Mark::KeyboardBind, 1000},
        {"0.1 s after the run", mouse, Mark::RunEnd, 100},
        {"0.7 s after the run", mouse, Mark::RunEnd, 700},
        {"none: the unit's receiver stays", mouse, Mark::RunEnd, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        {
            QFile ini(folder.filePath(QStringLiteral("TX.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly) && ini.write(c.ini) == c.ini.size());
        }
        testsupport::StdProgram p({}, folder.path());
        ASSERT_TRUE(p.copied);
        ASSERT_TRUE(p.process.waitForStarted(10000));
        const auto text = [&p] { return p.transcriptText(); };
        const long pid = static_cast<long>(p.process.processId());
        unsigned long window = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (window = testsupport::findXWindow(pid)) != 0; }, 60000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(window); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return limePixels(grab(window)) >= 300; }, 60000)) << "lamps lit";

        // PageDown until the run starts.
        const qsizetype pressedAt = text().size();
        bool running = false;
        for (int i = 0; i < 20 && !running; ++i) {
            ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
            running = QTest::qWaitFor([&] { return find(text(), pressedAt, Mark::RunStart) >= 0; }, 1000);
        }
        ASSERT_TRUE(running) << "PageDown never started a run";
        qsizetype markAt = -1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (markAt = find(text(), pressedAt, c.after)) >= 0; }, 60000))
            << text().mid(pressedAt).toStdString();

        if (c.pullAfterMs < 0) {
            // Detection is off during the run: the enumerations after its end
            // are the ticks after it.
            ASSERT_TRUE(testsupport::waitForEnumerations(text, markAt, kStdTicks.pastTheNextTick()));
            EXPECT_EQ(text().mid(markAt).count(kSetUp), 0) << "the same receiver set up again";
            EXPECT_EQ(limePixels(grab(window)), 0) << "the lamps wait for the next unit";
            continue;
        }
        ASSERT_TRUE(testsupport::waitUntilProgramClock(testsupport::timeOfLineAt(text(), markAt) + c.pullAfterMs));
        p.say("unplug");
        QTest::qWait(300); // the receiver is out for 0.3 s
        p.say("plug");
        qsizetype pluggedAt = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (pluggedAt = text().indexOf(QStringLiteral("control: plug"), pressedAt)) >= 0; }, 30000));
        // The run ends without its receiver; the next tick that looks sets the next one up.
        qsizetype setUpAt = -1;
        if (!QTest::qWaitFor([&] { return (setUpAt = text().indexOf(kSetUp, pluggedAt)) >= 0; }, 60000)) {
            ADD_FAILURE() << "the receiver plugged in was never set up";
            continue;
        }
        EXPECT_LE(testsupport::enumerationsBetween(text(), pluggedAt, setUpAt), 2 * kStdTicks.tick)
            << "the receiver plugged in was not set up by the first tick that looked after it";
        EXPECT_TRUE(QTest::qWaitFor([&] { return limePixels(grab(window)) >= 300; }, 60000)) << "its lamps";
        ASSERT_TRUE(testsupport::waitForEnumerations(text, setUpAt, kStdTicks.pastTheNextTick()));
        EXPECT_EQ(text().mid(pluggedAt).count(kSetUp), 1) << "one plug-in, one set-up";
    }
}

} // namespace
