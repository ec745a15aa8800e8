#include "console_std/StdProductionRun.h"

#include "console/SettingWords.h"
#include "console_std/StdRunLog.h"
#include "platform/Clock.h"
#include "platform/LoaderHandoff.h"
#include "platform/SiblingTool.h"

#include <filesystem>

namespace console_std {

StdRunOutside platformOutside()
{
    return {
        [](bool passed) { return platform::setLoaderTitle(passed ? "PASS" : "FAIL"); },
        [] { return platform::startSiblingTool(std::filesystem::current_path() / "ZEPH_RF_auto.exe"); },
    };
}

std::string deviceNotReadyText(const std::string& checkDevice, bool txReady, bool rxReady)
{
    std::string message = checkDevice + "\r\n";
    if (!txReady)
        message += "* Mouse TX\r\n";
    if (!rxReady)
        message += "* Mouse RX\r\n";
    return message;
}

StdProductionRun::StdProductionRun(devicelink::DeviceLink& link, StdSetTxRun& setTx, StdSetTxRunWindow& window,
                                   StdRunState& state, StdRunOutside outside)
    : link_(link), setTx_(setTx), window_(window), state_(state), outside_(std::move(outside))
{
}

void StdProductionRun::run()
{
    if (running_)
        return;
    running_ = true;

    // Without both lamps nothing runs, and detection and the link poll go on as
    // they were: however often Go is pressed, a receiver plugged in or a
    // transmitter switched on lights its lamp as soon as without it.
    const bool txReady = window_.txLedOn();
    const bool rxReady = window_.rxLedOn();
    if (!txReady || !rxReady) {
        window_.clearRunFields();
        window_.showDeviceNotReady(deviceNotReadyText(window_.text(CheckDeviceKey), txReady, rxReady));
        running_ = false;
        return;
    }

    window_.setLinkPollHold();
    window_.setDetectionEnabled(false);
    window_.clearRunFields();
    const std::uint32_t start = platform::tickCount();

    window_.setGoEnabled(false);
    window_.setLinkPollingEnabled(false);
    setTx_.run();
    window_.setLinkPollingEnabled(false);
    const bool passed = state_.RunPassed == 1;

    window_.showElapsed(console::elapsedText(platform::tickCount() - start));
    platform::processMessages();

    // A unit refused before anything was sent to it stays at the window: Go runs
    // it once the cause is mended. Loader mode hands every unit's verdict over.
    const bool sameUnit = setTx_.refusedBeforeSending() && !state_.LoaderMode;
    if (!sameUnit) {
        window_.setUnitDone();
        if (passed && window_.productSettings().callZeph && outside_.startSiblingTool)
            (void)outside_.startSiblingTool();
    }
    waitForUnit(sameUnit);

    if (state_.LoaderMode) {
        if (outside_.handOverVerdict && !outside_.handOverVerdict(passed))
            qCWarning(lcStdRun) << "no loader window to take the verdict";
        if (!passed)
            platform::sleepMs(LoaderFailPauseMs);
        // A unit refused before anything was sent changed nothing the settings
        // file holds: the start leaves it as it was, as the engineer wrote it.
        window_.closeMainWindow(setTx_.refusedBeforeSending() ? StdSetTxRunWindow::AtClose::LeaveSettingsFile
                                                              : StdSetTxRunWindow::AtClose::SaveSettings);
    }
}

void StdProductionRun::waitForUnit(bool sameUnit)
{
    window_.setDetectionEnabled(true);
    if (!sameUnit) {
        // The next unit comes with the next receiver: until it is set up, the
        // lamps are off, Go is greyed and the link poll is held.
        link_.closeDevice();
        link_.CurrentVidPid = {};
        window_.resetDeviceUi();
        window_.setLinkPollHold();
    }
    running_ = false;
    // Loader mode has nobody at the window: the reason is in the log.
    if (!state_.LoaderMode && setTx_.refusal())
        window_.showRefusal(*setTx_.refusal());
    if (sameUnit) {
        // Only once the dialog is closed, while the run still holds the window:
        // no poll reaches the receiver meanwhile.
        window_.setGoEnabled(true);
        window_.clearLinkPollHold();
        window_.setLinkPollingEnabled(true);
    }
}

} // namespace console_std
