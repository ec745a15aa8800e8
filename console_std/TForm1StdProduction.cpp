// The production run's side of the standard window: the controls Set TX reads,
// the fields Go and Set TX show, and the option controls bound to their staging.
#include "console_std/TForm1StdProduction.h"

#include "console/SettingWords.h"
#include "console/TForm1Production.h"
#include "console_std/StdLang.h"
#include "console_std/TForm1.h"
#include "console_std/TForm1StdPanel.h"
#include "console_std/TForm1StdSettings.h"
#include "console_std/TlxALed.h"
#include "imaging/TGifAnimator.h"
#include "skin/THexEdit.h"

#include "console_std/ui_TForm1.h"

namespace console_std {

namespace {

// Each character becomes one byte through Latin-1, with the length taken from the byte count so
// zero bytes are kept.
std::string latin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// An ID field's value; an empty field is 0.
std::int32_t idValue(const THexEdit& edit) { return edit.text().trimmed().isEmpty() ? 0 : edit.GetValue().Value; }

} // namespace

// The members are built in their declared order, which the later ones rely on. SetTx takes Images,
// Options and Numbering; Go takes SetTx; and both take this object as their window.
TForm1StdProduction::TForm1StdProduction(TForm1& form)
    : Options(Images, form.Link, form.RunState.SettingsPhase)
    , Numbering(stdSettingsFileName())
    , SetTx(form.Link, Images, Options, *this, form.RunState, Numbering)
    , Go(form.Link, SetTx, *this, form.RunState)
    , form_(form)
{
    Ui::TForm1& ui = *form.ui;
    // Options is given two callbacks that fill the RF EEPROM address and data fields and the CPI
    // level field. They capture the window's ui by reference.
    Options.setShowRfEepromFields([&ui](int address, std::uint8_t data) {
        ui.edtRF_EEPROMAddr->SetValue(address);
        ui.edtRF_EEPROMData->SetValue(data);
    });
    Options.setShowCpiLevel([&ui](int level) { ui.edtC_RF_SETUP_CPI->SetValue(level); });
    bindOptionHandlers();
}

// Each option radio button stages its own TxOption when clicked. The receiver-type buttons also
// show or hide the keyboard-bind box. glzSpinEdit1 only updates Label3 with its sleep-period text
// and stages nothing.
void TForm1StdProduction::bindOptionHandlers()
{
    Ui::TForm1& ui = *form_.ui;
    const std::pair<TglzRadioButton*, TxOption> options[] = {
        {ui.rbRF_DR_15, TxOption::SwitchCpiEnable},      {ui.rbRF_DR_1A, TxOption::SwitchCpiDisable},
        {ui.rbRF_DR_25, TxOption::WakeMotionAndButtons}, {ui.rbRF_DR_2A, TxOption::WakeButtonsOnly},
        {ui.rbRF_DR_45, TxOption::PowerSavingOff},       {ui.rbRF_DR_4A, TxOption::PowerSavingLrmWake},
        {ui.rbRF_DR_4F, TxOption::PowerSavingOn},        {ui.rbRF_DR_5A, TxOption::PowerOnConnectEnable},
        {ui.rbRF_DR_55, TxOption::PowerOnConnectDisable},
    };
    for (const auto& [radio, option] : options)
        radio->OnClick = [this, option](QObject*) { Options.txOption(option); };
    ui.rbRF_CPI_H->OnClick = [this](QObject*) { Options.cpi(true); };
    ui.rbRF_CPI_L->OnClick = [this](QObject*) { Options.cpi(false); };
    // Lists run their OnChange only when the operator picks an item.
    ui.cbRF_Set_BTY_Low_Level->OnChange = [this, &ui](QObject*) {
        Options.batteryLevel(ui.cbRF_Set_BTY_Low_Level->ItemIndex());
    };
    ui.cbCustKey1->OnChange = [this, &ui](QObject*) { Options.customKey(0, ui.cbCustKey1->ItemIndex()); };
    ui.cbCustKey2->OnChange = [this, &ui](QObject*) { Options.customKey(1, ui.cbCustKey2->ItemIndex()); };
    ui.rbMouseOnly->OnClick = [this](QObject*) {
        Options.receiverType(true);
        showReceiverType(true);
    };
    ui.rbKbdMse->OnClick = [this](QObject*) {
        Options.receiverType(false);
        showReceiverType(false);
    };
    ui.glzSpinEdit1->OnChange = [&ui](QObject*) {
        ui.Label3->setText(QString::fromStdString(console::sleepPeriodLabel(ui.glzSpinEdit1->Value())));
    };
    ui.btnSetTX->OnClick = [this](QObject* sender) { form_.btnSetTXClick(sender); };
}

// --- What Set TX reads --------------------------------------------------------------

StdProductSettings TForm1StdProduction::productSettings()
{
    // The snapshot is returned by value, so it holds the controls as they were at this call.
    // Several flags read one button of a radio pair; for example, softIss is rbRF_DR_15, which
    // stages SwitchCpiEnable.
    const Ui::TForm1& ui = *form_.ui;
    StdProductSettings s;
    s.rfPowerItem = ui.ComboRFPower->ItemIndex();
    s.softIss = ui.rbRF_DR_15->Checked();
    s.cpiHigh = ui.rbRF_CPI_H->Checked();
    s.powerSavingOff = ui.rbRF_DR_45->Checked();
    s.powerSavingLrm = ui.rbRF_DR_4A->Checked();
    s.lrmBinding = ui.LRMBinding->Checked();
    s.wakeByMotion = ui.rbRF_DR_25->Checked();
    s.batteryIndex = ui.cbRF_Set_BTY_Low_Level->ItemIndex();
    s.mouseOnly = ui.rbMouseOnly->Checked();
    s.customKey1Index = ui.cbCustKey1->ItemIndex();
    s.customKey2Index = ui.cbCustKey2->ItemIndex();
    // An empty VID or PID field gives 0 instead of a parsed value.
    s.vendorId = idValue(*ui.edtVID_SET);
    s.productId = idValue(*ui.edtPID_SET);
    s.productName = latin1(ui.edtEEPROM_20->text());
    s.sleepPeriod = ui.glzSpinEdit1->Value();
    s.wakeupPeriod = ui.glzSpinEdit2->Value();
    s.keyboardBind = ui.cbKeyboardbind->Checked();
    s.resetRf = ui.cbResetRF->Checked();
    s.callZeph = ui.CallZEPH->Checked();
    return s;
}

Generators TForm1StdProduction::generators()
{
    // These are raw pointers taken from the window's generator holders. They stay valid only while
    // those holders keep the same objects.
    return {form_.RxSerialGen.get(), form_.TxSerialGen.get(), form_.RxRfidGen.get(), form_.TxRfidGen.get()};
}

// --- What Set TX shows ---------------------------------------------------------------

void TForm1StdProduction::showResult(const std::string& text, std::uint32_t colour)
{
    // An empty text clears the label, and the colour is not used.
    if (text.empty())
        form_.ui->lblResult->clear();
    else
        console::showColoured(form_.ui->lblResult, QString::fromStdString(text), colour);
}

// Any picture other than Result selects Image2.
void TForm1StdProduction::showPicture(Picture picture, bool visible)
{
    (picture == Picture::Result ? form_.ui->Image1 : form_.ui->Image2)->setVisible(visible);
}

void TForm1StdProduction::setProgress(int position) { form_.ui->pbSetTX->SetPosition(position); }

void TForm1StdProduction::showDongleAddress(const std::string& text)
{
    form_.ui->edtMseDongleAddr->setText(QString::fromStdString(text));
}

void TForm1StdProduction::showTxSerial(const std::string& text)
{
    // Serial numbers are decoded byte for byte through Latin-1, while the dongle address and the
    // debug lines go through fromStdString.
    form_.ui->edtTX_SN->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1StdProduction::showRxSerial(const std::string& text)
{
    form_.ui->edtRX_SN->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1StdProduction::addDebugLine(const std::string& line)
{
    form_.ui->lstDebug->addItem(QString::fromStdString(line));
}

// The keyboard-bind box is shown only for a keyboard-and-mouse receiver.
void TForm1StdProduction::showReceiverType(bool mouseOnly) { form_.ui->cbKeyboardbind->setVisible(!mouseOnly); }

void TForm1StdProduction::clearVidPidFields()
{
    form_.ui->edtVID_SET->clear();
    form_.ui->edtPID_SET->clear();
}

void TForm1StdProduction::showNumbering() { form_.Panel->showNumbering(); }

bool TForm1StdProduction::checkTxLink() { return form_.CheckTxLink(); }

void TForm1StdProduction::startSoftBind()
{
    // The soft-bind tick counter is reset before the window's soft-bind handler runs with no
    // sender.
    form_.SoftBindTick = 0;
    form_.btnCombo_Cmd_Soft_Bind_SWClick(nullptr);
}

// Soft bind counts as running exactly while tmrSoftBind is enabled.
bool TForm1StdProduction::softBindRunning() { return form_.tmrSoftBind.enabled(); }

void TForm1StdProduction::stopSoftBind() { form_.tmrSoftBind.setEnabled(false); }

bool TForm1StdProduction::keyboardBindSeen() { return form_.softBind_.keyboardBindSeen(); }

void TForm1StdProduction::stopBindAnimation()
{
    form_.ui->gifBind->setAnimate(false);
    form_.ui->gifBind->setLoop(false);
}

// --- Go ----------------------------------------------------------------------------------

void TForm1StdProduction::setLinkPollHold() { form_.LinkPollHold = 1; }

void TForm1StdProduction::clearLinkPollHold() { form_.LinkPollHold = 0; }

void TForm1StdProduction::setUnitDone() { form_.UnitDone = 1; }

void TForm1StdProduction::setDetectionEnabled(bool on) { form_.Timer2.setEnabled(on); }

void TForm1StdProduction::setLinkPollingEnabled(bool on) { form_.tmrIsTxLink.setEnabled(on); }

void TForm1StdProduction::setGoEnabled(bool on) { form_.ui->btnGo->setEnabled(on); }

// Clears what a run shows and hides Image1, the Result picture in showPicture. Image2 is left as
// it is.
void TForm1StdProduction::clearRunFields()
{
    Ui::TForm1& ui = *form_.ui;
    ui.edtCaliTime->clear();
    ui.lblResult->clear();
    ui.Image1->hide();
    ui.edtTX_SN->clear();
    ui.edtRX_SN->clear();
    ui.edtMseDongleAddr->clear();
}

// The lamps' current values are read as the devices' readiness.
bool TForm1StdProduction::txLedOn() { return form_.ui->ledTX->Value(); }

bool TForm1StdProduction::rxLedOn() { return form_.ui->ledRX->Value(); }

std::string TForm1StdProduction::text(std::uint8_t key) { return StdLangText(key).toStdString(); }

void TForm1StdProduction::showDeviceNotReady(const std::string& message)
{
    form_.ShowDeviceNotReady(QString::fromStdString(message));
}

void TForm1StdProduction::showRefusal(const std::string& message)
{
    // Without an error-dialog handler set on the window, the refusal is not shown.
    if (form_.ShowErrorDialog)
        form_.ShowErrorDialog(QString::fromStdString(message));
}

void TForm1StdProduction::showElapsed(const std::string& text)
{
    form_.ui->edtCaliTime->setText(QString::fromStdString(text));
}

void TForm1StdProduction::resetDeviceUi() { form_.ResetDeviceUi(); }

void TForm1StdProduction::closeMainWindow(AtClose settings)
{
    // With LeaveSettingsFile, FileGuarded is set before the window closes, so any write() after
    // this saves nothing and logs this text instead.
    if (settings == AtClose::LeaveSettingsFile)
        TForm1StdSettings::of(form_).FileGuarded =
            QStringLiteral("a loader-mode start whose unit was refused leaves the settings file as it was");
    form_.close();
}

} // namespace console_std
