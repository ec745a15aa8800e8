// The production run's handlers of the main window and the window side of the
// runs behind them.
#include "console/TForm1Production.h"

#include "console/Lang.h"
#include "console/RunTexts.h"
#include "console/TForm1.h"
#include "skin/Colors.h"
#include "skin/THexEdit.h"
#include "skin/TglzComboBox.h"

#include "console/ui_TForm1.h"

#include <QComboBox>

using console::ResultLabel;

namespace {

// Takes the length from the byte array rather than stopping at a zero byte, so a text with
// embedded NULs keeps every byte.
std::string latin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The two-digit word number at the end of an EEPROM page control's name.
int wordOfName(const QObject* sender)
{
    // A null sender or a name shorter than two characters gives -1. Otherwise the last two
    // characters are parsed, e.g. "btnEEPROM_W_17" gives 17 and "btnEEPROM_R_00" gives 0;
    // QString::toInt also gives 0 when they are not digits.
    const QString name = sender ? sender->objectName() : QString();
    return name.size() >= 2 ? name.right(2).toInt() : -1;
}

} // namespace

// Staging works on the window's receiver EEPROM image and link. SoftBind shares the window's
// soft-bind timer, tick counter and saved IDs. SetTx stages through Staging, and Go is composed of
// SoftBind and SetTx; each run takes this object as its window.
TForm1Production::TForm1Production(TForm1& form)
    : Staging(form.RxEepromImage, form.Link)
    , SoftBind(form.Link, *this, form.tmrSoftBind, form.SoftBindTick, form.SavedMouseId, form.SavedKeyboardId)
    , SetTx(form.Link, Staging, *this)
    , Go(SoftBind, SetTx, *this)
    , form_(form)
{
}

// --- What the runs show ----------------------------------------------------------

void TForm1Production::resetDeviceUi() { form_.ResetDeviceUi(); }

// The link probe is the special command of btnSpecialCmd4 run through the window, so its answer is
// shown like a clicked command; an empty optional means it gave no answer.
std::optional<std::array<std::uint8_t, 7>> TForm1Production::probeLink()
{
    return form_.RunSpecialCommand(form_.ui->btnSpecialCmd4);
}

// Each picture compares against a different value, so at most one of the three is visible at a
// time.
void TForm1Production::showBindPicture(console::BindPicture picture)
{
    form_.ui->imgNoneDev->setVisible(picture == console::BindPicture::NoDevice);
    form_.ui->gifBind->setVisible(picture == console::BindPicture::Binding);
    form_.ui->imgConnected->setVisible(picture == console::BindPicture::Connected);
}

void TForm1Production::setBindCaptions(std::uint8_t softBindKey, std::uint8_t goKey)
{
    form_.ui->btnCombo_Cmd_Soft_Bind_SW->SetCaption(console::LangText(softBindKey));
    form_.ui->btnGo->SetCaption(console::LangText(goKey));
}

bool TForm1Production::bindOnlyMode() { return form_.ui->rbBindOnly->Checked(); }

// Any label other than Mouse maps to lblResult1.
QLabel* TForm1Production::resultLabel(ResultLabel label) const
{
    return label == ResultLabel::Mouse ? form_.ui->lblResult : form_.ui->lblResult1;
}

// The colour arrives as a 32-bit value and is turned into a skin colour for the palette; show()
// makes a hidden label appear with its new text.
void console::showColoured(QLabel* label, const QString& text, std::uint32_t colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, skin::toQColor(static_cast<skin::TColor>(colour)));
    label->setPalette(palette);
    label->setText(text);
    label->show();
}

// A label counts as failed only while it has text in the Fail colour. Clearing its text ends the
// failure even though the palette keeps the red.
bool console::showsFailure(const QLabel& label)
{
    return !label.text().isEmpty()
           && label.palette().color(QPalette::WindowText) == skin::toQColor(static_cast<skin::TColor>(labelcolour::Fail));
}

