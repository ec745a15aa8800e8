#include "console/EraseRun.h"

#include "console/SettingWords.h"
#include "platform/Clock.h"

namespace console {

namespace {

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

std::string EraseRun::txFailedAt(int address)
{
    return std::string(TxFailedText) + " at byte " + std::to_string(address);
}

std::string EraseRun::receiverLostAt(EraseTarget target, int address)
{
    return target == EraseTarget::Transmitter
               ? std::string(TxFailedText) + ", byte " + std::to_string(address) + ": no RX"
               : std::string(RxFailedText) + ", word " + std::to_string(address) + ": no RX";
}

EraseRun::EraseRun(devicelink::DeviceLink& link, EraseWindow& window, EraseVariant variant)
    : link_(link), window_(window), variant_(variant)
{
}

template <typename Write>
bool EraseRun::writeSucceeded(Write&& write)
{
    const std::uint8_t before = link_.CommandFailed;
    link_.CommandFailed = 0;
    write();
    const bool written = link_.CommandFailed == 0;
    link_.CommandFailed |= before;
    return written;
}

bool EraseRun::receiverGone() const { return !link_.devicePresent() || link_.interfaceGone(); }

std::uint32_t EraseRun::begin()
{
    window_.clearEraseFields();
    const std::uint32_t start = platform::tickCount();
    // Every failure from here on is this run's.
    link_.CommandFailed = 0;
    return start;
}

void EraseRun::finish(std::uint32_t start, const std::string& text, bool failed)
{
    window_.setLinkPolling(true);
    window_.showElapsed(elapsedText(platform::tickCount() - start));
    platform::processMessages();
    window_.showEraseEnd(text, failed);
}

void EraseRun::finishLost(std::uint32_t start, EraseTarget target, int address)
{
    // Nothing more goes out, not even the leave-access: the receiver it would
    // reach is not the one the run started on. Link polling stays off until a
    // receiver connects anew.
    link_.CommandFailed = 1;
    window_.showElapsed(elapsedText(platform::tickCount() - start));
    window_.showEraseEnd(receiverLostAt(target, address), true);
}

void EraseRun::eraseTx()
{
    if (running_ || !window_.eraseArmed(EraseTarget::Transmitter))
        return;
    const RunningFlag running(running_);
    const std::uint32_t start = begin();
    // Without a receiver every byte would go through all its passes: 43 minutes.
    if (!window_.deviceReady(EraseTarget::Transmitter) || !link_.devicePresent()) {
        window_.showDeviceNotReady(EraseTarget::Transmitter);
        return;
    }

    window_.setLinkPolling(false);
    link_.CommandFailed = 0;
    if (variant_.leavesAccessFirst) {
        window_.leaveAccess();
        platform::sleepMs(AccessPauseMs);
    }
    window_.enterAccess();
    platform::sleepMs(AccessPauseMs);
    window_.setEraseProgress(0);
    int failedAt = -1;
    int lostAt = -1;
    for (int address = 0; address < TxBytes; ++address) {
        const bool written = writeSucceeded(
            [&] { window_.writeTxByte(static_cast<std::uint8_t>(address), TxErasedByte); });
        if (receiverGone()) {
            lostAt = written ? address + 1 : address;
            break;
        }
        if (!written && failedAt < 0) {
            failedAt = address;
            // Its passes are spent; the next bytes would only spend theirs.
            if (variant_.txStopsAtFailure)
                break;
        }
        window_.setEraseProgress((address * ProgressMax + ProgressMax) / TxBytes);
        platform::sleepMs(StepPauseMs);
        platform::processMessages();
    }
    if (lostAt >= 0) {
        finishLost(start, EraseTarget::Transmitter, lostAt);
        return;
    }
    window_.leaveAccess();
    platform::sleepMs(AccessPauseMs);

    if (failedAt >= 0)
        finish(start, txFailedAt(failedAt), true);
    else
        finish(start, link_.CommandFailed != 0 ? TxFailedText : TxErasedText, link_.CommandFailed != 0);
}

void EraseRun::eraseRx()
{
    if (running_ || !window_.eraseArmed(EraseTarget::Receiver))
        return;
    const RunningFlag running(running_);
    const std::uint32_t start = begin();
    if (!window_.deviceReady(EraseTarget::Receiver)) {
        window_.showDeviceNotReady(EraseTarget::Receiver);
        return;
    }
    window_.setLinkPolling(false);
    if (variant_.leavesAccessFirst) {
        window_.leaveAccess();
        platform::sleepMs(AccessPauseMs);
    }
    window_.setEraseProgress(0);
    // Without a receiver at the start each word fails at once, so the run takes
    // no longer than its pauses and ends as an erase failure; a receiver there at
    // the start is followed, and the run ends as soon as it goes.
    const bool onReceiver = !receiverGone();
    // The bar reaches its end one word early, at word 62.
    for (int word = 0; word < RxWords; ++word) {
        const bool written = writeSucceeded([&] { link_.WriteEepromWord(word, variant_.rxErasedWord); });
        if (onReceiver && receiverGone()) {
            finishLost(start, EraseTarget::Receiver, written ? word + 1 : word);
            return;
        }
        window_.setEraseProgress((word * ProgressMax + ProgressMax) / (RxWords - 1));
        platform::sleepMs(StepPauseMs);
        platform::processMessages();
    }

    finish(start, link_.CommandFailed != 0 ? RxFailedText : RxErasedText, link_.CommandFailed != 0);
}

} // namespace console
