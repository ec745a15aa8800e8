#pragma once
// The bind build's production run, Set TX and a mouse bind, on a station that
// shows nothing, and the floor the protocol prescribes for it: the shortest run
// the protocol allows for the product, worked out here from the protocol's own
// rules and the product's settings (never from the waits our code asks for), so
// that an extra wait, retry or tick of ours shows.

#include "bench/ConnectedLink.h"
#include "console/EngineeringCommands.h"
#include "console/ProductionRun.h"
#include "console/ProductionWindow.h"
#include "console/RunTexts.h"
#include "console/RxStaging.h"
#include "console/SetTxRun.h"
#include "console/SoftBind.h"
#include "devicelink/Opcodes.h"
#include "platform/Clock.h"
#include "sim/SimulatedReceiver.h"

#include <algorithm>
#include <string>

namespace bench::bindrun {

// A window that shows nothing: only what the runs read from it.
class QuietWindow : public console::ProductionWindow {
public:
    QuietWindow(devicelink::DeviceLink& link, platform::Timer& timer, console::ProductSettings settings)
        : link_(link), timer_(timer), settings_(std::move(settings))
    {
    }

    std::uint8_t mouseResult = 0;

    void resetDeviceUi() override { timer_.setEnabled(false); }
    std::optional<std::array<std::uint8_t, 7>> probeLink() override
    {
        return console::specialCommand(link_, devicelink::kSpecialBindingStatus);
    }
    void showBindPicture(console::BindPicture) override {}
    void setBindCaptions(std::uint8_t, std::uint8_t) override {}
    bool bindOnlyMode() override { return false; }
    void showResult(console::ResultLabel label, std::uint8_t key, std::uint32_t) override
    {
        if (label == console::ResultLabel::Mouse)
            mouseResult = key;
    }
    void clearRunFields() override { mouseResult = 0; }
    void setDetectionEnabled(bool) override {}
    bool keyboardBindChecked() override { return false; }
    bool keyboardMouseProduct() override { return false; }
    void showElapsed(const std::string&) override {}
    void showFailure(console::ResultLabel, const std::string&) override {}
    console::ProductSettings productSettings() override { return settings_; }
    void runSelfCpiHandlers() override {}
    void showReceiverType(bool) override {}
    void showIdBytes(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void clearVidPidFields() override {}
    void reloadParameters() override { console::reloadParameter(link_); }

private:
    devicelink::DeviceLink& link_;
    platform::Timer& timer_;
    console::ProductSettings settings_;
};

// A connected station configuring the given product; made after the clock it
// runs on is installed. run() does one Go and says whether the mouse passed.
class QuietStation {
public:
    explicit QuietStation(const console::ProductSettings& settings) : window_(link_, tmrSoftBind_, settings)
    {
        tmrSoftBind_.setEnabled(false);
        tmrSoftBind_.setInterval(console::SoftBind::TickIntervalMs);
        tmrSoftBind_.setOnTimer([this] { softBind_.tick(); });
    }
    ~QuietStation() { tmrSoftBind_.setEnabled(false); }
    QuietStation(const QuietStation&) = delete;
    QuietStation& operator=(const QuietStation&) = delete;

    bool run()
    {
        go_.run();
        return device.connected && link_.CommandFailed == 0 && window_.mouseResult == console::textkey::MousePass;
    }

    ConnectedLink device{devicelink::kBindBuild};

private:
    devicelink::DeviceLink& link_ = device.link;
    platform::Timer tmrSoftBind_;
    int softBindTick_ = 0;
    std::uint8_t savedMouseId_ = 0;
    std::uint8_t savedKeyboardId_ = 0;
    console::EepromImage image_;
    QuietWindow window_;
    console::RxStaging staging_{image_, link_};
    console::SoftBind softBind_{link_, window_, tmrSoftBind_, softBindTick_, savedMouseId_, savedKeyboardId_};
    console::SetTxRun setTx_{link_, staging_, window_};
    console::ProductionRun go_{softBind_, setTx_, window_};
};

// The protocol's own numbers, written out here so that a change of ours to the
// constants in the code shows as a change of the ratio.
inline constexpr double kExchangeMs = 16;      // between the set and the get of an answered command
inline constexpr double kReadBackDelayMs = 20; // a word write to its read-back
inline constexpr double kReloadPauseMs = 50;   // after each of the two reloads
inline constexpr double kWaitStepMs = 100;     // Go's wait loop: its longest sleep, then the messages
inline constexpr double kTickMs = 1000;        // the bind tick's interval
inline constexpr int kMaxNameCharacters = 46;

// Receiver words Set TX writes for the product, word by word as the receiver's
// EEPROM map stages them: the custom keys 3..6 (two words a key with a
// selection), power-on bind 7, the Fn words 8..14 and 54 (written as 0 when Fn is
// off), vendor and product ID 15..18 (0 when none is typed), the name's length 19
// and its characters two a word from 20 (only the length, 0, for a blank name),
// receiver type 56, sleep and wake-up periods 57 and 58.
inline int wordsWritten(const console::ProductSettings& s)
{
    const int customKeys = (s.customKey1Index >= 0 ? 2 : 0) + (s.customKey2Index >= 0 ? 2 : 0);
    const bool blankName = s.productName.find_first_not_of(" \t") == std::string::npos;
    const int nameChars = std::min<int>(static_cast<int>(s.productName.size()), kMaxNameCharacters);
    const int nameWords = blankName ? 0 : (nameChars + 1) / 2;
    return customKeys + 1 + 8 + 4 + 1 + nameWords + 1 + 2;
}

// Set TX: the four parameter words, the custom-key updates and the two reloads
// are sent without an answer and cost no exchange pause; every word written costs
// its read-back delay and one exchange; then the two reload pauses.
inline double setTxFloorMs(const console::ProductSettings& s)
{
    return wordsWritten(s) * (kReadBackDelayMs + kExchangeMs) + 2 * kReloadPauseMs;
}

// From the start of the bind to the end of the tick that decides it: the start's
// status pair, then the bind command and the timer, whose ticks fall due every
// 1000 ms from there. The transmitter completes the bind bindDurationMs after
// the command; a tick decides when its status pair, asked at or after that,
// agrees on the new mouse ID and its link probe finds the link up (a tick that
// starts just before sees the old ID first and needs a second pair). A tick
// runs at the earliest when it falls due (Go's wait sleeps until then at the
// most; a late wake-up only delays it). So the deciding tick starts at the
// earliest once it has fallen due and the bind is complete. For a bind that
// completes on a due time, as the simulated transmitter's 3 s do, that is the
// first tick due after the bind, met when it falls due.
inline double bindFloorMs(double bindDurationMs)
{
    constexpr double statusPair = 2 * kExchangeMs;
    constexpr double tick = statusPair + kExchangeMs; // status pair and one link probe
    return statusPair + std::max(kTickMs, bindDurationMs) + tick;
}

// The shortest run the protocol allows for the product on the simulated
// transmitter, which binds bindDurationMs after the bind command.
inline double runFloorMs(const console::ProductSettings& s, double bindDurationMs)
{
    return setTxFloorMs(s) + bindFloorMs(bindDurationMs);
}

} // namespace bench::bindrun
