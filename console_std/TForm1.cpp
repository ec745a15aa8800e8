/*
 * The standard build's main window. The constructor builds the UI, dialogs, language, settings
 * lock and the production, panel and erase helpers, wires the three timers and then calls
 * FormCreate, which loads the settings and starts detection. Timer2 drives detection once a second
 * through Detector, whose steps call back into OnDeviceFound, OnDeviceAnswersAgain and
 * ResetDeviceUi. A receiver that answers starts the tmrIsTxLink poll through linkPoll_, and the
 * soft-bind button drives softBind_ on tmrSoftBind. The window also supplies the view calls those
 * helpers make, such as probeLink, showBindPicture and linkStatusByte. Go, Set TX, the erase runs
 * and the engineering commands pass through Runs.
 */
#include "console_std/TForm1.h"

#include "console/ComponentText.h"
#include "console/ConsoleLog.h"
#include "console/FormSupport.h"
#include "console/Lang.h"
#include "console/RunTexts.h"
#include "console/TForm1Production.h"
#include "console/WindowFrames.h"
#include "console_std/StdLang.h"
#include "console_std/StdLockControls.h"
#include "console_std/StdTextKeys.h"
#include "console_std/TForm1StdErase.h"
#include "console_std/TForm1StdPanel.h"
#include "console_std/TForm1StdProduction.h"
#include "console_std/TlxALed.h"
#include "console_std/TForm1StdSettings.h"
#include "devicelink/Opcodes.h"
#include "skin/BakedPicture.h"
#include "skin/DefinitionFonts.h"
#include "skin/ImageList.h"
#include "skin/LanguageFlags.h"
#include "skin/THexEdit.h"
#include "skin/TglzInputDialog.h"
#include "skin/TglzMessageDialog.h"

#include "console_std/ui_TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QRandomGenerator>

#include <chrono>

// The window's pictures are the bind window's, compiled into its library.
static void initConsoleResources() { Q_INIT_RESOURCE(TForm1); }

