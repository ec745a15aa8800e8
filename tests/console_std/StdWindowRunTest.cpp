// The standard window's production run, option controls, serial-number panel and
// erase runs on the simulator and virtual time: what reaches the devices and what
// the window shows. Screenshots of the window after a run go to
// PAIRLINE_SCREENSHOT_DIR when it is set.
#include "console_std/StdProductionRun.h"
#include "console_std/TForm1StdProduction.h"
#include "console_std/TlxALed.h"
#include "devicelink/Opcodes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/IniFile.h"
#include "tests/console/ModalAnswers.h"
#include "tests/console_std/StdWindowStation.h"
#include "tests/devicelink/LinkFixture.h"
#include "skin/TfrmMsg.h"
#include "skin/TglzImagePanel.h"
#include "skin/TglzMessageDialog.h"
#include "console/Lang.h"
#include "skin/BakedPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using stdwindowtest::Station;
using testsupport::setsOf;
namespace op = devicelink::opcode;

namespace {

void screenshot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("PAIRLINE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Serial numbers and incrementing RFIDs set up on the panel's controls, as an
// operator does once the settings are unlocked.
void setUpNumbering(console_std::Ui::TForm1& ui)
{
    for (const char* side : {"RX", "TX"}) {
        auto named = [side](const char* pattern) { return QString::fromLatin1(pattern).arg(QLatin1String(side)); };
        auto* form = ui.glzForm1->window();
        form->findChild<TglzCheckBox*>(named("cb%1_IsSN"))->SetChecked(true);
        form->findChild<TglzSpinEdit*>(named("edt%1_IncByteCount"))->SetValue(2);
        form->findChild<TglzEdit*>(named("edt%1_IncInitSN"))->setText(QStringLiteral("0005"));
        form->findChild<TglzRadioButton*>(named("rb%1_CustomRFID"))->SetChecked(true);
    }
    ui.edtRX_IncInitRFID->setText(QStringLiteral("300101"));
    ui.edtTX_IncInitRFID->setText(QStringLiteral("400101"));
}

} // namespace

TEST(StdWindowGo, ARunPassesShowsItsTimeAndAdvancesThePanelsNumbers)
{
    Station st;
    console_std::TForm1& f = *st.form;
    auto& ui = st.ui();
    setUpNumbering(ui);
    // The operator's settings went into the generators.
    ASSERT_TRUE(f.RxSerialGen->IsSN());
    ASSERT_EQ(f.TxRfidGen->IncInitRFID(), 0x400101);
    ASSERT_FALSE(f.RxRfidGen->IsRandom());
    const int incBytes = f.RxSerialGen->IncSNByteCount();
    ASSERT_GT(incBytes, 0);
    st.tick();
    ASSERT_TRUE(ui.ledRX->Value());
    ASSERT_TRUE(ui.ledTX->Value());

    ui.btnGo->Click();

    EXPECT_EQ(ui.lblResult->text(), QStringLiteral("PASS"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(ui.edtCaliTime->text()).hasMatch())
        << ui.edtCaliTime->text().toStdString();
    EXPECT_TRUE(ui.Image1->isVisibleTo(&f));
    EXPECT_FALSE(ui.Image2->isVisibleTo(&f));
    EXPECT_EQ(ui.pbSetTX->Position(), 20);
    EXPECT_EQ(ui.edtMseDongleAddr->text(), QStringLiteral("300101"));
    // The panel shows the numbers this unit took and those the next one gets.
    const QString current = QStringLiteral("%1").arg(5, 2 * incBytes, 16, QLatin1Char('0'));
    const QString next = QStringLiteral("%1").arg(6, 2 * incBytes, 16, QLatin1Char('0'));
    EXPECT_EQ(ui.edtRX_IncCurrentSN->text(), current);
    EXPECT_EQ(ui.edtRX_IncNextSN->text(), next);
    EXPECT_EQ(ui.edtTX_IncCurrentSN->text(), current);
    EXPECT_EQ(ui.edtRX_IncCurrentRFID->text(), QStringLiteral("300101"));
    EXPECT_EQ(ui.edtRX_IncNextRFID->text(), QStringLiteral("300102"));
    EXPECT_EQ(ui.edtTX_IncCurrentRFID->text(), QStringLiteral("400101"));
    EXPECT_EQ(ui.edtTX_IncNextRFID->text(), QStringLiteral("400102"));
    // The transmitter holds the pair: its own RFID with bit 7 at address 8.
    const auto& tx = st.rx.transmitter().eeprom;
    EXPECT_EQ(tx[8], 0xC0);
    EXPECT_EQ(tx[12], 0xB0);
    // The receiver is forgotten; the next one is looked for.
    EXPECT_FALSE(ui.ledRX->Value());
    EXPECT_FALSE(ui.ledTX->Value());
    EXPECT_TRUE(f.Timer2.enabled());
    EXPECT_EQ(f.UnitDone, 1);
    EXPECT_EQ(f.RunState.SettingsPhase, 0);
    EXPECT_EQ(st.halts, 0);
    screenshot(f, "std-after-pass");

    // The next receiver gets the next numbers.
    st.rx.unplug();
    st.tick();
    st.rx.plug();
    st.tick();
    ASSERT_TRUE(ui.btnGo->isEnabled());
    f.FormKeyDown(34); // PageDown
    EXPECT_EQ(ui.lblResult->text(), QStringLiteral("PASS"));
    EXPECT_EQ(ui.edtRX_IncCurrentRFID->text(), QStringLiteral("300102"));
    EXPECT_EQ(ui.edtRX_IncCurrentSN->text(), next);
}

// Run, close, start again, run: the second unit continues the numbering the
// first one left in the settings file, and the devices get fresh numbers.
TEST(StdWindowGo, ARestartedProgramContinuesTheNumbering)
{
    struct Unit {
        QString rxSerial, txSerial, rxRfid, txRfid;
        QByteArray txEeprom;
    };
    Station st;
    setUpNumbering(st.ui());
    std::vector<Unit> units;
    for (int start = 0; start < 2; ++start) {
        if (start > 0)
            st.restart();
        auto& ui = st.ui();
        st.tick();
        ASSERT_TRUE(ui.ledRX->Value() && ui.ledTX->Value()) << start;
        ui.btnGo->Click();
        ASSERT_EQ(ui.lblResult->text(), QStringLiteral("PASS")) << start;
        const auto& tx = st.rx.transmitter().eeprom;
        units.push_back({ui.edtRX_IncCurrentSN->text(), ui.edtTX_IncCurrentSN->text(),
                         ui.edtRX_IncCurrentRFID->text(), ui.edtTX_IncCurrentRFID->text(),
                         QByteArray(reinterpret_cast<const char*>(tx.data()), static_cast<qsizetype>(tx.size()))});
    }
    ASSERT_TRUE(QFile::exists(st.dir.filePath(QStringLiteral("TX.ini"))));
    const QString first = QStringLiteral("%1").arg(5, 2 * st.form->RxSerialGen->IncSNByteCount(), 16, QLatin1Char('0'));
    const QString second = QStringLiteral("%1").arg(6, 2 * st.form->RxSerialGen->IncSNByteCount(), 16, QLatin1Char('0'));
    EXPECT_EQ(units[0].rxSerial, first);
    EXPECT_EQ(units[0].txSerial, first);
    EXPECT_EQ(units[1].rxSerial, second);
    EXPECT_EQ(units[1].txSerial, second);
    EXPECT_EQ(units[0].rxRfid, QStringLiteral("300101"));
    EXPECT_EQ(units[0].txRfid, QStringLiteral("400101"));
    EXPECT_EQ(units[1].rxRfid, QStringLiteral("300102"));
    EXPECT_EQ(units[1].txRfid, QStringLiteral("400102"));
    // The transmitter holds each run's own RFID pair.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const QByteArray& e = units[i].txEeprom;
        const auto byte = [&e](int address) { return static_cast<unsigned char>(e[address]); };
        EXPECT_EQ(byte(8), 0xC0) << i;
        EXPECT_EQ(byte(10), 0x01 + i) << i;
        EXPECT_EQ(byte(12), 0xB0) << i;
        EXPECT_EQ(byte(14), 0x01 + i) << i;
    }
}

TEST(StdWindowGo, AFailedRunIsRedKeepsTheNumbersAndWaitsForTheReceiverAgain)
{
    Station st;
    console_std::TForm1& f = *st.form;
    auto& ui = st.ui();
    setUpNumbering(ui);
    st.tick();
    st.rx.transmitter().powered = false;
    ui.btnGo->Click();
    EXPECT_EQ(ui.lblResult->text(), QStringLiteral("FAIL"));
    EXPECT_EQ(ui.lblResult->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(ui.edtRX_IncCurrentSN->text().isEmpty());
    EXPECT_EQ(f.RxSerialGen->IncNextSN(), 5);
    screenshot(f, "std-after-fail");

    // The unit's receiver is forgotten: with its transmitter on again, Go and
    // PageDown send nothing until the receiver is plugged in again.
    st.rx.transmitter().powered = true;
    st.tick();
    const auto sets = [&] {
        return std::ranges::count_if(st.rx.transcript().entries(), [](const auto& e) { return e.isSet; });
    };
    const auto setsBefore = sets();
    EXPECT_EQ(testsupport::modalsDuring([&] {
                  QTest::mouseClick(ui.btnGo, Qt::LeftButton);
                  f.FormKeyDown(34); // PageDown
                  st.tick();
              }),
              0);
    EXPECT_EQ(sets(), setsBefore);
    EXPECT_EQ(ui.lblResult->text(), QStringLiteral("FAIL"));
    st.rx.unplug();
    st.tick();
    st.rx.plug();
    st.tick();
    QTest::mouseClick(ui.btnGo, Qt::LeftButton);
    EXPECT_EQ(ui.lblResult->text(), QStringLiteral("PASS"));
}

// A keyboard product waits for the keyboard to bind: the window's soft-bind tick
// knows it is in the run's keyboard-bind wait and tells the wait what it saw.
TEST(StdWindowGo, AKeyboardProductWaitsForTheKeyboardBind)
{
    struct Case {
        const char* what;
        sim::BindTarget target;
        const char* result;
    };
    const Case cases[] = {
        {"the keyboard binds", sim::BindTarget::Keyboard, "PASS"},
        {"only the mouse binds", sim::BindTarget::Mouse, "FAIL"},
    };
    for (const Case& c : cases) {
        Station st;
        auto& ui = st.ui();
        st.tick();
        ui.rbKbdMse->SetChecked(true);
        ui.cbKeyboardbind->SetChecked(true);
        st.rx.firmware().bindTarget = c.target;
        st.rx.firmware().eeprom.fill(0xEEEE);
        st.rx.transcript().clear();
        ui.btnGo->Click();
        EXPECT_EQ(ui.lblResult->text(), QString::fromLatin1(c.result)) << c.what;
        EXPECT_EQ(st.rx.firmware().bindsStarted, 1) << c.what;
        // No "Connect Success" dialog interrupts a keyboard bind.
        EXPECT_TRUE(st.dialogs.empty()) << c.what;
        EXPECT_EQ(st.form->KeyboardBindMode, 0) << c.what;
        EXPECT_FALSE(ui.Image2->isVisibleTo(st.form.operator->())) << c.what;
    }
}

namespace {

// The panel shows the picture at the size the window definition gives it: every
// pixel of the picture but its key, and the background where the key is.
void expectShowsPicture(QWidget& window, TglzImagePanel& panel, const QImage& picture, const char* what)
{
    ASSERT_FALSE(picture.isNull()) << what;
    ASSERT_EQ(panel.size(), picture.size()) << what;
    ASSERT_TRUE(panel.isVisibleTo(&window)) << what;
    const QImage shown = window.grab(QRect(panel.mapTo(&window, QPoint()), panel.size())).toImage();
    const QRgb key = picture.pixel(0, picture.height() - 1);
    int wrong = 0, keyShown = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            const QRgb got = shown.pixel(x, y) | 0xFF000000u;
            if (want != key && got != want)
                ++wrong;
            if (got == key)
                ++keyShown;
        }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(keyShown, 0) << what;
}

} // namespace

// After a run in each language: the verdict in its colour and, beside the hot
// key, the picture of the finished run (not an empty square); while a keyboard
// product waits for its keyboard, the keyboard's picture. Screenshots of each.
TEST(StdWindowGo, TheVerdictAndTheRunsPicturesInEachLanguage)
{
    const char* const names[] = {"eng", "cht", "chs"};
    QDir().mkpath(QStringLiteral(PAIRLINE_SCREENSHOT_DIR));
    for (console::TLanguateKind language : {console::lkEng, console::lkCht, console::lkChs}) {
        Station st;
        console_std::TForm1& f = *st.form;
        auto& ui = st.ui();
        f.show();
        console::CurrentLanguage = language;
        ui.cbbLang->setItemIndex(language);
        f.ApplyLanguage();
        for (bool pass : {true, false}) {
            st.rx.unplug();
            st.tick();
            st.rx.plug();
            st.rx.transmitter().powered = true;
            st.tick();
            ASSERT_TRUE(ui.btnGo->isEnabled()) << names[language];
            // Switched off once both lamps are lit: the run fails its link check.
            st.rx.transmitter().powered = pass;
            ui.btnGo->Click();
            EXPECT_EQ(ui.lblResult->text(), QLatin1String(pass ? "PASS" : "FAIL")) << names[language];
            EXPECT_EQ(ui.lblResult->palette().color(QPalette::WindowText), QColor(pass ? Qt::blue : Qt::red));
            expectShowsPicture(f, *ui.Image1, baked::find(baked::consolePictures(), u"unit_done"), "Image1");
            EXPECT_TRUE(f.grab().save(QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/std_%1_%2.png")
                                          .arg(QLatin1String(pass ? "pass" : "fail"), QLatin1String(names[language]))));
        }
        // A keyboard product: the wait for its keyboard shows the keyboard.
        st.rx.unplug();
        st.tick();
        st.rx.plug();
        st.rx.transmitter().powered = true;
        st.tick();
        ui.rbKbdMse->SetChecked(true);
        ui.cbKeyboardbind->SetChecked(true);
        st.rx.firmware().bindTarget = sim::BindTarget::Keyboard;
        bool seen = false;
        platform::Timer look;
        look.setInterval(100);
        look.setOnTimer([&] {
            if (seen || !ui.Image2->isVisibleTo(&f))
                return;
            seen = true;
            EXPECT_EQ(ui.lblResult->text(), QStringLiteral("Wait"));
            expectShowsPicture(f, *ui.Image2, baked::find(baked::consolePictures(), u"keyboard_wait"), "Image2");
            EXPECT_TRUE(f.grab().save(QStringLiteral(PAIRLINE_SCREENSHOT_DIR "/std_keyboard_wait_%1.png")
                                          .arg(QLatin1String(names[language]))));
        });
        look.setEnabled(true);
        ui.btnGo->Click();
        look.setEnabled(false);
        EXPECT_TRUE(seen) << names[language];
        EXPECT_EQ(ui.lblResult->text(), QStringLiteral("PASS"));
        EXPECT_FALSE(ui.Image2->isVisibleTo(&f));
    }
    console::CurrentLanguage = console::lkEng;
}

TEST(StdWindowGo, DeviceNotReadyNamesTheLampsThatAreOffAndSendsNothing)
{
    Station st({}, {}, [](sim::SimulatedReceiver& rx) { rx.unplug(); });
    st.tick();
    st.rx.transcript().clear();
    st.ui().btnGo->Click();
    ASSERT_EQ(st.errors.size(), 1u);
    EXPECT_EQ(st.errors[0], QStringLiteral("Please Check Device:\r\n* Mouse TX\r\n* Mouse RX\r\n"));
    st.form->dlgError->setText(st.errors[0]);
    if (auto shown = st.form->dlgError->BuildForm())
        screenshot(*shown, "std-device-not-ready");
    EXPECT_TRUE(st.rx.transcript().entries().empty());
    EXPECT_TRUE(st.form->Timer2.enabled());
    // A receiver plugged in afterwards is connected.
    st.rx.plug();
    st.tick();
    EXPECT_TRUE(st.ui().ledRX->Value());
}

// The loader starts the run by itself once the transmitter answers; the program
// ends after it.
TEST(StdWindowGo, LoaderModeRunsByItselfAndCloses)
{
    Station st({}, {QStringLiteral("LOADER")});
    st.form->FormActivate(); // the window shows
    st.tick();
    st.clock.runUntil([&] { return st.halts > 0; }, 30000);
    EXPECT_EQ(st.ui().lblResult->text(), QStringLiteral("PASS"));
    EXPECT_EQ(st.halts, 1);
}

// Started by the loader on a settings file whose numbering cannot be read, the
// program runs no unit: nothing is sent, the verdict is FAIL, the program ends,
// and the file stays exactly as it was, with no copy beside it.
TEST(StdWindowGo, LoaderModeWithUnreadableNumberingRunsNoUnit)
{
    const struct {
        const char* what;
        bool directory; // a file that cannot be read at all
        QByteArray content;
    } cases[] = {
        {"an unreadable file", true, {}},
        {"an unreadable generator key", false,
         "[TX]\r\nRXSNINFO=object TProdSN;  IsSN = True;end;\r\nTXRFIDINFO=object TProdRFID;  IncInitRFID = ;end;\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        const QString path = st.dir.filePath(QStringLiteral("TX.ini"));
        st.restart({QStringLiteral("LOADER")}, [&] {
            QFile::remove(path);
            if (c.directory) {
                ASSERT_TRUE(QDir(st.dir.path()).mkdir(QStringLiteral("TX.ini")));
                return;
            }
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        });
        const int halts = st.halts;
        st.form->FormActivate();
        st.tick();
        st.rx.transcript().clear();
        ASSERT_TRUE(st.clock.runUntil([&] { return st.halts > halts; }, 30000));
        EXPECT_EQ(st.ui().lblResult->text(), QStringLiteral("FAIL"));
        EXPECT_EQ(setsOf(st.rx, op::kRfEepromWrite) + setsOf(st.rx, op::kEepromWrite) + setsOf(st.rx, op::kRficWrite),
                  0);
        EXPECT_TRUE(st.errors.empty());
        st.form.reset();
        if (c.directory) {
            EXPECT_TRUE(QFileInfo(path).isDir());
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.content);
        }
        EXPECT_EQ(QDir(st.dir.path()).entryList({QStringLiteral("TX.ini.*")}).size(), 0);
    }
}

// At the window, a unit that is refused fails in red, the operator is told why
// (which file, which key), and nothing at all is sent to the unit: a settings file
// the numbers cannot be stored in, a half-typed vendor and product ID, a used-up
// RFID range. The unit keeps its receiver (lamps lit, the link polled, Go
// enabled), and once the cause is mended Go runs it.
TEST(StdWindowGo, ARefusedUnitFailsSaysWhyIsSentNothingAndRunsOnceTheCauseIsMended)
{
    const struct {
        const char* what;
        void (*refuse)(console_std::TForm1&, const QString& path);
        void (*mend)(console_std::TForm1&, const QString& path);
        const char* says;
    } cases[] = {
        {"read-only settings file",
         [](console_std::TForm1&, const QString& path) {
             ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
         },
         [](console_std::TForm1&, const QString& path) {
             ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         },
         "read-only"},
        {"vendor ID without product ID",
         [](console_std::TForm1& f, const QString&) {
             f.ui->edtVID_SET->SetValue(0x1BCF);
             f.ui->edtPID_SET->setText(QString());
         },
         [](console_std::TForm1& f, const QString&) { f.ui->edtVID_SET->setText(QString()); },
         "enter both vendor ID and product ID"},
        {"RFIDs used up",
         [](console_std::TForm1& f, const QString&) { f.TxRfidGen->SetIncCurrentRFID(0x7EFEFE); },
         [](console_std::TForm1& f, const QString&) { f.TxRfidGen->SetIsRandom(true); },
         "RFIDs used up: TXRFIDINFO"},
        {"a numbering record that cannot be read",
         [](console_std::TForm1&, const QString& path) {
             ASSERT_TRUE(platform::IniFile(path).writeString("TX", "RFIDCOUNTED", "51010G"));
         },
         [](console_std::TForm1&, const QString& path) {
             ASSERT_TRUE(platform::IniFile(path).writeString("TX", "RFIDCOUNTED", "510101"));
         },
         "RFIDCOUNTED = 51010G"},
    };
    const auto linkQueries = [](sim::SimulatedReceiver& rx) {
        int n = 0;
        for (const auto& e : rx.transcript().entries())
            n += e.isSet && e.bytes[1] == op::kDirectRegRead && e.bytes[4] == devicelink::kSpecialLinkStatus;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        st.form->FormActivate();
        setUpNumbering(st.ui());
        const QString path = st.dir.filePath(QStringLiteral("TX.ini"));
        ASSERT_TRUE(QFile::exists(path));
        c.refuse(*st.form, path);
        st.tick();
        st.rx.transcript().clear();
        st.ui().btnGo->Click();
        EXPECT_EQ(st.ui().lblResult->text(), QStringLiteral("FAIL"));
        EXPECT_EQ(st.ui().lblResult->palette().color(QPalette::WindowText), QColor(Qt::red));
        ASSERT_EQ(st.errors.size(), 1u);
        EXPECT_TRUE(st.errors[0].contains(QLatin1String(c.says))) << st.errors[0].toStdString();
        if (c.refuse == cases[0].refuse) {
            EXPECT_TRUE(st.errors[0].contains(path)) << st.errors[0].toStdString();
        }
        EXPECT_EQ(testsupport::setOperands(st.rx), std::vector<std::string>{});

        // The receiver stays: its lamps, the transmitter's link polled on.
        st.clock.runFor(1000);
        EXPECT_TRUE(st.ui().ledRX->Value());
        EXPECT_TRUE(st.ui().ledTX->Value());
        EXPECT_EQ(st.ui().edtTX->text(), QStringLiteral("Mouse TX Ready"));
        EXPECT_GE(linkQueries(st.rx), 4);
        EXPECT_TRUE(st.ui().btnGo->isEnabled());

        c.mend(*st.form, path);
        st.rx.transcript().clear();
        st.ui().btnGo->Click();
        EXPECT_EQ(st.ui().lblResult->text(), QStringLiteral("PASS"));
        EXPECT_EQ(st.errors.size(), 1u);
        EXPECT_GT(testsupport::setsOf(st.rx, op::kRfEepromWrite), 0) << "the transmitter's bytes";
        EXPECT_FALSE(st.ui().ledRX->Value()) << "the unit done, its receiver forgotten";
    }
}

// Go pressed again and again while a lamp is off holds nothing off: the receiver
// plugged in meanwhile is set up at detection's next tick, the transmitter
// switched on is seen by the next link poll, and the Go after that runs the unit.
TEST(StdWindowGo, GoPressedWhileALampIsOffHoldsNothingOff)
{
    const struct {
        const char* what;
        void (*cause)(sim::SimulatedReceiver&);
        void (*mend)(sim::SimulatedReceiver&);
        std::uint32_t litWithinMs; // both lamps, after the mend
    } cases[] = {
        // Detection ticks every second; setting up takes a few transfers.
        {"no receiver", [](sim::SimulatedReceiver& rx) { rx.unplug(); },
         [](sim::SimulatedReceiver& rx) { rx.plug(); }, 1000 + 100},
        // A poll that finds no link tries once more after an access cycle, then
        // waits its 100 ms and its period of 250 ms.
        {"transmitter off", [](sim::SimulatedReceiver& rx) { rx.transmitter().powered = false; },
         [](sim::SimulatedReceiver& rx) { rx.transmitter().powered = true; }, 750},
    };
    constexpr std::uint32_t kPressEveryMs = 25;
    constexpr std::uint32_t kMendAtMs = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station st;
        st.tick();
        c.cause(st.rx);
        st.clock.runFor(2000); // the lamp has gone out
        const auto bothLit = [&] { return st.ui().ledRX->Value() && st.ui().ledTX->Value(); };
        ASSERT_FALSE(bothLit());
        std::uint32_t pressed = 0;
        std::optional<std::uint32_t> litAt;
        for (; pressed < 4000 && st.ui().lblResult->text() != QStringLiteral("PASS"); pressed += kPressEveryMs) {
            if (pressed == kMendAtMs)
                c.mend(st.rx);
            if (!litAt && bothLit())
                litAt = pressed;
            st.ui().btnGo->Click();
            st.clock.runFor(kPressEveryMs);
        }
        if (!litAt) {
            ADD_FAILURE() << "the lamps stayed off";
            continue;
        }
        EXPECT_LE(*litAt - kMendAtMs, c.litWithinMs);
        EXPECT_EQ(st.ui().lblResult->text(), QStringLiteral("PASS"));
        EXPECT_FALSE(st.errors.empty()) << "Go before the mend was refused";
    }
}

