#pragma once
// Whether the transmitter answers over the RF link, checked while a receiver is
// connected: two link-status queries 24 ms apart must differ (the transmitter's
// serial byte moves on with every answer), else one leave/enter access cycle and
// one more pair decide. The poll timer repeats the check every 250 ms and, in
// loader-driven mode, starts the production run once the transmitter answers.

#include "platform/Clock.h"

#include <cstdint>

namespace console_std {

// What the check reads from the standard window and shows on it.
class TxLinkView {
public:
    virtual ~TxLinkView() = default;
    // The language chooser is showing.
    virtual bool chooserShowing() = 0;
    // The build's device-present test (current IDs non-zero).
    virtual bool devicePresent() = 0;
    // Special command 1 through its engineering handler; answer byte 1 as its
    // field shows it afterwards (a failed command leaves the field as it was).
    virtual std::uint8_t linkStatusByte() = 0;
    // RF LEAVE ACCESS, RF ENTER ACCESS without LED, and the sensor address field := 0.
    virtual void leaveAccess() = 0;
    virtual void enterAccessWithoutLed() = 0;
    virtual void clearSensorAddress() = 0;
    // ledTX and edtTX.
    virtual void showTxLink(bool linked) = 0;
    virtual bool txLampOn() = 0;
    // Saving is blocked until the window was activated once.
    virtual bool settingsWriteBlocked() = 0;
    // btnGoClick with no sender.
    virtual void startRun() = 0;
};

class TxLinkPoll {
public:
    static constexpr std::uint32_t PollIntervalMs = 250;
    static constexpr std::uint32_t QueryGapMs = 24;
    static constexpr std::uint32_t AccessPauseMs = 50;
    static constexpr int SettleSteps = 100; // of 1 ms, with messages processed

    // timer is the window's tmrIsTxLink, whose OnTimer calls tick(). The flags are
    // the window's program-wide state.
    TxLinkPoll(TxLinkView& view, platform::Timer& timer, std::uint8_t& linkPollHold, std::uint8_t& unitDone,
               const bool& loaderMode);

    // TForm1.CheckTxLink: true when the transmitter answered.
    bool CheckTxLink();
    // tmrIsTxLinkTimer.
    void tick();

private:
    bool queriesDiffer();

    TxLinkView& view_;
    platform::Timer& timer_;
    std::uint8_t& linkPollHold_;
    std::uint8_t& unitDone_;
    const bool& loaderMode_;
};

} // namespace console_std
