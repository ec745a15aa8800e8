/*
 * Drives the standard window through a Station, which puts it on a simulated receiver and virtual
 * time in a temporary directory of its own, and checks start-up layout, receiver detection, soft
 * bind, the captions in each language, the settings lock and shutdown. Each test builds a fresh
 * Station, optionally changing the receiver before the window opens. It then advances virtual time
 * with tick (one second), runFor or runUntil, and reads widgets, form fields, the receiver's
 * firmware counters and request counts from setsOf. Screenshots go to the directory that was
 * current before the Station moved into its temporary one, so they outlive it.
 */
#include "console/Lang.h"
#include "console_std/StdLockControls.h"
#include "console_std/TForm1.h"
#include "console_std/TlxALed.h"
#include "console_std/ui_TForm1.h"
#include "tests/console_std/StdWindowStation.h"
#include "devicelink/Opcodes.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "tests/devicelink/LinkFixture.h"
#include "tests/console/TabStops.h"
#include "skin/TglzCheckBox.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

using testsupport::setsOf;
namespace op = devicelink::opcode;
using stdwindowtest::Station;

namespace {

// Top-left corner that centres a window of the given size on the primary screen. For example, a
// 1920x1080 screen at the origin and a size of 900x410 gives 960 - 450 = 510 and 540 - 205 = 335.
QPoint centredOrigin(const QSize& size)
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return {s.x() + s.width() / 2 - size.width() / 2, s.y() + s.height() / 2 - size.height() / 2};
}

