#pragma once
// What the standard build's Set TX and Go read from the main window and show on
// it. The window implements this over its controls and its other handlers (link
// check, soft bind, LEDs, detection); the tests implement it over plain fields.

#include <cstdint>
#include <string>

class TProdSN;
class TProdRFID;

namespace console_std {

// Everything Set TX reads from the setting controls, in one snapshot.
struct StdProductSettings {
    int rfPowerItem = 3;         // ComboRFPower ("0", "-5", "-10", "-20")
    bool softIss = false;        // rbRF_DR_15 (else rbRF_DR_1A)
    bool cpiHigh = false;        // rbRF_CPI_H (else rbRF_CPI_L)
    bool powerSavingOff = true;  // rbRF_DR_45
    bool powerSavingLrm = false; // rbRF_DR_4A (else rbRF_DR_4F)
    bool lrmBinding = false;     // LRMBinding
    bool wakeByMotion = true;    // rbRF_DR_25 (else rbRF_DR_2A)
    int batteryIndex = -1;       // cbRF_Set_BTY_Low_Level
    bool mouseOnly = true;       // rbMouseOnly (else rbKbdMse)
    int customKey1Index = -1;    // cbCustKey1
    int customKey2Index = -1;    // cbCustKey2
    std::int32_t vendorId = 0;   // edtVID_SET (empty = 0)
    std::int32_t productId = 0;  // edtPID_SET
    std::string productName;     // edtEEPROM_20, one byte a character
    int sleepPeriod = 56;        // glzSpinEdit1
    int wakeupPeriod = 15;       // glzSpinEdit2
    bool keyboardBind = false;   // cbKeyboardbind
    bool resetRf = true;         // cbResetRF
    bool callZeph = false;       // CallZEPH
};

// The four generator objects; the window owns them (loading the settings may
// replace them, so they are asked for anew each run).
struct Generators {
    TProdSN* rxSerial = nullptr;
    TProdSN* txSerial = nullptr;
    TProdRFID* rxRfid = nullptr;
    TProdRFID* txRfid = nullptr;
};

enum class Picture { Result, Waiting }; // Image1, Image2

class StdSetTxRunWindow {
public:
    virtual ~StdSetTxRunWindow() = default;

    // ---- Set TX ----
    virtual StdProductSettings productSettings() = 0;
    virtual Generators generators() = 0;
    // lblResult with its colour; an empty text clears it.
    virtual void showResult(const std::string& text, std::uint32_t colour) = 0;
    virtual void showPicture(Picture picture, bool visible) = 0;
    virtual void setProgress(int position) = 0; // pbSetTX, 0..20
    virtual void showDongleAddress(const std::string& text) = 0; // edtMseDongleAddr
    virtual void showTxSerial(const std::string& text) = 0;      // edtTX_SN
    virtual void showRxSerial(const std::string& text) = 0;      // edtRX_SN
    virtual void addDebugLine(const std::string& line) = 0;      // lstDebug
    // rbMouseOnlyClick / rbKbdMseClick show or hide cbKeyboardbind.
    virtual void showReceiverType(bool mouseOnly) = 0;
    virtual void clearVidPidFields() = 0; // edtVID_SET, edtPID_SET
    // The panel's current and next fields after the generators moved on.
    virtual void showNumbering() = 0;
    // TForm1.CheckTxLink: the transmitter answered over the link.
    virtual bool checkTxLink() = 0;
    // The soft bind of the keyboard-bind wait (btnCombo_Cmd_Soft_Bind_SWClick,
    // tmrSoftBind); keyboardBindSeen is whether the last bind ended because its
    // timer saw a changed keyboard ID.
    virtual void startSoftBind() = 0;
    virtual bool softBindRunning() = 0;
    virtual void stopSoftBind() = 0;
    virtual bool keyboardBindSeen() = 0;
    // gifBind: Enabled := false, Loop := false.
    virtual void stopBindAnimation() = 0;

    // ---- Go ----
    virtual void setLinkPollHold() = 0;                // LinkPollHold := 1
    virtual void clearLinkPollHold() = 0;              // LinkPollHold := 0
    virtual void setUnitDone() = 0;                    // UnitDone := 1
    virtual void setDetectionEnabled(bool on) = 0;     // Timer2
    virtual void setLinkPollingEnabled(bool on) = 0;   // tmrIsTxLink
    virtual void setGoEnabled(bool on) = 0;            // btnGo
    // Clears edtCaliTime, lblResult, edtTX_SN, edtRX_SN, edtMseDongleAddr; hides Image1.
    virtual void clearRunFields() = 0;
    virtual bool txLedOn() = 0; // ledTX
    virtual bool rxLedOn() = 0; // ledRX
    // Text of the current language by text-table key.
    virtual std::string text(std::uint8_t key) = 0;
    // dlgError, modal.
    virtual void showDeviceNotReady(const std::string& message) = 0;
    // Why the run failed for a reason of the program's own (numbers not stored,
    // a range used up), to the operator at the window: dlgError, modal.
    virtual void showRefusal(const std::string& message) = 0;
    virtual void showElapsed(const std::string& text) = 0; // edtCaliTime
    // TForm1.ResetDeviceUi.
    virtual void resetDeviceUi() = 0;
    // Closing the main window ends the program, saving the settings unless the
    // settings file is to be left as it is.
    enum class AtClose { SaveSettings, LeaveSettingsFile };
    virtual void closeMainWindow(AtClose settings) = 0;
};

} // namespace console_std
