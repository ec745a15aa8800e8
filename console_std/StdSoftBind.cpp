/*
 * Runs the standard build's soft bind. start() reads the receiver's current mouse and keyboard IDs
 * as a baseline, sends the start-soft-bind command and enables the timer. Each tick() then
 * re-reads the IDs and probes the transmitter link until the bind is decided, the receiver stops
 * answering or TickLimit ticks pass. The tick count, baseline IDs and keyboard-bind mode are
 * references into the window's state, so the window sees every change made here. endBind() and
 * deviceLost() are the two ways a started bind stops its timer.
 */
#include "console_std/StdSoftBind.h"

#include "console/BindRules.h"
#include "console/ReentryGuard.h"
#include "console/SoftBind.h"
#include "console_std/StdTextKeys.h"
#include "devicelink/Opcodes.h"

namespace console_std {

using console::BindPicture;

StdSoftBind::StdSoftBind(devicelink::DeviceLink& link, StdBindView& view, platform::Timer& timer,
                         int& softBindTick, std::uint8_t& savedMouseId, std::uint8_t& savedKeyboardId,
                         int& keyboardBindMode)
    : link_(link)
    , view_(view)
    , timer_(timer)
    , softBindTick_(softBindTick)
    , savedMouseId_(savedMouseId)
    , savedKeyboardId_(savedKeyboardId)
    , keyboardBindMode_(keyboardBindMode)
{
}

namespace {
QString debugLine(const char* format, int tick, const console::StatusRead& s)
{
    return QString::asprintf(format, tick, s.mouse, s.keyboard, s.channel);
}
} // namespace

void StdSoftBind::start()
{
    // The link poll is turned off first and is turned back on only by a tick that ends the bind
    // outside keyboard-bind mode, or by one that reaches TickLimit. When start() returns early,
    // the poll stays off.
    view_.setLinkPollEnabled(false);
    softBindTick_ = 0;
    // Cleared on every start, so keyboardBindSeen() reports only the bind now under way.
    keyboardBindSeen_ = false;
    if (!link_.devicePresent())
        return;
    const auto ids = console::readAgreeingStatusPair(link_, StatusAttempts, StartPairGapMs);
    if (!ids) {
        // Nothing was sent: the receiver does not answer the way a bind needs.
        deviceLost();
        return;
    }
    // These baseline IDs are what each tick compares the fresh reading against to decide whether
    // the transmitter bound.
    savedMouseId_ = ids->mouse;
    savedKeyboardId_ = ids->keyboard;
    view_.addDebugLine(debugLine("**%d--preMseID-%x--preKbdID-%x--channel-%d", softBindTick_, *ids));
    (void)link_.setFeature(devicelink::commandRequest(devicelink::Command::StartSoftBind));
    timer_.setEnabled(true);
    view_.showBindPicture(BindPicture::Binding);
    view_.setSoftBindCaption(stdkey::SoftBindRunning);
}

void StdSoftBind::deviceLost()
{
    view_.resetDeviceUi();
    timer_.setEnabled(false);
    if (keyboardBindMode_ != 1)
        view_.showBindFailure(stdkey::ConnectFail);
}

void StdSoftBind::endBind(bool showDialog, std::uint8_t textKey)
{
    timer_.setEnabled(false);
    view_.showBindPicture(BindPicture::Connected);
    view_.setSoftBindCaption(stdkey::SoftBindIdle);
    if (showDialog)
        view_.showBindDialog(textKey);
}

void StdSoftBind::tick()
{
    // A modal dialog or a link probe inside a tick can let the timer fire again; the nested call
    // returns at once and leaves the running tick to finish.
    const console::ReentryGuard guard(ticking_);
    if (!guard.entered())
        return;

    ++softBindTick_;
    // With no device present, the timer simply stops: no picture, caption or dialog changes.
    if (!link_.devicePresent()) {
        timer_.setEnabled(false);
        return;
    }
    const int tick = softBindTick_;
    const auto ids = console::readAgreeingStatusPair(
        link_, StatusAttempts, TickPairGapMs, [this, tick](int read, const console::StatusRead& s) {
            view_.addDebugLine(debugLine(read == 1 ? "*1*%d--NowMseID-%x--NowKbdID-%x--channel-%d"
                                                   : "*2*%d--NowMseID-%x--NowKbdID-%x--channel-%d",
                                         tick, s));
        });
    if (!ids) {
        deviceLost();
        return;
    }
    // In keyboard-bind mode, ending the bind shows no dialog and leaves the link poll off. Those
    // are left to the caller that started the bind, which reads keyboardBindSeen().
    const bool keyboardBind = keyboardBindMode_ == 1;
    // The IDs are only compared once the transmitter answers a link probe within LinkProbes tries;
    // a tick whose probes all fail counts toward TickLimit.
    if (console::transmitterLinkUpWithin(LinkProbes, [this] { return view_.probeLink(); })
        && console::standardBindDecided(keyboardBind, savedMouseId_, savedKeyboardId_, ids->mouse, ids->keyboard)) {
        // The new IDs become the saved pair, so the window's next comparison starts from the bound
        // state.
        savedMouseId_ = ids->mouse;
        savedKeyboardId_ = ids->keyboard;
        keyboardBindSeen_ = keyboardBind;
        endBind(!keyboardBind, stdkey::ConnectSuccess);
        if (!keyboardBind)
            view_.setLinkPollEnabled(true);
        return;
    }
    // The count is raised before this check, so the sixteenth undecided tick ends the bind; at
    // 1000 ms per tick that is about sixteen seconds.
    if (softBindTick_ >= TickLimit) {
        endBind(!keyboardBind, stdkey::ConnectFail);
        view_.setLinkPollEnabled(true);
    }
}

} // namespace console_std
