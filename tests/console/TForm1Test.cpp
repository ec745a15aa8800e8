/*
 * Drives the console window TForm1 from end to end against a simulated HID receiver and a virtual
 * clock, with gtest and Qt Test. Each test builds a Station, which installs the simulated receiver
 * as the HID transport and moves the working directory into a fresh temporary directory. It then
 * constructs the window there, so start-up reads only the files the test prepared, and its
 * destructor undoes these steps in reverse. Time advances only through the station's clock, whose
 * runFor also pumps Qt events, so detection ticks, runs and delayed Later actions happen in a
 * fixed order. Tests then read the widgets through the generated Ui object and read what the
 * window sent from the receiver's transcript.
 */
#include "console/SettingsLockControls.h"
#include "console/TForm1.h"
#include "console/ui_TForm1.h"
#include "devicelink/Opcodes.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/Colors.h"
#include "skin/TfrmInput.h"
#include "skin/TglzButton.h"
#include "skin/TglzEdit.h"
#include "tests/console/Later.h"
#include "tests/console/ModalAnswers.h"
#include "tests/console/TabStops.h"
#include "tests/devicelink/LinkFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QValidator>

#include <gmock/gmock.h>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

using testsupport::setsOf;

namespace {

using testsupport::Later;

// The window on the simulated receiver and virtual time, in a directory of its
// own (no "logo.bmp" unless a test puts one there), ending no other process.
class Station {
public:
    // The order of steps matters. The transport and current directory are set before the form is
    // emplaced, because constructing the form runs start-up, and start-up detects devices and
    // reads files such as logo.bmp and TX.ini from the current directory. prepare runs in between,
    // so any file it writes is already there when start-up looks.
    explicit Station(sim::ReceiverConfig config = {}, const std::function<void(const QDir&)>& prepare = {},
                     std::function<void(TForm1&)> atRule = {})
        : rx(config)
        , atSingleInstanceRule(std::move(atRule))
    {
        // With event pumping on, timers, queued signals and modal dialogs make progress while
        // runFor advances virtual time. Without it, a tick would move the clock but no handler
        // would run.
        clock.setPumpQtEvents(true);
        // Makes rx the process-wide HID transport. The destructor sets it back to null, so no
        // later code reaches a receiver that has been destroyed.
        platform::setHidTransport(&rx);
        // The previous directory is kept so the destructor can return to it before dir, and with
        // it the temporary directory, is destroyed.
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        if (prepare)
            prepare(QDir(dir.path()));
        // The callback is the window's single-instance hook. It counts its calls and hands the
        // window to atSingleInstanceRule, so a test can look at the state at exactly that step of
        // start-up.
        form.emplace(nullptr, [this] {
            ++singleInstanceRuns;
            if (atSingleInstanceRule)
                atSingleInstanceRule(*form);
        });
        // Replaces the window's Halt action, so a close records how many halts there were and the
        // virtual time of the last one instead of ending the process.
        form->Halt = [this] {
            ++halts;
            haltedAt = clock.now();
        };
    }
    // The form is destroyed first, while the transport and the directory it may use during
    // shutdown are still in place; only then are those restored.
    ~Station()
    {
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }

    // Gives access to the generated widget tree. It is valid only while form is engaged.
    Ui::TForm1& ui() { return *form->ui; }
    // One detection tick.
    void tick() { clock.runFor(2500); }
    // Runs one tick so the receiver is found and opened, and requires a handle. It then empties
    // the transcript so later checks see only the reports the test itself caused.
    void connect()
    {
        tick();
        ASSERT_NE(form->Link.DeviceHandle, -1);
        rx.transcript().clear();
    }
    // Scans the transcript from newest to oldest for the last set report and prints its bytes as
    // upper-case two-digit hex separated by single spaces; bytes 0x01, 0x2C, 0xAA give "01 2C AA".
    // pop_back removes the space after the last byte. It returns an empty string when no set was
    // recorded.
    std::string lastSet()
    {
        const auto& entries = rx.transcript().entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->isSet) {
                std::string s;
                for (std::uint8_t b : it->bytes)
                    s += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper().toStdString();
                s.pop_back();
                return s;
            }
        }
        return {};
    }

    // The clock is declared before rx, dir and form, so it is built before them and destroyed
    // after them. Members are destroyed in reverse order of declaration.
    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    // A fresh, empty directory for each station. It is removed when the station goes.
    QTemporaryDir dir;
    QString previousDir;
    // The number of times start-up called the single-instance hook. The start-up test expects
    // exactly one.
    int singleInstanceRuns = 0;
    // Looks at the window while start-up applies the single-instance rule.
    std::function<void(TForm1&)> atSingleInstanceRule;
    // The number of Halt calls. Shutdown tests expect exactly one per close.
    int halts = 0;
    // The virtual time in ms of the latest Halt. It is compared against the close time to check
    // the shutdown delays.
    std::uint64_t haltedAt = 0;
    // Held in an optional so construction waits until the transport and directory are ready, and
    // so the destructor can force the form to go first.
    std::optional<TForm1> form;
};

// Returns the top-left point that centres a window of the given size on the primary screen. Each
// half is truncated separately by integer division. For example, on a 1920x1080 screen at the
// origin, 880x200 gives (520, 440).
QPoint centredOrigin(const QSize& size)
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return {s.x() + s.width() / 2 - size.width() / 2, s.y() + s.height() / 2 - size.height() / 2};
}

// Checks the locked start state. The window is small and centred with the setting groups hidden,
// detection is armed at 2500 ms, the soft-bind timer is idle at 1000 ms, and settings writes stay
// blocked until activation.
TEST(TForm1Startup, OpensLockedSmallAndCentredWithDetectionRunning)
{
    Station st;
    TForm1& f = *st.form;
    EXPECT_EQ(f.size(), QSize(880, 200));
    EXPECT_EQ(f.pos(), centredOrigin(QSize(880, 200)));
    EXPECT_TRUE(st.ui().gbSetting->isHidden());
    EXPECT_TRUE(st.ui().gbBIND->isHidden());
    EXPECT_TRUE(f.SettingsLocked);
    EXPECT_EQ(st.singleInstanceRuns, 1);
    EXPECT_TRUE(f.DetectHIDDeviceCounter.enabled());
    EXPECT_EQ(f.DetectHIDDeviceCounter.interval(), 2500u);
    EXPECT_FALSE(f.tmrSoftBind.enabled());
    EXPECT_EQ(f.tmrSoftBind.interval(), 1000u);
    EXPECT_EQ(f.KnownDeviceTable[0], (console::VidPid{0x1BCF, 0x053A}));
    EXPECT_EQ(st.ui().btnGo->Caption(), "Connect");
    EXPECT_FALSE(st.ui().btnGo->isEnabled());
    EXPECT_EQ(st.ui().imgNoneDev->pos(), st.ui().gifBind->pos());
    EXPECT_EQ(st.ui().imgConnected->pos(), st.ui().gifBind->pos());
    EXPECT_TRUE(st.ui().imgCust->isHidden());
    EXPECT_FALSE(st.ui().imgLogo->isHidden());
    EXPECT_TRUE(st.ui().spgcntrl1->isHidden());
    EXPECT_TRUE(f.SettingsWriteBlocked);
    EXPECT_EQ(st.ui().glzForm1->UIStyle(), TglzUIStyle::Pearl);
    EXPECT_EQ(f.windowTitle(), "Virelon 2.4GHz RF SoC Manufacture Tool V1.0 For Omnix 017 BIND");

    // Shown, the window keeps the locked size and stays centred after a resize.
    f.show();
    // runFor(10) lets the show and resize events be handled. Because the settings are locked, the
    // resize to the full size snaps back to 880x200, re-centred.
    st.clock.runFor(10);
    f.resize(994, 624);
    st.clock.runFor(10);
    EXPECT_EQ(f.size(), QSize(880, 200));
    EXPECT_EQ(f.pos(), centredOrigin(QSize(880, 200)));
    // The progress bar lies along the bottom edge: its last row is glzForm1's last row, and it
    // spans the whole width.
    const int barBottom = st.ui().pbSetTX->geometry().bottom() + 1;
    EXPECT_EQ(barBottom, st.ui().glzForm1->height());
    EXPECT_EQ(st.ui().pbSetTX->width(), st.ui().glzForm1->width());

    // Activation is called directly here. SettingsWriteBlocked, set by construction, is cleared
    // only when it runs.
    f.FormActivate();
    EXPECT_FALSE(f.SettingsWriteBlocked);
}

