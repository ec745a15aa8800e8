// The sensor type and CPI handlers of the main window and the controls behind them.
#include "console/TForm1SensorCpi.h"

#include "console/TForm1.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzComboBox.h"
#include "skin/TglzRadioButton.h"

#include "console/ui_TForm1.h"

using sensorcpi::Family;
using sensorcpi::Level;
using sensorcpi::LevelRadio;
using sensorcpi::Option;

namespace {
// Turns each byte into one character, so names are not decoded as UTF-8. The size is passed on, so
// the view need not end in a null.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
} // namespace

// Setup gets this object as its controls, together with references to the window's CPI codes,
// double-count flags and saved indexes. Setup is built before form_ is bound, so its constructor
// must not call these overrides.
TForm1SensorCpi::TForm1SensorCpi(TForm1& form)
    : Setup(*this, {form.CpiCodes, form.DoubleCountFlags, form.SavedSensorIndex, form.SavedCpiIndex})
    , form_(form)
{
}

// Tests the radios in the order 2, 3, 4 and answers the first one checked. It answers 0 when none
// is checked.
int TForm1SensorCpi::checkedStageRadio() const
{
    const Ui::TForm1& ui = *form_.ui;
    return ui.rbRF_CPI_2->Checked() ? 2 : ui.rbRF_CPI_3->Checked() ? 3 : ui.rbRF_CPI_4->Checked() ? 4 : 0;
}

// Each of the four level radios maps to its widget. The null after the switch is reached only for
// a value outside the enumerators.
TglzRadioButton* TForm1SensorCpi::levelRadio(LevelRadio radio) const
{
    const Ui::TForm1& ui = *form_.ui;
    switch (radio) {
    case LevelRadio::High: return ui.rbRF_CPI_H;
    case LevelRadio::MidHigh: return ui.rbRF_CPI_MH;
    case LevelRadio::MidLow: return ui.rbRF_CPI_ML;
    case LevelRadio::Low: return ui.rbRF_CPI_L;
    }
    return nullptr;
}

// Only the horizontal position changes; the radio keeps its current y.
void TForm1SensorCpi::placeLevelRadio(LevelRadio radio, int left)
{
    TglzRadioButton* r = levelRadio(radio);
    r->move(left, r->y());
}

void TForm1SensorCpi::showLevelRadio(LevelRadio radio, bool shown) { levelRadio(radio)->setVisible(shown); }

void TForm1SensorCpi::checkHighLevel() { form_.ui->rbRF_CPI_H->SetChecked(true); }

void TForm1SensorCpi::clearSensorTypes() { form_.ui->cbSensorType->clear(); }

void TForm1SensorCpi::addSensorType(std::string_view name) { form_.ui->cbSensorType->addItem(latin1(name)); }

// Lists run OnChange only when the operator picks an item, so this selection does not re-enter
// cbSensorTypeChange.
void TForm1SensorCpi::selectSensorType(int index) { form_.ui->cbSensorType->setItemIndex(index); }

int TForm1SensorCpi::sensorTypeIndex() const { return form_.ui->cbSensorType->ItemIndex(); }

// Low, Mid, High and UltraHigh map to cbCPIL, cbCPIM, cbCPIH and cbCPIUH.
TglzComboBox* TForm1SensorCpi::cpiList(Level level) const
{
    const Ui::TForm1& ui = *form_.ui;
    switch (level) {
    case Level::Low: return ui.cbCPIL;
    case Level::Mid: return ui.cbCPIM;
    case Level::High: return ui.cbCPIH;
    case Level::UltraHigh: return ui.cbCPIUH;
    }
    return nullptr;
}

void TForm1SensorCpi::clearCpiList(Level level) { cpiList(level)->clear(); }

void TForm1SensorCpi::addCpiItem(Level level, std::string_view item) { cpiList(level)->addItem(latin1(item)); }