TEST(StdStartup, CaptionSizeTablesAndTimers)
{
    // The receiver is unplugged before the window opens, so start-up and the later tick see no
    // device; the lamp checks at the end rely on this.
    Station st({}, {}, [](sim::SimulatedReceiver& rx) { rx.unplug(); });
    console_std::TForm1& f = *st.form;
    const QRegularExpression caption(
        QStringLiteral("^Virelon 2\\.4GHz RF SoC Manufacture Tool V0\\.35 STD TempID=(\\d+)$"));
    // The expression is anchored at both ends, so the whole caption must match, and its one group
    // is the TempId.
    const auto m = caption.match(st.ui().glzForm1->Caption());
    ASSERT_TRUE(m.hasMatch()) << st.ui().glzForm1->Caption().toStdString();
    EXPECT_EQ(m.captured(1).toInt(), f.TempId);
    EXPECT_GE(f.TempId, 0);
    EXPECT_LE(f.TempId, 254);
    EXPECT_EQ(f.windowTitle(), st.ui().glzForm1->Caption());
    // The panel's groups are hidden and left out of the height.
    for (QWidget* w : {static_cast<QWidget*>(st.ui().gb1), static_cast<QWidget*>(st.ui().gbRX),
                       static_cast<QWidget*>(st.ui().gbTX), static_cast<QWidget*>(st.ui().edtTX_SN)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // gb1 is hidden, so its height is taken off the 550 the window would otherwise have.
    const int height = 550 - st.ui().gb1->height();
    EXPECT_EQ(f.size(), QSize(900, height));
    // Centred at start-up, before the panel's height rule made the window taller:
    // 740 less the definition's heights of gb1, gbRX and gbTX (the panel has
    // since shrunk the last two to its serial-numbers-off height).
    EXPECT_EQ(f.pos(), centredOrigin(QSize(900, 740 - 30 - 150 - 150)));
    EXPECT_EQ(st.ui().gbRX->height(), 35);
    // Rearranged, this says pbSetTX's top sits exactly at gbGo's bottom edge.
    EXPECT_EQ(st.ui().pbSetTX->y() + st.ui().pbSetTX->height(), st.ui().gbGo->y() + st.ui().gbGo->height() + st.ui().pbSetTX->height());
    // Known receivers: seven built in, the rest empty until the settings fill them.
    const std::array<int, 7> products{0x053A, 0x05CA, 0x05AA, 0x053F, 0x05CF, 0x053E, 0x05CE};
    // The loop covers the whole table, whatever its size, so every slot past the seven built-in
    // pairs must be empty.
    for (std::size_t i = 0; i < f.KnownDeviceTable.size(); ++i) {
        if (i < products.size())
            EXPECT_EQ(f.KnownDeviceTable[i], (console::VidPid{0x1BCF, products[i]})) << i;
        else
            EXPECT_TRUE(f.KnownDeviceTable[i].empty()) << i;
    }
    // Timer2 fires every 1000 ms, the same step as tick; the link poll and soft-bind timers wait
    // disabled until a receiver is found or a bind starts.
    EXPECT_TRUE(f.Timer2.enabled());
    EXPECT_EQ(f.Timer2.interval(), 1000u);
    EXPECT_FALSE(f.tmrIsTxLink.enabled());
    EXPECT_EQ(f.tmrIsTxLink.interval(), 250u);
    EXPECT_FALSE(f.tmrSoftBind.enabled());
    EXPECT_EQ(f.tmrSoftBind.interval(), 1000u);
    EXPECT_EQ(f.Link.CommandRetries, 30);
    // Without a settings file the list is left without selection.
    EXPECT_EQ(st.ui().cbRF_Set_BTY_Low_Level->ItemIndex(), -1);
    EXPECT_EQ(st.ui().cbRF_Set_BTY_Low_Level->itemData(0).toInt(), 0x62);
    EXPECT_EQ(st.ui().cbRF_Set_BTY_Low_Level->itemText(2), QStringLiteral("Set BTY Low Level: VBAT <= 1.8V"));
    // Without a receiver the lamps stay off with the "Not Ready" texts.
    st.tick();
    EXPECT_FALSE(st.ui().ledRX->Value());
    EXPECT_FALSE(st.ui().ledTX->Value());
    EXPECT_EQ(st.ui().edtRX->text(), QStringLiteral("Mouse RX Not Ready"));
    EXPECT_EQ(st.ui().edtTX->text(), QStringLiteral("Mouse TX Not Ready"));
    EXPECT_EQ(st.ui().ledRX->LEDStyle(), TlxALed::LEDSqLarge);
    EXPECT_FALSE(st.ui().ledRX->Blink());
}

TEST(StdStartup, AnyParameterSelectsLoaderMode)
{
    // Only an empty argument list leaves LoaderMode off; any argument, even an empty string, turns
    // it on.
    const std::pair<QStringList, bool> cases[] = {
        {{}, false},
        {{QStringLiteral("AUTO")}, true},
        {{QString()}, true},
        {{QStringLiteral("a"), QStringLiteral("b")}, true},
    };
    for (const auto& [arguments, loader] : cases) {
        // Each case builds its own Station, so each window starts from its own arguments in a
        // fresh directory.
        Station st({}, arguments);
        EXPECT_EQ(st.form->LoaderMode, loader) << arguments.join(QLatin1Char(',')).toStdString();
    }
}

TEST(StdDetection, ConnectsTheReceiverWithBothLampsOnAndNoAutoBind)
{
    Station st;
    st.tick();
    console_std::TForm1& f = *st.form;
    // The default ReceiverConfig matches the first built-in pair, and the fields show it as
    // four-digit upper-case hex.
    EXPECT_EQ(f.Link.CurrentVidPid, (devicelink::VidPid{0x1BCF, 0x053A}));
    EXPECT_EQ(st.ui().edtVID->text(), QStringLiteral("1BCF"));
    EXPECT_EQ(st.ui().edtPID->text(), QStringLiteral("053A"));
    EXPECT_TRUE(st.ui().ledRX->Value());
    EXPECT_TRUE(st.ui().ledTX->Value());
    EXPECT_EQ(st.ui().edtRX->text(), QStringLiteral("Mouse RX Ready"));
    EXPECT_EQ(st.ui().edtTX->text(), QStringLiteral("Mouse TX Ready"));
    EXPECT_TRUE(f.tmrIsTxLink.enabled());
    EXPECT_TRUE(st.ui().btnGo->isEnabled());
    EXPECT_TRUE(st.ui().btnCombo_Cmd_Soft_Bind_SW->isEnabled());
    EXPECT_FALSE(st.ui().imgConnected->isHidden());
    EXPECT_EQ(f.UnitDone, 0);
    EXPECT_EQ(f.LinkPollHold, 0);
    EXPECT_EQ(f.SavedMouseId, st.rx.firmware().mouseId);
    EXPECT_EQ(st.rx.firmware().deviceType, 1);
    EXPECT_EQ(st.rx.firmware().queries0A, 1);
    EXPECT_EQ(st.rx.firmware().closePobs, 0);
    EXPECT_EQ(setsOf(st.rx, op::kBind), 0); // no auto-bind, no 08 00 40
    // Saved beside the tests rather than in the temporary directory, so the picture survives the
    // Station.
    f.grab().save(QDir(st.previousDir).filePath(QStringLiteral("std_window_connected.png")));
    // The picture reads as it was drawn: its background row is one colour.
    const QImage connected = st.ui().imgConnected->Picture();
    // Each pixel of row 0 is compared with the first one, so a single odd pixel fails the check.
    for (int x = 1; x < connected.width(); ++x)
        ASSERT_EQ(connected.pixel(x, 0), connected.pixel(0, 0)) << x;
    // The poll keeps checking while the receiver stays.
    const int before = setsOf(st.rx, op::kDirectRegRead);
    st.clock.runFor(2000);
    EXPECT_GT(setsOf(st.rx, op::kDirectRegRead), before);
    // Pulled out: the device-lost view; Go keeps its state.
    st.rx.unplug();
    st.tick();
    EXPECT_EQ(f.Link.CurrentVidPid, (devicelink::VidPid{}));
    EXPECT_FALSE(st.ui().ledRX->Value());
    EXPECT_FALSE(st.ui().ledTX->Value());
    EXPECT_EQ(st.ui().edtRX->text(), QStringLiteral("Mouse RX Not Ready"));
    EXPECT_FALSE(f.tmrIsTxLink.enabled());
    EXPECT_TRUE(st.ui().btnGo->isEnabled());
    EXPECT_FALSE(st.ui().btnCombo_Cmd_Soft_Bind_SW->isEnabled());
    EXPECT_TRUE(st.ui().edtVID->text().isEmpty());
}

TEST(StdDetection, SlotOrderAndTheTypedPairLast)
{
    // One detection scenario: what is plugged in, which slot or typed fields name the receiver,
    // and the pair detection must settle on.
    struct Case {
        const char* what;
        int receiverProduct;
        std::optional<int> otherProduct; // a second interface with feature reports
        std::optional<int> slot;          // a slot given the receiver's IDs
        bool typed;                       // the receiver's IDs typed into the VID/PID fields
        devicelink::VidPid expected;
    };
    // 0x05AA sits in an earlier built-in slot than 0x05CE, so the second interface wins even
    // though the receiver itself is also known; 0x0777 is in no built-in slot.
    const Case cases[] = {
        {"a built-in receiver", 0x05CE, std::nullopt, std::nullopt, false, {0x1BCF, 0x05CE}},
        {"two known receivers: the first slot wins", 0x05CE, 0x05AA, std::nullopt, false, {0x1BCF, 0x05AA}},
        {"only typed: found after all 24 slots", 0x0777, std::nullopt, std::nullopt, true, {0x1BCF, 0x0777}},
        {"in the last slot", 0x0777, std::nullopt, 23, false, {0x1BCF, 0x0777}},
        {"unknown and not typed", 0x0777, std::nullopt, std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        sim::ReceiverConfig config;
        config.productId = static_cast<std::uint16_t>(c.receiverProduct);
        // Unplugging before the window opens lets the table and typed fields be set up before the
        // first detection pass sees any device.
        Station st(config, {}, [&c](sim::SimulatedReceiver& rx) {
            rx.unplug();
            if (c.otherProduct) {
                sim::InterfaceSetup other;
                other.vendorId = 0x1BCF;
                other.productId = static_cast<std::uint16_t>(*c.otherProduct);
                other.featureLength = 9;
                rx.plugOther(other);
            }
        });
        if (c.slot)
            st.form->KnownDeviceTable[static_cast<std::size_t>(*c.slot)] = {0x1BCF, c.receiverProduct};
        if (c.typed) {
            st.ui().edtVID_SET->SetValue(0x1BCF);
            st.ui().edtPID_SET->SetValue(c.receiverProduct);
        }
        // Plugging in and ticking once gives a single detection pass over the prepared slots and
        // fields.
        st.rx.plug();
        st.tick();
        EXPECT_EQ(st.form->Link.CurrentVidPid, c.expected) << c.what;
        // Go is enabled exactly when some pair was found, so the last case checks it stays
        // disabled.
        EXPECT_EQ(st.ui().btnGo->isEnabled(), c.expected != devicelink::VidPid{}) << c.what;
    }
}

TEST(StdDetection, AFailingBindStatusLeavesTheReceiverCurrentWithItsLampOffAndNoPolling)
{
    Station st({}, {}, [](sim::SimulatedReceiver& rx) {
        // Every bind-status read fails, from the first detection onwards.
        rx.faults().failGets = sim::Countdown::always(op::kBindStatus);
    });
    st.tick();
    console_std::TForm1& f = *st.form;
    EXPECT_EQ(f.Link.CurrentVidPid, (devicelink::VidPid{0x1BCF, 0x053A}));
    EXPECT_FALSE(st.ui().ledRX->Value());
    EXPECT_FALSE(st.ui().ledTX->Value());
    EXPECT_FALSE(f.tmrIsTxLink.enabled());
    // Zero device-type and 0A queries show that detection stops asking the firmware once bind
    // status fails.
    EXPECT_EQ(st.rx.firmware().deviceType, 0);
    EXPECT_EQ(st.rx.firmware().queries0A, 0);
    EXPECT_TRUE(st.ui().btnGo->isEnabled());
    // It stays so while the same receiver stays plugged in.
    st.clock.runFor(3000);
    // Three more seconds bring no second bind-status request, so the same receiver is not probed
    // again.
    EXPECT_EQ(setsOf(st.rx, op::kBindStatus), 1);
    EXPECT_FALSE(st.ui().ledRX->Value());
}

TEST(StdSoftBindWindow, ASuccessfulMouseBindShowsTheDialogAndResumesPolling)
{
    Station st;
    st.tick();
    // A bind lasting 2.5 s spans several soft-bind timer ticks, which the debug list check below
    // depends on.
    st.rx.firmware().bindDurationMs = 2500;
    // The handler alone: the button's run would wait for the bind's end.
    console_std::TForm1& f = *st.form;
    // The handler returns after starting the bind; the rest of the bind runs on the soft-bind
    // timer.
    f.btnCombo_Cmd_Soft_Bind_SWClick(st.ui().btnCombo_Cmd_Soft_Bind_SW);
    EXPECT_TRUE(f.tmrSoftBind.enabled());
    EXPECT_FALSE(f.tmrIsTxLink.enabled());
    EXPECT_EQ(st.ui().btnCombo_Cmd_Soft_Bind_SW->Caption(), QStringLiteral("&Connecting"));
    EXPECT_FALSE(st.ui().gifBind->isHidden());
    // runUntil gives up after 20000 ms of virtual time, which fails the test if the timer never
    // stops.
    ASSERT_TRUE(st.clock.runUntil([&] { return !f.tmrSoftBind.enabled(); }, 20000));
    EXPECT_EQ(st.dialogs, (std::vector<QString>{QStringLiteral("Connect/Connect Success")}));
    EXPECT_TRUE(f.tmrIsTxLink.enabled());
    EXPECT_EQ(st.ui().btnCombo_Cmd_Soft_Bind_SW->Caption(), QStringLiteral("&Connect"));
    // One header line plus two lines per soft-bind tick; for example, 3 ticks give 7 lines.
    EXPECT_EQ(st.ui().lstDebug->count(), 1 + 2 * f.SoftBindTick);
    EXPECT_TRUE(st.ui().lstDebug->item(0)->text().startsWith(QStringLiteral("**0--preMseID-")));
}

TEST(StdCaptions, EveryLanguageLabelsTheWindowAndPlacesTheCustomKeyLists)
{
    Station st;
    const struct {
        console::TLanguateKind language;
        const char* go;
        int customKeyLeft;
    } cases[] = {{console::lkEng, "Go", 65}, {console::lkCht, "設定", 65}, {console::lkChs, "设定", 90}};
    for (const auto& c : cases) {
        // CurrentLanguage is global, so it is set back to English at the end for the tests that
        // follow.
        console::CurrentLanguage = c.language;
        st.form->ApplyLanguage();
        EXPECT_EQ(st.ui().btnGo->Caption(), QString::fromUtf8(c.go));
        EXPECT_EQ(st.ui().cbCustKey1->x(), c.customKeyLeft);
        EXPECT_EQ(st.ui().cbCustKey2->x(), c.customKeyLeft);
        st.form->grab().save(QDir(st.previousDir).filePath(QStringLiteral("std_window_lang%1.png").arg(c.language)));
        // In every language, each RX or TX label except those ending in _Date must carry some
        // text.
        for (QLabel* label : st.form->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl(RX|TX)_"))))
            if (!label->objectName().endsWith(QStringLiteral("_Date"))) {
                EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
            }
    }
    console::CurrentLanguage = console::lkEng;
}

TEST(StdSettingsLock, EveryControlOfTheListFollowsTheSettingsGroup)
{
    Station st;
    // The program starts locked: the settings group is disabled.
    EXPECT_FALSE(st.ui().gbSetting->isEnabled());
    // Unlocking and then locking again checks that the controls follow the group both ways.
    for (const bool unlocked : {true, false}) {
        st.ui().gbSetting->setEnabled(unlocked);
        st.form->SettingsLockChanged();
        for (const console::LockedControl& c : console_std::StdLockControls) {
            // The name is built from an explicit length rather than relying on a terminating null.
            const QString n = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
            QWidget* control = st.form->findChild<QWidget*>(n);
            ASSERT_NE(control, nullptr) << c.name;
            // isEnabledTo the parent ignores the disabled settings group above it, so this reads
            // the state SettingsLockChanged gave each control itself.
            EXPECT_EQ(control->isEnabledTo(control->parentWidget()), unlocked) << c.name;
        }
    }
}

// Locked with both erase runs armed, the keyboard reaches no erase control: the
// erase group lies in the disabled settings group. Every control Tab lands on
// lies in the window.
TEST(StdSettingsLock, TabReachesNoEraseControlWhileLocked)
{
    Station st;
    st.tick();
    ASSERT_TRUE(st.form->Link.devicePresent());
    console_std::TForm1& f = *st.form;
    // Checking both boxes arms the erase buttons; relative to gbSetting they are then enabled, so
    // only the locked group keeps them from the keyboard.
    for (TglzCheckBox* box : {st.ui().TX_Erased, st.ui().RX_Erased})
        box->SetChecked(true);
    ASSERT_TRUE(st.ui().glzButton2->isEnabledTo(st.ui().gbSetting)); // armed
    ASSERT_TRUE(st.ui().glzButton1->isEnabledTo(st.ui().gbSetting));
    // The window must be shown and active before tabStops can walk the focus chain.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const std::set<QWidget*> stops = testsupport::tabStops(f);
    EXPECT_TRUE(stops.count(st.ui().btnGo));
    for (QWidget* w : stops)
        EXPECT_TRUE(testsupport::inWindow(*w, f)) << w->objectName().toStdString();
    for (QWidget* erase : {static_cast<QWidget*>(st.ui().glzButton1), static_cast<QWidget*>(st.ui().glzButton2),
                           static_cast<QWidget*>(st.ui().TX_Erased), static_cast<QWidget*>(st.ui().RX_Erased)})
        EXPECT_EQ(stops.count(erase), 0u) << erase->objectName().toStdString();
}

TEST(StdShutdown, LeavesAccessWithADeviceStopsTheTimersAndEnds)
{
    // The same close is checked with a receiver present and without one.
    for (const bool device : {true, false}) {
        Station st;
        if (!device)
            st.rx.unplug();
        st.tick();
        // The transcript is cleared so that only the requests sent while closing are counted.
        st.rx.transcript().clear();
        // Closing sends one leave-access request only when a device is present, stops both timers
        // and calls Halt once; the Station counts the call instead of ending the process.
        st.form->FormCloseQuery();
        EXPECT_EQ(setsOf(st.rx, op::kRfLeaveAccess), device ? 1 : 0);
        EXPECT_FALSE(st.form->tmrIsTxLink.enabled());
        EXPECT_FALSE(st.form->tmrSoftBind.enabled());
        EXPECT_EQ(st.halts, 1);
    }
}

} // namespace