void TForm1Production::showResult(ResultLabel label, std::uint8_t textKey, std::uint32_t colour)
{
    console::showColoured(resultLabel(label), console::LangText(textKey), colour);
}

// The text is shown as given, not looked up by language key, and always in the Fail colour.
void TForm1Production::showFailure(ResultLabel label, const std::string& text)
{
    console::showColoured(resultLabel(label), QString::fromStdString(text), console::labelcolour::Fail);
}

void TForm1Production::clearRunFields()
{
    form_.ui->edtCaliTime->clear();
    form_.ui->lblResult->clear();
    form_.ui->lblResult1->clear();
}

// Turns the detection timer on or off; the runs use this to pause device detection.
void TForm1Production::setDetectionEnabled(bool on) { form_.DetectHIDDeviceCounter.setEnabled(on); }

bool TForm1Production::keyboardBindChecked() { return form_.ui->cbKeyboardbind->Checked(); }

bool TForm1Production::keyboardMouseProduct() { return form_.ui->rbKbdMse->Checked(); }

void TForm1Production::showElapsed(const std::string& text)
{
    form_.ui->edtCaliTime->setText(QString::fromStdString(text));
}

// Searches every combo box under the window, ignoring case, and the first name match wins. It
// gives -1 when no list has that name, the same as QComboBox::currentIndex gives for a list with
// no current item.
int TForm1Production::listIndex(const QString& name) const
{
    for (QComboBox* list : form_.findChildren<QComboBox*>())
        if (list->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return list->currentIndex();
    return -1;
}

// Reads the window's controls into one settings value for Go and SetTx. Each radio group is tested
// in the listed order, and the first checked button decides; a group with none checked gives its
// Unset value.
console::ProductSettings TForm1Production::productSettings()
{
    const Ui::TForm1& ui = *form_.ui;
    console::ProductSettings s;
    console::ParameterInputs& p = s.parameters;
    p.powerSaving = ui.rbRF_DR_45->Checked()   ? console::PowerSaving::Off
                    : ui.rbRF_DR_4A->Checked() ? console::PowerSaving::WakeByButtons
                    : ui.rbRF_DR_4F->Checked() ? console::PowerSaving::WakeAfterConnection
                                               : console::PowerSaving::Unset;
    p.softIss = ui.rbRF_DR_15->Checked();
    p.wakeByMotion = ui.rbRF_DR_25->Checked();
    // For example, with rbRF_CPI_3 checked the count is 3; with none of the three checked it is 0.
    p.stageCount = ui.rbRF_CPI_4->Checked() ? 4 : ui.rbRF_CPI_3->Checked() ? 3 : ui.rbRF_CPI_2->Checked() ? 2 : 0;
    p.defaultLevel = ui.rbRF_CPI_H->Checked()    ? console::CpiLevel::High
                     : ui.rbRF_CPI_MH->Checked() ? console::CpiLevel::MidHigh
                     : ui.rbRF_CPI_ML->Checked() ? console::CpiLevel::MidLow
                     : ui.rbRF_CPI_L->Checked()  ? console::CpiLevel::Low
                                                 : console::CpiLevel::Unset;
    p.batteryIndex = listIndex(QStringLiteral("cbRF_Set_BTY_Low_Level"));
    p.pan3204l = ui.rbRF_DR_75->Checked();
    p.laserDiode = ui.rbRF_DR_55->Checked();
    p.pan3204ll = ui.rbRF_DR_85->Checked();
    p.smoother = ui.rbRF_DR_35->Checked();
    p.dcdc = ui.rbRF_DR_65->Checked()   ? console::DcDc::V25
             : ui.rbRF_DR_6A->Checked() ? console::DcDc::V28
             : ui.rbRF_DR_6F->Checked() ? console::DcDc::Default
                                        : console::DcDc::Unset;
    p.selfCpi = ui.cbSelfCPI->Checked();
    // CpiCodes in level order Low, Mid, High, UltraHigh.
    p.cpiLow = form_.CpiCodes[0];
    p.cpiMid = form_.CpiCodes[1];
    p.cpiHigh = form_.CpiCodes[2];
    p.cpiUltraHigh = form_.CpiCodes[3];
    p.doubleCountFlags = form_.DoubleCountFlags;

    s.mouseOnly = ui.rbMouseOnly->Checked();
    s.customKey1Index = listIndex(QStringLiteral("cbCustKey1"));
    s.customKey2Index = listIndex(QStringLiteral("cbCustKey2"));
    s.powerOnBind = ui.rbRF_DR_05->Checked();
    // The VID and PID come from the ID fields' current values, not from EEPROM fields 15 to 18.
    s.vendorId = ui.edtVID_SET->GetValue().Value;
    s.productId = ui.edtPID_SET->GetValue().Value;

    s.fn.enabled = ui.Fn_Enabled->Checked();
    s.fn.pauseBreak = ui.FNPB->Checked();
    s.fn.uio = ui.FnUIO->Checked();
    s.fn.direction = ui.fndirection->Checked();
    s.fn.mac = ui.Fn_MAC->Checked();
    // Fills one list index per Fn key slot, reading "FnF1" for slot 0, "FnF2" for slot 1, and so
    // on up to the array's size.
    for (int i = 0; i < static_cast<int>(s.fn.keys.size()); ++i)
        s.fn.keys[static_cast<std::size_t>(i)] = listIndex(QStringLiteral("FnF%1").arg(i + 1));
    s.fn.pressIndex = listIndex(QStringLiteral("FnPR"));
    s.fn.breakIndex = listIndex(QStringLiteral("FnBreak"));

    // The product name goes out as Latin-1 bytes, the same conversion btnEEPROM_W_20Click uses.
    s.productName = latin1(ui.edtEEPROM_20->text());
    s.sleepPeriod = ui.glzSpinEdit1->Value();
    s.wakeupPeriod = ui.glzSpinEdit2->Value();
    return s;
}

// Calls the four CPI list handlers in Low, Mid, High and UltraHigh order, then the double-count
// handler. Each receives its own control as sender, as if the operator had used it.
void TForm1Production::runSelfCpiHandlers()
{
    form_.cbCPILChange(form_.ui->cbCPIL);
    form_.cbCPIMChange(form_.ui->cbCPIM);
    form_.cbCPIHChange(form_.ui->cbCPIH);
    form_.cbCPIUHChange(form_.ui->cbCPIUH);
    form_.btnDoubleCountClick(form_.ui->btnDoubleCount);
}

// The keyboard-bind check box is visible only for a keyboard-and-mouse receiver.
void TForm1Production::showReceiverType(bool mouseOnly) { form_.ui->cbKeyboardbind->setVisible(!mouseOnly); }

// Fields 15 and 16 take the vendor ID's high and low bytes, and fields 17 and 18 take the product
// ID's.
void TForm1Production::showIdBytes(std::uint8_t vendorHigh, std::uint8_t vendorLow, std::uint8_t productHigh,
                                   std::uint8_t productLow)
{
    form_.ui->edtEEPROM_15->SetValue(vendorHigh);
    form_.ui->edtEEPROM_16->SetValue(vendorLow);
    form_.ui->edtEEPROM_17->SetValue(productHigh);
    form_.ui->edtEEPROM_18->SetValue(productLow);
}

void TForm1Production::clearVidPidFields()
{
    form_.ui->edtVID_SET->clear();
    form_.ui->edtPID_SET->clear();
}

// Calls the reload handler directly, not through Runs, so it stays within whatever run is already
// in progress.
void TForm1Production::reloadParameters() { form_.btnC_RELOAD_PARAMETERClick(form_.ui->btnC_RELOAD_PARAMETER); }

// --- The window's handlers ----------------------------------------------------------

void TForm1::BindProductionHandlers()
{
    // Stores a closure calling the member handler with the clicked control as sender.
    auto bind = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // The EEPROM page's commands, clicked, wait their turn like any run.
    auto bindCommand = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        // Runs.guarded wraps the call, so an EEPROM command clicked during a run waits its turn
        // instead of interleaving with it.
        control->OnClick = Runs.guarded([this, handler](QObject* sender) { (this->*handler)(sender); });
    };
    bind(ui->btnSetTX, &TForm1::btnSetTXClick);
    bind(ui->rbBindOnly, &TForm1::rbBindOnlyClick);
    bind(ui->rbGoAndBind, &TForm1::rbGoAndBindClick);
    // All eight write buttons share one handler, which picks its word from the button's two-digit
    // name suffix; a new button must follow that naming to reach the right field.
    for (auto* w : {ui->btnEEPROM_W_00, ui->btnEEPROM_W_01, ui->btnEEPROM_W_02, ui->btnEEPROM_W_15,
                    ui->btnEEPROM_W_16, ui->btnEEPROM_W_17, ui->btnEEPROM_W_18, ui->btnEEPROM_W_19})
        bindCommand(w, &TForm1::btnEEPROM_W_00Click);
    for (auto* r : {ui->btnEEPROM_R_00, ui->btnEEPROM_R_01, ui->btnEEPROM_R_02, ui->btnEEPROM_R_15,
                    ui->btnEEPROM_R_16, ui->btnEEPROM_R_17, ui->btnEEPROM_R_18, ui->btnEEPROM_R_19})
        bindCommand(r, &TForm1::btnEEPROM_R_00Click);
    bindCommand(ui->btnEEPROM_W_VID, &TForm1::btnEEPROM_W_VIDClick);
    bindCommand(ui->btnEEPROM_W_PID, &TForm1::btnEEPROM_W_PIDClick);
    bindCommand(ui->btnEEPROM_R_VID, &TForm1::btnEEPROM_R_VIDClick);
    bindCommand(ui->btnEEPROM_R_PID, &TForm1::btnEEPROM_R_PIDClick);
    bindCommand(ui->btnEEPROM_W_20, &TForm1::btnEEPROM_W_20Click);
    bindCommand(ui->btnEEPROM_R_20, &TForm1::btnEEPROM_R_20Click);
    bindCommand(ui->btnUpdateCustKey, &TForm1::btnUpdateCustKeyClick);
    bind(ui->rbMouseOnly, &TForm1::rbMouseOnlyClick);
    bind(ui->rbKbdMse, &TForm1::rbKbdMseClick);
    bind(ui->rbRF_DR_05, &TForm1::rbRF_DR_05Click);
    bind(ui->rbRF_DR_0A, &TForm1::rbRF_DR_0AClick);
    // The spin edits only refresh their period labels; the value itself is read when
    // productSettings runs.
    ui->glzSpinEdit1->OnChange = [this](QObject* sender) { glzSpinEdit1Change(sender); };
    ui->glzSpinEdit2->OnChange = [this](QObject* sender) { glzSpinEdit2Change(sender); };
    // Lists run their OnChange only when the operator picks an item.
    ui->cbCustKey1->OnChange = [this](QObject* sender) { cbCustKey1Change(sender); };
    ui->cbCustKey2->OnChange = [this](QObject* sender) { cbCustKey2Change(sender); };
    ui->cbRF_Set_BTY_Low_Level->OnChange = [this](QObject* sender) { cbRF_Set_BTY_Low_LevelChange(sender); };
}

