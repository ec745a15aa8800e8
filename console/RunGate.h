#pragma once
// One run at a time per window. Go, Set TX, the erase runs, the soft bind from
// its button (until its ticks have ended it) and the engineering page's single
// commands process window messages while they talk to the devices, so a key or
// a click can reach the window in the middle of one: started by the
// operator then, another run is refused (nothing is sent, nothing is shown, the
// running one goes on). A run's own calls of other handlers do not pass the gate.
// What has to wait for the window to be idle (a close request) is held until the
// run in progress has ended, and runs then.

#include <functional>
#include <utility>
#include <vector>

namespace console {

class RunGate {
public:
    // Runs work unless another run is in progress; false when it was refused.
    template <class Work>
    bool run(Work&& work)
    {
        if (busy_) {
            refused();
            return false;
        }
        const Hold hold(*this);
        std::forward<Work>(work)();
        return true;
    }

    // A handler bound to an operator's control that starts through the gate.
    template <class Handler>
    auto guarded(Handler handler)
    {
        return [this, handler = std::move(handler)](auto&&... args) {
            (void)run([&] { handler(std::forward<decltype(args)>(args)...); });
        };
    }

    // True while a run is in progress.
    bool busy() const { return busy_; }

    // Runs f at once when no run is in progress, else right after the run in
    // progress has ended.
    void whenIdle(std::function<void()> f);

private:
    class Hold {
    public:
        explicit Hold(RunGate& gate) : gate_(gate) { gate_.busy_ = true; }
        ~Hold() { gate_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        RunGate& gate_;
    };

    void release();
    static void refused();

    bool busy_ = false;
    std::vector<std::function<void()>> idle_;
};

} // namespace console
