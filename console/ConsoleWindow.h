#pragma once
// What both builds' main windows do alike with the window's events: the first
// activation, the one close query however often the window is closed (after the
// run in progress, if any, has ended), the size rule after every change of size,
// the settings lock's double-click on either logo and PageDown as the hot key for
// Go. Each window says what these do. The window's runs pass its one gate.

#include "console/RunGate.h"

#include <QWidget>

#include <initializer_list>
#include <vector>

namespace console {

class ConsoleWindow : public QWidget {
    Q_OBJECT

public:
    // The Windows key code of PageDown, as FormKeyDown receives it.
    static constexpr int PageDownKey = 34;

    explicit ConsoleWindow(QWidget* parent = nullptr);

    virtual void FormResize() {}
    virtual void FormActivate() {}
    // Shutdown, once, when the window first closes.
    virtual void FormCloseQuery() {}
    virtual void FormKeyDown(int /*key*/) {}
    virtual void imgLogoDblClick(QObject* /*Sender*/) {}

    // True once the window has been activated.
    bool WasActivated() const { return activated_; }
    // True once the close query has begun.
    bool Closing() const { return closing_; }

    // The window's runs, one at a time; a close waits for the one in progress.
    RunGate Runs;

protected:
    // The window hears PageDown wherever it is pressed and the double-clicks on
    // logos; called once its controls exist.
    void WatchKeysAndLogos(std::initializer_list<QObject*> logos);

    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<QObject*> logos_;
    bool activated_ = false;
    bool closing_ = false;
    bool closeWaiting_ = false;
};

} // namespace console