// Soft bind starts directly, not through Runs; its timer then drives SoftBind.tick via
// tmrSoftBindTimer.
void TForm1::btnCombo_Cmd_Soft_Bind_SWClick(QObject*) { Production->SoftBind.start(); }

void TForm1::tmrSoftBindTimer() { Production->SoftBind.tick(); }

// Go runs through Runs.run, so it takes its turn with the other runs; the result is discarded.
void TForm1::btnGoClick(QObject*)
{
    (void)Runs.run([this] { Production->Go.run(); });
}

void TForm1::AutoBind()
{
    // Detection holds the gate while it sets up the receiver (a PageDown among its
    // commands was refused), so the bind is part of that hold, not a new start.
    if (Detector.settingUp())
        Production->Go.run();
    else
        btnGoClick(this);
}

void TForm1::btnSetTXClick(QObject*)
{
    (void)Runs.run([this] {
        // SetTx.run returns failure text or nothing; failure text goes to the mouse result label
        // in the Fail colour.
        if (const auto failure = Production->SetTx.run())
            Production->showFailure(ResultLabel::Mouse, *failure);
    });
}

namespace {

// The mode's Go caption, and the setting groups only where Go configures.
void showMode(Ui::TForm1& ui, bool bindOnly)
{
    // Shows the Go caption for the chosen mode.
    ui.btnGo->SetCaption(console::LangText(console::goCaption(bindOnly, false)));
    // In bind-only mode the two setting groups, the second group box and pbSetTX are hidden, since
    // Go then only binds.
    for (QWidget* w : {static_cast<QWidget*>(ui.gbSetting), static_cast<QWidget*>(ui.gbFnKey),
                       static_cast<QWidget*>(ui.glzGroupBox2), static_cast<QWidget*>(ui.pbSetTX)})
        w->setVisible(!bindOnly);
}

} // namespace

