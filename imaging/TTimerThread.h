#pragma once
// The worker thread of a TThreadedTimer: it sleeps for the interval and then has
// its owner tick, on the UI thread (SyncEvent) or on itself.
//
// Linux cannot suspend a thread from outside, so "suspended" is a parked state:
// the thread waits on a condition variable and does not tick. Parking abandons a
// sleep in progress, so the first tick after a release comes a full interval
// later, with the interval copied in while the thread was parked.
//
// The thread is owned by its timer and joined by it: it never frees itself, so the
// timer's pointer to it stays valid for the timer's whole life.

#include "imaging/TThreadPriority.h"
#include "imaging/TimerSleeper.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TThreadedTimer;

class TTimerThread {
public:
    // What the thread is doing; for tests and diagnostics.
    enum class State { Parked, Sleeping, Synchronizing, Ticking, Ended };

    TTimerThread(TThreadedTimer* owner, std::uint32_t interval,
                 std::shared_ptr<imaging::TimerSleeper> sleeper);
    // Asks the thread to end, withdraws a call it has handed to the UI thread, and
    // waits for it to end.
    ~TTimerThread();
    TTimerThread(const TTimerThread&) = delete;
    TTimerThread& operator=(const TTimerThread&) = delete;

    void Suspend();
    void Resume();
    bool Suspended() const;
    // Asks the thread to end after what it is doing now; wakes it from a sleep or
    // a park, and from waiting for the UI thread (the call it handed over is then
    // withdrawn and never runs).
    void Terminate();
    bool Terminated() const;
    bool Finished() const;

    std::uint32_t Interval() const;
    // Written only while the thread is parked; governs every sleep after a release.
    void setInterval(std::uint32_t ms);
    TThreadPriority Priority() const;
    void setPriority(TThreadPriority p);

    // Runs method on the UI thread and waits until it has run. Called on the worker
    // thread. Returns without running it when the thread is told to terminate in
    // the meantime. An exception from method is passed back to the caller.
    void Synchronize(const std::function<void()>& method);

    // The exception that ended the thread (a synchronised tick that raised), or null.
    std::exception_ptr FatalException() const;

    State state() const;
    // Waits (in real time, at most timeoutMs) until the thread is in state s.
    bool waitForState(State s, int timeoutMs = 5000) const;
    bool isWorkerThread() const { return std::this_thread::get_id() == id_; }

    struct PendingCall;

private:

    void Execute();
    bool stopping() const; // with mutex_ held
    void setState(State s); // with mutex_ held

    TThreadedTimer* owner_;
    std::shared_ptr<imaging::TimerSleeper> sleeper_;

    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool suspended_ = true;
    bool terminated_ = false;
    bool finished_ = false;
    std::uint64_t parkCount_ = 0; // bumped at each Suspend: a sleep in progress is abandoned
    std::uint32_t interval_;
    TThreadPriority priority_ = TThreadPriority::tpNormal;
    State state_ = State::Parked;
    std::exception_ptr fatal_;
    std::shared_ptr<PendingCall> pending_;

    std::thread thread_;
    std::thread::id id_;
};
