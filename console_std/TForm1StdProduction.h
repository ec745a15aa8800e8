#pragma once
// The standard window's side of Set TX and Go: it reads the setting controls into
// one snapshot, shows the run on the window and binds the option controls to
// their staging, while the runs themselves stay free of widgets.

#include "console_std/NumberingStore.h"
#include "console_std/StdOptionStaging.h"
#include "console_std/StdProductionRun.h"
#include "console_std/StdSetTxRun.h"
#include "console_std/StdSetTxRunWindow.h"

namespace console_std {

class TForm1;

class TForm1StdProduction : public StdSetTxRunWindow {
public:
    // Binds the option controls, btnSetTX and btnGo to their handlers.
    explicit TForm1StdProduction(TForm1& form);

    StdEepromImages Images;
    StdOptionStaging Options;
    // The unit's numbers, kept in the settings file before they are used.
    NumberingStore Numbering;
    StdSetTxRun SetTx;
    StdProductionRun Go;

    // StdSetTxRunWindow
    StdProductSettings productSettings() override;
    Generators generators() override;
    void showResult(const std::string& text, std::uint32_t colour) override;
    void showPicture(Picture picture, bool visible) override;
    void setProgress(int position) override;
    void showDongleAddress(const std::string& text) override;
    void showTxSerial(const std::string& text) override;
    void showRxSerial(const std::string& text) override;
    void addDebugLine(const std::string& line) override;
    void showReceiverType(bool mouseOnly) override;
    void clearVidPidFields() override;
    void showNumbering() override;
    bool checkTxLink() override;
    void startSoftBind() override;
    bool softBindRunning() override;
    void stopSoftBind() override;
    bool keyboardBindSeen() override;
    void stopBindAnimation() override;
    void setLinkPollHold() override;
    void clearLinkPollHold() override;
    void setUnitDone() override;
    void setDetectionEnabled(bool on) override;
    void setLinkPollingEnabled(bool on) override;
    void setGoEnabled(bool on) override;
    void clearRunFields() override;
    bool txLedOn() override;
    bool rxLedOn() override;
    std::string text(std::uint8_t key) override;
    void showDeviceNotReady(const std::string& message) override;
    void showRefusal(const std::string& message) override;
    void showElapsed(const std::string& text) override;
    void resetDeviceUi() override;
    void closeMainWindow(AtClose settings) override;

private:
    void bindOptionHandlers();

    TForm1& form_;
};

} // namespace console_std
