#pragma once
// The standard window's side of the erase runs: the shared erase controls, with
// the lamps that say whether the devices are ready, the serial-number fields
// cleared at the start and the link poll held while a run talks to the devices.

#include "console/EraseControls.h"

namespace console_std {

class TForm1;

class TForm1StdErase : public console::EraseControls {
public:
    // Binds the erase check boxes and buttons to the window's handlers.
    explicit TForm1StdErase(TForm1& form);

    // console::EraseWindow
    void clearEraseFields() override;
    bool deviceReady(console::EraseTarget target) override;
    void showDeviceNotReady(console::EraseTarget target) override;
    void setLinkPolling(bool on) override;

private:
    TForm1& form_;
};

} // namespace console_std
