// The production run on the real main window, with the receiver the program
// gets for PAIRLINE_HID=sim: detection connects it, PageDown starts Go, and the
// window shows the result while the receiver holds what Set TX wrote. The
// window's handlers of the EEPROM page work on the same receiver.
//
// The same program runs on a virtual X display too (test_production_window_x11):
// there the window is a real X window and PageDown comes from the X server.
#include "console/SettingWords.h"
#include "console/TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimRegistration.h"
#include "sim/SimulatedReceiver.h"
#include "skin/Colors.h"
#include "skin/THexEdit.h"

#include "console/ui_TForm1.h"

#ifdef PAIRLINE_TEST_X11
#include "XWindows.h"
#endif

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The one receiver of the program, made on first use as the program makes it.
sim::SimulatedReceiver* programReceiver()
{
    setenv("PAIRLINE_HID", "sim", 1);
    sim::registerWithPlatform();
    return dynamic_cast<sim::SimulatedReceiver*>(&platform::hidTransport());
}

// The window on that receiver and virtual time, ending no other process.
struct Window {
    Window()
    {
        clock.setPumpQtEvents(true);
        form.Halt = nullptr;
    }
    ~Window() { form.DetectHIDDeviceCounter.setEnabled(false); }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver* rx = programReceiver();
    TForm1 form{nullptr, [] {}};
};

// Counts the PageDown presses the application takes, whoever they go to.
class PageDownPresses : public QObject {
public:
    PageDownPresses() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_PageDown)
            ++count;
        return false;
    }
};

// PageDown (press and release) as the platform delivers it to the shown window:
// on X the server sends it, elsewhere the platform's input queue takes it.
// Returns once the application has taken the press, and so has run what the
// press starts. Only the key's delivery is waited for in real time; the window
// itself runs on virtual time.
void pressPageDown(QWidget& window)
{
    PageDownPresses presses;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
#ifdef PAIRLINE_TEST_X11
        ASSERT_TRUE(testsupport::sendXKey(window.winId(), testsupport::pageDownKeysym()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count > 0; }, 10000)) << "the key never arrived";
#else
        FAIL() << "built without X11";
#endif
    } else {
        QTest::keyClick(window.windowHandle(), Qt::Key_PageDown);
        ASSERT_GT(presses.count, 0);
    }
}

// The label's pixels as the display holds them show text in pure blue.
bool showsBlueText(QLabel& label)
{
    const QPoint at = label.mapTo(label.window(), QPoint(0, 0));
    const QImage shown = label.screen()
                             ->grabWindow(label.window()->winId(), at.x(), at.y(), label.width(), label.height())
                             .toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.blue() >= 200 && c.red() <= 40 && c.green() <= 40)
                return true;
        }
    return false;
}

