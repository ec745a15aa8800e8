// PairlineStd as a station runs it: the program on a virtual X display with its
// simulated receiver, started from a copy in a folder of the test's own. Its
// window is found by its caption, the receiver's transcript shows the
// connection, and the two lamps are read from the window's pixels.
#include "StandInLoader.h"
#include "StdProgram.h"
#include "console/ComponentText.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"
#include "tests/console/XWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

constexpr const char* kCaption = "Virelon 2.4GHz RF SoC Manufacture Tool V0.35 STD";

using Program = testsupport::StdProgram;

// The generator stored under key in the settings file, or null.
template <class T>
std::unique_ptr<T> storedGenerator(const QString& iniPath, const char* key)
{
    const QString value = platform::IniFile(iniPath).readString("TX", key, "");
    return console::TextToComponent<T>(console::IniValueToComponentText(value));
}

using testsupport::grab;
using testsupport::limePixels;

TEST(PairlineStdX11, ShowsItsCaptionConnectsTheReceiverAndLightsBothLamps)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display";
    Program p;
    ASSERT_TRUE(p.copied);
    ASSERT_TRUE(p.process.waitForStarted(10000));

    testsupport::XWindowFound w;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (w = testsupport::findXWindowByTitlePrefix(kCaption)).window != 0; },
                                20000))
        << "no window captioned " << kCaption;
    const QRegularExpression caption(QStringLiteral("^Virelon 2\\.4GHz RF SoC Manufacture Tool V0\\.35 STD TempID=(\\d{1,3})$"));
    const auto m = caption.match(QString::fromStdString(w.title));
    ASSERT_TRUE(m.hasMatch()) << w.title;
    EXPECT_LE(m.captured(1).toInt(), 254);

    // Connected: the bind status, the device type "mouse" and the 0A query; then
    // the link poll's special command 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.transcriptText().contains(QStringLiteral("set 01 14 FF AA 01")); },
                                20000))
        << p.transcriptText().toStdString();
    const QString t = p.transcriptText();
    EXPECT_TRUE(t.contains(QStringLiteral("set 01 09 00")));
    EXPECT_TRUE(t.contains(QStringLiteral("set 01 17 3C 5A 01")));
    EXPECT_TRUE(t.contains(QStringLiteral("set 01 0A 00")));
    EXPECT_FALSE(t.contains(QStringLiteral("set 01 08 00 40")));

    // Both lamps lit: two lamp faces of lime.
    QImage shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return limePixels(shown = grab(w.window)) >= 2 * 150; }, 10000))
        << limePixels(shown);
    const int bothOn = limePixels(shown);
    shown.save(QStringLiteral("pairline_std_connected.png"));

    // The transmitter switched off: its lamp goes out, the receiver's stays on.
    p.say("tx off");
    ASSERT_TRUE(QTest::qWaitFor([&] { return limePixels(shown = grab(w.window)) < bothOn; }, 10000));
    EXPECT_EQ(limePixels(shown) * 2, bothOn);
    shown.save(QStringLiteral("pairline_std_tx_off.png"));

    // And on again.
    p.say("tx on");
    EXPECT_TRUE(QTest::qWaitFor([&] { return limePixels(grab(w.window)) == bothOn; }, 10000));
}