// After a run, however Go was started, the receiver is forgotten and both lamps
// say so until the next connection: off, "Not Ready", the link poll stopped and
// held. Go is mostly handled inside a poll tick, whose message processing runs
// the whole run; the tick must not show its own older result afterwards. Virtual
// time places Go at each point of the tick where messages are processed, and Go
// itself checks where it landed by the link queries the tick had sent.
TEST(StdWindowGo, AfterARunBothLampsAreOffUntilTheNextConnectionHoweverGoWasStarted)
{
    enum class Way { Button, PageDown, Loader, InsideTick };
    struct Case {
        const char* what;
        Way way;
        // Inside the first poll tick, this long after it began (-1: at its first
        // message processing; 0: nothing happens inside it), Go comes or, in
        // loader mode, the transmitter is switched off before the tick starts the run.
        int duringTickMs;
        int queriesBefore; // the tick's link queries sent by then
        bool transmitterOff; // switched off as the run starts: it fails
    };
    const Case cases[] = {
        {"Go button", Way::Button, 0, 0, false},
        {"Go button, transmitter off", Way::Button, 0, 0, true},
        {"PageDown", Way::PageDown, 0, 0, false},
        {"PageDown, transmitter off", Way::PageDown, 0, 0, true},
        {"loader mode", Way::Loader, 0, 0, false},
        {"loader mode, transmitter off", Way::Loader, 100, 2, true},
        {"in the tick before its check", Way::InsideTick, -1, 0, false},
        {"in the tick during its first query", Way::InsideTick, 5, 1, false},
        {"in the tick during its second query", Way::InsideTick, 30, 2, false},
        {"in the tick during its second query, transmitter off", Way::InsideTick, 30, 2, true},
        {"in the tick during its wait", Way::InsideTick, 100, 2, false},
        {"in the tick during its wait, transmitter off", Way::InsideTick, 100, 2, true},
    };
    const auto linkQueries = [](sim::SimulatedReceiver& rx) {
        int n = 0;
        for (const auto& e : rx.transcript().entries())
            n += e.isSet && e.bytes[1] == op::kDirectRegRead && e.bytes[4] == devicelink::kSpecialLinkStatus; // 14 FF AA 01
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool loader = c.way == Way::Loader;
        Station st({}, loader ? QStringList{QStringLiteral("LOADER")} : QStringList{});
        console_std::TForm1& f = *st.form;
        auto& ui = st.ui();
        f.FormActivate();
        st.tick();
        ASSERT_TRUE(ui.ledRX->Value() && ui.ledTX->Value());
        ASSERT_TRUE(f.tmrIsTxLink.enabled());

        // The operator's Go, as the case starts it.
        const auto go = [&] {
            if (c.transmitterOff)
                st.rx.transmitter().powered = false;
            switch (c.way) {
            case Way::PageDown:
                QTest::keyClick(f.focusWidget() ? f.focusWidget() : static_cast<QWidget*>(&f), Qt::Key_PageDown);
                break;
            default:
                QTest::mouseClick(ui.btnGo, Qt::LeftButton);
                break;
            }
        };
        platform::Timer during;
        during.setEnabled(false);
        int queriesAtTick = -1;
        int queriesAtGo = -1;
        during.setOnTimer([&] {
            during.setEnabled(false);
            queriesAtGo = linkQueries(st.rx) - queriesAtTick;
            if (loader)
                st.rx.transmitter().powered = false;
            else
                go();
        });
        f.tmrIsTxLink.setOnTimer([&] {
            if (queriesAtTick < 0 && c.duringTickMs != 0) {
                queriesAtTick = linkQueries(st.rx);
                if (c.duringTickMs < 0) {
                    QMetaObject::invokeMethod(&f, [&] { queriesAtGo = linkQueries(st.rx) - queriesAtTick; go(); },
                                              Qt::QueuedConnection);
                } else {
                    during.setInterval(static_cast<std::uint32_t>(c.duringTickMs));
                    during.setEnabled(true);
                }
            }
            f.tmrIsTxLinkTimer();
        });
        if (c.way == Way::Button || c.way == Way::PageDown) {
            go();
        } else {
            ASSERT_TRUE(st.clock.runUntil([&] { return f.UnitDone == 1; }, 5000));
        }
        if (c.duringTickMs != 0) {
            EXPECT_EQ(queriesAtGo, c.queriesBefore);
        }

        const auto expectForgotten = [&](const char* when) {
            EXPECT_EQ(ui.lblResult->text(), QLatin1String(c.transmitterOff ? "FAIL" : "PASS")) << when;
            EXPECT_FALSE(ui.ledTX->Value()) << when;
            EXPECT_FALSE(ui.ledRX->Value()) << when;
            EXPECT_EQ(ui.edtTX->text(), QStringLiteral("Mouse TX Not Ready")) << when;
            EXPECT_EQ(ui.edtRX->text(), QStringLiteral("Mouse RX Not Ready")) << when;
            EXPECT_FALSE(f.tmrIsTxLink.enabled()) << when;
            EXPECT_EQ(f.LinkPollHold, 1) << when;
            EXPECT_EQ(f.UnitDone, 1) << when;
        };
        expectForgotten("as the run ends");
        // Later ticks of the poll, were it still running, would find the unit
        // done; nothing asks the transmitter any more, and the lamps stay off.
        const int queriesAfterRun = linkQueries(st.rx);
        st.clock.runFor(2000);
        expectForgotten("two seconds later");
        EXPECT_EQ(linkQueries(st.rx), queriesAfterRun);
        if (loader) {
            EXPECT_EQ(st.halts, 1);
            continue; // the program ends after its one run
        }
        // The next receiver lights both lamps again.
        st.rx.transmitter().powered = true;
        st.rx.unplug();
        st.tick();
        st.rx.plug();
        st.tick();
        EXPECT_TRUE(ui.ledRX->Value());
        EXPECT_TRUE(ui.ledTX->Value());
        EXPECT_EQ(ui.edtTX->text(), QStringLiteral("Mouse TX Ready"));
    }
}

