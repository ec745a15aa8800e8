/*
 * Builds the bind console's main window, wires its controls, timers and helper objects, and then
 * runs start-up in FormCreate. A detection timer drives DetectHIDDeviceCounterTimer. That handler
 * gives DeviceDetector callbacks that reset the UI when a receiver goes, query and show a newly
 * found one, and refresh one that answers again. The soft-bind timer drives tmrSoftBindTimer, and
 * several device paths switch it off. SettingsLocked picks between the two window sizes in
 * FormResize, and ApplyLanguage recaptions the window's controls from the language table.
 */
#include "console/TForm1.h"
#include "console/TForm1Erase.h"
#include "console/TForm1Production.h"
#include "console/TForm1SensorCpi.h"
#include "console/TForm1SettingsLock.h"

#include "console/ComponentText.h"
#include "console/ConsoleLog.h"
#include "console/EngineeringCommands.h"
#include "console/FormSupport.h"
#include "console/KeyLists.h"
#include "console/Lang.h"
#include "console/LangTable.h"
#include "console/RunTexts.h"
#include "console/TForm2.h"
#include "console/WindowLanguage.h"
#include "console/WindowFrames.h"
#include "devicelink/Opcodes.h"
#include "imaging/TGIFImage.h"
#include "skin/DefinitionFonts.h"
#include "skin/LanguageFlags.h"
#include "skin/THexEdit.h"

#include "console/ui_TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QScreen>

using console::lcConsole;
using devicelink::DeviceLink;
namespace opcode = devicelink::opcode;