// The single-instance rule comes after the lock, the device table, the detection
// timer and the cleared fields, and before the lists, the pictures' move and the
// settings load.
TEST(TForm1Startup, StepsRunInTheirOrder)
{
    // Records that the hook ran at all. Without it, the expectations inside the lambda could never
    // execute and the test would still pass.
    bool looked = false;
    Station st({}, {}, [&looked](TForm1& f) {
        looked = true;
        Ui::TForm1& ui = *f.ui;
        EXPECT_TRUE(f.SettingsLocked);
        EXPECT_EQ(f.size(), QSize(880, 200));
        EXPECT_TRUE(ui.gbBIND->isHidden());
        EXPECT_EQ(f.KnownDeviceTable[6], (console::VidPid{0x1BCF, 0x053C}));
        EXPECT_TRUE(f.DetectHIDDeviceCounter.enabled());
        EXPECT_TRUE(ui.edtEEPROM_20->text().isEmpty());
        EXPECT_EQ(ui.cbCustKey1->count(), 0);
        // At the hook the pictures have not yet been moved onto gifBind's position, and the lists
        // and serial generator do not exist yet.
        EXPECT_NE(ui.imgNoneDev->pos(), ui.gifBind->pos());
        EXPECT_EQ(ui.cbRF_Set_BTY_Low_Level->count(), 0);
        EXPECT_EQ(f.RxSerialGen, nullptr);
    });
    // By the end of construction the later steps have run: 24 custom-key items, the pictures moved
    // together, three battery-level items and a serial generator.
    EXPECT_TRUE(looked);
    EXPECT_EQ(st.ui().cbCustKey1->count(), 24);
    EXPECT_EQ(st.ui().imgNoneDev->pos(), st.ui().gifBind->pos());
    EXPECT_EQ(st.ui().cbRF_Set_BTY_Low_Level->count(), 3);
    EXPECT_NE(st.form->RxSerialGen, nullptr);
}

TEST(TForm1Startup, UnlockedTheWindowHasItsFullSize)
{
    // Clearing the flag alone changes nothing on screen. FormResize applies the layout for the
    // current lock state: the full size, re-centred, with the bind group shown.
    Station st;
    st.form->SettingsLocked = false;
    st.form->FormResize();
    EXPECT_EQ(st.form->size(), QSize(994, 624));
    EXPECT_EQ(st.form->pos(), centredOrigin(QSize(994, 624)));
    EXPECT_FALSE(st.ui().gbBIND->isHidden());
    EXPECT_TRUE(st.ui().gbSetting->isHidden()); // bind-only mode
}

TEST(TForm1Startup, CustomerLogoUpTo400By60)
{
    // Each case writes a BMP of its size before start-up. The customer logo replaces the built-in
    // one only when both dimensions are within 400x60, and one pixel over in either direction
    // keeps the built-in logo.
    struct Case {
        QSize size;
        bool shown;
    } cases[] = {{{400, 60}, true}, {{401, 60}, false}, {{400, 61}, false}, {{120, 40}, true}};
    for (const Case& c : cases) {
        Station st({}, [&c](const QDir& d) {
            QImage logo(c.size, QImage::Format_RGB32);
            logo.fill(Qt::darkCyan);
            ASSERT_TRUE(logo.save(d.filePath(QStringLiteral("logo.bmp")), "BMP"));
        });
        // The streamed size names the failing case. The two pictures are always in opposite
        // states.
        EXPECT_EQ(!st.ui().imgCust->isHidden(), c.shown) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(st.ui().imgLogo->isHidden(), c.shown);
    }
}

