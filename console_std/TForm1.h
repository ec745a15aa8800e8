#pragma once
// The standard build's main window: start-up in its order, detection and
// connection of the receiver, the soft bind, the transmitter-link poll with its
// two lamps, the captions from the standard text table, layout and shutdown. The
// program-wide state of this console lives here, one window per program.
//
// The settings file, the serial-number panel, the production run and the erase
// runs live in classes of their own that the window holds.

#include "console/ConsoleWindow.h"
#include "console/DeviceDetection.h"
#include "console/EngineeringCommands.h"
#include "console/EngineeringPage.h"
#include "console/FormSettingsLock.h"
#include "console/WindowLanguage.h"
#include "console_std/StdKnownDevices.h"
#include "console_std/StdSetTxRun.h"
#include "console_std/StdSoftBind.h"
#include "console_std/TxLinkPoll.h"
#include "devicelink/DeviceLink.h"
#include "numbering/TProdRFID.h"
#include "numbering/TProdSN.h"
#include "platform/Clock.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TForm2;
class TglzInputDialog;
class TglzMessageDialog;
namespace skin {
class ImageList;
}

namespace console_std {

namespace Ui {
class TForm1;
}
class TForm1StdErase;
class TForm1StdPanel;
class TForm1StdProduction;

class TForm1 : public console::ConsoleWindow, private StdBindView, private TxLinkView {
    Q_OBJECT

public:
    // arguments are the command line after the program name: any one selects
    // loader-driven mode. The single-instance rule ends older instances of the
    // program; tests hand in another.
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr,
                    std::function<void()> singleInstanceRule = {});
    ~TForm1() override;

    Ui::TForm1* const ui;

    // --- Program-wide state of the console -----------------------------------
    // Link, Engineering (shared with the bind build), tmrSoftBind,
    // SettingsWriteBlocked, Halt and SingleInstanceRule: ConsoleWindow.
    StdKnownDevices KnownDeviceTable{};
    console::DeviceDetector Detector;
    // --- Production run: the state the runs share with the window ------------
    StdRunState RunState;
    bool& LoaderMode = RunState.LoaderMode;
    int& KeyboardBindMode = RunState.KeyboardBindMode;
    bool& LogSwitch = RunState.LogSwitch;
    // --------------------------------------------------------------------------
    // Drawn once at start-up, shown in the caption as " TempID=<n>".
    int TempId = 0;
    int SoftBindTick = 0;
    std::uint8_t SavedMouseId = 0;
    std::uint8_t SavedKeyboardId = 0;
    std::uint8_t UnitDone = 0;
    std::uint8_t LinkPollHold = 0;
    // The window's height before the panel groups are taken off.
    int FormHeight = 740;
    std::unique_ptr<TProdSN> RxSerialGen;
    std::unique_ptr<TProdSN> TxSerialGen;
    std::unique_ptr<TProdRFID> RxRfidGen;
    std::unique_ptr<TProdRFID> TxRfidGen;

    TglzMessageDialog* const dlgBind;
    // --- Production run, serial-number panel, erase runs -----------------------
    TglzMessageDialog* const dlgError;
    std::unique_ptr<TForm1StdProduction> Production;
    std::unique_ptr<TForm1StdPanel> Panel;
    std::unique_ptr<TForm1StdErase> Erasing;
    // Shows dlgError modally; tests look instead.
    std::function<void(const QString& text)> ShowErrorDialog;
    // dlgError saying which device is not ready. A run that finds one sends
    // nothing and is no run: the dialog waits until the gate is open again, so
    // a close does not wait for the operator's answer.
    void ShowDeviceNotReady(const QString& text);
    // --------------------------------------------------------------------------
    // The language pictures of cbbLang.
    skin::ImageList* const imgsLang;

    platform::Timer Timer2;
    platform::Timer tmrIsTxLink;

    // Shows dlgBind modally; tests look instead.
    std::function<void(const QString& caption, const QString& text)> ShowBindDialog;

    // --- Window events (activation, the close query and PageDown: ConsoleWindow)
    void FormCreate(const QStringList& arguments);
    void FormResize() override;

    // --- Detection, connection, soft bind ----------------------------------
    void Timer2Timer();
    // True when the receiver answered its bind status.
    bool OnDeviceFound();
    // The receiver set up, which had stopped answering, shown ready again: only
    // the link poll talks to it, the result shown stays.
    void OnDeviceAnswersAgain(const devicelink::BindStatus& status);
    void ResetDeviceUi();
    // A receiver found: its controls enabled, its IDs shown.
    void ShowDeviceConnected();
    // A receiver that answered: its bind IDs recorded, its picture shown.
    void ShowReceiverAnswers(const devicelink::BindStatus& status);
    // The receiver's lamp lit, the transmitter checked and polled from now on.
    void WatchReceiver();
    void btnCombo_Cmd_Soft_Bind_SWClick(QObject* Sender) override;
    void tmrSoftBindTimer();
    void rbMSEClick(QObject* Sender);
    void DevListBoxDblClick(QObject* Sender);