// After a run the window closes its receiver and waits for the next unit's; the
// next receiver, of the same model and plugged into the same node, lights the
// lamps, also where the kernel's names of its devices cannot be read. Once set
// up, it is not set up again while it stays.
TEST(StdWindowGo, TheNextUnitsReceiverOnTheSameNodeIsSetUpAlsoWhereItsKernelNameCannotBeRead)
{
    for (const bool namesReadable : {true, false}) {
        SCOPED_TRACE(namesReadable ? "names readable" : "names unreadable");
        sim::ReceiverConfig config;
        config.namesReadable = namesReadable;
        Station st(config);
        console_std::TForm1& f = *st.form;
        auto& ui = st.ui();
        f.FormActivate();
        st.tick();
        ASSERT_TRUE(ui.ledRX->Value() && ui.ledTX->Value());
        QTest::mouseClick(ui.btnGo, Qt::LeftButton);
        ASSERT_EQ(ui.lblResult->text(), QStringLiteral("PASS"));
        ASSERT_FALSE(ui.ledRX->Value());
        const std::string node = st.rx.commandPath();

        st.rx.unplug();
        st.rx.plug();
        ASSERT_EQ(st.rx.commandPath(), node) << "the node is handed on";
        st.tick();
        EXPECT_TRUE(ui.ledRX->Value());
        EXPECT_TRUE(ui.ledTX->Value());
        st.clock.runFor(3000);
        EXPECT_EQ(setsOf(st.rx, op::kDeviceType), 2) << "the first unit's set-up and the next one's";
    }
}

