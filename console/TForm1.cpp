#include "console/TForm1.h"
#include "console/TForm1Production.h"

#include "console/ComponentText.h"
#include "console/ConsoleLog.h"
#include "console/EngineeringCommands.h"
#include "console/KeyLists.h"
#include "console/Lang.h"
#include "console/SingleInstance.h"
#include "devicelink/Opcodes.h"
#include "imaging/TGIFImage.h"
#include "skin/LanguageFlags.h"
#include "skin/THexEdit.h"

#include "console/ui_TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>

using console::lcConsole;
using devicelink::DeviceLink;
namespace opcode = devicelink::opcode;

namespace {

// The window's two sizes: the settings lock shows only the bind controls.
constexpr QSize kUnlockedSize{994, 624};
constexpr QSize kLockedSize{880, 200};
// The largest customer logo shown.
constexpr QSize kCustomerLogoLimit{400, 60};
constexpr int kPageDownKey = 34;
constexpr std::uint32_t kDetectionIntervalMs = 2500;
constexpr std::uint32_t kSoftBindIntervalMs = 1000;
constexpr std::uint32_t kShutdownPauseMs = 50;

QString fourHexDigits(int value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// The window's pictures are compiled into the library; a static library needs
// its resources registered by hand.
static void initConsoleResources() { Q_INIT_RESOURCE(TForm1); }

TForm1::TForm1(QWidget* parent, std::function<void()> singleInstanceRule)
    : QWidget(parent)
    , ui(new Ui::TForm1)
    , Link(devicelink::kBindBuild)
    , imgsLang(new skin::ImageList(skin::kLanguagePictureWidth, skin::kLanguagePictureHeight, this))
    , dlgPass(new TglzInputDialog(this))
{
    initConsoleResources();
    ui->setupUi(this);
    dlgPass->setObjectName(QStringLiteral("dlgPass"));
    dlgPass->setCaption(QStringLiteral("Setting"));
    dlgPass->setPromptText(QStringLiteral("PASSWORD:"));
    dlgPass->setPasswordChar(QLatin1Char('*'));
    dlgPass->setButtonOKCaption(QStringLiteral("OK"));
    dlgPass->setButtonCancelCaption(QStringLiteral("Cancel"));
    dlgPass->setPosition(TPosition::poMainFormCenter);
    LoadPictures();
    RestrictByteOperands();
    BindHandlers();
    Production = std::make_unique<TForm1Production>(*this);
    BindProductionHandlers();

    DetectHIDDeviceCounter.setEnabled(false);
    DetectHIDDeviceCounter.setInterval(kDetectionIntervalMs);
    DetectHIDDeviceCounter.setOnTimer([this] { DetectHIDDeviceCounterTimer(); });
    tmrSoftBind.setEnabled(false);
    tmrSoftBind.setInterval(kSoftBindIntervalMs);
    tmrSoftBind.setOnTimer([this] { tmrSoftBindTimer(); });

    Halt = [] { QCoreApplication::exit(0); };
    SingleInstanceRule = singleInstanceRule ? std::move(singleInstanceRule) : [] {
        QString name;
        console::GetOwnExeName(name);
        console::KillOtherInstances(name);
    };

    FormCreate();
}

TForm1::~TForm1()
{
    DetectHIDDeviceCounter.setEnabled(false);
    tmrSoftBind.setEnabled(false);
    Link.closeDevice();
    delete ui;
}

// --- Construction helpers ---------------------------------------------------

void TForm1::LoadPictures()
{
    ui->imgLogo->SetPicture(QImage(QStringLiteral(":/console/builtin_logo.png")));
    ui->imgNoneDev->SetPicture(QImage(QStringLiteral(":/console/no_device.png")));
    ui->imgConnected->SetPicture(QImage(QStringLiteral(":/console/connected.png")));
    skin::addLanguagePictures(*imgsLang);
    ui->cbbLang->setImageList(imgsLang);
    QFile gif(QStringLiteral(":/console/gifBind.gif"));
    if (gif.open(QIODevice::ReadOnly)) {
        try {
            ui->gifBind->Image().LoadFromBytes(gif.readAll());
        } catch (const std::exception& e) {
            qCWarning(lcConsole) << "bind animation not readable:" << e.what();
        }
    }
}

void TForm1::RestrictByteOperands()
{
    // Address and data fields of the single commands hold one byte: the field
    // takes at most two hex digits rather than cutting a longer value when sent.
    static const char* const kByteFields[] = {
        "edtDirectAddr", "edtDirectData", "edtRFICAddr", "edtRFICData",
        "edtRF_EEPROMAddr", "edtRF_EEPROMData", "edtRF_DirectRegAddr", "edtRF_DirectRegData",
        "edtRF_IndexRegAddr", "edtRF_IndexRegData", "edtRF_SensorAddr", "edtRF_SensorData",
        "edtRF_RFICAddr", "edtRF_RFICData",
    };
    const QRegularExpression oneByte(QStringLiteral("[0-9A-Fa-f]{0,2}"));
    for (const char* name : kByteFields) {
        if (auto* field = Control<THexEdit>(QLatin1String(name)))
            field->setValidator(new QRegularExpressionValidator(oneByte, field));
    }
}

void TForm1::BindHandlers()
{
    auto bind = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    bind(ui->btnC_JUMP_TO_POR, &TForm1::btnC_JUMP_TO_PORClick);
    bind(ui->btnC_RELOAD_PARAMETER, &TForm1::btnC_RELOAD_PARAMETERClick);
    bind(ui->btnC_Rd_Direct_Reg, &TForm1::btnC_Rd_Direct_RegClick);
    bind(ui->btnC_Wrt_Direct_Reg, &TForm1::btnC_Wrt_Direct_RegClick);
    bind(ui->btnRd_RFIC, &TForm1::btnRd_RFICClick);
    bind(ui->btnWrt_RFIC, &TForm1::btnWrt_RFICClick);
    bind(ui->btnSpecialCmd1, &TForm1::btnSpecialCmd1Click);
    bind(ui->btnSpecialCmd4, &TForm1::btnSpecialCmd1Click);
    bind(ui->btnC_RF_Rd_EEPROM, &TForm1::btnC_RF_Rd_EEPROMClick);
    bind(ui->btnC_RF_Wrt_EEPROM, &TForm1::btnC_RF_Wrt_EEPROMClick);
    bind(ui->btnC_RF_Rd_Direct_Reg, &TForm1::btnC_RF_Rd_Direct_RegClick);
    bind(ui->btnC_RF_Wrt_Direct_Reg, &TForm1::btnC_RF_Wrt_Direct_RegClick);
    bind(ui->btnC_RF_Rd_Index_Reg, &TForm1::btnC_RF_Rd_Index_RegClick);
    bind(ui->btnC_RF_Wrt_Index_Reg, &TForm1::btnC_RF_Wrt_Index_RegClick);
    bind(ui->btnC_RF_Rd_Sensor, &TForm1::btnC_RF_Rd_SensorClick);
    bind(ui->btnC_RF_Wrt_Sensor, &TForm1::btnC_RF_Wrt_SensorClick);
    bind(ui->btnC_RF_Rd_RFIC_XRC8820T, &TForm1::btnC_RF_Rd_RFIC_XRC8820TClick);
    bind(ui->btnC_RF_Wrt_RFIC_XRC8820T, &TForm1::btnC_RF_Wrt_RFIC_XRC8820TClick);
    bind(ui->btnC_RF_SETUP_CPI, &TForm1::btnC_RF_SETUP_CPIClick);
    bind(ui->rbC_RF_ENTER_ACCESS_WO_LED, &TForm1::rbC_RF_ENTER_ACCESS_WO_LEDClick);
    bind(ui->rbC_RF_ENTER_ACCESS_W_LED, &TForm1::rbC_RF_ENTER_ACCESS_W_LEDClick);
    bind(ui->rbC_RF_LEAVE_ACCESS, &TForm1::rbC_RF_LEAVE_ACCESSClick);
    bind(ui->btnRFAccess, &TForm1::btnRFAccessClick);
    bind(ui->btnRF_DR_3C, &TForm1::btnRF_DR_3CClick);
    bind(ui->btnRF_DR_3D, &TForm1::btnRF_DR_3DClick);
    bind(ui->cbKeyboardbind, &TForm1::cbResetRFClick);
    bind(ui->rbMSE, &TForm1::rbMSEClick);
    bind(ui->rbKB, &TForm1::rbMSEClick);
    bind(ui->btnLoadSetting, &TForm1::btnLoadSettingClick);
    bind(ui->btnWriteSetting, &TForm1::btnWriteSettingClick);
    bind(ui->btnSensorType, &TForm1::btnSensorTypeClick);
    bind(ui->btnCPIType, &TForm1::btnCPITypeClick);
    bind(ui->btnCombo_Cmd_Soft_Bind_SW, &TForm1::btnCombo_Cmd_Soft_Bind_SWClick);
    bind(ui->btnGo, &TForm1::btnGoClick);
    // The window sees keys before its controls.
    qApp->installEventFilter(this);
    ui->imgLogo->installEventFilter(this);
    ui->imgCust->installEventFilter(this);
}

// --- Window events -----------------------------------------------------------

void TForm1::FormCreate()
{
    // 1. Start locked, at the locked size.
    SettingsLocked = true;
    FormResize();
    // 2, 3. Known receivers; generator classes readable from their stored text.
    KnownDeviceTable = console::BindKnownDeviceTable;
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    // 4. Detection runs from now on, also in the message pumps of start-up.
    DetectHIDDeviceCounter.setEnabled(true);
    // 5.
    ui->lblResult->clear();
    ui->lblResult1->clear();
    ui->edtEEPROM_20->clear();
    platform::processMessages();
    // 6.
    if (SingleInstanceRule)
        SingleInstanceRule();
    // 7.
    CreateLanguageChooser();
    LoadLanguage();
    // 8, 9.
    FillCustomKeyLists();
    btnSensorTypeClick(this);
    btnCPITypeClick(this);
    // 10. The device pictures take the place of the bind animation.
    platform::processMessages();
    ui->imgConnected->move(ui->gifBind->pos());
    ui->imgNoneDev->move(ui->gifBind->pos());
    // 11.
    ShowCustomerLogo();
    // 12.
    platform::processMessages();
    FillBatteryLowList();
    // 13.
    platform::processMessages();
    LayoutCpiLevelRadios();
    ApplyLanguage();
    // 14. The lock decides the size that stands (FormResize).
    platform::processMessages();
    SetWindowSize(kUnlockedSize.width(), kUnlockedSize.height());
    CentreOnScreen();
    // 15. Hints: the window shows none of its own at start-up.
    // 16.
    platform::processMessages();
    btnLoadSettingClick(this);
    // 17.
    platform::processMessages();
    ui->btnGo->SetCaption(console::LangText(ui->rbBindOnly->Checked() ? 0x01 : 0x06));
    update();
}

void TForm1::FormResize()
{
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
    const int clientWidth = width() - m.left() - m.right();
    const int clientHeight = height() - m.top() - m.bottom();
    ui->pbSetTX->setGeometry(0, clientHeight - ui->pbSetTX->height(), clientWidth, ui->pbSetTX->height());
    CentreOnScreen();
}

void TForm1::SetWindowSize(int width, int height)
{
    if (size() == QSize(width, height))
        return;
    resize(width, height);
    // A hidden window hears of its new size only when shown; the lock rule holds at once.
    if (!isVisible())
        FormResize();
}

void TForm1::CentreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    move(s.x() + s.width() / 2 - width() / 2, s.y() + s.height() / 2 - height() / 2);
}

void TForm1::FormActivate()
{
    SettingsWriteBlocked = false;
    // After the activation has been handled: a dialog is no part of it.
    QMetaObject::invokeMethod(this, [this] { ShowPendingSettingsMessage(); }, Qt::QueuedConnection);
}

void TForm1::FormCloseQuery()
{
    tmrSoftBind.setEnabled(false);
    btnWriteSettingClick(this);
    if (Link.DeviceHandle != -1)
        rbC_RF_LEAVE_ACCESSClick(this);
    platform::sleepMs(kShutdownPauseMs);
    DetectHIDDeviceCounter.setEnabled(false);
    Link.closeDevice();
    if (Halt)
        Halt();
}

void TForm1::FormKeyDown(int key)
{
    if (key == kPageDownKey && ui->btnGo->isEnabled())
        btnGoClick(this);
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    if (!closing_) {
        closing_ = true;
        FormCloseQuery();
    }
    e->accept();
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (watched == ui->imgLogo || watched == ui->imgCust)) {
        imgLogoDblClick(watched);
        return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_PageDown) {
        // Seen once, at the first receiver: the window hands its keys to its
        // focused control, or takes them itself when no control has the focus.
        // That control is the window's own, whether or not the application
        // counts the window as the one with the keyboard focus.
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (watched == first) {
            FormKeyDown(kPageDownKey);
            // PageDown is the window's hot key for Go: the focused control does
            // not act on it as well (a list would step to its next item).
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::ShowCustomerLogo()
{
    const QString path = QDir::current().filePath(QStringLiteral("logo.bmp"));
    bool shown = false;
    if (QFileInfo::exists(path)) {
        const QImage logo(path);
        ui->imgCust->SetPicture(logo);
        const QSize size = ui->imgCust->size();
        // A file that is no readable picture leaves the panel empty: the built-in logo stays.
        if (!logo.isNull() && size.width() <= kCustomerLogoLimit.width()
            && size.height() <= kCustomerLogoLimit.height()) {
            ui->imgCust->SetTransparent(true);
            shown = true;
        }
    }
    ui->imgCust->setVisible(shown);
    ui->imgLogo->setVisible(!shown);
}

// --- Device detection and connection ------------------------------------------

void TForm1::DetectHIDDeviceCounterTimer()
{
    console::DeviceDetector::Steps steps;
    steps.forgetDevice = [this] {
        ResetDeviceUi();
        platform::processMessages();
        ui->lblResult->clear();
        ui->lblResult1->clear();
        ui->edtCaliTime->clear();
        ui->pbSetTX->SetPosition(0);
        platform::processMessages();
    };
    steps.typedPair = [this] {
        return console::VidPid{ui->edtVID_SET->GetValue().Value, ui->edtPID_SET->GetValue().Value};
    };
    steps.deviceFound = [this] { OnDeviceFound(); };
    Detector.Tick(Link, KnownDeviceTable, steps);
}

void TForm1::OnDeviceFound()
{
    tmrSoftBind.setEnabled(false);
    ui->imgNoneDev->show();
    ui->gifBind->hide();
    ui->imgConnected->hide();
    ui->edtVID->clear();
    ui->edtPID->clear();
    for (QWidget* w : {static_cast<QWidget*>(ui->rbKB), static_cast<QWidget*>(ui->rbMSE),
                       static_cast<QWidget*>(ui->btnCombo_Cmd_Soft_Bind_SW), static_cast<QWidget*>(ui->btnGo)})
        w->setEnabled(true);
    btnClosePOBClick(this);
    ui->edtVID->setText(fourHexDigits(Link.CurrentVidPid.vendorId));
    ui->edtPID->setText(fourHexDigits(Link.CurrentVidPid.productId));
    const std::optional<devicelink::BindStatus> status = console::queryBindStatus(Link);
    if (!status) {
        // A receiver that opened but does not answer is not connected: no Go,
        // no soft bind, and no handle left open behind a no-device window.
        qCInfo(lcConsole) << "receiver" << fourHexDigits(Link.CurrentVidPid.vendorId)
                          << fourHexDigits(Link.CurrentVidPid.productId) << "does not answer the bind status";
        Link.CurrentVidPid = {};
        Link.closeDevice();
        ResetDeviceUi();
        return;
    }
    SavedMouseId = status->mouseId;
    SavedKeyboardId = status->keyboardId;
    ui->imgNoneDev->hide();
    ui->gifBind->hide();
    ui->imgConnected->show();
    rbMSEClick(this);
    if (ui->cbRXAutoBind->Checked())
        btnGoClick(this);
    platform::processMessages();
}

void TForm1::ResetDeviceUi()
{
    tmrSoftBind.setEnabled(false);
    ui->btnGo->setEnabled(false);
    ui->imgNoneDev->show();
    ui->gifBind->hide();
    ui->imgConnected->hide();
    ui->edtVID->clear();
    ui->edtPID->clear();
    ui->lblResult->clear();
    ui->lblResult1->clear();
    ui->rbKB->setEnabled(false);
    ui->rbMSE->setEnabled(false);
    ui->btnCombo_Cmd_Soft_Bind_SW->setEnabled(false);
    ui->btnCombo_Cmd_Soft_Bind_SW->SetCaption(console::LangText(0x01));
    platform::processMessages();
}

void TForm1::rbMSEClick(QObject*) { console::sendDeviceType(Link, ui->rbMSE->Checked()); }

void TForm1::btnClosePOBClick(QObject*) { console::closePob(Link); }

// --- Engineering page ------------------------------------------------------------

std::optional<std::uint8_t> TForm1::Operand(THexEdit* field)
{
    const skin::HexValue value = field->GetValue();
    const std::optional<std::uint8_t> byte = value ? console::operandByte(value.Value) : std::nullopt;
    if (!byte) {
        qCInfo(lcConsole) << field->objectName() << "holds" << field->text() << "which is no byte; nothing sent";
        Link.CommandFailed = 1;
    }
    return byte;
}

void TForm1::RfReadInto(std::uint8_t opcode, THexEdit* addressField, THexEdit* dataField)
{
    const auto address = Operand(addressField);
    if (!address)
        return;
    dataField->setText(console::rfReadText(Link.RfRead(opcode, *address)));
}

void TForm1::RfWriteFrom(std::uint8_t opcode, THexEdit* addressField, THexEdit* dataField)
{
    const auto address = Operand(addressField);
    const auto data = address ? Operand(dataField) : std::nullopt;
    if (data)
        Link.RfWrite(opcode, *address, *data);
}

void TForm1::btnC_JUMP_TO_PORClick(QObject*) { console::jumpToPor(Link); }

void TForm1::btnC_RELOAD_PARAMETERClick(QObject*) { console::reloadParameter(Link); }

void TForm1::btnC_Rd_Direct_RegClick(QObject*)
{
    if (Link.DeviceHandle == -1)
        return;
    if (const auto address = Operand(ui->edtDirectAddr))
        if (const auto value = console::readDirectRegister(Link, *address))
            ui->edtDirectData->setText(console::registerByteText(*value));
}

void TForm1::btnC_Wrt_Direct_RegClick(QObject*)
{
    if (Link.DeviceHandle == -1)
        return;
    const auto address = Operand(ui->edtDirectAddr);
    const auto data = address ? Operand(ui->edtDirectData) : std::nullopt;
    if (data)
        console::writeDirectRegister(Link, *address, *data);
}

void TForm1::btnRd_RFICClick(QObject*)
{
    if (Link.DeviceHandle == -1)
        return;
    if (const auto reg = Operand(ui->edtRFICAddr))
        if (const auto value = console::readRficRegister(Link, *reg))
            ui->edtRFICData->setText(console::registerByteText(*value));
}

void TForm1::btnWrt_RFICClick(QObject*)
{
    if (Link.DeviceHandle == -1)
        return;
    const auto reg = Operand(ui->edtRFICAddr);
    const auto data = reg ? Operand(ui->edtRFICData) : std::nullopt;
    if (data)
        console::writeRficRegister(Link, *reg, *data);
}

void TForm1::btnSpecialCmd1Click(QObject* Sender) { (void)RunSpecialCommand(Sender); }

std::optional<console::SpecialAnswer> TForm1::RunSpecialCommand(QObject* Sender)
{
    const QString name = Sender ? Sender->objectName() : QString();
    if (name.isEmpty() || !name.back().isDigit())
        return std::nullopt;
    const int n = name.back().digitValue();
    const auto answer = console::specialCommand(Link, static_cast<std::uint8_t>(n));
    if (!answer)
        return std::nullopt;
    for (int k = 0; k < 7; ++k) {
        auto* field = Control<THexEdit>(QStringLiteral("edtSC0%1_0%2").arg(n).arg(k));
        if (!field)
            continue;
        const std::uint8_t b = (*answer)[static_cast<std::size_t>(k)];
        if (b != 0)
            field->SetValue(b);
        else
            field->setText(console::specialAnswerText(b));
    }
    return answer;
}

void TForm1::btnC_RF_Rd_EEPROMClick(QObject*)
{
    RfReadInto(opcode::kRfEepromRead, ui->edtRF_EEPROMAddr, ui->edtRF_EEPROMData);
}

void TForm1::btnC_RF_Wrt_EEPROMClick(QObject*)
{
    const auto address = Operand(ui->edtRF_EEPROMAddr);
    if (!address)
        return;
    console::rfEepromByteWrite(Link, *address, [this] { return Operand(ui->edtRF_EEPROMData); });
}

void TForm1::btnC_RF_Rd_Direct_RegClick(QObject*)
{
    RfReadInto(opcode::kRfDirectRegRead, ui->edtRF_DirectRegAddr, ui->edtRF_DirectRegData);
}

void TForm1::btnC_RF_Wrt_Direct_RegClick(QObject*)
{
    RfWriteFrom(opcode::kRfDirectRegWrite, ui->edtRF_DirectRegAddr, ui->edtRF_DirectRegData);
}

void TForm1::btnC_RF_Rd_Index_RegClick(QObject*)
{
    RfReadInto(opcode::kRfIndexRegRead, ui->edtRF_IndexRegAddr, ui->edtRF_IndexRegData);
}

void TForm1::btnC_RF_Wrt_Index_RegClick(QObject*)
{
    RfWriteFrom(opcode::kRfIndexRegWrite, ui->edtRF_IndexRegAddr, ui->edtRF_IndexRegData);
}

void TForm1::btnC_RF_Rd_SensorClick(QObject*)
{
    RfReadInto(opcode::kRfSensorRead, ui->edtRF_SensorAddr, ui->edtRF_SensorData);
}

void TForm1::btnC_RF_Wrt_SensorClick(QObject*)
{
    RfWriteFrom(opcode::kRfSensorWrite, ui->edtRF_SensorAddr, ui->edtRF_SensorData);
}

void TForm1::btnC_RF_Rd_RFIC_XRC8820TClick(QObject*)
{
    RfReadInto(opcode::kRfRficRead, ui->edtRF_RFICAddr, ui->edtRF_RFICData);
}

void TForm1::btnC_RF_Wrt_RFIC_XRC8820TClick(QObject*)
{
    RfWriteFrom(opcode::kRfRficWrite, ui->edtRF_RFICAddr, ui->edtRF_RFICData);
}

void TForm1::btnC_RF_SETUP_CPIClick(QObject*)
{
    const auto level = console::operandByte(ui->edtC_RF_SETUP_CPI->Value());
    if (!level) {
        Link.CommandFailed = 1;
        return;
    }
    const devicelink::CommandReport form = devicelink::commandRequest(devicelink::Command::RfSetupCpi, *level);
    Link.RfWrite(form[devicelink::kOpcodeByte], form[3], form[4]);
}

void TForm1::rbC_RF_ENTER_ACCESS_WO_LEDClick(QObject*) { Link.RfEnterAccess(false); }

void TForm1::rbC_RF_ENTER_ACCESS_W_LEDClick(QObject*) { Link.RfEnterAccess(true); }

void TForm1::rbC_RF_LEAVE_ACCESSClick(QObject*) { Link.RfLeaveAccess(); }

void TForm1::btnRFAccessClick(QObject*) { (void)Link.RfAccess(); }

void TForm1::btnRF_DR_3CClick(QObject* Sender)
{
    ui->edtRF_DirectRegAddr->SetValue(devicelink::kRfFunctionRegister);
    ui->edtRF_DirectRegData->SetValue(devicelink::kRfFunctionJumpToPor);
    btnC_RF_Wrt_Direct_RegClick(Sender);
}

void TForm1::btnRF_DR_3DClick(QObject* Sender)
{
    ui->edtRF_DirectRegAddr->SetValue(devicelink::kRfFunctionRegister);
    ui->edtRF_DirectRegData->SetValue(devicelink::kRfFunctionFastReload);
    btnC_RF_Wrt_Direct_RegClick(Sender);
}

// The keyboard-bind box is only read where a run needs it.
void TForm1::cbResetRFClick(QObject*) {}

// --- Steps that later work fills in ------------------------------------------------

// The language chooser window comes with the UI language work.
void TForm1::CreateLanguageChooser() {}

// Until the stored language is read, the window speaks English.
void TForm1::LoadLanguage()
{
    console::CurrentLanguage = console::lkEng;
    ui->cbbLang->setItemIndex(console::CurrentLanguage);
    ApplyLanguage();
}

void TForm1::ApplyLanguage()
{
    using console::LangText;
    auto caption = [](auto* control, std::uint8_t key) { control->SetCaption(LangText(key)); };
    auto text = [](QLabel* label, std::uint8_t key) { label->setText(LangText(key)); };
    caption(ui->gbSysStatus, 0x00);
    caption(ui->btnCombo_Cmd_Soft_Bind_SW, tmrSoftBind.enabled() ? 0x02 : 0x01);
    caption(ui->gbCustKey, 0x07);
    text(ui->lblHK1, 0x08);
    text(ui->lblHK2, 0x09);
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
    if (ui->rbRF_CPI_3->Checked()) {
        caption(ui->rbRF_CPI_ML, 0x34);
    } else if (ui->rbRF_CPI_4->Checked()) {
        caption(ui->rbRF_CPI_ML, 0x32);
        caption(ui->rbRF_CPI_MH, 0x33);
    }
    caption(ui->gbBindMode, 0x42);
    caption(ui->rbBindOnly, 0x43);
    caption(ui->rbGoAndBind, 0x45);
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

void TForm1::FillCustomKeyLists()
{
    const int defaults[] = {console::CustomKey1DefaultIndex, console::CustomKey2DefaultIndex};
    TglzComboBox* lists[] = {ui->cbCustKey1, ui->cbCustKey2};
    for (int i = 0; i < 2; ++i) {
        TglzComboBox* list = lists[i];
        list->clear();
        for (const auto& item : console::CustomKeyList)
            list->addItem(QString::fromLatin1(item.text.data(), static_cast<int>(item.text.size())));
        list->setItemIndex(defaults[i]);
    }
    platform::processMessages();
}

void TForm1::FillBatteryLowList()
{
    TglzComboBox* list = ui->cbRF_Set_BTY_Low_Level;
    list->clear();
    for (std::string_view item : console::BatteryLowList)
        list->addItem(QString::fromLatin1(item.data(), static_cast<int>(item.size())));
    list->setItemIndex(console::BatteryLowDefaultIndex);
}

// Sensor type and CPI lists come with the sensor and CPI pages.
void TForm1::btnSensorTypeClick(QObject*) {}
void TForm1::btnCPITypeClick(QObject*) {}
void TForm1::LayoutCpiLevelRadios() {}

// Unlocking by the logo comes with the settings lock.
void TForm1::imgLogoDblClick(QObject*) {}