TEST(TForm1Startup, ALogoFileThatIsNoPictureLeavesTheBuiltInLogo)
{
    // The file begins with the BMP signature bytes but does not decode. Start-up treats it like a
    // missing file and keeps the built-in logo.
    Station st({}, [](const QDir& d) {
        QFile file(d.filePath(QStringLiteral("logo.bmp")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM not a bitmap");
    });
    EXPECT_TRUE(st.ui().imgCust->isHidden());
    EXPECT_FALSE(st.ui().imgLogo->isHidden());
}

TEST(TForm1Detection, ConnectsWithinOneTickAndShowsTheReceiver)
{
    // One tick is enough to open the receiver, fill its VID and PID, enable Go and the device
    // controls, and swap the no-device picture for the connected one.
    Station st;
    st.tick();
    TForm1& f = *st.form;
    EXPECT_NE(f.Link.DeviceHandle, -1);
    EXPECT_EQ(st.ui().edtVID->text(), "1BCF");
    EXPECT_EQ(st.ui().edtPID->text(), "053A");
    EXPECT_TRUE(st.ui().btnGo->isEnabled());
    // isEnabledTo(sht5) checks enablement only up to that page, so it holds even though the page
    // is not showing.
    EXPECT_TRUE(st.ui().rbMSE->isEnabledTo(st.ui().sht5)); // on a page that is not shown
    EXPECT_TRUE(st.ui().btnCombo_Cmd_Soft_Bind_SW->isEnabled());
    EXPECT_TRUE(st.ui().imgConnected->isVisibleTo(&f));
    EXPECT_TRUE(st.ui().imgNoneDev->isHidden());
    // The saved mouse and keyboard IDs are read from the receiver's firmware during connection.
    EXPECT_EQ(f.SavedMouseId, st.rx.firmware().mouseId);
    EXPECT_EQ(f.SavedKeyboardId, st.rx.firmware().keyboardId);
    // ClosePOB, bind status, device type (mouse).
    std::vector<std::string> sets;
    // Keeps each set line from "set" onward and drops the text Transcript::line puts before it.
    // The comparison then depends only on the report bytes.
    for (const auto& e : st.rx.transcript().entries())
        if (e.isSet)
            sets.push_back(sim::Transcript::line(e).substr(sim::Transcript::line(e).find("set")));
    // Connection sends exactly these three reports, in this order, and the third leaves the
    // firmware's device type at 1.
    EXPECT_THAT(sets, ::testing::ElementsAre("set 01 08 00 40 00 00 00 00 00", "set 01 09 00 00 00 00 00 00 00",
                                             "set 01 17 3C 5A 01 00 00 00 00"));
    EXPECT_EQ(st.rx.firmware().deviceType, 1);

    // Unplugged: the next tick shows no device.
    st.rx.unplug();
    // After unplugging, the next tick clears the handle and the IDs, disables Go and the device
    // controls, and shows the no-device picture again.
    st.tick();
    EXPECT_EQ(f.Link.DeviceHandle, -1);
    EXPECT_EQ(f.Link.CurrentVidPid, devicelink::VidPid{});
    EXPECT_TRUE(st.ui().edtVID->text().isEmpty());
    EXPECT_FALSE(st.ui().btnGo->isEnabled());
    EXPECT_FALSE(st.ui().rbMSE->isEnabledTo(st.ui().sht5));
    EXPECT_TRUE(st.ui().imgNoneDev->isVisibleTo(&f));
    EXPECT_TRUE(st.ui().imgConnected->isHidden());
}

// A receiver that opens but refuses the bind status stays the current device:
// its IDs beside the no-device picture and Go enabled, but no device type and no
// auto-bind; it is not asked again while the same receiver stays plugged in.
TEST(TForm1Detection, AReceiverThatDoesNotAnswerTheBindStatusShowsItsIdsAndGo)
{
    Station st;
    // Auto-bind is on, so a bind would start here if the refused status were taken for an answer.
    // The final kBind count of 1 shows that none did.
    st.ui().cbRXAutoBind->SetChecked(true);
    // Every get of the bind-status opcode fails, while the receiver still opens.
    st.rx.faults().failGets = sim::Countdown::always(devicelink::opcode::kBindStatus);
    st.tick();
    TForm1& f = *st.form;
    EXPECT_NE(f.Link.DeviceHandle, -1);
    EXPECT_EQ(f.Link.CurrentVidPid, (devicelink::VidPid{0x1BCF, 0x053A}));
    EXPECT_EQ(st.ui().edtVID->text(), "1BCF");
    EXPECT_EQ(st.ui().edtPID->text(), "053A");
    EXPECT_TRUE(st.ui().btnGo->isEnabled());
    EXPECT_TRUE(st.ui().imgNoneDev->isVisibleTo(&f));
    EXPECT_TRUE(st.ui().imgConnected->isHidden());
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kDeviceType), 0);
    // The screenshot is saved only when the environment variable names a directory; otherwise
    // nothing happens.
    if (const char* shots = std::getenv("PAIRLINE_SCREENSHOTS"))
        f.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/status-refused.png"));
    // The status query count after the first tick is the baseline. Two more ticks with the same
    // receiver plugged in must not add to it.
    const int statusQueries = setsOf(st.rx, devicelink::opcode::kBindStatus);
    EXPECT_EQ(statusQueries, 1);
    st.tick();
    st.tick();
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kBindStatus), statusQueries);
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kBind), 1); // ClosePOB only: no bind started
}

// Go's caption for the selected mode: bind-only shows "Connect", and any other mode shows "Setting
// and Connect".
QString modeCaption(Ui::TForm1& ui) { return ui.rbBindOnly->Checked() ? "Connect" : "Setting and Connect"; }

// What a run showed, once its receiver went: a pass goes with the receiver that
// got it, at the first detection tick; a failure stays, with its time (also while
// a hung receiver is tried again and still does not answer), until a receiver
// answers. A hung receiver that answers again is the same unit: its failure
// stays, and it is neither set up nor bound again, also where its set-up bound
// it. Go shows the mode's caption throughout.
TEST(TForm1Detection, OnlyAFailureOutlivesItsReceiver)
{
    using Fault = std::function<void(sim::SimulatedReceiver&)>;
    // Each fault is an action on the receiver. answer clears a hang by resetting hangTransfers to
    // its default countdown.
    const Fault unplug = [](sim::SimulatedReceiver& rx) { rx.unplug(); };
    const Fault plug = [](sim::SimulatedReceiver& rx) { rx.plug(); };
    const Fault hang = [](sim::SimulatedReceiver& rx) { rx.faults().hangTransfers = sim::Countdown::always(); };
    const Fault answer = [](sim::SimulatedReceiver& rx) { rx.faults().hangTransfers = {}; };
    // Each case lists a fault during the bind or after the run, the result expected, whether that
    // result survives waitMs of ticks, whether the window talks to the receiver meanwhile, and how
    // the receiver returns.
    struct Case {
        const char* what;
        bool autoBind; // the set-up binds; else Go does
        sim::BindTarget binds;
        Fault duringBind; // 1.5 s into the bind
        Fault afterRun;
        const char* result;
        bool kept;
        std::uint32_t waitMs; // before the receiver comes back
        bool triedMeanwhile;  // the window talks to the receiver while it waits
        Fault recover;
        bool sameReceiver; // the receiver that comes back is the one that went
    } cases[] = {
        {"passed, then pulled out", false, sim::BindTarget::Mouse, {}, unplug, "Mouse PASS", false, 2 * 2500, false,
         plug, false},
        {"failed, then pulled out", false, sim::BindTarget::Nobody, {}, unplug, "Connect Fail", true, 2 * 2500,
         false, plug, false},
        {"pulled out during the bind", false, sim::BindTarget::Nobody, unplug, {}, "Connect Fail", true, 2 * 2500,
         false, plug, false},
        {"hung during the bind", false, sim::BindTarget::Nobody, hang, {}, "Connect Fail", true, 40000, true, answer,
         true},
        {"hung during the auto-bind", true, sim::BindTarget::Mouse, hang, {}, "Connect Fail", true, 40000, true,
         answer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        st.rx.firmware().bindTarget = c.binds;
        st.ui().cbRXAutoBind->SetChecked(c.autoBind);
        // The bind starts right after the first detection tick, 2.5 s from now.
        std::optional<Later> cut;
        if (c.duringBind)
            cut.emplace(2500 + 1500, [&] { c.duringBind(st.rx); });
        st.connect();
        // Without auto-bind the test presses Go. The next line reads the result at once, so the
        // whole run completes inside this call while the clock pumps events.
        if (!c.autoBind)
            st.form->btnGoClick(st.form.operator->());
        EXPECT_EQ(st.ui().lblResult->text(), c.result);
        // The elapsed time shown for the run. A kept failure must keep this same text.
        const QString elapsed = st.ui().edtCaliTime->text();
        EXPECT_FALSE(elapsed.isEmpty());
        EXPECT_EQ(st.ui().btnGo->Caption(), modeCaption(st.ui()));
        if (c.afterRun)
            c.afterRun(st.rx);
        // The transcript size before waiting. It later shows whether the window talked to the
        // receiver while it was gone or hung.
        const std::size_t talkedBefore = st.rx.transcript().entries().size();
        // Ticks until waitMs of virtual time has passed: 2 * 2500 means two ticks, and 40000 means
        // 16.
        const std::uint64_t until = st.clock.now() + c.waitMs;
        while (st.clock.now() < until) {
            st.tick();
            // A pass is cleared at the first tick once its receiver is gone, while a failure and
            // its time stay. Go stays disabled throughout, since no receiver answers.
            EXPECT_EQ(st.ui().lblResult->text(), c.kept ? c.result : "");
            EXPECT_EQ(st.ui().edtCaliTime->text(), c.kept ? elapsed : "");
            EXPECT_EQ(st.ui().btnGo->Caption(), modeCaption(st.ui()));
            EXPECT_FALSE(st.ui().btnGo->isEnabled());
        }
        EXPECT_EQ(st.rx.transcript().entries().size() > talkedBefore, c.triedMeanwhile);
        if (const char* shots = std::getenv("PAIRLINE_SCREENSHOTS"); shots && c.kept && c.duringBind)
            st.form->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/run-cut-short.png"));
        // The next receiver that answers starts a new cycle; the same one goes on with its own.
        st.rx.transcript().clear();
        // The transcript is emptied first, so the counts below cover only what the returning
        // receiver receives.
        c.recover(st.rx);
        // Waits at most HungRetryTicks + 1 ticks for a handle, which leaves room for the retry of
        // a hung receiver to reconnect it.
        ASSERT_TRUE(st.clock.runUntil([&] { return st.form->Link.DeviceHandle != -1; },
                                      (console::DeviceDetector::HungRetryTicks + 1) * 2500));
        // A receiver that comes back as the same unit keeps the old failure and its time, while a
        // new one starts with an empty result.
        EXPECT_EQ(st.ui().lblResult->text(), c.sameReceiver ? c.result : "");
        EXPECT_EQ(st.ui().edtCaliTime->text(), c.sameReceiver ? elapsed : "");
        EXPECT_EQ(st.ui().btnGo->Caption(), modeCaption(st.ui()));
        EXPECT_TRUE(st.ui().btnGo->isEnabled());
        EXPECT_TRUE(st.ui().imgConnected->isVisibleTo(st.form.operator->()));
        // ClosePOB and the device type of a set-up, and no bind.
        EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kBind), c.sameReceiver ? 0 : 1);
        EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kDeviceType), c.sameReceiver ? 0 : 1);
    }
}