void TForm1::rbBindOnlyClick(QObject*)
{
    // The mode changes only when the radio ends up checked after the click.
    if (ui->rbBindOnly->Checked())
        showMode(*ui, true);
}

void TForm1::rbGoAndBindClick(QObject*)
{
    if (ui->rbGoAndBind->Checked())
        showMode(*ui, false);
}

// The word comes from the sender's name, e.g. btnEEPROM_W_17 writes the value of edtEEPROM_17.
// With no matching field, for instance a sender without a two-digit suffix, nothing is written.
void TForm1::btnEEPROM_W_00Click(QObject* Sender)
{
    const int word = wordOfName(Sender);
    // The word is zero-padded to two digits, so word 1 looks up "edtEEPROM_01".
    auto* field = Control<THexEdit>(QStringLiteral("edtEEPROM_%1").arg(word, 2, 10, QLatin1Char('0')));
    if (field)
        Production->Staging.writeByteWord(word, field->GetValue().Value);
}

void TForm1::btnEEPROM_R_00Click(QObject* Sender)
{
    const int word = wordOfName(Sender);
    auto* field = Control<THexEdit>(QStringLiteral("edtEEPROM_%1").arg(word, 2, 10, QLatin1Char('0')));
    if (!field)
        return;
    // The field is emptied first, then shows the text that Staging read for that word.
    field->clear();
    field->setText(QString::fromStdString(Production->Staging.readByteWord(word)));
}

