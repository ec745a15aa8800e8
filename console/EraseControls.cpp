/*
 * Serves the erase runs' requests to one main window by passing each one to that window's controls
 * or to the engineering page's handlers, so a run drives the same fields and commands a user
 * would. The constructor builds the Run member over this object and the link, then hooks the four
 * controls to the window's handlers. writeTxByte fills the page's EEPROM address and data fields
 * before calling its write handler, because that handler reads its operands from those fields.
 */
#include "console/EraseControls.h"

#include "console/EngineeringPage.h"
#include "console/RunTexts.h"
#include "console/TForm1Production.h"
#include "skin/THexEdit.h"
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzEdit.h"
#include "skin/TglzProgressBar.h"

#include <QLabel>

namespace console {

EraseControls::EraseControls(const EraseGroup& controls, const EraseHandlers& handlers, EngineeringPage& page,
                             devicelink::DeviceLink& link, EraseVariant variant)
    : Run(link, *this, variant), controls_(controls), page_(page)
{
    // The window's handlers are hooked here, not armClicked or Run directly, so each click also
    // runs whatever the window does around them.
    controls_.TX_Erased.OnClick = handlers.TX_ErasedClick;
    controls_.RX_Erased.OnClick = handlers.RX_ErasedClick;
    controls_.glzButton2.OnClick = handlers.glzButton2Click;
    controls_.glzButton1.OnClick = handlers.glzButton1Click;
}

// Only the target's own button changes: unchecking TX_Erased disables glzButton2 and leaves
// glzButton1 as it was.
void EraseControls::armClicked(EraseTarget target)
{
    if (target == EraseTarget::Transmitter)
        controls_.glzButton2.setEnabled(controls_.TX_Erased.Checked());
    else
        controls_.glzButton1.setEnabled(controls_.RX_Erased.Checked());
}

bool EraseControls::eraseArmed(EraseTarget target)
{
    return (target == EraseTarget::Transmitter ? controls_.TX_Erased : controls_.RX_Erased).Checked();
}

void EraseControls::clearEraseFields()
{
    controls_.edtCaliTime.clear();
    controls_.lblResult.clear();
}

// The radio itself is passed as Sender, so the handler runs as it does for a click on that radio.
void EraseControls::enterAccess() { page_.rbC_RF_ENTER_ACCESS_WO_LEDClick(&controls_.rbC_RF_ENTER_ACCESS_WO_LED); }

void EraseControls::leaveAccess() { page_.rbC_RF_LEAVE_ACCESSClick(&controls_.rbC_RF_LEAVE_ACCESS); }

// The fields must be set first, because the handler reads its operands back from them; they still
// hold the last byte written once the run ends.
void EraseControls::writeTxByte(std::uint8_t address, std::uint8_t data)
{
    controls_.edtRF_EEPROMAddr.SetValue(address);
    controls_.edtRF_EEPROMData.SetValue(data);
    page_.btnC_RF_Wrt_EEPROMClick(&controls_.btnC_RF_Wrt_EEPROM);
}

void EraseControls::setEraseProgress(int position) { controls_.pbSetTX.SetPosition(position); }

void EraseControls::showElapsed(const std::string& text)
{
    controls_.edtCaliTime.setText(QString::fromStdString(text));
}

void EraseControls::showEraseEnd(const std::string& text, bool failed)
{
    // The failed flag only picks the label colour; the text comes from the run.
    showColoured(&controls_.lblResult, QString::fromStdString(text), failed ? labelcolour::Fail : labelcolour::Pass);
}

} // namespace console
