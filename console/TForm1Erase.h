#pragma once
// The bind window's side of the erase runs: the shared erase controls, with both
// result labels cleared at the start and a run that cannot start said in red.

#include "console/EraseControls.h"

class TForm1;

class TForm1Erase : public console::EraseControls {
public:
    // Binds the erase check boxes and buttons to the window's handlers.
    explicit TForm1Erase(TForm1& form);

    // console::EraseWindow
    void clearEraseFields() override;
    void showDeviceNotReady(console::EraseTarget target) override;

private:
    TForm1& form_;
};
