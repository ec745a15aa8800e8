#pragma once
// How the worker thread of a TThreadedTimer waits out its interval.
//
// The worker is a real thread, so it cannot sleep on the program's virtual clock;
// it waits on its own condition variable instead. The wait is a separate object so
// that tests can hand the thread a sleeper they end by hand, and so run the timer's
// park, release and interval rules without waiting in real time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace imaging {

class TimerSleeper {
public:
    virtual ~TimerSleeper() = default;
    // Runs on the worker thread with `lock` held on the thread's mutex. Waits up to
    // ms milliseconds on cv, giving up as soon as interrupted() holds (checked with
    // the lock held, after every wake-up of cv). Returns true when the whole
    // interval passed without an interruption.
    virtual bool sleepFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                          std::uint32_t ms, const std::function<bool()>& interrupted) = 0;
};

// The steady clock: what the program uses.
class SteadyTimerSleeper : public TimerSleeper {
public:
    bool sleepFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                  std::uint32_t ms, const std::function<bool()>& interrupted) override;
};

std::shared_ptr<TimerSleeper> steadyTimerSleeper();

} // namespace imaging