// The option controls stage only inside Set TX: clicked by hand they send nothing.
TEST(StdWindowOptions, ControlsClickedOutsideARunSendNothing)
{
    Station st;
    auto& ui = st.ui();
    st.tick();
    st.rx.transcript().clear();
    ui.rbRF_CPI_H->SetChecked(true);
    ui.rbRF_DR_4F->SetChecked(true);
    ui.rbKbdMse->SetChecked(true);
    EXPECT_TRUE(ui.cbKeyboardbind->isVisibleTo(st.form.operator->()));
    ui.rbMouseOnly->SetChecked(true);
    EXPECT_FALSE(ui.cbKeyboardbind->isVisibleTo(st.form.operator->()));
    EXPECT_EQ(setsOf(st.rx, op::kRfSetupCpi), 0);
    EXPECT_EQ(setsOf(st.rx, op::kEepromWrite), 0);
}

// Set TX takes the options from the window's controls: CPI sent at once, the
// power-saving pair, the battery level merged into receiver word 47.
TEST(StdWindowOptions, SetTxStagesTheControlsState)
{
    Station st;
    auto& ui = st.ui();
    st.tick();
    ui.rbRF_CPI_H->SetChecked(true);
    ui.rbRF_DR_4F->SetChecked(true);
    ui.cbRF_Set_BTY_Low_Level->setItemIndex(0);
    st.rx.firmware().eeprom[47] = 0x9F60;
    st.rx.transcript().clear();
    ui.btnGo->Click();
    ASSERT_EQ(ui.lblResult->text(), QStringLiteral("PASS"));
    EXPECT_EQ(ui.edtC_RF_SETUP_CPI->Value(), 1);
    EXPECT_EQ(setsOf(st.rx, op::kRfSetupCpi), 1);
    const auto& tx = st.rx.transmitter().eeprom;
    EXPECT_EQ(tx[22], 0xCA);
    EXPECT_EQ(tx[23], 0x35);
    EXPECT_EQ(tx[26], 0x40);
    EXPECT_EQ(st.rx.firmware().eeprom[47], 0x5FA0);
}

