#pragma once
// The standard build's production run (Go with Set TX: transmitter image over
// RF, receiver image, link check) on a station that shows nothing, and the floor
// the protocol prescribes for it: every command the run must send, once, with the
// waits the protocol puts around it when the device answers at once (access
// settling, the RF write pauses, the first poll delay of each transmitter byte, the
// read-back delay of each receiver word, the set/get pauses, the reload pauses and
// the link check's gap). Nothing in this run waits for a timer, so a late wake-up
// only adds to it. The floor is worked out here from the protocol's rules and the
// product's settings, not from what our code asked for, so an extra wait, retry
// or poll shows.

#include "bench/ConnectedLink.h"
#include "console/ComponentText.h"
#include "console/EngineeringCommands.h"
#include "console_std/StdProductionRun.h"
#include "devicelink/Opcodes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/Clock.h"
#include "sim/SimulatedReceiver.h"

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

namespace bench::stdrun {

// A window that shows nothing: only what the run reads from it.
class QuietWindow : public console_std::StdSetTxRunWindow {
public:
    QuietWindow(devicelink::DeviceLink& link, console_std::Generators g, console_std::StdProductSettings settings)
        : link_(link), gens_(g), settings_(std::move(settings))
    {
    }
    std::string result;

    console_std::StdProductSettings productSettings() override { return settings_; }
    console_std::Generators generators() override { return gens_; }
    void showResult(const std::string& text, std::uint32_t) override { result = text; }
    void showPicture(console_std::Picture, bool) override {}
    void setProgress(int) override {}
    void showDongleAddress(const std::string&) override {}
    void showTxSerial(const std::string&) override {}
    void showRxSerial(const std::string&) override {}
    void addDebugLine(const std::string&) override {}
    void showReceiverType(bool) override {}
    void clearVidPidFields() override {}
    void showNumbering() override {}
    // The link check: special command 1 twice, 24 ms apart; the transmitter
    // answers when its counter moved.
    bool checkTxLink() override
    {
        const auto first = console::specialCommand(link_, devicelink::kSpecialLinkStatus);
        platform::sleepMs(24);
        const auto second = console::specialCommand(link_, devicelink::kSpecialLinkStatus);
        return first && second && (*first)[1] != (*second)[1];
    }
    void startSoftBind() override {}
    bool softBindRunning() override { return false; }
    void stopSoftBind() override {}
    bool keyboardBindSeen() override { return false; }
    void stopBindAnimation() override {}
    void setLinkPollHold() override {}
    void clearLinkPollHold() override {}
    void setUnitDone() override {}
    void setDetectionEnabled(bool) override {}
    void setLinkPollingEnabled(bool) override {}
    void setGoEnabled(bool) override {}
    void clearRunFields() override { result.clear(); }
    bool txLedOn() override { return true; }
    bool rxLedOn() override { return true; }
    std::string text(std::uint8_t) override { return {}; }
    void showDeviceNotReady(const std::string&) override {}
    void showRefusal(const std::string&) override {}
    void showElapsed(const std::string&) override {}
    void resetDeviceUi() override {}
    void closeMainWindow(AtClose) override {}

private:
    devicelink::DeviceLink& link_;
    console_std::Generators gens_;
    console_std::StdProductSettings settings_;
};

// How a station numbers its units: serial numbers for both devices (or none)
// and incrementing RFIDs, on the generators given.
inline void numberUnits(TProdSN& rxSerial, TProdSN& txSerial, TProdRFID& rxRfid, TProdRFID& txRfid,
                        bool serialNumbers = true)
{
    rxSerial.SetIsSN(serialNumbers);
    txSerial.SetIsSN(serialNumbers);
    rxRfid.SetIsRandom(false);
    txRfid.SetIsRandom(false);
}

// A connected station configuring the given product, numbering its units with
// numberUnits; made after the clock it runs on is installed. run() does one Go
// and says whether the unit passed.
class QuietStation {
public:
    explicit QuietStation(const console_std::StdProductSettings& settings, bool serialNumbers = true)
        : window_(link_, {rxSerial_.get(), txSerial_.get(), rxRfid_.get(), txRfid_.get()}, settings)
    {
        console::RegisterClass<TProdSN>();
        console::RegisterClass<TProdRFID>();
        numberUnits(*rxSerial_, *txSerial_, *rxRfid_, *txRfid_, serialNumbers);
    }

    bool run()
    {
        go_.run();
        return device.connected && state_.RunPassed == 1 && window_.result == "PASS";
    }

