#pragma once
// The bind build's main window: start-up in its fixed order, the window size by
// the settings lock, device detection and connection, the engineering page's
// single commands, and shutdown. The program-wide state of the console lives
// here, one window per program.
//
// Handlers carry the names of the controls and events they serve and are bound
// explicitly to the controls' OnClick events; the work behind the larger ones
// (language, settings file, sensor and CPI pages, soft bind, production run,
// settings lock, erase runs) lives in classes of its own that the window holds.

#include "console/ConsoleWindow.h"
#include "console/DeviceDetection.h"
#include "console/EngineeringCommands.h"
#include "console/EngineeringPage.h"
#include "console/GeneratorKeyTexts.h"
#include "console/KnownDevices.h"
#include "console/SettingWords.h"
#include "console/WindowLanguage.h"
#include "devicelink/DeviceLink.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/Clock.h"
#include "skin/ImageList.h"
#include "skin/TglzInputDialog.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}
class THexEdit;
class TForm1Erase;
class TForm1Production;
class TForm1SensorCpi;
class TForm1SettingsLock;
class TForm2;
class TForm1Settings;

class TForm1 : public console::ConsoleWindow {
    Q_OBJECT

public:
    // Builds the window from its definition and runs FormCreate. The single-
    // instance rule ends older instances of the program; tests hand in another.
    explicit TForm1(QWidget* parent = nullptr, std::function<void()> singleInstanceRule = {});
    ~TForm1() override;

    // The controls of the window definition, by the names the handlers use.
    Ui::TForm1* const ui;

    // --- Program-wide state of the console -----------------------------------
    // Link, Engineering, tmrSoftBind, SettingsWriteBlocked, Halt and
    // SingleInstanceRule: ConsoleWindow.
    console::KnownDevices KnownDeviceTable{};
    // The receivers present at the last change and the detection tick's busy flag.
    console::DeviceDetector Detector;
    int SoftBindTick = 0;
    std::uint8_t SavedMouseId = 0;
    std::uint8_t SavedKeyboardId = 0;
    console::EepromImage RxEepromImage;
    // Set while the settings are locked; the window size follows it.
    bool SettingsLocked = false;
    // Double-clicks on the logo while locked, over the whole run.
    int LockClickCount = 0;
    std::array<std::uint8_t, 4> CpiCodes{};
    std::uint8_t DoubleCountFlags = 0;
    int SavedSensorIndex = 0;
    std::array<int, 4> SavedCpiIndex{};
    std::unique_ptr<TProdSN> RxSerialGen;
    std::unique_ptr<TProdSN> TxSerialGen;
    std::unique_ptr<TProdRFID> RxRfidGen;
    std::unique_ptr<TProdRFID> TxRfidGen;

    // The language pictures of cbbLang.
    skin::ImageList* const imgsLang;
    // The settings-lock password dialog (a component of the window, not a control).
    TglzInputDialog* const dlgPass;

    platform::Timer DetectHIDDeviceCounter;

    // --- Window events (the close query and PageDown: ConsoleWindow) ----------
    void FormCreate();
    void FormResize() override;
    void FormActivate() override;

    // --- Device detection and connection -----------------------------------
    void DetectHIDDeviceCounterTimer();
    // True when the receiver answered its bind status.
    bool OnDeviceFound();
    // The receiver set up, which had stopped answering, shown connected again:
    // nothing is sent, the result shown stays.
    void OnDeviceAnswersAgain(const devicelink::BindStatus& status);
    void ResetDeviceUi();
    // What a receiver found enables: its controls and Go, with the mode's caption.
    void EnableDeviceControls();
    // The connected receiver's IDs.
    void ShowDeviceIds();
    // A receiver that answered: its bind IDs recorded, its picture shown.
    void ShowReceiverAnswers(const devicelink::BindStatus& status);
    // Both result labels, the time and the progress bar emptied.
    void ClearRunResult();
    // Tells the operator that a receiver's interface cannot be opened and how
    // access is granted.
    void ShowAccessDenied(const std::string& path);
    void rbMSEClick(QObject* Sender);
    void btnClosePOBClick(QObject* Sender);

    // --- Engineering page ----------------------------------------------------
    void btnC_JUMP_TO_PORClick(QObject* Sender);
    void btnC_RELOAD_PARAMETERClick(QObject* Sender);
    void btnC_Rd_Direct_RegClick(QObject* Sender);
    void btnC_Wrt_Direct_RegClick(QObject* Sender);
    void btnRd_RFICClick(QObject* Sender);
    void btnWrt_RFICClick(QObject* Sender);
    void btnSpecialCmd1Click(QObject* Sender);
    // The special command of the sender, its answer shown; the answer, or none.
    std::optional<console::SpecialAnswer> RunSpecialCommand(QObject* Sender);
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
    using ConsoleWindow::rbC_RF_LEAVE_ACCESSClick;
    void btnRFAccessClick(QObject* Sender);
    void btnRF_DR_3CClick(QObject* Sender);
    void btnRF_DR_3DClick(QObject* Sender);
    void cbResetRFClick(QObject* Sender);