namespace {

// The window's two sizes: the settings lock shows only the bind controls.
constexpr QSize kUnlockedSize{994, 624};
constexpr QSize kLockedSize{880, 200};
// Detection ticks every 2.5 seconds; the soft-bind timer ticks once a second.
constexpr std::uint32_t kDetectionIntervalMs = 2500;
constexpr std::uint32_t kSoftBindIntervalMs = 1000;

// Upper-case hex padded to four digits: 0x46d gives "046D", and 0x12345 stays at five digits,
// "12345".
QString fourHexDigits(int value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// The window's pictures are compiled into the library; a static library needs
// its resources registered by hand.
static void initConsoleResources() { Q_INIT_RESOURCE(TForm1); }

// The order is needed: ui must exist before the lists, pictures and handlers touch its controls.
// Each helper is created just before its own bind step, and FormCreate runs last, once every
// helper exists.
TForm1::TForm1(QWidget* parent, std::function<void()> singleInstanceRule)
    : console::ConsoleWindow(devicelink::kBindBuild, std::move(singleInstanceRule), parent)
    , ui(new Ui::TForm1)
    , imgsLang(new skin::ImageList(skin::kLanguagePictureWidth, skin::kLanguagePictureHeight, this))
    , dlgPass(new TglzInputDialog(this))
{
    // Registers the compiled-in pictures before LoadPictures reads them.
    initConsoleResources();
    // The definition's layout needs the fonts it was drawn for, whoever builds the window.
    skin::registerDefinitionFonts();
    ui->setupUi(this);
    console::fillFnKeyLists({ui->FnF1, ui->FnF2, ui->FnF3, ui->FnF4, ui->FnF5, ui->FnF6, ui->Fnf7, ui->Fnf8, ui->Fnf9,
                             ui->Fnf10, ui->Fnf11, ui->FnF12, ui->FnPR, ui->FnBreak});
    skin::applyFormFrameDefinition(*ui->glzForm1, console::kTForm1Frame);
    console::setUpPasswordDialog(*dlgPass);
    LoadPictures();
    RestrictByteOperands();
    BindHandlers();
    Production = std::make_unique<TForm1Production>(*this);
    BindProductionHandlers();
    SensorCpi = std::make_unique<TForm1SensorCpi>(*this);
    BindSensorCpiHandlers();
    Locking = std::make_unique<TForm1SettingsLock>(*this);
    // The callback lets a language change made through the chooser recaption the whole window.
    Language = std::make_unique<console::WindowLanguage>(console::LangTable, *ui->cbbLang, [this] { ApplyLanguage(); });
    Erasing = std::make_unique<TForm1Erase>(*this);

    // Detection stays off here; FormCreate turns it on only after it has set the lock and the
    // size.
    DetectHIDDeviceCounter.setEnabled(false);
    DetectHIDDeviceCounter.setInterval(kDetectionIntervalMs);
    DetectHIDDeviceCounter.setOnTimer([this] { DetectHIDDeviceCounterTimer(); });
    tmrSoftBind.setInterval(kSoftBindIntervalMs);
    tmrSoftBind.setOnTimer([this] { tmrSoftBindTimer(); });
    SetOwnParts({&DetectHIDDeviceCounter, {}, ui->btnGo});

    FormCreate();
}

TForm1::~TForm1()
{
    // The timers stop before ui is deleted, so no tick can reach deleted controls.
    StopTimers();
    delete ui;
}

// --- Construction helpers ---------------------------------------------------

void TForm1::LoadPictures()
{
    console::loadDevicePictures(*ui->imgLogo, *ui->imgNoneDev, *ui->imgConnected, *ui->gifBind);
    skin::addLanguagePictures(*imgsLang);
    ui->cbbLang->setImageList(imgsLang);
}

void TForm1::RestrictByteOperands() { Engineering.RestrictByteOperands(); }

void TForm1::BindHandlers()
{
    // Both helpers adapt a member handler to the OnClick signature and pass the sender on. Only
    // bindCommand routes the click through the Runs gate.
    auto bind = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // The engineering page's commands, clicked, wait their turn like any run.
    auto bindCommand = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = Runs.guarded([this, handler](QObject* sender) { (this->*handler)(sender); });
    };
    Engineering.BindHandlers();
    bind(ui->cbKeyboardbind, &TForm1::cbResetRFClick);
    bindCommand(ui->rbMSE, &TForm1::rbMSEClick);
    // Both device-type radios share one handler that reads rbMSE, so either click sends the choice
    // as it now stands.
    bindCommand(ui->rbKB, &TForm1::rbMSEClick);
    ui->cbbLang->OnChange = [this](QObject* sender) { cbbLangChange(sender); };
    bindCommand(ui->btnLoadSetting, &TForm1::btnLoadSettingClick);
    bindCommand(ui->btnWriteSetting, &TForm1::btnWriteSettingClick);
    bind(ui->btnSensorType, &TForm1::btnSensorTypeClick);
    bind(ui->btnCPIType, &TForm1::btnCPITypeClick);
    // The soft-bind button takes a ready-made handler from SoftBindButtonRun, not one built by
    // bind or bindCommand.
    ui->btnCombo_Cmd_Soft_Bind_SW->OnClick = SoftBindButtonRun();
    // Go passes the gate itself, from the button, PageDown and auto-bind alike.
    bind(ui->btnGo, &TForm1::btnGoClick);
    // The window sees keys before its controls.
    WatchKeysAndLogos({ui->imgLogo, ui->imgCust});
}

// --- Window events -----------------------------------------------------------

void TForm1::FormCreate()
{
    // Start locked, at the locked size.
    SettingsLocked = true;
    // With SettingsLocked set, this hides the settings and bind groups and shrinks the window to
    // the locked size.
    FormResize();
    // Known receivers; generator classes readable from their stored text.
    KnownDeviceTable = console::BindKnownDeviceTable;
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    // Detection runs from now on, also in the message pumps of start-up.
    DetectHIDDeviceCounter.setEnabled(true);
    ui->lblResult->clear();
    ui->lblResult1->clear();
    ui->edtEEPROM_20->clear();
    // Each processMessages pumps pending events, so detection ticks can run between these start-up
    // steps.
    platform::processMessages();
    // Older instances of the program end.
    if (SingleInstanceRule)
        SingleInstanceRule();
    // The UI language, asked for with the chooser on a first run.
    CreateLanguageChooser();
    LoadLanguage();
    // Custom-key lists, sensor and CPI pages.
    FillCustomKeyLists();
    // Called with the window as sender, this fills the sensor and CPI pages as a click would.
    btnSensorTypeClick(this);
    btnCPITypeClick(this);
    // The device pictures take the place of the bind animation.
    platform::processMessages();
    // Both device pictures sit where the bind animation is, so showing one and hiding the
    // animation swaps them in place.
    ui->imgConnected->move(ui->gifBind->pos());
    ui->imgNoneDev->move(ui->gifBind->pos());
    ShowCustomerLogo();
    platform::processMessages();
    FillBatteryLowList();
    // Captions in the UI language, with the CPI level radios laid out for the stage count.
    platform::processMessages();
    // The radios are laid out before ApplyLanguage, which captions rbRF_CPI_ML and rbRF_CPI_MH
    // according to the checked stage count.
    LayoutCpiLevelRadios();
    ApplyLanguage();
    // The lock decides the size that stands (FormResize). The window shows no
    // hint of its own at start-up.
    platform::processMessages();
    // While the window is hidden, SetWindowSize reruns FormResize. With the lock still set, the
    // locked size replaces this one at once.
    SetWindowSize(kUnlockedSize.width(), kUnlockedSize.height());
    CentreOnScreen();
    // The settings file, then Go's caption for the mode it chose.
    platform::processMessages();
    // The settings file may change the bind mode, so Go's caption is set only after loading it.
    btnLoadSettingClick(this);
    platform::processMessages();
    // 0x01 and 0x06 are language keys, chosen by whether bind-only mode is checked.
    ui->btnGo->SetCaption(console::LangText(ui->rbBindOnly->Checked() ? 0x01 : 0x06));
    update();
}

void TForm1::FormResize()
{
    // Locked, both groups hide. Unlocked, gbSetting is shown only when Go-and-bind is checked, and
    // gbBIND always.
    if (SettingsLocked) {
        ui->gbSetting->hide();
        ui->gbBIND->hide();
        SetWindowSize(kLockedSize.width(), kLockedSize.height());
    } else {
        if (ui->rbGoAndBind->Checked())
            ui->gbSetting->show();
        ui->gbBIND->show();
        SetWindowSize(kUnlockedSize.width(), kUnlockedSize.height());
    }
    // The progress bar spans the bottom edge of the frame's client area.
    const QMargins m = ui->glzForm1->clientMargins();
    // The client size is the window size less the frame margins. For example, width 994 with
    // 5-pixel side margins gives a 984-wide bar, placed flush with the client's bottom edge.
    const int clientWidth = width() - m.left() - m.right();
    const int clientHeight = height() - m.top() - m.bottom();
    ui->pbSetTX->setGeometry(0, clientHeight - ui->pbSetTX->height(), clientWidth, ui->pbSetTX->height());
    CentreOnScreen();
}

void TForm1::SetWindowSize(int width, int height)
{
    // Returning on an unchanged size ends the FormResize–SetWindowSize recursion: the second
    // locked resize finds the size already set.
    if (size() == QSize(width, height))
        return;
    // resize only records the size on a hidden window, so the lock rule is applied by the explicit
    // call below.
    resize(width, height);
    // A hidden window hears of its new size only when shown; the lock rule holds at once.
    if (!isVisible())
        FormResize();
}

void TForm1::CentreOnScreen() { console::centreOnScreen(*this); }

void TForm1::FormActivate()
{
    ConsoleWindow::FormActivate();
    // After the activation has been handled: a dialog is no part of it.
    QMetaObject::invokeMethod(this, [this] { ShowPendingSettingsMessage(); }, Qt::QueuedConnection);
}

void TForm1::ShowCustomerLogo() { console::showCustomerLogo(*ui->imgCust, *ui->imgLogo); }

// --- Device detection and connection ------------------------------------------

void TForm1::DetectHIDDeviceCounterTimer()
{
    console::DeviceDetector::Steps steps;
    // Pumps events after the reset, so the no-device state paints before the result labels are
    // judged.
    steps.forgetDevice = [this] {
        ResetDeviceUi();
        platform::processMessages();
        // A result belongs to the receiver it was got with; only a failure stays
        // (until a receiver answers), so a run cut short still says how it ended.
        if (!console::showsFailure(*ui->lblResult) && !console::showsFailure(*ui->lblResult1))
            ClearRunResult();
    };
    // Reads the VID and PID fields each time the detector asks, so edits take effect on the next
    // tick.
    steps.typedPair = [this] {
        return console::VidPid{ui->edtVID_SET->GetValue().Value, ui->edtPID_SET->GetValue().Value};
    };
    // The returned bool says whether the new receiver answered the bind status.
    steps.deviceFound = [this] { return OnDeviceFound(); };
    steps.deviceAnswersAgain = [this](const devicelink::BindStatus& status) { OnDeviceAnswersAgain(status); };
    steps.accessDenied = [this](const std::string& path) { ShowAccessDenied(path); };
    steps.runs = &Runs;
    Detector.Tick(Link, KnownDeviceTable, steps);
}

bool TForm1::OnDeviceFound()
{
    // A bind in progress belongs to the previous receiver, so its timer stops before anything
    // else.
    tmrSoftBind.setEnabled(false);
    ui->imgNoneDev->show();
    ui->gifBind->hide();
    ui->imgConnected->hide();
    ui->edtVID->clear();
    ui->edtPID->clear();
    EnableDeviceControls();
    // Sent through the click handler, before the status query.
    btnClosePOBClick(this);
    ShowDeviceIds();
    // The status answer decides the outcome: none returns false, and an answer saves the IDs and
    // may start auto-bind.
    const std::optional<devicelink::BindStatus> status = console::queryBindStatus(Link);
    if (!status) {
        qCInfo(lcConsole) << "receiver" << fourHexDigits(Link.CurrentVidPid.vendorId)
                          << fourHexDigits(Link.CurrentVidPid.productId) << "does not answer the bind status";
        // A hung receiver's handle is dead: it is dropped and searched for again
        // later. One that refuses the query stays current, its IDs shown beside
        // the no-device picture, and Go may try it.
        if (Link.receiverTimedOut()) {
            // Clearing CurrentVidPid and closing the handle lets a later detection tick open the
            // receiver afresh.
            Link.CurrentVidPid = {};
            Link.closeDevice();
            ResetDeviceUi();
        }
        return false;
    }
    // The result clears only after a good answer, so a previous failure stays shown when the new
    // receiver does not answer.
    ClearRunResult();
    ShowReceiverAnswers(*status);
    // Sends the selected device type to the new receiver.
    rbMSEClick(this);
    // Auto-bind starts only after ShowReceiverAnswers has saved the IDs that the bind compares
    // against to decide PASS.
    if (ui->cbRXAutoBind->Checked())
        AutoBind();
    platform::processMessages();
    return true;
}

// No query and no device-type send here: the detector supplies the status it already read.
void TForm1::OnDeviceAnswersAgain(const devicelink::BindStatus& status)
{
    EnableDeviceControls();
    ShowDeviceIds();
    ShowReceiverAnswers(status);
}

void TForm1::EnableDeviceControls()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->rbKB), static_cast<QWidget*>(ui->rbMSE),
                       static_cast<QWidget*>(ui->btnCombo_Cmd_Soft_Bind_SW), static_cast<QWidget*>(ui->btnGo)})
        w->setEnabled(true);
    // goCaption with false gives the same caption ResetDeviceUi uses, the one shown outside a
    // connecting bind.
    ui->btnGo->SetCaption(console::LangText(console::goCaption(ui->rbBindOnly->Checked(), false)));
}

