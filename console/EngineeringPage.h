#pragma once
// The hidden engineering page's single-command handlers, shared by both main
// windows: each takes its operands from the page's fields (found by name on the
// window), sends through the window's device link and shows the answer in the
// page's fields. The handlers carry the names of the controls they serve.

#include "console/EngineeringCommands.h"
#include "console/NameIndex.h"
#include "console/RunGate.h"
#include "devicelink/DeviceLink.h"

#include <cstdint>
#include <optional>

class QObject;
class QWidget;
class THexEdit;

namespace console {

class EngineeringPage {
public:
    // Clicked, a command passes the window's gate: none starts while a run is in
    // progress. The runs' own calls of the handlers do not pass it.
    EngineeringPage(QWidget& form, devicelink::DeviceLink& link, RunGate& runs);

    // Address and data fields of the single commands take at most two hex digits.
    void RestrictByteOperands();
    // Every button and radio of the page calls its handler when clicked.
    void BindHandlers();

    void btnC_JUMP_TO_PORClick(QObject* Sender);
    void btnC_RELOAD_PARAMETERClick(QObject* Sender);
    void btnC_Rd_Direct_RegClick(QObject* Sender);
    void btnC_Wrt_Direct_RegClick(QObject* Sender);
    void btnRd_RFICClick(QObject* Sender);
    void btnWrt_RFICClick(QObject* Sender);
    // Special command n of the sender (btnSpecialCmd<n>); its answer shown.
    void btnSpecialCmd1Click(QObject* Sender);
    std::optional<SpecialAnswer> RunSpecialCommand(QObject* Sender);
    void btnC_RF_Rd_EEPROMClick(QObject* Sender);
    void btnC_RF_Wrt_EEPROMClick(QObject* Sender);
    void btnC_RF_Rd_Direct_RegClick(QObject* Sender);
    void btnC_RF_Wrt_Direct_RegClick(QObject* Sender);
    void btnC_RF_Rd_Index_RegClick(QObject* Sender);
    void btnC_RF_Wrt_Index_RegClick(QObject* Sender);
    void btnC_RF_Rd_SensorClick(QObject* Sender);
    void btnC_RF_Wrt_SensorClick(QObject* Sender);
    void btnC_RF_Rd_RFIC_XRC8820TClick(QObject* Sender);
    void btnC_RF_Wrt_RFIC_XRC8820TClick(QObject* Sender);
    void btnC_RF_SETUP_CPIClick(QObject* Sender);
    void rbC_RF_ENTER_ACCESS_WO_LEDClick(QObject* Sender);
    void rbC_RF_ENTER_ACCESS_W_LEDClick(QObject* Sender);
    void rbC_RF_LEAVE_ACCESSClick(QObject* Sender);
    void btnRFAccessClick(QObject* Sender);
    void btnRF_DR_3CClick(QObject* Sender);
    void btnRF_DR_3DClick(QObject* Sender);

private:
    THexEdit* Field(const char* name) const;
    // A byte operand of a field; a field whose value is no byte refuses the
    // command (CommandFailed) and nothing is sent.
    std::optional<std::uint8_t> Operand(const char* fieldName);
    void RfReadInto(std::uint8_t opcode, const char* addressField, const char* dataField);
    void RfWriteFrom(std::uint8_t opcode, const char* addressField, const char* dataField);

    // The page's control of that name, of type T; none when there is no such one.
    template <typename T>
    T* Control(const char* name) const
    {
        return names_.get<T>(QLatin1String(name));
    }

    QWidget& form_;
    NameIndex names_;
    devicelink::DeviceLink& link_;
    RunGate& runs_;
};

} // namespace console
