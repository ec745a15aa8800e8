/*
 * Drives StdProductionRun, the Go press, on a StdStation fixture whose simulated link, window and
 * run state are read back after each run. GoStation hands the run two callbacks: one records each
 * verdict handed to the loader, the other counts starts of the sibling tool. The cases follow a
 * run from the device check through the result, the elapsed time shown, forgetting the receiver
 * and closing in loader mode, then a refused start, and numbering that must not repeat across
 * simulated program restarts.
 */
#include "StdRunFixture.h"

#include "console/ComponentText.h"

#include <gtest/gtest.h>

using namespace stdtest;

namespace {

struct GoStation : StdStation {
    std::vector<bool> verdicts; // handed to the loader
    int siblingStarts = 0;
    bool loaderPresent = true;
    // Declared after verdicts, siblingStarts and loaderPresent, so those exist before the
    // callbacks can reach them through this; link, setTx, window and state come from the
    // StdStation base, built earlier.
    console_std::StdProductionRun go{link, setTx, window, state,
                                     {[this](bool passed) {
                                          verdicts.push_back(passed);
                                          // The verdict callback answers with loaderPresent, which
                                          // every test here leaves true.
                                          return loaderPresent;
                                      },
                                      [this] {
                                          ++siblingStarts;
                                          // Every sibling-tool start is reported as successful.
                                          return true;
                                      }}};
};

TEST(StdGo, DeviceNotReadySendsNothingAndNamesTheLampsThatAreOff)
{
    struct Case {
        bool tx, rx;
        const char* message;
    };
    // One lamp off names only that device and both off names both, TX before RX, each line ending
    // in CR LF.
    const Case cases[] = {
        {false, true, "Please Check Device:\r\n* Mouse TX\r\n"},
        {true, false, "Please Check Device:\r\n* Mouse RX\r\n"},
        {false, false, "Please Check Device:\r\n* Mouse TX\r\n* Mouse RX\r\n"},
    };
    for (const Case& c : cases) {
        GoStation st;
        st.window.txLed = c.tx;
        st.window.rxLed = c.rx;
        st.go.run();
        EXPECT_EQ(st.window.dialog, c.message);
        // An empty transcript means nothing at all reached the receiver.
        EXPECT_TRUE(st.rx.transcript().entries().empty());
        // Detection's wait and the link poll go on, so a receiver plugged in or
        // a transmitter switched on lights its lamp on time, Go pressed or not.
        EXPECT_EQ(st.window.detectionSwitches, 0);
        EXPECT_FALSE(st.window.linkPollHold);
        EXPECT_TRUE(st.window.linkPolling);
        EXPECT_FALSE(st.window.unitDone);
        EXPECT_TRUE(st.window.goEnabled);
        EXPECT_EQ(st.window.resets, 0);
    }
}

TEST(StdGo, ARunShowsItsTimeForgetsTheReceiverAndHandsOverTheVerdict)
{
    struct Case {
        const char* what;
        bool loaderMode;
        bool pass;
        bool callZeph;
        int siblingStarts;
        std::uint64_t pauseAfterMs; // after the run ends, before the window closes
    };
    // Only line mode with PASS and the sibling tool on starts it once; a FAIL or loader mode
    // starts it never, even with callZeph on.
    const Case cases[] = {
        {"line mode, PASS, sibling tool on", false, true, true, 1, 0},
        {"line mode, FAIL, sibling tool on", false, false, true, 0, 0},
        {"loader mode, PASS, sibling tool off", true, true, false, 0, 0},
        {"loader mode, FAIL", true, false, true, 0, 2000},
    };
    for (const Case& c : cases) {
        GoStation st;
        st.state.LoaderMode = c.loaderMode;
        st.window.settings.callZeph = c.callZeph;
        // Ten unanswered link checks make the run fail.
        if (!c.pass)
            st.window.silentLinkChecks = 10;
        std::uint64_t closedAt = 0;
        const std::uint64_t start = st.clock.now();
        std::uint64_t elapsedMs = 0;
        st.window.closes = 0;
        st.go.run();
        closedAt = st.clock.now();
        // The shown time is the run's on the tick count.
        const std::string shown = st.window.elapsed;
        ASSERT_FALSE(shown.empty()) << c.what;
        // The shown time is seconds with three decimals: "3.045" gives 3045.0, and the added 0.5
        // before truncation absorbs stod's rounding error.
        elapsedMs = static_cast<std::uint64_t>(std::stod(shown) * 1000 + 0.5);
        // The loader-mode FAIL case waits 2000 ms after the run before the window closes, so the
        // clock then moves on by elapsed plus 2000.
        EXPECT_EQ(elapsedMs + c.pauseAfterMs, closedAt - start) << c.what;

        EXPECT_EQ(st.window.result.text, c.pass ? "PASS" : "FAIL") << c.what;
        EXPECT_EQ(st.siblingStarts, c.siblingStarts) << c.what;
        // A verdict is handed over only in loader mode, exactly one per run.
        EXPECT_EQ(st.verdicts, c.loaderMode ? std::vector<bool>{c.pass} : std::vector<bool>{}) << c.what;
        EXPECT_EQ(st.window.closes, c.loaderMode ? 1 : 0) << c.what;
        EXPECT_FALSE(st.window.settingsLeft) << c.what;
        // The receiver is forgotten: nothing more is sent until the next one connects.
        EXPECT_EQ(st.link.CurrentVidPid, devicelink::VidPid{}) << c.what;
        EXPECT_EQ(st.link.DeviceHandle, -1) << c.what;
        EXPECT_EQ(st.window.resets, 1) << c.what;
        EXPECT_TRUE(st.window.unitDone) << c.what;
        EXPECT_TRUE(st.window.linkPollHold) << c.what;
        EXPECT_TRUE(st.window.detection) << c.what;
        EXPECT_FALSE(st.window.linkPolling) << c.what;
        EXPECT_FALSE(st.window.goEnabled) << c.what;
    }
}

// A unit refused before anything was sent to it keeps its receiver at the
// window: lamps, link poll and Go as they were, and once the cause is mended Go
// runs it. In loader mode the program hands over FAIL and ends, as after any run.
TEST(StdGo, ARefusedUnitKeepsItsReceiverAndRunsOnceTheCauseIsMended)
{
    for (const bool loaderMode : {false, true}) {
        SCOPED_TRACE(loaderMode ? "loader mode" : "line mode");
        GoStation st;
        st.state.LoaderMode = loaderMode;
        // Only the vendor ID is set and the product ID is left out, which refuses the start before
        // anything is sent.
        st.window.settings.vendorId = 0x1BCF; // a half-typed pair
        st.go.run();
        EXPECT_EQ(st.window.result.text, "FAIL");
        EXPECT_TRUE(st.sets().empty());
        // Line mode reports one refusal; loader mode reports none and hands over FAIL by closing.
        EXPECT_EQ(st.window.refusals.size(), loaderMode ? 0u : 1u);
        EXPECT_EQ(st.window.closes, loaderMode ? 1 : 0);
        EXPECT_EQ(st.window.settingsLeft, loaderMode) << "a refused start leaves the settings file as it was";
        // In loader mode the program ends, so no receiver handle remains and the line-mode checks
        // below do not apply.
        if (loaderMode) {
            EXPECT_EQ(st.link.DeviceHandle, -1);
            continue;
        }
        EXPECT_NE(st.link.DeviceHandle, -1);
        EXPECT_EQ(st.link.CurrentVidPid, (devicelink::VidPid{sim::kReceiverVendorId, sim::kReceiverProductId}));
        EXPECT_EQ(st.window.resets, 0);
        EXPECT_FALSE(st.window.unitDone);
        EXPECT_FALSE(st.window.linkPollHold);
        EXPECT_TRUE(st.window.linkPolling);
        EXPECT_TRUE(st.window.detection);
        EXPECT_TRUE(st.window.goEnabled);

        // Completing the pair lets the second Go run on the same receiver; the refusal count stays
        // at 1 and the window resets once.
        st.window.settings.productId = 0x0600;
        st.go.run();
        EXPECT_EQ(st.window.result.text, "PASS");
        EXPECT_EQ(st.window.refusals.size(), 1u);
        EXPECT_EQ(st.window.resets, 1);
    }
}

TEST(StdGo, ElapsedTimeText)
{
    struct Case {
        std::uint32_t ms;
        const char* text;
    };
    // The text always shows three decimals: 500 ms gives "0.500" and 12007 ms gives "12.007".
    for (const Case c : {Case{3045, "3.045"}, Case{500, "0.500"}, Case{12007, "12.007"}})
        EXPECT_EQ(console::elapsedText(c.ms), c.text);
}

// Store the generators as the settings writer does and read them back as a new
// program start does.
void restart(OwnedGenerators& g, console_std::SerialPanel& panel)
{
    // Both classes are registered before any component text is read back into objects.
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    // Each RFID generator's next value becomes its start value, unless it has none, so a restarted
    // generator carries on instead of starting over.
    for (TProdRFID* r : {g.rxRfid.get(), g.txRfid.get()}) {
        const int next = r->NextRFID();
        if (next != TProdRFID::NoRFID)
            r->SetIncInitRFID(next);
    }
    // Each generator goes through its component text and back; a null result fails the test.
    const auto sn = [](std::unique_ptr<TProdSN>& p) {
        p = console::TextToComponent<TProdSN>(console::ComponentToText(*p));
        ASSERT_TRUE(p);
    };
    const auto rfid = [](std::unique_ptr<TProdRFID>& p) {
        p = console::TextToComponent<TProdRFID>(console::ComponentToText(*p));
        ASSERT_TRUE(p);
    };
    sn(g.rxSerial);
    sn(g.txSerial);
    rfid(g.rxRfid);
    rfid(g.txRfid);
    // The old generators were destroyed by the reassignments above, so the panel is rebuilt and
    // pointed at the new ones before it shows its settings.
    panel = console_std::SerialPanel{};
    panel.setGenerators(g.view());
    panel.showSettings();
}

TEST(StdGo, RestartingHandsOutNoSerialNumberOrRfidAgain)
{
    StdStation st;
    console_std::SerialPanel panel;
    panel.setGenerators(st.gens.view());
    panel.showSettings();

    std::vector<std::string> serials;
    std::vector<std::string> rfids;
    // Three program starts of two units each: six units, giving 12 serial numbers and 12 RFIDs.
    for (int start = 0; start < 3; ++start) {
        for (int unit = 0; unit < 2; ++unit) {
            // The window's view is refreshed before each unit, because restart replaces the
            // generators it pointed at.
            st.window.gens = st.gens.view();
            st.setTx.run();
            ASSERT_EQ(st.state.RunPassed, 1);
            // Serials alternate transmitter then receiver, and RFIDs alternate receiver (dongle)
            // then transmitter, so even and odd indexes each hold one side.
            serials.push_back(st.window.txSerial);
            serials.push_back(st.window.rxSerial);
            rfids.push_back(st.window.dongle);
            char tx[8];
            // The transmitter RFID is written as six upper-case hex digits, the same form as the
            // dongle text: 0x300101 gives "300101".
            std::snprintf(tx, sizeof tx, "%06X", st.setTx.rfidPair()->tx);
            rfids.push_back(tx);
        }
        restart(st.gens, panel);
    }
    // Receiver and transmitter numbers come from generators of their own, so
    // compare each side with itself.
    for (std::size_t side = 0; side < 2; ++side) {
        std::vector<std::string> s, r;
        for (std::size_t i = side; i < serials.size(); i += 2) {
            s.push_back(serials[i]);
            r.push_back(rfids[i]);
        }
        std::vector<std::string> sortedS = s, sortedR = r;
        std::sort(sortedS.begin(), sortedS.end());
        std::sort(sortedR.begin(), sortedR.end());
        // After sorting, any repeat sits next to its twin, so adjacent_find reaching the end means
        // no number was handed out twice.
        EXPECT_EQ(std::adjacent_find(sortedS.begin(), sortedS.end()), sortedS.end()) << testing::PrintToString(s);
        EXPECT_EQ(std::adjacent_find(sortedR.begin(), sortedR.end()), sortedR.end()) << testing::PrintToString(r);
    }
    // Passing units get consecutive RFIDs.
    EXPECT_EQ(rfids[0], "300101");
    EXPECT_EQ(rfids[2], "300102");
    EXPECT_EQ(rfids[4], "300103");
}

} // namespace
