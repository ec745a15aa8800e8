#include "sim/SimulatorControl.h"

#include "platform/HidTransport.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace sim {

std::unique_ptr<SimulatorControl> SimulatorControl::fromEnvironment()
{
    const char* hid = std::getenv("PAIRLINE_HID");
    const char* control = std::getenv("PAIRLINE_SIM_CONTROL");
    if (!hid || std::strcmp(hid, "sim") != 0 || !control || std::strcmp(control, "stdin") != 0)
        return nullptr;
    return std::make_unique<SimulatorControl>();
}

SimulatorControl::SimulatorControl() : notifier_(STDIN_FILENO, QSocketNotifier::Read)
{
    // A long session keeps its transcript in the file only.
    receiver_.transcript().setKeepEntries(false);
    if (const char* file = std::getenv("PAIRLINE_SIM_TRANSCRIPT"); file && *file)
        (void)receiver_.transcript().appendTo(file);
    platform::setHidTransport(&receiver_);
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { readInput(); });
}

SimulatorControl::~SimulatorControl() { platform::setHidTransport(nullptr); }

void SimulatorControl::command(const std::string& line)
{
    if (line == "unplug")
        receiver_.unplug();
    else if (line == "plug")
        receiver_.plug();
    else if (line == "tx off")
        receiver_.transmitter().powered = false;
    else if (line == "tx on")
        receiver_.transmitter().powered = true;
    else if (line == "hang") // every transfer waits for the kernel's time-out
        receiver_.faults().hangTransfers = sim::Countdown::always();
    else if (line == "answer")
        receiver_.faults().hangTransfers = {};
    else if (line == "reset")
        receiver_.resetReceiver();
}

void SimulatorControl::readInput()
{
    char buffer[64];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        notifier_.setEnabled(false); // end of input: the receiver stays as it is
        return;
    }
    line_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = line_.find('\n')) != std::string::npos; line_.erase(0, end + 1))
        command(line_.substr(0, end));
}

} // namespace sim
