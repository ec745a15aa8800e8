#include "console/ConsoleWindow.h"

#include "console/FormSupport.h"
#include "console/SingleInstance.h"
#include "console/SoftBind.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>

#include <algorithm>

namespace console {

namespace {

// An operator's answer the program waits for: a dialog shown modally.
QDialog* modalDialog(QObject* o)
{
    auto* dialog = qobject_cast<QDialog*>(o);
    return dialog && dialog->isModal() ? dialog : nullptr;
}

// Closed as through its title bar (Cancel where it has a choice), once its own
// message loop runs: no dialog of a run asks for anything more to be written then.
void closeLater(QDialog* dialog) { QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection); }

// Every dialog the program waits on now.
void closeOpenDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QDialog* dialog = modalDialog(w); dialog && dialog->isVisible())
            closeLater(dialog);
}

} // namespace

ConsoleWindow::ConsoleWindow(const devicelink::LinkProfile& build, std::function<void()> singleInstanceRule,
                             QWidget* parent)
    : QWidget(parent)
    , Link(build)
    , Halt([] { QCoreApplication::exit(0); })
    , SingleInstanceRule(singleInstanceRule ? std::move(singleInstanceRule) : [] {
        QString name;
        GetOwnExeName(name);
        KillOtherInstances(name);
    })
{
    tmrSoftBind.setEnabled(false);
}

// The build's own timers are gone by now: each window stops them first thing in
// its own destructor.
ConsoleWindow::~ConsoleWindow()
{
    tmrSoftBind.setEnabled(false);
    Link.closeDevice();
}

void ConsoleWindow::StopTimers()
{
    tmrSoftBind.setEnabled(false);
    for (platform::Timer* t : own_.stoppedFirst)
        t->setEnabled(false);
    if (own_.detection)
        own_.detection->setEnabled(false);
}

void ConsoleWindow::FormActivate() { SettingsWriteBlocked = false; }

void ConsoleWindow::FormCloseQuery()
{
    tmrSoftBind.setEnabled(false);
    for (platform::Timer* t : own_.stoppedFirst)
        t->setEnabled(false);
    btnWriteSettingClick(this);
    if (Link.devicePresent())
        rbC_RF_LEAVE_ACCESSClick(this);
    platform::sleepMs(ShutdownPauseMs);
    if (own_.detection)
        own_.detection->setEnabled(false);
    Link.closeDevice();
    if (Halt)
        Halt();
}

void ConsoleWindow::FormKeyDown(int key)
{
    if (key == PageDownKey && own_.goButton && own_.goButton->isEnabled())
        btnGoClick(this);
}

std::function<void(QObject*)> ConsoleWindow::SoftBindButtonRun()
{
    return Runs.guarded([this](QObject* sender) {
        btnCombo_Cmd_Soft_Bind_SWClick(sender);
        waitForBindEnd(tmrSoftBind);
    });
}

void ConsoleWindow::WatchKeysAndLogos(std::initializer_list<QObject*> logos)
{
    qApp->installEventFilter(this);
    for (QObject* logo : logos) {
        logos_.push_back(logo);
        logo->installEventFilter(this);
    }
}

void ConsoleWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
    keepFocusInView(*this);
}

void ConsoleWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A program's window asks to be the active one when it first shows: where no
    // window manager hands it the focus (a bare X server) it would otherwise never
    // be activated, and the first activation is what lets settings be saved and
    // loader mode run its unit.
    if (!activated_)
        activateWindow();
}

void ConsoleWindow::closeEvent(QCloseEvent* e)
{
    // A station asked to close (by the operator, a newer instance, the session)
    // finishes the run in hand first: a product half-written, or a verdict handed
    // on with its numbering unsaved, is worse than a late close. Nobody is there
    // to answer a dialog then: what waits on one goes on as if it was closed.
    closeOpenDialogs();
    if (!closing_ && Runs.busy()) {
        if (!closeWaiting_) {
            closeWaiting_ = true;
            Runs.whenIdle([this] {
                closeWaiting_ = false;
                close();
            });
        }
        e->ignore();
        return;
    }
    if (!closing_) {
        closing_ = true;
        FormCloseQuery();
    }
    e->accept();
}

bool ConsoleWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return QWidget::event(e);
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* e)
{
    // A dialog the run in progress opens after the close was asked for.
    if (e->type() == QEvent::Show && closeWaiting_)
        if (QDialog* dialog = modalDialog(watched))
            closeLater(dialog);
    if (e->type() == QEvent::MouseButtonDblClick && std::ranges::find(logos_, watched) != logos_.end()) {
        imgLogoDblClick(watched);
        return true;
    }
    if (isWindowPageDown(*this, watched, e)) {
        FormKeyDown(PageDownKey);
        // PageDown is the window's hot key for Go: the focused control does
        // not act on it as well (a list would step to its next item).
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace console
