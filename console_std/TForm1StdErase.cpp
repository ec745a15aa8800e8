// The erase handlers of the standard window and the window side of the erase runs.
#include "console_std/TForm1StdErase.h"

#include "console/RunTexts.h"
#include "console/TForm1Production.h"
#include "console_std/StdLang.h"
#include "console_std/StdProductionRun.h"
#include "console_std/TForm1.h"
#include "console_std/TlxALed.h"
#include "skin/THexEdit.h"

#include "console_std/ui_TForm1.h"

namespace console_std {

using console::EraseTarget;

TForm1StdErase::TForm1StdErase(TForm1& form) : Run(form.Link, *this, console::StandardErase), form_(form)
{
    Ui::TForm1& ui = *form.ui;
    ui.glzButton2->OnClick = [&form](QObject* sender) { form.glzButton2Click(sender); };
    ui.glzButton1->OnClick = [&form](QObject* sender) { form.glzButton1Click(sender); };
}

bool TForm1StdErase::eraseArmed(EraseTarget target)
{
    return (target == EraseTarget::Transmitter ? form_.ui->TX_Erased : form_.ui->RX_Erased)->Checked();
}

void TForm1StdErase::clearEraseFields()
{
    Ui::TForm1& ui = *form_.ui;
    ui.edtCaliTime->clear();
    ui.lblResult->clear();
    ui.edtTX_SN->clear();
    ui.edtRX_SN->clear();
    ui.edtMseDongleAddr->clear();
    ui.Image1->hide();
}

// The transmitter run needs both lamps, the receiver run the receiver's.
bool TForm1StdErase::deviceReady(EraseTarget target)
{
    const bool rxReady = form_.ui->ledRX->Value();
    return target == EraseTarget::Receiver ? rxReady : rxReady && form_.ui->ledTX->Value();
}

void TForm1StdErase::showDeviceNotReady(EraseTarget target)
{
    const bool txReady = target == EraseTarget::Receiver || form_.ui->ledTX->Value();
    const std::string message = deviceNotReadyText(StdLangText(StdProductionRun::CheckDeviceKey).toStdString(),
                                                   txReady, form_.ui->ledRX->Value());
    if (form_.ShowErrorDialog)
        form_.ShowErrorDialog(QString::fromStdString(message));
}

void TForm1StdErase::setLinkPolling(bool on) { form_.tmrIsTxLink.setEnabled(on); }

void TForm1StdErase::enterAccess() { form_.rbC_RF_ENTER_ACCESS_WO_LEDClick(form_.ui->rbC_RF_ENTER_ACCESS_WO_LED); }

void TForm1StdErase::leaveAccess() { form_.rbC_RF_LEAVE_ACCESSClick(form_.ui->rbC_RF_LEAVE_ACCESS); }

void TForm1StdErase::writeTxByte(std::uint8_t address, std::uint8_t data)
{
    form_.ui->edtRF_EEPROMAddr->SetValue(address);
    form_.ui->edtRF_EEPROMData->SetValue(data);
    form_.Engineering.btnC_RF_Wrt_EEPROMClick(form_.ui->btnC_RF_Wrt_EEPROM);
}

void TForm1StdErase::setEraseProgress(int position) { form_.ui->pbSetTX->SetPosition(position); }

void TForm1StdErase::showElapsed(const std::string& text)
{
    form_.ui->edtCaliTime->setText(QString::fromStdString(text));
}

void TForm1StdErase::showEraseEnd(const std::string& text, bool failed)
{
    console::showColoured(form_.ui->lblResult, QString::fromStdString(text),
                          failed ? console::labelcolour::Fail : console::labelcolour::Pass);
}

} // namespace console_std
