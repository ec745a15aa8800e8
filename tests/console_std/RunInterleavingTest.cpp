// One run at a time, on the real windows of both programs with the simulated
// receiver and virtual time: a run is started through its control, and in the
// middle of it the operator presses PageDown, clicks Go, the soft bind's button
// or an erase button, or closes the window. What the simulator received must be
// exactly what the run alone sends (the refused run sends nothing, the running
// one is complete), the window shows the run's own end, and a close comes only
// after that end, with the settings saved. A close asked for while a dialog is
// open ends the dialog and the program without anything more sent.
#include "console/ConsoleWindow.h"
#include "console/TForm1Production.h"
#include "console/TForm1.h"
#include "console_std/TForm1.h"
#include "numbering/TProdRFID.h"
#include "platform/CloseRequestHandler.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzRadioButton.h"
#include "tests/console/Later.h"
#include "tests/console/ModalAnswers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::Later;

enum class Program { Bind, Std };
enum class Kind { Go, SetTx, EraseTx, EraseRx, Connect };
enum class Act { PageDown, EraseTxButton, EraseRxButton, Close, GoButton, ConnectButton };

const char* nameOf(Program p) { return p == Program::Bind ? "PairlineBind" : "PairlineStd"; }
const char* nameOf(Kind r)
{
    const char* names[] = {"Go", "Set TX", "Erase TX", "Erase RX", "Connect"};
    return names[static_cast<int>(r)];
}
const char* nameOf(Act a)
{
    const char* names[] = {"PageDown", "Erase TX button", "Erase RX button", "close", "Go button", "Connect button"};
    return names[static_cast<int>(a)];
}

// Either program's main window on the simulator, in a folder of its own, shown,
// unlocked by the logo and the password, both erase runs armed by their check
// boxes, and a receiver connected (after beforeConnect has had its say). The
// standard window's dialogs are looked at instead of shown, unless realDialogs.
class Station {
public:
    explicit Station(Program program, bool realDialogs = false,
                     const std::function<void(Station&)>& beforeConnect = {})
        : program_(program)
    {
        clock.setPumpQtEvents(true);
        platform::setHidTransport(&rx);
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        if (program == Program::Bind) {
            auto* f = new TForm1(nullptr, [] {});
            f->Halt = [this] { halted(); };
            form_.reset(f);
        } else {
            auto* f = new console_std::TForm1(QStringList{}, nullptr, [] {});
            f->Halt = [this] { halted(); };
            if (!realDialogs) {
                f->ShowBindDialog = [](const QString&, const QString&) {};
                f->ShowErrorDialog = [this](const QString& text) { errors.push_back(text); };
            }
            form_.reset(f);
        }
        form_->show();
        clock.runFor(10);
        form_->FormActivate(); // settings are saved from now on
        testsupport::unlockSettings(control<QWidget>("imgLogo"));
        for (const char* box : {"TX_Erased", "RX_Erased"})
            QTest::mouseClick(control<TglzCheckBox>(box), Qt::LeftButton);
        if (program == Program::Bind)
            control<TglzRadioButton>("rbGoAndBind")->SetChecked(true); // Go runs Set TX first
        if (beforeConnect)
            beforeConnect(*this);
        clock.runFor(2500);
        rx.transcript().clear();
    }
    ~Station()
    {
        form_.reset();
        QDir::setCurrent(previousDir_);
        platform::setHidTransport(nullptr);
    }