void TForm1::ShowDeviceIds()
{
    ui->edtVID->setText(fourHexDigits(Link.CurrentVidPid.vendorId));
    ui->edtPID->setText(fourHexDigits(Link.CurrentVidPid.productId));
}

void TForm1::ShowReceiverAnswers(const devicelink::BindStatus& status)
{
    // These saved IDs are the baseline a soft bind watches for a change.
    SavedMouseId = status.mouseId;
    SavedKeyboardId = status.keyboardId;
    Production->showBindPicture(console::BindPicture::Connected);
}

void TForm1::ClearRunResult()
{
    ui->lblResult->clear();
    ui->lblResult1->clear();
    ui->edtCaliTime->clear();
    // The progress bar is reset with the labels, then events are pumped so the cleared state
    // paints.
    ui->pbSetTX->SetPosition(0);
    platform::processMessages();
}

void TForm1::ResetDeviceUi()
{
    // Turning tmrSoftBind off ends any bind in progress, since a bind has ended exactly when that
    // timer is off.
    tmrSoftBind.setEnabled(false);
    ui->btnGo->setEnabled(false);
    ui->imgNoneDev->show();
    ui->gifBind->hide();
    ui->imgConnected->hide();
    ui->edtVID->clear();
    ui->edtPID->clear();
    ui->rbKB->setEnabled(false);
    ui->rbMSE->setEnabled(false);
    ui->btnCombo_Cmd_Soft_Bind_SW->setEnabled(false);
    // Puts back the soft-bind button's caption for no bind running (key 0x01), as ApplyLanguage
    // picks when the timer is off.
    ui->btnCombo_Cmd_Soft_Bind_SW->SetCaption(console::LangText(0x01));
    // Not "Connecting..." behind a receiver that went in the middle of a bind.
    ui->btnGo->SetCaption(console::LangText(console::goCaption(ui->rbBindOnly->Checked(), false)));
    platform::processMessages();
}

