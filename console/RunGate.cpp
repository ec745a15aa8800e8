#include "console/RunGate.h"

#include "console/ConsoleLog.h"

namespace console {

void RunGate::whenIdle(std::function<void()> f)
{
    if (!f)
        return;
    if (busy_)
        idle_.push_back(std::move(f));
    else
        f();
}

void RunGate::release()
{
    busy_ = false;
    // What waited may start a run of its own; it finds the gate open.
    for (auto& f : std::exchange(idle_, {}))
        f();
}

void RunGate::refused() { qCInfo(lcConsole) << "not started: another run is in progress"; }

} // namespace console