// The panel: the sender decides the side, and copying the generators into the
// controls at start-up restarts no numbering.
TEST(StdWindowPanel, TheSenderDecidesTheSideAndAStartUpCopyRestartsNothing)
{
    Station st;
    console_std::TForm1& f = *st.form;
    auto& ui = st.ui();
    setUpNumbering(ui);
    ui.rbTX_FixHex->SetChecked(true);
    ui.edtTX_FixByteCount->SetValue(2);
    ui.edtTX_FixSN->setText(QStringLiteral("0A1B"));
    EXPECT_EQ(f.TxSerialGen->FixSN(), 0x0A1B);
    EXPECT_FALSE(f.RxSerialGen->IsFixAscii() == false && f.RxSerialGen->FixSN() == 0x0A1B);
    // Units pass, then the generators are shown again as at a start.
    f.RxSerialGen->SetIncCurrentSN(f.RxSerialGen->IncNextSN());
    f.RxSerialGen->SetIncCurrentSN(7);
    const qint64 nextBefore = f.RxSerialGen->IncNextSN();
    f.ShowSNSettings();
    EXPECT_EQ(f.RxSerialGen->IncNextSN(), nextBefore);
    EXPECT_EQ(ui.edtRX_IncInitSN->text().toInt(nullptr, 16), 5);
    // The serial-number box's height rule: on 95, off 35.
    EXPECT_EQ(ui.gbRX->height(), 95);
    ui.cbRX_IsSN->SetChecked(false);
    EXPECT_EQ(ui.gbRX->height(), 35);
    EXPECT_FALSE(f.RxSerialGen->IsSN());
    EXPECT_TRUE(f.TxSerialGen->IsSN());
}

