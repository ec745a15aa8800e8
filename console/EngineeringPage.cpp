/*
 * Binds the engineering page's controls to device commands and moves values between its hex fields
 * and the device link. RestrictByteOperands puts byte-sized validators on the operand fields.
 * BindHandlers attaches each named button or radio button to a member handler wrapped by the run
 * gate's guarded(). Handlers turn field text into report bytes through Operand, which logs and
 * sets CommandFailed on anything that is not a byte. They then call the free commands from
 * EngineeringCommands or the link's RF methods, and write read answers back into the matching data
 * field.
 */
#include "console/EngineeringPage.h"

#include "console/ConsoleLog.h"
#include "console/SpecialCommandHandler.h"
#include "devicelink/Opcodes.h"
#include "skin/THexEdit.h"
#include "skin/TglzButton.h"
#include "skin/TglzRadioButton.h"
#include "skin/TglzSpinEdit.h"

#include <QRegularExpressionValidator>
#include <QWidget>

namespace console {

namespace opcode = devicelink::opcode;

EngineeringPage::EngineeringPage(QWidget& form, devicelink::DeviceLink& link, RunGate& runs)
    : form_(form), names_(form), link_(link), runs_(runs)
{
}

THexEdit* EngineeringPage::Field(const char* name) const { return Control<THexEdit>(name); }

void EngineeringPage::RestrictByteOperands()
{
    // A field takes at most two hex digits rather than cutting a longer value when sent.
    static const char* const kByteFields[] = {
        "edtDirectAddr", "edtDirectData", "edtRFICAddr", "edtRFICData",
        "edtRF_EEPROMAddr", "edtRF_EEPROMData", "edtRF_DirectRegAddr", "edtRF_DirectRegData",
        "edtRF_IndexRegAddr", "edtRF_IndexRegData", "edtRF_SensorAddr", "edtRF_SensorData",
        "edtRF_RFICAddr", "edtRF_RFICData",
    };
    // The pattern accepts an empty field or up to two hex digits in either case, so "1FF" cannot
    // be typed.
    const QRegularExpression oneByte(QStringLiteral("[0-9A-Fa-f]{0,2}"));
    for (const char* name : kByteFields) {
        // Names with no field on the form are skipped without a message. Each validator is
        // parented to its field, so Qt deletes it along with the field.
        if (THexEdit* field = Field(name))
            field->setValidator(new QRegularExpressionValidator(oneByte, field));
    }
}

void EngineeringPage::BindHandlers()
{
    using Handler = void (EngineeringPage::*)(QObject*);
    // Both special-command buttons share one handler, which receives the clicked control as its
    // sender.
    static const struct {
        const char* control;
        Handler handler;
    } kHandlers[] = {
        {"btnC_JUMP_TO_POR", &EngineeringPage::btnC_JUMP_TO_PORClick},
        {"btnC_RELOAD_PARAMETER", &EngineeringPage::btnC_RELOAD_PARAMETERClick},
        {"btnC_Rd_Direct_Reg", &EngineeringPage::btnC_Rd_Direct_RegClick},
        {"btnC_Wrt_Direct_Reg", &EngineeringPage::btnC_Wrt_Direct_RegClick},
        {"btnRd_RFIC", &EngineeringPage::btnRd_RFICClick},
        {"btnWrt_RFIC", &EngineeringPage::btnWrt_RFICClick},
        {"btnSpecialCmd1", &EngineeringPage::btnSpecialCmd1Click},
        {"btnSpecialCmd4", &EngineeringPage::btnSpecialCmd1Click},
        {"btnC_RF_Rd_EEPROM", &EngineeringPage::btnC_RF_Rd_EEPROMClick},
        {"btnC_RF_Wrt_EEPROM", &EngineeringPage::btnC_RF_Wrt_EEPROMClick},
        {"btnC_RF_Rd_Direct_Reg", &EngineeringPage::btnC_RF_Rd_Direct_RegClick},
        {"btnC_RF_Wrt_Direct_Reg", &EngineeringPage::btnC_RF_Wrt_Direct_RegClick},
        {"btnC_RF_Rd_Index_Reg", &EngineeringPage::btnC_RF_Rd_Index_RegClick},
        {"btnC_RF_Wrt_Index_Reg", &EngineeringPage::btnC_RF_Wrt_Index_RegClick},
        {"btnC_RF_Rd_Sensor", &EngineeringPage::btnC_RF_Rd_SensorClick},
        {"btnC_RF_Wrt_Sensor", &EngineeringPage::btnC_RF_Wrt_SensorClick},
        {"btnC_RF_Rd_RFIC_XRC8820T", &EngineeringPage::btnC_RF_Rd_RFIC_XRC8820TClick},
        {"btnC_RF_Wrt_RFIC_XRC8820T", &EngineeringPage::btnC_RF_Wrt_RFIC_XRC8820TClick},
        {"btnC_RF_SETUP_CPI", &EngineeringPage::btnC_RF_SETUP_CPIClick},
        {"rbC_RF_ENTER_ACCESS_WO_LED", &EngineeringPage::rbC_RF_ENTER_ACCESS_WO_LEDClick},
        {"rbC_RF_ENTER_ACCESS_W_LED", &EngineeringPage::rbC_RF_ENTER_ACCESS_W_LEDClick},
        {"rbC_RF_LEAVE_ACCESS", &EngineeringPage::rbC_RF_LEAVE_ACCESSClick},
        {"btnRFAccess", &EngineeringPage::btnRFAccessClick},
        {"btnRF_DR_3C", &EngineeringPage::btnRF_DR_3CClick},
        {"btnRF_DR_3D", &EngineeringPage::btnRF_DR_3DClick},
    };
    for (const auto& [name, handler] : kHandlers) {
        // The init-capture copies the member pointer because C++17 lambdas cannot capture a
        // structured binding directly.
        auto run = runs_.guarded([this, handler = handler](QObject* sender) { (this->*handler)(sender); });
        // A control is looked up first as a button, then as a radio button. A name matching
        // neither is logged and the rest are still bound.
        if (auto* button = Control<TglzButton>(name))
            button->OnClick = run;
        else if (auto* radio = Control<TglzRadioButton>(name))
            radio->OnClick = run;
        else
            qCWarning(lcConsole) << "the engineering page has no control" << name;
    }
}

std::optional<std::uint8_t> EngineeringPage::Operand(const char* fieldName)
{
    THexEdit* field = Field(fieldName);
    // A missing field, or a value that tests false, yields no operand.
    const skin::HexValue value = field ? field->GetValue() : skin::HexValue{};
    const std::optional<std::uint8_t> byte = value ? operandByte(value.Value) : std::nullopt;
    // Every refusal is logged with the field's raw text and sets CommandFailed. A handler that
    // stops at a bad operand therefore still leaves the failure flagged; for example, a value of
    // 0x1FF gets here.
    if (!byte) {
        qCInfo(lcConsole) << fieldName << "holds" << (field ? field->text() : QString()) << "which is no byte; nothing sent";
        link_.CommandFailed = 1;
    }
    return byte;
}

void EngineeringPage::RfReadInto(std::uint8_t opcode, const char* addressField, const char* dataField)
{
    const auto address = Operand(addressField);
    if (!address)
        return;
    // The data field is written with whatever RfRead returns, including a failed read's value.
    const int value = link_.RfRead(opcode, *address);
    if (THexEdit* data = Field(dataField))
        data->setText(rfReadText(value));
}

void EngineeringPage::RfWriteFrom(std::uint8_t opcode, const char* addressField, const char* dataField)
{
    const auto address = Operand(addressField);
    // The data field is read only after a valid address, so only the first bad field is logged and
    // flagged.
    const auto data = address ? Operand(dataField) : std::nullopt;
    if (data)
        link_.RfWrite(opcode, *address, *data);
}

void EngineeringPage::btnC_JUMP_TO_PORClick(QObject*) { jumpToPor(link_); }

void EngineeringPage::btnC_RELOAD_PARAMETERClick(QObject*) { reloadParameter(link_); }

void EngineeringPage::btnC_Rd_Direct_RegClick(QObject*)
{
    // Without a device the handler returns before reading any field, so a bad operand is neither
    // logged nor flagged here.
    if (!link_.devicePresent())
        return;
    if (const auto address = Operand("edtDirectAddr"))
        if (const auto value = readDirectRegister(link_, *address))
            Field("edtDirectData")->setText(registerByteText(*value));
}

void EngineeringPage::btnC_Wrt_Direct_RegClick(QObject*)
{
    if (!link_.devicePresent())
        return;
    const auto address = Operand("edtDirectAddr");
    const auto data = address ? Operand("edtDirectData") : std::nullopt;
    if (data)
        writeDirectRegister(link_, *address, *data);
}

void EngineeringPage::btnRd_RFICClick(QObject*)
{
    if (!link_.devicePresent())
        return;
    if (const auto reg = Operand("edtRFICAddr"))
        if (const auto value = readRficRegister(link_, *reg))
            Field("edtRFICData")->setText(registerByteText(*value));
}

void EngineeringPage::btnWrt_RFICClick(QObject*)
{
    if (!link_.devicePresent())
        return;
    const auto reg = Operand("edtRFICAddr");
    const auto data = reg ? Operand("edtRFICData") : std::nullopt;
    if (data)
        writeRficRegister(link_, *reg, *data);
}

// The answer is discarded here. RunSpecialCommand returns it for callers that need the bytes.
void EngineeringPage::btnSpecialCmd1Click(QObject* Sender) { (void)RunSpecialCommand(Sender); }

std::optional<SpecialAnswer> EngineeringPage::RunSpecialCommand(QObject* Sender)
{
    return runSpecialCommand(form_, link_, Sender);
}

void EngineeringPage::btnC_RF_Rd_EEPROMClick(QObject*)
{
    RfReadInto(opcode::kRfEepromRead, "edtRF_EEPROMAddr", "edtRF_EEPROMData");
}

void EngineeringPage::btnC_RF_Wrt_EEPROMClick(QObject*)
{
    // The address is checked once up front. The data field is read through the lambda on each
    // outer pass of the write, so each refused pass flags CommandFailed again.
    const auto address = Operand("edtRF_EEPROMAddr");
    if (!address)
        return;
    rfEepromByteWrite(link_, *address, [this] { return Operand("edtRF_EEPROMData"); });
}

void EngineeringPage::btnC_RF_Rd_Direct_RegClick(QObject*)
{
    RfReadInto(opcode::kRfDirectRegRead, "edtRF_DirectRegAddr", "edtRF_DirectRegData");
}

void EngineeringPage::btnC_RF_Wrt_Direct_RegClick(QObject*)
{
    RfWriteFrom(opcode::kRfDirectRegWrite, "edtRF_DirectRegAddr", "edtRF_DirectRegData");
}

void EngineeringPage::btnC_RF_Rd_Index_RegClick(QObject*)
{
    RfReadInto(opcode::kRfIndexRegRead, "edtRF_IndexRegAddr", "edtRF_IndexRegData");
}

void EngineeringPage::btnC_RF_Wrt_Index_RegClick(QObject*)
{
    RfWriteFrom(opcode::kRfIndexRegWrite, "edtRF_IndexRegAddr", "edtRF_IndexRegData");
}

void EngineeringPage::btnC_RF_Rd_SensorClick(QObject*)
{
    RfReadInto(opcode::kRfSensorRead, "edtRF_SensorAddr", "edtRF_SensorData");
}

void EngineeringPage::btnC_RF_Wrt_SensorClick(QObject*)
{
    RfWriteFrom(opcode::kRfSensorWrite, "edtRF_SensorAddr", "edtRF_SensorData");
}

void EngineeringPage::btnC_RF_Rd_RFIC_XRC8820TClick(QObject*)
{
    RfReadInto(opcode::kRfRficRead, "edtRF_RFICAddr", "edtRF_RFICData");
}

void EngineeringPage::btnC_RF_Wrt_RFIC_XRC8820TClick(QObject*)
{
    RfWriteFrom(opcode::kRfRficWrite, "edtRF_RFICAddr", "edtRF_RFICData");
}

void EngineeringPage::btnC_RF_SETUP_CPIClick(QObject*)
{
    const auto* levelField = Control<TglzSpinEdit>("edtC_RF_SETUP_CPI");
    // The spin edit's level goes through the same byte check, so a negative level or one above 255
    // sends nothing and sets CommandFailed.
    const auto level = levelField ? operandByte(levelField->Value()) : std::nullopt;
    if (!level) {
        link_.CommandFailed = 1;
        return;
    }
    // The RfSetupCpi request is built only to take its opcode byte and bytes 3 and 4. These become
    // RfWrite's opcode, address and data.
    const devicelink::CommandReport form = devicelink::commandRequest(devicelink::Command::RfSetupCpi, *level);
    link_.RfWrite(form[devicelink::kOpcodeByte], form[3], form[4]);
}

void EngineeringPage::rbC_RF_ENTER_ACCESS_WO_LEDClick(QObject*) { link_.RfEnterAccess(false); }

void EngineeringPage::rbC_RF_ENTER_ACCESS_W_LEDClick(QObject*) { link_.RfEnterAccess(true); }

void EngineeringPage::rbC_RF_LEAVE_ACCESSClick(QObject*) { link_.RfLeaveAccess(); }

// The result of RfAccess is discarded.
void EngineeringPage::btnRFAccessClick(QObject*) { (void)link_.RfAccess(); }

void EngineeringPage::btnRF_DR_3CClick(QObject* Sender)
{
    // The preset fields stay visible after the click. The values pass through the same Operand
    // checks as a typed write, because the ordinary write handler sends them.
    Field("edtRF_DirectRegAddr")->SetValue(devicelink::kRfFunctionRegister);
    Field("edtRF_DirectRegData")->SetValue(devicelink::kRfFunctionJumpToPor);
    btnC_RF_Wrt_Direct_RegClick(Sender);
}

void EngineeringPage::btnRF_DR_3DClick(QObject* Sender)
{
    Field("edtRF_DirectRegAddr")->SetValue(devicelink::kRfFunctionRegister);
    Field("edtRF_DirectRegData")->SetValue(devicelink::kRfFunctionFastReload);
    btnC_RF_Wrt_Direct_RegClick(Sender);
}

} // namespace console
