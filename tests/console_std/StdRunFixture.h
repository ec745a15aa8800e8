/*
 * Builds a complete standard-build Set TX station for the tests: a connected simulated receiver,
 * number generators seeded to known starting values, a temporary numbering file, EEPROM images,
 * option staging and the run itself. All of these are wired to a window whose outputs are plain
 * fields. FakeStdWindow stores everything the run shows (results, pictures, progress, serial
 * texts, refusals, resets, closes) and answers the run's questions from fields a test sets before
 * calling run(). In StdStation, every object the run refers to is declared before setTx, so each
 * exists before the run takes hold of it. The run's clock is fixed, so time-dependent output such
 * as the result log is the same on every test run.
 */
#pragma once
// A standard-build station on the simulator and virtual time: Set TX and Go wired
// to a window made of plain fields. The window's link check and soft bind are
// stand-ins that ask the receiver as the standard window does (special command 1
// twice, 24 ms apart; the bind status once a second for up to 16 ticks).

#include "tests/devicelink/LinkFixture.h"
#include "console/ComponentText.h"
#include "console/EngineeringCommands.h"
#include "console_std/SerialPanel.h"
#include "console_std/StdProductionRun.h"
#include "console_std/StdSetTxRun.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace stdtest {

// One displayed result: the text and the colour value passed with it. The defaulted equality lets
// tests compare a whole result, or count equal entries in the results history.
struct Shown {
    std::string text;
    std::uint32_t colour = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Implements every window hook the run calls by recording into public fields. Of its hooks,
// checkTxLink, startSoftBind and the bind timer's ticks reach the receiver through the link.
class FakeStdWindow : public console_std::StdSetTxRunWindow {
public:
    explicit FakeStdWindow(devicelink::DeviceLink& link) : link_(link)
    {
        // The bind timer starts off and is enabled by startSoftBind. Each tick goes to bindTick,
        // unless a test replaces the handler, as the unplug case of KeyboardBindWait does.
        bindTimer.setEnabled(false);
        bindTimer.setInterval(1000);
        bindTimer.setOnTimer([this] { bindTick(); });
    }

    // Controls.
    console_std::StdProductSettings settings;
    // Holds pointers set by StdStation from OwnedGenerators.view(), so the generators must outlive
    // any run that uses them.
    console_std::Generators gens;
    // These are returned by txLedOn/rxLedOn. resetDeviceUi switches both off, so a test that
    // resets must set them again before another run.
    bool txLed = true;
    bool rxLed = true;
    // Link checks that report no answer before the real check is asked.
    int silentLinkChecks = 0;

    // What the window shows.
    Shown result;
    std::vector<Shown> results; // every lblResult change
    bool image1 = false;
    bool image2 = false;
    int progress = 0;
    std::string dongle, txSerial, rxSerial, elapsed, dialog;
    std::vector<std::string> refusals; // dlgError's texts after a run
    std::vector<std::string> debug;
    bool keyboardBindVisible = false;
    bool vidPidCleared = false;
    int numberingShown = 0;
    int linkChecks = 0;
    bool linkPollHold = false;
    bool unitDone = false;
    bool detection = true; // on while no run is in progress
    int detectionSwitches = 0; // each restarts detection's wait
    bool linkPolling = true;
    bool goEnabled = true;
    int resets = 0;
    int closes = 0;
    bool settingsLeft = false; // the last close leaves the settings file as it is
    bool animationStopped = false;

    platform::Timer bindTimer;
    int bindTicks = 0;
    bool keyboardSeen = false;
    std::uint8_t savedKeyboardId = 0;

