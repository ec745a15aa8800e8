#pragma once
// What the soft bind, Set TX and Go read from the main window and show on it. The
// window implements this over its controls and its other handlers; the tests
// implement it over plain fields. Keeping the runs behind it leaves the window's
// handlers a line or two each and lets the runs be tested without widgets.

#include "console/SettingWords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace console {

enum class BindPicture { NoDevice, Binding, Connected };
enum class ResultLabel { Mouse, Keyboard }; // lblResult, lblResult1

// Everything Set TX reads from the setting controls, in one snapshot.
struct ProductSettings {
    ParameterInputs parameters;       // option radios, battery list, stages, self CPI, CPI codes
    bool mouseOnly = true;            // rbMouseOnly (else rbKbdMse)
    int customKey1Index = -1;         // cbCustKey1
    int customKey2Index = -1;         // cbCustKey2
    bool powerOnBind = false;         // rbRF_DR_05 (else rbRF_DR_0A)
    std::int32_t vendorId = 0;        // edtVID_SET (empty = 0)
    std::int32_t productId = 0;       // edtPID_SET
    FnKeySettings fn;
    std::string productName;          // edtEEPROM_20, one byte a character
    int sleepPeriod = 56;             // glzSpinEdit1
    int wakeupPeriod = 15;            // glzSpinEdit2
};

class ProductionWindow {
public:
    virtual ~ProductionWindow() = default;

    // ---- Soft bind ----
    // The window's no-device state (TForm1.ResetDeviceUi).
    virtual void resetDeviceUi() = 0;
    // Special command 4 through its engineering handler, which shows the bytes;
    // the answer's seven bytes, or nothing when no valid answer came.
    virtual std::optional<std::array<std::uint8_t, 7>> probeLink() = 0;
    virtual void showBindPicture(BindPicture picture) = 0;
    // Captions of btnCombo_Cmd_Soft_Bind_SW and btnGo, as text keys.
    virtual void setBindCaptions(std::uint8_t softBindKey, std::uint8_t goKey) = 0;
    virtual bool bindOnlyMode() = 0; // rbBindOnly checked
    virtual void showResult(ResultLabel label, std::uint8_t textKey, std::uint32_t colour) = 0;

    // ---- Go ----
    // Clears edtCaliTime, lblResult and lblResult1.
    virtual void clearRunFields() = 0;
    virtual void setDetectionEnabled(bool on) = 0; // DetectHIDDeviceCounter
    virtual bool keyboardBindChecked() = 0;        // cbKeyboardbind
    virtual bool keyboardMouseProduct() = 0;       // rbKbdMse
    virtual void showElapsed(const std::string& text) = 0; // edtCaliTime
    // A failure of our own that has no text-table key, in red.
    virtual void showFailure(ResultLabel label, const std::string& text) = 0;

    // ---- Set TX ----
    virtual ProductSettings productSettings() = 0;
    // The sensor and CPI handlers recompute the CPI codes and double-count flags
    // (cbCPILChange, cbCPIMChange, cbCPIHChange, cbCPIUHChange, btnDoubleCountClick).
    virtual void runSelfCpiHandlers() = 0;
    // cbKeyboardbind is offered only for keyboard-and-mouse receivers.
    virtual void showReceiverType(bool mouseOnly) = 0;
    // The ID bytes the W family writes from edtEEPROM_15 ... edtEEPROM_18.
    virtual void showIdBytes(std::uint8_t vendorHigh, std::uint8_t vendorLow, std::uint8_t productHigh,
                             std::uint8_t productLow) = 0;
    virtual void clearVidPidFields() = 0; // edtVID_SET, edtPID_SET
    // C_RELOAD_PARAMETER through its engineering handler.
    virtual void reloadParameters() = 0;
};

} // namespace console
