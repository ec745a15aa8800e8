#pragma once
// The serial-number and RFID panel's widgets bound to the window-free panel: a
// change of a widget goes to the panel's handler for the side of its sender, and
// the panel's state is copied back to the widgets of both sides.

#include "console/NameIndex.h"
#include "console_std/SerialPanel.h"

#include <QObject>

namespace console_std {

class TForm1;

class TForm1StdPanel {
public:
    // Binds the panel's controls to the shared handlers.
    explicit TForm1StdPanel(TForm1& form);

    SerialPanel Panel;

    // TForm1.ShowSNSettings: the current generator objects into the controls.
    void ShowSNSettings();
    // cbRX_IsSNClick for the sender's side, as start-up runs it.
    void isSNClick(QObject* sender);
    // After a PASS: the current and next numbers of the generators that moved on.
    void showNumbering();
    // The settings lock: the edits are enabled only while unlocked.
    void setUnlocked(bool unlocked);

    // The side a control belongs to, from its name (RX or TX).
    static Side sideOf(const QObject* sender);

private:
    void bindHandlers();
    // The panel's state to the widgets of both sides and the groups' layout.
    void show();
    void showSide(Side side);
    // Runs a change of a widget unless it comes from copying the state back.
    template <typename Change> void fromWidget(Change change);

    TForm1& form_;
    console::NameIndex names_;
    bool copying_ = false;
};

} // namespace console_std
