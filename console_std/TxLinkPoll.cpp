#include "console_std/TxLinkPoll.h"

namespace console_std {

TxLinkPoll::TxLinkPoll(TxLinkView& view, platform::Timer& timer, std::uint8_t& linkPollHold,
                       std::uint8_t& unitDone, const bool& loaderMode)
    : view_(view), timer_(timer), linkPollHold_(linkPollHold), unitDone_(unitDone), loaderMode_(loaderMode)
{
}

bool TxLinkPoll::queriesDiffer()
{
    const std::uint8_t first = view_.linkStatusByte();
    platform::sleepMs(QueryGapMs);
    return view_.linkStatusByte() != first;
}

bool TxLinkPoll::CheckTxLink()
{
    // The chooser is modal over the window: nothing is sent or shown meanwhile.
    if (view_.chooserShowing())
        return false;
    // Go and PageDown are handled in the messages processed below. A run started
    // there sets the hold and has already shown what follows it (the receiver
    // forgotten, both lamps off), so this check must neither show its older
    // result nor release the hold. A check the run makes itself finds the hold
    // set when it begins and goes on as usual.
    const bool heldAtStart = linkPollHold_ != 0;
    const auto runStarted = [&] { return !heldAtStart && linkPollHold_ != 0; };
    if (!view_.devicePresent()) {
        view_.showTxLink(false);
        platform::processMessages();
        if (runStarted())
            return false;
        linkPollHold_ = 0;
        return false;
    }
    bool linked = queriesDiffer();
    if (runStarted())
        return false;
    if (!linked) {
        view_.leaveAccess();
        platform::sleepMs(AccessPauseMs);
        view_.enterAccessWithoutLed();
        platform::sleepMs(AccessPauseMs);
        view_.clearSensorAddress();
        linked = queriesDiffer();
        if (runStarted())
            return false;
    }
    view_.showTxLink(linked);
    platform::processMessages();
    if (runStarted())
        return false;
    linkPollHold_ = 0;
    return linked;
}

void TxLinkPoll::tick()
{
    if (unitDone_ || linkPollHold_)
        return;
    timer_.setEnabled(false);
    // A run started in any of the message processing below holds the poll until
    // the next connection: the tick ends there, leaving the timer off.
    platform::processMessages();
    if (linkPollHold_)
        return;
    (void)CheckTxLink();
    if (linkPollHold_)
        return;
    for (int step = 0; step < SettleSteps; ++step) {
        platform::sleepMs(1);
        platform::processMessages();
    }
    if (linkPollHold_)
        return;
    timer_.setEnabled(true);
    if (loaderMode_ && view_.txLampOn() && !view_.settingsWriteBlocked())
        view_.startRun();
}

} // namespace console_std
