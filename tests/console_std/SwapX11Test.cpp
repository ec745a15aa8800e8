// PairlineStd finds every next unit: the program on a virtual X display with its
// simulator, a run started with PageDown from the X server, and the unit's
// receiver pulled out and the next one plugged in 0.3 s later, at a moment
// during or after the run. The next receiver is set up once, within a tick of
// the run's end, and lights its lamps; the receiver of a unit that stays is not
// set up again. Read from the simulator's transcript and the window's pixels.
#include "StdProgram.h"
#include "tests/console/XWindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::grab;
using testsupport::limePixels;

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
    // A run cut short by the pull ends within a few seconds (its next bind tick,
    // its failed writes); detection looks every second.
    constexpr int kDuringRun = 6000;
    constexpr int kAfterRun = 2500;
    struct Case {
        const char* what;
        QByteArray ini;
        Mark after;
        int pullAfterMs; // -1: the receiver stays
        int setUpWithinMs; // after the plug-in
    } cases[] = {
        {"0.3 s into the run", mouse, Mark::RunStart, 300, kDuringRun},
        {"2 s into the run", mouse, Mark::RunStart, 2000, kDuringRun},
        {"1 s into the keyboard bind", keyboard, Mark::KeyboardBind, 1000, kDuringRun},
        {"0.1 s after the run", mouse, Mark::RunEnd, 100, kAfterRun},
        {"0.7 s after the run", mouse, Mark::RunEnd, 700, kAfterRun},
        {"none: the unit's receiver stays", mouse, Mark::RunEnd, -1, 0},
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
        const long pid = static_cast<long>(p.process.processId());
        unsigned long window = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (window = testsupport::findXWindow(pid)) != 0; }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(window); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return limePixels(grab(window)) >= 300; }, 30000)) << "lamps lit";

        // PageDown until the run starts.
        const qsizetype pressedAt = p.transcriptText().size();
        bool running = false;
        for (int i = 0; i < 20 && !running; ++i) {
            ASSERT_TRUE(testsupport::sendXKey(window, testsupport::pageDownKeysym()));
            running = QTest::qWaitFor([&] { return find(p.transcriptText(), pressedAt, Mark::RunStart) >= 0; }, 1000);
        }
        ASSERT_TRUE(running) << "PageDown never started a run";
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(p.transcriptText(), pressedAt, c.after) >= 0; }, 60000))
            << p.transcriptText().mid(pressedAt).toStdString();

        if (c.pullAfterMs < 0) {
            const qsizetype endedAt = find(p.transcriptText(), pressedAt, Mark::RunEnd);
            QTest::qWait(3000); // three detection ticks
            EXPECT_EQ(p.transcriptText().mid(endedAt).count(kSetUp), 0) << "the same receiver set up again";
            EXPECT_EQ(limePixels(grab(window)), 0) << "the lamps wait for the next unit";
            continue;
        }
        QTest::qWait(c.pullAfterMs);
        p.say("unplug");
        QTest::qWait(300);
        p.say("plug");
        qsizetype pluggedAt = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (pluggedAt = p.transcriptText().indexOf(QStringLiteral("control: plug"), pressedAt)) >= 0; },
            5000));
        // The run ends without its receiver; the next tick sets the next one up.
        if (!QTest::qWaitFor([&] { return p.transcriptText().mid(pluggedAt).count(kSetUp) > 0; },
                             c.setUpWithinMs)) {
            ADD_FAILURE() << "the receiver plugged in was not set up within " << c.setUpWithinMs << " ms";
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return limePixels(grab(window)) >= 300; }, 5000)) << "its lamps";
        QTest::qWait(2500);
        EXPECT_EQ(p.transcriptText().mid(pluggedAt).count(kSetUp), 1) << "one plug-in, one set-up";
    }
}

} // namespace
