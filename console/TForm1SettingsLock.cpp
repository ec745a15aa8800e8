// The settings lock's handler of the bind window.
#include "console/TForm1SettingsLock.h"

#include "console/TForm1.h"

#include "console/ui_TForm1.h"

// Locks the controls in BindLockedControls within gbSetting behind dlgPass. The lock state and the
// click count live in window fields, and each change resizes the window through FormResize.
TForm1SettingsLock::TForm1SettingsLock(TForm1& form)
    : console::FormSettingsLock(form, *form.dlgPass, *form.ui->gbSetting, console::BindLockedControls,
                                [&form] { form.FormResize(); }, form.SettingsLocked, form.LockClickCount,
                                console::SettingsLock::ControlsFollow::EveryDoubleClick)
{
}

// Double-clicking the logo is the only input shown here that drives the lock.
void TForm1::imgLogoDblClick(QObject*) { Locking->Lock.doubleClick(); }