namespace console_std {

using console::lcConsole;

namespace {

// FormResize holds the window at this width whatever height it picks.
constexpr int kFormWidth = 900;
constexpr std::uint32_t kDetectionIntervalMs = 1000;
// Item objects of the battery-low list: the level codes the transmitter takes.
constexpr std::array<std::pair<const char*, int>, 3> kBatteryLowItems{{
    {"Set BTY Low Level: VBAT <= 2.2V", 0x62},
    {"Set BTY Low Level: VBAT <= 2.0V", 0x61},
    {"Set BTY Low Level: VBAT <= 1.8V", 0x60},
}};
constexpr int kBatteryLowDefault = 2;

// Pads to four upper-case hexadecimal digits: 0x46d gives "046D".
QString fourHexDigits(int value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// The order matters: setupUi comes before anything that touches ui, the handlers and timers are
// set up before FormCreate enables detection, and FormCreate runs last.
TForm1::TForm1(const QStringList& arguments, QWidget* parent, std::function<void()> singleInstanceRule)
    : console::ConsoleWindow(devicelink::kStandardBuild, std::move(singleInstanceRule), parent)
    , ui(new Ui::TForm1)
    , dlgBind(new TglzMessageDialog(this))
    , dlgError(new TglzMessageDialog(this))
    , imgsLang(new skin::ImageList(skin::kLanguagePictureWidth, skin::kLanguagePictureHeight, this))
    , softBind_(Link, *this, tmrSoftBind, SoftBindTick, SavedMouseId, SavedKeyboardId, KeyboardBindMode)
    , linkPoll_(*this, tmrIsTxLink, LinkPollHold, UnitDone, LoaderMode)
{
    initConsoleResources();
    // --- Frame: the fonts the definition was drawn for, the frame as stored ----
    skin::registerDefinitionFonts();
    ui->setupUi(this);
    skin::applyFormFrameDefinition(*ui->glzForm1, console::kTForm1Frame);
    // --- End of frame ------------------------------------------------------------
    dlgBind->setObjectName(QStringLiteral("dlgBind"));
    dlgBind->setPosition(TPosition::poMainFormCenter);
    dlgBind->setIconType(TglzIconType::glzInformation);
    // Needs imgsLang, which the initialiser list created, to hand the language pictures to
    // cbbLang.
    LoadPictures();
    Engineering.RestrictByteOperands();
    BindHandlers();
    // --- Language and settings lock: the routines both builds share ------------
    Language = std::make_unique<console::WindowLanguage>(StdLangTable, *ui->cbbLang, [this] { ApplyLanguage(); });
    ui->cbbLang->OnChange = [this](QObject* sender) { cbbLangChange(sender); };
    dlgPass = new TglzInputDialog(this);
    console::setUpPasswordDialog(*dlgPass);
    Locking = std::make_unique<console::FormSettingsLock>(
        *this, *dlgPass, *ui->gbSetting, StdLockControls, [] {}, SettingsLocked, LockClickCount,
        console::SettingsLock::ControlsFollow::ChangeOnly);
    // --- End of language and settings lock ----------------------------------------
    // --- Production run, serial-number panel, erase runs ---
    dlgError->setObjectName(QStringLiteral("dlgError"));
    dlgError->setPosition(TPosition::poMainFormCenter);
    dlgError->setIconType(TglzIconType::glzWarning);
    ShowErrorDialog = [this](const QString& text) {
        // Titled as the window it belongs to, not with the component's own default.
        dlgError->setCaption(ui->glzForm1->Caption());
        dlgError->setText(text);
        (void)dlgError->Execute();
    };
    Production = std::make_unique<TForm1StdProduction>(*this);
    Panel = std::make_unique<TForm1StdPanel>(*this);
    Erasing = std::make_unique<TForm1StdErase>(*this);
    // ---

    for (platform::Timer* t : {&Timer2, &tmrIsTxLink})
        t->setEnabled(false);
    Timer2.setInterval(kDetectionIntervalMs);
    Timer2.setOnTimer([this] { Timer2Timer(); });
    tmrSoftBind.setInterval(StdSoftBind::TickIntervalMs);
    tmrSoftBind.setOnTimer([this] { tmrSoftBindTimer(); });
    tmrIsTxLink.setInterval(TxLinkPoll::PollIntervalMs);
    tmrIsTxLink.setOnTimer([this] { tmrIsTxLinkTimer(); });

    SetOwnParts({&Timer2, {&tmrIsTxLink}, ui->btnGo});
    ShowBindDialog = [this](const QString& caption, const QString& text) {
        dlgBind->setCaption(caption);
        dlgBind->setText(text);
        (void)dlgBind->Execute();
    };

    // Runs last, because it loads the settings and enables Timer2, which needs every handler above
    // in place.
    FormCreate(arguments);
}

TForm1::~TForm1()
{
    // The timers stop before the helpers are released, so no timer callback reaches a helper that
    // is gone. The helpers go in the reverse of their creation order, and ui is deleted last.
    StopTimers();
    Erasing.reset();
    Panel.reset();
    Production.reset();
    delete ui;
}

void TForm1::LoadPictures()
{
    console::loadDevicePictures(*ui->imgLogo, *ui->imgNoneDev, *ui->imgConnected, *ui->gifBind);
    // Beside the hot-key hint: the finished run, and the wait for the keyboard to bind.
    ui->Image1->SetPicture(baked::find(baked::consolePictures(), u"unit_done"));
    ui->Image2->SetPicture(baked::find(baked::consolePictures(), u"keyboard_wait"));
    skin::addLanguagePictures(*imgsLang);
    ui->cbbLang->setImageList(imgsLang);
}

void TForm1::BindHandlers()
{
    // bind calls the handler directly, while bindCommand wraps it in Runs.guarded so the click is
    // handled through Runs.
    auto bind = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // The engineering page's commands, clicked, wait their turn like any run.
    auto bindCommand = [this](auto* control, void (TForm1::*handler)(QObject*)) {
        control->OnClick = Runs.guarded([this, handler](QObject* sender) { (this->*handler)(sender); });
    };
    Engineering.BindHandlers();
    bindCommand(ui->rbMSE, &TForm1::rbMSEClick);
    bindCommand(ui->rbKB, &TForm1::rbMSEClick);
    ui->btnCombo_Cmd_Soft_Bind_SW->OnClick = SoftBindButtonRun();
    // Go passes the gate itself, from the button, PageDown and the loader alike.
    bind(ui->btnGo, &TForm1::btnGoClick);
    bindCommand(ui->btnLoadSetting, &TForm1::btnLoadSettingClick);
    bindCommand(ui->btnWriteSetting, &TForm1::btnWriteSettingClick);
    connect(ui->DevListBox, &QListWidget::itemDoubleClicked, this, [this] { DevListBoxDblClick(ui->DevListBox); });
    WatchKeysAndLogos({ui->imgLogo, ui->imgCust});
}

// --- Window events -------------------------------------------------------------

void TForm1::FormCreate(const QStringList& arguments)
{
    // Any argument means a production loader started the program. The window's
    // temporary identifier is drawn once.
    LoaderMode = !arguments.isEmpty();
    // Seeded from the steady clock; bounded(255) excludes its bound, so TempId lies in 0..254.
    const auto seed = static_cast<quint32>(std::chrono::steady_clock::now().time_since_epoch().count());
    TempId = static_cast<int>(QRandomGenerator(seed).bounded(255));
    KeyboardBindMode = 0;
    // Generator classes readable from their stored text.
    console::RegisterClass<TProdSN>();
    console::RegisterClass<TProdRFID>();
    const QString caption = ui->glzForm1->Caption() + QStringLiteral(" TempID=") + QString::number(TempId);
    ui->glzForm1->setCaption(caption);
    setWindowTitle(caption);
    // The result log's folder.
    if (LogSwitch && !QDir::current().exists(QStringLiteral("Log")))
        QDir::current().mkdir(QStringLiteral("Log"));
    // Older instances of the program end; the UI language, asked for with the
    // chooser on a first run, sets the captions.
    ui->lblResult->clear();
    ui->Image1->hide();
    // Optional: with no rule given, no older instance is dealt with.
    if (SingleInstanceRule)
        SingleInstanceRule();
    CreateLanguageChooser();
    LoadLanguage();
    ui->edtEEPROM_20->clear();
    ui->edtMseDongleAddr->clear();
    ui->edtTX_SN->clear();
    ui->edtRX_SN->clear();
    ui->lblRX_Date->clear();
    ui->lblTX_Date->clear();
    // Lets the window paint and handle pending events between the slower startup steps.
    platform::processMessages();
    FillCustomKeyLists();
    platform::processMessages();
    // The panel groups stay hidden for good; the window height leaves them out.
    // The device pictures take the place of the bind animation.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->gb1, ui->gbRX, ui->gbTX, ui->edtMseDongleAddr, ui->edtTX_SN,
                                                      ui->edtRX_SN, ui->lbl14, ui->lbl55, ui->Label2})
        w->hide();
    // The three device pictures are placed at one spot; showBindPicture keeps exactly one of them
    // visible.
    ui->imgConnected->move(ui->gifBind->pos());
    ui->imgNoneDev->move(ui->gifBind->pos());
    ShowCustomerLogo();
    FillBatteryLowList();
    // The built-in receivers go in first, and the settings load then fills the "Device" slots of
    // the same table.
    KnownDeviceTable = StdBuiltinDevices;
    platform::processMessages();
    // Starts from the full FormHeight; FormResize then takes away the hidden groups' heights.
    resize(kFormWidth, FormHeight);
    FormResize();
    CentreOnScreen();
    // The settings file (which adds the receivers of its "Device" section), the
    // serial-number panel from it, and detection from then on.
    btnLoadSettingClick(this);
    ShowSNSettings();
    cbRX_IsSNClick(ui->cbRX_IsSN);
    update();
    Timer2.setEnabled(true);
}

void TForm1::FormResize()
{
    // Hidden groups still have heights, so they are taken off by hand. If FormHeight were 600 and
    // gb1, gbRX and gbTX were 120, 90 and 90 high, the window would be 300 high.
    const int height = FormHeight - ui->gb1->height() - ui->gbRX->height() - ui->gbTX->height();
    // Resizes only when the size differs, so a second call with the right size changes nothing.
    if (size() != QSize(kFormWidth, height))
        resize(kFormWidth, height);
    // The run's group and the progress bar sit at the bottom of the frame's client area.
    const QMargins m = ui->glzForm1->clientMargins();
    const int clientWidth = width() - m.left() - m.right();
    const int clientHeight = height - m.top() - m.bottom();
    // The progress bar spans the full client width along the bottom, and gbGo sits directly above
    // it.
    ui->pbSetTX->setGeometry(0, clientHeight - ui->pbSetTX->height(), clientWidth, ui->pbSetTX->height());
    ui->gbGo->move(ui->gbGo->x(), clientHeight - ui->gbGo->height() - ui->pbSetTX->height());
}

void TForm1::CentreOnScreen() { console::centreOnScreen(*this); }

void TForm1::ShowCustomerLogo() { console::showCustomerLogo(*ui->imgCust, *ui->imgLogo); }

void TForm1::FillBatteryLowList()
{
    TglzComboBox* list = ui->cbRF_Set_BTY_Low_Level;
    list->clear();
    for (const auto& [text, level] : kBatteryLowItems)
        list->addItem(QString::fromLatin1(text), level);
    list->setItemIndex(kBatteryLowDefault);
}

// --- Detection, connection, soft bind ----------------------------------------------

void TForm1::Timer2Timer()
{
    // Detection is off while its tick runs, since the steps pump messages and could otherwise fire
    // Timer2 again mid-tick.
    Timer2.setEnabled(false);
    console::DeviceDetector::Steps steps;
    steps.forgetDevice = [this] {
        ResetDeviceUi();
        platform::processMessages();
        // A failure stays, with its time, until a receiver answers: a run cut
        // short by its receiver going still says how it ended.
        if (!console::showsFailure(*ui->lblResult)) {
            ui->lblResult->clear();
            ui->edtCaliTime->clear();
        }
        ui->Image1->hide();
        ui->edtMseDongleAddr->clear();
        ui->edtTX_SN->clear();
        ui->edtRX_SN->clear();
        ui->pbSetTX->SetPosition(0);
        platform::processMessages();
    };
    steps.typedPair = [this] {
        return console::VidPid{ui->edtVID_SET->GetValue().Value, ui->edtPID_SET->GetValue().Value};
    };
    steps.deviceFound = [this] {
        const bool answered = OnDeviceFound();
        // A newly found receiver starts a new unit and enables Go, even when it did not answer the
        // bind status.
        UnitDone = 0;
        ui->btnGo->setEnabled(true);
        return answered;
    };
    steps.deviceAnswersAgain = [this](const devicelink::BindStatus& status) {
        OnDeviceAnswersAgain(status);
        ui->btnGo->setEnabled(true);
    };
    steps.runs = &Runs;
    Detector.Tick(Link, KnownDeviceTable, steps);
    // Not after a close that waited for the tick's work: closing stopped it for good.
    if (!Closing())
        Timer2.setEnabled(true);
}

bool TForm1::OnDeviceFound()
{
    // Any soft bind left from an earlier receiver stops, and the no-device picture shows until the
    // bind status answers.
    tmrSoftBind.setEnabled(false);
    ui->imgNoneDev->show();
    ui->gifBind->hide();
    ui->imgConnected->hide();
    ShowDeviceConnected();
    const std::optional<devicelink::BindStatus> status = console::queryBindStatus(Link);
    if (!status) {
        // The receiver stays current with its lamp off until the receivers present change.
        qCInfo(lcConsole) << "receiver" << fourHexDigits(Link.CurrentVidPid.vendorId)
                          << fourHexDigits(Link.CurrentVidPid.productId) << "does not answer the bind status";
        // Returns before WatchReceiver, so the link poll is not started for a receiver that stays
        // silent.
        return false;
    }
    // The receiver answers: a failure kept from the one before goes.
    ui->lblResult->clear();
    ui->edtCaliTime->clear();
    ShowReceiverAnswers(*status);
    // Selecting the mouse radio and calling its handler sends the mouse device type to the new
    // receiver.
    ui->rbMSE->SetChecked(true);
    rbMSEClick(ui->rbMSE);
    // The query's answer is not used here.
    devicelink::CommandReport query = devicelink::commandRequest(devicelink::Command::Query0A);
    (void)Link.setGetFeature(query);
    WatchReceiver();
    return true;
}

void TForm1::OnDeviceAnswersAgain(const devicelink::BindStatus& status)
{
    ShowDeviceConnected();
    ShowReceiverAnswers(status);
    WatchReceiver();
}

void TForm1::ShowDeviceConnected()
{
    ui->rbKB->setEnabled(true);
    ui->rbMSE->setEnabled(true);
    ui->btnCombo_Cmd_Soft_Bind_SW->setEnabled(true);
    ui->edtVID->setText(fourHexDigits(Link.CurrentVidPid.vendorId));
    ui->edtPID->setText(fourHexDigits(Link.CurrentVidPid.productId));
}

void TForm1::ShowReceiverAnswers(const devicelink::BindStatus& status)
{
    // These become the baseline IDs that the soft bind compares against.
    SavedMouseId = status.mouseId;
    SavedKeyboardId = status.keyboardId;
    showBindPicture(console::BindPicture::Connected);
}

void TForm1::WatchReceiver()
{
    ui->ledRX->setValue(true);
    ui->edtRX->setText(QStringLiteral("Mouse RX Ready"));
    // Checks the link once at once, so the TX lamp is current before the poll takes over.
    CheckTxLink();
    platform::processMessages();
    tmrIsTxLink.setEnabled(true);
}

// Also reached through the soft bind's deviceLost. It stops both the soft-bind timer and the link
// poll, leaving only detection running.
void TForm1::ResetDeviceUi()
{
    tmrSoftBind.setEnabled(false);
    tmrIsTxLink.setEnabled(false);
    ui->imgNoneDev->show();
    ui->gifBind->hide();
    ui->imgConnected->hide();
    ui->edtVID->clear();
    ui->edtPID->clear();
    ui->rbKB->setEnabled(false);
    ui->rbMSE->setEnabled(false);
    ui->btnCombo_Cmd_Soft_Bind_SW->setEnabled(false);
    // The soft bind was just stopped, so the caption goes back to the idle text.
    ui->btnCombo_Cmd_Soft_Bind_SW->SetCaption(StdLangText(stdkey::SoftBindIdle));
    ui->ledRX->setValue(false);
    ui->ledTX->setValue(false);
    ui->edtRX->setText(QStringLiteral("Mouse RX Not Ready"));
    ui->edtTX->setText(QStringLiteral("Mouse TX Not Ready"));
    platform::processMessages();
}

void TForm1::btnCombo_Cmd_Soft_Bind_SWClick(QObject*) { softBind_.start(); }

void TForm1::tmrSoftBindTimer() { softBind_.tick(); }

// rbKB is bound to this handler too; either click sends rbMSE's checked state, true for mouse and
// false for keyboard.
void TForm1::rbMSEClick(QObject*) { console::sendDeviceType(Link, ui->rbMSE->Checked()); }

// The hidden list is never filled: a double click on it has nothing to act on.
void TForm1::DevListBoxDblClick(QObject*) {}

// Runs special command 4 through its engineering button and returns that command's answer.
std::optional<std::array<std::uint8_t, 7>> TForm1::probeLink() { return RunSpecialCommand(ui->btnSpecialCmd4); }

void TForm1::showBindPicture(console::BindPicture picture)
{
    ui->imgNoneDev->setVisible(picture == console::BindPicture::NoDevice);
    ui->gifBind->setVisible(picture == console::BindPicture::Binding);
    ui->imgConnected->setVisible(picture == console::BindPicture::Connected);
}

void TForm1::setSoftBindCaption(std::uint8_t key) { ui->btnCombo_Cmd_Soft_Bind_SW->SetCaption(StdLangText(key)); }

void TForm1::showBindDialog(std::uint8_t textKey)
{
    // Does nothing until ShowBindDialog is set in the constructor.
    if (ShowBindDialog)
        ShowBindDialog(StdLangText(stdkey::BindDialogCaption), StdLangText(textKey));
}

void TForm1::addDebugLine(const QString& line) { ui->lstDebug->addItem(line); }

void TForm1::showBindFailure(std::uint8_t textKey)
{
    // The soft bind uses this for "Connect Fail" when the receiver stops answering outside
    // keyboard-bind mode.
    console::showColoured(ui->lblResult, StdLangText(textKey), console::labelcolour::Fail);
}

// --- Transmitter link ------------------------------------------------------------------

bool TForm1::CheckTxLink() { return linkPoll_.CheckTxLink(); }

void TForm1::tmrIsTxLinkTimer() { linkPoll_.tick(); }

std::uint8_t TForm1::linkStatusByte()
{
    // Runs special command 1 through its click handler, then returns the byte that handler leaves
    // in edtSC01_01.
    btnSpecialCmd1Click(ui->btnSpecialCmd1);
    return static_cast<std::uint8_t>(ui->edtSC01_01->GetValue().Value);
}

void TForm1::clearSensorAddress() { ui->edtRF_SensorAddr->SetValue(0); }

void TForm1::showTxLink(bool linked)
{
    ui->edtTX->setText(linked ? QStringLiteral("Mouse TX Ready") : QStringLiteral("Mouse TX Not Ready"));
    ui->ledTX->setValue(linked);
}

bool TForm1::txLampOn() { return ui->ledTX->Value(); }

// --- Engineering handlers ----------------------------------------------------------------

void TForm1::btnSpecialCmd1Click(QObject* Sender) { Engineering.btnSpecialCmd1Click(Sender); }

std::optional<console::SpecialAnswer> TForm1::RunSpecialCommand(QObject* Sender)
{
    return Engineering.RunSpecialCommand(Sender);
}

void TForm1::rbC_RF_ENTER_ACCESS_WO_LEDClick(QObject* Sender) { Engineering.rbC_RF_ENTER_ACCESS_WO_LEDClick(Sender); }


// --- Captions ------------------------------------------------------------------------------

void TForm1::ApplyLanguage()
{
    auto caption = [](auto* control, std::uint8_t key) { control->SetCaption(StdLangText(key)); };
    auto text = [](QLabel* label, std::uint8_t key) { label->setText(StdLangText(key)); };
    caption(ui->gbSysStatus, stdkey::UsbInfo);
    // Chooses the caption by whether the soft-bind timer runs, so a language change during a bind
    // keeps the "Connecting" text.
    caption(ui->btnCombo_Cmd_Soft_Bind_SW, tmrSoftBind.enabled() ? stdkey::SoftBindRunning : stdkey::SoftBindIdle);
    caption(ui->gbCustKey, 7);
    text(ui->lblHK1, 8);
    text(ui->lblHK2, 9);
    text(ui->lblRFPower, 39);
    caption(ui->cbResetRF, 40);
    // The custom-key lists sit 90 pixels from the left under the Chinese language and 65
    // otherwise.
    const int customKeyLeft = console::CurrentLanguage == console::lkChs ? 90 : 65;
    ui->cbCustKey1->move(customKeyLeft, ui->cbCustKey1->y());
    ui->cbCustKey2->move(customKeyLeft, ui->cbCustKey2->y());
    // Each group gets its caption key and each of its radios its own key. gbPO_BIND reuses keys 12
    // and 11 from the ISS radios, in swapped order.
    const struct {
        TglzGroupBox* group;
        std::uint8_t groupKey;
        std::initializer_list<std::pair<TglzRadioButton*, std::uint8_t>> radios;
    } groups[] = {
        {ui->gbISS, 10, {{ui->rbRF_DR_15, 11}, {ui->rbRF_DR_1A, 12}}},
        {ui->gbWKUP, 13, {{ui->rbRF_DR_25, 14}, {ui->rbRF_DR_2A, 15}}},
        {ui->gbCPI, 16, {{ui->rbRF_CPI_H, 17}, {ui->rbRF_CPI_L, 18}}},
        {ui->gbNL, 19, {{ui->rbRF_DR_45, 20}, {ui->rbRF_DR_4A, 21}, {ui->rbRF_DR_4F, 22}}},
        {ui->gbPO_BIND, 24, {{ui->rbRF_DR_55, 12}, {ui->rbRF_DR_5A, 11}}},
        {ui->gbRXType, 52, {{ui->rbMouseOnly, 53}, {ui->rbKbdMse, 54}}},
    };
    for (const auto& g : groups) {
        caption(g.group, g.groupKey);
        for (const auto& [radio, key] : g.radios)
            caption(radio, key);
    }
    caption(ui->gbBTY, 25);
    caption(ui->btnGo, 37);
    caption(ui->cbKeyboardbind, 23);
    caption(ui->gbVIDPID, 29);
    text(ui->lblStrDesc, 30);
    // All three read buttons share key 27, and all three write buttons key 28.
    for (auto* b : {ui->btnEEPROM_R_VID, ui->btnEEPROM_R_PID, ui->btnEEPROM_R_20})
        caption(b, 27);
    for (auto* b : {ui->btnEEPROM_W_VID, ui->btnEEPROM_W_PID, ui->btnEEPROM_W_20})
        caption(b, 28);
    text(ui->lblHotKey, 38);
    // The serial-number and RFID panel: the same keys on the receiver's and the
    // transmitter's side.
    for (const QString& side : {QStringLiteral("RX"), QStringLiteral("TX")}) {
        // Builds each control name from a pattern: "cb%1_IsSN" with "RX" gives "cbRX_IsSN".
        auto named = [this, &side](const char* pattern) { return QString::fromLatin1(pattern).arg(side); };
        caption(findChild<TglzCheckBox*>(named("cb%1_IsSN")), 41);
        caption(findChild<TglzCheckBox*>(named("cb%1_IsDate")), 42);
        // The fixed and incrementing byte labels share key 45, and the SN and RFID rows share keys
        // 47 to 49.
        const std::pair<const char*, std::uint8_t> labels[] = {
            {"lbl%1_FixSN", 43}, {"lbl%1_IncSN", 44}, {"lbl%1_FixSNByte", 45}, {"lbl%1_IncSNByte", 45},
            {"lbl%1_FixSNV", 46}, {"lbl%1_IncInitSN", 47}, {"lbl%1_IncCurrentSN", 48}, {"lbl%1_IncNextSN", 49},
            {"lbl%1_IncInitRFID", 47}, {"lbl%1_IncCurrentRFID", 48}, {"lbl%1_IncNextRFID", 49},
        };
        for (const auto& [pattern, key] : labels)
            text(findChild<QLabel*>(named(pattern)), key);
        caption(findChild<TglzRadioButton*>(named("rb%1_RandomRFID")), 50);
        caption(findChild<TglzRadioButton*>(named("rb%1_CustomRFID")), 51);
    }
    text(ui->lblRFIDNOTE, 55);
}

// --- Language ------------------------------------------------------------------------

void TForm1::CreateLanguageChooser() { Form2 = Language->CreateLanguageChooser(*this, ui->glzForm1->Caption()); }

void TForm1::LoadLanguage() { Language->LoadLanguage(); }

void TForm1::SaveLanguage() { Language->SaveLanguage(); }

void TForm1::cbbLangChange(QObject*) { Language->cbbLangChange(); }

void TForm1::btnClearLngClick(QObject*) { Language->btnClearLngClick(); }

// False while Language has not been created yet.
bool TForm1::LanguageChooserShowing() const { return Language && Language->ChooserShowing(); }

// --- End of language --------------------------------------------------------------------

void TForm1::FillCustomKeyLists() { console::fillCustomKeyLists(*ui->cbCustKey1, *ui->cbCustKey2); }

// Reads the settings file through TForm1StdSettings. FormCreate calls this as well, at startup.
void TForm1::btnLoadSettingClick(QObject*) { TForm1StdSettings::of(*this).load(); }

void TForm1::btnWriteSettingClick(QObject*) { TForm1StdSettings::of(*this).write(); }

// --- Serial-number panel ---------------------------------------------------------------

void TForm1::ShowSNSettings() { Panel->ShowSNSettings(); }

void TForm1::cbRX_IsSNClick(QObject* Sender) { Panel->isSNClick(Sender); }

// --- Production run and erase runs -------------------------------------------------------

void TForm1::btnGoClick(QObject*)
{
    (void)Runs.run([this] { Production->Go.run(); });
}

void TForm1::btnSetTXClick(QObject*)
{
    (void)Runs.run([this] {
        // Alone as in Go, Set TX holds the link poll: a poll's queries falling
        // between a transmitter write and its acknowledgement fail the unit.
        const bool polling = tmrIsTxLink.enabled();
        tmrIsTxLink.setEnabled(false);
        Production->SetTx.run();
        // Restores the poll as Set TX found it: still off if no receiver had started it.
        tmrIsTxLink.setEnabled(polling);
    });
}

void TForm1::ShowDeviceNotReady(const QString& text)
{
    // Defers the dialog until Runs is idle, so it does not open in the middle of a run.
    Runs.whenIdle([this, text] {
        if (ShowErrorDialog)
            ShowErrorDialog(text);
    });
}

void TForm1::TX_ErasedClick(QObject*) { Erasing->armClicked(console::EraseTarget::Transmitter); }

void TForm1::RX_ErasedClick(QObject*) { Erasing->armClicked(console::EraseTarget::Receiver); }

void TForm1::glzButton2Click(QObject*)
{
    (void)Runs.run([this] { Erasing->Run.eraseTx(); });
}

void TForm1::glzButton1Click(QObject*)
{
    (void)Runs.run([this] { Erasing->Run.eraseRx(); });
}

// -------------------------------------------------------------------------------------------

// --- Settings lock -----------------------------------------------------------------------

void TForm1::imgLogoDblClick(QObject*) { Locking->Lock.doubleClick(); }

void TForm1::SettingsLockChanged()
{
    // gbSetting's enabled state stands for the lock: the locked controls and the panel follow it.
    const bool unlocked = ui->gbSetting->isEnabled();
    console::setControlsEnabled(*this, StdLockControls, unlocked);
    Panel->setUnlocked(unlocked);
}

// --- End of settings lock ---------------------------------------------------------------

} // namespace console_std
