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

EraseRun::EraseRun(devicelink::DeviceLink& link, EraseWindow& window) : link_(link), window_(window) {}

bool EraseRun::writeTxByte(int address)
{
    const std::uint8_t before = link_.CommandFailed;
    link_.CommandFailed = 0;
    window_.writeTxByte(static_cast<std::uint8_t>(address), TxErasedByte);
    const bool written = link_.CommandFailed == 0;
    link_.CommandFailed |= before;
    return written;
}

void EraseRun::eraseTx()
{
    if (running_ || !window_.eraseArmed(EraseTarget::Transmitter))
        return;
    const RunningFlag running(running_);
    window_.clearEraseFields();
    const std::uint32_t start = platform::tickCount();
    link_.CommandFailed = 0;
    // Without a receiver every byte would go through all its passes: 43 minutes.
    if (!link_.devicePresent()) {
        window_.showDeviceNotReady(EraseTarget::Transmitter);
        return;
    }

    window_.enterAccess();
    platform::sleepMs(AccessPauseMs);
    window_.setEraseProgress(0);
    int failedAt = -1;
    for (int address = 0; address < TxBytes; ++address) {
        if (!writeTxByte(address)) {
            // Its passes are spent; the next bytes would only spend theirs.
            failedAt = address;
            break;
        }
        window_.setEraseProgress((address * ProgressMax + ProgressMax) / TxBytes);
        platform::sleepMs(StepPauseMs);
        platform::processMessages();
    }
    window_.leaveAccess();
    platform::sleepMs(AccessPauseMs);

    window_.showElapsed(elapsedText(platform::tickCount() - start));
    platform::processMessages();
    if (failedAt >= 0)
        window_.showEraseEnd(txFailedAt(failedAt), true);
    else if (link_.CommandFailed != 0)
        window_.showEraseEnd(TxFailedText, true);
    else
        window_.showEraseEnd(TxErasedText, false);
}

void EraseRun::eraseRx()
{
    if (running_ || !window_.eraseArmed(EraseTarget::Receiver))
        return;
    const RunningFlag running(running_);
    window_.clearEraseFields();
    const std::uint32_t start = platform::tickCount();
    link_.CommandFailed = 0;
    window_.setEraseProgress(0);
    // The bar reaches its end one word early, at word 62.
    for (int word = 0; word < RxWords; ++word) {
        link_.WriteEepromWord(word, RxErasedWord);
        window_.setEraseProgress((word * ProgressMax + ProgressMax) / (RxWords - 1));
        platform::sleepMs(StepPauseMs);
        platform::processMessages();
    }

    window_.showElapsed(elapsedText(platform::tickCount() - start));
    platform::processMessages();
    const bool failed = link_.CommandFailed != 0;
    window_.showEraseEnd(failed ? RxFailedText : RxErasedText, failed);
}

} // namespace console
