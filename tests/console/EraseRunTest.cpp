// The erase runs on the simulated receiver and transmitter, on virtual time:
// what reaches the devices, in which order, what the window shows, and how a
// run that cannot erase ends.
#include "tests/devicelink/LinkFixture.h"

#include "console/EraseRun.h"
#include "console/SettingWords.h"
#include "platform/Clock.h"
#include "tests/console/Later.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using console::EraseRun;
using console::EraseTarget;
using testsupport::ConnectedLink;
using testsupport::setsOf;
namespace opcode = devicelink::opcode;

namespace {

// A window of plain fields whose engineering handlers go straight to the link.
class FakeEraseWindow : public console::EraseWindow {
public:
    explicit FakeEraseWindow(devicelink::DeviceLink& link) : link_(link) {}

    bool txArmed = true;
    bool rxArmed = true;
    std::vector<int> progress;
    std::string elapsed = "9.999";
    std::string result = "Mouse PASS";
    bool failed = false;
    int clears = 0;
    int notReady = 0;
    // Runs inside each byte write, before it (a click while the run goes on).
    std::function<void(int address)> beforeByte;

    bool eraseArmed(EraseTarget t) override { return t == EraseTarget::Transmitter ? txArmed : rxArmed; }
    void clearEraseFields() override
    {
        ++clears;
        elapsed.clear();
        result.clear();
    }
    void showDeviceNotReady(EraseTarget) override
    {
        ++notReady;
        showEraseEnd(EraseRun::NoReceiverText, true);
    }
    void enterAccess() override { link_.RfEnterAccess(false); }
    void leaveAccess() override { link_.RfLeaveAccess(); }
    void writeTxByte(std::uint8_t address, std::uint8_t data) override
    {
        if (beforeByte)
            beforeByte(address);
        link_.RfEepromWrite(address, data);
    }
    void setEraseProgress(int position) override { progress.push_back(position); }
    void showElapsed(const std::string& text) override { elapsed = text; }
    void showEraseEnd(const std::string& text, bool f) override
    {
        result = text;
        failed = f;
    }

private:
    devicelink::DeviceLink& link_;
};

struct EraseStation : ConnectedLink {
    explicit EraseStation(const devicelink::LinkProfile& build = devicelink::kBindBuild,
                          console::EraseVariant variant = console::BindErase)
        : ConnectedLink(build), run(link, window, variant)
    {
        for (std::size_t i = 0; i < rx.transmitter().eeprom.size(); ++i)
            rx.transmitter().eeprom[i] = static_cast<std::uint8_t>(i);
        rx.firmware().eeprom.fill(0xABCD);
    }

    // Opcode and operands (bytes 1..4) of every set of the given opcodes, in order.
    std::vector<std::string> sets(std::initializer_list<std::uint8_t> opcodes)
    {
        std::vector<std::string> out;
        for (const auto& e : rx.transcript().entries()) {
            if (!e.isSet || std::find(opcodes.begin(), opcodes.end(), e.bytes[1]) == opcodes.end())
                continue;
            char text[16];
            std::snprintf(text, sizeof text, "%02X %02X %02X %02X", e.bytes[1], e.bytes[2], e.bytes[3], e.bytes[4]);
            out.emplace_back(text);
        }
        return out;
    }

