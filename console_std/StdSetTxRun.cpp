/*
 * Carries out one Set TX. It admits the unit by claiming its serial numbers and RFID pair, stages
 * the transmitter's option bytes and numbers into the byte image, and writes each staged byte over
 * RF. It then stages and writes the receiver's words, reloads, checks the link and, after a pass,
 * stores the numbers as used. The link's CommandFailed flag is checked after each step, so the
 * first failed command ends the configuration, and numbers claimed for a unit that does not pass
 * are given back.
 */
#include "console_std/StdSetTxRun.h"

#include "console/EngineeringCommands.h"
#include "console/SetTxRun.h"
#include "console_std/ResultLog.h"
#include "console_std/StdRunLog.h"
#include "devicelink/Opcodes.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/Clock.h"

#include <cstdio>

namespace console_std {

namespace op = devicelink::opcode;

// Filled by claimNumbers; every later step dereferences taken, so they run only after admit
// returned true.
struct StdSetTxRun::Numbers {
    // What the unit took from the generators, stored before it is used.
    std::optional<UnitNumbers> taken;
    // Stays empty when no serial was taken for that device, and is shown and logged empty.
    std::string txSerialText;
    std::string rxSerialText;
    RfidPair pair;
};

namespace {

std::string hexByte(std::uint8_t b)
{
    // Two uppercase hex digits and the terminating null fit in four bytes.
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

} // namespace

StdSetTxRun::StdSetTxRun(devicelink::DeviceLink& link, StdEepromImages& images, StdOptionStaging& options,
                         StdSetTxRunWindow& window, StdRunState& state, NumberingStore& numbering)
    : link_(link),
      images_(images),
      options_(options),
      window_(window),
      state_(state),
      numbering_(numbering),
      logDirectory_(std::filesystem::current_path()),
      now_([] { return QDateTime::currentDateTime(); })
{
}

bool StdSetTxRun::refuse(const std::string& why)
{
    // Kept for the production run to show; the function always returns false, so callers can
    // return refuse(...) in one statement.
    refusal_ = why;
    qCWarning(lcStdRun).noquote() << "unit refused:" << QString::fromStdString(why);
    window_.addDebugLine(why);
    return false;
}

// A unit that is refused is refused before anything is sent to it, and takes no
// number: the numbering's stored state unreadable, a half-typed vendor and
// product ID (which would otherwise be written as zeros, silently), a range used
// up, a numbering record that cannot be read, numbers that cannot be stored.
bool StdSetTxRun::admit(const StdProductSettings& s, const Generators& g, Numbers& n)
{
    // The store's own blocked text becomes the reason shown to the operator.
    if (!numbering_.blocked().isEmpty())
        return refuse(numbering_.blocked().toStdString());
    // True when exactly one ID is set: vendor 0x1BCF with product 0 is refused, while both at 0
    // passes and later zeroes the four ID words.
    if ((s.vendorId <= 0) != (s.productId <= 0))
        return refuse(console::SetTxRun::HalfIdText);
    return claimNumbers(g, n);
}

// The unit's serial numbers and RFID pair, stored before the first of them goes
// to a device.
bool StdSetTxRun::claimNumbers(const Generators& g, Numbers& n)
{
    NumberingStore::Claim claim = numbering_.claim(g);
    if (claim.refusal)
        return refuse(*claim.refusal);
    // From here n.taken is set, so run gives these numbers back if the unit fails later.
    n.taken = std::move(claim.numbers);
    if (n.taken->txSerial)
        n.txSerialText = n.taken->txSerial->text.toStdString();
    if (n.taken->rxSerial)
        n.rxSerialText = n.taken->rxSerial->text.toStdString();
    return true;
}

void StdSetTxRun::stageTransmitterSerial(const Numbers& n)
{
    // Without a transmitter serial, addresses 0x78 to 0x7F stay unstaged and the flush skips them.
    if (!n.taken->txSerial)
        return;
    window_.showTxSerial(n.txSerialText);
    for (int i = 0; i < 6; ++i)
        options_.stageTxByte(txaddr::SerialFirst + i, n.taken->txSerial->bytes[static_cast<std::size_t>(i)]);
    // Six serial bytes fill 0x78 to 0x7D; the two pad bytes fill 0x7E and 0x7F.
    options_.stageTxPair(txaddr::SerialPad, 0xFF, 0xFF);
}

void StdSetTxRun::stageRfidPair(Numbers& n)
{
    n.pair = makeRfidPair(n.taken->rxRfid, n.taken->txRfid);
    pair_ = n.pair;
    window_.showDongleAddress(n.pair.dongleText);
    // Bytes 0 to 2 are the receiver RFID and 3 to 5 the transmitter RFID; k 4, for example, goes
    // to transmitter address 9 and receiver word 52.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::uint8_t b = n.pair.bytes[k];
        window_.addDebugLine(hexByte(b));
        options_.stageTxByte(k < 3 ? txaddr::RxRfid[k] : txaddr::TxRfid[k - 3], b);
        images_.rx.setByte(k < 3 ? stdrxword::RxRfid[k] : stdrxword::TxRfid[k - 3], b);
    }
    options_.stageTxByte(txaddr::RxRfidCheck, n.pair.rxCheck);
    options_.stageTxByte(txaddr::TxRfidCheck, n.pair.txCheck);
}

// Steps up to the receiver flush; false as soon as a command failed.
bool StdSetTxRun::configure(const StdProductSettings& s, Numbers& n)
{
    // Access is entered before and again after the RF power register write, each entry followed by
    // AccessSettleMs before the next command.
    link_.RfEnterAccess(false);
    platform::sleepMs(AccessSettleMs);
    console::writeRficRegister(link_, RfPowerRegister, rfPowerByte(s.rfPowerItem));
    link_.RfEnterAccess(false);
    platform::sleepMs(AccessSettleMs);
    window_.setProgress(1);

    // A failed read leaves the code undetermined, so the next run reads again;
    // its CommandFailed ends this run below.
    if (state_.SensorOptionCode == SensorOptionUndetermined) {
        // Read once per program while the code is undetermined; later runs reuse the stored code.
        const int sensorId = link_.RfRead(op::kRfSensorRead, 0);
        if (sensorId >= 0)
            state_.SensorOptionCode = sensorOptionCode(static_cast<std::uint8_t>(sensorId));
    }

    // Power-on connect is always staged as disabled, whatever the settings hold.
    options_.txOption(TxOption::PowerOnConnectDisable);
    if (failed())
        return false;
    window_.setProgress(2);
    options_.txOption(s.softIss ? TxOption::SwitchCpiEnable : TxOption::SwitchCpiDisable);
    if (failed())
        return false;
    // CPI is sent to the transmitter at once over RF, not put into the image.
    options_.cpi(s.cpiHigh);
    if (failed())
        return false;
    options_.txOption(s.powerSavingOff   ? TxOption::PowerSavingOff
                      : s.powerSavingLrm ? TxOption::PowerSavingLrmWake
                                         : TxOption::PowerSavingOn);
    if (failed())
        return false;
    const auto& lrm = s.lrmBinding ? LrmBindingOn : LrmBindingOff;
    // stageTxPair is not gated by the phase; the check after the next option covers it.
    options_.stageTxPair(txaddr::LrmBinding, lrm[0], lrm[1]);
    options_.txOption(s.wakeByMotion ? TxOption::WakeMotionAndButtons : TxOption::WakeButtonsOnly);
    if (failed())
        return false;
    platform::processMessages();
    // Reads receiver word 47 over the link, so a failed read shows in the next check.
    options_.batteryLevel(s.batteryIndex);
    if (failed())
        return false;

    stageTransmitterSerial(n);
    window_.setProgress(2);
    platform::processMessages();

    stageRfidPair(n);
    if (failed())
        return false;
    window_.setProgress(2);
    platform::processMessages();

    // The image goes out only once every transmitter byte is staged; a failed write stops the
    // flush at that address.
    flushTransmitter();
    if (failed())
        return false;

    // The transmitter takes its new parameters; these three may go unanswered.
    for (int i = 0; i < 2; ++i) {
        link_.RfWrite(op::kRfDirectRegWrite, devicelink::kRfFunctionRegister, devicelink::kRfFunctionFastReload);
        platform::sleepMs(ReloadPauseMs);
    }
    link_.RfLeaveAccess();
    platform::sleepMs(AccessSettleMs);
    // Clearing the flag forgives the unanswered reloads and the leave, so only receiver commands
    // count from here on.
    link_.CommandFailed = 0;

    if (!stageReceiver(s, n) || failed())
        return false;
    flushReceiver();
    return !failed();
}

void StdSetTxRun::flushTransmitter()
{
    link_.RfEnterAccess(false);
    platform::sleepMs(AccessSettleMs);
    // Addresses never staged are skipped; progress runs from 3 at address 0 to 8 at address 127
    // (127 / 25 + 3).
    for (int address = 0; address < TxEepromBytes; ++address) {
        const std::int32_t entry = images_.tx.at(address);
        if (entry != TxEepromImage::NotWritten) {
            const auto byte = static_cast<std::uint8_t>(entry);
            options_.stageTxByte(address, byte); // shows it in the RF EEPROM fields
            link_.RfEepromWrite(static_cast<std::uint8_t>(address), byte);
        }
        window_.setProgress(address / 25 + 3);
        platform::processMessages();
        if (failed())
            return;
    }
}

bool StdSetTxRun::stageReceiver(const StdProductSettings& s, const Numbers& n)
{
    // The low byte of the sensor code goes to word 46; while the code is still undetermined that
    // byte is 0.
    images_.rx.setByte(stdrxword::SensorOption, static_cast<std::uint8_t>(state_.SensorOptionCode));

    options_.receiverType(s.mouseOnly);
    window_.showReceiverType(s.mouseOnly);
    options_.customKey(0, s.customKey1Index);
    if (failed())
        return false;
    options_.customKey(1, s.customKey2Index);
    if (failed())
        return false;

    auto& rx = options_.rxStaging();
    // admit already refused one ID set alone, so the else branch is the case of both unset.
    if (s.vendorId > 0 && s.productId > 0) {
        rx.writeVendorId(s.vendorId);
        rx.writeProductId(s.productId);
    } else {
        for (int word : {console::rxword::VendorIdHigh, console::rxword::VendorIdLow, console::rxword::ProductIdHigh,
                         console::rxword::ProductIdLow})
            images_.rx.set(word, 0);
        window_.clearVidPidFields();
    }
    rx.stageProductName(s.productName);

    const std::optional<numbering::SerialNumber>& rxSerial = n.taken->rxSerial;
    window_.showRxSerial(n.rxSerialText);
    if (rxSerial) {
        // Word 63 goes to the receiver at once and is also staged, so the flush writes it again.
        link_.WriteEepromWord(stdrxword::SerialEnd, 0x0000);
        images_.rx.set(stdrxword::SerialEnd, 0x0000);
        // Each word packs two serial bytes, high byte first: bytes 0x12 and 0x34 give 0x1234 in
        // word 60.
        for (std::size_t i = 0; i < 3; ++i)
            images_.rx.set(stdrxword::SerialFirst + static_cast<int>(i),
                           static_cast<std::uint16_t>(rxSerial->bytes[2 * i] * 256 + rxSerial->bytes[2 * i + 1]));
        if (failed())
            return false;
    }

    // Stages the same RFID bytes stageRfidPair already put into the receiver image.
    for (std::size_t k = 0; k < 6; ++k)
        images_.rx.setByte(k < 3 ? stdrxword::RxRfid[k] : stdrxword::TxRfid[k - 3], n.pair.bytes[k]);
    // Zeroed, so keyboardBind waits until the receiver fills each of the six words with a byte and
    // its complement.
    for (int word : stdrxword::KeyboardBind)
        images_.rx.set(word, 0x0000);
    rx.stageSuspendPeriods(s.sleepPeriod, s.wakeupPeriod);
    return true;
}

void StdSetTxRun::flushReceiver()
{
    // Every staged word is tried, also after one failed.
    for (int word = 0; word < RxEepromImage::size(); ++word) {
        const std::int32_t entry = images_.rx.at(word);
        if (entry != RxEepromImage::NotWritten)
            link_.WriteEepromWord(word, static_cast<std::uint16_t>(entry));
        window_.setProgress(word / 6 + 9);
    }
}

bool StdSetTxRun::linkCheck()
{
    window_.showResult(runtext::Move, runcolour::Prompt);
    platform::processMessages();
    // The link is up at the first successful check among LinkChecks tries.
    for (int check = 0; check < LinkChecks; ++check)
        if (window_.checkTxLink())
            return true;
    return false;
}

bool StdSetTxRun::keyboardBind()
{
    state_.KeyboardBindMode = 1;
    window_.showPicture(Picture::Waiting, true);
    window_.showResult(runtext::Wait, runcolour::Prompt);
    platform::processMessages();
    window_.startSoftBind();
    bool allBound = false;
    do {
        platform::sleepMs(BindWaitStepMs);
        platform::processMessages();
        int bound = 0;
        for (int word : stdrxword::KeyboardBind) {
            const int value = link_.ReadEepromWord(word);
            // A word counts as bound when its high byte is the complement of its low byte, as in
            // 0xA55A; a failed read, which is negative, does not count.
            bound += value >= 0 && (value >> 8) == ((value & 0xFF) ^ 0xFF) ? 1 : 0;
        }
        allBound = bound == static_cast<int>(stdrxword::KeyboardBind.size());
    } while (window_.softBindRunning() && !allBound);
    // The loop ended with all six words bound or the soft bind stopped; a keyboard bind the window
    // saw still counts as a pass.
    window_.stopSoftBind();
    window_.stopBindAnimation();
    return allBound || window_.keyboardBindSeen();
}

bool StdSetTxRun::pass(const StdProductSettings& s, const Generators& g, const Numbers& n)
{
    // The serial numbers count as used once they are stored; until then the unit
    // has not passed, and nothing more goes to the devices.
    if (const auto notStored = numbering_.storePass(g, *n.taken))
        return refuse(*notStored);
    // Written only with logging switched on; a failed write does not fail the unit.
    if (state_.LogSwitch)
        (void)appendResultLog(logDirectory_, now_(),
                              resultLogLine(now_(), n.pair.dongleText, n.rxSerialText, n.txSerialText));
    window_.showResult(runtext::Pass, runcolour::Pass);
    window_.showNumbering();
    // Full power is restored only when reset is ticked and a lower power was chosen; item 0 is
    // already 0x1B.
    if (s.resetRf && s.rfPowerItem != 0) {
        link_.RfEnterAccess(false);
        platform::sleepMs(AccessSettleMs);
        link_.RfWrite(op::kRfRficWrite, RfPowerRegister, FullRfPower);
        platform::sleepMs(RfPowerResetPauseMs);
        console::writeRficRegister(link_, RfPowerRegister, FullRfPower);
    }
    return true;
}

void StdSetTxRun::run()
{
    // Lets the option handlers stage; every exit below sets the phase back to Idle.
    state_.SettingsPhase = settingsphase::InSetTx;
    window_.showResult({}, 0);
    window_.showPicture(Picture::Result, false);
    state_.RunPassed = 0;
    link_.CommandFailed = 0;
    // Clears both images, so nothing staged by an earlier run is flushed again.
    images_.clear();
    refusal_.reset();
    refusedBeforeSending_ = false;
    pair_.reset();
    const StdProductSettings s = window_.productSettings();
    const Generators g = window_.generators();
    Numbers n;

    // A refused unit takes no number, and no command is sent to it.
    if (!admit(s, g, n)) {
        refusedBeforeSending_ = true;
        window_.showResult(runtext::Fail, runcolour::Fail);
        window_.showPicture(Picture::Result, true);
        state_.SettingsPhase = settingsphase::Idle;
        return;
    }

    if (configure(s, n)) {
        window_.setProgress(19);
        // Two reloads, each followed by ReloadPauseMs.
        for (int i = 0; i < 2; ++i) {
            console::reloadParameter(link_);
            platform::sleepMs(ReloadPauseMs);
        }
        if (linkCheck()) {
            window_.setProgress(ProgressMax);
            state_.RunPassed = 1;
            // Keyboard binding is waited for only with the keyboard-and-mouse receiver type.
            if (s.keyboardBind && !s.mouseOnly) {
                // Not passed while the wait processes messages.
                state_.RunPassed = 0;
                state_.RunPassed = keyboardBind() ? 1 : 0;
            }
        }
    }

    platform::processMessages();
    // Storing the numbers can still turn a pass into a fail.
    if (state_.RunPassed == 1 && !pass(s, g, n))
        state_.RunPassed = 0;
    // Numbers are given back only when some were taken.
    if (state_.RunPassed != 1) {
        window_.showResult(runtext::Fail, runcolour::Fail);
        // A failed unit's serial numbers go to the next unit.
        if (n.taken)
            numbering_.giveBack(*n.taken);
    }

    // Access is left on every path past admission, after a pass or a fail.
    link_.RfLeaveAccess();
    platform::sleepMs(AccessSettleMs);
    window_.showPicture(Picture::Waiting, false);
    window_.showPicture(Picture::Result, true);
    platform::processMessages();
    state_.SettingsPhase = settingsphase::Idle;
    state_.KeyboardBindMode = 0;
}

} // namespace console_std
