#pragma once
// A sleeper for the timer's worker thread that the test ends by hand: each sleep
// waits until the test lets it pass, so tick timing is decided by the test alone.

#include "imaging/TimerSleeper.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class ManualTimerSleeper : public imaging::TimerSleeper {
public:
    bool sleepFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint32_t ms,
                  const std::function<bool()>& interrupted) override
    {
        std::size_t number;
        {
            std::lock_guard g(mutex_);
            requests_.push_back(ms);
            number = requests_.size();
            threadMutex_ = lock.mutex();
            threadCv_ = &cv;
        }
        seen_.notify_all();
        cv.wait(lock, [&] { return interrupted() || passedUpTo_ >= number; });
        return !interrupted();
    }

    // Waits until the worker has begun its nth sleep (counted from 1); its length.
    std::optional<std::uint32_t> waitForSleep(std::size_t n)
    {
        std::unique_lock g(mutex_);
        if (!seen_.wait_for(g, std::chrono::seconds(5), [&] { return requests_.size() >= n; }))
            return std::nullopt;
        return requests_[n - 1];
    }

    std::size_t sleeps() const
    {
        std::lock_guard g(mutex_);
        return requests_.size();
    }

    // Lets sleeps up to the nth pass their whole interval.
    void pass(std::size_t n)
    {
        std::mutex* m;
        std::condition_variable* cv;
        {
            std::lock_guard g(mutex_);
            m = threadMutex_;
            cv = threadCv_;
        }
        std::lock_guard lk(*m);
        passedUpTo_ = n;
        cv->notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable seen_;
    std::vector<std::uint32_t> requests_;
    std::mutex* threadMutex_ = nullptr;
    std::condition_variable* threadCv_ = nullptr;
    std::size_t passedUpTo_ = 0; // guarded by the worker thread's mutex
};
