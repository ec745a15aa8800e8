/*
 * Virtual time and timers for tests. Each VirtualTimerBackend holds one id into the clock's timer
 * table, where an entry keeps its absolute due time against now_. Only sleep, setNow and the run
 * loop move now_. runUntil steps now_ to the earliest due time or the limit, handles Qt events
 * when enabled, then fires what is due in order of due time and start. ScopedClock installs a
 * clock and puts back the previous one when it ends.
 */
#include "platform/VirtualClock.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {

Clock* installedClockForScope();

class VirtualTimerBackend : public TimerBackend {
public:
    explicit VirtualTimerBackend(VirtualClock& clock) : clock_(clock) {}
    ~VirtualTimerBackend() override { stop(); }
    void start(std::uint32_t intervalMs, std::function<void()> fire) override
    {
        // Starting again drops the old entry, so a backend never holds two timers.
        stop();
        // An interval of zero leaves the backend stopped, which also keeps fireDue from dividing
        // by zero.
        if (intervalMs != 0)
            id_ = clock_.add(intervalMs, std::move(fire));
    }
    void stop() override
    {
        if (id_ != 0)
            clock_.remove(id_);
        id_ = 0;
    }
    std::optional<std::uint32_t> remainingMs() const override
    {
        if (id_ == 0)
            return std::nullopt;
        return clock_.remainingMs(id_);
    }

private:
    VirtualClock& clock_;
    std::uint64_t id_ = 0;
};

VirtualClock::VirtualClock() = default;
VirtualClock::~VirtualClock() = default;

std::unique_ptr<TimerBackend> VirtualClock::createTimerBackend()
{
    return std::make_unique<VirtualTimerBackend>(*this);
}

std::uint64_t VirtualClock::add(std::uint32_t interval, std::function<void()> fire)
{
    const std::uint64_t id = nextId_++;
    // The order number breaks ties between timers due at the same time, so the one started first
    // fires first.
    timers_[id] = Entry{now_ + interval, interval, nextOrder_++, std::move(fire)};
    return id;
}

void VirtualClock::remove(std::uint64_t id) { timers_.erase(id); }

std::uint32_t VirtualClock::remainingMs(std::uint64_t id) const
{
    const std::uint64_t due = timers_.at(id).due;
    // A timer can be overdue after a sleep that fired nothing; it then reports 0.
    return due > now_ ? static_cast<std::uint32_t>(due - now_) : 0;
}

std::size_t VirtualClock::activeTimers() const { return timers_.size(); }

void VirtualClock::sleep(std::uint32_t ms) { now_ += ms; }

void VirtualClock::pumpQt()
{
    if (pumpQt_ && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool VirtualClock::fireDue()
{
    // Collect first: handlers may start, stop or delete timers, and may process
    // messages themselves, firing other timers (or their own) re-entrantly.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, e] : timers_)
        if (e.due <= now_)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [this](std::uint64_t a, std::uint64_t b) {
        const Entry& ea = timers_.at(a);
        const Entry& eb = timers_.at(b);
        return ea.due != eb.due ? ea.due < eb.due : ea.order < eb.order;
    });
    bool fired = false;
    for (std::uint64_t id : ids) {
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.due > now_)
            continue; // stopped or restarted by an earlier handler
        Entry& e = it->second;
        // Expiries that passed while nobody looked collapse into one tick, as
        // pending timer messages do; the next period counts from the missed one.
        const std::uint64_t missed = (now_ - e.due) / e.interval + 1;
        e.due += missed * e.interval;
        // A fresh order number puts it behind timers already due at its new time.
        e.order = nextOrder_++;
        auto fire = e.fire; // the entry may vanish while the handler runs
        fired = true;
        fire();
    }
    return fired;
}

void VirtualClock::processMessages()
{
    pumpQt();
    fireDue();
}

void VirtualClock::runFor(std::uint64_t ms)
{
    runUntil([] { return false; }, ms);
}

bool VirtualClock::runUntil(const std::function<bool()>& done, std::uint64_t limitMs)
{
    const std::uint64_t end = now_ + limitMs;
    pumpQt();
    fireDue();
    while (!done()) {
        // The earliest due time, capped at the end; std::max keeps time from going back when an
        // entry is already overdue.
        std::uint64_t next = end;
        for (const auto& [id, e] : timers_)
            next = std::min(next, e.due);
        if (next > end)
            next = end;
        now_ = std::max(now_, next);
        pumpQt();
        fireDue();
        if (now_ >= end)
            break;
    }
    return done();
}

ScopedClock::ScopedClock(Clock& c) : previous_(installedClockForScope()) { setClock(&c); }
ScopedClock::~ScopedClock() { setClock(previous_); }

} // namespace platform
