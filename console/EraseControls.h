#pragma once
// A main window's side of the erase runs, for either build: the check box that
// arms each run and enables its button, the buttons that start the runs through
// the window's handlers, the engineering handlers the runs call, and the fields
// that show their progress, elapsed time and end. Each build adds what its
// window does differently (the fields it clears, its lamps, its link polling).

#include "console/EraseRun.h"

#include <functional>

class QLabel;
class QObject;
class THexEdit;
class TglzButton;
class TglzCheckBox;
class TglzEdit;
class TglzProgressBar;

namespace console {

class EngineeringPage;

// The window's controls the erase runs use, by the names both definitions give them.
struct EraseGroup {
    TglzCheckBox& TX_Erased;
    TglzCheckBox& RX_Erased;
    TglzButton& glzButton2; // "Erase TX"
    TglzButton& glzButton1; // "Erase RX"
    TglzEdit& edtCaliTime;
    QLabel& lblResult;
    TglzProgressBar& pbSetTX;
    THexEdit& edtRF_EEPROMAddr;
    THexEdit& edtRF_EEPROMData;
    QObject& btnC_RF_Wrt_EEPROM;
    QObject& rbC_RF_ENTER_ACCESS_WO_LED;
    QObject& rbC_RF_LEAVE_ACCESS;
};

// The group of a window whose definition gives the controls these names.
template <class Ui>
EraseGroup eraseGroupOf(Ui& ui)
{
    return {*ui.TX_Erased,        *ui.RX_Erased,        *ui.glzButton2,         *ui.glzButton1,
            *ui.edtCaliTime,      *ui.lblResult,        *ui.pbSetTX,            *ui.edtRF_EEPROMAddr,
            *ui.edtRF_EEPROMData, *ui.btnC_RF_Wrt_EEPROM, *ui.rbC_RF_ENTER_ACCESS_WO_LED, *ui.rbC_RF_LEAVE_ACCESS};
}

// The window's handlers the controls run: TX_ErasedClick, RX_ErasedClick,
// glzButton2Click, glzButton1Click.
struct EraseHandlers {
    std::function<void(QObject*)> TX_ErasedClick;
    std::function<void(QObject*)> RX_ErasedClick;
    std::function<void(QObject*)> glzButton2Click;
    std::function<void(QObject*)> glzButton1Click;
};

// The handlers of a window that gives them these names.
template <class Form>
EraseHandlers eraseHandlersOf(Form& form)
{
    return {[&form](QObject* s) { form.TX_ErasedClick(s); }, [&form](QObject* s) { form.RX_ErasedClick(s); },
            [&form](QObject* s) { form.glzButton2Click(s); }, [&form](QObject* s) { form.glzButton1Click(s); }};
}

class EraseControls : public EraseWindow {
public:
    // Binds the check boxes and buttons to the handlers.
    EraseControls(const EraseGroup& controls, const EraseHandlers& handlers, EngineeringPage& page,
                  devicelink::DeviceLink& link, EraseVariant variant);

    EraseRun Run;

    // What TX_ErasedClick and RX_ErasedClick do: a button is enabled exactly
    // while its check box is checked.
    void armClicked(EraseTarget target);

    // EraseWindow
    bool eraseArmed(EraseTarget target) override;
    // Empties edtCaliTime and lblResult.
    void clearEraseFields() override;
    void enterAccess() override;
    void leaveAccess() override;
    void writeTxByte(std::uint8_t address, std::uint8_t data) override;
    void setEraseProgress(int position) override;
    void showElapsed(const std::string& text) override;
    void showEraseEnd(const std::string& text, bool failed) override;

protected:
    EraseGroup controls_;

private:
    EngineeringPage& page_;
};

} // namespace console