void TForm1::ShowAccessDenied(const std::string& path)
{
    // Not modal: the detection tick that found the node goes on.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                QStringLiteral("The receiver at %1 cannot be opened: this user has no access to it.\n\n"
                                               "The udev step of the README grants access; then plug the "
                                               "receiver in again.")
                                    .arg(QString::fromStdString(path)),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("accessDeniedMessage"));
    // The box deletes itself when closed, so repeated denials leave no hidden boxes behind.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

// Sends whether the mouse radio is checked; the keyboard radio shares this handler.
void TForm1::rbMSEClick(QObject*) { console::sendDeviceType(Link, ui->rbMSE->Checked()); }

void TForm1::btnClosePOBClick(QObject*) { console::closePob(Link); }

// --- Engineering page ------------------------------------------------------------

void TForm1::btnC_JUMP_TO_PORClick(QObject* Sender) { Engineering.btnC_JUMP_TO_PORClick(Sender); }
void TForm1::btnC_RELOAD_PARAMETERClick(QObject* Sender) { Engineering.btnC_RELOAD_PARAMETERClick(Sender); }
void TForm1::btnC_Rd_Direct_RegClick(QObject* Sender) { Engineering.btnC_Rd_Direct_RegClick(Sender); }
void TForm1::btnC_Wrt_Direct_RegClick(QObject* Sender) { Engineering.btnC_Wrt_Direct_RegClick(Sender); }
void TForm1::btnRd_RFICClick(QObject* Sender) { Engineering.btnRd_RFICClick(Sender); }
void TForm1::btnWrt_RFICClick(QObject* Sender) { Engineering.btnWrt_RFICClick(Sender); }
void TForm1::btnSpecialCmd1Click(QObject* Sender) { Engineering.btnSpecialCmd1Click(Sender); }
void TForm1::btnC_RF_Rd_EEPROMClick(QObject* Sender) { Engineering.btnC_RF_Rd_EEPROMClick(Sender); }
void TForm1::btnC_RF_Wrt_EEPROMClick(QObject* Sender) { Engineering.btnC_RF_Wrt_EEPROMClick(Sender); }
void TForm1::btnC_RF_Rd_Direct_RegClick(QObject* Sender) { Engineering.btnC_RF_Rd_Direct_RegClick(Sender); }
void TForm1::btnC_RF_Wrt_Direct_RegClick(QObject* Sender) { Engineering.btnC_RF_Wrt_Direct_RegClick(Sender); }
void TForm1::btnC_RF_Rd_Index_RegClick(QObject* Sender) { Engineering.btnC_RF_Rd_Index_RegClick(Sender); }
void TForm1::btnC_RF_Wrt_Index_RegClick(QObject* Sender) { Engineering.btnC_RF_Wrt_Index_RegClick(Sender); }
void TForm1::btnC_RF_Rd_SensorClick(QObject* Sender) { Engineering.btnC_RF_Rd_SensorClick(Sender); }
void TForm1::btnC_RF_Wrt_SensorClick(QObject* Sender) { Engineering.btnC_RF_Wrt_SensorClick(Sender); }
void TForm1::btnC_RF_Rd_RFIC_XRC8820TClick(QObject* Sender) { Engineering.btnC_RF_Rd_RFIC_XRC8820TClick(Sender); }
void TForm1::btnC_RF_Wrt_RFIC_XRC8820TClick(QObject* Sender) { Engineering.btnC_RF_Wrt_RFIC_XRC8820TClick(Sender); }
void TForm1::btnC_RF_SETUP_CPIClick(QObject* Sender) { Engineering.btnC_RF_SETUP_CPIClick(Sender); }
void TForm1::rbC_RF_ENTER_ACCESS_WO_LEDClick(QObject* Sender) { Engineering.rbC_RF_ENTER_ACCESS_WO_LEDClick(Sender); }
void TForm1::rbC_RF_ENTER_ACCESS_W_LEDClick(QObject* Sender) { Engineering.rbC_RF_ENTER_ACCESS_W_LEDClick(Sender); }
void TForm1::btnRFAccessClick(QObject* Sender) { Engineering.btnRFAccessClick(Sender); }
void TForm1::btnRF_DR_3CClick(QObject* Sender) { Engineering.btnRF_DR_3CClick(Sender); }
void TForm1::btnRF_DR_3DClick(QObject* Sender) { Engineering.btnRF_DR_3DClick(Sender); }

