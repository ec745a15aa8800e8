#pragma once
// With PAIRLINE_HID=sim and PAIRLINE_SIM_CONTROL=stdin a program runs its own
// simulated receiver, driven by lines on standard input, so a station can be
// tried end to end without hardware: "unplug" and "plug" pull the receiver out
// and put it back; "tx off" and "tx on" switch its transmitter off and on.

#include "sim/SimulatedReceiver.h"

#include <QSocketNotifier>

#include <memory>
#include <string>

namespace sim {

class SimulatorControl {
public:
    // The control when the environment asks for it, else nothing.
    static std::unique_ptr<SimulatorControl> fromEnvironment();

    SimulatorControl();
    ~SimulatorControl();

    // One command line (without its line end); unknown lines are ignored.
    void command(const std::string& line);
    SimulatedReceiver& receiver() { return receiver_; }

private:
    void readInput();

    SimulatedReceiver receiver_;
    QSocketNotifier notifier_;
    std::string line_;
};

} // namespace sim
