#pragma once
// Go of the standard build: one unit from the Go button, PageDown or the loader.
// Refuses to start while either lamp is off; otherwise runs Set TX, shows the
// elapsed time, may start the sibling tool after a PASS, forgets the receiver
// (not a unit Set TX refused before sending it anything), hands the verdict to
// the production loader and, in loader mode, ends the program.

#include "console_std/StdSetTxRun.h"

#include <functional>

namespace console_std {

// The two calls outside the program; the tests stand in for them.
struct StdRunOutside {
    // Sets the loader window's title to "PASS" or "FAIL"; false when no loader window.
    std::function<bool(bool passed)> handOverVerdict;
    // Starts "ZEPH_RF_auto.exe" of the current directory, not waited for.
    std::function<bool()> startSiblingTool;
};

// The device-not-ready text of Go and the erase runs: "Please Check Device:"
// (checkDevice), then a line for each device whose lamp is off.
std::string deviceNotReadyText(const std::string& checkDevice, bool txReady, bool rxReady);

// The platform's loader hand-off and sibling-tool start.
StdRunOutside platformOutside();

class StdProductionRun {
public:
    static constexpr std::uint8_t CheckDeviceKey = 36; // "Please Check Device:"
    static constexpr std::uint32_t LoaderFailPauseMs = 2000;

    StdProductionRun(devicelink::DeviceLink& link, StdSetTxRun& setTx, StdSetTxRunWindow& window,
                     StdRunState& state, StdRunOutside outside = platformOutside());

    // btnGoClick. A Go while one runs is ignored (btnGo is disabled meanwhile).
    void run();
    bool running() const { return running_; }

private:
    // The end of every run: detection looks again and the station waits for its
    // unit, the same one (sameUnit: its receiver, lamps, link poll and Go stay)
    // or the next receiver; the reason of a refusal is shown to the operator.
    void waitForUnit(bool sameUnit);

    devicelink::DeviceLink& link_;
    StdSetTxRun& setTx_;
    StdSetTxRunWindow& window_;
    StdRunState& state_;
    StdRunOutside outside_;
    bool running_ = false;
};

} // namespace console_std