// Setting the index from code does not run the level's cbCPI change handler.
void TForm1SensorCpi::selectCpiItem(Level level, int index) { cpiList(level)->setItemIndex(index); }

int TForm1SensorCpi::cpiItemIndex(Level level) const { return cpiList(level)->ItemIndex(); }

// Switches the sensor type list and all four CPI lists together.
void TForm1SensorCpi::enableSensorLists(bool on)
{
    form_.ui->cbSensorType->setEnabled(on);
    for (Level level : sensorcpi::AllLevels)
        cpiList(level)->setEnabled(on);
}

TglzCheckBox* TForm1SensorCpi::doubleCountBox(Level level) const
{
    const Ui::TForm1& ui = *form_.ui;
    switch (level) {
    case Level::Low: return ui.cbLow;
    case Level::Mid: return ui.cbMid;
    case Level::High: return ui.cbHigh;
    case Level::UltraHigh: return ui.cbUltraHigh;
    }
    return nullptr;
}

bool TForm1SensorCpi::doubleCountChecked(Level level) const { return doubleCountBox(level)->Checked(); }

void TForm1SensorCpi::setDoubleCount(Level level, bool checked) { doubleCountBox(level)->SetChecked(checked); }

// Each option has a pair of radios. on picks the first of the pair (the 5 radio) and off picks the
// second (the A radio).
TglzRadioButton* TForm1SensorCpi::optionRadio(Option option, bool on) const
{
    const Ui::TForm1& ui = *form_.ui;
    switch (option) {
    case Option::Smoother: return on ? ui.rbRF_DR_35 : ui.rbRF_DR_3A;
    case Option::LaserDiode: return on ? ui.rbRF_DR_55 : ui.rbRF_DR_5A;
    case Option::P3204L: return on ? ui.rbRF_DR_75 : ui.rbRF_DR_7A;
    case Option::P3205: return on ? ui.rbRF_DR_85 : ui.rbRF_DR_8A;
    }
    return nullptr;
}

// Only the "on" radio is read, so the option reads as off whenever that radio is unchecked.
bool TForm1SensorCpi::optionOn(Option option) const { return optionRadio(option, true)->Checked(); }

// Checks the one radio of the pair that matches on. This does not uncheck the other radio.
void TForm1SensorCpi::checkOptionRadio(Option option, bool on) { optionRadio(option, on)->SetChecked(true); }

bool TForm1SensorCpi::selfCpiChecked() const { return form_.ui->cbSelfCPI->Checked(); }

// Forwarded to the window, which retranslates its own captions.
void TForm1SensorCpi::applyLanguage() { form_.ApplyLanguage(); }

// --- The window's handlers ----------------------------------------------------------

