// One run at a time, on the real windows of both programs with the simulated
// receiver and virtual time: a run is started through its control, and in the
// middle of it the operator presses PageDown, clicks an erase button or closes
// the window. What the simulator received must be exactly what the run alone
// sends (the refused run sends nothing, the running one is complete), the window
// shows the run's own end, and a close comes only after that end, with the
// settings saved.
#include "console/ConsoleWindow.h"
#include "console/TForm1.h"
#include "console_std/TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzRadioButton.h"
#include "tests/console/Later.h"
#include "tests/console/ModalAnswers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::Later;

enum class Program { Bind, Std };
enum class Kind { Go, SetTx, EraseTx, EraseRx };
enum class Act { PageDown, EraseTxButton, EraseRxButton, Close };

const char* nameOf(Program p) { return p == Program::Bind ? "PairlineBind" : "PairlineStd"; }
const char* nameOf(Kind r)
{
    const char* names[] = {"Go", "Set TX", "Erase TX", "Erase RX"};
    return names[static_cast<int>(r)];
}
const char* nameOf(Act a)
{
    const char* names[] = {"PageDown", "Erase TX button", "Erase RX button", "close"};
    return names[static_cast<int>(a)];
}

// Either program's main window on the simulator, in a folder of its own, shown,
// unlocked by the logo and the password, both erase runs armed by their check
// boxes, and a receiver connected.
class Station {
public:
    explicit Station(Program program) : program_(program)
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
            f->ShowBindDialog = [](const QString&, const QString&) {};
            f->ShowErrorDialog = [this](const QString& text) { errors.push_back(text); };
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
    bool ready() { return control<QWidget>("btnGo")->isEnabled(); }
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
        }
    }

    // Opcode and first operand of every report sent, in order: the same for one
    // run whatever the random numbers it draws.
    std::vector<std::string> sent()
    {
        std::vector<std::string> out;
        for (const auto& e : rx.transcript().entries())
            if (e.isSet && e.bytes.size() > 2)
                out.push_back(QStringLiteral("%1 %2")
                                  .arg(e.bytes[1], 2, 16, QLatin1Char('0'))
                                  .arg(e.bytes[2], 2, 16, QLatin1Char('0'))
                                  .toStdString());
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
        {Program::Bind, Kind::Go, Act::EraseTxButton, 4000, "Mouse PASS"},
        {Program::Bind, Kind::Go, Act::EraseRxButton, 4000, "Mouse PASS"},
        {Program::Bind, Kind::Go, Act::Close, 4000, "Mouse PASS"},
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