// The window shown and taking keys, as the operator sees it.
void showActive(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(TForm1Production, SettingAndBindRunOnTheWindow)
{
    Window w;
    auto& clock = w.clock;
    auto& form = w.form;
    ASSERT_NE(w.rx, nullptr);
    w.rx->firmware().eeprom.fill(0xEEEE);
    ASSERT_NO_FATAL_FAILURE(showActive(form));
    // PageDown is the window's hot key: the control with the focus (at first the
    // language list) does not act on it as well.
    const int language = form.ui->cbbLang->currentIndex();
    // Before a receiver is connected Go is disabled, and PageDown does nothing.
    ASSERT_FALSE(form.ui->btnGo->isEnabled());
    ASSERT_NO_FATAL_FAILURE(pressPageDown(form));
    EXPECT_TRUE(form.ui->edtCaliTime->text().isEmpty());
    EXPECT_TRUE(form.ui->lblResult->text().isEmpty());
    EXPECT_EQ(w.rx->firmware().bindsStarted, 0);
    // The detection tick finds the receiver and connects it.
    ASSERT_TRUE(clock.runUntil([&] { return form.Link.DeviceHandle != -1; }, 10000));
    ASSERT_TRUE(form.ui->btnGo->isEnabled());

    form.ui->rbGoAndBind->SetChecked(true); // runs rbGoAndBindClick
    EXPECT_EQ(form.ui->btnGo->Caption(), QStringLiteral("Setting and Connect"));
    EXPECT_FALSE(form.ui->gbFnKey->isHidden());
    form.ui->edtEEPROM_20->setText(QStringLiteral("Mouse"));
    form.ui->glzSpinEdit1->SetValue(100);
    EXPECT_EQ(form.ui->Label3->text(), QString::fromStdString(console::sleepPeriodLabel(100)));

    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_FALSE(showsBlueText(*form.ui->lblResult)) << "no result shown before Go";
    }
    const std::uint64_t start = clock.now();
    // A key goes to the focused control; the window previews it.
    ASSERT_NO_FATAL_FAILURE(pressPageDown(form));

    EXPECT_EQ(form.ui->lblResult->text(), QStringLiteral("Mouse PASS"));
    EXPECT_EQ(form.ui->lblResult->palette().color(QPalette::WindowText), skin::toQColor(0xFF0000));
    EXPECT_TRUE(form.ui->lblResult->isVisible());
    EXPECT_EQ(form.ui->cbbLang->currentIndex(), language);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // What the display shows where the label stands: the result in blue.
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsBlueText(*form.ui->lblResult); }, 5000));
    }
    EXPECT_TRUE(form.ui->imgConnected->isVisible());
    EXPECT_FALSE(form.ui->gifBind->isVisible());
    EXPECT_EQ(form.ui->btnGo->Caption(), QStringLiteral("Setting and Connect"));
    EXPECT_EQ(form.ui->edtCaliTime->text(),
              QString::fromStdString(console::elapsedText(static_cast<std::uint32_t>(clock.now() - start))));
    EXPECT_FALSE(form.tmrSoftBind.enabled());
    EXPECT_TRUE(form.DetectHIDDeviceCounter.enabled());

    const auto& fw = w.rx->firmware();
    EXPECT_EQ(fw.bindsStarted, 1);
    EXPECT_EQ(fw.reloads, 2);
    EXPECT_EQ(fw.eeprom[19], console::byteComplement(12));
    EXPECT_EQ(fw.eeprom[20], 0x4D6F);
    EXPECT_EQ(fw.eeprom[21], 0x7573);
    EXPECT_EQ(fw.eeprom[22], 0x6500);
    EXPECT_EQ(fw.eeprom[56], console::ReceiverTypeMouseOnly);
    EXPECT_EQ(fw.eeprom[3], 0x23DC); // custom keys as the lists select them: WWW HOME, MAIL
    EXPECT_EQ(fw.eeprom[4], 0x02FD);
    EXPECT_EQ(fw.eeprom[5], 0x8A75);
    EXPECT_EQ(fw.eeprom[6], 0x01FE);
    EXPECT_EQ(fw.parameterWords[0] & 0xC0, 0x00); // battery list item 2, as a start without TX.ini selects
    EXPECT_EQ(fw.eeprom[7], console::byteComplement(console::PowerOnBindDisabled));
    EXPECT_EQ(fw.eeprom[57], console::byteComplement(100));
    EXPECT_EQ(fw.eeprom[58], console::byteComplement(15));
    EXPECT_EQ(fw.eeprom[15], 0x0000); // no IDs of its own: words of 0
    EXPECT_EQ(fw.eeprom[0], 0xEEEE);
    EXPECT_EQ(form.Link.CommandFailed, 0);

    // The bind-only mode hides the setting groups; a Go binds without writing.
    form.ui->rbBindOnly->SetChecked(true);
    EXPECT_EQ(form.ui->btnGo->Caption(), QStringLiteral("Connect"));
    EXPECT_TRUE(form.ui->gbFnKey->isHidden());
    form.ui->btnGo->OnClick(form.ui->btnGo);
    EXPECT_EQ(form.ui->lblResult->text(), QStringLiteral("Mouse PASS"));
    EXPECT_EQ(fw.bindsStarted, 2);
    EXPECT_EQ(fw.reloads, 2);
}

TEST(TForm1Production, EepromPageHandlers)
{
    Window w;
    auto& form = w.form;
    ASSERT_NE(w.rx, nullptr);
    Ui::TForm1& ui = *form.ui;

    // Without a device the W family stages nothing.
    form.RxEepromImage.clear();
    ui.edtVID_SET->setText(QStringLiteral("1BCF"));
    ui.btnEEPROM_W_VID->OnClick(ui.btnEEPROM_W_VID);
    EXPECT_EQ(form.RxEepromImage.at(15), console::EepromImage::NotWritten);

    ASSERT_TRUE(w.clock.runUntil([&] { return form.Link.DeviceHandle != -1; }, 10000));
    ui.btnEEPROM_W_VID->OnClick(ui.btnEEPROM_W_VID);
    EXPECT_EQ(ui.edtEEPROM_15->text(), QStringLiteral("1B"));
    EXPECT_EQ(form.RxEepromImage.at(15), 0x1BE4);
    EXPECT_EQ(form.RxEepromImage.at(16), 0xCF30);
    ui.edtEEPROM_20->setText(QStringLiteral("Pad"));
    ui.btnEEPROM_W_20->OnClick(ui.btnEEPROM_W_20);
    EXPECT_EQ(form.RxEepromImage.at(19), console::byteComplement(8));
    EXPECT_EQ(form.RxEepromImage.at(21), 0x6400);
    form.rbKbdMseClick(ui.rbKbdMse);
    EXPECT_EQ(form.RxEepromImage.at(56), console::ReceiverTypeKeyboardMouse);
    EXPECT_FALSE(ui.cbKeyboardbind->isHidden());

    // The R family reads the receiver's words back into the fields.
    auto& fw = w.rx->firmware();
    fw.eeprom[17] = console::byteComplement(0x05);
    fw.eeprom[18] = console::byteComplement(0x3A);
    fw.eeprom[19] = console::byteComplement(10);
    fw.eeprom[20] = 0x4B65;
    fw.eeprom[21] = 0x7973;
    ui.btnEEPROM_R_PID->OnClick(ui.btnEEPROM_R_PID);
    EXPECT_EQ(ui.edtPID_SET->text(), QStringLiteral("053A"));
    ui.btnEEPROM_R_20->OnClick(ui.btnEEPROM_R_20);
    EXPECT_EQ(ui.edtEEPROM_20->text(), QStringLiteral("Keys"));
    EXPECT_EQ(ui.edtEEPROM_19->text(), QStringLiteral("0A")); // the length, read through the R family
}

} // namespace
