// The erase handlers of the standard window and the window side of the erase runs.
#include "console_std/TForm1StdErase.h"

#include "console_std/StdLang.h"
#include "console_std/StdProductionRun.h"
#include "console_std/TForm1.h"
#include "console_std/TlxALed.h"

#include "console_std/ui_TForm1.h"

namespace console_std {

using console::EraseTarget;

TForm1StdErase::TForm1StdErase(TForm1& form)
    : EraseControls(console::eraseGroupOf(*form.ui), console::eraseHandlersOf(form), form.Engineering, form.Link,
                    console::StandardErase)
    , form_(form)
{
}

void TForm1StdErase::clearEraseFields()
{
    // The shared erase fields are cleared first, then the standard window's own: both
    // serial-number boxes and the dongle address, with Image1 hidden.
    EraseControls::clearEraseFields();
    Ui::TForm1& ui = *form_.ui;
    ui.edtTX_SN->clear();
    ui.edtRX_SN->clear();
    ui.edtMseDongleAddr->clear();
    ui.Image1->hide();
}

// The transmitter run needs both lamps, the receiver run the receiver's.
bool TForm1StdErase::deviceReady(EraseTarget target)
{
    const bool rxReady = form_.ui->ledRX->Value();
    // Only a transmitter run also needs ledTX: with ledRX lit and ledTX dark, a receiver run is
    // ready but a transmitter run is not.
    return target == EraseTarget::Receiver ? rxReady : rxReady && form_.ui->ledTX->Value();
}

void TForm1StdErase::showDeviceNotReady(EraseTarget target)
{
    // A receiver run counts the transmitter as ready, so its message can only name the receiver.
    const bool txReady = target == EraseTarget::Receiver || form_.ui->ledTX->Value();
    const std::string message = deviceNotReadyText(StdLangText(StdProductionRun::CheckDeviceKey).toStdString(),
                                                   txReady, form_.ui->ledRX->Value());
    // The window's dialog waits until the gate is open again rather than blocking here.
    form_.ShowDeviceNotReady(QString::fromStdString(message));
}

void TForm1StdErase::setLinkPolling(bool on) { form_.tmrIsTxLink.setEnabled(on); }

} // namespace console_std
