#pragma once
// The standard window's side of the erase runs: the check boxes that arm them,
// the lamps that say whether the devices are ready, the engineering handlers they
// call and the fields that show their progress, elapsed time and end.

#include "console/EraseRun.h"

namespace console_std {

class TForm1;

class TForm1StdErase : public console::EraseWindow {
public:
    // Binds the erase check boxes and buttons to their handlers.
    explicit TForm1StdErase(TForm1& form);

    console::EraseRun Run;

    // console::EraseWindow
    bool eraseArmed(console::EraseTarget target) override;
    void clearEraseFields() override;
    bool deviceReady(console::EraseTarget target) override;
    void showDeviceNotReady(console::EraseTarget target) override;
    void setLinkPolling(bool on) override;
    void enterAccess() override;
    void leaveAccess() override;
    void writeTxByte(std::uint8_t address, std::uint8_t data) override;
    void setEraseProgress(int position) override;
    void showElapsed(const std::string& text) override;
    void showEraseEnd(const std::string& text, bool failed) override;

private:
    TForm1& form_;
};

} // namespace console_std
