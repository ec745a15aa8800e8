#pragma once
// Event handlers of the skinned controls: plain callables taking the sender,
// assigned to the control's public On... members and run by the control's own
// rules (not by Qt's signal rules).

#include <functional>

class QObject;

namespace skin {

using NotifyEvent = std::function<void(QObject* Sender)>;

} // namespace skin
