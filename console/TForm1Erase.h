#pragma once
// The main window's side of the erase runs: the check boxes that arm them, the
// engineering handlers they call and the fields that show their progress,
// elapsed time and end.

#include "console/EraseRun.h"

class TForm1;

class TForm1Erase : public console::EraseWindow {
public:
    // Binds the erase check boxes and buttons to their handlers.
    explicit TForm1Erase(TForm1& form);

    console::EraseRun Run;

    // console::EraseWindow
    bool eraseArmed(console::EraseTarget target) override;
    void clearEraseFields() override;
    void showDeviceNotReady(console::EraseTarget target) override;
    void enterAccess() override;
    void leaveAccess() override;
    void writeTxByte(std::uint8_t address, std::uint8_t data) override;
    void setEraseProgress(int position) override;
    void showElapsed(const std::string& text) override;
    void showEraseEnd(const std::string& text, bool failed) override;

private:
    TForm1& form_;
};