    template <class T>
    T* control(const char* name)
    {
        T* c = form_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    console::ConsoleWindow& window() { return *form_; }
    console_std::TForm1& stdWindow() { return static_cast<console_std::TForm1&>(*form_); }
    bool ready() { return control<QWidget>("btnGo")->isEnabled(); }
    // A receiver is connected: the soft bind's button is enabled with it in
    // either program (PairlineStd's Go keeps its state when the receiver goes).
    bool connected() { return control<QWidget>("btnCombo_Cmd_Soft_Bind_SW")->isEnabled(); }
    QString result() { return control<QLabel>("lblResult")->text(); }

    // As the operator starts it: Go and the erase runs by their buttons, Set TX
    // by the engineering page's.
    void start(Kind run)
    {
        switch (run) {
        case Kind::Go: QTest::mouseClick(control<TglzButton>("btnGo"), Qt::LeftButton); break;
        case Kind::SetTx: control<TglzButton>("btnSetTX")->Click(); break; // its page is never shown
        case Kind::EraseTx: QTest::mouseClick(control<TglzButton>("glzButton2"), Qt::LeftButton); break;
        case Kind::EraseRx: QTest::mouseClick(control<TglzButton>("glzButton1"), Qt::LeftButton); break;
        case Kind::Connect: clickConnect(); break;
        }
    }
    void act(Act a)
    {
        switch (a) {
        case Act::PageDown: {
            QWidget* focused = form_->focusWidget() ? form_->focusWidget() : form_.get();
            QTest::keyClick(focused, Qt::Key_PageDown);
            break;
        }
        case Act::EraseTxButton: QTest::mouseClick(control<TglzButton>("glzButton2"), Qt::LeftButton); break;
        case Act::EraseRxButton: QTest::mouseClick(control<TglzButton>("glzButton1"), Qt::LeftButton); break;
        case Act::Close: form_->close(); break;
        case Act::GoButton: QTest::mouseClick(control<TglzButton>("btnGo"), Qt::LeftButton); break;
        case Act::ConnectButton: clickConnect(); break;
        }
    }
    // The soft bind's button: in view on the standard window; beyond the bind
    // window's right edge, where the keyboard still reaches it.
    void clickConnect()
    {
        auto* button = control<TglzButton>("btnCombo_Cmd_Soft_Bind_SW");
        if (program_ == Program::Std)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->Click();
    }

    // Opcode and first operands (one by default) of every report sent, in
    // order: with one, the same for one run whatever the random numbers it draws.
    std::vector<std::string> sent(std::size_t operands = 1)
    {
        std::vector<std::string> out;
        for (const auto& e : rx.transcript().entries()) {
            if (!e.isSet || e.bytes.size() < operands + 2)
                continue;
            QStringList bytes;
            for (std::size_t i = 1; i <= operands + 1; ++i)
                bytes << QStringLiteral("%1").arg(e.bytes[i], 2, 16, QLatin1Char('0'));
            out.push_back(bytes.join(QLatin1Char(' ')).toStdString());
        }
        return out;
    }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    int halts = 0;
    QString resultAtHalt;
    bool savedAtHalt = false;
    std::vector<QString> errors;

private:
    void halted()
    {
        ++halts;
        resultAtHalt = result();
        savedAtHalt = QFile::exists(QDir(dir_.path()).filePath(QStringLiteral("TX.ini")));
    }

    Program program_;
    QTemporaryDir dir_;
    QString previousDir_;
    std::unique_ptr<console::ConsoleWindow> form_;
};

TEST(RunInterleaving, AnotherRunIsRefusedAndACloseWaitsForTheRunsEnd)
{
    struct Case {
        Program program;
        Kind run;
        Act act;
        std::uint32_t atMs; // after the start
        const char* shown;  // lblResult at the run's end
    };
    const Case cases[] = {
        {Program::Bind, Kind::EraseTx, Act::PageDown, 500, "TX Erased"},
        {Program::Bind, Kind::EraseRx, Act::PageDown, 500, "RX Erased"},
        {Program::Bind, Kind::Go, Act::EraseTxButton, 3000, "Mouse PASS"},
        {Program::Bind, Kind::Go, Act::EraseRxButton, 3000, "Mouse PASS"},
        {Program::Bind, Kind::Go, Act::Close, 3000, "Mouse PASS"},
        {Program::Bind, Kind::SetTx, Act::Close, 500, ""},
        {Program::Bind, Kind::EraseTx, Act::Close, 500, "TX Erased"},
        {Program::Bind, Kind::EraseRx, Act::Close, 500, "RX Erased"},
        {Program::Std, Kind::EraseTx, Act::PageDown, 500, "TX Erased"},
        {Program::Std, Kind::EraseRx, Act::PageDown, 500, "RX Erased"},
        {Program::Std, Kind::Go, Act::EraseTxButton, 1500, "PASS"},
        {Program::Std, Kind::Go, Act::EraseRxButton, 1500, "PASS"},
        {Program::Std, Kind::Go, Act::Close, 1500, "PASS"},
        {Program::Std, Kind::SetTx, Act::Close, 1500, "PASS"},
        {Program::Std, Kind::EraseTx, Act::Close, 500, "TX Erased"},
        {Program::Std, Kind::EraseRx, Act::Close, 500, "RX Erased"},
        // The soft bind from its button is a run until its ticks have ended it.
        {Program::Bind, Kind::Connect, Act::GoButton, 500, "Mouse PASS"},
        {Program::Bind, Kind::Connect, Act::PageDown, 800, "Mouse PASS"},
        {Program::Bind, Kind::Connect, Act::EraseRxButton, 1500, "Mouse PASS"},
        {Program::Bind, Kind::Go, Act::ConnectButton, 3000, "Mouse PASS"},
        {Program::Bind, Kind::Connect, Act::Close, 500, "Mouse PASS"},
        {Program::Std, Kind::Connect, Act::GoButton, 500, ""},
        {Program::Std, Kind::Connect, Act::PageDown, 500, ""},
        {Program::Std, Kind::Connect, Act::EraseTxButton, 1500, ""},
        {Program::Std, Kind::Go, Act::ConnectButton, 1500, "PASS"},
        {Program::Std, Kind::Connect, Act::Close, 500, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.program)) + ": " + nameOf(c.act) + " during " + nameOf(c.run));
        const bool closing = c.act == Act::Close;
        // The run alone (closed after its end where the case closes).
        std::vector<std::string> alone;
        {
            Station st(c.program);
            ASSERT_TRUE(st.ready());
            st.start(c.run);
            if (closing)
                st.act(Act::Close);
            alone = st.sent();
            ASSERT_EQ(st.result(), QString::fromLatin1(c.shown));
        }
        Station st(c.program);
        ASSERT_TRUE(st.ready());
        std::optional<bool> runningWhenActed;
        int haltsWhenActed = -1;
        Later meanwhile(c.atMs, [&] {
            runningWhenActed = st.window().Runs.busy();
            st.act(c.act);
            haltsWhenActed = st.halts;
        });
        st.start(c.run);
        ASSERT_EQ(runningWhenActed, std::optional<bool>(true)) << "the act came outside the run";
        EXPECT_EQ(haltsWhenActed, 0);
        EXPECT_EQ(st.result(), QString::fromLatin1(c.shown));
        EXPECT_EQ(st.sent(), alone);
        EXPECT_TRUE(st.errors.empty());
        EXPECT_FALSE(st.window().Runs.busy());
        if (closing) {
            EXPECT_EQ(st.halts, 1);
            EXPECT_EQ(st.resultAtHalt, QString::fromLatin1(c.shown));
            EXPECT_TRUE(st.savedAtHalt);
        } else {
            EXPECT_EQ(st.halts, 0);
        }
    }
}

} // namespace

