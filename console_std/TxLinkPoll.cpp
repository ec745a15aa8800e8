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
    if (!view_.devicePresent()) {
        view_.showTxLink(false);
        platform::processMessages();
        linkPollHold_ = 0;
        return false;
    }
    bool linked = queriesDiffer();
    if (!linked) {
        view_.leaveAccess();
        platform::sleepMs(AccessPauseMs);
        view_.enterAccessWithoutLed();
        platform::sleepMs(AccessPauseMs);
        view_.clearSensorAddress();
        linked = queriesDiffer();
    }
    view_.showTxLink(linked);
    platform::processMessages();
    linkPollHold_ = 0;
    return linked;
}

void TxLinkPoll::tick()
{
    if (unitDone_ || linkPollHold_)
        return;
    timer_.setEnabled(false);
    platform::processMessages();
    (void)CheckTxLink();
    // A run started meanwhile holds the poll until the next connection.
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
