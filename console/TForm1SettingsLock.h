#pragma once
// The bind window's settings lock: the shared window side over this window's
// control list, with the window's size following the lock.

#include "console/FormSettingsLock.h"

class TForm1;

class TForm1SettingsLock : public console::FormSettingsLock {
public:
    explicit TForm1SettingsLock(TForm1& form);
};
