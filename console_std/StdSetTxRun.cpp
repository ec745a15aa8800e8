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

struct StdSetTxRun::Numbers {
    // The incrementing parts this unit's serial numbers used, when on.
    std::optional<qint64> txIncrement;
    std::optional<qint64> rxIncrement;
    std::string txSerialText;
    std::string rxSerialText;
    RfidPair pair;
};

namespace {

std::string hexByte(std::uint8_t b)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

bool serialOn(const TProdSN* g) { return g && g->IsSN(); }

} // namespace

StdSetTxRun::StdSetTxRun(devicelink::DeviceLink& link, StdEepromImages& images, StdOptionStaging& options,
                         StdSetTxRunWindow& window, StdRunState& state)
    : link_(link),
      images_(images),
      options_(options),
      window_(window),
      state_(state),
      logDirectory_(std::filesystem::current_path()),
      now_([] { return QDateTime::currentDateTime(); })
{
}

bool StdSetTxRun::refuse(const char* why)
{
    refusal_ = why;
    qCWarning(lcStdRun) << "unit refused:" << why;
    window_.addDebugLine(why);
    return false;
}

bool StdSetTxRun::stageTransmitterSerial(const Generators& g, Numbers& n)
{
    if (!serialOn(g.txSerial))
        return true;
    if (g.txSerial->IncSNUsedUp())
        return refuse(SerialNumbersUsedUp);
    const numbering::SerialNumber sn = g.txSerial->TakeSN();
    if (g.txSerial->IncSNByteCount() > 0)
        n.txIncrement = g.txSerial->IncNextSN();
    n.txSerialText = sn.text.toStdString();
    window_.showTxSerial(n.txSerialText);
    for (int i = 0; i < 6; ++i)
        options_.stageTxByte(txaddr::SerialFirst + i, sn.bytes[static_cast<std::size_t>(i)]);
    options_.stageTxPair(txaddr::SerialPad, 0xFF, 0xFF);
    return true;
}

bool StdSetTxRun::stageRfidPair(const Generators& g, Numbers& n)
{
    const int r = g.rxRfid ? g.rxRfid->NextRFID() : TProdRFID::NoRFID;
    int t = g.txRfid ? g.txRfid->NextRFID() : TProdRFID::NoRFID;
    // An incrementing generator gives the next valid RFID after T itself, and so
    // never hands it out again, whatever the verdict.
    if (r != TProdRFID::NoRFID && t != TProdRFID::NoRFID && sameRfidOnDevice(r, t) && !g.txRfid->IsRandom())
        t = g.txRfid->NextRFID();
    if (r == TProdRFID::NoRFID || t == TProdRFID::NoRFID)
        return refuse(RfidsUsedUp);
    n.pair = makeRfidPair(r, t);
    if (n.pair.tx < 0)
        return refuse(RfidsUsedUp);
    pair_ = n.pair;
    window_.showDongleAddress(n.pair.dongleText);
    for (std::size_t k = 0; k < 6; ++k) {
        const std::uint8_t b = n.pair.bytes[k];
        window_.addDebugLine(hexByte(b));
        options_.stageTxByte(k < 3 ? txaddr::RxRfid[k] : txaddr::TxRfid[k - 3], b);
        images_.rx.setByte(k < 3 ? stdrxword::RxRfid[k] : stdrxword::TxRfid[k - 3], b);
    }
    options_.stageTxByte(txaddr::RxRfidCheck, n.pair.rxCheck);
    options_.stageTxByte(txaddr::TxRfidCheck, n.pair.txCheck);
    return true;
}

// Steps up to the receiver flush; false as soon as a command failed or the unit
// was refused.
bool StdSetTxRun::configure(const StdProductSettings& s, const Generators& g, Numbers& n)
{
    link_.RfEnterAccess(false);
    platform::sleepMs(AccessSettleMs);
    console::writeRficRegister(link_, RfPowerRegister, rfPowerByte(s.rfPowerItem));
    link_.RfEnterAccess(false);
    platform::sleepMs(AccessSettleMs);
    window_.setProgress(1);

    // A failed read leaves the code undetermined, so the next run reads again;
    // its CommandFailed ends this run below.
    if (state_.SensorOptionCode == SensorOptionUndetermined) {
        const int sensorId = link_.RfRead(op::kRfSensorRead, 0);
        if (sensorId >= 0)
            state_.SensorOptionCode = sensorOptionCode(static_cast<std::uint8_t>(sensorId));
    }

    options_.txOption(TxOption::PowerOnConnectDisable);
    if (failed())
        return false;
    window_.setProgress(2);
    options_.txOption(s.softIss ? TxOption::SwitchCpiEnable : TxOption::SwitchCpiDisable);
    if (failed())
        return false;
    options_.cpi(s.cpiHigh);
    if (failed())
        return false;
    options_.txOption(s.powerSavingOff   ? TxOption::PowerSavingOff
                      : s.powerSavingLrm ? TxOption::PowerSavingLrmWake
                                         : TxOption::PowerSavingOn);
    if (failed())
        return false;
    const auto& lrm = s.lrmBinding ? LrmBindingOn : LrmBindingOff;
    options_.stageTxPair(txaddr::LrmBinding, lrm[0], lrm[1]);
    options_.txOption(s.wakeByMotion ? TxOption::WakeMotionAndButtons : TxOption::WakeButtonsOnly);
    if (failed())
        return false;
    platform::processMessages();
    options_.batteryLevel(s.batteryIndex);
    if (failed())
        return false;

    if (!stageTransmitterSerial(g, n) || failed())
        return false;
    window_.setProgress(2);
    platform::processMessages();

    if (!stageRfidPair(g, n) || failed())
        return false;
    window_.setProgress(2);
    platform::processMessages();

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
    link_.CommandFailed = 0;

    if (!stageReceiver(s, g, n) || failed())
        return false;
    flushReceiver();
    return !failed();
}

