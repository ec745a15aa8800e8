#pragma once
// The engineering page's special-command handler, shared by both windows: the
// sender's name ends in the command number n; the answer's seven bytes go into
// the window's fields "edtSC0<n>_0<k>". A failed command leaves the fields as
// they were.

#include "console/EngineeringCommands.h"

#include <optional>

class QObject;
class QWidget;

namespace console {

std::optional<SpecialAnswer> runSpecialCommand(QWidget& form, devicelink::DeviceLink& link, QObject* Sender);

} // namespace console
