#pragma once
// The soft bind: open the receiver's bind window, then watch its bind status once
// a second until the mouse's or the keyboard's ID changes (PASS), the receiver
// stops answering (no-device state and "Connect Fail") or the tick limit is
// reached ("Connect Fail").
// The window's tmrSoftBind drives tick(); a bind has ended exactly when that
// timer is off.

#include "console/ProductionWindow.h"
#include "devicelink/DeviceLink.h"
#include "platform/Clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace console {

// One valid bind-status answer: channel (2..0x52) and the bound IDs.
struct StatusRead {
    std::uint8_t channel = 0;
    std::uint8_t mouse = 0;
    std::uint8_t keyboard = 0;
};

// Up to attempts pairs of bind-status reads, gapMs apart within a pair, until
// both reads of a pair are valid and name the same mouse; that pair's second
// answer, or nothing. onRead sees each valid read (1 or 2 within its pair).
std::optional<StatusRead> readAgreeingStatusPair(devicelink::DeviceLink& link, int attempts, std::uint32_t gapMs,
                                                 const std::function<void(int read, const StatusRead&)>& onRead = {});

// Up to probes link probes (special command 4) until one says the transmitter's
// link is up; a probe without a valid answer says down.
bool transmitterLinkUpWithin(int probes, const std::function<std::optional<std::array<std::uint8_t, 7>>()>& probe);

// Waits for the end of a bind just started, while bindTimer (the bind's tick
// timer) runs: pauses of up to BindWaitStepMs, each followed by the pending
// messages (the bind's ticks among them). A pause ends when the next tick falls
// due, so each tick, the deciding one too, runs when due and not up to a pause
// later. One pause at least, so a bind that never started costs one.
inline constexpr std::uint32_t BindWaitStepMs = 100;
void waitForBindEnd(const platform::Timer& bindTimer);

class SoftBind {
public:
    static constexpr int TickLimit = 9;          // ticks of a bind, and status pairs a tick tries
    static constexpr int LinkProbes = 10;        // link probes a tick tries
    static constexpr std::uint32_t TickIntervalMs = 1000;

    // timer is the window's tmrSoftBind; its OnTimer must call tick(). The tick
    // count and the saved IDs are the window's program-wide state: detection
    // records the IDs at connection, Go resets the count.
    SoftBind(devicelink::DeviceLink& link, ProductionWindow& window, platform::Timer& timer, int& softBindTick,
             std::uint8_t& savedMouseId, std::uint8_t& savedKeyboardId);

    // btnCombo_Cmd_Soft_Bind_SWClick. failLabel is where "Connect Fail" goes: the
    // keyboard bind reports its failure under its own prompt.
    void start(ResultLabel failLabel = ResultLabel::Mouse);
    // tmrSoftBindTimer.
    void tick();
    bool running() const { return timer_.enabled(); }
    const platform::Timer& timer() const { return timer_; }
    // The latest bind ended because the receiver stopped answering (unplugged,
    // reset, hung); it was shown as a failure.
    bool lostDevice() const { return lost_; }

    int& SoftBindTick;
    std::uint8_t& SavedMouseId;
    std::uint8_t& SavedKeyboardId;

    struct StatusIds {
        std::uint8_t mouse = 0;
        std::uint8_t keyboard = 0;
    };
    // Up to TickLimit status pairs until one agrees; its IDs, or nothing.
    std::optional<StatusIds> agreeingStatusPair();

private:
    bool linkUp();
    void endBind();
    // The receiver's status answers stopped agreeing: the no-device state, and
    // "Connect Fail" where this bind reports its failure.
    void deviceLost();

    devicelink::DeviceLink& link_;
    ProductionWindow& window_;
    platform::Timer& timer_;
    ResultLabel failLabel_ = ResultLabel::Mouse;
    bool lost_ = false;
    // A tick processes messages inside its probes, so the next tick can fire
    // within it; that one returns at once and is not counted.
    bool ticking_ = false;
};

} // namespace console
