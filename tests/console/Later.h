#pragma once
// Runs a function once, some milliseconds from now on the platform clock: for
// tests that do something in the middle of a run (the run's waits fire it).

#include "platform/Clock.h"

#include <cstdint>
#include <functional>

namespace testsupport {

class Later {
public:
    Later(std::uint32_t ms, std::function<void()> f)
    {
        timer_.setEnabled(false);
        timer_.setInterval(ms);
        timer_.setOnTimer([this, f = std::move(f)] {
            timer_.setEnabled(false);
            f();
        });
        timer_.setEnabled(true);
    }

private:
    platform::Timer timer_;
};

} // namespace testsupport
