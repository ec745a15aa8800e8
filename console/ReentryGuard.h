#pragma once
// A handler's busy flag for the length of one call. Handlers that process
// pending messages (timer ticks among them) could otherwise run again inside
// themselves; a guard that did not enter leaves the flag to its owner.

namespace console {

class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~ReentryGuard()
    {
        if (entered_)
            busy_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    // False when the call came while another one held the flag.
    bool entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

} // namespace console