    console_std::StdProductSettings productSettings() override { return settings; }
    console_std::Generators generators() override { return gens; }
    void showResult(const std::string& text, std::uint32_t colour) override
    {
        result = {text, colour};
        results.push_back(result);
    }
    void showPicture(console_std::Picture p, bool visible) override
    {
        (p == console_std::Picture::Result ? image1 : image2) = visible;
    }
    void setProgress(int position) override { progress = position; }
    void showDongleAddress(const std::string& t) override { dongle = t; }
    void showTxSerial(const std::string& t) override { txSerial = t; }
    void showRxSerial(const std::string& t) override { rxSerial = t; }
    void addDebugLine(const std::string& line) override { debug.push_back(line); }
    void showReceiverType(bool mouseOnly) override { keyboardBindVisible = !mouseOnly; }
    void clearVidPidFields() override { vidPidCleared = true; }
    void showNumbering() override { ++numberingShown; }
    // While silentLinkChecks is positive, each call uses one of them up and reports no link
    // without touching the receiver. For example, nine silent checks make the first nine calls
    // fail and let the tenth ask the receiver. The real check passes only when both answers arrive
    // and their byte 1 differs, so an unchanged byte counts as no link.
    bool checkTxLink() override
    {
        ++linkChecks;
        if (silentLinkChecks > 0) {
            --silentLinkChecks;
            return false;
        }
        const auto first = console::specialCommand(link_, devicelink::kSpecialLinkStatus);
        platform::sleepMs(24);
        const auto second = console::specialCommand(link_, devicelink::kSpecialLinkStatus);
        return first && second && (*first)[1] != (*second)[1];
    }
    // Clears the tick count and the seen flag, then records byte 2 of the current bind status as
    // the baseline. Only then does it send the bind command and start the timer. If the status
    // read fails, nothing is sent and the timer stays off, so softBindRunning reports false at
    // once.
    void startSoftBind() override
    {
        bindTicks = 0;
        keyboardSeen = false;
        const auto ids = bindStatus();
        if (!ids)
            return;
        savedKeyboardId = (*ids)[2];
        (void)link_.SendCommand(devicelink::opcode::kBind, 0x00, 0x01, 0x00);
        bindTimer.setEnabled(true);
    }
    // The bind counts as running exactly while its timer is enabled. bindTick, stopSoftBind and a
    // test's replacement tick handler all end it by disabling the timer.
    bool softBindRunning() override { return bindTimer.enabled(); }
    void stopSoftBind() override { bindTimer.setEnabled(false); }
    bool keyboardBindSeen() override { return keyboardSeen; }
    void stopBindAnimation() override { animationStopped = true; }

    void setLinkPollHold() override { linkPollHold = true; }
    void clearLinkPollHold() override { linkPollHold = false; }
    void setUnitDone() override { unitDone = true; }
    void setDetectionEnabled(bool on) override
    {
        detection = on;
        ++detectionSwitches;
    }
    void setLinkPollingEnabled(bool on) override { linkPolling = on; }
    void setGoEnabled(bool on) override { goEnabled = on; }
    void clearRunFields() override
    {
        elapsed.clear();
        result = {};
        image1 = false;
        txSerial.clear();
        rxSerial.clear();
        dongle.clear();
    }
    bool txLedOn() override { return txLed; }
    bool rxLedOn() override { return rxLed; }
    // Key 36 is the only key with a text; every other key gives "?".
    std::string text(std::uint8_t key) override { return key == 36 ? "Please Check Device:" : "?"; }
    void showDeviceNotReady(const std::string& message) override { dialog = message; }
    void showRefusal(const std::string& message) override { refusals.push_back(message); }
    void showElapsed(const std::string& t) override { elapsed = t; }
    // Besides counting, this switches both LEDs and link polling off, which is what later LED
    // queries in the same station see.
    void resetDeviceUi() override
    {
        ++resets;
        txLed = rxLed = false;
        linkPolling = false;
    }
    // Each close overwrites settingsLeft, so the field reflects the most recent close only.
    void closeMainWindow(AtClose settings) override
    {
        ++closes;
        settingsLeft = settings == AtClose::LeaveSettingsFile;
    }

private:
    // Asks for the bind status with one set/get feature exchange. It returns nullopt if the
    // exchange fails or the report's status is invalid; otherwise it returns the report's first
    // three bytes as they stand.
    std::optional<std::array<std::uint8_t, 3>> bindStatus()
    {
        devicelink::CommandReport r = devicelink::commandRequest(devicelink::Command::BindStatus);
        if (!link_.setGetFeature(r) || !devicelink::hasValidStatus(r.span()))
            return std::nullopt;
        return std::array<std::uint8_t, 3>{r[0], r[1], r[2]};
    }
    // The timer stops in three cases: a failed status read (keyboard not seen); byte 2 differing
    // from the baseline (keyboard seen); or the 16th tick with no change. At the 1000 ms interval,
    // the last case ends the wait after 16 s of virtual time.
    void bindTick()
    {
        ++bindTicks;
        const auto ids = bindStatus();
        if (!ids) {
            bindTimer.setEnabled(false);
            return;
        }
        if ((*ids)[2] != savedKeyboardId) {
            keyboardSeen = true;
            bindTimer.setEnabled(false);
            return;
        }
        if (bindTicks >= 16)
            bindTimer.setEnabled(false);
    }

