#pragma once
// A main window's side of the settings lock, for either build: the password
// prompt, the "Locked" message, the settings group whose Enabled state is the
// lock state, the window's own layout for it and its own list of setting controls.

#include "console/SettingsLock.h"
#include "console/SettingsLockControls.h"

#include <functional>
#include <span>

class QWidget;
class TglzInputDialog;

namespace console {

// Enabled of each listed control of the window, in the list's order.
void setControlsEnabled(const QWidget& window, std::span<const LockedControl> controls, bool enabled);

// dlgPass as the window definitions have it: "Setting", "PASSWORD:", "*", OK and Cancel.
void setUpPasswordDialog(TglzInputDialog& dlgPass);

class FormSettingsLock : public SettingsLockWindow {
public:
    // layout: the window's layout for the lock state (the window is repainted after it).
    FormSettingsLock(QWidget& form, TglzInputDialog& dlgPass, QWidget& gbSetting,
                     std::span<const LockedControl> controls, std::function<void()> layout, bool& settingsLocked,
                     int& lockClickCount, SettingsLock::ControlsFollow follow);

    SettingsLock Lock;

    // SettingsLockWindow
    std::optional<QString> askPassword() override;
    void showLocked() override;
    void setSettingsGroupEnabled(bool enabled) override;
    void layoutForLock() override;
    void setSettingControlsEnabled(bool enabled) override;

private:
    QWidget& form_;
    TglzInputDialog& dlgPass_;
    QWidget& gbSetting_;
    std::span<const LockedControl> controls_;
    std::function<void()> layout_;
};

} // namespace console
