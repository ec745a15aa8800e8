#pragma once
// What the erase runs read from a main window and show on it. Each build's
// window implements it over its controls and its engineering handlers; the
// tests implement it over plain fields.

#include <cstdint>
#include <string>

namespace console {

enum class EraseTarget { Transmitter, Receiver };

class EraseWindow {
public:
    virtual ~EraseWindow() = default;
    // The run's own check box (TX_Erased, RX_Erased) is checked.
    virtual bool eraseArmed(EraseTarget target) = 0;
    // Empties edtCaliTime, lblResult and lblResult1.
    virtual void clearEraseFields() = 0;
    // Whether the window sees the run's devices ready; a window that has no lamps
    // for them leaves the decision to the run.
    virtual bool deviceReady(EraseTarget) { return true; }
    // A run that cannot start because its device is not there says so.
    virtual void showDeviceNotReady(EraseTarget target) = 0;
    // The window's own link polling, held while a run talks to the devices.
    virtual void setLinkPolling(bool) {}
    // RF ENTER ACCESS without LED and RF LEAVE ACCESS through their handlers.
    virtual void enterAccess() = 0;
    virtual void leaveAccess() = 0;
    // The engineering page's transmitter EEPROM byte write, with its address and
    // data fields set to these.
    virtual void writeTxByte(std::uint8_t address, std::uint8_t data) = 0;
    virtual void setEraseProgress(int position) = 0; // pbSetTX, 0 to 20
    virtual void showElapsed(const std::string& text) = 0; // edtCaliTime
    // The run's end in lblResult; a failure in red.
    virtual void showEraseEnd(const std::string& text, bool failed) = 0;
};

} // namespace console
