#pragma once
// The standard build's soft bind: read an agreeing pair of bind statuses, open the
// receiver's bind window, then watch the bind status once a second until the IDs
// say the transmitter bound, the receiver stops answering (no-device view) or the
// sixteenth tick passes undecided ("Connect Fail"). The status pairs and the link
// probes are the bind build's; what is decided and shown is this build's.

#include "console/ProductionWindow.h"
#include "devicelink/DeviceLink.h"
#include "platform/Clock.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace console_std {

// What the soft bind reads from the standard window and shows on it.
class StdBindView {
public:
    virtual ~StdBindView() = default;
    // TForm1.ResetDeviceUi.
    virtual void resetDeviceUi() = 0;
    // Special command 4 through its engineering handler; the answer, or nothing.
    virtual std::optional<std::array<std::uint8_t, 7>> probeLink() = 0;
    virtual void showBindPicture(console::BindPicture picture) = 0;
    // Caption of the soft-bind button, as a text key.
    virtual void setSoftBindCaption(std::uint8_t key) = 0;
    // dlgBind, modal, with the caption key 2 and this text key.
    virtual void showBindDialog(std::uint8_t textKey) = 0;
    // tmrIsTxLink.
    virtual void setLinkPollEnabled(bool on) = 0;
    // A line of the hidden debug list lstDebug.
    virtual void addDebugLine(const QString& line) = 0;
    // The text key's text on the result line, in red: a bind cut short.
    virtual void showBindFailure(std::uint8_t textKey) = 0;
};

class StdSoftBind {
public:
    static constexpr int StatusAttempts = 19;
    static constexpr int TickLimit = 16;
    static constexpr int LinkProbes = 10;
    static constexpr std::uint32_t StartPairGapMs = 10;
    static constexpr std::uint32_t TickPairGapMs = 5;
    static constexpr std::uint32_t TickIntervalMs = 1000;

    // timer is the window's tmrSoftBind, whose OnTimer calls tick(). The tick
    // count, saved IDs and keyboard-bind mode are the window's state.
    StdSoftBind(devicelink::DeviceLink& link, StdBindView& view, platform::Timer& timer, int& softBindTick,
                std::uint8_t& savedMouseId, std::uint8_t& savedKeyboardId, int& keyboardBindMode);

    // btnCombo_Cmd_Soft_Bind_SWClick.
    void start();
    // tmrSoftBindTimer.
    void tick();
    bool running() const { return timer_.enabled(); }
    // The last bind ended because a tick in keyboard-bind mode saw the IDs change.
    bool keyboardBindSeen() const { return keyboardBindSeen_; }

private:
    void endBind(bool showDialog, std::uint8_t textKey);
    // The receiver stopped answering the bind status: the no-device view and,
    // for Connect's bind, "Connect Fail" on the result line (Go's keyboard bind
    // ends in Go's own FAIL).
    void deviceLost();

    devicelink::DeviceLink& link_;
    StdBindView& view_;
    platform::Timer& timer_;
    int& softBindTick_;
    std::uint8_t& savedMouseId_;
    std::uint8_t& savedKeyboardId_;
    int& keyboardBindMode_;
    // A modal dialog or a probe can let the next tick in; it returns at once.
    bool ticking_ = false;
    bool keyboardBindSeen_ = false;
};

} // namespace console_std
