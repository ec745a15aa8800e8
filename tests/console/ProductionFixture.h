/*
 * Assembles a production station for tests. Station inherits the link, the simulated receiver rx
 * and the virtual clock from ConnectedLink, owns the soft-bind timer and the state SoftBind works
 * on, and wires FakeWindow, RxStaging, SoftBind, SetTxRun and ProductionRun to them. FakeWindow
 * implements ProductionWindow with public fields: a test sets the control fields before Go and
 * afterwards reads what the run showed. Results are stored as English text through textOf, so
 * tests compare them with the Label constants.
 */
#pragma once
// A station on the simulator and virtual time: the soft bind, Set TX and Go wired
// to a window made of plain fields, as the main window wires them to its controls.

#include "../devicelink/LinkFixture.h"
#include "console/EngineeringCommands.h"
#include "console/ProductionRun.h"
#include "console/RunTexts.h"
#include "console/RxStaging.h"
#include "console/SetTxRun.h"
#include "console/SoftBind.h"
#include "platform/Clock.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Label {
    std::string text;
    std::uint32_t colour = 0;
    // Defaulted equality compares text and colour, so EXPECT_EQ works on labels; Label{} stands
    // for a label never shown.
    friend bool operator==(const Label&, const Label&) = default;
};

inline std::string textOf(std::uint8_t key)
{
    static const std::map<std::uint8_t, std::string> english = {
        {console::textkey::Connect, "Connect"},
        {console::textkey::Connecting, "Connecting..."},
        {console::textkey::ConnectFail, "Connect Fail"},
        {console::textkey::SettingAndConnecting, "Setting and Connecting..."},
        {console::textkey::SettingAndConnect, "Setting and Connect"},
        {console::textkey::MousePass, "Mouse PASS"},
        {console::textkey::KeyboardPass, "Keyboard PASS"},
        {console::textkey::PressMouseBindKeys, "Press L M R Keys Bind"},
        {console::textkey::PressKeyboardBindKeys, "Press Esc 1 + Keys Bind"},
    };
    // at() throws std::out_of_range for an unlisted key, so a caption or result with an unexpected
    // key fails the test instead of showing empty text.
    return english.at(key);
}

inline const Label MousePass{"Mouse PASS", console::labelcolour::Pass};
inline const Label KeyboardPass{"Keyboard PASS", console::labelcolour::Pass};
inline const Label ConnectFail{"Connect Fail", console::labelcolour::Fail};
inline const Label MousePrompt{"Press L M R Keys Bind", console::labelcolour::Pass};
inline const Label KeyboardPrompt{"Press Esc 1 + Keys Bind", console::labelcolour::Pass};

// The settings a factory would typically load.
inline console::ProductSettings typicalSettings()
{
    console::ProductSettings s;
    s.parameters.powerSaving = console::PowerSaving::WakeByButtons;
    s.parameters.softIss = true;
    s.parameters.stageCount = 3;
    s.parameters.defaultLevel = console::CpiLevel::MidLow;
    s.parameters.batteryIndex = 1;
    s.parameters.dcdc = console::DcDc::Default;
    s.mouseOnly = true;
    s.customKey1Index = 7;
    s.customKey2Index = 8;
    s.powerOnBind = true;
    s.productName = "Mouse";
    s.sleepPeriod = 56;
    s.wakeupPeriod = 15;
    return s;
}

class FakeWindow : public console::ProductionWindow {
public:
    FakeWindow(devicelink::DeviceLink& link, platform::Timer& softBindTimer)
        : link_(link), timer_(softBindTimer)
    {
    }

    // Controls.
    bool bindOnly = false;
    bool keyboardBind = false;
    bool kbdMse = false;
    // runSelfCpiHandlers and clearVidPidFields write into this copy, and productSettings hands it
    // out by value, so a run sees their changes.
    console::ProductSettings settings = typicalSettings();
    // What the sensor and CPI handlers compute when Set TX asks them.
    std::array<std::uint8_t, 5> selfCpiResult{0x10, 0x20, 0x30, 0x40, 0x06};

    // What the window shows.
    std::map<console::ResultLabel, Label> results;
    console::BindPicture picture = console::BindPicture::Connected;
    std::string softBindCaption = "Connect";
    std::string goCaption = "Setting and Connect";
    std::string elapsed;
    // Holds the last answer to the binding-status command; a probe that fails leaves it as it was.
    std::array<std::uint8_t, 7> sc04{};
    bool keyboardBindVisible = false;
    std::array<std::uint8_t, 4> idBytes{};
    bool vidPidCleared = false;
    bool detectionEnabled = true;
    int detectionSwitches = 0;
    int resets = 0;
    int selfCpiRuns = 0;