namespace {

enum class DialogStart { Go, EraseTx, Connect };

// Calls shown with each modal dialog as it opens, while it lives.
class DialogShown : public QObject {
public:
    explicit DialogShown(std::function<void(QDialog&)> shown) : shown_(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~DialogShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
                shown_(*dialog);
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void(QDialog&)> shown_;
};

// The reports sent by the program's shutdown: the transmitter's release, when a
// receiver is connected.
const std::vector<std::string> kLeaveAccess{"2c aa"};

} // namespace

// Asked to close (SIGTERM, as a newer instance or the session asks) while the
// standard window waits on one of its dialogs: the dialog is closed as through
// its title bar, the run it belongs to ends without sending anything more, the
// settings are saved and the program ends at once. The device-not-ready dialog
// follows a run that sent nothing, and is itself no run. A dialog that opens
// after the close was asked for is closed as it opens.
TEST(RunInterleaving, ACloseEndsTheDialogOpenAndTheRunWaitingOnIt)
{
    struct Case {
        const char* what;
        DialogStart start;
        std::function<void(Station&)> beforeConnect;
        const char* text;     // the dialog's message begins so
        bool inRun;           // the dialog belongs to a run in progress
        std::uint32_t closeAtMs; // asked for this long after the start, 0: once the dialog is open
        std::vector<std::string> sentAfterDialog;
    };
    const auto txOff = [](Station& st) { st.rx.transmitter().powered = false; };
    const auto rfidsUsedUp = [](Station& st) {
        TProdRFID& rfid = *st.stdWindow().RxRfidGen;
        rfid.SetIsRandom(false);
        rfid.SetIncCurrentRFID(0x7FFFFE);
    };
    const Case cases[] = {
        {"device not ready for Go", DialogStart::Go, txOff, "Please Check Device:", false, 0, kLeaveAccess},
        {"device not ready for Erase TX", DialogStart::EraseTx, txOff, "Please Check Device:", false, 0,
         kLeaveAccess},
        // The unit is refused before anything is sent to it and keeps its receiver.
        {"RFIDs used up", DialogStart::Go, rfidsUsedUp, "RFIDs used up", true, 0, kLeaveAccess},
        {"Connect Success", DialogStart::Connect, {}, "Connect Success", true, 0, kLeaveAccess},
        {"Connect Fail", DialogStart::Connect, txOff, "Connect Fail", true, 0, kLeaveAccess},
        {"Connect Success after the close was asked for", DialogStart::Connect, {}, "Connect Success", true, 500,
         kLeaveAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station st(Program::Std, true, c.beforeConnect);
        ASSERT_TRUE(st.ready());
        platform::CloseRequestHandler closeRequests([&st] { st.window().close(); });
        ASSERT_TRUE(closeRequests.installed());
        auto askToClose = [&] { ASSERT_EQ(::raise(SIGTERM), 0); };
        std::optional<Later> early;
        if (c.closeAtMs > 0)
            early.emplace(c.closeAtMs, askToClose);

        // What holds when the dialog opens; the close is asked for then, unless
        // it was before.
        QString text;
        std::optional<bool> busyWhileOpen;
        std::size_t sentBeforeDialog = 0;
        std::uint64_t askedAt = c.closeAtMs;
        bool answeredByTest = false;
        DialogShown shown([&](QDialog& dialog) {
            if (busyWhileOpen)
                return;
            busyWhileOpen = st.window().Runs.busy();
            sentBeforeDialog = st.sent().size();
            if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lbl")))
                text = label->text();
            if (c.closeAtMs == 0) {
                askedAt = st.clock.now();
                askToClose();
            }
            // Left open, the test closes it as an operator would.
            QTimer::singleShot(3000, &dialog, [&answeredByTest, &dialog] {
                answeredByTest = true;
                dialog.done(1);
            });
        });
        st.start(c.start == DialogStart::Go        ? Kind::Go
                 : c.start == DialogStart::EraseTx ? Kind::EraseTx
                                                   : Kind::Connect);

        ASSERT_TRUE(busyWhileOpen.has_value()) << "no dialog opened";
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.text))) << text.toStdString();
        EXPECT_EQ(*busyWhileOpen, c.inRun);
        EXPECT_FALSE(answeredByTest) << "the dialog stayed open after the close was asked for";
        EXPECT_EQ(st.halts, 1);
        EXPECT_TRUE(st.savedAtHalt);
        EXPECT_FALSE(st.window().Runs.busy());
        // Ended within the run's last pause and the shutdown's, not by a run going on.
        if (c.closeAtMs == 0) {
            EXPECT_LE(st.clock.now() - askedAt, 200u);
        }
        const std::vector<std::string> sent = st.sent();
        ASSERT_GE(sent.size(), sentBeforeDialog);
        EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(sentBeforeDialog), sent.end()),
                  c.sentAfterDialog);
        QTest::qWait(20); // the close request's own notifier is quiet again
    }
}

