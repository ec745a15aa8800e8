#pragma once
// The main window's side of the settings lock: the password prompt, the
// "Locked" message, the layout by lock state and the Enabled state of the
// setting controls.

#include "console/SettingsLock.h"
#include "console/SettingsLockControls.h"

#include <span>

class QWidget;
class TForm1;

namespace console {
// Enabled of each listed control of the window, in the list's order.
void setControlsEnabled(const QWidget& window, std::span<const LockedControl> controls, bool enabled);
} // namespace console

class TForm1SettingsLock : public console::SettingsLockWindow {
public:
    explicit TForm1SettingsLock(TForm1& form);

    console::SettingsLock Lock;

    // console::SettingsLockWindow
    std::optional<QString> askPassword() override;
    void showLocked() override;
    void setSettingsGroupEnabled(bool enabled) override;
    void layoutForLock() override;
    void setSettingControlsEnabled(bool enabled) override;

private:
    TForm1& form_;
};
