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

    if (setTx_.refusedBeforeSending() && !state_.LoaderMode) {
        // Nothing was sent to the unit: it keeps its receiver, its lamps and the
        // link poll, and Go runs it once the cause is mended.
        window_.setDetectionEnabled(true);
        running_ = false;
        window_.showRefusal(*setTx_.refusal());
        window_.setGoEnabled(true);
        window_.clearLinkPollHold();
        window_.setLinkPollingEnabled(true);
        return;
    }

    window_.setUnitDone();
    if (passed && window_.productSettings().callZeph && outside_.startSiblingTool)
        (void)outside_.startSiblingTool();

    // The next unit comes with the next receiver.
    window_.setDetectionEnabled(true);
    link_.closeDevice();
    link_.CurrentVidPid = {};
    window_.resetDeviceUi();

    if (state_.LoaderMode && outside_.handOverVerdict && !outside_.handOverVerdict(passed))
        qCWarning(lcStdRun) << "no loader window to take the verdict";

    window_.setLinkPollHold();
    running_ = false;
    // Loader mode has nobody at the window: the reason is in the log.
    if (!state_.LoaderMode && setTx_.refusal())
        window_.showRefusal(*setTx_.refusal());
    if (state_.LoaderMode) {
        if (!passed)
            platform::sleepMs(LoaderFailPauseMs);
        // A unit refused before anything was sent changed nothing the settings
        // file holds: the start leaves it as it was, as the engineer wrote it.
        window_.closeMainWindow(setTx_.refusedBeforeSending() ? StdSetTxRunWindow::AtClose::LeaveSettingsFile
                                                              : StdSetTxRunWindow::AtClose::SaveSettings);
    }
}

} // namespace console_std