// Auto-bind on, and another receiver is plugged in beside the one connected
// while an erase runs: detection leaves both to the erase, sets the new one up
// only after the erase's end, and its one Go follows.
TEST(RunInterleaving, AReceiverFoundDuringAnEraseIsSetUpAndAutoBoundOnlyAfterIt)
{
    Station st(Program::Bind);
    ASSERT_TRUE(st.ready());
    st.control<TglzCheckBox>("cbRXAutoBind")->SetChecked(true);
    st.rx.transcript().clear();
    std::optional<bool> erasing;
    Later plugged(100, [&] {
        erasing = st.window().Runs.busy();
        (void)st.rx.plugSecondReceiver();
    });
    st.start(Kind::EraseTx);
    ASSERT_EQ(erasing, std::optional<bool>(true));
    EXPECT_EQ(st.result(), QStringLiteral("TX Erased"));
    ASSERT_TRUE(st.clock.runUntil([&] { return st.result() == QStringLiteral("Mouse PASS"); }, 20000));
    const std::vector<std::string> sent = st.sent(2);
    const auto isTxWrite = [](const std::string& s) { return s.rfind("21 aa", 0) == 0; };
    const auto firstWrite = std::ranges::find_if(sent, isTxWrite);
    const auto lastWrite = std::ranges::find_if(sent.rbegin(), sent.rend(), isTxWrite).base();
    ASSERT_NE(firstWrite, sent.end());
    // Nothing but the erase's own reports between its first and last write.
    for (auto it = firstWrite; it != lastWrite; ++it)
        EXPECT_TRUE(isTxWrite(*it) || it->rfind("2b aa", 0) == 0) << *it;
    EXPECT_NE(std::find(lastWrite, sent.end(), "09 00 00"), sent.end()) << "the receiver plugged in was not set up";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "08 00 01"), 1) << "one bind for the one plug-in";
    EXPECT_FALSE(st.window().Runs.busy());
}