void StdSetTxRun::flushTransmitter()
{
    link_.RfEnterAccess(false);
    platform::sleepMs(AccessSettleMs);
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

bool StdSetTxRun::stageReceiver(const StdProductSettings& s, const Generators& g, Numbers& n)
{
    images_.rx.setByte(stdrxword::SensorOption, static_cast<std::uint8_t>(state_.SensorOptionCode));

    options_.receiverType(s.mouseOnly);
    window_.showReceiverType(s.mouseOnly);
    options_.customKey(0, s.customKey1Index);
    if (failed())
        return false;
    options_.customKey(1, s.customKey2Index);
    if (failed())
        return false;

    // A half-typed pair would otherwise be written as zeros, silently.
    if ((s.vendorId <= 0) != (s.productId <= 0))
        return refuse(console::SetTxRun::HalfIdText);
    auto& rx = options_.rxStaging();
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

    std::optional<numbering::SerialNumber> rxSerial;
    if (serialOn(g.rxSerial)) {
        if (g.rxSerial->IncSNUsedUp())
            return refuse(SerialNumbersUsedUp);
        rxSerial = g.rxSerial->TakeSN();
        if (g.rxSerial->IncSNByteCount() > 0)
            n.rxIncrement = g.rxSerial->IncNextSN();
        n.rxSerialText = rxSerial->text.toStdString();
    }
    window_.showRxSerial(n.rxSerialText);
    if (rxSerial) {
        link_.WriteEepromWord(stdrxword::SerialEnd, 0x0000);
        images_.rx.set(stdrxword::SerialEnd, 0x0000);
        for (std::size_t i = 0; i < 3; ++i)
            images_.rx.set(stdrxword::SerialFirst + static_cast<int>(i),
                           static_cast<std::uint16_t>(rxSerial->bytes[2 * i] * 256 + rxSerial->bytes[2 * i + 1]));
        if (failed())
            return false;
    }

    for (std::size_t k = 0; k < 6; ++k)
        images_.rx.setByte(k < 3 ? stdrxword::RxRfid[k] : stdrxword::TxRfid[k - 3], n.pair.bytes[k]);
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
            bound += value >= 0 && (value >> 8) == ((value & 0xFF) ^ 0xFF) ? 1 : 0;
        }
        allBound = bound == static_cast<int>(stdrxword::KeyboardBind.size());
    } while (window_.softBindRunning() && !allBound);
    window_.stopSoftBind();
    window_.stopBindAnimation();
    return allBound || window_.keyboardBindSeen();
}

void StdSetTxRun::pass(const StdProductSettings& s, const Generators& g, const Numbers& n)
{
    if (state_.LogSwitch)
        (void)appendResultLog(logDirectory_, now_(),
                              resultLogLine(now_(), n.pair.dongleText, n.rxSerialText, n.txSerialText));
    window_.showResult(runtext::Pass, runcolour::Pass);
    if (n.rxIncrement)
        g.rxSerial->SetIncCurrentSN(*n.rxIncrement);
    if (n.txIncrement)
        g.txSerial->SetIncCurrentSN(*n.txIncrement);
    if (!g.rxRfid->IsRandom())
        g.rxRfid->SetIncCurrentRFID(n.pair.rx);
    if (!g.txRfid->IsRandom())
        g.txRfid->SetIncCurrentRFID(n.pair.tx);
    window_.showNumbering();
    if (s.resetRf && s.rfPowerItem != 0) {
        link_.RfEnterAccess(false);
        platform::sleepMs(AccessSettleMs);
        link_.RfWrite(op::kRfRficWrite, RfPowerRegister, FullRfPower);
        platform::sleepMs(RfPowerResetPauseMs);
        console::writeRficRegister(link_, RfPowerRegister, FullRfPower);
    }
}

void StdSetTxRun::run()
{
    state_.SettingsPhase = settingsphase::InSetTx;
    window_.showResult({}, 0);
    window_.showPicture(Picture::Result, false);
    state_.RunPassed = 0;
    link_.CommandFailed = 0;
    images_.clear();
    refusal_.reset();
    pair_.reset();
    const StdProductSettings s = window_.productSettings();
    const Generators g = window_.generators();
    Numbers n;

    if (configure(s, g, n)) {
        window_.setProgress(19);
        for (int i = 0; i < 2; ++i) {
            console::reloadParameter(link_);
            platform::sleepMs(ReloadPauseMs);
        }
        if (linkCheck()) {
            window_.setProgress(ProgressMax);
            state_.RunPassed = 1;
            if (s.keyboardBind && !s.mouseOnly) {
                // Not passed while the wait processes messages.
                state_.RunPassed = 0;
                state_.RunPassed = keyboardBind() ? 1 : 0;
            }
        }
    }

    platform::processMessages();
    if (state_.RunPassed == 1)
        pass(s, g, n);
    else
        window_.showResult(runtext::Fail, runcolour::Fail);

    link_.RfLeaveAccess();
    platform::sleepMs(AccessSettleMs);
    window_.showPicture(Picture::Waiting, false);
    window_.showPicture(Picture::Result, true);
    platform::processMessages();
    state_.SettingsPhase = settingsphase::Idle;
    state_.KeyboardBindMode = 0;
}

} // namespace console_std
