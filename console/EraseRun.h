#pragma once
// The erase runs: every byte of the transmitter's EEPROM written 0xFF over the RF
// link inside access, or every word of the receiver's EEPROM written 0x0000
// (0xFFFF in the standard build), each write verified, with progress and the
// elapsed time on the window. A run reports failure when a write failed; the
// transmitter run, whose writes take up to 25 passes each, needs a connected
// receiver to start and ends at the first byte that could not be written. A run
// started on a receiver ends as soon as that receiver has gone (pulled out, reset,
// hung), sending nothing more: the addresses left would go to no unit, or to the
// one plugged in next.

#include "console/EraseWindow.h"
#include "devicelink/DeviceLink.h"

#include <cstdint>
#include <string>

namespace console {

// What differs between the builds' erase runs.
struct EraseVariant {
    // The word every receiver EEPROM word is erased to.
    std::uint16_t rxErasedWord = 0x0000;
    // The transmitter run ends at the first byte that could not be written, or
    // visits all of them.
    bool txStopsAtFailure = true;
    // Both runs leave access first, so the transmitter run starts from a clean one.
    bool leavesAccessFirst = false;
};

// The bind build's runs, and the standard build's (0xFFFF words, every byte
// visited, access left before it is entered).
inline constexpr EraseVariant BindErase{};
inline constexpr EraseVariant StandardErase{0xFFFF, false, true};

class EraseRun {
public:
    static constexpr int TxBytes = 128;
    static constexpr int RxWords = 64;
    static constexpr std::uint8_t TxErasedByte = 0xFF;
    static constexpr int ProgressMax = 20;
    static constexpr std::uint32_t AccessPauseMs = 50;
    static constexpr std::uint32_t StepPauseMs = 20;

    static constexpr const char* TxErasedText = "TX Erased";
    static constexpr const char* RxErasedText = "RX Erased";
    static constexpr const char* TxFailedText = "TX Erase Fail";
    static constexpr const char* RxFailedText = "RX Erase Fail";
    static constexpr const char* NoReceiverText = "TX Erase Fail: no RX";
    // The transmitter run's text when it ended at a byte.
    static std::string txFailedAt(int address);
    // A run's text when its receiver went before that byte or word was written.
    static std::string receiverLostAt(EraseTarget target, int address);

    EraseRun(devicelink::DeviceLink& link, EraseWindow& window, EraseVariant variant = BindErase);

    // glzButton2Click and glzButton1Click. Each does nothing unless its check box
    // is checked, and nothing while a run is going on (a run processes messages,
    // so its button can be clicked again).
    void eraseTx();
    void eraseRx();
    bool running() const { return running_; }

private:
    // Both runs start with empty fields and a clear failed flag, and end with
    // the elapsed time and then their end text. begin gives the start tick.
    std::uint32_t begin();
    void finish(std::uint32_t start, const std::string& text, bool failed);
    // The end of a run whose receiver went before address was written.
    void finishLost(std::uint32_t start, EraseTarget target, int address);
    // Runs one write; true when it succeeded. CommandFailed keeps every failure
    // of the run, this one's included.
    template <typename Write>
    bool writeSucceeded(Write&& write);
    // The receiver the run started on is no longer there to write to.
    bool receiverGone() const;

    devicelink::DeviceLink& link_;
    EraseWindow& window_;
    EraseVariant variant_;
    bool running_ = false;
};

} // namespace console
