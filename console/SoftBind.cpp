#include "console/SoftBind.h"

#include "console/BindRules.h"
#include "console/RunTexts.h"
#include "devicelink/Opcodes.h"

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

namespace {

// One bind-status query; nothing unless the transfer worked and byte 0 is valid.
std::optional<SoftBind::StatusIds> statusQuery(devicelink::DeviceLink& link)
{
    devicelink::CommandReport report = devicelink::commandRequest(Command::BindStatus);
    if (!link.setGetFeature(report) || !bindStatusValid(report[0]))
        return std::nullopt;
    return SoftBind::StatusIds{report[1], report[2]};
}

} // namespace

std::optional<SoftBind::StatusIds> SoftBind::agreeingStatusPair()
{
    for (int pair = 0; pair < TickLimit; ++pair) {
        const auto first = statusQuery(link_);
        const auto second = statusQuery(link_);
        if (first && second && first->mouse == second->mouse)
            return second;
    }
    return std::nullopt;
}

void SoftBind::deviceLost()
{
    lost_ = true;
    timer_.setEnabled(false);
    window_.resetDeviceUi();
    // The run was cut short: it says so, and Go offers the mode's run again.
    window_.setBindCaptions(textkey::Connect, goCaption(window_.bindOnlyMode(), false));
    window_.showResult(failLabel_, textkey::ConnectFail, labelcolour::Fail);
}

void SoftBind::start(ResultLabel failLabel)
{
    SoftBindTick = 0;
    lost_ = false;
    failLabel_ = failLabel;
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
    for (int probe = 0; probe < LinkProbes; ++probe) {
        // A probe without a valid answer says nothing about the link: down.
        const auto answer = window_.probeLink();
        if (answer && transmitterLinkUp((*answer)[1]))
            return true;
    }
    return false;
}

void SoftBind::endBind()
{
    timer_.setEnabled(false);
    window_.showBindPicture(BindPicture::Connected);
    window_.setBindCaptions(textkey::Connect, goCaption(window_.bindOnlyMode(), false));
}

void SoftBind::tick()
{
    if (ticking_)
        return;
    ticking_ = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{ticking_};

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
    if (SoftBindTick >= TickLimit) {
        endBind();
        window_.showResult(failLabel_, textkey::ConnectFail, labelcolour::Fail);
    }
}

} // namespace console