// Started by the production loader: the run starts by itself once the transmitter
// answers, the loader's title carries the verdict, and the program ends. The
// display has no window manager and nothing gives the window the focus: the
// program's window activates itself when it first shows.
TEST(PairlineStdX11, StartedByTheLoaderRunsOnceHandsOverPassAndEnds)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display";
    testsupport::StandInLoader loader;
    ASSERT_TRUE(loader.open());
    ASSERT_EQ(loader.title(), "TRNX MFP Loader");
    // The line's numbering so far, in the settings file the program starts on.
    QTemporaryDir line;
    const QString ini = line.filePath(QStringLiteral("TX.ini"));
    ASSERT_TRUE(testsupport::writeLineNumbering(ini, 0x1000, 0x2000));
    Program p({QStringLiteral("LOADER")}, line.path());
    ASSERT_TRUE(p.copied);
    ASSERT_TRUE(p.process.waitForStarted(10000));
    testsupport::XWindowFound w;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (w = testsupport::findXWindowByTitlePrefix(kCaption)).window != 0; },
                                20000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return p.process.state() == QProcess::NotRunning; }, 60000))
        << p.transcriptText().toStdString();
    EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.process.exitCode(), 0);
    EXPECT_EQ(loader.title(), "PASS");
    // The unit was configured: the RFID pair went to the transmitter, and access
    // was left at the end.
    const QString t = p.transcriptText();
    EXPECT_TRUE(t.contains(QStringLiteral("set 01 21 AA 0B"))) << t.toStdString();
    EXPECT_TRUE(t.trimmed().split(QLatin1Char('\n')).filter(QStringLiteral("set 01 2C AA")).size() >= 1);

    // The settings file holds the numbers this unit took, so the next unit gets
    // the ones after them.
    const std::pair<const char*, qint64> serials[] = {{"RXSNINFO", 500}, {"TXSNINFO", 900}};
    for (const auto& [key, used] : serials) {
        const auto sn = storedGenerator<TProdSN>(ini, key);
        ASSERT_TRUE(sn) << key;
        EXPECT_EQ(sn->IncCurrentSN(), used) << key;
        EXPECT_EQ(sn->IncNextSN(), used + 1) << key;
    }
    const std::pair<const char*, int> rfids[] = {{"RXRFIDINFO", 0x1000}, {"TXRFIDINFO", 0x2000}};
    for (const auto& [key, start] : rfids) {
        const auto rfid = storedGenerator<TProdRFID>(ini, key);
        ASSERT_TRUE(rfid) << key;
        TProdRFID counter;
        counter.SetIncInitRFID(start);
        const int used = counter.PeekNextRFID();
        EXPECT_EQ(rfid->IncCurrentRFID(), used) << key;
        counter.SetIncCurrentRFID(used);
        EXPECT_EQ(rfid->PeekNextRFID(), counter.PeekNextRFID()) << key;
        EXPECT_GT(rfid->PeekNextRFID(), used) << key;
    }
}