// A receiver this user may not open is named in a message, once per plug-in.
TEST(TForm1Detection, AReceiverThatCannotBeOpenedIsToldInAMessage)
{
    Station st;
    st.connect();
    // A second interface, marked accessDenied, is plugged in next to the receiver that is already
    // connected.
    sim::InterfaceSetup denied{sim::kReceiverVendorId, 0x05AA, 0x0100, 9};
    denied.accessDenied = true;
    st.rx.plugOther(denied);
    // Two ticks still give exactly one message box, found by its object name: the message comes
    // once per plug-in and not once per tick.
    st.tick();
    st.tick();
    const auto boxes = st.form->findChildren<QMessageBox*>(QStringLiteral("accessDeniedMessage"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->isVisible());
    // The message names the simulated device path and mentions udev. The streamed text shows what
    // it said on failure.
    EXPECT_TRUE(boxes.front()->text().contains(QStringLiteral("/dev/sim-hidraw"))) << boxes.front()->text().toStdString();
    EXPECT_TRUE(boxes.front()->text().contains(QStringLiteral("udev")));
    if (const char* shots = std::getenv("PAIRLINE_SCREENSHOTS"))
        boxes.front()->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/access-denied.png"));
    EXPECT_NE(st.form->Link.DeviceHandle, -1); // the receiver that opens stays connected
}

// Asked to close in the middle of a run, the window finishes the bind first,
// then closes as always: transmitter released after the bind, halted once.
TEST(TForm1Shutdown, ACloseAskedForDuringARunWaitsForTheRunsEnd)
{
    Station st;
    st.connect();
    // A bind-only run, with a close requested 1500 ms into it.
    st.ui().rbBindOnly->SetChecked(true);
    int haltsWhenAsked = -1;
    Later ask(1500, [&] {
        st.form->close();
        haltsWhenAsked = st.halts;
    });
    st.form->btnGoClick(st.form.operator->());
    // When the close was asked for, no halt had happened: the close waited for the run.
    EXPECT_EQ(haltsWhenAsked, 0);
    EXPECT_EQ(st.ui().lblResult->text(), "Mouse PASS");
    EXPECT_EQ(st.halts, 1);
    // The last report is the leave-access report sent at close, and kBind counts one: the run's
    // own bind.
    EXPECT_EQ(st.lastSet(), "01 2C AA 00 00 00 00 00 00");
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kBind), 1);
}

TEST(TForm1Shutdown, LeaveAccessOnlyWithADevice)
{
    // Runs once with a connected receiver and once with none.
    for (bool device : {true, false}) {
        Station st;
        if (device)
            st.connect();
        const std::uint64_t closedAt = st.clock.now();
        st.form->close();
        EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kRfLeaveAccess), device ? 1 : 0);
        if (device) {
            EXPECT_EQ(st.lastSet(), "01 2C AA 00 00 00 00 00 00");
            // 8 ms before the command, 50 ms after it.
            const std::uint32_t sentAt = st.rx.transcript().entries().back().timeMs;
            EXPECT_EQ(sentAt, closedAt + 8);
            EXPECT_EQ(st.haltedAt, sentAt + 50u);
        } else {
            EXPECT_EQ(st.haltedAt, closedAt + 50);
        }
        EXPECT_EQ(st.halts, 1);
        // After close, the soft-bind timer is stopped in both cases.
        EXPECT_FALSE(st.form->tmrSoftBind.enabled());
    }
}