// The erase runs of the standard build: the device-not-ready dialog, the
// receiver's words erased to FFFF, every transmitter byte visited, and a failed
// run in red.
TEST(StdWindowErase, RunsShowTheirEndAndRefuseWithoutTheirDevices)
{
    struct Case {
        const char* what;
        bool tx;
        std::function<void(sim::SimulatedReceiver&)> fault; // before the receiver connects
        const char* error;                                  // dlgError's text, or none
        const char* result;
        bool red;
    } cases[] = {
        {"receiver erased", false, {}, nullptr, "RX Erased", false},
        {"transmitter erased", true, {}, nullptr, "TX Erased", false},
        {"no receiver", true, [](sim::SimulatedReceiver& rx) { rx.unplug(); },
         "Please Check Device:\r\n* Mouse TX\r\n* Mouse RX\r\n", "", false},
        {"no receiver for the words", false, [](sim::SimulatedReceiver& rx) { rx.unplug(); },
         "Please Check Device:\r\n* Mouse RX\r\n", "", false},
        {"worn transmitter byte", true, [](sim::SimulatedReceiver& rx) { rx.faults().deadTxEepromByte = 37; },
         nullptr, "TX Erase Fail at byte 37", true},
    };
    for (const Case& c : cases) {
        Station st({}, {}, c.fault);
        auto& ui = st.ui();
        st.tick();
        testsupport::unlockSettings(ui.imgLogo);
        st.rx.transcript().clear();
        QTest::mouseClick(c.tx ? ui.TX_Erased : ui.RX_Erased, Qt::LeftButton);
        QTest::mouseClick(c.tx ? ui.glzButton2 : ui.glzButton1, Qt::LeftButton);
        if (c.error) {
            ASSERT_EQ(st.errors.size(), 1u) << c.what;
            EXPECT_EQ(st.errors[0], QString::fromLatin1(c.error)) << c.what;
            EXPECT_TRUE(st.rx.transcript().entries().empty()) << c.what;
        } else {
            EXPECT_TRUE(st.errors.empty()) << c.what;
        }
        EXPECT_EQ(ui.lblResult->text(), QString::fromLatin1(c.result)) << c.what;
        if (c.red) {
            EXPECT_EQ(ui.lblResult->palette().color(QPalette::WindowText), QColor(Qt::red)) << c.what;
        }
        // Every byte is visited, also after one that could not be written; the
        // link poll runs again afterwards.
        if (!c.error) {
            if (c.tx) {
                EXPECT_EQ(st.rx.transmitter().eeprom[127], 0xFF) << c.what;
            } else {
                EXPECT_EQ(st.rx.firmware().eeprom[63], 0xFFFF) << c.what;
            }
            EXPECT_TRUE(st.form->tmrIsTxLink.enabled()) << c.what;
        }
    }
}