// An erase run's receiver is pulled out in the middle, in either program, and
// plugged in again at once (before the run has noticed) or after the run's end.
// The run ends at once with where it stopped in red, nothing reaches the
// receiver that comes next (no word, byte or leave access of the erase), the
// failure stays while no receiver is there, and the next receiver to answer is
// connected as a new unit, the failure then going.
TEST(RunInterleaving, AnEraseWhoseReceiverGoesEndsAtOnceAndTheNextUnitGetsNothingOfIt)
{
    struct Case {
        Program program;
        Kind run;
        std::uint32_t pullAtMs;  // after the start
        std::uint32_t plugAfterMs; // after the run's end; 0: with the pull
    };
    const Case cases[] = {
        {Program::Bind, Kind::EraseTx, 300, 0},     {Program::Bind, Kind::EraseTx, 5000, 6000},
        {Program::Bind, Kind::EraseRx, 200, 0},     {Program::Bind, Kind::EraseRx, 1500, 6000},
        {Program::Std, Kind::EraseTx, 300, 0},      {Program::Std, Kind::EraseTx, 5000, 3000},
        {Program::Std, Kind::EraseRx, 200, 0},      {Program::Std, Kind::EraseRx, 1500, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.program)) + ": " + nameOf(c.run) + " pulled out at " +
                     std::to_string(c.pullAtMs) + " ms, plugged in " + std::to_string(c.plugAfterMs) +
                     " ms after its end");
        Station st(c.program);
        ASSERT_TRUE(st.ready());
        std::uint64_t pulledAt = 0;
        std::size_t sentBefore = 0;
        Later pull(c.pullAtMs, [&] {
            pulledAt = st.clock.now();
            sentBefore = st.rx.transcript().entries().size();
            st.rx.unplug();
            if (c.plugAfterMs == 0)
                st.rx.plug();
        });
        st.start(c.run);
        ASSERT_GT(pulledAt, 0u) << "the run ended before the pull";
        EXPECT_FALSE(st.window().Runs.busy());
        EXPECT_LE(st.clock.now() - pulledAt, 1000u) << "the run went on";
        const QString failure = st.result();
        EXPECT_TRUE(failure.startsWith(c.run == Kind::EraseTx ? QStringLiteral("TX Erase Fail, byte ")
                                                              : QStringLiteral("RX Erase Fail, word "))
                    && failure.endsWith(QStringLiteral(": no RX")))
            << failure.toStdString();
        EXPECT_TRUE(console::showsFailure(*st.control<QLabel>("lblResult")));
        // Between the pull and the run's end nothing reached any receiver.
        EXPECT_EQ(st.rx.transcript().entries().size(), sentBefore);

        if (c.plugAfterMs > 0) {
            st.clock.runFor(c.plugAfterMs);
            EXPECT_EQ(st.result(), failure) << "the failure went with its receiver";
            EXPECT_FALSE(st.connected());
            st.rx.plug();
        }
        ASSERT_TRUE(st.clock.runUntil([&] { return st.connected(); }, 10000)) << "the next receiver was not connected";
        st.clock.runFor(3000);
        const auto& entries = st.rx.transcript().entries();
        for (std::size_t i = sentBefore; i < entries.size(); ++i) {
            const auto& e = entries[i];
            const bool eraseReport = e.isSet && e.bytes.size() > 1
                                     && (e.bytes[1] == 0x21 || e.bytes[1] == 0x04 || e.bytes[1] == 0x2C);
            EXPECT_FALSE(eraseReport) << "sent to the next unit: " << sim::Transcript::line(e);
        }
        EXPECT_TRUE(st.result().isEmpty()) << "a receiver answered, the failure stayed: " << st.result().toStdString();
        EXPECT_TRUE(st.errors.empty());
    }
}