    FakeEraseWindow window{link};
    EraseRun run;
};

std::string line(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(EraseRun, TransmitterBytesAreWrittenFFInOrderInsideAccess)
{
    EraseStation st;
    st.link.CommandFailed = 1; // from an earlier command: the run starts clean
    const std::uint64_t start = st.clock.now();
    st.run.eraseTx();

    std::vector<std::string> expected{"2B AA 5A 33"};
    for (int a = 0; a < EraseRun::TxBytes; ++a)
        expected.push_back(line("21 AA %02X FF", a));
    expected.emplace_back("2C AA 00 00");
    EXPECT_EQ(st.sets({opcode::kRfEepromWrite, opcode::kRfEnterAccess, opcode::kRfLeaveAccess}), expected);
    for (std::uint8_t b : st.rx.transmitter().eeprom)
        EXPECT_EQ(b, 0xFF);
    EXPECT_FALSE(st.rx.transmitter().inAccess);

    // 0 before the first byte, then one value per byte.
    ASSERT_EQ(st.window.progress.size(), 1u + EraseRun::TxBytes);
    const struct {
        int address;
        int value;
    } marks[] = {{0, 0}, {5, 0}, {6, 1}, {12, 2}, {63, 10}, {126, 19}, {127, 20}};
    EXPECT_EQ(st.window.progress.front(), 0);
    for (const auto& m : marks)
        EXPECT_EQ(st.window.progress[static_cast<std::size_t>(m.address) + 1], m.value) << m.address;

    EXPECT_EQ(st.window.result, "TX Erased");
    EXPECT_FALSE(st.window.failed);
    EXPECT_EQ(st.link.CommandFailed, 0);
    EXPECT_EQ(st.window.elapsed, console::elapsedText(static_cast<std::uint32_t>(st.clock.now() - start)));
    // Each acknowledged byte: 8 ms before the write, 32 ms to the poll, 20 ms pause.
    EXPECT_EQ(st.clock.now() - start, 8 + 50 + 128 * 60 + 8 + 50u);
}

TEST(EraseRun, ReceiverWordsAreWrittenZeroInOrderAndVerified)
{
    EraseStation st;
    st.link.CommandFailed = 1;
    st.run.eraseRx();

    std::vector<std::string> expected;
    for (int w = 0; w < EraseRun::RxWords; ++w)
        expected.push_back(line("04 %02X 00 00", w));
    EXPECT_EQ(st.sets({opcode::kEepromWrite}), expected);
    EXPECT_EQ(setsOf(st.rx, opcode::kEepromRead), EraseRun::RxWords);
    for (std::uint16_t w : st.rx.firmware().eeprom)
        EXPECT_EQ(w, 0x0000);

    ASSERT_EQ(st.window.progress.size(), 1u + EraseRun::RxWords);
    const struct {
        int word;
        int value;
    } marks[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {61, 19}, {62, 20}, {63, 20}};
    EXPECT_EQ(st.window.progress.front(), 0);
    for (const auto& m : marks)
        EXPECT_EQ(st.window.progress[static_cast<std::size_t>(m.word) + 1], m.value) << m.word;
    EXPECT_EQ(st.window.result, "RX Erased");
    EXPECT_FALSE(st.window.failed);
}

// A detection tick that takes its time between two words counts into the run.
TEST(EraseRun, ElapsedTimeInSecondsAndMilliseconds)
{
    EraseStation st;
    st.link.closeDevice(); // every word fails at once: 64 pauses of 20 ms
    platform::Timer slowTick;
    slowTick.setInterval(100);
    slowTick.setOnTimer([&slowTick] {
        slowTick.setEnabled(false);
        platform::sleepMs(1765);
    });
    slowTick.setEnabled(true);
    st.run.eraseRx();
    EXPECT_EQ(st.window.elapsed, "3.045");
}

TEST(EraseRun, UncheckedRunsDoNothing)
{
    for (EraseTarget target : {EraseTarget::Transmitter, EraseTarget::Receiver}) {
        EraseStation st;
        st.window.txArmed = st.window.rxArmed = false;
        target == EraseTarget::Transmitter ? st.run.eraseTx() : st.run.eraseRx();
        EXPECT_TRUE(st.rx.transcript().entries().empty());
        EXPECT_EQ(st.window.clears, 0);
        EXPECT_EQ(st.window.result, "Mouse PASS");
        EXPECT_EQ(st.clock.now(), 0u);
    }
}

// A run that could not erase never says it did; the transmitter run needs a
// receiver and ends at the first byte that could not be written.
TEST(EraseRun, FailuresAreShownAsFailures)
{
    struct Case {
        const char* name;
        EraseTarget target;
        std::function<void(EraseStation&)> fault;
        std::string result;
        int writes;            // write commands that reached the receiver
        int erasedBytes;       // transmitter bytes now 0xFF, from address 0
        std::uint64_t maxMs;   // the run's duration at most
    } cases[] = {
        {"no receiver", EraseTarget::Transmitter, [](EraseStation& s) { s.link.closeDevice(); },
         EraseRun::NoReceiverText, 0, 0, 0},
        {"transmitter off", EraseTarget::Transmitter, [](EraseStation& s) { s.rx.transmitter().powered = false; },
         "TX Erase Fail at byte 0", 25, 0, 60000},
        {"worn byte 37", EraseTarget::Transmitter, [](EraseStation& s) { s.rx.faults().deadTxEepromByte = 37; },
         "TX Erase Fail at byte 37", 37 + 25, 37, 60000},
        {"receiver words lost", EraseTarget::Receiver,
         [](EraseStation& s) { s.rx.faults().dropEepromWrites = sim::Countdown::always(opcode::kEepromWrite); },
         "RX Erase Fail", 64 * 5, 0, 60000},
        {"no receiver for the words", EraseTarget::Receiver, [](EraseStation& s) { s.link.closeDevice(); },
         "RX Erase Fail", 0, 0, 64 * 20},
    };
    for (const Case& c : cases) {
        EraseStation st;
        c.fault(st);
        c.target == EraseTarget::Transmitter ? st.run.eraseTx() : st.run.eraseRx();
        EXPECT_EQ(st.window.result, c.result) << c.name;
        EXPECT_TRUE(st.window.failed) << c.name;
        // A run refused before any command leaves no failed command behind.
        EXPECT_EQ(st.link.CommandFailed, c.result == EraseRun::NoReceiverText ? 0 : 1) << c.name;
        EXPECT_EQ(setsOf(st.rx, c.target == EraseTarget::Transmitter ? opcode::kRfEepromWrite : opcode::kEepromWrite),
                  c.writes)
            << c.name;
        int erased = 0;
        while (erased < 128 && st.rx.transmitter().eeprom[static_cast<std::size_t>(erased)] == 0xFF)
            ++erased;
        EXPECT_EQ(erased, c.erasedBytes) << c.name;
        EXPECT_LE(st.clock.now(), c.maxMs) << c.name;
        if (c.target == EraseTarget::Transmitter && c.writes > 0) {
            // Access is left however the run ended, and the time is shown.
            EXPECT_EQ(st.sets({opcode::kRfLeaveAccess}).size(), 1u) << c.name;
            EXPECT_EQ(st.sets({opcode::kRfEepromWrite, opcode::kRfEnterAccess, opcode::kRfLeaveAccess}).back(),
                      "2C AA 00 00")
                << c.name;
            EXPECT_FALSE(st.window.elapsed.empty()) << c.name;
        }
    }
}

// A byte whose first try did not arrive is written again, and once the byte is
// in place the run goes on as if the first try had: the failures of the tries
// before do not make the run a failure.
TEST(EraseRun, AByteWrittenOnALaterTryIsNoFailure)
{
    struct Case {
        const char* what;
        bool standard;
        std::function<void(EraseStation&, std::optional<testsupport::Later>&)> fault;
        int writes; // write commands that reached the receiver
    } cases[] = {
        // The lost write's pass saw the old byte, so that pass enters access and
        // writes once more before the run goes on.
        {"bind, the first write lost", false,
         [](EraseStation& s, std::optional<testsupport::Later>&) {
             s.rx.faults().dropTxEepromWrites = sim::Countdown::times(1, opcode::kRfEepromWrite);
         },
         130},
        // Its polls fail and their read-backs over RF fail too, until the
        // transmitter is back and a later attempt is acknowledged.
        {"standard, the transmitter off at byte 2 for a second", true,
         [](EraseStation& s, std::optional<testsupport::Later>& later) {
             s.rx.faults().txOffBeforeSet = {3, opcode::kRfEepromWrite};
             later.emplace(1000, [&s] { s.rx.transmitter().powered = true; });
         },
         129},
        {"standard, the first write's send refused", true,
         [](EraseStation& s, std::optional<testsupport::Later>&) {
             s.rx.faults().failSets = sim::Countdown::times(1, opcode::kRfEepromWrite);
         },
         129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EraseStation st(c.standard ? devicelink::kStandardBuild : devicelink::kBindBuild,
                        c.standard ? console::StandardErase : console::BindErase);
        std::optional<testsupport::Later> later;
        c.fault(st, later);
        st.run.eraseTx();
        EXPECT_EQ(setsOf(st.rx, opcode::kRfEepromWrite), c.writes);
        for (std::size_t a = 0; a < 128; ++a)
            ASSERT_EQ(st.rx.transmitter().eeprom[a], 0xFF) << a;
        EXPECT_EQ(st.window.result, "TX Erased");
        EXPECT_FALSE(st.window.failed);
        EXPECT_EQ(st.link.CommandFailed, 0);
    }
}

// The run processes messages, so its button can be clicked again meanwhile.
TEST(EraseRun, AClickDuringARunIsIgnored)
{
    EraseStation st;
    st.window.beforeByte = [&st](int address) {
        if (address == 10) {
            st.run.eraseTx();
            st.run.eraseRx();
        }
    };
    st.run.eraseTx();
    EXPECT_EQ(setsOf(st.rx, opcode::kRfEepromWrite), 128);
    EXPECT_EQ(setsOf(st.rx, opcode::kEepromWrite), 0);
    EXPECT_EQ(st.window.clears, 1);
    EXPECT_FALSE(st.run.running());
}

// A run whose receiver is pulled out (or hangs) in the middle ends as soon as
// the write in hand has failed, in either build: no pass, byte, word or leave
// access more, and its end says where it stopped. Without the end the bind
// build's transmitter byte would spend its 25 passes and the standard build's
// run would go on through all 128 bytes.
TEST(EraseRun, AReceiverThatGoesEndsTheRunAtOnce)
{
    using Fault = std::function<void(sim::SimulatedReceiver&)>;
    const Fault unplug = [](sim::SimulatedReceiver& rx) { rx.unplug(); };
    const Fault hang = [](sim::SimulatedReceiver& rx) { rx.faults().hangTransfers = sim::Countdown::always(); };
    struct Case {
        const char* what;
        bool standard;
        EraseTarget target;
        std::uint32_t atMs;
        Fault fault;
        std::uint64_t withinMs; // from the fault to the run's end
    } cases[] = {
        {"bind, TX, pulled out early", false, EraseTarget::Transmitter, 130, unplug, 1000},
        {"bind, TX, pulled out late", false, EraseTarget::Transmitter, 7000, unplug, 1000},
        {"bind, RX, pulled out", false, EraseTarget::Receiver, 700, unplug, 200},
        {"standard, TX, pulled out", true, EraseTarget::Transmitter, 2000, unplug, 1000},
        {"standard, RX, pulled out", true, EraseTarget::Receiver, 700, unplug, 200},
        {"bind, TX, hung", false, EraseTarget::Transmitter, 2000, hang, 6000},
        {"standard, RX, hung", true, EraseTarget::Receiver, 700, hang, 5200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EraseStation st(c.standard ? devicelink::kStandardBuild : devicelink::kBindBuild,
                        c.standard ? console::StandardErase : console::BindErase);
        std::uint64_t faultAt = 0;
        std::size_t sentBefore = 0;
        testsupport::Later fault(c.atMs, [&] {
            faultAt = st.clock.now();
            sentBefore = st.rx.transcript().entries().size();
            c.fault(st.rx);
        });
        const bool tx = c.target == EraseTarget::Transmitter;
        tx ? st.run.eraseTx() : st.run.eraseRx();

        ASSERT_GT(faultAt, 0u) << "the run ended before the fault";
        EXPECT_LE(st.clock.now() - faultAt, c.withinMs);
        EXPECT_TRUE(st.window.failed);
        const std::string prefix = tx ? "TX Erase Fail, byte " : "RX Erase Fail, word ";
        ASSERT_EQ(st.window.result.rfind(prefix, 0), 0u) << st.window.result;
        ASSERT_TRUE(st.window.result.ends_with(": no RX")) << st.window.result;
        const int stoppedAt = std::stoi(st.window.result.substr(prefix.size()));
        EXPECT_EQ(st.window.result, EraseRun::receiverLostAt(c.target, stoppedAt));
        EXPECT_FALSE(st.window.elapsed.empty());
        // Everything before the address named is erased.
        for (int a = 0; a < stoppedAt; ++a) {
            if (tx) {
                ASSERT_EQ(st.rx.transmitter().eeprom[static_cast<std::size_t>(a)], 0xFF) << a;
            } else {
                ASSERT_EQ(st.rx.firmware().eeprom[static_cast<std::size_t>(a)], c.standard ? 0xFFFF : 0x0000) << a;
            }
        }
        // Nothing reached a receiver after the fault but the hung transfer itself.
        const auto& entries = st.rx.transcript().entries();
        for (std::size_t i = sentBefore; i < entries.size(); ++i)
            EXPECT_FALSE(entries[i].ok) << sim::Transcript::line(entries[i]);
        EXPECT_EQ(st.link.CommandFailed, 1);
        EXPECT_FALSE(st.run.running());
    }
}

} // namespace