    // Held by reference. In StdStation this is the base class's link, which is built before the
    // window and destroyed after it.
    devicelink::DeviceLink& link_;
};

// Generators as a line would set them up: serial numbers on, incrementing RFIDs.
struct OwnedGenerators {
    std::unique_ptr<TProdSN> rxSerial = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdSN> txSerial = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdRFID> rxRfid = TProdRFID::Create();
    std::unique_ptr<TProdRFID> txRfid = TProdRFID::Create();

    // Both serial generators get a fixed part of 0x4142 and increment from 1. The RFIDs increment
    // from 0x300101 (receiver) and 0x400101 (transmitter). The tests' expected bytes, such as the
    // dongle text "300101" and receiver word 61 = 0x4142, come from these seeds.
    OwnedGenerators()
    {
        for (TProdSN* sn : {rxSerial.get(), txSerial.get()}) {
            sn->SetIsSN(true);
            sn->SetFixSN(0x4142);
            sn->SetIncInitSN(1);
        }
        rxRfid->SetIsRandom(false);
        rxRfid->SetIncInitRFID(0x300101);
        txRfid->SetIsRandom(false);
        txRfid->SetIncInitRFID(0x400101);
    }
    // Returns raw pointers into this object, valid only while it lives.
    console_std::Generators view() const { return {rxSerial.get(), txSerial.get(), rxRfid.get(), txRfid.get()}; }
};

class StdStation : public testsupport::ConnectedLink {
public:
    // The settings describe a mouse-only product with custom key indexes 7 and 8 and battery item
    // 1. Item 1 is what puts 0x20/0xDF at transmitter bytes 26–27 in a whole run. The RF EEPROM
    // callback keeps the last staged address and byte for tests to inspect.
    StdStation() : ConnectedLink(devicelink::kStandardBuild)
    {
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
        window.gens = gens.view();
        window.settings.mouseOnly = true;
        window.settings.customKey1Index = 7;
        window.settings.customKey2Index = 8;
        window.settings.batteryIndex = 1;
        window.settings.productName = "Mouse";
        options.setShowRfEepromFields([this](int a, std::uint8_t d) {
            rfEepromAddr = a;
            rfEepromData = d;
        });
        // A fixed timestamp, so the log file's name and line do not depend on when the test runs.
        setTx.setNow([] { return QDateTime(QDate(2026, 12, 12), QTime(8, 30, 5)); });
    }

    // Opcode and operands (bytes 1..4) of every set, in order.
    std::vector<std::string> sets() { return testsupport::setOperands(rx); }

    OwnedGenerators gens;
    console_std::StdRunState state;
    // The settings file the unit's numbers are stored in.
    QTemporaryDir dir;
    // The numbering file sits inside the temporary directory, which is declared first. A test can
    // check that the file was never created when a unit is refused.
    console_std::NumberingStore numbering{dir.filePath(QStringLiteral("TX.ini"))};
    console_std::StdEepromImages images;
    FakeStdWindow window{link};
    // Staging follows state.SettingsPhase as it changes after construction; StagesOnlyInsideSetTx
    // switches the phase on an existing station.
    console_std::StdOptionStaging options{images, link, state.SettingsPhase};
    // Declared last because it takes link, images, options, window, state and numbering, all of
    // which must already be constructed.
    console_std::StdSetTxRun setTx{link, images, options, window, state, numbering};
    // Both stay -1 until the staging callback reports a byte.
    int rfEepromAddr = -1;
    int rfEepromData = -1;
};

} // namespace stdtest
