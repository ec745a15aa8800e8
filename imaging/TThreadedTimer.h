#pragma once
// A timer component that ticks from a worker thread of its own (TTimerThread) or,
// when Threaded is off, from a window timer (the platform timer, on the UI thread).
//
// The thread only sleeps; with SyncEvent on (the default) the tick itself runs on
// the UI thread, handed over as a queued call while the thread waits for it. The
// timer ticks only while Enabled, Interval is not 0 and an OnTimer handler is set;
// otherwise its thread is parked. Changing any of them parks the thread and
// releases it again, so the next tick comes a full (new) interval later.

#include "imaging/TThreadPriority.h"
#include "imaging/TimerSleeper.h"

#include "platform/Clock.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TTimerThread;

class TThreadedTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(quint32 Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool SyncEvent READ SyncEvent WRITE setSyncEvent)
    Q_PROPERTY(bool Threaded READ Threaded WRITE setThreaded)

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // sleeper: how the worker thread waits; the steady clock unless a test gives one.
    explicit TThreadedTimer(QObject* owner = nullptr,
                            std::shared_ptr<imaging::TimerSleeper> sleeper = {});
    ~TThreadedTimer() override;

    bool Enabled() const { return enabled_.load(); }
    void setEnabled(bool on);
    std::uint32_t Interval() const { return interval_; }
    void setInterval(std::uint32_t ms);
    bool SyncEvent() const { return syncEvent_.load(); }
    // Takes effect at the next tick.
    void setSyncEvent(bool on) { syncEvent_.store(on); }
    bool Threaded() const { return threaded_; }
    void setThreaded(bool on);
    // Kept and handed to the worker thread at each release; Linux does not let an
    // unprivileged program raise a thread's priority, so it is not applied.
    TThreadPriority ThreadPriority() const { return priority_; }
    void setThreadPriority(TThreadPriority p);
    bool hasOnTimer() const;
    void setOnTimer(TNotifyEvent handler);

    // Fires OnTimer when Enabled, not being destroyed and a handler is set.
    virtual void Tick();

    // Runs method on the UI thread and waits for it when called from the worker
    // thread while it runs; otherwise (no running thread, or called on any other
    // thread) runs it directly.
    void SyncCall(const std::function<void()>& method);

    // The worker thread, for tests and diagnostics.
    TTimerThread& thread() const { return *thread_; }
    // Whether the window timer exists / is running (window mode).
    bool hasWindow() const { return static_cast<bool>(window_); }
    bool windowTimerRunning() const;

private:
    void ApplySettings();
    void releaseWindow();

    std::atomic<bool> enabled_{true};
    std::uint32_t interval_ = 1000;
    std::atomic<bool> syncEvent_{true};
    bool threaded_ = true;
    TThreadPriority priority_ = TThreadPriority::tpNormal;
    std::atomic<bool> destroying_{false};

    // The worker thread may copy the handler while the UI thread replaces it.
    mutable std::mutex handlerMutex_;
    TNotifyEvent onTimer_;

    std::unique_ptr<TTimerThread> thread_;
    std::unique_ptr<platform::Timer> window_;
};