// Each single command: the fields it reads, the report it sends, the field it fills.
TEST(TForm1Engineering, HandlersSendTheirReportAndShowTheirAnswer)
{
    using Fill = std::vector<std::pair<const char*, const char*>>;
    // Each case gives the handler as a member pointer, the hex fields it reads with their text,
    // its expected first report, and optionally the field it fills with the expected text.
    struct Case {
        const char* name;
        void (TForm1::*handler)(QObject*);
        Fill fields;
        const char* report;
        const char* resultField;
        const char* result;
    } cases[] = {
        {"jump to POR", &TForm1::btnC_JUMP_TO_PORClick, {}, "01 0E 55 AA CC 00 00 00 00", nullptr, nullptr},
        {"reload", &TForm1::btnC_RELOAD_PARAMETERClick, {}, "01 0F CC 33 55 00 00 00 00", nullptr, nullptr},
        {"direct read", &TForm1::btnC_Rd_Direct_RegClick, {{"edtDirectAddr", "12"}}, "01 14 12 00 00 00 00 00 00", "edtDirectData", "3C"},
        {"direct write", &TForm1::btnC_Wrt_Direct_RegClick, {{"edtDirectAddr", "13"}, {"edtDirectData", "A5"}}, "01 12 13 A5 00 00 00 00 00", nullptr, nullptr},
        {"RFIC read", &TForm1::btnRd_RFICClick, {{"edtRFICAddr", "1"}}, "01 06 01 00 00 00 00 00 00", "edtRFICData", "03"},
        {"RFIC write", &TForm1::btnWrt_RFICClick, {{"edtRFICAddr", "5"}, {"edtRFICData", "7"}}, "01 07 05 07 00 00 00 00 00", nullptr, nullptr},
        {"RF EEPROM read", &TForm1::btnC_RF_Rd_EEPROMClick, {{"edtRF_EEPROMAddr", "10"}}, "01 24 AA 10 00 00 00 00 00", "edtRF_EEPROMData", "0A"},
        {"RF EEPROM write", &TForm1::btnC_RF_Wrt_EEPROMClick, {{"edtRF_EEPROMAddr", "11"}, {"edtRF_EEPROMData", "5A"}}, "01 21 AA 11 5A 00 00 00 00", nullptr, nullptr},
        {"RF direct read", &TForm1::btnC_RF_Rd_Direct_RegClick, {{"edtRF_DirectRegAddr", "20"}}, "01 26 AA 20 00 00 00 00 00", "edtRF_DirectRegData", "00"},
        {"RF direct write", &TForm1::btnC_RF_Wrt_Direct_RegClick, {{"edtRF_DirectRegAddr", "20"}, {"edtRF_DirectRegData", "4"}}, "01 23 AA 20 04 00 00 00 00", nullptr, nullptr},
        {"RF index read", &TForm1::btnC_RF_Rd_Index_RegClick, {{"edtRF_IndexRegAddr", "3"}}, "01 25 AA 03 00 00 00 00 00", "edtRF_IndexRegData", "00"},
        {"RF index write", &TForm1::btnC_RF_Wrt_Index_RegClick, {{"edtRF_IndexRegAddr", "3"}, {"edtRF_IndexRegData", "9"}}, "01 22 AA 03 09 00 00 00 00", nullptr, nullptr},
        {"RF sensor read", &TForm1::btnC_RF_Rd_SensorClick, {{"edtRF_SensorAddr", "2"}}, "01 2A AA 02 00 00 00 00 00", "edtRF_SensorData", "00"},
        {"RF sensor write", &TForm1::btnC_RF_Wrt_SensorClick, {{"edtRF_SensorAddr", "2"}, {"edtRF_SensorData", "FE"}}, "01 29 AA 02 FE 00 00 00 00", nullptr, nullptr},
        {"RF RFIC read", &TForm1::btnC_RF_Rd_RFIC_XRC8820TClick, {{"edtRF_RFICAddr", "8"}}, "01 28 AA 08 00 00 00 00 00", "edtRF_RFICData", "00"},
        {"RF RFIC write", &TForm1::btnC_RF_Wrt_RFIC_XRC8820TClick, {{"edtRF_RFICAddr", "8"}, {"edtRF_RFICData", "81"}}, "01 27 AA 08 81 00 00 00 00", nullptr, nullptr},
        {"enter access", &TForm1::rbC_RF_ENTER_ACCESS_WO_LEDClick, {}, "01 2B AA 5A 33 00 00 00 00", nullptr, nullptr},
        {"enter access LED", &TForm1::rbC_RF_ENTER_ACCESS_W_LEDClick, {}, "01 2B AA 5A CC 00 00 00 00", nullptr, nullptr},
        {"leave access", &TForm1::rbC_RF_LEAVE_ACCESSClick, {}, "01 2C AA 00 00 00 00 00 00", nullptr, nullptr},
        {"RF access", &TForm1::btnRFAccessClick, {}, "01 2B AA 5A 33 00 00 00 00", nullptr, nullptr},
        {"POR function", &TForm1::btnRF_DR_3CClick, {}, "01 23 AA FF 3C 00 00 00 00", "edtRF_DirectRegData", "3C"},
        {"fast reload", &TForm1::btnRF_DR_3DClick, {}, "01 23 AA FF 3D 00 00 00 00", "edtRF_DirectRegAddr", "FF"},
        {"device type", &TForm1::rbMSEClick, {}, "01 17 3C 5A 01 00 00 00 00", nullptr, nullptr},
        {"ClosePOB", &TForm1::btnClosePOBClick, {}, "01 08 00 40 00 00 00 00 00", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh station. The seed values give the reads something to return:
        // direct register 0x12 holds 0x3C, and transmitter EEPROM byte 0x10 holds 0x0A. The
        // transmitter is put in access mode so the RF commands answer.
        Station st;
        st.connect();
        st.rx.firmware().directRegisters[0x12] = 0x3C;
        st.rx.transmitter().eeprom[0x10] = 0x0A;
        st.rx.transmitter().inAccess = true;
        for (const auto& [field, text] : c.fields)
            st.form->Control<THexEdit>(QLatin1String(field))->setText(QLatin1String(text));
        // Failures are counted from zero, so each handler must leave CommandFailed at 0.
        st.form->Link.CommandFailed = 0;
        (st.form.value().*c.handler)(st.form->Control<QObject>(QStringLiteral("btnGo")));
        const auto& entries = st.rx.transcript().entries();
        ASSERT_FALSE(entries.empty()) << c.name;
        // The handler's own report is the first it sends.
        std::string first;
        // Only the first set report is compared, because a handler may send further reports after
        // its own.
        for (const auto& e : entries) {
            if (e.isSet) {
                const std::string line = sim::Transcript::line(e);
                first = line.substr(line.find("set ") + 4);
                break;
            }
        }
        EXPECT_EQ(first, c.report) << c.name;
        if (c.resultField) {
            EXPECT_EQ(st.form->Control<THexEdit>(QLatin1String(c.resultField))->text().toStdString(), c.result) << c.name;
        }
        EXPECT_EQ(st.form->Link.CommandFailed, 0) << c.name;
    }
}

TEST(TForm1Engineering, SetupCpiSendsTheSpinValue)
{
    Station st;
    st.connect();
    // The spin value 2 appears as the fourth byte of the report.
    st.ui().edtC_RF_SETUP_CPI->SetValue(2);
    st.form->btnC_RF_SETUP_CPIClick(st.ui().btnC_RF_SETUP_CPI);
    EXPECT_EQ(st.lastSet(), "01 2F AA 02 CC 00 00 00 00");
}

TEST(TForm1Engineering, SpecialCommandFillsItsSevenFields)
{
    Station st;
    st.connect();
    // With the firmware unpaired the link bytes do not change, so the answer is predictable.
    st.rx.firmware().paired = false; // the link bytes stand still
    st.rx.firmware().linkBytes = {0x01, 0xBB, 0x00, 0x05, 0x10, 0x00, 0xFF};
    st.form->btnSpecialCmd1Click(st.ui().btnSpecialCmd1);
    EXPECT_EQ(st.lastSet(), "01 14 FF AA 01 00 00 00 00");
    const char* expected[] = {"1", "BB", "00", "5", "10", "00", "FF"};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(st.form->Control<THexEdit>(QStringLiteral("edtSC01_0%1").arg(k))->text().toStdString(), expected[k]);

    // Special command 4 fills its own fields; without a valid answer nothing changes.
    st.form->btnSpecialCmd1Click(st.ui().btnSpecialCmd4);
    EXPECT_EQ(st.lastSet(), "01 14 FF AA 04 00 00 00 00");
    st.ui().edtSC04_01->setText(QStringLiteral("77"));
    // Withholding the status leaves the answer invalid. Special command 4's field keeps "77", and
    // special command 1's fields keep their earlier values.
    st.rx.faults().withholdStatus = sim::Countdown::always();
    st.form->btnSpecialCmd1Click(st.ui().btnSpecialCmd4);
    EXPECT_EQ(st.ui().edtSC04_01->text(), "77");
    EXPECT_EQ(st.ui().edtSC01_01->text(), "BB");
}

TEST(TForm1Engineering, WithoutADevice)
{
    // The receiver starts unplugged, so no handle is ever opened.
    Station st({.plugged = false});
    TForm1& f = *st.form;
    // RF reads fail visibly.
    f.Link.CommandFailed = 0;
    st.ui().edtRF_EEPROMAddr->setText(QStringLiteral("10"));
    f.btnC_RF_Rd_EEPROMClick(nullptr);
    // A failed RF read shows "FFFFFFFF" and counts one failure.
    EXPECT_EQ(st.ui().edtRF_EEPROMData->text(), "FFFFFFFF");
    EXPECT_EQ(f.Link.CommandFailed, 1);
    // Own-report handlers and the access radios stay silent.
    f.Link.CommandFailed = 0;
    st.ui().edtDirectData->setText(QStringLiteral("42"));
    f.btnC_JUMP_TO_PORClick(nullptr);
    f.btnC_Rd_Direct_RegClick(nullptr);
    f.rbC_RF_LEAVE_ACCESSClick(nullptr);
    f.btnSpecialCmd1Click(st.ui().btnSpecialCmd1);
    EXPECT_EQ(f.Link.CommandFailed, 0);
    EXPECT_EQ(st.ui().edtDirectData->text(), "42");
    EXPECT_TRUE(st.rx.transcript().entries().empty());
}

TEST(TForm1Engineering, AnOperandBeyondOneByteIsRefused)
{
    Station st;
    st.connect();
    // Typing stops at two digits.
    const QValidator* typing = st.ui().edtRF_EEPROMAddr->validator();
    ASSERT_NE(typing, nullptr);
    for (const auto& [typed, state] : {std::pair{"1F", QValidator::Acceptable}, std::pair{"1FF", QValidator::Invalid},
                                       std::pair{"G", QValidator::Invalid}}) {
        QString text = QLatin1String(typed);
        // The cursor is placed at the end of the text, as if the text had just been typed.
        int pos = static_cast<int>(text.size());
        EXPECT_EQ(typing->validate(text, pos), state) << typed;
    }
    // A longer value put there otherwise is not cut into a byte: nothing is sent.
    st.ui().edtRF_DirectRegAddr->setText(QStringLiteral("120"));
    st.ui().edtRF_DirectRegData->setText(QStringLiteral("1"));
    st.form->Link.CommandFailed = 0;
    st.form->btnC_RF_Wrt_Direct_RegClick(nullptr);
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    EXPECT_EQ(st.form->Link.CommandFailed, 1);
    // A failed read's "FFFFFFFF" is no data byte for a write either.
    st.ui().edtRF_EEPROMAddr->setText(QStringLiteral("10"));
    st.ui().edtRF_EEPROMData->setText(QStringLiteral("FFFFFFFF"));
    st.form->btnC_RF_Wrt_EEPROMClick(nullptr);
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kRfEepromWrite), 0);
}