    // --- Language, lists, sensor pages, settings file, runs -------------------
    // UI language: chooser window, stored language, captions.
    TForm2* Form2 = nullptr;
    // The routines both builds share, over this window's table and list.
    std::unique_ptr<console::WindowLanguage> Language;
    void CreateLanguageChooser();
    void LoadLanguage();
    void ApplyLanguage();
    void SaveLanguage();
    void cbbLangChange(QObject* Sender);
    // Forgets the stored language (no control is bound to it).
    void btnClearLngClick(QObject* Sender);
    // Custom-key lists and the battery-low list.
    void FillCustomKeyLists();
    void FillBatteryLowList();
    // Sensor and CPI pages (TForm1SensorCpi.cpp). rbRF_CPI_2Click serves all
    // three stage radios.
    void rbRF_CPI_2Click(QObject* Sender);
    void btnSensorTypeClick(QObject* Sender);
    void cbSensorTypeChange(QObject* Sender);
    void btnCPITypeClick(QObject* Sender);
    void LayoutCpiLevelRadios();
    void cbCPILChange(QObject* Sender);
    void cbCPIMChange(QObject* Sender);
    void cbCPIHChange(QObject* Sender);
    void cbCPIUHChange(QObject* Sender);
    void btnA5090Click(QObject* Sender);
    void btnA2080A4005A3000Click(QObject* Sender);
    void btnP3204DBP3204LClick(QObject* Sender);
    void btnP3204ULP3205Click(QObject* Sender);
    void btnA7532Click(QObject* Sender);
    void btnP3224Click(QObject* Sender);
    void btnP3603Click(QObject* Sender);
    void btnP3607Click(QObject* Sender);
    void btnDoubleCountClick(QObject* Sender);
    void rbRF_DR_35Click(QObject* Sender);
    void rbRF_DR_55Click(QObject* Sender);
    void rbRF_DR_75Click(QObject* Sender);
    void rbRF_DR_85Click(QObject* Sender);
    void cbSelfCPIClick(QObject* Sender);
    // The set-up behind those handlers.
    std::unique_ptr<TForm1SensorCpi> SensorCpi;
    // Settings file.
    // Settings file (TForm1Settings.cpp).
    void btnLoadSettingClick(QObject* Sender);
    void btnWriteSettingClick(QObject* Sender) override;
    // The value of the key "Delay"; nothing else reads it.
    int DelaySetting = 0;
    // Set when the settings file could not be read, or its unreadable generator
    // text could not be kept: the file is then never written over.
    bool SettingsFileGuarded = false;
    // Keys whose stored values did not fit their fields: written again only once
    // their fields are filled.
    QStringList SettingsKeptKeys;
    // The texts of the generator keys as the program loaded or last wrote them.
    console::GeneratorKeyTexts SettingsGeneratorTexts;
    // A settings message that waits for the window's first activation.
    QString PendingSettingsMessage;
    // How a settings message reaches the operator; the skinned message dialog by default.
    std::function<void(const QString&)> ShowSettingsMessage = [this](const QString& t) { ShowSettingsMessageDialog(t); };
    void ShowSettingsMessageDialog(const QString& text);
    void ShowPendingSettingsMessage();
    // Soft bind and production run.
    void btnCombo_Cmd_Soft_Bind_SWClick(QObject* Sender) override;
    void tmrSoftBindTimer();
    void btnGoClick(QObject* Sender) override;
    // Go for a receiver that has just connected with auto-bind on, inside the
    // detection tick's hold of the gate: the one bind of that plug-in.
    void AutoBind();
    // Production run, receiver EEPROM page and setting handlers (TForm1Production.cpp).
    void btnSetTXClick(QObject* Sender);
    void rbBindOnlyClick(QObject* Sender);
    void rbGoAndBindClick(QObject* Sender);
    void btnEEPROM_W_00Click(QObject* Sender);
    void btnEEPROM_R_00Click(QObject* Sender);
    void btnEEPROM_W_VIDClick(QObject* Sender);
    void btnEEPROM_W_PIDClick(QObject* Sender);
    void btnEEPROM_R_VIDClick(QObject* Sender);
    void btnEEPROM_R_PIDClick(QObject* Sender);
    void btnEEPROM_W_20Click(QObject* Sender);
    void btnEEPROM_R_20Click(QObject* Sender);
    void cbCustKey1Change(QObject* Sender);
    void cbCustKey2Change(QObject* Sender);
    void btnUpdateCustKeyClick(QObject* Sender);
    void rbMouseOnlyClick(QObject* Sender);
    void rbKbdMseClick(QObject* Sender);
    void rbRF_DR_05Click(QObject* Sender);
    void rbRF_DR_0AClick(QObject* Sender);
    void cbRF_Set_BTY_Low_LevelChange(QObject* Sender);
    void glzSpinEdit1Change(QObject* Sender);
    void glzSpinEdit2Change(QObject* Sender);
    // The soft bind, Set TX and Go behind those handlers.
    std::unique_ptr<TForm1Production> Production;
    // Settings lock (TForm1SettingsLock.cpp).
    void imgLogoDblClick(QObject* Sender) override;
    std::unique_ptr<TForm1SettingsLock> Locking;
    // Erase runs (TForm1Erase.cpp).
    void TX_ErasedClick(QObject* Sender);
    void RX_ErasedClick(QObject* Sender);
    void glzButton2Click(QObject* Sender); // "Erase TX"
    void glzButton1Click(QObject* Sender); // "Erase RX"
    std::unique_ptr<TForm1Erase> Erasing;

    // The customer logo from "logo.bmp" in the current directory, when there is
    // one that fits 400 × 60; otherwise the built-in logo.
    void ShowCustomerLogo();

    // Finds a control of the window by its composed name.
    template <class T> T* Control(const QString& name) const { return findChild<T*>(name); }

private:
    void BindHandlers();
    void BindProductionHandlers();
    void BindSensorCpiHandlers();
    void LoadPictures();
    void RestrictByteOperands();
    // Sets the window's size; FormResize follows as after every size change.
    void SetWindowSize(int width, int height);
    void CentreOnScreen();

    friend class TForm1Settings;
};