void TForm1::BindSensorCpiHandlers()
{
    // Wraps a member-function pointer into the control's OnClick so that the sender reaches the
    // handler. auto* lets radio buttons, buttons and check boxes share the helper.
    auto click = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // Same as click, but hooks OnChange of a combo box.
    auto change = [this](TglzComboBox* list, void (TForm1::*handler)(QObject*)) {
        list->OnChange = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // All three stage radios share one handler. That handler reads which stage is checked itself,
    // through checkedStageRadio.
    for (auto* stage : {ui->rbRF_CPI_2, ui->rbRF_CPI_3, ui->rbRF_CPI_4})
        click(stage, &TForm1::rbRF_CPI_2Click);
    click(ui->btnDoubleCount, &TForm1::btnDoubleCountClick);
    click(ui->btnA7532, &TForm1::btnA7532Click);
    click(ui->btnP3224, &TForm1::btnP3224Click);
    click(ui->btnP3603, &TForm1::btnP3603Click);
    click(ui->btnP3607, &TForm1::btnP3607Click);
    // Of each option pair, only the "on" radio is given a handler here.
    click(ui->rbRF_DR_35, &TForm1::rbRF_DR_35Click);
    click(ui->rbRF_DR_55, &TForm1::rbRF_DR_55Click);
    click(ui->rbRF_DR_75, &TForm1::rbRF_DR_75Click);
    click(ui->rbRF_DR_85, &TForm1::rbRF_DR_85Click);
    click(ui->cbSelfCPI, &TForm1::cbSelfCPIClick);
    // Lists run their OnChange only when the operator picks an item.
    change(ui->cbSensorType, &TForm1::cbSensorTypeChange);
    change(ui->cbCPIL, &TForm1::cbCPILChange);
    change(ui->cbCPIM, &TForm1::cbCPIMChange);
    change(ui->cbCPIH, &TForm1::cbCPIHChange);
    change(ui->cbCPIUH, &TForm1::cbCPIUHChange);
}

// Each handler below only forwards to Setup, which does the work through the overrides above.
void TForm1::rbRF_CPI_2Click(QObject*) { SensorCpi->Setup.stageChanged(); }
void TForm1::btnSensorTypeClick(QObject*) { SensorCpi->Setup.refillSensorTypes(); }
// Picking a sensor type refills the CPI lists, the same as pressing the CPI type button.
void TForm1::cbSensorTypeChange(QObject*) { btnCPITypeClick(ui->cbSensorType); }
void TForm1::btnCPITypeClick(QObject*) { SensorCpi->Setup.refillCpiLists(); }
void TForm1::LayoutCpiLevelRadios() { SensorCpi->Setup.layoutLevelRadios(); }

// Each CPI list names its own level, so one Setup method serves all four.
void TForm1::cbCPILChange(QObject*) { SensorCpi->Setup.levelChanged(Level::Low); }
void TForm1::cbCPIMChange(QObject*) { SensorCpi->Setup.levelChanged(Level::Mid); }
void TForm1::cbCPIHChange(QObject*) { SensorCpi->Setup.levelChanged(Level::High); }
void TForm1::cbCPIUHChange(QObject*) { SensorCpi->Setup.levelChanged(Level::UltraHigh); }

// Each family button hands its family to Setup, which sets the controls for that family.
void TForm1::btnA5090Click(QObject*) { SensorCpi->Setup.applyFamily(Family::A5090); }
void TForm1::btnA2080A4005A3000Click(QObject*) { SensorCpi->Setup.applyFamily(Family::A2080A4005A3000); }
void TForm1::btnP3204DBP3204LClick(QObject*) { SensorCpi->Setup.applyFamily(Family::P3204DBP3204L); }
void TForm1::btnP3204ULP3205Click(QObject*) { SensorCpi->Setup.applyFamily(Family::P3204ULP3205); }
void TForm1::btnA7532Click(QObject*) { SensorCpi->Setup.applyFamily(Family::A7532); }
void TForm1::btnP3224Click(QObject*) { SensorCpi->Setup.applyFamily(Family::P3224); }
void TForm1::btnP3603Click(QObject*) { SensorCpi->Setup.applyFamily(Family::P3603); }
void TForm1::btnP3607Click(QObject*) { SensorCpi->Setup.applyFamily(Family::P3607); }
void TForm1::btnDoubleCountClick(QObject*) { SensorCpi->Setup.countDoubleFlags(); }

void TForm1::rbRF_DR_35Click(QObject*) { SensorCpi->Setup.optionSwitchedOn(Option::Smoother); }
void TForm1::rbRF_DR_55Click(QObject*) { SensorCpi->Setup.optionSwitchedOn(Option::LaserDiode); }
void TForm1::rbRF_DR_75Click(QObject*) { SensorCpi->Setup.optionSwitchedOn(Option::P3204L); }
void TForm1::rbRF_DR_85Click(QObject*) { SensorCpi->Setup.optionSwitchedOn(Option::P3205); }
void TForm1::cbSelfCPIClick(QObject*) { SensorCpi->Setup.selfCpiClicked(); }