// A group inside a group stays clear of the outer group's frame.
TEST(TForm1Window, NestedGroupsLieInsideTheirGroup)
{
    // Each group directly inside another must fit within the outer rectangle inset by 2 px on
    // every side.
    Station st;
    for (auto* outer : st.form->findChildren<TglzGroupBox*>()) {
        const QRect inside = outer->rect().adjusted(2, 2, -2, -2);
        for (auto* inner : outer->findChildren<TglzGroupBox*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(inside.contains(inner->geometry()))
                << inner->objectName().toStdString() << " in " << outer->objectName().toStdString();
    }
}

// The groups an engineer sees once the lock is open show every caption whole:
// a label's text fits its width, a radio button's or check box's text (after
// its glyph) ends clear of its group's frame, and a group's caption clear of
// the group beside it.
TEST(TForm1Window, CaptionsOfTheSettingGroupsAreNotCut)
{
    Station st;
    // A check mark or radio glyph is 13 px wide, plus a 4 px gap before its text. The text must
    // end 2 px clear of the parent's last column: for a parent 200 wide, at or before x 197.
    const int glyphAndGap = 13 + 4;
    const int clearance = 2;
    auto check = [clearance](const QWidget* w, int right, const QString& text) {
        EXPECT_LE(right, w->parentWidget()->width() - 1 - clearance)
            << w->objectName().toStdString() << " '" << text.toStdString() << "'";
    };
    for (QWidget* area : {static_cast<QWidget*>(st.ui().gbSetting), static_cast<QWidget*>(st.ui().gbFnKey),
                          static_cast<QWidget*>(st.ui().gbBIND)}) {
        // A label passes when the advance of its text is no larger than its own width.
        for (const QLabel* l : area->findChildren<QLabel*>())
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();
        for (const TglzRadioButton* r : area->findChildren<TglzRadioButton*>())
            check(r, r->x() + glyphAndGap + r->fontMetrics().horizontalAdvance(r->Caption()), r->Caption());
        for (const TglzCheckBox* c : area->findChildren<TglzCheckBox*>())
            check(c, c->x() + glyphAndGap + c->fontMetrics().horizontalAdvance(c->Caption()), c->Caption());
        for (const TglzGroupBox* g : area->findChildren<TglzGroupBox*>()) {
            const QString caption = g->Caption().trimmed();
            // A group's caption starts 5 px in from its left edge and must end at or before its
            // parent's width minus 2.
            const int right = g->x() + 5 + g->fontMetrics().horizontalAdvance(g->Caption());
            EXPECT_LE(right, g->parentWidget()->width() - 2) << g->objectName().toStdString();
            // Nor does the group's right neighbour cover it.
            for (const TglzGroupBox* other : g->parentWidget()->findChildren<TglzGroupBox*>(Qt::FindDirectChildrenOnly)) {
                // A sibling group that spans g's top row vertically and starts further right must
                // begin at least clearance px after g's caption ends.
                if (other != g && other->y() <= g->y() && other->geometry().bottom() >= g->y() && other->x() > g->x()) {
                    EXPECT_LE(right + clearance, other->x()) << g->objectName().toStdString() << " '" << caption.toStdString() << "'";
                }
            }
        }
    }
}

TEST(TForm1Window, DefinitionHoldsTheNamedControls)
{
    Station st;
    const char* names[] = {
        "imgNoneDev", "imgConnected", "gifBind", "lblResult", "lblResult1", "lblHotKey", "gbSysStatus", "edtVID",
        "edtPID", "btnCombo_Cmd_Soft_Bind_SW", "gbSetting", "glzGroupBox2", "gbFnKey", "gbDoubleCount",
        "EraseEEPROM", "gbBIND", "btnGo", "edtCaliTime", "pbSetTX", "imgLogo", "imgCust", "spgcntrl1",
        "rbBindOnly", "rbGoAndBind", "cbKeyboardbind", "cbRXAutoBind", "rbKbdMse", "rbMouseOnly", "btnSetTX",
        "edtVID_SET", "edtPID_SET", "edtEEPROM_20", "glzSpinEdit1", "glzSpinEdit2", "Label3", "Label4",
        "TX_Erased", "RX_Erased", "glzButton1", "glzButton2", "cbSelfCPI", "cbUltraHigh", "cbHigh", "cbMid", "cbLow",
        "FNPB", "FnUIO", "fndirection", "Fn_MAC", "Fn_Enabled", "btnLoadSetting", "btnWriteSetting",
        "btnEEPROM_W_00", "btnEEPROM_R_19", "edtEEPROM_15", "btnUpdateCustKey", "rbMSE", "rbKB",
    };
    // Every named control must exist somewhere in the window, at any depth.
    for (const char* name : names)
        EXPECT_NE(st.form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    for (int n : {1, 4})
        for (int k = 0; k < 7; ++k)
            EXPECT_NE(st.form->Control<THexEdit>(QStringLiteral("edtSC0%1_0%2").arg(n).arg(k)), nullptr);
    // Beyond the right edge at both sizes.
    EXPECT_GE(st.ui().gifBind->x(), 994);
    EXPECT_EQ(st.ui().gifBind->pos(), QPoint(1112, 170));
    EXPECT_EQ(st.ui().btnCombo_Cmd_Soft_Bind_SW->x(), 1171);
    EXPECT_EQ(st.ui().gbDoubleCount->x(), 1000);
    EXPECT_TRUE(st.ui().rbMSE->Checked());
    EXPECT_TRUE(st.ui().gbFnKey->isHidden());
    EXPECT_TRUE(st.ui().glzGroupBox2->isHidden());
    EXPECT_FALSE(st.ui().gbSetting->isEnabled());
    EXPECT_EQ(st.ui().cbRF_Set_BTY_Low_Level->count(), 3);
    EXPECT_EQ(st.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), 2); // a start without TX.ini selects item 2
    EXPECT_EQ(st.ui().cbCustKey1->count(), 24);
    EXPECT_EQ(st.ui().cbCustKey1->currentText(), "WWW HOME");
    EXPECT_EQ(st.ui().cbCustKey2->currentText(), "MAIL");
    for (int k = 1; k <= 12; ++k) {
        auto* list = st.form->findChild<TglzComboBox*>(QStringLiteral("FnF%1").arg(k), Qt::FindChildrenRecursively);
        if (!list) // Fnf7 ... Fnf11 carry a lower-case f
            list = st.form->findChild<TglzComboBox*>(QStringLiteral("Fnf%1").arg(k));
        ASSERT_NE(list, nullptr) << k;
        EXPECT_EQ(list->count(), 65);
        // The item text keeps its trailing spaces, and the comparison is exact.
        EXPECT_EQ(list->itemText(57), "CDROM Eject           ");
    }
    // The 14 lists show one set of items, and each keeps its own current item: a
    // choice in one, by code or by the operator, reaches no other.
    const std::vector<TglzComboBox*> fn{st.ui().FnF1,  st.ui().FnF2,  st.ui().FnF3, st.ui().FnF4,  st.ui().FnF5,
                                        st.ui().FnF6,  st.ui().Fnf7,  st.ui().Fnf8, st.ui().Fnf9,  st.ui().Fnf10,
                                        st.ui().Fnf11, st.ui().FnF12, st.ui().FnPR, st.ui().FnBreak};
    for (std::size_t i = 0; i < fn.size(); ++i) {
        ASSERT_EQ(fn[i]->count(), 65) << i;
        EXPECT_EQ(fn[i]->itemText(64), "Lock PC") << i;
        // Gives each list a different index, i + 1, so any list sharing its current item with
        // another would show up below.
        fn[i]->setItemIndex(static_cast<int>(i) + 1);
    }
    // List 3 is set by index to 40, list 5 by the text "MCE" (item 46), and list 7 moves from 8 to
    // 9 with the Down key. Every other list keeps i + 1.
    fn[3]->setItemIndex(40);
    fn[5]->setCurrentText(QStringLiteral("MCE"));
    QTest::keyClick(fn[7], Qt::Key_Down);
    for (std::size_t i = 0; i < fn.size(); ++i) {
        const int expected = i == 3 ? 40 : i == 5 ? 46 : i == 7 ? 9 : static_cast<int>(i) + 1;
        EXPECT_EQ(fn[i]->ItemIndex(), expected) << i;
        EXPECT_EQ(fn[i]->count(), 65) << i;
    }
    // Sheets: EEPROM, RF, receiver commands, EEPROM/RFIC/register, device, setting.
    const char* sheets[] = {"EEPROM", "                 RF                  ",
                            "Combo_cmd   ACCESS   JUMP_TO_POR RSSI", "EEPROM   RFIC  Reg", "       Device       ",
                            "  SETTING"};
    // Six pages, with captions compared exactly, padding spaces included.
    ASSERT_EQ(st.ui().spgcntrl1->PageCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(st.ui().spgcntrl1->Page(i)->Caption().toStdString(), sheets[i]) << i;
    // btnSetTX lives on the last page, the setting page. The password dialog has its caption,
    // prompt and mask character set.
    EXPECT_EQ(st.ui().btnSetTX->parentWidget(), st.ui().spgcntrl1->Page(5));
    EXPECT_EQ(st.form->dlgPass->Caption(), "Setting");
    EXPECT_EQ(st.form->dlgPass->PromptText(), "PASSWORD:");
    EXPECT_EQ(st.form->dlgPass->PasswordChar(), QLatin1Char('*'));
    EXPECT_EQ(st.ui().cbbLang->count(), 3);
    EXPECT_EQ(st.ui().glzSpinEdit1->Value(), 56);
    EXPECT_EQ(st.ui().glzSpinEdit2->Value(), 15);
}

// --- Settings lock and erase runs -------------------------------------------------

using testsupport::doubleClick;
using testsupport::modalsDuring;
using testsupport::typePassword;

// Finds a widget by the listed name, ignoring case when anyCase is set. It returns the first match
// in findChildren order, or null when none matches.
QWidget* lockedControl(TForm1& f, const console::LockedControl& c)
{
    const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
    for (QWidget* w : f.findChildren<QWidget*>())
        if (w->objectName().compare(name, c.anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return w;
    return nullptr;
}

// Each listed control explicitly enabled or disabled; the erase buttons follow
// their check boxes only.
void expectSettingControls(TForm1& f, bool enabled)
{
    // WA_ForceDisabled is set only on a widget disabled explicitly, not on one disabled through a
    // parent. So the check proves that each listed control was itself enabled or disabled.
    for (const console::LockedControl& c : console::BindLockedControls) {
        QWidget* w = lockedControl(f, c);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->testAttribute(Qt::WA_ForceDisabled), !enabled) << c.name;
    }
    // The erase buttons are disabled in both states here, because their check boxes are unticked
    // in the tests that call this.
    EXPECT_FALSE(f.ui->glzButton1->isEnabled());
    EXPECT_FALSE(f.ui->glzButton2->isEnabled());
}

TEST(TForm1SettingsLock, FiveDoubleClicksOnTheLogoAndThePasswordUnlock)
{
    // Runs once with the built-in logo and once with a 120x40 customer logo. The double-clicks go
    // to whichever picture is showing.
    for (bool customerLogo : {false, true}) {
        Station st({}, [customerLogo](const QDir& d) {
            if (!customerLogo)
                return;
            QImage logo(QSize(120, 40), QImage::Format_RGB32);
            logo.fill(Qt::darkCyan);
            ASSERT_TRUE(logo.save(d.filePath(QStringLiteral("logo.bmp")), "BMP"));
        });
        TForm1& f = *st.form;
        f.show();
        st.clock.runFor(10);
        QWidget* logo = customerLogo ? static_cast<QWidget*>(st.ui().imgCust) : st.ui().imgLogo;
        ASSERT_TRUE(logo->isVisible());

        // modalsDuring returns how many modal dialogs opened during the action. The first four
        // double-clicks open none.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }), 0);
        EXPECT_TRUE(f.SettingsLocked);
        // The fifth double-click opens the password prompt. typePassword answers it, which unlocks
        // the window at its full size, centred, with the setting controls enabled.
        EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }, typePassword(QStringLiteral("Dorvakine"))), 1);

        EXPECT_FALSE(f.SettingsLocked);
        EXPECT_EQ(f.size(), QSize(994, 624));
        EXPECT_EQ(f.pos(), centredOrigin(QSize(994, 624)));
        EXPECT_TRUE(st.ui().gbSetting->isEnabled());
        EXPECT_TRUE(st.ui().gbBIND->isVisible());
        EXPECT_TRUE(st.ui().EraseEEPROM->isVisible());
        expectSettingControls(f, true);
        if (const char* dir = std::getenv("PAIRLINE_SCREENSHOTS"); dir && !customerLogo)
            f.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("unlocked.png")));

        // A double-click while unlocked tells so and locks.
        const int locked = modalsDuring([logo] { doubleClick(logo); }, testsupport::answerLocked);
        EXPECT_EQ(locked, 1);
        EXPECT_TRUE(f.SettingsLocked);
        EXPECT_EQ(f.size(), QSize(880, 200));
        EXPECT_FALSE(st.ui().gbSetting->isEnabled());
        EXPECT_TRUE(st.ui().gbBIND->isHidden());
        expectSettingControls(f, false);

        // The count went on: the prompt comes at the fifth locked double-click
        // after that, empty, and the password in other letters does not open.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }), 0);
        EXPECT_EQ(modalsDuring([logo] { doubleClick(logo); }, typePassword(QStringLiteral("DORVAKINE"))), 1);
        EXPECT_TRUE(f.SettingsLocked);
        EXPECT_EQ(f.LockClickCount, 10);
    }
}

