#pragma once
// With PAIRLINE_HID=sim and PAIRLINE_SIM_CONTROL=stdin a program runs its own
// simulated receiver, driven by lines on standard input, so a station can be
// tried end to end without hardware: "unplug" and "plug" pull the receiver out
// and put it back, "replug" does both as a new unit's receiver comes, once the
// program has seen the last one go; "tx off" and "tx on" switch its transmitter off and on,
// "tx off before <opcode> <n>" just before the nth next set with that opcode (hex).
// "plug other VVVV:PPPP" plugs in another HID device with those IDs (hex) beside
// the receiver, one with a feature report that answers no command; "unplug
// other VVVV:PPPP" pulls those out.
//
// For tests of what a crash or a power cut leaves behind, the program can be
// made to stop dead at a chosen point, noted in the transcript ("<ms> stopped
// ..."), and wait there to be killed: "stop before <opcode> <n>" before the nth
// next set with that opcode (hex), "stop in save <n>" in the nth next save of a
// settings file, with the new file written but not yet in place of the old one.
// "disk full" fails every save's write as a full disk does; "disk ok" ends that.
// Every line taken is noted in the transcript ("<ms> control: <line>").

#include "sim/SimulatedReceiver.h"

#include <QSocketNotifier>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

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
    void installSaveProbe();
    [[noreturn]] void stopHere(const std::string& where);

    SimulatedReceiver receiver_;
    // The other devices plugged in by "plug other", by vendor and product ID.
    std::multimap<std::pair<std::uint16_t, std::uint16_t>, int> others_;
    QSocketNotifier notifier_;
    std::string line_;
    int stopInSave_ = 0;
    bool diskFull_ = false;
};

} // namespace sim