// An erase run starts from its button only while the settings are unlocked and
// its check box is ticked; a box ticked and stored before the lock keeps its
// button out of reach while locked, and a box unticked disables its button.
TEST(StdWindowErase, AButtonStartsItsRunOnlyUnlockedAndTicked)
{
    struct Case {
        const char* what;
        bool unlocked;
        bool ticked;
    } cases[] = {
        {"locked, not ticked", false, false},
        {"locked, ticked and stored before", false, true},
        {"unlocked, not ticked", true, false},
        {"unlocked, ticked", true, true},
    };
    for (const Case& c : cases) {
        for (bool tx : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (tx ? ", Erase TX" : ", Erase RX"));
            Station st;
            auto box = [&st, tx] { return tx ? st.ui().TX_Erased : st.ui().RX_Erased; };
            auto button = [&st, tx] { return tx ? st.ui().glzButton2 : st.ui().glzButton1; };
            if (c.ticked) {
                testsupport::unlockSettings(st.ui().imgLogo);
                QTest::mouseClick(box(), Qt::LeftButton);
                if (!c.unlocked)
                    st.restart(); // saved and started again, locked
            } else if (c.unlocked) {
                testsupport::unlockSettings(st.ui().imgLogo);
            }
            st.tick();
            ASSERT_TRUE(st.ui().ledRX->Value());
            // Locked, the operator's click on the box changes nothing.
            if (!c.unlocked)
                QTest::mouseClick(box(), Qt::LeftButton);
            EXPECT_EQ(box()->Checked(), c.ticked);
            const bool runs = c.unlocked && c.ticked;
            EXPECT_EQ(button()->isEnabled(), runs);
            st.rx.transcript().clear();
            QTest::mouseClick(button(), Qt::LeftButton);
            EXPECT_EQ(st.rx.transcript().entries().empty(), !runs);
            EXPECT_EQ(st.ui().lblResult->text(), runs ? QString::fromLatin1(tx ? "TX Erased" : "RX Erased") : QString());
            if (runs) {
                QTest::mouseClick(box(), Qt::LeftButton);
                EXPECT_FALSE(button()->isEnabled());
            }
        }
    }
}
