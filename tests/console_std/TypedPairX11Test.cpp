// A pair typed into the settings' VID/PID fields changes which receiver is
// connected only where none is: both programs on a virtual X display with their
// simulators, the settings opened with the logo's double-clicks and the
// password, and a pair typed, all from the X server. The receiver connected
// stays, and is neither set up nor bound again, whether the pair is another HID
// device's (plugged in before or after, or there when the receiver was plugged
// in again and then pulled out), its own, or one of nothing plugged in; once it
// is pulled out, the typed pair's device is the receiver found. Read from the
// simulator's transcript, and from the settings file the program saves as it
// closes.
#include "console_std/StdKnownDevices.h"
#include "platform/IniFile.h"
#include "tests/console/BindProgram.h"
#include "tests/console/SimTranscript.h"
#include "tests/console/XWindows.h"

#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::readFile;

// The set-up of a receiver just found tells it the device type "mouse".
const QByteArray kSetUp = " set 01 17 3C 5A 01 ";
// A bind start that reached the receiver.
const QByteArray kBindStart = " set 01 08 00 01 00 00 00 00 00\n";
// The bind status query of a device just found, the first command either
// program's set-up waits for an answer to.
const QByteArray kBindStatus = " set 01 09 00 00 00 00 00 00 00\n";

struct Program {
    const char* name;
    const char* executable;
    QByteArray ini;
    bool autoBinds;
    testsupport::TickEnumerations ticks;
    // Where the window shows the logo and, once the settings are open, the VID
    // and PID fields (PairlineBind shows them in "Setting and Bind" mode), as
    // the window definitions place them.
    QPoint logo, vid, pid;
};

// Opens the settings as an engineer does: five double-clicks on the logo, then
// the built-in password in the dialog that asks for it. The program takes keys
// in the window that has the input focus, which no window manager hands on
// here: the dialog is given it, and the main window again afterwards.
bool openSettings(unsigned long window, long pid, QPoint logo)
{
    for (int i = 0; i < 5; ++i)
        testsupport::clickXWindow(window, logo.x(), logo.y(), 2);
    unsigned long dialog = 0;
    if (!QTest::qWaitFor([&] { return (dialog = testsupport::findOtherXWindow(pid, window)) != 0; }, 30000)
        || !testsupport::focusXWindow(dialog))
        return false;
    testsupport::typeXText(dialog, "Dorvakine");
    testsupport::sendXKey(dialog, testsupport::returnKeysym());
    return QTest::qWaitFor([&] { return testsupport::findOtherXWindow(pid, window) == 0; }, 30000)
           && testsupport::focusXWindow(window);
}

void typeInto(unsigned long window, QPoint field, const std::string& text)
{
    testsupport::clickXWindow(window, field.x(), field.y());
    testsupport::typeXText(window, text);
}

TEST(TypedPairX11, AReceiverThatStaysIsNeitherSetUpNorBoundAgainWhateverPairIsTyped)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const Program programs[] = {
        {"PairlineBind", PAIRLINE_BIND_EXE, "[TX]\r\nBindMode=1\r\nRXAutoBind=1\r\n", true, testsupport::kBindTicks,
         {100, 60}, {78, 436}, {204, 436}},
        {"PairlineStd", PAIRLINE_STD_EXE, "[TX]\r\n", false,
         testsupport::TickEnumerations{console_std::StdBuiltinDevices}, {100, 60}, {346, 178}, {472, 178}},
    };
    struct Row {
        const char* what;
        const char* before; // a control line before the pair is typed, or none
        std::string vid, pid;
        // Control lines once the ticks after typing have passed, each followed
        // by a whole tick's passing.
        std::vector<const char*> after;
        int setUps; // of a receiver plugged in again among them, each bound once where the program auto-binds
        bool typedDeviceThere; // the receiver pulled out at the end, the typed pair's device is found
    } rows[] = {
        {"another device's pair", "plug other 046D:C077", "046D", "C077", {}, 0, true},
        {"another device's pair, the device plugged in after", nullptr, "046d", "c077", {"plug other 046D:C077"}, 0,
         true},
        {"another device's pair, the device there when the receiver is plugged in again, then pulled out",
         "plug other 046D:C077", "046D", "C077", {"replug", "unplug other 046D:C077"}, 1, false},
        {"the receiver's own pair", nullptr, "1BCF", "053A", {}, 0, false},
        {"a pair of nothing plugged in", "plug other 046D:C077", "046D", "C31C", {}, 0, false},
    };
    for (const Program& program : programs) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(program.name) + ": " + row.what);
            const testsupport::BindStation station(QStringLiteral("%1-typed-pair-test").arg(program.name), program.ini,
                                                   QString::fromUtf8(program.executable));
            const auto text = [&station] { return readFile(station.transcript); };
            const auto pastAWholeTick = [&](qsizetype from) {
                return testsupport::waitForEnumerations(text, from, program.ticks.pastTheNextWholeTick());
            };
            QProcess process;
            const unsigned long window = testsupport::startShown(station, process);
            ASSERT_NE(window, 0ul);
            const auto say = [&](const char* line) { testsupport::sayToSimulator(process, line); };

            // The receiver there at the start is set up and, with auto-bind, bound once.
            ASSERT_TRUE(QTest::qWaitFor([&] { return text().contains(program.autoBinds ? kBindStart : kSetUp); },
                                        60000));
            if (program.autoBinds) { // the bind's end: detection looks again
                ASSERT_TRUE(testsupport::waitForEnumerations(text, text().indexOf(kBindStart), 1));
            }
            const qsizetype from = text().size();
            if (row.before)
                say(row.before);
            ASSERT_TRUE(openSettings(window, static_cast<long>(process.processId()), program.logo));
            typeInto(window, program.vid, row.vid);
            typeInto(window, program.pid, row.pid);
            ASSERT_TRUE(pastAWholeTick(text().size()));
            for (const char* line : row.after) {
                say(line);
                ASSERT_TRUE(pastAWholeTick(text().size()));
            }
            EXPECT_EQ(text().mid(from).count(kSetUp), row.setUps) << "the receiver that stays set up again";
            EXPECT_EQ(text().mid(from).count(kBindStart), program.autoBinds ? row.setUps : 0)
                << "the receiver that stays bound again";

            if (row.typedDeviceThere) {
                const qsizetype pulledAt = text().size();
                say("unplug");
                EXPECT_TRUE(QTest::qWaitFor([&] { return text().indexOf(kBindStatus, pulledAt) >= 0; }, 60000))
                    << "with no receiver, the typed pair's device was not found";
            }

            process.terminate();
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            // The pair went into the fields: the program saved it.
            const platform::IniFile ini(QDir(station.dir.path()).filePath(QStringLiteral("TX.ini")));
            EXPECT_EQ(ini.readInteger("TX", "VID", -1), std::stoi(row.vid, nullptr, 16));
            EXPECT_EQ(ini.readInteger("TX", "PID", -1), std::stoi(row.pid, nullptr, 16));
        }
    }
}

} // namespace
