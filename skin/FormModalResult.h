#pragma once
// The modal result of the window a button sits on.
//
// A window class that declares a ModalResult property gets it through its own
// setter (which ends its modal run for a non-zero result); any other window
// keeps the value as a dynamic "ModalResult" property, and a plain QDialog is
// also ended with it when it is non-zero.

class QWidget;

namespace skin {

void SetFormModalResult(QWidget* form, int result);
// What SetFormModalResult last stored on the window (0 when nothing).
int FormModalResult(const QWidget* form);

} // namespace skin
