/*
 * Waits on the steady clock, so wall-clock changes don't stretch the interval, and all callers
 * share one sleeper.
 */
#include "imaging/TimerSleeper.h"

#include <chrono>

namespace imaging {

bool SteadyTimerSleeper::sleepFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                  std::uint32_t ms, const std::function<bool()>& interrupted)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // wait_until returns the predicate's final value, so true means interrupted; negating it makes
    // true mean the deadline passed.
    return !cv.wait_until(lock, deadline, interrupted);
}

std::shared_ptr<TimerSleeper> steadyTimerSleeper()
{
    static const auto sleeper = std::make_shared<SteadyTimerSleeper>();
    return sleeper;
}

} // namespace imaging
