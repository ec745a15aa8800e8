#pragma once
// The accelerator of a caption ("&Go" answers Alt+G): a shortcut of the window
// that reaches the control as a shortcut event.

#include <QString>

class QWidget;

namespace skin {

// Drops the shortcut id (0 for none) and grabs the one of the caption; returns
// the new id, 0 when the caption has no accelerator.
int RegrabMnemonic(QWidget* control, int id, const QString& caption);

} // namespace skin