namespace {

// An ID's high and low byte through the page's fields and the W family.
void writeIdBytes(TForm1& f, THexEdit* idField, THexEdit* highField, THexEdit* lowField, QObject* highButton,
                  QObject* lowButton)
{
    // For example, ID 0x1A2B puts 0x1A in the high field and 0x2B in the low field. Then the high
    // byte's write button runs, followed by the low one's, each writing its field's value.
    const std::int32_t id = idField->GetValue().Value;
    highField->SetValue((id >> 8) & 0xFF);
    lowField->SetValue(id & 0xFF);
    f.btnEEPROM_W_00Click(highButton);
    f.btnEEPROM_W_00Click(lowButton);
}

// The two bytes read through the R family, joined into the ID field.
void readIdBytes(TForm1& f, THexEdit* idField, THexEdit* highField, THexEdit* lowField, QObject* highButton,
                 QObject* lowButton)
{
    f.btnEEPROM_R_00Click(highButton);
    f.btnEEPROM_R_00Click(lowButton);
    // The ID field shows the two fields' texts joined, high first: texts "1A" and "2B" give
    // "1A2B".
    idField->setText(highField->text() + lowField->text());
}

} // namespace

void TForm1::btnEEPROM_W_VIDClick(QObject*)
{
    writeIdBytes(*this, ui->edtVID_SET, ui->edtEEPROM_15, ui->edtEEPROM_16, ui->btnEEPROM_W_15, ui->btnEEPROM_W_16);
}