// Asked to end (SIGTERM, as a newer instance or the session asks) in the middle
// of a run started with PageDown: the unit is finished first (its receiver words,
// the reloads, the link check, access left), then the numbering it took is saved
// and the program ends.
TEST(PairlineStdX11, ASigtermDuringARunEndsTheProgramOnlyAfterTheRunAndSaves)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display";
    console::RegisterClass<TProdSN>();
    QTemporaryDir line;
    const QString ini = line.filePath(QStringLiteral("TX.ini"));
    {
        const auto sn = TProdSN::Create(numbering::Build::Standard);
        sn->SetIsSN(true);
        sn->SetIncInitSN(700);
        ASSERT_TRUE(platform::IniFile(ini).writeString(
            "TX", "RXSNINFO", console::ComponentTextToIniValue(console::ComponentToText(*sn))));
    }
    Program p({}, line.path());
    ASSERT_TRUE(p.copied);
    ASSERT_TRUE(p.process.waitForStarted(10000));
    testsupport::XWindowFound w;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (w = testsupport::findXWindowByTitlePrefix(kCaption)).window != 0; },
                                20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(w.window); }, 20000));
    // Connected, both lamps lit: the link poll queries the transmitter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.transcriptText().contains(QStringLiteral("set 01 14 FF AA 01")); },
                                20000));

    // PageDown starts the run; the first transmitter byte written shows it is on.
    const QString txWrite = QStringLiteral("set 01 21 AA");
    bool running = false;
    for (int i = 0; i < 20 && !running; ++i) {
        ASSERT_TRUE(testsupport::sendXKey(w.window, testsupport::pageDownKeysym()));
        running = QTest::qWaitFor([&] { return p.transcriptText().contains(txWrite); }, 1000);
    }
    ASSERT_TRUE(running) << "PageDown never started a run";
    const qsizetype askedAt = p.transcriptText().size();
    p.process.terminate();

    ASSERT_TRUE(QTest::qWaitFor([&] { return p.process.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.process.exitCode(), 0);
    // What the program sent after it was asked to end: the rest of the unit.
    const QStringList after =
        p.transcriptText().mid(askedAt).trimmed().split(QLatin1Char('\n')).filter(QStringLiteral(" set "));
    EXPECT_GE(after.filter(QStringLiteral("set 01 04")).size(), 10) << "the receiver's words";
    EXPECT_EQ(after.filter(QStringLiteral("set 01 0F CC 33 55")).size(), 2) << "the reloads";
    ASSERT_FALSE(after.isEmpty());
    EXPECT_TRUE(after.back().contains(QStringLiteral("set 01 2C AA 00 00"))) << after.back().toStdString();
    // The unit passed and the number it took is saved: the next unit gets the next one.
    const auto sn = storedGenerator<TProdSN>(ini, "RXSNINFO");
    ASSERT_TRUE(sn);
    EXPECT_EQ(sn->IncCurrentSN(), 700);
    EXPECT_EQ(sn->IncNextSN(), 701);
}

// Asked to end (SIGTERM, or a newer instance started) while a dialog is open
// after PageDown, pressed on the X server: the device-not-ready dialog (the
// transmitter off) or a refused unit's "RFIDs used up". The program closes the
// dialog itself, saves its settings and ends at once, without the newer
// instance's kill; after the dialog opened it sends nothing but the
// transmitter's release at the end (the refused unit keeps its receiver).
TEST(PairlineStdX11, ACloseRequestWithADialogOpenEndsTheProgramAtOnceAndSaves)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display";
    enum class Ask { Sigterm, NewerInstance };
    struct Case {
        const char* what;
        bool rfidsUsedUp; // else the transmitter is off
        Ask ask;
    };
    const Case cases[] = {
        {"device not ready, SIGTERM", false, Ask::Sigterm},
        {"device not ready, a newer instance", false, Ask::NewerInstance},
        {"RFIDs used up, SIGTERM", true, Ask::Sigterm},
        {"RFIDs used up, a newer instance", true, Ask::NewerInstance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir line;
        const QString ini = line.filePath(QStringLiteral("TX.ini"));
        if (c.rfidsUsedUp) {
            console::RegisterClass<TProdRFID>();
            TProdRFID rfid;
            rfid.SetIsRandom(false);
            rfid.SetIncCurrentRFID(0x7FFFFE);
            ASSERT_TRUE(platform::IniFile(ini).writeString(
                "TX", "RXRFIDINFO", console::ComponentTextToIniValue(console::ComponentToText(rfid))));
        }
        Program p({}, line.path());
        ASSERT_TRUE(p.copied);
        ASSERT_TRUE(p.process.waitForStarted(10000));
        testsupport::XWindowFound w;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (w = testsupport::findXWindowByTitlePrefix(kCaption)).window != 0; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return testsupport::focusXWindow(w.window); }, 20000));
        QImage shown;
        ASSERT_TRUE(QTest::qWaitFor([&] { return limePixels(shown = grab(w.window)) >= 2 * 150; }, 20000));
        if (!c.rfidsUsedUp) {
            const int bothOn = limePixels(shown);
            p.say("tx off");
            ASSERT_TRUE(QTest::qWaitFor([&] { return limePixels(grab(w.window)) < bothOn; }, 10000));
        }

        unsigned long dialog = 0;
        const auto pid = static_cast<long>(p.process.processId());
        const qsizetype pressedAt = p.transcriptText().size();
        for (int i = 0; i < 10 && !dialog; ++i) {
            ASSERT_TRUE(testsupport::sendXKey(w.window, testsupport::pageDownKeysym()));
            (void)QTest::qWaitFor([&] { return (dialog = testsupport::findOtherXWindow(pid, w.window)) != 0; }, 3000);
        }
        ASSERT_NE(dialog, 0ul) << "PageDown opened no dialog";
        const qsizetype openedAt = p.transcriptText().size();
        // The refused unit was sent nothing: no access, no register, no write.
        const QStringList run = p.transcriptText().mid(pressedAt, openedAt - pressedAt).split(QLatin1Char('\n'));
        for (const char* sent : {" set 01 2B ", " set 01 07 ", " set 01 21 ", " set 01 04 "})
            EXPECT_TRUE(run.filter(QLatin1String(sent)).isEmpty()) << sent;

        QProcess newer;
        QElapsedTimer asked;
        asked.start();
        if (c.ask == Ask::Sigterm) {
            p.process.terminate();
        } else {
            QProcessEnvironment env = p.process.processEnvironment();
            env.insert(QStringLiteral("PAIRLINE_SIM_TRANSCRIPT"), p.dir.filePath(QStringLiteral("newer.txt")));
            newer.setProcessEnvironment(env);
            newer.setWorkingDirectory(line.path());
            newer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            newer.start(p.exe);
            ASSERT_TRUE(newer.waitForStarted(10000));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.process.state() == QProcess::NotRunning; }, 30000));
        EXPECT_LT(asked.elapsed(), 15000);
        EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit) << "ended by the kill";
        EXPECT_EQ(p.process.exitCode(), 0);
        if (newer.state() != QProcess::NotRunning) {
            newer.terminate();
            EXPECT_TRUE(newer.waitForFinished(20000));
        }

        EXPECT_NE(platform::IniFile(ini).readString("TX", "BTY", "none"), "none") << "settings not saved";
        const QStringList sets =
            p.transcriptText().mid(openedAt).split(QLatin1Char('\n')).filter(QStringLiteral(" set "));
        // Either way the receiver stays connected: its transmitter is released.
        ASSERT_EQ(sets.size(), 1) << sets.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(sets[0].contains(QStringLiteral("set 01 2C AA"))) << sets[0].toStdString();
    }
}

} // namespace
