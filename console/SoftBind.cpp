/*
 * Drives a soft bind on a timer. start reads the mouse and keyboard IDs, sends the start command
 * and enables the timer. Each tick reads the IDs again and, once the transmitter link is up, lets
 * decideBind judge them against the saved ones. A decision or the tick limit ends the bind, and a
 * failed status read ends the run as a lost device. The tick counter and the saved IDs are the
 * window's and are shared through references.
 */
#include "console/SoftBind.h"

#include "console/BindRules.h"
#include "console/ReentryGuard.h"
#include "console/RunTexts.h"
#include "devicelink/Opcodes.h"

#include <algorithm>

namespace console {

using devicelink::Command;

SoftBind::SoftBind(devicelink::DeviceLink& link, ProductionWindow& window, platform::Timer& timer,
                   int& softBindTick, std::uint8_t& savedMouseId, std::uint8_t& savedKeyboardId)
    : SoftBindTick(softBindTick)
    , SavedMouseId(savedMouseId)
    , SavedKeyboardId(savedKeyboardId)
    , link_(link)
    , window_(window)
    , timer_(timer)
{
}

std::optional<StatusRead> readAgreeingStatusPair(devicelink::DeviceLink& link, int attempts, std::uint32_t gapMs,
                                                 const std::function<void(int read, const StatusRead&)>& onRead)
{
    // One bind-status query; nothing unless the transfer worked and byte 0 is valid.
    auto query = [&link, &onRead](int read) -> std::optional<StatusRead> {
        devicelink::CommandReport report = devicelink::commandRequest(Command::BindStatus);
        // The report is sent and its answer is read back in place; a failed transfer or an invalid
        // byte 0 makes this read count as missing.
        if (!link.setGetFeature(report) || !bindStatusValid(report[0]))
            return std::nullopt;
        const StatusRead answer{report[0], report[1], report[2]};
        if (onRead)
            onRead(read, answer);
        return answer;
    };
    // Two reads count only when both succeed and give the same mouse ID, and the second is
    // returned; with attempts of 3, up to six queries run before giving up.
    for (int pair = 0; pair < attempts; ++pair) {
        const auto first = query(1);
        if (gapMs > 0)
            platform::sleepMs(gapMs);
        const auto second = query(2);
        if (first && second && first->mouse == second->mouse)
            return second;
    }
    return std::nullopt;
}

void SoftBind::deviceLost()
{
    lost_ = true;
    // The timer stops first, so no further tick runs against a device that stopped answering.
    timer_.setEnabled(false);
    window_.resetDeviceUi();
    // The run was cut short: it says so, and Go offers the mode's run again.
    window_.setBindCaptions(textkey::Connect, goCaption(window_.bindOnlyMode(), false));
    window_.showResult(failLabel_, textkey::ConnectFail, labelcolour::Fail);
}

bool transmitterLinkUpWithin(int probes, const std::function<std::optional<std::array<std::uint8_t, 7>>()>& probe)
{
    for (int n = 0; n < probes; ++n) {
        const auto answer = probe();
        // One probe that shows the link up in byte 1 is enough; a probe with no answer only uses
        // up one try.
        if (answer && transmitterLinkUp((*answer)[1]))
            return true;
    }
    return false;
}

void waitForBindEnd(const platform::Timer& bindTimer)
{
    do {
        // Never 0 ms: the timer counts whole milliseconds, so a tick can show as
        // due a fraction of one before the pump fires it, and the wait must not spin.
        const std::uint32_t toTick = bindTimer.msToNextTick().value_or(BindWaitStepMs);
        platform::sleepMs(std::clamp<std::uint32_t>(toTick, 1, BindWaitStepMs));
        // Pumping lets the bind timer's tick run and in the end disable the timer; without it the
        // loop would never end.
        platform::processMessages();
    } while (bindTimer.enabled());
}

std::optional<SoftBind::StatusIds> SoftBind::agreeingStatusPair()
{
    // TickLimit serves here as the number of read pairs, with no gap between the two reads.
    const auto pair = readAgreeingStatusPair(link_, TickLimit, 0);
    if (!pair)
        return std::nullopt;
    return StatusIds{pair->mouse, pair->keyboard};
}

void SoftBind::start(ResultLabel failLabel)
{
    SoftBindTick = 0;
    lost_ = false;
    failLabel_ = failLabel;
    // With no open device the state is reset, but nothing is sent and the timer stays off.
    if (link_.DeviceHandle == -1)
        return;
    const auto ids = agreeingStatusPair();
    if (!ids) {
        deviceLost();
        return;
    }
    SavedMouseId = ids->mouse;
    SavedKeyboardId = ids->keyboard;
    (void)link_.setFeature(devicelink::commandRequest(Command::StartSoftBind));
    timer_.setEnabled(true);
    window_.showBindPicture(BindPicture::Binding);
    window_.setBindCaptions(textkey::Connecting, goCaption(window_.bindOnlyMode(), true));
}

bool SoftBind::linkUp()
{
    return transmitterLinkUpWithin(LinkProbes, [this] { return window_.probeLink(); });
}

void SoftBind::endBind()
{
    timer_.setEnabled(false);
    window_.showBindPicture(BindPicture::Connected);
    window_.setBindCaptions(textkey::Connect, goCaption(window_.bindOnlyMode(), false));
}

void SoftBind::tick()
{
    // A tick entered again while one is still running returns at once.
    const ReentryGuard guard(ticking_);
    if (!guard.entered())
        return;

    // Counted before any check, so ticks on which the link stays down still use up the limit.
    ++SoftBindTick;
    if (link_.DeviceHandle == -1) {
        timer_.setEnabled(false);
        return;
    }
    const auto ids = agreeingStatusPair();
    if (!ids) {
        deviceLost();
        return;
    }
    BindOutcome outcome = BindOutcome::Undecided;
    // Until the link is up the outcome stays Undecided, and the tick only counts toward the limit.
    if (linkUp())
        outcome = decideBind(SavedMouseId, SavedKeyboardId, ids->mouse, ids->keyboard);
    if (outcome != BindOutcome::Undecided) {
        SavedMouseId = ids->mouse;
        SavedKeyboardId = ids->keyboard;
        endBind();
        if (outcome == BindOutcome::MousePass)
            window_.showResult(ResultLabel::Mouse, textkey::MousePass, labelcolour::Pass);
        else
            window_.showResult(ResultLabel::Keyboard, textkey::KeyboardPass, labelcolour::Pass);
        return;
    }
    // Once TickLimit ticks are spent with no decision, the bind ends as failed on the label chosen
    // at start.
    if (SoftBindTick >= TickLimit) {
        endBind();
        window_.showResult(failLabel_, textkey::ConnectFail, labelcolour::Fail);
    }
}

} // namespace console