    ConnectedLink device{devicelink::kStandardBuild};

private:
    devicelink::DeviceLink& link_ = device.link;
    std::unique_ptr<TProdSN> rxSerial_ = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdSN> txSerial_ = TProdSN::Create(numbering::Build::Standard);
    std::unique_ptr<TProdRFID> rxRfid_ = TProdRFID::Create();
    std::unique_ptr<TProdRFID> txRfid_ = TProdRFID::Create();
    console_std::StdRunState state_;
    // The unit's numbers are stored as the station stores them: flushed to disk.
    QTemporaryDir folder_;
    console_std::NumberingStore numbering_{folder_.filePath(QStringLiteral("TX.ini"))};
    console_std::StdEepromImages images_;
    QuietWindow window_;
    console_std::StdOptionStaging options_{images_, link_, state_.SettingsPhase};
    console_std::StdSetTxRun setTx_{link_, images_, options_, window_, state_, numbering_};
    console_std::StdProductionRun go_{link_, setTx_, window_, state_, {}};
};

// The protocol's own numbers, written out here so that a change of ours to the
// constants in the code shows as a change of the ratio.
inline constexpr double kExchangeMs = 8;         // between the set and the get of an answered command
inline constexpr double kSpecialPauseMs = 2;     // after each special command
inline constexpr double kRfWritePauseMs = 8;     // before every command relayed to the transmitter
inline constexpr double kAccessSettleMs = 50;    // after entering or leaving RF access
inline constexpr double kFirstPollMs = 24;       // a transmitter byte write to its first poll
inline constexpr double kReadBackDelayMs = 20;   // a receiver word write to its read-back
inline constexpr double kReloadPauseMs = 50;     // after each fast reload and each parameter reload
inline constexpr double kLinkGapMs = 24;         // between the two link queries
inline constexpr double kRfPowerResetGapMs = 20; // between the two RF power resets
inline constexpr int kMaxNameCharacters = 46;

// Acknowledged at its first poll, which is a get only.
inline constexpr double kTxByteMs = kRfWritePauseMs + kFirstPollMs;
// The preparation and the write are sets only; the read-back an exchange.
inline constexpr double kRxWordMs = kReadBackDelayMs + kExchangeMs;
inline constexpr double kAccessMs = kRfWritePauseMs + kAccessSettleMs;

// Transmitter bytes the product needs: the RFID pair with its two check bytes at
// 8..15; the option pairs at 18..27 (switch CPI, wake-up, power management,
// power-on connecting, battery level) and the L+R+M pair at 28, 29; the serial
// number at 0x78..0x7D and its two pad bytes, when serial numbers are on.
inline int txBytes(bool serialNumbers) { return 8 + 5 * 2 + 2 + (serialNumbers ? 8 : 0); }

// Receiver words the product needs: the RFIDs 0..2 and 51..53; the custom keys
// 3..6 (two words a key with a selection); vendor and product ID 15..18 (zeros
// when none is typed); the name's length 19 and its characters two a word from 20
// (only the length, 0, for a blank name); the keyboard-bind words 43..45 and
// 48..50 cleared; sensor option 46; battery level 47; receiver type 56; sleep and
// wake-up periods 57, 58; the serial number 60..62 and its end 63, when on.
inline int rxWords(const console_std::StdProductSettings& s, bool serialNumbers)
{
    const int customKeys = (s.customKey1Index >= 0 ? 2 : 0) + (s.customKey2Index >= 0 ? 2 : 0);
    const bool blankName = s.productName.find_first_not_of(' ') == std::string::npos;
    const int nameChars = std::min<int>(static_cast<int>(s.productName.size()), kMaxNameCharacters);
    const int nameWords = blankName ? 0 : (nameChars + 1) / 2;
    return 6 + customKeys + 4 + 1 + nameWords + 6 + 1 + 1 + 1 + 2 + (serialNumbers ? 4 : 0);
}

// Whether the floor below models the product: a keyboard bind waits for the
// operator and the soft-bind ticks, which it leaves out.
inline bool modelled(const console_std::StdProductSettings& s) { return !(s.keyboardBind && !s.mouseOnly); }

// The shortest run the protocol allows for a product whose transmitter answers
// the first link check. The sensor is read because a new station has not
// determined its option code yet.
inline double runFloorMs(const console_std::StdProductSettings& s, bool txSerial, bool rxSerial)
{
    double t = 0;
    t += kAccessMs;                        // enter access
    // RF power to the receiver's RF chip: a set, no pause
    t += kAccessMs;                        // enter access again
    t += kExchangeMs;                      // sensor register 0: a read has no pause before it
    t += kRfWritePauseMs;                  // CPI level
    t += kExchangeMs;                      // battery word 47 read
    t += kAccessMs;                        // enter access for the transmitter image
    t += txBytes(txSerial) * kTxByteMs;    // the transmitter image
    t += 2 * (kRfWritePauseMs + kReloadPauseMs); // two fast reloads
    t += kAccessMs;                        // leave access
    // two custom-key updates: sets, no pause
    t += rxSerial ? kRxWordMs : 0;         // serial end word 63, written at once
    t += rxWords(s, rxSerial) * kRxWordMs; // the receiver image
    t += 2 * kReloadPauseMs;               // two parameter reloads, sets only
    t += 2 * (kExchangeMs + kSpecialPauseMs) + kLinkGapMs; // one link check
    if (s.resetRf && s.rfPowerItem != 0)   // full RF power again after the pass
        t += kAccessMs + kRfWritePauseMs + kRfPowerResetGapMs;
    t += kAccessMs;                        // leave access
    return t;
}

} // namespace bench::stdrun
