#pragma once
// The settings lock: the station runs locked, with every product setting
// disabled. Every fifth double-click on the logo while locked asks for the
// settings password and, given it, unlocks; a double-click while unlocked locks
// again. The click count runs over the program's whole run and is never reset.
// Both builds use this with their own window, which knows its own list of
// setting controls and its own layout; they differ in when the controls follow.

#include "console/SettingsPassword.h"

#include <QString>

#include <optional>

namespace console {

class SettingsLockWindow {
public:
    virtual ~SettingsLockWindow() = default;
    // The password prompt (dlgPass): the typed text when confirmed with OK,
    // nothing when cancelled.
    virtual std::optional<QString> askPassword() = 0;
    // The "Locked" message, waited for.
    virtual void showLocked() = 0;
    // gbSetting's Enabled state, which is the lock state the window shows.
    virtual void setSettingsGroupEnabled(bool enabled) = 0;
    // The window's layout for the current lock state, repainted.
    virtual void layoutForLock() = 0;
    // Enabled of each setting control of the build's list, in the list's order.
    virtual void setSettingControlsEnabled(bool enabled) = 0;
};

class SettingsLock {
public:
    static constexpr int AskEvery = 5;

    // When the setting controls take the lock state: after every double-click
    // (the bind build), or only after one that locked or unlocked (the standard build).
    enum class ControlsFollow { EveryDoubleClick, ChangeOnly };

    // settingsLocked and lockClickCount are the window's program-wide state; the
    // window's layout reads the flag.
    SettingsLock(SettingsLockWindow& window, bool& settingsLocked, int& lockClickCount,
                 SettingsPassword password = SettingsPassword(),
                 ControlsFollow follow = ControlsFollow::EveryDoubleClick);

    // imgLogoDblClick.
    void doubleClick();

    bool& SettingsLocked;
    int& LockClickCount;

private:
    SettingsLockWindow& window_;
    SettingsPassword password_;
    ControlsFollow follow_;
};

} // namespace console
