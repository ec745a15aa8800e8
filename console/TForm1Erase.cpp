// The erase handlers of the main window and the window side of the erase runs.
#include "console/TForm1Erase.h"

#include "console/TForm1.h"

#include "console/ui_TForm1.h"

// Builds the shared erase controls from the window's erase group, handlers bound to this window,
// its engineering state and link, and the bind build's erase kind; form_ is kept for the two
// overrides below.
TForm1Erase::TForm1Erase(TForm1& form)
    : EraseControls(console::eraseGroupOf(*form.ui), console::eraseHandlersOf(form), form.Engineering, form.Link,
                    console::BindErase)
    , form_(form)
{
}

void TForm1Erase::clearEraseFields()
{
    EraseControls::clearEraseFields();
    // The second result label is emptied as well, so both labels start blank when an erase run
    // begins.
    form_.ui->lblResult1->clear();
}

void TForm1Erase::showDeviceNotReady(console::EraseTarget)
{
    // The target is not looked at: transmitter and receiver alike end with the no-receiver text,
    // passed as a failure.
    showEraseEnd(console::EraseRun::NoReceiverText, true);
}

// --- The window's handlers ----------------------------------------------------------

void TForm1::TX_ErasedClick(QObject*) { Erasing->armClicked(console::EraseTarget::Transmitter); }

void TForm1::RX_ErasedClick(QObject*) { Erasing->armClicked(console::EraseTarget::Receiver); }

// Started through Runs.run, so it waits its turn like any other run; the result of run is
// discarded.
void TForm1::glzButton2Click(QObject*)
{
    (void)Runs.run([this] { Erasing->Run.eraseTx(); });
}

void TForm1::glzButton1Click(QObject*)
{
    (void)Runs.run([this] { Erasing->Run.eraseRx(); });
}
