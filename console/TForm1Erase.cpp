// The erase handlers of the main window and the window side of the erase runs.
#include "console/TForm1Erase.h"

#include "console/RunTexts.h"
#include "console/TForm1.h"
#include "console/TForm1Production.h"
#include "skin/THexEdit.h"

#include "console/ui_TForm1.h"

TForm1Erase::TForm1Erase(TForm1& form) : Run(form.Link, *this), form_(form)
{
    Ui::TForm1& ui = *form.ui;
    ui.TX_Erased->OnClick = [&form](QObject* sender) { form.TX_ErasedClick(sender); };
    ui.RX_Erased->OnClick = [&form](QObject* sender) { form.RX_ErasedClick(sender); };
    ui.glzButton2->OnClick = [&form](QObject* sender) { form.glzButton2Click(sender); };
    ui.glzButton1->OnClick = [&form](QObject* sender) { form.glzButton1Click(sender); };
}

bool TForm1Erase::eraseArmed(console::EraseTarget target)
{
    return (target == console::EraseTarget::Transmitter ? form_.ui->TX_Erased : form_.ui->RX_Erased)->Checked();
}

void TForm1Erase::clearEraseFields()
{
    form_.ui->edtCaliTime->clear();
    form_.ui->lblResult->clear();
    form_.ui->lblResult1->clear();
}

void TForm1Erase::showDeviceNotReady(console::EraseTarget)
{
    showEraseEnd(console::EraseRun::NoReceiverText, true);
}

void TForm1Erase::enterAccess() { form_.rbC_RF_ENTER_ACCESS_WO_LEDClick(form_.ui->rbC_RF_ENTER_ACCESS_WO_LED); }

void TForm1Erase::leaveAccess() { form_.rbC_RF_LEAVE_ACCESSClick(form_.ui->rbC_RF_LEAVE_ACCESS); }

void TForm1Erase::writeTxByte(std::uint8_t address, std::uint8_t data)
{
    form_.ui->edtRF_EEPROMAddr->SetValue(address);
    form_.ui->edtRF_EEPROMData->SetValue(data);
    form_.btnC_RF_Wrt_EEPROMClick(form_.ui->btnC_RF_Wrt_EEPROM);
}

void TForm1Erase::setEraseProgress(int position) { form_.ui->pbSetTX->SetPosition(position); }

void TForm1Erase::showElapsed(const std::string& text)
{
    form_.ui->edtCaliTime->setText(QString::fromStdString(text));
}

void TForm1Erase::showEraseEnd(const std::string& text, bool failed)
{
    console::showColoured(form_.ui->lblResult, QString::fromStdString(text),
                          failed ? console::labelcolour::Fail : console::labelcolour::Pass);
}

// --- The window's handlers ----------------------------------------------------------

void TForm1::TX_ErasedClick(QObject*) { ui->glzButton2->setEnabled(ui->TX_Erased->Checked()); }

void TForm1::RX_ErasedClick(QObject*) { ui->glzButton1->setEnabled(ui->RX_Erased->Checked()); }

void TForm1::glzButton2Click(QObject*)
{
    (void)Runs.run([this] { Erasing->Run.eraseTx(); });
}

void TForm1::glzButton1Click(QObject*)
{
    (void)Runs.run([this] { Erasing->Run.eraseRx(); });
}
