#pragma once
// The standard window on the simulator and virtual time, for the window tests.

#include "console_std/TForm1.h"
#include "console_std/ui_TForm1.h"
#include "platform/HidTransport.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedReceiver.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

namespace stdwindowtest {

// The standard window on the simulated receiver and virtual time, in a directory
// of its own, ending no other process.
class Station {
public:
    explicit Station(sim::ReceiverConfig config = {}, QStringList arguments = {},
                     const std::function<void(sim::SimulatedReceiver&)>& before = {})
        : rx(config)
    {
        clock.setPumpQtEvents(true);
        platform::setHidTransport(&rx);
        if (before)
            before(rx);
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        open(arguments);
    }
    ~Station()
    {
        form.reset();
        QDir::setCurrent(previousDir);
        platform::setHidTransport(nullptr);
    }

    // The operator closes the window, which saves the settings, and starts the
    // program again in the same directory on the same devices; whileClosed runs
    // between the two.
    void restart(const QStringList& arguments = {}, const std::function<void()>& whileClosed = {})
    {
        form->FormActivate();
        form->close();
        form.reset();
        if (whileClosed)
            whileClosed();
        open(arguments);
    }

    console_std::Ui::TForm1& ui() { return *form->ui; }
    // The window shows dlgBind and dlgError itself, modally, instead of the
    // test recording their texts.
    void showDialogsModally()
    {
        form->ShowBindDialog = programBindDialog_;
        form->ShowErrorDialog = programErrorDialog_;
    }
    // One detection tick.
    void tick() { clock.runFor(1000); }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    sim::SimulatedReceiver rx;
    QTemporaryDir dir;
    QString previousDir;
    int halts = 0;
    std::vector<QString> dialogs;
    std::vector<QString> errors; // dlgError's texts
    std::optional<console_std::TForm1> form;

private:
    std::function<void(const QString&, const QString&)> programBindDialog_;
    std::function<void(const QString&)> programErrorDialog_;

    void open(const QStringList& arguments)
    {
        form.emplace(arguments, nullptr, [] {});
        form->Halt = [this] { ++halts; };
        programBindDialog_ = form->ShowBindDialog;
        programErrorDialog_ = form->ShowErrorDialog;
        form->ShowBindDialog = [this](const QString& caption, const QString& text) {
            dialogs.push_back(caption + QLatin1Char('/') + text);
        };
        form->ShowErrorDialog = [this](const QString& text) { errors.push_back(text); };
    }
};

} // namespace stdwindowtest