std::optional<console::SpecialAnswer> TForm1::RunSpecialCommand(QObject* Sender)
{
    return Engineering.RunSpecialCommand(Sender);
}

// The keyboard-bind box is only read where a run needs it.
void TForm1::cbResetRFClick(QObject*) {}

// --- Language, lists, settings file, runs --------------------------------------------

void TForm1::CreateLanguageChooser() { Form2 = Language->CreateLanguageChooser(*this, ui->glzForm1->Caption()); }

void TForm1::LoadLanguage() { Language->LoadLanguage(); }

void TForm1::SaveLanguage() { Language->SaveLanguage(); }

void TForm1::cbbLangChange(QObject*) { Language->cbbLangChange(); }

void TForm1::btnClearLngClick(QObject*) { Language->btnClearLngClick(); }

void TForm1::ApplyLanguage()
{
    using console::LangText;
    // caption serves controls with SetCaption, and text serves plain labels.
    auto caption = [](auto* control, std::uint8_t key) { control->SetCaption(LangText(key)); };
    auto text = [](QLabel* label, std::uint8_t key) { label->setText(LangText(key)); };
    caption(ui->gbSysStatus, 0x00);
    // The soft-bind button's caption follows whether the soft-bind timer is running.
    caption(ui->btnCombo_Cmd_Soft_Bind_SW, tmrSoftBind.enabled() ? 0x02 : 0x01);
    caption(ui->gbCustKey, 0x07);
    text(ui->lblHK1, 0x08);
    text(ui->lblHK2, 0x09);
    // Only the lists' horizontal position depends on the language; their y is kept.
    const int customKeyLeft = console::CurrentLanguage == console::lkChs ? 55 : 60;
    ui->cbCustKey1->move(customKeyLeft, ui->cbCustKey1->y());
    ui->cbCustKey2->move(customKeyLeft, ui->cbCustKey2->y());
    caption(ui->gbCPISelect, 0x2E);
    caption(ui->rbRF_CPI_2, 0x2F);
    caption(ui->rbRF_CPI_3, 0x30);
    caption(ui->rbRF_CPI_4, 0x31);
    caption(ui->gbCPI, 0x10);
    caption(ui->rbRF_CPI_H, 0x11);
    caption(ui->rbRF_CPI_L, 0x12);
    // Only the middle CPI radios the checked stage count uses are captioned: none with 2 stages,
    // ML with 3, and ML and MH with 4.
    if (ui->rbRF_CPI_3->Checked()) {
        caption(ui->rbRF_CPI_ML, 0x34);
    } else if (ui->rbRF_CPI_4->Checked()) {
        caption(ui->rbRF_CPI_ML, 0x32);
        caption(ui->rbRF_CPI_MH, 0x33);
    }
    caption(ui->gbBindMode, 0x42);
    caption(ui->rbBindOnly, 0x43);
    caption(ui->rbGoAndBind, 0x45);
    // Each group's caption key with its radios' keys; the two-choice groups share keys 0x0B and
    // 0x0C.
    const struct {
        TglzGroupBox* group;
        std::uint8_t groupKey;
        std::initializer_list<std::pair<TglzRadioButton*, std::uint8_t>> radios;
    } groups[] = {
        {ui->gbPowerOnBind, 0x35, {{ui->rbRF_DR_05, 0x0B}, {ui->rbRF_DR_0A, 0x0C}}},
        {ui->gbISS, 0x0A, {{ui->rbRF_DR_15, 0x0B}, {ui->rbRF_DR_1A, 0x0C}}},
        {ui->gbWKUP, 0x0D, {{ui->rbRF_DR_25, 0x0E}, {ui->rbRF_DR_2A, 0x0F}}},
        {ui->gbSmoother, 0x36, {{ui->rbRF_DR_35, 0x0B}, {ui->rbRF_DR_3A, 0x0C}}},
        {ui->gbNL, 0x13, {{ui->rbRF_DR_45, 0x14}, {ui->rbRF_DR_4A, 0x15}, {ui->rbRF_DR_4F, 0x16}}},
        {ui->gbA4005, 0x37, {{ui->rbRF_DR_55, 0x0B}, {ui->rbRF_DR_5A, 0x0C}}},
        {ui->gbDCDC, 0x2D, {{ui->rbRF_DR_65, 0x38}, {ui->rbRF_DR_6A, 0x39}, {ui->rbRF_DR_6F, 0x3A}}},
        {ui->gbPAN3204L, 0x3B, {{ui->rbRF_DR_75, 0x0B}, {ui->rbRF_DR_7A, 0x0C}}},
        {ui->gbPAN3204LL, 0x3C, {{ui->rbRF_DR_85, 0x0B}, {ui->rbRF_DR_8A, 0x0C}}},
    };
    for (const auto& g : groups) {
        caption(g.group, g.groupKey);
        for (const auto& [radio, key] : g.radios)
            caption(radio, key);
    }
    caption(ui->gbBTY, 0x19);
    // Go's key follows the bind mode, as in FormCreate.
    caption(ui->btnGo, ui->rbBindOnly->Checked() ? 0x01 : 0x06);
    caption(ui->cbKeyboardbind, 0x17);
    caption(ui->cbRXAutoBind, 0x44);
    caption(ui->gbVIDPID, 0x1D);
    text(ui->lblStrDesc, 0x1E);
    for (auto* b : {ui->btnEEPROM_R_VID, ui->btnEEPROM_R_PID, ui->btnEEPROM_R_20})
        caption(b, 0x1B);
    for (auto* b : {ui->btnEEPROM_W_VID, ui->btnEEPROM_W_PID, ui->btnEEPROM_W_20})
        caption(b, 0x1C);
    text(ui->lblHotKey, 0x28);
    caption(ui->gbRXType, 0x29);
    caption(ui->rbMouseOnly, 0x2A);
    caption(ui->rbKbdMse, 0x2B);
    caption(ui->gbSelf, 0x3D);
}

void TForm1::FillCustomKeyLists() { console::fillCustomKeyLists(*ui->cbCustKey1, *ui->cbCustKey2); }

void TForm1::FillBatteryLowList()
{
    TglzComboBox* list = ui->cbRF_Set_BTY_Low_Level;
    // Clearing first keeps repeated calls from duplicating items.
    list->clear();
    for (std::string_view item : console::BatteryLowList)
        list->addItem(QString::fromLatin1(item.data(), static_cast<int>(item.size())));
    // Selects the default entry after every refill.
    list->setItemIndex(console::BatteryLowDefaultIndex);
}