// The soft bind from its button (PairlineStd's Connect, PairlineBind's button
// beyond its window's edge), its receiver pulled out in the middle: the bind
// ends with "Connect Fail" on the result line, which stays while no receiver is
// there and goes when the next one answers.
TEST(RunInterleaving, AConnectCutShortByAPullOutShowsConnectFailUntilAReceiverAnswers)
{
    for (Program program : {Program::Bind, Program::Std}) {
        SCOPED_TRACE(nameOf(program));
        Station st(program);
        ASSERT_TRUE(st.ready());
        st.rx.firmware().bindTarget = sim::BindTarget::Nobody;
        Later pull(1500, [&] { st.rx.unplug(); });
        st.start(Kind::Connect);
        EXPECT_FALSE(st.window().Runs.busy());
        EXPECT_EQ(st.result(), QStringLiteral("Connect Fail"));
        EXPECT_TRUE(console::showsFailure(*st.control<QLabel>("lblResult")));
        st.clock.runFor(6000);
        EXPECT_EQ(st.result(), QStringLiteral("Connect Fail"));
        EXPECT_FALSE(st.connected());
        st.rx.plug();
        ASSERT_TRUE(st.clock.runUntil([&] { return st.connected(); }, 10000));
        st.clock.runFor(100);
        EXPECT_TRUE(st.result().isEmpty());
        EXPECT_TRUE(st.errors.empty());
    }
}

// PageDown pressed while detection sets up a receiver just plugged in (its
// bind-status query in hand): refused as inside any run. With auto-bind on,
// PairlineBind binds the unit once, and a good unit passes; PairlineStd starts
// no run and shows no dialog.
TEST(RunInterleaving, PageDownAsTheReceiverIsFoundStartsNothingMore)
{
    for (Program program : {Program::Bind, Program::Std}) {
        SCOPED_TRACE(nameOf(program));
        // The unit before has gone.
        Station st(program);
        ASSERT_TRUE(st.ready());
        if (program == Program::Bind)
            st.control<TglzCheckBox>("cbRXAutoBind")->SetChecked(true);
        st.rx.unplug();
        st.clock.runFor(3000);
        st.rx.transcript().clear();
        std::optional<bool> busyWhenPressed;
        platform::Timer watch;
        watch.setInterval(1);
        watch.setOnTimer([&] {
            const auto& entries = st.rx.transcript().entries();
            const bool queried = std::ranges::any_of(
                entries, [](const sim::Transcript::Entry& e) { return e.isSet && e.bytes[1] == 0x09; });
            if (queried && !busyWhenPressed) {
                busyWhenPressed = st.window().Runs.busy();
                st.act(Act::PageDown);
            }
        });
        watch.setEnabled(true);
        st.rx.plug();
        ASSERT_TRUE(st.clock.runUntil([&] { return busyWhenPressed.has_value(); }, 5000));
        watch.setEnabled(false);
        EXPECT_EQ(busyWhenPressed, std::optional<bool>(true));
        if (program == Program::Bind) {
            ASSERT_TRUE(st.clock.runUntil([&] { return st.result() == QStringLiteral("Mouse PASS"); }, 20000));
        }
        st.clock.runFor(15000);
        const std::vector<std::string> sent = st.sent(2);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "08 00 01"), program == Program::Bind ? 1 : 0);
        EXPECT_EQ(st.result(), program == Program::Bind ? QStringLiteral("Mouse PASS") : QString());
        EXPECT_TRUE(st.errors.empty());
        EXPECT_TRUE(st.ready());
        EXPECT_FALSE(st.window().Runs.busy());
    }
}