// The keyboard reaches only what the window shows: locked, Tab never lands on
// the erase buttons (their boxes ticked) or the soft-bind button, which lie
// beyond the window's edge, and the erase button that had the focus before the
// window was locked loses it; unlocked, Tab reaches the erase buttons again.
TEST(TForm1SettingsLock, TabReachesOnlyWhatTheWindowShows)
{
    // TX.ini with both erase flags set, so the erase check boxes start ticked and both erase
    // buttons start enabled.
    Station st({}, [](const QDir& d) {
        QFile f(d.filePath(QStringLiteral("TX.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TX]\r\nTX_Erased=1\r\nRX_Erased=1\r\n");
    });
    st.connect();
    TForm1& f = *st.form;
    f.show();
    f.activateWindow();
    // The window must be active for focus and Tab to behave as they do for an operator.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Ui::TForm1& ui = st.ui();
    ASSERT_TRUE(ui.glzButton1->isEnabled());
    ASSERT_TRUE(ui.glzButton2->isEnabled());
    ASSERT_TRUE(ui.btnCombo_Cmd_Soft_Bind_SW->isEnabled());
    const QWidget* unreachable[] = {ui.glzButton1, ui.glzButton2, ui.btnCombo_Cmd_Soft_Bind_SW};

    struct Case {
        const char* what;
        bool locked;
        bool eraseReached;
    } cases[] = {{"locked", true, false}, {"unlocked", false, true}, {"locked again", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lock state takes effect through FormResize. runFor(10) then handles the resulting
        // events before the tab stops are collected.
        f.SettingsLocked = c.locked;
        f.FormResize();
        st.clock.runFor(10);
        const std::set<QWidget*> stops = testsupport::tabStops(f);
        // Go is always reachable, and every tab stop lies inside the window.
        EXPECT_TRUE(stops.count(ui.btnGo));
        for (QWidget* w : stops)
            EXPECT_TRUE(testsupport::inWindow(*w, f)) << w->objectName().toStdString();
        EXPECT_EQ(stops.count(ui.glzButton2), c.eraseReached ? 1u : 0u);
        EXPECT_EQ(stops.count(ui.glzButton1), c.eraseReached ? 1u : 0u);
        EXPECT_EQ(stops.count(ui.btnCombo_Cmd_Soft_Bind_SW), 0u);
        // In the unlocked case, focus is placed on an erase button. The next locked case then
        // checks that the button loses it.
        if (c.eraseReached)
            ui.glzButton2->setFocus();
        else
            EXPECT_THAT(unreachable, ::testing::Not(::testing::Contains(f.focusWidget())));
    }
}

// Every double-click sets the controls again, also one that changes nothing.
TEST(TForm1SettingsLock, ADoubleClickThatAsksNothingStillDisablesTheControls)
{
    Station st;
    // Two listed controls are enabled by hand. A double-click that opens nothing must still
    // disable them explicitly.
    st.ui().rbBindOnly->setEnabled(true);
    st.ui().FnBreak->setEnabled(true);
    EXPECT_EQ(modalsDuring([&st] { doubleClick(st.ui().imgLogo); }), 0);
    expectSettingControls(*st.form, false);
}

TEST(TForm1Erase, CheckBoxesArmTheirButtonsAndRunsShowOnTheWindow)
{
    Station st;
    st.connect();
    Ui::TForm1& ui = st.ui();
    // The erase check boxes are disabled while locked. The progress bar counts to 20.
    EXPECT_FALSE(ui.TX_Erased->isEnabled());
    EXPECT_FALSE(ui.RX_Erased->isEnabled());
    EXPECT_EQ(ui.glzButton2->Caption(), "Erase TX");
    EXPECT_EQ(ui.glzButton1->Caption(), "Erase RX");
    EXPECT_EQ(ui.pbSetTX->Max(), 20);
    struct Case {
        bool tx, rx;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    // Each erase button is enabled exactly when its own check box is ticked, for all four
    // combinations.
    for (const Case& c : cases) {
        ui.TX_Erased->SetChecked(c.tx);
        ui.RX_Erased->SetChecked(c.rx);
        EXPECT_EQ(ui.glzButton2->isEnabled(), c.tx);
        EXPECT_EQ(ui.glzButton1->isEnabled(), c.rx);
    }

    // Erase TX through its button: the engineering fields carry each byte.
    st.rx.transmitter().eeprom.fill(0x11);
    ui.lblResult->setText(QStringLiteral("Mouse PASS"));
    ui.TX_Erased->SetChecked(true);
    ui.glzButton2->Click();
    for (std::uint8_t b : st.rx.transmitter().eeprom)
        ASSERT_EQ(b, 0xFF);
    EXPECT_EQ(ui.edtRF_EEPROMAddr->text(), "7F");
    EXPECT_EQ(ui.edtRF_EEPROMData->text(), "FF");
    EXPECT_EQ(ui.pbSetTX->Position(), 20);
    EXPECT_EQ(ui.lblResult->text(), "TX Erased");
    EXPECT_EQ(ui.lblResult->palette().color(QPalette::WindowText), skin::toQColor(0xFF0000));
    EXPECT_FALSE(ui.edtCaliTime->text().isEmpty());

    // Erase RX whose words do not stay written: a failure, in red.
    st.rx.faults().dropEepromWrites = sim::Countdown::always(devicelink::opcode::kEepromWrite);
    st.rx.firmware().eeprom.fill(0x1234);
    ui.RX_Erased->SetChecked(true);
    ui.glzButton1->Click();
    EXPECT_EQ(ui.lblResult->text(), "RX Erase Fail");
    EXPECT_EQ(ui.lblResult->palette().color(QPalette::WindowText), skin::toQColor(0x0000FF));
    EXPECT_EQ(setsOf(st.rx, devicelink::opcode::kEepromWrite), 64 * 5);
}

} // namespace