void TForm1::btnEEPROM_W_PIDClick(QObject*)
{
    writeIdBytes(*this, ui->edtPID_SET, ui->edtEEPROM_17, ui->edtEEPROM_18, ui->btnEEPROM_W_17, ui->btnEEPROM_W_18);
}

void TForm1::btnEEPROM_R_VIDClick(QObject*)
{
    readIdBytes(*this, ui->edtVID_SET, ui->edtEEPROM_15, ui->edtEEPROM_16, ui->btnEEPROM_R_15, ui->btnEEPROM_R_16);
}

void TForm1::btnEEPROM_R_PIDClick(QObject*)
{
    readIdBytes(*this, ui->edtPID_SET, ui->edtEEPROM_17, ui->edtEEPROM_18, ui->btnEEPROM_R_17, ui->btnEEPROM_R_18);
}

void TForm1::btnEEPROM_W_20Click(QObject*)
{
    // With no device open, nothing is staged and field 19 is left alone.
    if (Link.DeviceHandle == -1)
        return;
    const std::string name = latin1(ui->edtEEPROM_20->text());
    const auto words = console::productNameWords(name);
    // Field 19 takes the high byte of the name's first packed word; btnEEPROM_R_20Click later
    // reads that field back as the name's length.
    ui->edtEEPROM_19->SetValue(words.front().value >> 8);
    Production->Staging.writeProductName(name);
}

void TForm1::btnEEPROM_R_20Click(QObject*)
{
    // The name field is emptied before the device check, so a read without a device leaves it
    // blank.
    ui->edtEEPROM_20->clear();
    if (Link.DeviceHandle == -1)
        return;
    // The length goes through the R family, so its field shows what was read.
    btnEEPROM_R_00Click(ui->btnEEPROM_R_19);
    // The length read back into field 19 sets how many bytes of the name Staging reads.
    const std::int32_t length = ui->edtEEPROM_19->GetValue().Value;
    ui->edtEEPROM_20->setText(QString::fromLatin1(Production->Staging.readProductName(length)));
}

void TForm1::cbCustKey1Change(QObject* Sender)
{
    // A sender that is not a combo box is ignored; list 1 stages as custom key 0, list 2 as key 1.
    if (auto* list = qobject_cast<QComboBox*>(Sender))
        Production->Staging.customKeyChange(0, list->currentIndex());
}

void TForm1::cbCustKey2Change(QObject* Sender)
{
    if (auto* list = qobject_cast<QComboBox*>(Sender))
        Production->Staging.customKeyChange(1, list->currentIndex());
}

void TForm1::btnUpdateCustKeyClick(QObject*) { Production->Staging.updateCustomKeys(); }

void TForm1::rbMouseOnlyClick(QObject*)
{
    // Stages the receiver type, then hides or shows the keyboard-bind check box to match.
    Production->Staging.receiverType(true);
    Production->showReceiverType(true);
}

void TForm1::rbKbdMseClick(QObject*)
{
    Production->Staging.receiverType(false);
    Production->showReceiverType(false);
}

// The 05 radio stages power-on bind on, and the 0A radio stages it off.
void TForm1::rbRF_DR_05Click(QObject*) { Production->Staging.powerOnBind(true); }

void TForm1::rbRF_DR_0AClick(QObject*) { Production->Staging.powerOnBind(false); }

void TForm1::cbRF_Set_BTY_Low_LevelChange(QObject* Sender)
{
    if (auto* list = qobject_cast<QComboBox*>(Sender))
        Production->Staging.batteryLowChange(list->currentIndex());
}

void TForm1::glzSpinEdit1Change(QObject*)
{
    // The label text is derived from the spin value each time it changes.
    ui->Label3->setText(QString::fromStdString(console::sleepPeriodLabel(ui->glzSpinEdit1->Value())));
}

void TForm1::glzSpinEdit2Change(QObject*)
{
    ui->Label4->setText(QString::fromStdString(console::wakeupPeriodLabel(ui->glzSpinEdit2->Value())));
}