    Label result(console::ResultLabel label) const
    {
        const auto it = results.find(label);
        // A label never shown yields empty text with colour 0.
        return it == results.end() ? Label{} : it->second;
    }

    // The last run's result and time stay: they say how the run ended.
    void resetDeviceUi() override
    {
        ++resets;
        // Stops the soft-bind timer shared with Station, so no tick runs for a device that has
        // been forgotten.
        timer_.setEnabled(false);
        picture = console::BindPicture::NoDevice;
        softBindCaption = "Connect";
    }
    std::optional<std::array<std::uint8_t, 7>> probeLink() override
    {
        auto answer = console::specialCommand(link_, devicelink::kSpecialBindingStatus);
        if (answer)
            sc04 = *answer;
        return answer;
    }
    void showBindPicture(console::BindPicture p) override { picture = p; }
    void setBindCaptions(std::uint8_t softBindKey, std::uint8_t goKey) override
    {
        softBindCaption = textOf(softBindKey);
        goCaption = textOf(goKey);
    }
    bool bindOnlyMode() override { return bindOnly; }
    void showResult(console::ResultLabel label, std::uint8_t key, std::uint32_t colour) override
    {
        results[label] = {textOf(key), colour};
    }
    void clearRunFields() override
    {
        results.clear();
        elapsed.clear();
    }
    void setDetectionEnabled(bool on) override
    {
        detectionEnabled = on;
        ++detectionSwitches;
    }
    bool keyboardBindChecked() override { return keyboardBind; }
    bool keyboardMouseProduct() override { return kbdMse; }
    void showElapsed(const std::string& text) override { elapsed = text; }
    void showFailure(console::ResultLabel label, const std::string& text) override
    {
        results[label] = {text, console::labelcolour::Fail};
    }
    console::ProductSettings productSettings() override { return settings; }
    // Stands in for the sensor and CPI handlers: copies selfCpiResult into the four CPI levels and
    // the double-count flags, and counts the calls.
    void runSelfCpiHandlers() override
    {
        ++selfCpiRuns;
        auto& p = settings.parameters;
        p.cpiLow = selfCpiResult[0];
        p.cpiMid = selfCpiResult[1];
        p.cpiHigh = selfCpiResult[2];
        p.cpiUltraHigh = selfCpiResult[3];
        p.doubleCountFlags = selfCpiResult[4];
    }
    // The keyboard bind check box is visible only for a receiver that is not mouse-only.
    void showReceiverType(bool mouseOnly) override { keyboardBindVisible = !mouseOnly; }
    void showIdBytes(std::uint8_t vh, std::uint8_t vl, std::uint8_t ph, std::uint8_t pl) override
    {
        idBytes = {vh, vl, ph, pl};
    }
    void clearVidPidFields() override
    {
        vidPidCleared = true;
        settings.vendorId = 0;
        settings.productId = 0;
    }
    void reloadParameters() override { console::reloadParameter(link_); }

private:
    devicelink::DeviceLink& link_;
    platform::Timer& timer_;
};

class Station : public ConnectedLink {
public:
    Station()
    {
        // The timer starts disabled; each firing forwards to softBind.tick(), and the lambda only
        // runs after construction, once softBind exists.
        tmrSoftBind.setEnabled(false);
        tmrSoftBind.setInterval(console::SoftBind::TickIntervalMs);
        tmrSoftBind.setOnTimer([this] { softBind.tick(); });
    }

    // Runs the message loop until the bind has ended (or a limit, a failure).
    bool runBind(std::uint64_t limitMs = 30000)
    {
        // The limit is in virtual time, counted by the station's clock.
        return clock.runUntil([this] { return !softBind.running(); }, limitMs);
    }

    // Opcode and operands (bytes 1..4) of every set, in order.
    std::vector<std::string> sets() { return testsupport::setOperands(rx); }

    platform::Timer tmrSoftBind;
    int SoftBindTick = 0;
    std::uint8_t SavedMouseId = 0;
    std::uint8_t SavedKeyboardId = 0;
    console::EepromImage RxEepromImage;
    // Members are initialised in declaration order, so each object below takes references only to
    // objects declared above it; link comes from the ConnectedLink base.
    FakeWindow window{link, tmrSoftBind};
    console::RxStaging staging{RxEepromImage, link};
    // Receives the tick counter and saved IDs declared above, which must be constructed first.
    console::SoftBind softBind{link, window, tmrSoftBind, SoftBindTick, SavedMouseId, SavedKeyboardId};
    console::SetTxRun setTx{link, staging, window};
    // Go drives both the soft bind and Set TX, so it is declared last.
    console::ProductionRun go{softBind, setTx, window};
};

} // namespace testsupport
