#pragma once

namespace sim {

// Offers the simulator to the platform for PAIRLINE_HID=sim: a receiver plugged
// in with its transmitter on. PAIRLINE_SIM_TRANSCRIPT=<file> makes it append
// every report it receives and answers to that file as it happens. The programs
// call this first thing in main.
void registerWithPlatform();

} // namespace sim
