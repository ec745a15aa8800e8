#pragma once
// What both builds' main windows do alike: the console state both hold (the
// device link, the engineering page over it, the soft-bind timer, the settings
// write block), the first activation (asked for when the window first shows),
// PageDown as the hot key for Go, the one close query however often the window
// is closed (after the run in progress, if any, has ended, the dialogs it waits
// on closed) with the shutdown that follows it, the soft-bind button's run, the
// size rule after every change of size with the keyboard kept to the controls
// the window shows, and the settings lock's double-click on either logo. Each
// window hands in its build's link profile and says what its handlers do; the
// window's runs pass its one gate.

#include "console/EngineeringPage.h"
#include "console/RunGate.h"
#include "devicelink/DeviceLink.h"
#include "platform/Clock.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

namespace console {

class ConsoleWindow : public QWidget {
    Q_OBJECT

public:
    // The Windows key code of PageDown, as FormKeyDown receives it.
    static constexpr int PageDownKey = 34;
    // Between the transmitter's release and the end of the program.
    static constexpr std::uint32_t ShutdownPauseMs = 50;

    // singleInstanceRule ends older instances of the program at start-up; none
    // given, the program's own rule (tests hand in another).
    ConsoleWindow(const devicelink::LinkProfile& build, std::function<void()> singleInstanceRule,
                  QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    // The window's runs, one at a time; a close waits for the one in progress.
    RunGate Runs;
    // DeviceHandle, CurrentVidPid, CommandRetries and CommandFailed.
    devicelink::DeviceLink Link;
    // The engineering page's single commands over Link.
    EngineeringPage Engineering{*this, Link, Runs};
    platform::Timer tmrSoftBind;
    // Saving the settings does nothing until the window was first activated.
    bool SettingsWriteBlocked = true;
    // How the program ends after the close query; the program's event loop by default.
    std::function<void()> Halt;
    std::function<void()> SingleInstanceRule;

    virtual void FormResize() {}
    // The first activation: settings are saved from now on.
    virtual void FormActivate();
    // Shutdown, once, when the window first closes: the window's timers off, the
    // settings saved, the transmitter released when a device is there, a pause,
    // detection off, the device closed, then Halt.
    void FormCloseQuery();
    // PageDown runs Go while its button is enabled; other keys are ignored.
    void FormKeyDown(int key);
    virtual void imgLogoDblClick(QObject* /*Sender*/) {}
    virtual void btnGoClick(QObject* Sender) = 0;
    virtual void btnCombo_Cmd_Soft_Bind_SWClick(QObject* Sender) = 0;
    virtual void btnWriteSettingClick(QObject* Sender) = 0;
    void rbC_RF_LEAVE_ACCESSClick(QObject* Sender) { Engineering.rbC_RF_LEAVE_ACCESSClick(Sender); }

    // True once the window has been activated.
    bool WasActivated() const { return activated_; }
    // True once the close query has begun.
    bool Closing() const { return closing_; }
    // True once a close was asked for: waiting for the run in progress, or begun.
    bool CloseRequested() const { return closing_ || closeWaiting_; }

protected:
    // The window hears PageDown wherever it is pressed and the double-clicks on
    // logos; called once its controls exist.
    void WatchKeysAndLogos(std::initializer_list<QObject*> logos);
    // The build's own timers and Go button, for the shared steps above: the
    // detection timer, stopped last before the device is closed, and the timers
    // that closing stops first (the soft bind's among them).
    struct OwnParts {
        platform::Timer* detection = nullptr;
        std::vector<platform::Timer*> stoppedFirst;
        QWidget* goButton = nullptr;
    };
    void SetOwnParts(OwnParts parts) { own_ = std::move(parts); }
    // The soft-bind button's handler: a run from the bind's start until a later
    // tick of tmrSoftBind has ended it.
    std::function<void(QObject*)> SoftBindButtonRun();
    // Every timer of the window off: first thing in the window's destructor.
    void StopTimers();

    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OwnParts own_;
    std::vector<QObject*> logos_;
    bool activated_ = false;
    bool closing_ = false;
    bool closeWaiting_ = false;
};

} // namespace console