    // --- Transmitter link ----------------------------------------------------
    bool CheckTxLink();
    void tmrIsTxLinkTimer();

    // --- Engineering handlers the window's own code calls ---------------------
    void btnSpecialCmd1Click(QObject* Sender);
    std::optional<console::SpecialAnswer> RunSpecialCommand(QObject* Sender);
    void rbC_RF_ENTER_ACCESS_WO_LEDClick(QObject* Sender);
    using ConsoleWindow::rbC_RF_LEAVE_ACCESSClick;

    // --- Captions --------------------------------------------------------------
    void ApplyLanguage();

    // --- Language: the routines the bind build shares, over this build's table --
    TForm2* Form2 = nullptr;
    std::unique_ptr<console::WindowLanguage> Language;
    void CreateLanguageChooser();
    void LoadLanguage();
    void SaveLanguage();
    void cbbLangChange(QObject* Sender);
    // Forgets the stored language (no control is bound to it).
    void btnClearLngClick(QObject* Sender);
    // True while the language chooser shows.
    bool LanguageChooserShowing() const;
    // --- End of language ------------------------------------------------------

    // --- Lists, settings file, panel, runs -------------------------------------
    // Custom-key lists.
    void FillCustomKeyLists();
    // Settings file ("TX.ini", including the Device section's slots).
    void btnLoadSettingClick(QObject* Sender);
    void btnWriteSettingClick(QObject* Sender) override;
    // Serial-number panel: the generators shown, and the height rule of its box.
    void ShowSNSettings();
    void cbRX_IsSNClick(QObject* Sender);
    // --- Production run and erase runs ----------------------------------------
    void btnGoClick(QObject* Sender) override;
    void btnSetTXClick(QObject* Sender);
    // The erase buttons follow their check boxes.
    void TX_ErasedClick(QObject* Sender);
    void RX_ErasedClick(QObject* Sender);
    void glzButton2Click(QObject* Sender); // Erase TX
    void glzButton1Click(QObject* Sender); // Erase RX
    // --------------------------------------------------------------------------
    // --- Settings lock: the bind build's lock over this window's control list
    // (StdLockControls); the controls follow only a change, the size never.
    void imgLogoDblClick(QObject* Sender) override;
    // After a change of the lock: the Enabled state of gbSetting copied to the
    // lock's controls.
    void SettingsLockChanged();
    // Set while the settings are locked.
    bool SettingsLocked = true;
    // Double-clicks on the logo while locked, over the whole run.
    int LockClickCount = 0;
    TglzInputDialog* dlgPass = nullptr;
    std::unique_ptr<console::FormSettingsLock> Locking;
    // --- End of settings lock ---------------------------------------------------

    void ShowCustomerLogo();

private:
    friend class TForm1StdProduction; // reads the soft bind's outcome

    // StdBindView
    void resetDeviceUi() override { ResetDeviceUi(); }
    std::optional<std::array<std::uint8_t, 7>> probeLink() override;
    void showBindPicture(console::BindPicture picture) override;
    void setSoftBindCaption(std::uint8_t key) override;
    void showBindDialog(std::uint8_t textKey) override;
    void setLinkPollEnabled(bool on) override { tmrIsTxLink.setEnabled(on); }
    void addDebugLine(const QString& line) override;
    void showBindFailure(std::uint8_t textKey) override;
    // TxLinkView
    bool chooserShowing() override { return LanguageChooserShowing(); }
    bool devicePresent() override { return Link.devicePresent(); }
    std::uint8_t linkStatusByte() override;
    void leaveAccess() override { rbC_RF_LEAVE_ACCESSClick(this); }
    void enterAccessWithoutLed() override { rbC_RF_ENTER_ACCESS_WO_LEDClick(this); }
    void clearSensorAddress() override;
    void showTxLink(bool linked) override;
    bool txLampOn() override;
    bool settingsWriteBlocked() override { return SettingsWriteBlocked; }
    void startRun() override { btnGoClick(nullptr); }

    void BindHandlers();
    void LoadPictures();
    void FillBatteryLowList();
    void CentreOnScreen();

    StdSoftBind softBind_;
    TxLinkPoll linkPoll_;
};

} // namespace console_std
