#pragma once
// Set TX of the standard build: stage the transmitter image (options, serial
// number, RFID pair) and the receiver image, write the first over RF byte by byte
// and the second word by word with verification, check that the transmitter still
// answers over the new link, wait for a keyboard bind where the product asks for
// one, and decide PASS or FAIL. The unit's numbers are stored (NumberingStore)
// before any of them is written to a device, and the serial numbers stored as
// used before PASS is shown; a unit whose numbers cannot be stored fails. The
// serial-number generators move on only after a PASS.

#include "console_std/NumberingStore.h"
#include "console_std/RfidPair.h"
#include "console_std/StdEepromImages.h"
#include "console_std/StdOptionStaging.h"
#include "console_std/StdSetTxRunWindow.h"
#include "devicelink/DeviceLink.h"

#include <QDateTime>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace console_std {

// Program-wide state of the standard console that the run reads and sets.
struct StdRunState {
    int SettingsPhase = settingsphase::Idle;
    std::uint32_t SensorOptionCode = SensorOptionUndetermined;
    std::uint8_t RunPassed = 0;
    int KeyboardBindMode = 0;
    bool LogSwitch = false;
    bool LoaderMode = false;
};

namespace runtext {
inline constexpr const char* Move = "Move";
inline constexpr const char* Wait = "Wait";
inline constexpr const char* Pass = "PASS";
inline constexpr const char* Fail = "FAIL";
} // namespace runtext

namespace runcolour {
inline constexpr std::uint32_t Pass = 0xFF0000;   // blue
inline constexpr std::uint32_t Fail = 0x0000FF;   // red
inline constexpr std::uint32_t Prompt = 0x00FF00; // lime green: "Move", "Wait"
} // namespace runcolour

class StdSetTxRun {
public:
    static constexpr std::uint32_t AccessSettleMs = 50;
    static constexpr std::uint32_t ReloadPauseMs = 50;
    static constexpr std::uint32_t RfPowerResetPauseMs = 20;
    static constexpr std::uint32_t BindWaitStepMs = 100;
    static constexpr int LinkChecks = 10;
    static constexpr int ProgressMax = 20;

    StdSetTxRun(devicelink::DeviceLink& link, StdEepromImages& images, StdOptionStaging& options,
                StdSetTxRunWindow& window, StdRunState& state, NumberingStore& numbering);

    // btnSetTXClick; the verdict is in RunPassed.
    void run();

    // Why the last run was refused or failed for a reason of the program's own
    // (a used-up range, a half vendor/product ID, a numbering record that cannot
    // be read, numbers that could not be stored), or nothing.
    const std::optional<std::string>& refusal() const { return refusal_; }
    // The last run refused its unit before anything was sent to it: the unit
    // can be run as it is once the cause is mended.
    bool refusedBeforeSending() const { return refusedBeforeSending_; }
    // The RFID pair of the last run that drew one.
    const std::optional<RfidPair>& rfidPair() const { return pair_; }

    // Where the result log's "Log" folder lies (the current directory) and what
    // the time is; tests set their own.
    void setLogDirectory(std::filesystem::path dir) { logDirectory_ = std::move(dir); }
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

private:
    struct Numbers; // what this unit takes from the generators
    bool admit(const StdProductSettings& s, const Generators& g, Numbers& n);
    bool configure(const StdProductSettings& s, Numbers& n);
    bool claimNumbers(const Generators& g, Numbers& n);
    void stageTransmitterSerial(const Numbers& n);
    void stageRfidPair(Numbers& n);
    void flushTransmitter();
    bool stageReceiver(const StdProductSettings& s, const Numbers& n);
    void flushReceiver();
    bool linkCheck();
    bool keyboardBind();
    // False when the numbers could not be stored: the unit then fails.
    bool pass(const StdProductSettings& s, const Generators& g, const Numbers& n);
    bool refuse(const std::string& why);
    bool failed() const { return link_.CommandFailed != 0; }

    devicelink::DeviceLink& link_;
    StdEepromImages& images_;
    StdOptionStaging& options_;
    StdSetTxRunWindow& window_;
    StdRunState& state_;
    NumberingStore& numbering_;
    std::optional<std::string> refusal_;
    bool refusedBeforeSending_ = false;
    std::optional<RfidPair> pair_;
    std::filesystem::path logDirectory_;
    std::function<QDateTime()> now_;
};

} // namespace console_std
